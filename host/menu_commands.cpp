/*
 * Sends the main window's menu command ids to the platform or, for the three movie ids, to
 * MovieCommand, and supplies the about box text.
 */
#include "host/menu_commands.h"

#include "host/movie.h"
#include "host/platform.h"

// Ids without a case are ignored. The movie ids are passed on unchanged so that MovieCommand can
// tell them apart.
void MenuCommand(int command) {
  Platform& platform = CurrentPlatform();
  switch (command) {
    case CmdCopy:
      platform.CopyDisplayToClipboard();
      break;
    case CmdDisplay:
      platform.ToggleEnlargedDisplay();
      break;
    case CmdMovieDelete:
    case CmdMoviePlay:
    case CmdMovieRecord:
      MovieCommand(command);
      break;
    case CmdAbout:
      platform.ShowInfo("About", AboutText());
      break;
    case CmdExit:
      platform.RequestQuit();
      break;
    default:
      break;
  }
}

// The maker's address and contact lines are fictional.
const char* AboutText() {
  // One string literal with lines joined by '\n' and no newline after the last line.
  return "KORVAN\n"
         "Fault Locator Bridge\n"
         "Demo program\n"
         "Version: 0.01\n"
         "\n"
         "TESSARIONIX\n"
         "Test instruments for telecom cable networks\n"
         "\n"
         "Examplia\n"
         "EX-1234 Sampleton\n"
         "17 Placeholder Road\n"
         "\n"
         "Tel: +00 555 0100 200\n"
         "Fax: +00 555 0100 299\n"
         "\n"
         "E-mail: info@tessarionix.example.com\n"
         "www.tessarionix.example.org";
}
