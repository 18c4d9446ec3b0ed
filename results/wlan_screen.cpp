#include "results/wlan_screen.h"

#include <cstdio>
#include <cstring>

#include "host/clocks.h"
#include "host/key_queue.h"
#include "host/nv_words.h"
#include "settings/settings_store.h"
#include "ui/catalogue.h"
#include "ui/draw.h"
#include "ui/draw_state.h"
#include "ui/editors.h"
#include "ui/font.h"
#include "ui/text.h"

WlanRecord wlan;

const WlanNetwork wlanFoundNetworks[kWlanNetworkCount] = {
    {"network1", 8},
    {"network2", 8},
    {"network3", kWlanSecurityOpen},
};

namespace {

constexpr int32_t kListX = 10, kListY = 35, kRowHeight = 11;
constexpr int32_t kDetailsY = 160, kDetailsHeight = 40;
constexpr int32_t kSecretY = 180;  // the masked password, and the password entry
constexpr int32_t kConnectingY = 200;
constexpr uint32_t kStoreTextWords = 16;  // 32 bytes, two to a word, the first in the low half
constexpr uint32_t kScanMs = 1000, kConnectMs = 1000;

void Copy(char (&field)[kWlanTextSize], const char* text) {
  std::snprintf(field, sizeof field, "%s", text);
}

// Up to 32 characters into 16 words; unused bytes are 0, so a full-length text has no terminator.
void WriteStoreText(uint32_t first, const char* text) {
  uint8_t bytes[2 * kStoreTextWords] = {};
  std::memcpy(bytes, text, strnlen(text, sizeof bytes));
  int16_t words[kStoreTextWords];
  for (uint32_t i = 0; i < kStoreTextWords; ++i)
    words[i] = static_cast<int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
  NvWriteWords(first, words, kStoreTextWords);
}

void DrawTitle() {
  ClearScreen();
  SetCursor(160, 9);
  PutTextCentred(TX_WLAN);
}

void DrawNetworkList() {
  DrawTitle();
  SetCursor(160, 20);
  PutTextCentred(TX_SELECT_NETWORK);
  for (int i = 0; i < kWlanNetworkCount; ++i) {
    SetCursor(kListX, kListY + kRowHeight * i);
    PutString(wlanFoundNetworks[i].name);
  }
}

// A password is shown as one asterisk per character, over the width of the password entry.
void DrawMasked(const char* password) {
  SelectFont(kDefaultFont);
  FillBox(kListX, kSecretY, (kWlanTextSize - 1) * CharWidth('W') + 1, FontHeight(),
          drawState.background);
  char masked[kWlanTextSize] = {};
  std::memset(masked, '*', strnlen(password, kWlanTextSize - 1));
  SetCursor(kListX, kSecretY);
  PutString(masked);
}

void InvertRow(int i) {
  InvertBox(5, kListY + kRowHeight * i, 310, kRowHeight);
}

// What the selected network needs: a password (the remembered one shown masked when it is the
// remembered network), or nothing for an open network.
void DrawSelection() {
  const WlanNetwork& network = wlanFoundNetworks[wlan.selected];
  FillBox(0, kDetailsY, 320, kDetailsHeight, drawState.background);
  SetCursor(kListX, kDetailsY);
  if (network.security == kWlanSecurityOpen) {
    PutText(TX_OPEN_NETWORK);
  } else {
    PutText(TX_PASSWORD);
    if (std::strcmp(network.name, wlan.rememberedName) == 0) {
      DrawMasked(wlan.rememberedPassword);
    }
  }
  InvertRow(wlan.selected);
}

// Joins the selected network: 1 when connected and the address was shown until ESC, 0 when the
// user left the password entry with ESC.
int Connect() {
  const WlanNetwork& network = wlanFoundNetworks[wlan.selected];
  if (network.security != kWlanSecurityOpen) {
    char entry[kWlanTextSize] = "";
    if (EditFullText(entry, kListX, kSecretY, sizeof entry) == KeyEsc) return 0;
    // The editor leaves the typed text on the display; nobody looking on needs to read it.
    DrawMasked(entry);
    Copy(wlan.rememberedName, network.name);
    Copy(wlan.rememberedPassword, entry);
    WriteStoreText(kNvNetworkName, wlan.rememberedName);
    WriteStoreText(kNvNetworkPassword, wlan.rememberedPassword);
  }
  SetCursor(kListX, kConnectingY);
  PutText(TX_CONNECTING_TO_NETWORK);
  SleepMs(kConnectMs);

  DrawTitle();
  SetCursor(kListX, 40);
  PutText(TX_USE_THIS_URL_IN_YOUR_BROWSER);
  SetCursor(kListX, 60);
  PrintLcd("http://%s", wlanSettings.address);
  while (ReadKeyCode() != KeyEsc) {
  }
  return 1;
}

}  // namespace

int WlanScreen(int16_t) {
  Copy(wlan.rememberedName, wlanFoundNetworks[0].name);
  Copy(wlan.rememberedPassword, wlanSettings.demoPassword);
  wlan.selected = 0;

  DrawTitle();
  SetCursor(1, kListY);
  PutText(TX_SCANNING_NETWORKS);
  SleepMs(kScanMs);

  DrawNetworkList();
  DrawSelection();
  for (;;) {
    KeyCode key = ReadKeyCode();
    int next = wlan.selected;
    if ((key == KeyDown || key == KeyDownFast) && next < kWlanNetworkCount - 1) ++next;
    if ((key == KeyUp || key == KeyUpFast) && next > 0) --next;
    if (key == KeyEsc) return 0;
    if (key == KeyEnter) {
      Connect();
      return 0;
    }
    if (next != wlan.selected) {
      InvertRow(wlan.selected);
      wlan.selected = next;
      DrawSelection();
    }
  }
}

void ResetWlanState() {
  wlan = {};
}
