#include "screens/fault_location.h"

#include <cstddef>
#include <initializer_list>
#include <span>
#include <utility>

#include "host/key_queue.h"
#include "host/lcd.h"
#include "measure/bridge_evaluation.h"
#include "measure/meas_driver.h"
#include "measure/meas_modes.h"
#include "measure/meas_result.h"
#include "measure/meas_runner.h"
#include "measure/run_area.h"
#include "measure/virtual_line.h"
#include "modes/diagrams.h"
#include "results/result_memory.h"
#include "results/result_save.h"
#include "results/show_result.h"
#include "results/test_frame.h"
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

constexpr BridgeRunArea kBridge = kBridgeRunArea;
constexpr KuepfmuellerRunArea kKuepf = kKuepfmuellerRunArea;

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
  RunSlots area;
  float value;
};
constexpr FaultStep Run(MeasCommand command, RunSlots area) {
  return {ST_RUN, command, area, 0};
}
constexpr FaultStep Do(uint8_t op, float value = 0) {
  return {op, 0, {}, value};
}

constexpr FaultStep kMurraySteps[] = {
    Run(MC_B_A_HX, kBridge.bridgeHx),
    Run(MC_B_A_HD, kBridge.bridgeHd),
    Do(ST_LOOP, 1.234f),
    Do(ST_DISCHARGE),
    Do(ST_CLEAR_OVER),
    Run(MC_E_AB_LX, kBridge.earthLx),
    Run(MC_E_AB_LD, kBridge.earthLd),
    Do(ST_DISCHARGE),
    Do(ST_NOTE),
    Run(kEarthInsulationFirst, kBridge.insulationFirst),
    Run(kEarthInsulation, kBridge.insulation),
    Do(ST_DISCHARGE),
    Do(ST_NOTE),
};

constexpr FaultStep kThreePointSteps[] = {
    Run(MC_B_A_HX, kBridge.bridgeHx),
    Run(MC_B_A_HD, kBridge.bridgeHd),
    Do(ST_LOOP, 266.0f),
    Do(ST_DISCHARGE),
    Do(ST_CLEAR_OVER),
    Run(MC_E_AB_LX, kBridge.earthLx),
    Run(MC_E_AB_LD, kBridge.earthLd),
    Do(ST_NOTE),
    Do(ST_CLEAR_OVER),
    Do(ST_DISCHARGE),
    Run(MC_THREE_POINT, kBridge.thirdWire),
    Run(MC_C_AB_LD, kBridge.thirdWireLd),
    Do(ST_DISCHARGE),
    Do(ST_NOTE),
    Run(kEarthInsulationFirst, kBridge.insulationFirst),
    Run(kEarthInsulation, kBridge.insulation),
    Do(ST_DISCHARGE),
    Do(ST_NOTE),
};

constexpr FaultStep kKuepfmuellerSteps[] = {
    Run(MC_B_A_LX, kKuepf.openLx),
    Run(MC_B_A_LD, kKuepf.openLd),
    Do(ST_DISCHARGE),
    Do(ST_NOTE),
    Do(ST_MARKER, kKuepfStepDone),
    Do(ST_CLEAR_OVER),
    Run(MC_E_AB_LX, kKuepf.earthLx),
    Run(MC_E_AB_LD, kKuepf.earthLd),
    Do(ST_DISCHARGE),
    Do(ST_NOTE),
    Run(kEarthInsulationFirst, kKuepf.insulationFirst),
    Run(kEarthInsulation, kKuepf.insulation),
    Do(ST_DISCHARGE),
    Do(ST_NOTE),
    Do(ST_FAR_END),
    Do(ST_SECOND_PHASE, 110.0f),
    Do(ST_CLEAR_OVER),
    Run(MC_B_A_HX, kKuepf.joinedHx),
    Run(MC_B_A_HD, kKuepf.joinedHd),
    Do(ST_NOTE),
    Do(ST_LOOP, 266.0f),
    Do(ST_CLEAR_OVER),
    Do(ST_DISCHARGE),
    Run(MC_E_AB_LX, kKuepf.joinedEarthLx),
    Run(MC_E_AB_LD, kKuepf.joinedEarthLd),
    Do(ST_DISCHARGE),
    Do(ST_NOTE),
};

