// The virtual-time backend: no window system. Time advances only from one due event to the next,
// so a two-second pause costs no wall time and every run repeats exactly.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/languages.h"
#include "host/platform.h"
#include "host/virtual_agenda.h"

class HeadlessPlatform : public Platform {
 public:
  HeadlessPlatform();

  // Platform
  bool WaitAndDispatch() override;
  void InvalidateDisplay() override;
  int StartOneShot(uint32_t ms, void (*done)()) override;
  void StopOneShot(int id) override;
  bool AskYesNo(const char* caption, const char* text) override;
  void ShowError(const char* caption, const char* text) override;
  void ShowInfo(const char* caption, const char* text) override;
  void SetMenuCheck(int command, bool checked) override;
  void RequestQuit() override { quitRequested_ = true; }
  int LocalePrimaryLanguage() override { return localeLanguage; }
  LocalDateTime LocalTime() override { return localTime; }
  UsbStick* Usb() override { return usb; }

  // Instrument time in milliseconds since the program started.
  uint64_t Now() const { return agenda_.Now(); }
  // Runs work at instrument time Now() + delayMs, from inside WaitAndDispatch, after the timers
  // due at the same moment.
  void Schedule(uint64_t delayMs, std::function<void()> work);
  bool QuitRequested() const { return quitRequested_; }
  // Lets a finished run of the power-cycle loop start again (tests run several in one process).
  void ClearQuit() { quitRequested_ = false; }

  // Called after every repaint request (the display changed and may be shown).
  std::function<void()> onRepaint;

  // What the user would see and answer in message boxes: the boxes shown, in order, and the
  // answers given to the next Yes/No questions (an empty queue answers Yes).
  struct Box {
    std::string caption, text;
  };
  std::vector<Box> boxes;
  std::deque<bool> yesNoAnswers;
  std::map<int, bool> menuChecks;

  int localeLanguage = LanguageByName("en")->primaryLanguage;
  LocalDateTime localTime = {2000, 1, 1, 0, 0, 0};
  uint64_t repaints = 0;
  UsbStick* usb = nullptr;  // none: the transfer items do nothing
  // Ticks the firmware cannot tell from none (TicksNeeded) are jumped over and counted in.
  bool skipIdleTicks = true;

 private:
  VirtualAgenda<uint64_t> agenda_;
  bool quitRequested_ = false;
};
