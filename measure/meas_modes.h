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

// The pictures of a test, by what they show. Each mode draws them at its own place.
enum class ModePicture : uint8_t {
  Start,             // the start screen: connection picture, instructions, START line
  Running,           // while the runs go
  Result,            // the result body's picture
  WithShortCircuit,  // 2 wire & GND: the method with the short circuit
  TwoPole,           // 2 wire & GND and insulation: the 2-pole method
  Physical,          // 2 wire & GND: the physical capacitances of a stored result
};

// The soft keys a fresh result offers besides SAVE.
struct ModeResultKeys {
  bool temperature;   // F2 TEMP., while the cable length is unknown
  bool length;        // F3 LENGTH, while no cable from the library is applied
  bool cableLibrary;  // F4 C.LIBR.
};

// The countdown of a test's runs: its seconds and where its label ends.
struct ModeCountdown {
  uint16_t seconds;
  int16_t x, y;
};

struct MeasModeDescriptor {
  int16_t mode;                // the MeasMode of the result record
  int32_t title;               // text id of the title
  int32_t helpPage;            // text id of the help page
  int32_t twoPoleHelpPage;     // the help page of variant 1, 0: the same page
  int32_t measuringMode;       // the MEASURING MODE a result is saved under, 0: none
  const char* lineName;        // the method's name in a virtual line's notes, null: none
  int16_t startVariant;        // the variant a new cycle starts with
  int16_t clearedRunFloats[10];  // run-area floats a new cycle clears; 0 ends
  uint8_t preMeasurementKeys;  // PK_ bits of the keys before START
  bool cableTest;              // its result is spoilt by a voltage on the wires to earth
  bool faultLocation;          // a bridge method: the applied cable goes with its result
  bool titleOnResult;          // the result screen writes the title (else the body does)
  bool carriesLength;          // a recalled result shows CABLE LENGTH when it has one
  ModeResultKeys freshKeys;
  int32_t unknownLengthRows[6];  // settings a recalled result without a length shows; 0 ends
  // Writes the settings the result in the record was measured with back into the parameters
  // and marks those the recalled result shows; null: none.
  void (*restoreSetup)(int16_t variant);
  // Completes a fresh result before it is shown; null: nothing to complete.
  void (*evaluate)();
  // Draws one of its pictures (with whatever the record says of the wires).
  void (*drawPicture)(ModePicture picture);
  // Draws the result body (without title, warnings and soft keys).
  void (*drawBody)(int32_t view);
  // The common test cycle: its countdown and runs (1 when the results are written, or the
  // abort of a run). A mode with a screen of its own has no runs here.
  ModeCountdown countdown;
  int32_t (*runs)();
};

struct MeasModeTable {
  const MeasModeDescriptor* const* modes;
  int32_t count;
};
extern MeasModeTable measModes;

// The descriptor of a mode, or null for a mode the instrument does not have.
const MeasModeDescriptor* ModeDescriptor(int16_t mode);
// The descriptor of the mode in the result record, or null.
const MeasModeDescriptor* CurrentModeDescriptor();

void ResetMeasModes(const MeasModeTable& table);
