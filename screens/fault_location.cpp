#include "screens/fault_location.h"

#include <cstddef>
#include <initializer_list>
#include <utility>

#include "host/key_queue.h"
#include "host/lcd.h"
#include "measure/bridge_evaluation.h"
#include "measure/diagrams.h"
#include "measure/meas_driver.h"
#include "measure/meas_result.h"
#include "measure/meas_runner.h"
#include "measure/virtual_line.h"
#include "results/result_memory.h"
#include "results/show_result.h"
#include "ui/catalogue.h"
#include "ui/draw.h"
#include "ui/draw_state.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/text.h"
#include "ui/text_output.h"

namespace {

// The insulation pair of commands between the joined wires and earth, with the test voltage on;
// the first of the pair carries its own bit.
constexpr MeasCommand kEarthInsulation = MC_E_AB_R | MC_INSULATION_VOLTAGE;
constexpr MeasCommand kEarthInsulationFirst = kEarthInsulation | MC_FIRST_OF_PAIR;
static_assert(kEarthInsulation == 378 && kEarthInsulationFirst == 890);

constexpr int32_t kDischarge = 300;
constexpr int32_t kPromptY = 214;
constexpr int32_t kCountdownX = 190, kCountdownY = 180;
constexpr float kKuepfStepDone = 20000.0f;  // the marker after the first two runs
constexpr int32_t kKuepfSpare = 282;        // cleared to 0 with the marker on every start

// Where a run's outputs go: byte offsets of avg0-avg2 and of the counts; 0 = not kept.
struct RunArea {
  int16_t avg[3];
  int16_t used, overCount;
};
constexpr RunArea kBridgeHx = {{238, 242, 0}, 246, 248};
constexpr RunArea kBridgeHd = {{226, 230, 0}, 234, 236};
constexpr RunArea kEarthLx = {{266, 270, 274}, 278, 280};
constexpr RunArea kEarthLd = {{250, 254, 258}, 262, 264};
constexpr RunArea kInsulationFirst = {{210, 214, 0}, 218, 220};
constexpr RunArea kInsulation = {{198, 202, 0}, 206, 208};
constexpr RunArea kThirdWire = {{302, 306, 310}, 0, 0};
constexpr RunArea kThirdWireLd = {{282, 286, 290}, 0, 0};
// Küpfmüller: the far ends open, then joined.
constexpr RunArea kOpenBridgeLx = {{234, 238, 0}, 242, 244};
constexpr RunArea kOpenBridgeLd = {{222, 226, 0}, 230, 232};
constexpr RunArea kJoinedBridgeHx = {{298, 302, 0}, 306, 308};
constexpr RunArea kJoinedBridgeHd = {{286, 290, 0}, 294, 296};
constexpr RunArea kJoinedEarthLx = {{326, 330, 334}, 338, 340};
constexpr RunArea kJoinedEarthLd = {{310, 314, 318}, 322, 324};

enum : uint8_t {
  ST_RUN,           // RunMeasurement of the command into the run area
  ST_LOOP,          // Rl = value
  ST_DISCHARGE,     // Discharge
  ST_NOTE,          // ShowOverdriven
  ST_CLEAR_OVER,    // clear the overdriven flag
  ST_MARKER,        // the Küpfmüller step marker = value
  ST_FAR_END,       // Küpfmüller: join the far ends, wait for START/STOP
  ST_SECOND_PHASE,  // Küpfmüller: prompt lines cleared, a new countdown of value seconds
};

struct FaultStep {
  uint8_t op;
  MeasCommand command;
  RunArea area;
  float value;
};
constexpr FaultStep Run(MeasCommand command, RunArea area) {
  return {ST_RUN, command, area, 0};
}
constexpr FaultStep Do(uint8_t op, float value = 0) {
  return {op, 0, {}, value};
}

constexpr FaultStep kMurraySteps[] = {
    Run(MC_B_A_HX, kBridgeHx),
    Run(MC_B_A_HD, kBridgeHd),
    Do(ST_LOOP, 1.234f),
    Do(ST_DISCHARGE),
    Do(ST_CLEAR_OVER),
    Run(MC_E_AB_LX, kEarthLx),
    Run(MC_E_AB_LD, kEarthLd),
    Do(ST_DISCHARGE),
    Do(ST_NOTE),
    Run(kEarthInsulationFirst, kInsulationFirst),
    Run(kEarthInsulation, kInsulation),
    Do(ST_DISCHARGE),
    Do(ST_NOTE),
};

constexpr FaultStep kThreePointSteps[] = {
    Run(MC_B_A_HX, kBridgeHx),
    Run(MC_B_A_HD, kBridgeHd),
    Do(ST_LOOP, 266.0f),
    Do(ST_DISCHARGE),
    Do(ST_CLEAR_OVER),
    Run(MC_E_AB_LX, kEarthLx),
    Run(MC_E_AB_LD, kEarthLd),
    Do(ST_NOTE),
    Do(ST_CLEAR_OVER),
    Do(ST_DISCHARGE),
    Run(MC_THREE_POINT, kThirdWire),
    Run(MC_C_AB_LD, kThirdWireLd),
    Do(ST_DISCHARGE),
    Do(ST_NOTE),
    Run(kEarthInsulationFirst, kInsulationFirst),
    Run(kEarthInsulation, kInsulation),
    Do(ST_DISCHARGE),
    Do(ST_NOTE),
};

constexpr FaultStep kKupfmuellerSteps[] = {
    Run(MC_B_A_LX, kOpenBridgeLx),
    Run(MC_B_A_LD, kOpenBridgeLd),
    Do(ST_DISCHARGE),
    Do(ST_NOTE),
    Do(ST_MARKER, kKuepfStepDone),
    Do(ST_CLEAR_OVER),
    Run(MC_E_AB_LX, kEarthLx),
    Run(MC_E_AB_LD, kEarthLd),
    Do(ST_DISCHARGE),
    Do(ST_NOTE),
    Run(kEarthInsulationFirst, kInsulationFirst),
    Run(kEarthInsulation, kInsulation),
    Do(ST_DISCHARGE),
    Do(ST_NOTE),
    Do(ST_FAR_END),
    Do(ST_SECOND_PHASE, 110.0f),
    Do(ST_CLEAR_OVER),
    Run(MC_B_A_HX, kJoinedBridgeHx),
    Run(MC_B_A_HD, kJoinedBridgeHd),
    Do(ST_NOTE),
    Do(ST_LOOP, 266.0f),
    Do(ST_CLEAR_OVER),
    Do(ST_DISCHARGE),
    Run(MC_E_AB_LX, kJoinedEarthLx),
    Run(MC_E_AB_LD, kJoinedEarthLd),
    Do(ST_DISCHARGE),
    Do(ST_NOTE),
};

// What a run leaves in the record. Murray derives its resistances from the loop: Rx = Rl / 2 ×
// Lx/L and Ra = Rb = Rl / 2.
struct DemoResults {
  float lxl, rl, rx, ra, rb, faE, fbE;
  bool fromLoop;
};

// On a line, what each method makes of the readings its runs left in the record.
BridgeResults MurrayOnLine() {
  return EvaluateMurray(MrFloat(kBridgeHd.avg[0]), MrFloat(kEarthLd.avg[0]),
                        MrFloat(kInsulation.avg[0]));
}
BridgeResults ThreePointOnLine() {
  return EvaluateThreePoint(MrFloat(kBridgeHd.avg[0]), MrFloat(kEarthLd.avg[0]),
                            MrFloat(kThirdWireLd.avg[0]), MrFloat(kThirdWireLd.avg[1]),
                            MrFloat(kInsulation.avg[0]));
}
BridgeResults KupfmuellerOnLine() {
  return EvaluateKupfmueller(MrFloat(kOpenBridgeLd.avg[0]), MrFloat(kOpenBridgeLd.avg[1]),
                             MrFloat(kJoinedBridgeHd.avg[0]), MrFloat(kJoinedEarthLd.avg[0]));
}

void DrawMurrayStart() {
  DrawMurrayPicture(9, 40, 55, 1);
}
void DrawThreePointStart() {
  Draw3PointPicture(14, 40, 60);
  DrawInstrumentBox(45, 55);
}
void DrawKupfmuellerStart() {
  DrawKupfmuellerPicture(14, 40, 60, 1);
  DrawInstrumentBox(45, 60);
}

struct FaultMethod {
  int16_t mode;
  uint32_t seconds;  // the countdown of the run (of its first phase)
  const FaultStep* steps;
  size_t stepCount;
  void (*drawStart)();
  bool runPicture;        // the run redraws the picture without its instructions
  bool overClearedAfter;  // the overdriven flag is cleared again after the line check
  int32_t clearRows[5];   // rows cleared when the run starts; 0 ends
  DemoResults results;
  BridgeResults (*onLine)();
  FarEndAsked farEnd;  // what the start picture asks of the far ends
};

template <size_t N>
constexpr size_t Count(const FaultStep (&)[N]) {
  return N;
}

constexpr FaultMethod kMethods[] = {
    {MM_MURRAY,
     127,
     kMurraySteps,
     Count(kMurraySteps),
     DrawMurrayStart,
     true,
     true,
     {160, 175, 0},
     {0.16f, 1.234f, 0, 0, 0, 100000.0f, NoValue, true},
     MurrayOnLine,
     FarEndAsked::Joined},
    {MM_THREE_POINT,
     187,
     kThreePointSteps,
     Count(kThreePointSteps),
     DrawThreePointStart,
     false,
     true,
     {175, 187, kPromptY, 160, 175},
     {0.16f, 4.567f, 0.10848f, 0.678f, 3.889f, 100000.0f, NoValue, false},
     ThreePointOnLine,
     FarEndAsked::Joined},
    {MM_KUEPFMUELLER,
     106,
     kKupfmuellerSteps,
     Count(kKupfmuellerSteps),
     DrawKupfmuellerStart,
     false,
     false,
     {175, 187, kPromptY, 160, 175},
     {0.16f, 1.234f, 0.09872f, 0.617f, 0.617f, 99999.9f, 149999.9f, false},
     KupfmuellerOnLine,
     FarEndAsked::Open},
};

const FaultMethod* MethodOf(int16_t mode) {
  for (const FaultMethod& m : kMethods) {
    if (m.mode == mode) return &m;
  }
  return nullptr;
}

void ClearTextRow(int32_t y) {
  FillBox(0, y, kLcdWidth, FontHeight(), drawState.background);
}

void StartRunCountdown(uint32_t seconds) {
  StartCountdown(TX_TIME_LEFT, seconds, kCountdownX, kCountdownY);
}

int32_t RunInto(MeasCommand command, const RunArea& area) {
  float avg[3] = {};
  int16_t used = 0, overCount = 0;
  RunOutputs outputs{};
  for (int i = 0; i < 3; ++i) {
    if (area.avg[i] != 0) outputs.avg[i] = &avg[i];
  }
  if (area.used != 0) outputs.used = &used;
  if (area.overCount != 0) outputs.overCount = &overCount;
  const int32_t r = RunMeasurement(command, outputs);
  if (r < 0) return r;
  for (int i = 0; i < 3; ++i) {
    if (area.avg[i] != 0) MrSetFloat(area.avg[i], avg[i]);
  }
  if (area.used != 0) MrSetShort(area.used, used);
  if (area.overCount != 0) MrSetShort(area.overCount, overCount);
  return r;
}

// Between the two Küpfmüller phases the far ends are joined (the strap of picture 214). The
// start picture's instruction lines say to open them; here they say to join them, or the user
// would be told the opposite of what the picture shows.
int32_t FarEndPrompt() {
  DrawKupfmuellerPicture(14, 40, 60, 1);
  ClearTextRow(175);
  ClearTextRow(187);
  SetCursor(160, 175);
  PutTextCentred(TX_JOIN_THE_FAR_ENDINGS_OF_WIRES);
  SetCursor(160, 187);
  PutTextCentred(TX_JOIN_FAR_ENDINGS_LINE_2);
  DrawImage(214, 256, 72);
  FillBox(40, 64, 56, 81, drawState.background);
  DrawInstrumentBox(45, 60);
  ShowPromptLine(kPromptY, TX_CONTINUE_WITH_START_STOP);
  Discharge(kDischarge);
  for (;;) {
    const KeyCode k = ReadKeyCode();
    if (k == KeyStartStop) {
      LineFarEndAsked(FarEndAsked::Joined);
      return 1;
    }
    if (k == KeyEsc || k == KeyPower) return kRunEsc;
  }
}

int32_t DoStep(const FaultStep& s) {
  switch (s.op) {
    case ST_RUN:
      return RunInto(s.command, s.area);
    case ST_LOOP:
      MrSetFloat(MR_RL, s.value);
      break;
    case ST_DISCHARGE:
      Discharge(kDischarge);
      break;
    case ST_NOTE:
      ShowOverdriven();
      break;
    case ST_CLEAR_OVER:
      runner.overdriven = 0;
      break;
    case ST_MARKER:
      MrSetFloat(MR_KUEPF_STEP, s.value);
      break;
    case ST_FAR_END:
      return FarEndPrompt();
    case ST_SECOND_PHASE:
      for (int32_t y : {175, 187, kPromptY}) ClearTextRow(y);
      StartRunCountdown(static_cast<uint32_t>(s.value));
      break;
    default:
      break;
  }
  return 1;
}

void DrawStartScreen(const FaultMethod& method, int16_t variant) {
  SetMeasMode(method.mode);
  ClearResults();
  MrSetShort(MR_VARIANT, variant);
  if (method.mode == MM_KUEPFMUELLER) {
    MrSetFloat(MR_KUEPF_STEP, 0);
    MrSetFloat(kKuepfSpare, 0);
  }
  SelectFont(2);
  SetNormalColours();
  method.drawStart();
  ShowPromptLine(kPromptY, TX_START_THE_MEASUREMENT_PROMPT);
}

}  // namespace

