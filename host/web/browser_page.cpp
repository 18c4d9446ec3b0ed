/*
 * Implements the page bridge with Emscripten glue. Each method passes its arguments to a function
 * of Module.korvanPage, turning C strings into script strings with UTF8ToString and reading or
 * filling wasm memory through the HEAP views. Sleep is the one asynchronous call (EM_ASYNC_JS), so
 * the firmware's stack is suspended while the page's promise is pending. Ready hands the key table
 * to the page before it announces that the instrument is up.
 */
#include "host/web/browser_page.h"

#include <emscripten.h>

#include "host/keys.h"

// The page's side of these calls is Module.korvanPage, set up by app/web/page.js.
EM_ASYNC_JS(void, korvan_page_sleep, (double ms), { await Module.korvanPage.sleep(ms); });

EM_JS(double, korvan_page_now, (), { return Module.korvanPage.now(); });

// The page gives an event as [kind, value]. The kind is returned, and the value is stored in the
// int at value; the byte address is shifted by 2 to index the Int32 view. Without an event it
// returns 0 and value is left untouched.
EM_JS(int, korvan_page_take_event, (int* value), {
  const event = Module.korvanPage.takeEvent();
  if (!event) return 0;
  HEAP32[value >> 2] = event[1];
  return event[0];
});

// A null frame passes null, which the page shows as black. Otherwise the page gets a subarray, a
// view of 320 * 240 bytes of wasm memory and not a copy.
EM_JS(void, korvan_page_paint, (const unsigned char* frame),
      { Module.korvanPage.paint(frame ? HEAPU8.subarray(frame, frame + 320 * 240) : null); });

EM_JS(int, korvan_page_confirm, (const char* caption, const char* text),
      { return Module.korvanPage.confirm(UTF8ToString(caption), UTF8ToString(text)) ? 1 : 0; });

EM_JS(void, korvan_page_alert, (const char* caption, const char* text),
      { Module.korvanPage.alert(UTF8ToString(caption), UTF8ToString(text)); });

EM_JS(void, korvan_page_set_check, (int command, int checked),
      { Module.korvanPage.setCheck(command, checked != 0); });

EM_JS(void, korvan_page_show_key, (int key, int down),
      { Module.korvanPage.showKey(key, down != 0); });

// slice copies the bytes, so the page keeps them after the C++ string is gone.
EM_JS(void, korvan_page_download, (const char* name, const unsigned char* bytes, int size),
      { Module.korvanPage.download(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size)); });
EM_JS(void, korvan_page_note, (const char* text), { Module.korvanPage.note(UTF8ToString(text)); });

// stringToUTF8 writes at most size bytes, terminator included, and cuts longer text.
EM_JS(void, korvan_page_language, (char* out, int size),
      { stringToUTF8(Module.korvanPage.language(), out, size); });

EM_JS(void, korvan_page_fragment, (char* out, int size),
      { stringToUTF8(Module.korvanPage.fragment(), out, size); });

// getMonth counts from 0, hence the + 1; six ints are written from year to second.
EM_JS(void, korvan_page_local_time, (int* fields), {
  const d = Module.korvanPage.localTime();
  const values = [
    d.getFullYear(), d.getMonth() + 1, d.getDate(), d.getHours(), d.getMinutes(), d.getSeconds()
  ];
  for (let i = 0; i < 6; ++i) HEAP32[(fields >> 2) + i] = values[i];
});

EM_JS(void, korvan_page_add_key,
      (int index, int x, int y, int width, int height, int up, int down, const char* legend,
       int virtualKey, int character1, int character2),
      {
        Module.korvanPage.addKey({
          index,
          x,
          y,
          width,
          height,
          up,
          down,
          legend : UTF8ToString(legend),
          virtualKey,
          characters : [ character1, character2 ]
        });
      });

EM_JS(void, korvan_page_ready, (), { Module.korvanPage.ready(Module); });

double BrowserPage::NowMs() {
  return korvan_page_now();
}

void BrowserPage::Sleep(double ms) {
  korvan_page_sleep(ms);
}

bool BrowserPage::TakeEvent(PageEvent& event) {
  int value = 0;
  const int kind = korvan_page_take_event(&value);
  // Any kind outside ButtonDown..Command, 0 for no event included, is dropped; the page has
  // already given it up.
  if (kind <= PageEvent::None || kind > PageEvent::Command) return false;
  event.kind = static_cast<PageEvent::Kind>(kind);
  event.value = value;
  return true;
}

void BrowserPage::Paint(const LcdPixel* frame) {
  korvan_page_paint(frame);
}

bool BrowserPage::Confirm(const char* caption, const char* text) {
  return korvan_page_confirm(caption, text) != 0;
}

void BrowserPage::Alert(const char* caption, const char* text) {
  korvan_page_alert(caption, text);
}

void BrowserPage::SetCheck(int command, bool checked) {
  korvan_page_set_check(command, checked ? 1 : 0);
}

void BrowserPage::ShowKey(int key, bool down) {
  korvan_page_show_key(key, down ? 1 : 0);
}

void BrowserPage::ShowNote(const std::string& text) {
  korvan_page_note(text.c_str());
}

void BrowserPage::Download(const std::string& name, const std::string& bytes) {
  korvan_page_download(name.c_str(), reinterpret_cast<const unsigned char*>(bytes.data()),
                       static_cast<int>(bytes.size()));
}

std::string BrowserPage::LanguageTag() {
  // Tags longer than 63 bytes are cut.
  char tag[64] = {};
  korvan_page_language(tag, sizeof tag);
  return tag;
}

std::string BrowserPage::Fragment() {
  // The buffer is static, so it stays off the stack and is overwritten by each call; the string
  // returned is built from it. Fragments are cut at 65535 bytes.
  static char fragment[65536];
  korvan_page_fragment(fragment, sizeof fragment);
  return fragment;
}

LocalDateTime BrowserPage::LocalTime() {
  int f[6] = {};
  korvan_page_local_time(f);
  return {f[0], f[1], f[2], f[3], f[4], f[5]};
}

void BrowserPage::Ready() {
  // The page draws its key buttons from the host's key table.
  for (int k = 0; k < kKeyCount; ++k) {
    const KeyRecord& r = keyTable[k];
    korvan_page_add_key(k, r.x, r.y, r.width, r.height, r.upPicture, r.downPicture, r.legend,
                        r.virtualKey[0], r.character[0], r.character[1]);
  }
  korvan_page_ready();
}
