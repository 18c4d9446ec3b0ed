// What the browser backend needs from the page around it: time, a wait that the page's events
// end early, the events themselves, the display canvas, dialogs and the page's controls. The
// page in the browser implements it in JavaScript (browser_page.cpp); tests use a simulated one.
#pragma once
#include <string>

#include "host/lcd.h"
#include "host/platform.h"

struct PageEvent {
  enum Kind {
    None,
    ButtonDown,   // value: the key index of a key button pressed with the mouse or a finger
    ButtonUp,     // value: that key index, released (or the pointer lost)
    PcKey,        // value: the virtual-key code of a PC key pressed
    PcCharacter,  // value: the character typed
    Command,      // value: a menu command (the movie commands of the page)
  } kind = None;
  int value = 0;
};

class PageBridge {
 public:
  virtual ~PageBridge() = default;
  // Milliseconds since the page started, never going back.
  virtual double NowMs() = 0;
  // Returns after ms milliseconds (ms < 0: no limit), at once when an event waits, or as soon as
  // one arrives; meanwhile the page runs.
  virtual void Sleep(double ms) = 0;
  // Takes the oldest waiting event; false when none waits.
  virtual bool TakeEvent(PageEvent& event) = 0;
  // Shows the display: the 320 x 240 palette indices, or all black for nullptr.
  virtual void Paint(const LcdPixel* frame) = 0;
  virtual bool Confirm(const char* caption, const char* text) = 0;
  virtual void Alert(const char* caption, const char* text) = 0;
  // The movie controls show whether recording or playback is on.
  virtual void SetCheck(int command, bool checked) = 0;
  // A key played by a link goes down and up on the panel as if pressed.
  virtual void ShowKey(int key, bool down) = 0;
  // A line for the user below the panel (a link that cannot be played, say).
  virtual void ShowNote(const std::string& text) = 0;
  // Hands a file to the user as a download (a report or setup put on the USB stick).
  virtual void Download(const std::string& name, const std::string& bytes) {
    (void)name;
    (void)bytes;
  }
  // The browser's language tag ("de-AT") and its local date and time.
  virtual std::string LanguageTag() = 0;
  virtual LocalDateTime LocalTime() = 0;
};