int FaultLocationRun(int16_t mode) {
  const FaultMethod* method = MethodOf(mode);
  if (method == nullptr) return 0;
  int16_t variant = 0;  // DC each time the screen is entered
  for (;;) {
    DrawStartScreen(*method, variant);
    const KeyCode k = PreMeasurementKeys(ResultSave);
    // The help page toggles the variant as the AC/DC key does.
    if (k == KeyF2 || k == KeyHelp) {
      variant = variant == 0 ? 1 : 0;
      continue;
    }
    if (k == KeyEsc) break;
    if (k != KeyStartStop) continue;  // MODE: the input mode changed, redraw

    const int32_t r = FaultLocationRunSteps();
    if (r == kRunStartStop) continue;
    if (r < 0) break;
    if (ShowResult(RV_FRESH) != KeyStartStop) break;
  }
  StopMeasurement();
  return 0;
}

int32_t FaultLocationRunSteps() {
  const FaultMethod* method = MethodOf(CurrentMeasMode());
  if (method == nullptr) return kRunEsc;
  SelectFont(2);
  SetNormalColours();
  if (method->runPicture) DrawMurrayPicture(9, 40, 55, 4);
  for (int32_t y : method->clearRows) {
    if (y != 0) ClearTextRow(y);
  }
  StartRunCountdown(method->seconds);
  LineFarEndAsked(method->farEnd);
  runner.overdriven = 0;
  Discharge(kDischarge);
  int32_t r = CheckLineVoltages();
  if (r < 0) return r;
  if (method->overClearedAfter) runner.overdriven = 0;
  for (size_t i = 0; i < method->stepCount; ++i) {
    r = DoStep(method->steps[i]);
    if (r < 0) return r;
  }
  StoreFaultLocationResults();
  return 1;
}

