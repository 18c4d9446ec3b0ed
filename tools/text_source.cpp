#include "tools/text_source.h"

#include <cstdio>
#include <sstream>

namespace {

// Escapes in braces and the bytes they stand for.
struct NamedByte {
  const char* name;
  uint8_t byte;
};
constexpr NamedByte kBraceEscapes[] = {
    {"graphic", 8},     {"tab", 9},         {"row", 11},   {"font", 12},    {"margin", 13},
    {"sp1", 1},         {"sp2", 2},         {"sp3", 3},    {"sp4", 4},      {"sp5", 5},
    {"sp6", 6},         {"sp7", 7},         {"sp8", 8},    {"check", 12},   {"ticked", 13},
    {"star", 15},       {"tri-r", 16},      {"tri-l", 17}, {"circle", 18},  {"bar1", 19},
    {"dash", 20},       {"plus", 21},       {"tee-r", 22}, {"tee-l", 23},   {"head-r", 28},
    {"head-l", 29},     {"big-circle", 30}, {"dot", 31},   {"square", 136}, {"slash", 137},
    {"long-dash", 138}, {"backslash", 139}, {"vbar", 140}, {"vbar2", 141},  {"ya", 142},
    {"low", 143},       {"hollow", 144},    {"frac", 145}, {"dslash", 146},
};

// The subscript glyphs 148-159, written {_...} one letter each.
constexpr char kSubscripts[] = "KLabABEisom-";

// Symbols written as themselves, with the program's glyph codes (some have two Unicode forms).
struct Symbol {
  char32_t code;
  uint8_t byte;
};
constexpr Symbol kSymbols[] = {
    {U'\u00B5', 128}, {U'\u03BC', 128}, {U'\u03B4', 129}, {U'\u03A9', 130}, {U'\u2126', 130},
    {U'\u0394', 131}, {U'\u2206', 131}, {U'\u03C6', 132}, {U'\u03D5', 132}, {U'\u2248', 133},
    {U'\u00B0', 134}, {U'\u2260', 135}, {U'\u2225', 147}, {U'\u2191', 24},  {U'\u2193', 25},
    {U'\u2192', 26},  {U'\u2190', 27},
};

// Windows-1252 letters 192-255 the fonts have no glyph for (they draw a block).
constexpr char32_t kWesternGaps[] = {U'Æ', U'Ð', U'Ñ', U'Ø', U'Ý', U'Þ', U'æ',
                                     U'ç', U'ð', U'ñ', U'ý', U'þ', U'ÿ'};

bool Encode(char32_t c, CodePage page, uint8_t& byte) {
  if (c >= 0x20 && c <= 0x7E) {
    byte = static_cast<uint8_t>(c);
    return true;
  }
  for (const Symbol& s : kSymbols) {
    if (s.code == c) {
      byte = s.byte;
      return true;
    }
  }
  if (page == CodePage::Western && c >= 0xC0 && c <= 0xFF) {
    for (char32_t gap : kWesternGaps)
      if (gap == c) return false;
    byte = static_cast<uint8_t>(c);  // Latin-1 and Windows-1252 agree on 192-255
    return true;
  }
  if (page == CodePage::Cyrillic && c >= 0x410 && c <= 0x44F) {
    byte = static_cast<uint8_t>(c - 0x410 + 192);
    return true;
  }
  return false;
}

// Decodes one UTF-8 character at text[i], advancing i; false on a malformed sequence.
bool DecodeUtf8(const std::string& text, size_t& i, char32_t& c) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = b(i);
  const int extra = lead < 0x80             ? 0
                    : (lead & 0xE0) == 0xC0 ? 1
                    : (lead & 0xF0) == 0xE0 ? 2
                    : (lead & 0xF8) == 0xF0 ? 3
                                            : -1;
  if (extra < 0 || i + extra >= text.size()) return false;
  c = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return false;
    c = c << 6 | (b(i + k) & 0x3F);
  }
  constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  if (c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
  i += extra + 1;
  return true;
}

std::string Describe(char32_t c) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(c));
  return hex;
}

