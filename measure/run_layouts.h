// The run area of the result record (bytes 198 to 341): where each test keeps its runs' outputs
// and its own settings. Every test lays the area out in its own way, and the stored results keep
// those bytes, so each layout below is a storage format: the one place that says which byte
// holds what. Screens, result bodies, recall and tests name these fields; none writes an offset.
#pragma once
#include <cstdint>

// Where one run leaves its outputs: the averaged values, the seventh value of the last reading
// and the two counts, each at a byte offset of the record or nowhere (0).
struct RunSlots {
  int16_t avg[6] = {};
  int16_t last6 = 0;
  int16_t used = 0;
  int16_t overCount = 0;
};

// Run-area floats that every cycle starts without, whichever test runs.
inline constexpr int16_t kRunAreaClearedEveryCycle[] = {198, 230, 246, 262};

// Loop resistance: the bridge with the far ends joined, measured between b and a.
struct LoopRunArea {
  RunSlots bridgeHx, bridgeHd;
};
inline constexpr LoopRunArea kLoopRunArea = {
    .bridgeHx = {.avg = {210, 214}, .used = 218, .overCount = 220},
    .bridgeHd = {.avg = {198, 202}, .used = 218, .overCount = 220},
};

// Resistance difference: the loop, then the two runs with the far ends earthed, and the ΔR the
// evaluation keeps for the result's body.
struct DifferenceRunArea {
  RunSlots bridgeHx, bridgeHd, earthLx, earthLd;
  int16_t deltaR;  // float
};
inline constexpr DifferenceRunArea kDifferenceRunArea = {
    .bridgeHx = {.avg = {210, 214}, .used = 218, .overCount = 220},
    .bridgeHd = {.avg = {198, 202}, .used = 206, .overCount = 208},
    .earthLx = {.avg = {242, 246, 250}, .used = 254, .overCount = 256},
    .earthLd = {.avg = {226, 230, 234}, .used = 238, .overCount = 240},
    .deltaR = 222,
};

// Insulation resistance: a pair of runs for each of a-b, a-E and b-E (the first of each pair
// with its own command bit), and the settings the test ran with.
struct InsulationRunArea {
  RunSlots abFirst, abSecond, aeFirst, aeSecond, beFirst, beSecond;
  int16_t range;  // short: the range selector, also the measuring time: 70 or 100
  int16_t volts;  // short: the test voltage in volts
  int16_t step;   // short: 1 once the runs start
};
// The values of its range selector.
constexpr int16_t kInsulationRange300M = 70;
constexpr int16_t kInsulationRange10G = 100;
inline constexpr InsulationRunArea kInsulationRunArea = {
    .abFirst = {.avg = {252, 256}, .used = 260, .overCount = 262},
    .abSecond = {.avg = {240, 244}, .used = 248, .overCount = 250},
    .aeFirst = {.avg = {276, 280}, .used = 284, .overCount = 286},
    .aeSecond = {.avg = {264, 268}, .used = 272, .overCount = 274},
    .beFirst = {.avg = {300, 0, 304}, .used = 308, .overCount = 310},
    .beSecond = {.avg = {288, 0, 292}, .used = 296, .overCount = 298},
    .range = 222,
    .volts = 224,
    .step = 226,
};

// The capacitance tests of a pair: a-b first, then (2 wire & GND) a-E and b-E.
struct CapacitanceRunArea {
  RunSlots ab, ae, be;
};
inline constexpr CapacitanceRunArea kCapacitanceRunArea = {
    .ab = {.avg = {222, 226, 0, 238, 242, 0}, .last6 = 234, .used = 250, .overCount = 252},
    .ae = {.avg = {254, 258, 0, 262, 266, 0}, .last6 = 234, .used = 270, .overCount = 272},
    .be = {.avg = {274, 0, 278, 282, 0, 286}, .last6 = 234, .used = 290, .overCount = 292},
};

// Capacitive balance and interruption: one run of both wires against earth.
struct EarthCapacitanceRunArea {
  RunSlots earth;
};
inline constexpr EarthCapacitanceRunArea kEarthCapacitanceRunArea = {
    .earth = {.avg = {222, 226, 230, 238, 242, 246}, .last6 = 234, .used = 250, .overCount = 252},
};

// Murray and three-point: the loop bridge, the bridge against earth, the insulation to earth
// and (three-point) the runs over the healthy third wire.
struct BridgeRunArea {
  RunSlots bridgeHx, bridgeHd, earthLx, earthLd, insulationFirst, insulation;
  RunSlots thirdWire, thirdWireLd;
  int16_t spare;  // float: cleared on every cycle, written by no run
};
inline constexpr BridgeRunArea kBridgeRunArea = {
    .bridgeHx = {.avg = {238, 242}, .used = 246, .overCount = 248},
    .bridgeHd = {.avg = {226, 230}, .used = 234, .overCount = 236},
    .earthLx = {.avg = {266, 270, 274}, .used = 278, .overCount = 280},
    .earthLd = {.avg = {250, 254, 258}, .used = 262, .overCount = 264},
    .insulationFirst = {.avg = {210, 214}, .used = 218, .overCount = 220},
    .insulation = {.avg = {198, 202}, .used = 206, .overCount = 208},
    .thirdWire = {.avg = {302, 306, 310}},
    .thirdWireLd = {.avg = {282, 286, 290}},
    .spare = 222,
};

// Küpfmüller: the bridge with the far ends open, the earth and insulation runs of Murray, then
// with the far ends joined the bridge and the earth runs again; between the two phases the step
// marker the driver reads.
struct KuepfmuellerRunArea {
  RunSlots openLx, openLd, earthLx, earthLd, insulationFirst, insulation;
  RunSlots joinedHx, joinedHd, joinedEarthLx, joinedEarthLd;
  int16_t stepMarker;  // float: 20000 once the open-ended runs are done
  int16_t spare;       // float: cleared with the marker on every start
};
inline constexpr KuepfmuellerRunArea kKuepfmuellerRunArea = {
    .openLx = {.avg = {234, 238}, .used = 242, .overCount = 244},
    .openLd = {.avg = {222, 226}, .used = 230, .overCount = 232},
    .earthLx = kBridgeRunArea.earthLx,
    .earthLd = kBridgeRunArea.earthLd,
    .insulationFirst = kBridgeRunArea.insulationFirst,
    .insulation = kBridgeRunArea.insulation,
    .joinedHx = {.avg = {298, 302}, .used = 306, .overCount = 308},
    .joinedHd = {.avg = {286, 290}, .used = 294, .overCount = 296},
    .joinedEarthLx = {.avg = {326, 330, 334}, .used = 338, .overCount = 340},
    .joinedEarthLd = {.avg = {310, 314, 318}, .used = 322, .overCount = 324},
    .stepMarker = 246,
    .spare = 282,
};
