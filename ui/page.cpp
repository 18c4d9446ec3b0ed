/*
 * Walks a page text byte by byte: ordinary bytes gather into a word that is drawn, after a break
 * to the margin if it would pass x 318, when a blank, a command byte or the end comes. Commands
 * read fixed-width or comma-ended fields that move the cursor, align a line, change font, colour
 * or margin, or draw a line or image.
 */
#include "ui/page.h"

#include <cstring>

#include "ui/catalogue.h"
#include "ui/draw.h"
#include "ui/draw_state.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/text.h"

namespace {

constexpr int kWordLimit = 96;  // a word and an aligned line are shorter than this
constexpr int kFieldLimit = 7;  // each field of a graphic command
constexpr uint32_t kWrapAt = 318;

struct PageReader {
  const uint8_t* text;
  uint8_t Peek() const { return *text; }
  // Stays on the ending zero, so every later read returns 0 and no reader walks past the text.
  uint8_t Next() { return *text != 0 ? *text++ : 0; }
  // Exactly n characters (fewer at the end of the text).
  int Take(char* out, int n) {
    int got = 0;
    while (got < n && Peek() != 0) out[got++] = static_cast<char>(Next());
    // out needs n + 1 bytes; each field passed here is one longer than n.
    out[got] = 0;
    return got;
  }
  // A field of a graphic command, up to ',' or ';' (which is consumed). Returns its length as
  // written; only the first kFieldLimit characters are kept.
  int Field(char* out) {
    int written = 0, kept = 0;
    for (uint8_t b; (b = Peek()) != 0;) {
      Next();
      if (b == ',' || b == ';') break;
      if (kept < kFieldLimit) out[kept++] = static_cast<char>(b);
      ++written;
    }
    out[kept] = 0;
    // The count includes dropped characters but not the separator; Graphic uses it to tell a
    // two-character x from a three-character one.
    return written;
  }
};

// Optional leading blanks, an optional sign and decimal digits; anything else ends the number and
// an empty field reads 0.
int32_t ReadNumber(const char* s) {
  while (*s == ' ') ++s;
  bool negative = false;
  if (*s == '+' || *s == '-') negative = *s++ == '-';
  int32_t value = 0;
  // At most nine digits are read, so the value stays below 10^9 and within int32_t.
  for (int digits = 0; *s >= '0' && *s <= '9' && digits < 9; ++s, ++digits)
    value = value * 10 + (*s - '0');
  return negative ? -value : value;
}

class PageRenderer {
 public:
  explicit PageRenderer(const char* text) : in_{reinterpret_cast<const uint8_t*>(text)} {}

  void Run() {
    int savedFont = textState.font;
    SetCursor(1, 35);
    for (;;) {
      uint8_t b = in_.Next();
      if (b == 0) {
        Flush();
        break;
      }
      switch (b) {
        case ' ':
          Flush();
          // A blank that would pass the wrap column breaks the line instead of being drawn, so the
          // new line does not start with it.
          if (textState.cursorX + CharWidth(' ') > kWrapAt)
            BreakLine();
          else
            DrawChar(' ');
          break;
        case PageNewline:
          Flush();
          BreakLine();
          break;
        case PageGraphic:
          Flush();
          Graphic();
          break;
        case PageTab:
          Flush();
          Tab();
          break;
        case PageRow:
          Flush();
          Row();
          break;
        case PageFont:
          Flush();
          Font();
          break;
        case PageMargin:
          Flush();
          Margin();
          break;
        default:
          // A word longer than the limit is cut; the rest of it is dropped.
          if (wordLength_ < kWordLimit - 1) {
            word_[wordLength_++] = static_cast<char>(b);
            wordWidth_ += CharWidth(b);
          }
          break;
      }
    }
    SelectFont(savedFont);
    SetNormalColours();
  }

 private:
  void BreakLine() { SetCursor(margin_, textState.cursorY + FontHeight()); }