// Converts the text part of one file line (after "@ID " or "|") to bytes.
bool ConvertLine(const std::string& text, CodePage page, std::string& out, std::string& what) {
  auto fail = [&what](const std::string& why) {
    what = why;
    return false;
  };
  size_t i = 0;
  while (i < text.size()) {
    const char ch = text[i];
    if (ch == '\\') {
      if (i + 1 >= text.size()) return fail("a backslash ends the line");
      const char next = text[i + 1];
      if (next == 'n') {
        out += '\n';
      } else if (next == '\\' || next == '{' || next == '}' || next == '|') {
        out += next;
      } else {
        return fail(std::string("unknown escape \\") + next);
      }
      i += 2;
    } else if (ch == '{') {
      const size_t close = text.find('}', i);
      if (close == std::string::npos) return fail("'{' without '}'");
      const std::string name = text.substr(i + 1, close - i - 1);
      bool known = false;
      if (name.size() > 1 && name[0] == '_') {
        known = true;
        for (size_t k = 1; k < name.size() && known; ++k) {
          const std::string letters = kSubscripts;
          const size_t at = letters.find(name[k]);
          known = at != std::string::npos;
          if (known) out += static_cast<char>(148 + at);
        }
      } else {
        for (const NamedByte& e : kBraceEscapes) {
          if (name == e.name) {
            out += static_cast<char>(e.byte);
            known = true;
            break;
          }
        }
      }
      if (!known) return fail("unknown escape {" + name + "}");
      i = close + 1;
    } else if (ch == '}') {
      return fail("'}' without '{' (write \\})");
    } else {
      char32_t c;
      if (!DecodeUtf8(text, i, c)) return fail("malformed UTF-8");
      uint8_t byte;
      if (!Encode(c, page, byte)) {
        return fail("character " + Describe(c) + " cannot be stored in " +
                    (page == CodePage::Western ? "Windows-1252" : "Windows-1251") +
                    " for the instrument's fonts");
      }
      out += static_cast<char>(byte);
    }
  }
  return true;
}

}  // namespace

