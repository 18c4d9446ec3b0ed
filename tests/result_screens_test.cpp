// The review sheets of the result screens: the start and result frames of every test and the
// result of every mode with demonstration values, each on its own 320 x 240 tile as ShowResult
// and DrawTestFrame leave the display, in English and in German; compared with
// tests/golden/result_screens.png and result_screens_de.png. The measuring screens that lead
// to these results show them through the same functions.
// Regenerate after a deliberate change: see tests/golden/README.md.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "host/headless/png_file.h"
#include "host/key_input.h"
#include "host/keys.h"
#include "host/lcd.h"
#include "measure/meas_driver.h"
#include "measure/meas_result.h"
#include "measure/run_layouts.h"
#include "results/show_result.h"
#include "results/test_frame.h"
#include "settings/param_ids.h"
#include "settings/param_table.h"
#include "settings/settings_store.h"
#include "tests/support/host_fixture.h"
#include "tests/support/review_sheet.h"
#include "ui/catalogue.h"
#include "ui/screen_frame.h"

namespace {

// One tile of the sheet: the mode set before drawing, fill to write its result values, and the
// view; frameX and frameY are read only for the start picture, as DrawTestFrame's position.
struct Tile {
  int16_t mode;
  std::function<void()> fill;  // the result's values, after ClearResults
  int32_t view;                // a ShowResult view, or -1 for the start picture
  int32_t frameX = 0, frameY = 0;
};

// Shorthand that keeps the fill lambdas short: writes one float result field.
void Set(int32_t field, float value) {
  MrSetFloat(field, value);
}

// The vector's order is the sheet's order: tile k lands in column k % 4, row k / 4, so inserting a
// tile moves every later one and changes the golden pictures.
std::vector<Tile> Tiles() {
  auto none = [] {};
  return {
      // Start screens.
      {MM_LOOP, none, -1, 40, 60},
      {MM_RDIFF, none, -1, 88, 60},
      {MM_INSULATION, none, -1, 96, 50},
      {MM_C2W, none, -1, 88, 60},
      {MM_C2W_GND, none, -1, 88, 60},
      {MM_CBALANCE, none, -1, 88, 60},
      {MM_INTERRUPTION, none, -1, 96, 50},
      {MM_INTERRUPTION, [] { MrSetShort(MR_VARIANT, 1); }, -1, 96, 50},
      // Results.
      {MM_ACDC,
       [] {
         // The comma operator chains several calls in one statement; each one sets one field.
         Set(MR_VDC_AB, 12.5f), Set(MR_VDC_AE, -3.2f), Set(MR_VDC_BE, 0.2f);
         Set(MR_VAC_AB, 230.0f), Set(MR_VAC_AE, 0.4f), Set(MR_VAC_BE, 6.1f);
       },
       RV_RECALLED},
      {MM_LOOP, [] { Set(MR_RL, 150.2f); }, RV_FRESH},
      {MM_LOOP,
       [] {
         Set(MR_RL, 150.2f), Set(MR_LENGTH, 1200.0f);
         Set(MR_V_AE2, 12.0f);
       },
       RV_FRESH},
      {MM_RDIFF,
       [] {
         Set(MR_RL, 150.0f);
         Set(230, 3.0f), Set(234, 5.0f), Set(246, 1.0f), Set(250, 1.0f);
       },
       RV_FRESH},
      {MM_INSULATION,
       [] {
         // Range and volts are short fields of the insulation run area set next to the variant:
         // 10G range at 500 V here, 300M at 250 V in the next tile.
         MrSetShort(MR_VARIANT, 0), MrSetShort(kInsulationRunArea.range, kInsulationRange10G),
             MrSetShort(kInsulationRunArea.volts, 500);
         Set(MR_RISO, 2e9f), Set(MR_R_AE, 5e8f), Set(MR_R_BE, 2e11f);
       },
       RV_FRESH},
      {MM_INSULATION,
       [] {
         MrSetShort(MR_VARIANT, 1), MrSetShort(kInsulationRunArea.range, kInsulationRange300M),
             MrSetShort(kInsulationRunArea.volts, 250);
         Set(MR_RISO, 2e7f), Set(MR_R_AE, 5e6f), Set(300, 1e7f);
         Set(MR_VDC_AB, 2.0f), Set(MR_VAC_AB, 7.5f);
       },
       RV_REDRAW},
      {MM_C2W, [] { Set(MR_C_AB, 52e-9f), Set(MR_C_AE, 80e-9f), Set(MR_C_BE, 81e-9f); }, RV_FRESH},
      {MM_C2W_GND,
       [] {
         MrSetShort(MR_VARIANT, 1);
         Set(MR_C_AB, 52e-9f), Set(MR_C_AE, 80e-9f), Set(MR_C_BE, 81e-9f);
       },
       RV_FRESH},
      {MM_C2W_GND,
       [] {
         MrSetShort(MR_VARIANT, 2);
         Set(MR_C_AB, 52e-9f), Set(MR_C_AE, 80e-9f), Set(MR_C_BE, 81e-9f);
         Set(MR_LENGTH, 800.0f);
       },
       RV_FRESH},
      {MM_C2W_GND,
       [] {
         MrSetShort(MR_VARIANT, 3);
         Set(MR_C_AB, 52e-9f), Set(MR_C_AE, 80e-9f), Set(MR_C_BE, 81e-9f);
       },
       RV_FRESH},
      {MM_CBALANCE,
       [] {
         // CRATIO 0.8 is 40 nF over 50 nF, the two capacitances set beside it.
         Set(MR_C_AE, 40e-9f), Set(MR_C_BE, 50e-9f), Set(MR_CRATIO, 0.8f);
         Set(MR_DC, 10e-9f), Set(MR_BAL, 20.0f);
       },
       RV_FRESH},
      {MM_CBALANCE, [] { Set(MR_C_AE, 40e-9f), Set(MR_C_BE, 300e-12f), Set(MR_CRATIO, 0.5f); },
       RV_FRESH},
      {MM_MURRAY,
       [] {
         // RX is worked out as RL x 0.5 x LXL: 1.234 x 0.5 x 0.16 = 0.09872, the figure the next
         // Murray and Küpfmüller tiles give directly.
         Set(MR_LXL, 0.16f), Set(MR_RL, 1.234f), Set(MR_RX, 1.234f * 0.5f * 0.16f);
         Set(MR_RA, 0.617f), Set(MR_RB, 0.617f), Set(MR_FAE, 100000.0f);
       },
       RV_FRESH},
      {MM_MURRAY,
       [] {
         Set(MR_LXL, 0.16f), Set(MR_RL, 1.234f), Set(MR_RX, 0.0987f);
         Set(MR_RA, 0.617f), Set(MR_RB, 0.617f), Set(MR_FAE, 100000.0f);
         Set(MR_LENGTH, 1000.0f), Set(MR_V_AE2, 8.0f);
         MrSetShort(MR_FLAGS, MRF_OVERDRIVEN);
       },
       RV_RECALLED},
      {MM_KUEPFMUELLER,
       [] {
         Set(MR_LXL, 0.16f), Set(MR_RL, 1.234f), Set(MR_RX, 0.09872f);
         Set(MR_RA, 0.617f), Set(MR_RB, 0.617f);
         Set(MR_FAE, 99999.9f), Set(MR_FBE, 149999.9f);
       },
       RV_FRESH},
      {MM_THREE_POINT,
       [] {
         // RX 0.10848 is RA x LXL: 0.678 x 0.16.
         Set(MR_LXL, 0.16f), Set(MR_RL, 4.567f), Set(MR_RX, 0.10848f);
         Set(MR_RA, 0.678f), Set(MR_RB, 3.889f), Set(MR_FAE, 100000.0f);
       },
       RV_FRESH},
      {MM_INTERRUPTION,
       [] {
         // CRATIO 0.75 is the smaller over the larger capacitance: 120 nF / 160 nF.
         Set(MR_C_AE, 160e-9f), Set(MR_C_BE, 120e-9f), Set(MR_CRATIO, 0.75f);
         MrSetShort(MR_FAULTY_WIRE, 1);
       },
       RV_FRESH},
      {MM_INTERRUPTION,
       [] {
         MrSetShort(MR_VARIANT, 1);
         Set(MR_C_AE, 120e-9f), Set(MR_C_BE, 160e-9f), Set(MR_CRATIO, 0.8571f);
         Set(MR_LENGTH, 2000.0f);
       },
       RV_FRESH},
  };
}

// Each tile is drawn on a restarted instrument with the parameter table rebuilt, so no tile
// inherits another's language, parameters or results.
class ResultScreens : public HostFixture {
 protected:
  // The display as the tile's screen leaves it.
  std::vector<uint8_t> Draw(const Tile& tile, int32_t language) {
    // Order matters: the results are cleared before fill writes this tile's values, and the screen
    // is cleared after, so only this tile's drawing ends up in the frame.
    Restart();
    ParamTableRebuild(0);
    ParamSet(PAR_LANGUAGE, language);
    ParamSet(PAR_SAVE_WARNING, 0);
    SetMeasMode(tile.mode);
    ClearResults();
    tile.fill();
    ClearScreen();
    std::vector<uint8_t> frame;
    // The start picture is drawn by DrawTestFrame at the tile's position and copied at once.
    if (tile.view < 0) {
      DrawTestFrame(ModePicture::Start, tile.frameX, tile.frameY);
      frame.assign(lcd.frame, lcd.frame + kLcdWidth * kLcdHeight);
      return frame;
    }
    // These views are copied as soon as ShowResult returns, with no key scheduled.
    if (tile.view == RV_REDRAW || (tile.mode == MM_ACDC && tile.view == RV_FRESH)) {
      ShowResult(tile.view);
      frame.assign(lcd.frame, lcd.frame + kLcdWidth * kLcdHeight);
      return frame;
    }
    // After the notice of a disturbing voltage (2 s) the result stands.
    const uint64_t at = platform.Now() + 3000;
    platform.Schedule(3000, [&frame] {
      frame.assign(lcd.frame, lcd.frame + kLcdWidth * kLcdHeight);
      KeyButtonEvent(KiEsc, 1);
    });
    ShowResult(tile.view);
    EXPECT_GE(platform.Now(), at);
    return frame;
  }

