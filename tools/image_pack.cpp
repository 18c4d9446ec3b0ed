/*
 * Turns XPM sources into the packed image format. ParseXpm maps each pixel to an LCD palette
 * index, and PackRows packs those into whole bytes a row at 1 or 4 bits. EncodeStream run-length
 * codes the bytes under one mask/marker pair. PackImage tries every pair in kRunCodes and puts the
 * shortest stream behind an eight-byte header. ParseManifest reads the image manifest's id, depth
 * and file lines.
 */
#include "tools/image_pack.h"

#include <cctype>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

#include "host/lcd.h"
#include "ui/colour_maps.h"

const RunCode kRunCodes[] = {
    {0xC0, 0x40}, {0xC0, 0x80}, {0xC0, 0xC0}, {0xE0, 0x40}, {0xE0, 0x80},
    {0xE0, 0xA0}, {0xF0, 0xA0}, {0x80, 0x80}, {0x80, 0x00}, {0x00, 0x01},
};
const int kRunCodeCount = sizeof kRunCodes / sizeof kRunCodes[0];

namespace {

// The C string literals of the file in order; XPM keeps everything in them.
std::vector<std::string> StringLiterals(const std::string& text) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < text.size()) {
    // Block comments are skipped whole, so quotes inside them are not taken as strings. An
    // unclosed comment ends the scan.
    if (text.compare(i, 2, "/*") == 0) {
      size_t close = text.find("*/", i + 2);
      i = close == std::string::npos ? text.size() : close + 2;
    } else if (text[i] == '"') {
      std::string s;
      for (++i; i < text.size() && text[i] != '"'; ++i) {
        // A backslash keeps the next character as it stands, so \" stays in the string instead of
        // closing it; no escape is translated.
        if (text[i] == '\\' && i + 1 < text.size()) ++i;
        s += text[i];
      }
      out.push_back(s);
      // Steps past the closing quote. An unclosed string runs to the end of the text and is still
      // kept.
      ++i;
    } else {
      ++i;
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Palette index of an XPM colour value, or -1. Black is index 0, not its twin 8.
int PaletteIndex(std::string value) {
  // Names and hex digits are compared in lower case, so "#FF0000" and "White" are accepted.
  for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (value == "black") value = "#000000";
  if (value == "white") value = "#ffffff";
  if (value.size() != 7 || value[0] != '#') return -1;
  int rgb[3];
  for (int k = 0; k < 3; ++k) {
    int high = HexDigit(value[1 + 2 * k]), low = HexDigit(value[2 + 2 * k]);
    if (high < 0 || low < 0) return -1;
    rgb[k] = high * 16 + low;
  }
  // The search takes the lowest index with exactly that colour; a value off the palette by any
  // amount gives -1.
  for (int p = 0; p < 16; ++p) {
    if (lcdPalette[p].red == rgb[0] && lcdPalette[p].green == rgb[1] &&
        lcdPalette[p].blue == rgb[2]) {
      return p;
    }
  }
  return -1;
}

// The value of the "c" key in an XPM colour definition such as "#  c #ff0000".
std::string ColourValue(const std::string& definition) {
  std::vector<std::string> words;
  std::string word;
  for (char c : definition) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      if (!word.empty()) words.push_back(word), word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  // Words after the pixel characters come in key/value pairs, so only even positions are keys.
  // With one character a pixel, "a c #ff0000 s edge" passes " c #ff0000 s edge" and gives
  // "#ff0000".
  for (size_t k = 0; k + 1 < words.size(); k += 2) {
    if (words[k] == "c") return words[k + 1];
  }
  return "";
}

}  // namespace

bool ParseXpm(const std::string& text, SourceImage& image, std::string& error) {
  const std::vector<std::string> strings = StringLiterals(text);
  int width = 0, height = 0, colours = 0, charsPerPixel = 0;
  if (strings.empty() ||
      std::sscanf(strings[0].c_str(), "%d %d %d %d", &width, &height, &colours, &charsPerPixel) !=
          4 ||
      width <= 0 || height <= 0 || colours <= 0 || charsPerPixel <= 0) {
    error = "no XPM values line";
    return false;
  }
  // The values line, the colour lines and the rows must all be present; strings after the last row
  // are ignored.
  if (strings.size() < 1u + colours + height) {
    error = "fewer lines than the values line promises";
    return false;
  }
  std::map<std::string, int> palette;
  for (int k = 0; k < colours; ++k) {
    const std::string& line = strings[1 + k];
    if (line.size() < static_cast<size_t>(charsPerPixel)) {
      error = "short colour line " + std::to_string(k + 1);
      return false;
    }
    const std::string value = ColourValue(line.substr(charsPerPixel));
    const int index = PaletteIndex(value);
    if (index < 0) {
      error = "colour \"" + value + "\" is not a palette colour";
      return false;
    }
    // The key is the first charsPerPixel characters, spaces included. A repeated key takes the
    // later colour.
    palette[line.substr(0, charsPerPixel)] = index;
  }
  image.width = width;
  image.height = height;
  image.pixels.assign(static_cast<size_t>(width) * height, 0);
  for (int y = 0; y < height; ++y) {
    const std::string& row = strings[1 + colours + y];
    // A row must be exactly width * charsPerPixel characters, e.g. 8 pixels at 2 characters are
    // 16.
    if (row.size() != static_cast<size_t>(width) * charsPerPixel) {
      error = "row " + std::to_string(y) + " is not " + std::to_string(width) + " pixels wide";
      return false;
    }
    for (int x = 0; x < width; ++x) {
      auto found = palette.find(row.substr(static_cast<size_t>(x) * charsPerPixel, charsPerPixel));
      if (found == palette.end()) {
        error = "undefined pixel at " + std::to_string(x) + "," + std::to_string(y);
        return false;
      }
      image.pixels[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>(found->second);
    }
  }
  return true;
}

bool PackRows(const SourceImage& image, int bitsPerPixel, std::vector<uint8_t>& rows,
              std::string& error) {
  if (bitsPerPixel != 1 && bitsPerPixel != 4) {
    error = "bits per pixel must be 1 or 4";
    return false;
  }
  // Nibble for each palette index: the first entry of the image map that gives it.
  int nibble[16];
  for (int p = 0; p < 16; ++p) {
    nibble[p] = -1;
    // Scanning v downward and overwriting leaves the lowest v whose map entry is p. An index that
    // no entry gives stays -1 and fails only if the image uses it.
    for (int v = 15; v >= 0; --v) {
      if (ImageColourMap[v] == p) nibble[p] = v;
    }
  }
  const int perByte = bitsPerPixel == 1 ? 8 : 2;
  // Rows are padded to whole bytes: a 10-pixel row takes 2 bytes at one bit and 5 at four bits.
  const int rowBytes = (image.width + perByte - 1) / perByte;
  rows.clear();
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* line = &image.pixels[static_cast<size_t>(y) * image.width];
    for (int byte = 0; byte < rowBytes; ++byte) {
      int value = 0;
      for (int k = 0; k < perByte; ++k) {
        const int x = byte * perByte + k;
        // With width 10 at one bit, the second byte covers x 8-15, and x 10-15 read pixel 9.
        const int p = line[x < image.width ? x : image.width - 1];
        int code;
        if (bitsPerPixel == 1) {
          if (p != 0 && p != 15) {
            error = "a one-bit image is black and white only; palette index " + std::to_string(p) +
                    " at " + std::to_string(x) + "," + std::to_string(y);
            return false;
          }
          code = p == 15 ? 1 : 0;
        } else {
          code = nibble[p];
          if (code < 0) {
            error = "palette index " + std::to_string(p) + " has no image nibble (at " +
                    std::to_string(x) + "," + std::to_string(y) + ")";
            return false;
          }
        }
        // Pixels fill the byte from its high bits, leftmost first: at four bits, codes 3 then 10
        // give 0x3A.
        value = value << bitsPerPixel | code;
      }
      rows.push_back(static_cast<uint8_t>(value));
    }
  }
  return true;
}

std::vector<uint8_t> EncodeStream(const std::vector<uint8_t>& rows, RunCode code) {
  auto isLiteral = [&](uint8_t b) { return (b & code.mask) != code.marker; };
  // A marker with bits outside the mask never matches: every byte is a literal.
  const bool runs = (code.marker & ~code.mask & 0xFF) == 0;
  // A header keeps copies - 1 in the bits outside the mask, so the longest run is one more than
  // their largest value. Mask 0xC0 leaves 6 bits, so 63 + 1 = 64 copies.
  const size_t maxCopies = (~code.mask & 0xFF) + 1u;
  std::vector<uint8_t> out;
  auto emitRun = [&](uint8_t value, size_t copies) {
    out.push_back(static_cast<uint8_t>(code.marker | (copies - 1)));
    out.push_back(value);
  };
  for (size_t i = 0; i < rows.size();) {
    const uint8_t value = rows[i];
    size_t length = 1;
    while (i + length < rows.size() && rows[i + length] == value) ++length;
    i += length;
    if (!runs) {
      out.insert(out.end(), length, value);
      continue;
    }
    // Whole runs of the longest kind, then the rest: up to two copies are as cheap as a header
    // when the byte can stand as a literal; a byte that looks like a header always needs one.
    for (; length >= maxCopies; length -= maxCopies) emitRun(value, maxCopies);
    if (length == 0) continue;
    // With mask 0xC0 and marker 0x80, 130 bytes of 0x05 become two headers 0xBF 0x05 and then 0x05
    // 0x05 as plain bytes. A single 0x85 matches the marker, so it becomes 0x80 0x85.
    if (isLiteral(value) && length <= 2) {
      out.insert(out.end(), length, value);
    } else {
      emitRun(value, length);
    }
  }
  return out;
}

std::vector<uint8_t> PackedHeader(int width, int height, int bitsPerPixel, RunCode code) {
  // Width takes two bytes, low byte first, and height one. The depth byte is 1 for one bit and 4
  // otherwise. Mask and marker follow, so the stream can be read back with the same pair.
  return {static_cast<uint8_t>(width & 0xFF),
          static_cast<uint8_t>(width >> 8),
          static_cast<uint8_t>(height),
          0,
          static_cast<uint8_t>(bitsPerPixel == 1 ? 1 : 4),
          0,
          code.mask,
          code.marker};
}

bool PackImage(const SourceImage& image, int bitsPerPixel, std::vector<uint8_t>& packed,
               std::string& error) {
  // The limits are what the header can hold: two bytes of width and one of height.
  if (image.width <= 0 || image.width > 0xFFFF || image.height <= 0 || image.height > 255) {
    error = "an image is 1-65535 pixels wide and 1-255 high";
    return false;
  }
  std::vector<uint8_t> rows;
  if (!PackRows(image, bitsPerPixel, rows, error)) return false;
  std::vector<uint8_t> best;
  RunCode bestCode{};
  for (int k = 0; k < kRunCodeCount; ++k) {
    std::vector<uint8_t> stream = EncodeStream(rows, kRunCodes[k]);
    // Only a strictly shorter stream replaces the best, so the earlier pair wins a tie. The
    // uncoded pair at the end of the table keeps the result no longer than the raw rows.
    if (k == 0 || stream.size() < best.size()) best = std::move(stream), bestCode = kRunCodes[k];
  }
  packed = PackedHeader(image.width, image.height, bitsPerPixel, bestCode);
  packed.insert(packed.end(), best.begin(), best.end());
  return true;
}

bool ParseManifest(const std::string& text, std::vector<ManifestEntry>& entries,
                   std::string& error) {
  std::set<long> ids;
  std::istringstream lines(text);
  std::string line;
  for (int lineNumber = 1; std::getline(lines, line); ++lineNumber) {
    // Everything from the first '#' is a comment. A failed id read skips the line only when
    // nothing but space was left; a word that is not a number fails it.
    std::istringstream words(line.substr(0, line.find('#')));
    ManifestEntry entry{0, 0, "", lineNumber};
    std::string extra;
    if (!(words >> entry.id)) {
      if (words.eof()) continue;  // blank or comment line
      error = "line " + std::to_string(lineNumber) + ": expected: id bits file";
      return false;
    }
    // Any word after the file name fails the line, so file names cannot hold spaces.
    if (!(words >> entry.bitsPerPixel >> entry.file) || (words >> extra)) {
      error = "line " + std::to_string(lineNumber) + ": expected: id bits file";
      return false;
    }
    if (entry.id == 0) {
      error = "line " + std::to_string(lineNumber) + ": id 0 ends the table";
      return false;
    }
    // Ids must be unique across the whole manifest. Entries are appended in file order with their
    // line numbers.
    if (!ids.insert(entry.id).second) {
      error = "line " + std::to_string(lineNumber) + ": id " + std::to_string(entry.id) +
              " appears twice";
      return false;
    }
    entries.push_back(entry);
  }
  return true;
}
