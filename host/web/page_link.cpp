/*
 * Moves between page URL fragments and key scripts. ParsePageFragment splits on '&' and keeps the
 * percent-decoded keys, lang and line values. ParseLinkKeys turns commas into line breaks and
 * colons into spaces, hands the text to ParseKeyScript and then lets only press, hold and wait
 * commands through. LinkKeys goes the other way, from logged presses to script names with waits
 * for the pauses. EncodeFragmentValue escapes a value for the fragment.
 */
#include "host/web/page_link.h"

#include <cctype>
#include <cmath>
#include <sstream>

#include "host/keys.h"

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// %XX sequences become their bytes; a '%' not followed by two hex digits stays as it is.
std::string PercentDecoded(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Two more bytes are needed: "%41" (size 3) decodes, while "%4" is kept as it is.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = HexValue(text[i + 1]);
      const int low = HexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        // Decoding comes after the split on '&', so "%26" stays inside its value. A decoded comma,
        // from "%2C", still becomes a step break in ParseLinkKeys.
        out += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// What a link may hold, as a message lists it.
constexpr const char* kLinkForms =
    "a link takes key names, digits, type:DIGITS, hold:KEY:DURATION and wait:DURATION";

// A link pauses 300 ms after each key by itself, as key scripts do.
constexpr double kAfterKeyMs = 300;

std::string Duration(double ms) {
  // Rounds to tenths of a second: 1250 ms gives 13 tenths, "1.3s", and 2000 ms gives "2s".
  const long tenths = std::lround(ms / 100);
  std::ostringstream s;
  s << tenths / 10;
  if (tenths % 10 != 0) s << '.' << tenths % 10;
  s << 's';
  return s.str();
}

}  // namespace

PageFragment ParsePageFragment(const std::string& fragment) {
  PageFragment out;
  // at <= size lets an empty fragment, or a trailing '&', still pass one empty part; the loop ends
  // at size + 1.
  size_t at = !fragment.empty() && fragment[0] == '#' ? 1 : 0;
  while (at <= fragment.size()) {
    size_t end = fragment.find('&', at);
    if (end == std::string::npos) end = fragment.size();
    const std::string part = fragment.substr(at, end - at);
    const size_t equals = part.find('=');
    // Parts without '=' are ignored, and a later part with the same name overwrites an earlier
    // one.
    if (equals != std::string::npos) {
      const std::string name = part.substr(0, equals);
      const std::string value = PercentDecoded(part.substr(equals + 1));
      if (name == "keys") out.keys = value;
      if (name == "lang") out.lang = value;
      if (name == "line") out.line = value;
    }
    at = end + 1;
  }
  return out;
}

ParsedScript ParseLinkKeys(const std::string& keys) {
  std::string script = keys;
  for (char& c : script) {
    if (c == ',') c = '\n';
    // "hold:ok:2s" becomes "hold ok 2s".
    if (c == ':') c = ' ';
  }
  std::istringstream in(script);
  ParsedScript parsed = ParseKeyScript(in);
  if (parsed.error) {
    parsed.commands.clear();  // a link plays whole or not at all
    // The forms of a link, not of a script file.
    std::string& message = parsed.error->message;
    // Messages without "; commands are" are kept unchanged.
    if (const size_t forms = message.find("; commands are"); forms != std::string::npos)
      message = message.substr(0, forms) + "; " + kLinkForms;
    return parsed;
  }
  // Any kind other than press, hold and wait ends the link with an error at its step.
  for (const ScriptCommand& c : parsed.commands) {
    if (c.kind == ScriptCommand::Press || c.kind == ScriptCommand::Hold ||
        c.kind == ScriptCommand::Wait)
      continue;
    // Pictures, checks and text listings need a file system or a terminal: a link only plays.
    parsed.error =
        ScriptError{c.line, std::string("a link plays keys, holds and waits only: ") + kLinkForms};
    parsed.commands.clear();
    break;
  }
  return parsed;
}

std::string LinkKeys(const std::vector<LoggedKey>& keys) {
  std::string out;
  for (size_t i = 0; i < keys.size(); ++i) {
    const LoggedKey& k = keys[i];
    // A key outside the table is left out together with the pause after it.
    if (k.key < 0 || k.key >= kKeyCount) continue;
    if (!out.empty()) out += ',';
    if (k.holdMs > 0)
      out += std::string("hold:") + keyTable[k.key].scriptName + ":" +
             std::to_string(std::lround(k.holdMs)) + "ms";
    else
      out += keyTable[k.key].scriptName;
    if (i + 1 < keys.size()) {
      // The pause runs from the end of the press plus the 300 ms a link adds on its own. A press
      // at 0 with the next at 1500 gives 1200 ms, written "wait:1.2s"; under 50 ms rounds to 0 and
      // writes nothing.
      const double pause = keys[i + 1].atMs - (k.atMs + k.holdMs + kAfterKeyMs);
      if (std::lround(pause / 100) > 0) out += ",wait:" + Duration(pause);
    }
  }
  return out;
}

std::string EncodeFragmentValue(const std::string& value) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : value) {
    // Comma and colon stay literal because ParseLinkKeys reads them as separators; c is unsigned,
    // which keeps isalnum defined for bytes of 0x80 and above.
    const bool plain =
        std::isalnum(c) || c == ',' || c == ':' || c == '.' || c == '-' || c == '_' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // High nibble, then low: a space becomes "%20" and '&' becomes "%26", so an encoded value
      // never splits the fragment.
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}
