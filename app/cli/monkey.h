// The monkey run: random keys (power included, arrows held, digits typed) with the instrument's
// invariants checked at every power-off, favouring the keys that lead deeper; at the end it says
// what it reached (monkey_reach.h).
#pragma once
#include <cstdint>
#include <iosfwd>
#include <random>

#include "app/cli/monkey_reach.h"

class HeadlessPlatform;

class Monkey {
 public:
  Monkey(HeadlessPlatform& platform, uint64_t keys, uint64_t seed, std::ostream& out, int& status);
  ~Monkey();
  void Start();

 private:
  void Step();
  int DeeperKey();
  void CheckPowerOff();
  void CheckCableLibrary();
  void CheckTransferStore();
  void Fail(const char* what);
  static void PowerOffHook();

  HeadlessPlatform& platform_;
  uint64_t keys_;
  uint64_t seed_;
  uint64_t sent_ = 0;
  uint64_t powerOffs_ = 0;
  uint64_t reportsOn_ = 0;       // power-offs that found a report switch on
  uint64_t networksStored_ = 0;  // power-offs that found a network stored
  uint64_t sectionsStored_ = 0;  // power-offs that found a multi-section cable stored
  uint64_t powerPressedAt_ = 0;
  bool powerPending_ = false;
  std::mt19937_64 random_;
  MonkeyReach reach_;
  std::ostream& out_;
  int& status_;
};
