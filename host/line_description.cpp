#include "host/line_description.h"

LineRecord lineRecord;

void ConnectLine(const LineDescription& line) {
  lineRecord.line = line;
  lineRecord.saved.clear();
  // A zero state would keep the noise generator at zero for ever.
  lineRecord.noiseState = 0x9e3779b97f4a7c15ull ^ line.noiseSeed;
}

void DisconnectLine() {
  lineRecord = {};
}

const LineDescription* ConnectedLine() {
  return lineRecord.line ? &*lineRecord.line : nullptr;
}

void ResetLineState() {
  lineRecord = {};
}

void NoteSavedFaultDistance(const std::string& method, double metres) {
  if (lineRecord.line) lineRecord.saved.push_back({method, metres});
}