// What a run leaves in the record. Murray derives its resistances from the loop: Rx = Rl / 2 ×
// Lx/L and Ra = Rb = Rl / 2.
struct DemoResults {
  float lxl = 0, rl = 0, rx = 0, ra = 0, rb = 0, faE = 0, fbE = 0;
  bool fromLoop = false;
};

// On a line, what each method makes of the readings its runs left in the record.
BridgeResults MurrayOnLine() {
  return EvaluateMurray(MrFloat(kBridge.bridgeHd.avg[0]), MrFloat(kBridge.earthLd.avg[0]),
                        MrFloat(kBridge.insulation.avg[0]));
}
BridgeResults ThreePointOnLine() {
  return EvaluateThreePoint(MrFloat(kBridge.bridgeHd.avg[0]), MrFloat(kBridge.earthLd.avg[0]),
                            MrFloat(kBridge.thirdWireLd.avg[0]),
                            MrFloat(kBridge.thirdWireLd.avg[1]),
                            MrFloat(kBridge.insulation.avg[0]));
}
BridgeResults KuepfmuellerOnLine() {
  return EvaluateKuepfmueller(MrFloat(kKuepf.openLd.avg[0]), MrFloat(kKuepf.openLd.avg[1]),
                              MrFloat(kKuepf.joinedHd.avg[0]),
                              MrFloat(kKuepf.joinedEarthLd.avg[0]));
}

struct FaultMethod {
  int16_t mode;
  uint32_t seconds;  // the countdown of the run (of its first phase)
  std::span<const FaultStep> steps;
  bool overClearedAfter;  // the overdriven flag is cleared again after the line check
  int32_t clearRows[5];   // rows cleared when the run starts; 0 ends
  DemoResults results;
  BridgeResults (*onLine)();
  FarEndAsked farEnd;  // what the start picture asks of the far ends
};

constexpr FaultMethod kMethods[] = {
    {.mode = MM_MURRAY,
     .seconds = 127,
     .steps = kMurraySteps,
     .overClearedAfter = true,
     .clearRows = {160, 175},
     .results = {.lxl = 0.16f, .rl = 1.234f, .faE = 100000.0f, .fbE = NoValue, .fromLoop = true},
     .onLine = MurrayOnLine,
     .farEnd = FarEndAsked::Joined},
    {.mode = MM_THREE_POINT,
     .seconds = 187,
     .steps = kThreePointSteps,
     .overClearedAfter = true,
     .clearRows = {175, 187, kPromptY, 160, 175},
     .results = {.lxl = 0.16f,
                 .rl = 4.567f,
                 .rx = 0.10848f,
                 .ra = 0.678f,
                 .rb = 3.889f,
                 .faE = 100000.0f,
                 .fbE = NoValue},
     .onLine = ThreePointOnLine,
     .farEnd = FarEndAsked::Joined},
    {.mode = MM_KUEPFMUELLER,
     .seconds = 106,
     .steps = kKuepfmuellerSteps,
     .overClearedAfter = false,
     .clearRows = {175, 187, kPromptY, 160, 175},
     .results = {.lxl = 0.16f,
                 .rl = 1.234f,
                 .rx = 0.09872f,
                 .ra = 0.617f,
                 .rb = 0.617f,
                 .faE = 99999.9f,
                 .fbE = 149999.9f},
     .onLine = KuepfmuellerOnLine,
     .farEnd = FarEndAsked::Open},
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

// Between the two Küpfmüller phases the far ends are joined (the strap of picture 214). The
// start picture's instruction lines say to open them; here they say to join them, or the user
// would be told the opposite of what the picture shows.
int32_t FarEndPrompt() {
  DrawKuepfmuellerPicture(14, 40, 60, 1);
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
      return RunIntoRecord(s.command, s.area);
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
      MrSetFloat(kKuepf.stepMarker, s.value);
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
    MrSetFloat(kKuepf.stepMarker, 0);
    MrSetFloat(kKuepf.spare, 0);
  }
  SelectFont(2);
  SetNormalColours();
  DrawModePicture(ModePicture::Start);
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
  DrawModePicture(ModePicture::Running);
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
  for (const FaultStep& step : method->steps) {
    r = DoStep(step);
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
int KuepfmuellerMethod(int16_t) {
  return FaultLocationRun(MM_KUEPFMUELLER);
}
