// The platform services of the desktop program, on Qt: the message pump, timers, message boxes,
// menu check marks, the display windows, the clipboard, the locale and the local time.
#pragma once
#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <map>
#include <memory>
#include <vector>

#include "host/platform.h"

class FrontPanelWindow;
class QTimer;

class QtPlatform : public Platform {
 public:
  explicit QtPlatform(FrontPanelWindow* window);
  ~QtPlatform() override;

  bool WaitAndDispatch() override;
  void InvalidateDisplay() override;
  int StartOneShot(uint32_t ms, void (*done)()) override;
  void StopOneShot(int id) override;
  bool AskYesNo(const char* caption, const char* text) override;
  void ShowError(const char* caption, const char* text) override;
  void ShowInfo(const char* caption, const char* text) override;
  void SetMenuCheck(int command, bool checked) override;
  void ToggleEnlargedDisplay() override;
  void CopyDisplayToClipboard() override;
  void RequestQuit() override;
  int LocalePrimaryLanguage() override;
  LocalDateTime LocalTime() override;
  UsbStick* Usb() override { return usb_; }
  // The USB stick the transfers use (korvan-demo: the remembered folder); null: none.
  void SetUsb(UsbStick* stick) { usb_ = stick; }

 private:
  FrontPanelWindow* window_;
  QDateTime startTime_;  // the PC's clock is read once, when the program starts
  std::map<int, std::unique_ptr<QTimer>> oneShots_;
  // Stopped timers are deleted at the next wait, never while one of them may be firing.
  std::vector<std::unique_ptr<QTimer>> retired_;
  int nextOneShot_ = 1;
  UsbStick* usb_ = nullptr;
};

// The Windows primary language id of a Qt language that the instrument speaks (kLanguages in
// host/languages.h); 0 for any other, which leaves the instrument's language as it is.
int PrimaryLanguageId(QLocale::Language language);