  // Tiles are drawn in order and pasted at position k; a frame that is not exactly one display of
  // indices is reported and its tile left as the sheet's grey ground.
  RgbImage Sheet(int32_t language) {
    const std::vector<Tile> tiles = Tiles();
    ReviewSheet sheet(tiles.size());
    for (size_t k = 0; k < tiles.size(); ++k) {
      const std::vector<uint8_t> frame = Draw(tiles[k], language);
      if (frame.size() != static_cast<size_t>(kLcdWidth * kLcdHeight)) {
        ADD_FAILURE() << "tile " << k << " was not drawn";
        continue;
      }
      sheet.Paste(k, frame.data());
    }
    return sheet.image;
  }

  // Builds the sheet in one language and compares it with tests/golden/name, or rewrites it when
  // KORVAN_UPDATE_GOLDEN is set.
  void Compare(const char* name, int32_t language) {
    ExpectGoldenSheet(name, Sheet(language), "screens");
  }
};

// Both sheets use the same tiles; only PAR_LANGUAGE differs.
TEST_F(ResultScreens, EnglishMatchesTheGoldenPicture) {
  Compare("result_screens.png", TX_ENGLISH);
}

TEST_F(ResultScreens, GermanMatchesTheGoldenPicture) {
  Compare("result_screens_de.png", TX_GERMAN);
}

}  // namespace
