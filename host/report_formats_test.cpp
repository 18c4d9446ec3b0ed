/*
 * Checks the report formats against fixed results. It covers the CSV's header, row layout and
 * quoting, HTML escaping and picture embedding, and the PNG's chunk sequence, checksums and stored
 * pixel data, which it reads back by walking the bytes. Base64 is checked on every tail length.
 */
#include "host/report_formats.h"

#include <gtest/gtest.h>

#include <string>

#include "host/crc32.h"
#include "host/lcd.h"

namespace {

// The first result has a name with a comma and quotes, notes on two lines, a cable value and a
// full-size picture. The second has a value in another unit, a value without a unit, and no
// picture.
ReportSet TwoResults() {
  ResultReport a;
  a.name = "Pair 7, \"north\"";
  a.mode = "R 2W";
  a.time = "14/03/2026-09:27:16";
  a.notes = "first line\nsecond";
  a.values = {{"Rl", "1.234", "Ω"}, {"Ra", "0.617", "Ω"}};
  a.cable = {{"CABLE LENGTH", "1000", "m"}};
  a.picture.assign(kLcdWidth * kLcdHeight, 15);
  ResultReport b;
  b.name = "plain";
  b.values = {{"Rl", "5.000", "kΩ"}, {"Lx/L", "0.5000", ""}};
  return {"2026-03-14 09:30:00", "20260314-093000", {a, b}};
}

// Splits the text at each CRLF. A bare line feed inside a quoted field stays within its line, and
// the check after the loop requires the text to end with CRLF.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  for (size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(text.substr(at, end - at));
  EXPECT_EQ(at, text.size()) << "the last line ends with CRLF";
  return lines;
}

TEST(CsvReport, OneRowPerResultAndOneColumnPerValueWithItsUnit) {
  const std::vector<std::string> lines = Lines(CsvReport(TwoResults()));
  ASSERT_EQ(lines.size(), 3u);
  // The cable column comes first, then the value columns in order of first appearance; Rl in kΩ
  // gets a column separate from Rl in Ω.
  EXPECT_EQ(lines[0],
            "Name,Mode,Date and time,Operator,Notes,CABLE LENGTH [m],Rl [Ω],Ra [Ω],Rl [kΩ],Lx/L");
  // Quotes doubled, a field with a comma, quote or line break quoted; CRLF inside a field stays.
  EXPECT_EQ(lines[1],
            "\"Pair 7, \"\"north\"\"\",R 2W,14/03/2026-09:27:16,,\"first line\nsecond\",1000,1.234,"
            "0.617,,");
  // The second result has only a name among the fixed fields, and its two values land in the last
  // two columns.
  EXPECT_EQ(lines[2], "plain,,,,,,,,5.000,0.5000");
}

TEST(CsvReport, NoResultsIsTheHeaderAlone) {
  EXPECT_EQ(CsvReport({}), "Name,Mode,Date and time,Operator,Notes\r\n");
}

TEST(HtmlReport, EscapesTextAndCarriesEveryPicture) {
  const std::string page = HtmlReport(TwoResults());
  EXPECT_NE(page.find("Pair 7, &quot;north&quot;"), std::string::npos);
  EXPECT_EQ(page.find("\"north\""), std::string::npos);
  EXPECT_NE(page.find("<td>1.234</td><td>Ω</td>"), std::string::npos);
  size_t pictures = 0;
  // Each search restarts one past the previous match, so every data URL is counted once.
  for (size_t at = 0; (at = page.find("data:image/png;base64,", at)) != std::string::npos; ++at)
    ++pictures;
  EXPECT_EQ(pictures, 1u);  // the second result has no picture
}

// Reads back a big-endian 32-bit value, the inverse of the writer's Big32.
uint32_t Big32(const std::string& s, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(s[at])) << 24 |
         static_cast<uint8_t>(s[at + 1]) << 16 | static_cast<uint8_t>(s[at + 2]) << 8 |
         static_cast<uint8_t>(s[at + 3]);
}

// The chunks follow one another with sound lengths and checksums, and the stored image data
// holds every pixel's index after its row's filter byte.
TEST(PicturePng, IsAnIndexedPngOfTheDisplay) {
  std::vector<uint8_t> picture(kLcdWidth * kLcdHeight, 0);
  picture[5] = 12;
  picture[kLcdWidth * kLcdHeight - 1] = 3;
  const std::string png = PicturePng(picture);
  ASSERT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  std::vector<std::string> types;
  std::string idat;
  // Each chunk is 4 bytes of length, 4 of type, the data, then 4 of CRC: 12 bytes plus its length.
  for (size_t at = 8; at < png.size();) {
    const uint32_t length = Big32(png, at);
    ASSERT_LE(at + 12 + length, png.size());
    const std::string typed = png.substr(at + 4, 4 + length);
    EXPECT_EQ(Big32(png, at + 8 + length), Crc32(typed));
    types.push_back(typed.substr(0, 4));
    if (types.back() == "IDAT") idat = typed.substr(4);
    at += 12 + length;
  }
  EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "PLTE", "IDAT", "IEND"}));
  // Stored blocks: 2 bytes zlib header, then per block 5 bytes before its data.
  std::string raw;
  // The loop stops once four bytes or fewer remain, since those are the Adler-32 trailer and not a
  // block.
  for (size_t at = 2; at + 4 < idat.size();) {
    // The block length is read low byte first, from the two bytes after the block's flag byte.
    const size_t n = static_cast<uint8_t>(idat[at + 1]) | static_cast<uint8_t>(idat[at + 2]) << 8;
    raw += idat.substr(at + 5, n);
    at += 5 + n;
  }
  ASSERT_EQ(raw.size(), static_cast<size_t>(kLcdWidth + 1) * kLcdHeight);
  EXPECT_EQ(raw[0], 0);
  // Pixel 5 of the first row sits one byte further on, after that row's filter byte.
  EXPECT_EQ(raw[1 + 5], 12);
  EXPECT_EQ(raw.back(), 3);
  EXPECT_EQ(PicturePng({1, 2, 3}), "");
}

TEST(Base64, EncodesEveryTailLength) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}};
  for (const auto& c : cases) EXPECT_EQ(Base64(c.in), c.out) << c.in;
}

}  // namespace
