// The browser backend: the host core's platform on a page. The firmware waits inside
// PumpMessages as on the desktop; the wait is the page's Sleep, which hands control back to the
// browser until a timer is due or the user does something. Timers, key-button repeats and the
// keys of a link run on one agenda in the instrument's time (the page's, and the 100 ms the start
// ran ahead), in the order the headless backend uses, so a link shows what korvan-cli shows for
// the same keys.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/keys.h"
#include "host/platform.h"
#include "host/virtual_agenda.h"
#include "host/web/page_bridge.h"
#include "host/web/page_link.h"

class WebPlatform : public Platform {
 public:
  explicit WebPlatform(PageBridge& page);

  // Platform
  bool WaitAndDispatch() override;
  void InvalidateDisplay() override;
  int StartOneShot(uint32_t ms, void (*done)()) override;
  void StopOneShot(int id) override;
  bool AskYesNo(const char* caption, const char* text) override;
  void ShowError(const char* caption, const char* text) override;
  void ShowInfo(const char* caption, const char* text) override;
  void SetMenuCheck(int command, bool checked) override;
  void RequestQuit() override {}  // a page is closed by the browser, never from inside
  int LocalePrimaryLanguage() override;
  LocalDateTime LocalTime() override;
  UsbStick* Usb() override { return usb_; }
  // The page's USB stick (WebUsbStick); null: none, the transfer items do nothing.
  void SetUsb(UsbStick* stick) { usb_ = stick; }

  // Reads the page's URL fragment: its language, its line (a preset, connected at once), and its
  // keys, which start playing at the next wait. Returns what is wrong with the line or the keys
  // (they are then not played), or an empty string.
  std::string OpenFragment(const std::string& fragment);
  // The fragment of a link that replays the keys pressed since the page opened (in every power
  // cycle, since the settings they changed outlive a power cycle), in the language in effect.
  std::string LinkFragment() const;
  // Whether keys of an opened link are still to be played.
  bool PlayingLink() const { return linkStep_ < link_.size(); }
  // While on, a wait does not wait: the instrument's time jumps to the moment due, as in
  // korvan-cli, and stays that far ahead of the page's. The program's start runs so (setting the
  // clock waits 100 ms, which nobody sees: the instrument is still off), so that a link's first
  // key comes at once rather than 100 ms after the page is up.
  void RunAhead(bool on) { runAhead_ = on; }

 private:
  struct HeldButton {
    ButtonRepeat repeat;
    uint64_t generation = 0;  // repeats scheduled for an earlier press do nothing
    int logEntry = -1;        // the logged press, whose hold time is known at the release
  };

  void Schedule(double delayMs, std::function<void()> work);
  void Dispatch(double now);
  void HandleEvent(const PageEvent& event);
  void PressButton(int key, bool fromLink);
  void ReleaseButton(int key);
  void ScheduleRepeat(int key, uint64_t generation, uint32_t intervalMs);
  void LogKey(int key);
  void PlayLinkStep();
  // The page's time in the instrument's: the page's plus what the start ran ahead.
  double PageNow() { return page_.NowMs() + aheadMs_; }

  PageBridge& page_;
  using Agenda = VirtualAgenda<double>;
  Agenda agenda_;  // in page time
  // While the instrument is off and no movie runs nothing needs the clocks: the wait then has no
  // time limit, and the periods that passed are counted in when it ends.
  bool clocksIdle_ = false;
  bool runAhead_ = false;
  double aheadMs_ = 0;
  HeldButton buttons_[kKeyCount];
  std::vector<LoggedKey> log_;
  std::vector<ScriptCommand> link_;
  size_t linkStep_ = 0;
  std::string languageTag_;  // from the fragment; else the browser's
  UsbStick* usb_ = nullptr;
};

// The virtual line of a link: a preset by name, or an exercise's hidden line (exercise:SEED). ""
// when connected, else what the page tells.
std::string ConnectLinePreset(const std::string& name);
// Whether a page can open the line by name: a preset or exercise:SEED.
bool IsLinePreset(const std::string& name);
