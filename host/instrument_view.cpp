/*
 * Answers each front-end query straight from the power, movie, key-queue and line records, copying
 * nothing ahead of time.
 */
#include "host/instrument_view.h"

#include "host/key_queue.h"

PowerStateValue InstrumentPower() {
  return powerRecord.state;
}

MovieStatus CurrentMovie() {
  return {.state = movieRecord.state,
          .source = movieRecord.source,
          .file = movieRecord.filePath,
          .passesCompleted = movieRecord.passesCompleted,
          .tick = movieRecord.movieTick};
}

uint64_t KeyEventsTaken() {
  return keyQueue.eventsTaken;
}

// The ring is empty exactly when both indices are equal.
bool KeyEventsWaiting() {
  return keyQueue.readIndex != keyQueue.writeIndex;
}

const std::vector<SavedFaultDistance>& SavedFaultDistances() {
  return lineRecord.saved;
}