  void Flush() {
    // With the cursor at 300 and a pending word 30 wide, 330 passes 318, so the word starts at the
    // margin on the next line.
    if (textState.cursorX + wordWidth_ > kWrapAt) BreakLine();
    word_[wordLength_] = 0;
    if (wordLength_ > 0) PutString(word_);
    wordLength_ = 0;
    wordWidth_ = 0;
  }

  void Graphic() {
    char name[kFieldLimit + 1], x[kFieldLimit + 1], y[kFieldLimit + 1], length[kFieldLimit + 1];
    in_.Field(name);
    int xWritten = in_.Field(x);
    in_.Field(y);
    if (std::strcmp(name, "xln") == 0 || std::strcmp(name, "yln") == 0) {
      in_.Field(length);
      uint32_t lx = static_cast<uint32_t>(ReadNumber(x));
      int32_t ly = ReadNumber(y);
      uint32_t len = static_cast<uint32_t>(ReadNumber(length));
      if (name[0] == 'x')
        HorizontalLine(lx, ly, len, drawState.foreground);
      else
        VerticalLine(lx, ly, len, drawState.foreground);
      return;
    }
    int32_t ix = ReadNumber(x);
    // "28" has two characters and gives x 224; "028" has three and gives x 28.
    if (xWritten < 3) ix *= 8;  // short fields count in columns of 8 pixels
    DrawImage(ReadNumber(name), ix, ReadNumber(y));
  }

  void Tab() {
    uint8_t kind = in_.Peek();
    if (kind == 'c' || kind == 'l' || kind == 'C' || kind == 'L') {
      in_.Next();
      char line[kWordLimit];
      int n = 0;
      // The newline is left unread, so Run sees it next and breaks the line after the aligned
      // text.
      for (uint8_t b; (b = in_.Peek()) != 0 && b != PageNewline;) {
        in_.Next();
        if (n < kWordLimit - 1) line[n++] = static_cast<char>(b);
      }
      line[n] = 0;
      const char* text = line;
      int32_t x = 0;
      if (kind == 'C' || kind == 'L') {
        x = kind == 'C' ? 160 : 319;
      } else {
        char field[4] = {};
        // For c and l the first three characters of the line give x; the rest is the text.
        std::memcpy(field, line, n < 3 ? n : 3);
        x = ReadNumber(field);
        text = line + (n < 3 ? n : 3);
      }
      SetCursor(x, textState.cursorY);
      if (*text == 0) return;  // only the cursor moves
      if (kind == 'C' || kind == 'c')
        PutCentred(text);
      else
        PutRight(text);
      return;
    }
    char field[4];
    in_.Take(field, 3);
    SetCursor(ReadNumber(field), textState.cursorY);
  }

  void Row() {
    char field[4];
    in_.Take(field, 3);
    SetCursor(textState.cursorX, ReadNumber(field));
  }

  void Font() {
    if (in_.Peek() == 'c') {
      in_.Next();
      char field[3];
      in_.Take(field, 2);
      int32_t colour = ReadNumber(field);
      // Colours outside 0-15, like fonts outside 0-3 below, are ignored.
      if (colour >= 0 && colour <= 15) drawState.foreground = colour;
      return;
    }
    char field[2];
    in_.Take(field, 1);
    int32_t font = ReadNumber(field);
    if (font >= 0 && font <= 3) SelectFont(font);
  }

  void Margin() {
    char field[4];
    in_.Take(field, 3);
    // The margin also sets where every later line break returns the cursor.
    margin_ = ReadNumber(field);
    SetCursor(margin_, textState.cursorY);
  }

  PageReader in_;
  int32_t margin_ = 1;
  char word_[kWordLimit];
  int wordLength_ = 0;
  uint32_t wordWidth_ = 0;
};

}  // namespace

void RenderPage(int16_t page) {
  RenderPageText(CurrentText(page));
}

void RenderPageText(const char* text) {
  // A null text renders as empty: only the cursor moves and the font and colours are restored.
  PageRenderer(text ? text : "").Run();
}