bool ParseTextFile(const LanguageSource& source, std::map<int, std::string>& rows,
                   std::string& error, std::map<std::string, int>* names) {
  std::istringstream in(source.content);
  std::string line;
  int lineNumber = 0;
  int open = -1;  // the entry that a '|' line continues
  std::map<int, int> firstLine;
  auto fail = [&](const std::string& what) {
    error = source.fileName + ":" + std::to_string(lineNumber) + ": " + what;
    return false;
  };
  while (std::getline(in, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (lineNumber == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    if (line.find_first_not_of(' ') == std::string::npos) {
      open = -1;  // an empty line ends the entry
      continue;
    }
    if (line[0] == '#') continue;
    std::string what;
    if (line[0] == '|') {
      if (open < 0) return fail("'|' continues no entry");
      rows[open] += '\n';
      if (!ConvertLine(line.substr(1), source.codePage, rows[open], what)) return fail(what);
      continue;
    }
    if (line[0] != '@') return fail("a line must start with '@', '|' or '#'");
    size_t end = 1;
    while (end < line.size() && line[end] >= '0' && line[end] <= '9' && end < 8) ++end;
    if (end == 1) return fail("'@' must be followed by a text id");
    const int id = std::stoi(line.substr(1, end - 1));
    if (end < line.size() && line[end] == '=') {
      if (!names) return fail("only the English file names rows");
      size_t nameEnd = end + 1;
      while (nameEnd < line.size() &&
             ((line[nameEnd] >= 'A' && line[nameEnd] <= 'Z') || line[nameEnd] == '_' ||
              (line[nameEnd] >= '0' && line[nameEnd] <= '9')))
        ++nameEnd;
      const std::string name = line.substr(end + 1, nameEnd - end - 1);
      if (name.empty()) return fail("'=' must be followed by a name in capitals");
      if (auto [at, fresh] = names->emplace(name, id); !fresh)
        return fail("name " + name + " again (text " + std::to_string(at->second) + ")");
      end = nameEnd;
    }
    if (end < line.size() && line[end] != ' ') return fail("a blank must follow the text id");
    if (id >= kCatalogueRows)
      return fail("text id " + std::to_string(id) + " out of range 0-" +
                  std::to_string(kCatalogueRows - 1));
    if (auto [at, fresh] = firstLine.emplace(id, lineNumber); !fresh)
      return fail("text id " + std::to_string(id) + " again (first at line " +
                  std::to_string(at->second) + ")");
    std::string bytes;
    const std::string text = end < line.size() ? line.substr(end + 1) : std::string();
    if (!ConvertLine(text, source.codePage, bytes, what)) return fail(what);
    rows[id] = bytes;
    open = id;
  }
  return true;
}

bool CompileCatalogue(const std::array<LanguageSource, kCatalogueLanguages>& sources,
                      CompiledCatalogue& catalogue, std::string& error) {
  catalogue.cells.assign(kCatalogueRows, {});
  catalogue.rowsFromEnglish.fill(0);
  std::map<int, std::string> english;
  if (!sources[0].present) {
    error = sources[0].fileName + ": missing";
    return false;
  }
  catalogue.names.clear();
  if (!ParseTextFile(sources[0], english, error, &catalogue.names)) return false;
  for (int id = 0; id < kCatalogueRows; ++id) {
    const auto row = english.find(id);
    if (row == english.end()) {
      error = sources[0].fileName + ": no entry for text " + std::to_string(id);
      return false;
    }
    catalogue.cells[id][0] = row->second;
  }
  for (int lang = 1; lang < kCatalogueLanguages; ++lang) {
    std::map<int, std::string> rows;
    if (sources[lang].present && !ParseTextFile(sources[lang], rows, error)) return false;
    for (int id = 0; id < kCatalogueRows; ++id) {
      const auto row = rows.find(id);
      if (row == rows.end()) ++catalogue.rowsFromEnglish[lang];
      catalogue.cells[id][lang] = row == rows.end() ? english[id] : row->second;
    }
  }
  for (int id = 0; id < kCatalogueRows; ++id) {
    for (int lang = 0; lang < kCatalogueLanguages; ++lang) {
      if (catalogue.cells[id][lang].size() > 65535) {
        error = sources[lang].fileName + ": text " + std::to_string(id) + " is too long";
        return false;
      }
    }
  }
  return true;
}

namespace {
// A C++ string literal of the bytes: printable ASCII as itself, every other byte (and the quote,
// the backslash and the question mark) as a three-digit octal escape, so no escape runs into the
// character after it.
std::string Literal(const std::string& text) {
  std::string out = "\"";
  for (unsigned char b : text) {
    if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\' && b != '?') {
      out += static_cast<char>(b);
    } else {
      char octal[8];
      std::snprintf(octal, sizeof octal, "\\%03o", b);
      out += octal;
    }
  }
  return out + "\"";
}
}  // namespace

std::string LanguageCatalogueCpp(const CompiledCatalogue& catalogue, int language,
                                 const std::string& name) {
  std::ostringstream texts, lengths;
  for (const auto& row : catalogue.cells) {
    texts << "    " << Literal(row[language]) << ",\n";
    lengths << "    " << row[language].size() << ",\n";
  }
  const std::string column = "TextCatalogue_" + name, sizes = "TextCatalogueLengths_" + name;
  std::ostringstream out;
  out << "// Generated by korvan-textc from ui/data/texts/" << name
      << ".txt (the rows it lacks from en.txt). Do not edit.\n"
         "#include \"ui/catalogue.h\"\n\n"
      << "extern const char* const " << column << "[kTextCount];\n"
      << "extern const uint16_t " << sizes << "[kTextCount];\n\n"
      << "const char* const " << column << "[kTextCount] = {\n"
      << texts.str() << "};\n\n"
      << "const uint16_t " << sizes << "[kTextCount] = {\n"
      << lengths.str() << "};\n";
  return out.str();
}

std::string CatalogueIndexCpp(const std::vector<std::string>& names) {
  std::ostringstream declarations, texts, lengths;
  for (const std::string& name : names) {
    declarations << "extern const char* const TextCatalogue_" << name << "[kTextCount];\n"
                 << "extern const uint16_t TextCatalogueLengths_" << name << "[kTextCount];\n";
    texts << "    TextCatalogue_" << name << ",\n";
    lengths << "    TextCatalogueLengths_" << name << ",\n";
  }
  std::ostringstream out;
  out << "// Generated by korvan-textc: the catalogue's language columns, each from its own\n"
         "// ui/data/texts/<language>.txt. Do not edit.\n"
         "#include \"ui/catalogue.h\"\n\n"
      << declarations.str() << "\n"
      << "const char* const* const TextCatalogue[kLanguageCount] = {\n"
      << texts.str() << "};\n\n"
      << "const uint16_t* const TextCatalogueLengths[kLanguageCount] = {\n"
      << lengths.str() << "};\n";
  return out.str();
}

std::string TextIdsHeader(const CompiledCatalogue& catalogue) {
  std::ostringstream out;
  out << "// Generated by korvan-textc from ui/data/texts/en.txt. Do not edit.\n"
         "// The catalogue's row count and the rows the code refers to, by name.\n"
         "#pragma once\n#include <cstdint>\n\n"
      << "constexpr int32_t kTextCount = " << catalogue.cells.size() << ";\n\n";
  std::multimap<int, std::string> byId;  // in catalogue order, as a reader looks them up
  for (const auto& [name, id] : catalogue.names) byId.emplace(id, name);
  for (const auto& [id, name] : byId)
    out << "constexpr int32_t TX_" << name << " = " << id << ";\n";
  return out.str();
}
