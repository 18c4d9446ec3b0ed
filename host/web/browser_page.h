// The page bridge in the browser: every call goes to the page's script (Module.korvanPage), and
// the wait suspends the firmware's stack (Asyncify) until the page's promise resolves.
#pragma once
#include "host/web/page_bridge.h"

class BrowserPage : public PageBridge {
 public:
  double NowMs() override;
  void Sleep(double ms) override;
  bool TakeEvent(PageEvent& event) override;
  void Paint(const LcdPixel* frame) override;
  bool Confirm(const char* caption, const char* text) override;
  void Alert(const char* caption, const char* text) override;
  void SetCheck(int command, bool checked) override;
  void ShowKey(int key, bool down) override;
  void ShowNote(const std::string& text) override;
  void Download(const std::string& name, const std::string& bytes) override;
  std::string LanguageTag() override;
  LocalDateTime LocalTime() override;

  // The URL fragment the page was opened with.
  std::string Fragment();
  // Tells the page that the instrument is up: its controls work from now on.
  void Ready();
};
