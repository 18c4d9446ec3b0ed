#include "tools/bdf_font.h"

#include <gtest/gtest.h>

namespace {

std::string Font(const std::string& glyphs) {
  return "STARTFONT 2.1\nFONT test\nSTARTPROPERTIES 2\nFONT_ASCENT 3\nFONT_DESCENT 1\n"
         "ENDPROPERTIES\nCHARS 1\n" +
         glyphs + "ENDFONT\n";
}

TEST(BdfFont, CroppedBitmapLandsInItsCell) {
  // A 2 x 2 bitmap one column in and sitting on the baseline of a 4-row font.
  BdfFont font;
  std::string error;
  ASSERT_TRUE(ParseBdf(Font("STARTCHAR x\nENCODING 65\nDWIDTH 4 0\nBBX 2 2 1 0\nBITMAP\nC0\n40\n"
                            "ENDCHAR\n"),
                       font, error))
      << error;
  ASSERT_EQ(font.height, 4);
  const BdfGlyph& g = font.glyphs.at(65);
  EXPECT_EQ(g.width, 4);
  // Row y = 3 - (0 + 2) = 1 gets C0 shifted one column right (0x6000). Row 2 gets only the second
  // bit of 40, at column 2 (0x2000).
  EXPECT_EQ(g.rows, (std::vector<uint16_t>{0x0000, 0x6000, 0x2000, 0x0000}));
}

TEST(BdfFont, RejectsGlyphsTheInstrumentCannotDraw) {
  struct Case {
    const char* glyphs;
    const char* error;
  };
  const Case cases[] = {
      {"STARTCHAR x\nENCODING 1\nDWIDTH 2 0\nBBX 3 1 0 0\nBITMAP\nE0\nENDCHAR\n",
       "line 13: ink outside"},
      {"STARTCHAR x\nENCODING 1\nDWIDTH 2 0\nBBX 1 1 0 3\nBITMAP\n80\nENDCHAR\n",
       "line 13: ink outside"},
      {"STARTCHAR x\nENCODING 1\nDWIDTH 17 0\nBBX 1 1 0 0\nBITMAP\n80\nENDCHAR\n",
       "line 10: DWIDTH"},
      {"STARTCHAR x\nENCODING 1\nDWIDTH 2 0\nBBX 1 1 0 0\nBITMAP\nZZ\nENDCHAR\n",
       "line 13: bad bitmap row"},
      {"STARTCHAR a\nENCODING 1\nDWIDTH 2 0\nBBX 1 1 0 0\nBITMAP\n80\nENDCHAR\n"
       "STARTCHAR b\nENCODING 1\nDWIDTH 2 0\nBBX 1 1 0 0\nBITMAP\n80\nENDCHAR\n",
       "line 15: code 1 defined twice"},
  };
  for (const Case& c : cases) {
    BdfFont font;
    std::string error;
    EXPECT_FALSE(ParseBdf(Font(c.glyphs), font, error)) << c.error;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace
