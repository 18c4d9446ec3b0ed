#include "measure/bridge_evaluation.h"

#include <cmath>

#include "measure/line_readings.h"
#include "measure/meas_result.h"

namespace {

bool InRange(double ohm, double range) {
  return std::isfinite(ohm) && ohm >= 0 && ohm <= range;
}

float Shown(double v) {
  return std::isfinite(v) && std::fabs(v) < NoValue ? static_cast<float>(v) : NoValue;
}

// A fault resistance for the wire found faulty; the other wire's stays empty.
void SetFault(BridgeResults& r, double fault) {
  (r.faultyWire == 0 ? r.faE : r.fbE) = Shown(fault);
}

}  // namespace

BridgeResults EvaluateMurray(double loop, double ratio, double fault) {
  BridgeResults r{NoValue, Shown(loop), NoValue, NoValue, NoValue, NoValue, NoValue, 0};
  if (!InRange(loop, kLineResistanceRangeOhm) || loop == 0) return r;
  r.ra = r.rb = static_cast<float>(loop / 2);
  if (ratio >= 0 && ratio <= 1) {
    // The earth point lies ratio × Rl from terminal a along the loop: on wire a in its first
    // half, else on wire b, (1 − ratio) × Rl from terminal b.
    r.faultyWire = ratio <= 0.5 ? 0 : 1;
    const double rx = (r.faultyWire == 0 ? ratio : 1 - ratio) * loop;
    r.rx = static_cast<float>(rx);
    r.lxl = static_cast<float>(rx / (loop / 2));
  }
  SetFault(r, fault);
  return r;
}

BridgeResults EvaluateThreePoint(double loop, double ratio, double loopAC, double loopBC,
                                 double fault) {
  BridgeResults r{NoValue, Shown(loop), NoValue, NoValue, NoValue, NoValue, NoValue, 0};
  if (!InRange(loop, kLineResistanceRangeOhm) || !InRange(loopAC, kLineResistanceRangeOhm) ||
      !InRange(loopBC, kLineResistanceRangeOhm))
    return r;
  // Ra + Rb = Rl, Ra + Rc = Rac, Rb + Rc = Rbc.
  const double ra = (loop + loopAC - loopBC) / 2, rb = (loop + loopBC - loopAC) / 2;
  r.ra = Shown(ra);
  r.rb = Shown(rb);
  if (ratio >= 0 && ratio <= 1 && ra > 0 && rb > 0) {
    const double fromA = ratio * loop;
    r.faultyWire = fromA <= ra ? 0 : 1;
    const double rx = r.faultyWire == 0 ? fromA : loop - fromA;
    r.rx = static_cast<float>(rx);
    r.lxl = static_cast<float>(rx / (r.faultyWire == 0 ? ra : rb));
  }
  SetFault(r, fault);
  return r;
}

BridgeResults EvaluateKuepfmueller(double aToEarth, double bToEarth, double loop, double ratio) {
  BridgeResults r{NoValue, Shown(loop), NoValue, NoValue, NoValue, NoValue, NoValue, 0};
  if (!InRange(loop, kLineResistanceRangeOhm) || loop == 0) return r;
  r.ra = r.rb = static_cast<float>(loop / 2);
  if (!(ratio >= 0 && ratio <= 1) || !std::isfinite(aToEarth) || !std::isfinite(bToEarth)) return r;
  // The faults Fa = M1 − Rx and Fb = M2 − Rx join the fault points through earth. With the far
  // ends joined the fault points sit at s and 1 − s of the loop's potential, s = Rx / Rl (Rl as
  // measured, the faults' path included), and the balance k (Fa + Fb) = s·Fb + (1 − s)·Fa is
  // linear in s.
  const double s =
      (ratio * (aToEarth + bToEarth) - aToEarth) / (bToEarth - aToEarth + (2 * ratio - 1) * loop);
  const double rx = s * loop;
  // The wires beyond the fault points, 2 (R − Rx), lie in parallel with Fa + Fb: R follows.
  const double faults = aToEarth + bToEarth - 2 * rx, beyond = loop - 2 * rx;
  const double wire =
      faults > beyond ? rx + beyond * faults / (2 * (faults - beyond)) : rx + beyond / 2;
  if (!std::isfinite(s) || !(wire > 0)) return r;
  r.rl = Shown(2 * wire);
  r.ra = r.rb = Shown(wire);
  r.rx = Shown(rx);
  r.lxl = Shown(rx / wire);
  r.faE = Shown(aToEarth - rx);
  r.fbE = Shown(bToEarth - rx);
  return r;
}
