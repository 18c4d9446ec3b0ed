// Links that open a screen: the URL fragment of the page ("#lang=de&keys=power,wait:2s,down")
// read into a key script, and the keys pressed in the page written back into such a fragment.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/headless/key_script.h"

// What a fragment asks for. keys holds the key script as text (commas made line breaks, colons
// spaces), lang the language tag; both empty when not given.
struct PageFragment {
  std::string keys;
  std::string lang;
  std::string line;  // the virtual line: a preset's name
};
// Reads "keys=...", "lang=..." and "line=..." parts separated by '&' (a leading '#' is skipped);
// the values are percent-decoded. Other parts are ignored, so a link may carry more in later
// versions.
PageFragment ParsePageFragment(const std::string& fragment);

// The key script of a link, parsed: only key presses, digits, type, hold and wait play in a page.
// On a bad or unplayable line the error names it (line numbers count the comma-separated steps).
ParsedScript ParseLinkKeys(const std::string& keys);

// One key pressed in the page, as a link replays it: the press at atMs (page time), held for
// holdMs when the button was held long enough to repeat (0 for a plain press).
struct LoggedKey {
  double atMs;
  int key;
  double holdMs;
};
// The key script of the logged keys for a link, without "keys=": each press or hold by its
// script name, with the pause before the next key as "wait:N.Ns" (a link lets 300 ms pass after
// every key on its own; pauses are rounded to 100 ms, shorter ones left out).
std::string LinkKeys(const std::vector<LoggedKey>& keys);
// Percent-encodes what a fragment value must not hold literally.
std::string EncodeFragmentValue(const std::string& value);
