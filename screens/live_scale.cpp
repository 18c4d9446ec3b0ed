#include "screens/live_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/lcd.h"
#include "measure/meas_result.h"
#include "results/value_display.h"
#include "ui/catalogue.h"
#include "ui/draw.h"
#include "ui/font.h"
#include "ui/number_format.h"
#include "ui/text.h"

LiveScaleRecord liveScale;

namespace {

constexpr int32_t kInk = 1;
constexpr int32_t kErase = 0;

// The logarithmic scale's fixed ends, in decimal logarithms of ohms.
constexpr float kLogLeft = 10.4f;
constexpr float kLogRight = 3.76f;

struct Line {
  float x, width, left, right;
  float Pos(float v) const { return (x + width - 1) - (v - right) * (width - 1) / (left - right); }
};

int32_t Trunc(float v) {
  return static_cast<int32_t>(v);
}

int32_t PointerColumn(const Line& line, float value) {
  const float d = line.left - line.right >= 0 ? 1.0f : -1.0f;
  if (value * d < line.right * d) value = line.right;
  if (value * d > line.left * d) value = line.left;
  return Trunc(line.Pos(value) + 0.5f);
}

// A small upward triangle under the baseline, its tip at column p; the band it lives in is
// wiped first.
void DrawPointer(int32_t x, int32_t y, int32_t width, int32_t p) {
  RoleBox(x - 4, y + 1, width + 8, 8, kErase);
  RoleVerticalLine(static_cast<uint32_t>(p), y + 1, 8, kInk);
  for (int32_t k = 1; k <= 4; ++k) {
    RoleVerticalLine(static_cast<uint32_t>(p - k), y + 1 + k, static_cast<uint32_t>(8 - k), kInk);
    RoleVerticalLine(static_cast<uint32_t>(p + k), y + 1 + k, static_cast<uint32_t>(8 - k), kInk);
  }
}

void TickLabel(int32_t column, int32_t y, const char* text) {
  SelectFont(1);
  SetCursor(column, y - 16);
  PutCentred(text);
  SelectFont(2);
}

// One walk over the ticks of a step: every multiple of the step between the two ends.
template <typename Draw>
void WalkTicks(const Line& line, float step, Draw draw) {
  const float d = line.left - line.right >= 0 ? 1.0f : -1.0f;
  for (int32_t i = Trunc(line.right / step * d); i <= line.left / step * d; ++i) {
    const float t = static_cast<float>(i) * step;
    if (line.right * d <= t && t <= line.left * d) draw(i, Trunc(line.Pos(t * d)), d);
  }
}

constexpr int32_t kVoltageScaleX = 30, kVoltageScaleWidth = 260;

struct VoltageScales {
  int32_t dcY, acY;
  int32_t dcLabelX, dcLabelY, acLabelX, acLabelY;
};

void VoltageScale(int32_t y, bool dc, float value, int32_t update) {
  const float right = !liveScale.wideScale ? 10400.0f : dc ? 51000.0f : 36000.0f;
  const float major = liveScale.wideScale ? 10000.0f : 1000.0f;
  const float minor = liveScale.wideScale ? 1000.0f : 200.0f;
  LinearScale(kVoltageScaleX, y, kVoltageScaleWidth, 0, right, major, minor, value, update);
}

// A pair not measured yet: the number after the label and the pointer band go blank, so nothing
// of the pair shown before stays under the new pair's name.
void WipeReading(int32_t labelX, int32_t labelY, int32_t scaleY) {
  RoleBox(labelX + 1, labelY, kLcdWidth - labelX - 1, FontHeight(), kErase);
  RoleBox(kVoltageScaleX - 4, scaleY + 1, kVoltageScaleWidth + 8, 8, kErase);
}

// The DC and AC scales of one pair or of the DMM voltage screen, with their labels. On the DMM
// screen a missing value leaves the number and pointer where they were; a pair of the AC-DC
// screen without a value shows neither.
void PairScales(const VoltageScales& s, float dc, float ac, bool dmm, int32_t update) {
  const bool values = update != 0;
  PutLabel(s.dcLabelX, s.dcLabelY, TX_DC);
  if (values && !IsNoValue(dc)) {
    if (dmm || dc >= 0)
      PutVoltage(dc, kNoLimit, 500.0f, 0);
    else
      PutVoltage(dc, -500.0f, kNoLimit, 0);
    PrintLcd(dmm ? "   " : " ");
  }
  if (!values || !IsNoValue(dc))
    VoltageScale(s.dcY, true, std::fabs(dc) * 100.0f, update);
  else if (!dmm)
    WipeReading(s.dcLabelX, s.dcLabelY, s.dcY);

  PutLabel(s.acLabelX, s.acLabelY, TX_AC);
  if (values && !IsNoValue(ac)) {
    PutVoltage(ac, 1.0f, 350.0f, 0);
    PrintLcd(dmm ? "   " : " ");
  }
  if (!values || !IsNoValue(ac))
    VoltageScale(s.acY, false, ac * 100.0f, update);
  else if (!dmm)
    WipeReading(s.acLabelX, s.acLabelY, s.acY);
}

}  // namespace

