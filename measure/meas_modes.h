// Each measurement mode described once: its title and help, the pictures of its screens, the
// runs it makes, what a new cycle clears, how its result is evaluated and drawn, which soft keys
// the result offers and which settings a recalled result shows. The generic parts of the
// instrument — the test cycle, the result screen, saving and recall — read a mode's descriptor
// instead of asking which mode it is.
//
// The descriptors are defined together, above every layer whose pieces they name (modes/), and
// the firmware hands their table to this registry once at reset; a layer below finds the
// descriptor of the mode in the result record here.
#pragma once
#include <cstdint>

// The pictures of a test, by what they show.
enum class ModePicture : uint8_t {
  Start,             // the start screen: connection picture, instructions, START line
  Running,           // while the runs go
  Result,            // the result body's picture
  WithShortCircuit,  // 2 wire & GND: the method with the short circuit
  TwoPole,           // 2 wire & GND and insulation: the 2-pole method
  Physical,          // 2 wire & GND: the physical capacitances of a stored result
};

// The keys a mode offers on its start screen, and which of them end the wait.
enum : uint8_t {
  PK_ACDC = 1,  // F2 AC/DC returns 66
  PK_MODE = 2,  // F3 MODE toggles the input mode, returns 67
  PK_F2 = 4,    // F2 returns 66 without a label
  PK_F1 = 8,    // F1 returns 65
  PK_F3 = 16,   // F3 returns 67
};

// A variant's soft key 1 and the line under the title on the start screen; variant 0: none.
struct ModeVariantHeading {
  int16_t variant = 0;
  int32_t softKey = 0;
  int32_t heading = 0;
};

// Where the instrument's box sits on a mode's connection pictures and what it says.
struct ModeInstrumentBox {
  int16_t boxDx = 0, boxDy = 0, height = 0;
  int16_t nameDx = 0, nameDy = 0;
  int16_t inputDx = 0, inputDy = 0;  // the input mode line; inputDy 0: none
  bool variant = false;              // "DC" or "AC" at (x + 25, y + 40)
};

// The soft keys a fresh result offers besides SAVE.
struct ModeResultKeys {
  bool temperature = false;   // F2 TEMP., while the cable length is unknown
  bool length = false;        // F3 LENGTH, while no cable from the library is applied
  bool cableLibrary = false;  // F4 C.LIBR.
};

// Where a picture stands: the point its parts are placed from.
struct ModePlace {
  int16_t x = 0, y = 0;
};

// The countdown of a test's runs: its seconds and where its label ends.
struct ModeCountdown {
  uint16_t seconds = 0;
  int16_t x = 0, y = 0;
};

struct MeasModeDescriptor {
  int16_t mode = 0;                   // the MeasMode of the result record
  int32_t title = 0;                  // text id of the title
  int32_t helpPage = 0;               // text id of the help page
  int32_t twoPoleHelpPage = 0;        // the help page of variant 1, 0: the same page
  const char* lineName = nullptr;     // the method's name in a virtual line's notes, null: none
  int16_t startVariant = 0;           // the variant a new cycle starts with
  int16_t clearedRunFloats[10] = {};  // run-area floats a new cycle clears; 0 ends
  uint8_t preMeasurementKeys = 0;     // PK_ bits of the keys before START
  ModeVariantHeading variantHeadings[2] = {};
  int32_t hazardPage = 0;         // what a hazard during a run says: a voltage or a high current
  bool dischargeOnAbort = false;  // an aborted run shorts the line (insulation discharges itself)
  bool liveResult = false;        // the voltage survey: its result is its live screen's
  bool faultLocation = false;     // a bridge method: the applied cable goes with its result
  bool titleOnResult = false;     // the result screen writes the title (else the body does)
  // F2 TEMP., F3 LENGTH, F4 C.LIBR. of a fresh result; a recalled result of a mode with LENGTH
  // shows the cable length it was measured with.
  ModeResultKeys freshKeys = {};
  int32_t unknownLengthRows[6] = {};  // settings a recalled result without a length shows; 0 ends
  // Writes the settings the result in the record was measured with back into the parameters
  // and marks those the recalled result shows; null: none.
  void (*restoreSetup)(int16_t variant) = nullptr;
  // Completes a fresh result before it is shown; null: nothing to complete.
  void (*evaluate)() = nullptr;
  ModeInstrumentBox instrumentBox = {};
  // Draws one of its pictures at (x, y) (with whatever the record says of the wires), and where
  // its start and running pictures stand.
  void (*drawPicture)(ModePicture picture, int32_t x, int32_t y) = nullptr;
  ModePlace startAt = {}, runningAt = {};
  // Draws the result body (without title, warnings and soft keys).
  void (*drawBody)(int32_t view) = nullptr;
  // The common test cycle: its countdown and runs (1 when the results are written, or the
  // abort of a run). A mode with a screen of its own has no runs here.
  ModeCountdown countdown = {};
  int32_t (*runs)() = nullptr;
};

struct MeasModeTable {
  const MeasModeDescriptor* const* modes;
  int32_t count;
};
extern MeasModeTable measModes;

// The descriptor of a mode, or null for a mode the instrument does not have.
const MeasModeDescriptor* ModeDescriptor(int16_t mode);

void ResetMeasModes(const MeasModeTable& table);