void StoreFaultLocationResults() {
  const FaultMethod* method = MethodOf(CurrentMeasMode());
  if (method == nullptr) return;
  if (LineConnected()) {
    const BridgeResults r = method->onLine();
    for (const auto& [field, value] : {std::pair{MR_LXL, r.lxl},
                                       {MR_RL, r.rl},
                                       {MR_RX, r.rx},
                                       {MR_RA, r.ra},
                                       {MR_RB, r.rb},
                                       {MR_FAE, r.faE},
                                       {MR_FBE, r.fbE}})
      MrSetFloat(field, value);
    MrSetShort(MR_FAULTY_WIRE, r.faultyWire);
    return;
  }
  const DemoResults& d = method->results;
  MrSetFloat(MR_LXL, d.lxl);
  MrSetFloat(MR_RL, d.rl);
  const float half = d.rl * 0.5f;
  MrSetFloat(MR_RX, d.fromLoop ? half * d.lxl : d.rx);
  MrSetFloat(MR_RA, d.fromLoop ? half : d.ra);
  MrSetFloat(MR_RB, d.fromLoop ? half : d.rb);
  MrSetFloat(MR_FAE, d.faE);
  MrSetFloat(MR_FBE, d.fbE);
}

int MurrayMethod(int16_t) {
  return FaultLocationRun(MM_MURRAY);
}
int ThreePointMethod(int16_t) {
  return FaultLocationRun(MM_THREE_POINT);
}
int KupfmuellerMethod(int16_t) {
  return FaultLocationRun(MM_KUEPFMUELLER);
}