int32_t ScalePointerColumn(int32_t x, int32_t width, float left, float right, float value) {
  return PointerColumn({static_cast<float>(x), static_cast<float>(width), left, right}, value);
}

int32_t LogPointerColumn(int32_t x, int32_t width, float ohms) {
  if (ohms > 0) ohms = std::log10(ohms);
  return ScalePointerColumn(x, width, kLogLeft, kLogRight, ohms);
}

void LinearScale(int32_t x, int32_t y, int32_t width, float left, float right, float major,
                 float minor, float value, int32_t update) {
  const int32_t font = textState.font;
  const Line line{static_cast<float>(x), static_cast<float>(width), left, right};
  if (update == 0) {
    RoleLine(static_cast<uint32_t>(x), y, static_cast<uint32_t>(width), kInk);
    WalkTicks(line, minor, [&](int32_t, int32_t column, float) {
      RoleVerticalLine(static_cast<uint32_t>(column), y - 3, 3, kInk);
    });
    WalkTicks(line, major, [&](int32_t i, int32_t column, float d) {
      RoleVerticalLine(static_cast<uint32_t>(column), y - 5, 5, kInk);
      char text[16];
      std::snprintf(text, sizeof text, "%d", Trunc(static_cast<float>(i) * major * d * 0.01f));
      TickLabel(column, y, text);
    });
  } else {
    DrawPointer(x, y, width, PointerColumn(line, value));
  }
  SelectFont(font);
}

void LogScale(int32_t x, int32_t y, int32_t width, float value, int32_t update) {
  const int32_t font = textState.font;
  const Line line{static_cast<float>(x), static_cast<float>(width), kLogLeft, kLogRight};
  if (update == 0) {
    RoleLine(static_cast<uint32_t>(x), y, static_cast<uint32_t>(width), kInk);
    for (int32_t i = 4; i <= 10; ++i) {
      const int32_t column = Trunc(line.Pos(static_cast<float>(i)));
      RoleVerticalLine(static_cast<uint32_t>(column), y - 5, 5, kInk);
      // The 2, 3 and 5 of the decade to the right, and the 5 of the decade below to the left.
      for (int32_t offset : {4, 9, 16})
        if (column + offset < x + width)
          RoleVerticalLine(static_cast<uint32_t>(column + offset), y - 3, 3, kInk);
      if (column - 12 > x) RoleVerticalLine(static_cast<uint32_t>(column - 12), y - 3, 3, kInk);
      char text[16];
      FormatPrefixed(static_cast<float>(std::pow(10.0, i)) * 1.0001f, 3, 0, 0, text);
      TickLabel(column, y, text);
    }
  } else {
    DrawPointer(x, y, width, LogPointerColumn(x, width, value));
  }
  SelectFont(font);
}

void ShowLiveScale(int32_t kind, int32_t update) {
  SelectFont(3);
  switch (kind) {
    case LS_PAIR_AB:
    case LS_PAIR_AE:
    case LS_PAIR_BE:
    case LS_PAIR_STATIC: {
      static constexpr int32_t kDc[3] = {MR_VDC_AB, MR_VDC_AE, MR_VDC_BE};
      static constexpr int32_t kAc[3] = {MR_VAC_AB, MR_VAC_AE, MR_VAC_BE};
      const bool picture = kind == LS_PAIR_STATIC;
      const int32_t pair = picture ? 0 : kind - LS_PAIR_AB;
      PairScales({60, 125, 152, 75, 152, 140}, picture ? 0.0f : MrFloat(kDc[pair]),
                 picture ? 0.0f : MrFloat(kAc[pair]), false, picture ? 0 : update);
      break;
    }
    case LS_DMM_VOLTAGE:
      PairScales({70, 135, 150, 85, 150, 150}, liveScale.dmmValue, liveScale.dmmValue2, true,
                 update);
      break;
    case LS_DMM_LOOP:
      PutLabel(150, 110, TX_RL);
      if (update != 0) {
        PutLimitedValue(liveScale.dmmValue, TX_UNIT_OHM, 1.0f, 10000.0f, 3);
        PrintLcd("   ");
      }
      LinearScale(30, 80, 260, 1000, 0, 100, 20, 0.1f * liveScale.dmmValue, update);
      SelectFont(2);
      SetCursor(36, 63);
      DrawChar('k');
      break;
    case LS_DMM_INSULATION:
      PutLabel(150, 110, TX_RISO_LABEL);
      if (update != 0) {
        PutLimitedValue(liveScale.dmmValue, TX_UNIT_OHM, 10000.0f, 1e9f, 3);
        PrintLcd("   ");
      }
      LogScale(10, 80, 272, std::min(liveScale.dmmValue, 1e9f), update);
      // The drawing of the highest decade, above the 1 GΩ range, goes again.
      if (update == 0) RoleBox(10, 60, 50, 40, kErase);
      break;
    default:
      break;
  }
  SelectFont(2);
}

void ResetLiveScaleState() {
  liveScale = {};
}
