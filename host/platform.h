// The one interface between the host core and a window system. A backend turns native events
// into host-core calls (KeyButtonEvent, PcKeyDown, PcChar, Timer1000ms, Timer50ms, MenuCommand)
// and offers the services below. Every rule of the instrument lives in the host core.
#pragma once
#include <cstdint>

class UsbStick;

struct LocalDateTime {
  int year, month, day, hour, minute, second;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Block until at least one event is due, then dispatch every waiting event. Returns false when
  // the program must quit (the host core then ends it from wherever the firmware is).
  virtual bool WaitAndDispatch() = 0;

  // The display changed: repaint the display child (and the enlarged window if open).
  virtual void InvalidateDisplay() = 0;

  // A one-shot timer of ms milliseconds that calls done() once from inside WaitAndDispatch.
  // Returns 0 when no timer could be started, else an id for StopOneShot.
  virtual int StartOneShot(uint32_t ms, void (*done)()) = 0;
  virtual void StopOneShot(int id) = 0;

  // Message boxes of the main window. AskYesNo: warning icon, Yes and No; ShowError: error icon,
  // OK; ShowInfo: no icon, OK.
  virtual bool AskYesNo(const char* caption, const char* text) = 0;
  virtual void ShowError(const char* caption, const char* text) = 0;
  virtual void ShowInfo(const char* caption, const char* text) = 0;

  // Menu check marks ("&Play", "&Record").
  virtual void SetMenuCheck(int command, bool checked) = 0;

  // "&Display", "&Copy" and "E&xit" belong to the window system.
  virtual void ToggleEnlargedDisplay() {}
  virtual void CopyDisplayToClipboard() {}
  virtual void RequestQuit() = 0;

  // The primary language of the user's locale as a Windows primary language id (0x07 German,
  // 0x10 Italian, 0x19 Russian, 0x09 English, ...).
  virtual int LocalePrimaryLanguage() = 0;
  // The PC's local date and time, read once at start.
  virtual LocalDateTime LocalTime() = 0;

  // The USB stick (host/usb_stick.h), or null where this program has none: then the transfer
  // items of the instrument do nothing. A stick that is offered but cannot be reached answers
  // "No device" itself.
  virtual UsbStick* Usb() { return nullptr; }
};

// The backend the host core runs on; set after the reset of the host records.
struct PlatformRecord {
  Platform* current;
};
extern PlatformRecord platformRecord;

void SetPlatform(Platform* platform);
Platform& CurrentPlatform();
bool HasPlatform();
void ResetPlatformState();  // no platform
