/*
 * Models a two- or three-wire line as a network of resistors and capacitors and solves it as a DC
 * bridge's terminals see it. BuildLineNetwork splits each wire at both ends and at each fault's
 * place, links the stretches with temperature-corrected wire resistance, lumps the healthy
 * insulation at stretch ends and adds the faults; 0 Ω becomes an infinite conductance, a join.
 * SolveNetwork merges joined nodes, holds high terminals at 1 V and low and guard terminals at 0
 * V, and solves for the reachable free nodes. TerminalResistance and ProbePotential read that
 * solution; TerminalCapacitance only follows the metal.
 */
#include "measure/line_network.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Temperature coefficients of resistance per kelvin.
constexpr double kAlphaCopper = 0.00393;
constexpr double kAlphaAluminium = 0.00403;

// The nodes of one wire: at each point, the side towards the instrument (in) and the side
// towards the far end (out); they differ only where a bad joint or a break sits.
struct WireNodes {
  std::vector<int> in, out;
};

// Union-find over node numbers: Find halves the path as it climbs to the root, and Join hangs a's
// root under b's root.
class Classes {
 public:
  explicit Classes(int n) : parent_(static_cast<size_t>(n)) {
    std::iota(parent_.begin(), parent_.end(), 0);
  }
  int Find(int x) {
    while (parent_[static_cast<size_t>(x)] != x) {
      parent_[static_cast<size_t>(x)] =
          parent_[static_cast<size_t>(parent_[static_cast<size_t>(x)])];
      x = parent_[static_cast<size_t>(x)];
    }
    return x;
  }
  void Join(int a, int b) { parent_[static_cast<size_t>(Find(a))] = Find(b); }

 private:
  std::vector<int> parent_;
};

// Solves a x = b in place by Gaussian elimination with partial pivoting; a is n × n, row-major.
void Solve(std::vector<double>& a, std::vector<double>& b, size_t n) {
  for (size_t col = 0; col < n; ++col) {
    size_t pivot = col;
    for (size_t r = col + 1; r < n; ++r) {
      if (std::fabs(a[r * n + col]) > std::fabs(a[pivot * n + col])) pivot = r;
    }
    // A column with no nonzero entry left is passed over; back substitution then sets its unknown
    // to 0 rather than dividing by zero.
    if (a[pivot * n + col] == 0) continue;  // cannot happen for a connected network
    if (pivot != col) {
      for (size_t c = 0; c < n; ++c) std::swap(a[col * n + c], a[pivot * n + c]);
      std::swap(b[col], b[pivot]);
    }
    for (size_t r = col + 1; r < n; ++r) {
      const double f = a[r * n + col] / a[col * n + col];
      if (f == 0) continue;
      for (size_t c = col; c < n; ++c) a[r * n + c] -= f * a[col * n + c];
      b[r] -= f * b[col];
    }
  }
  for (size_t i = n; i-- > 0;) {
    double s = b[i];
    for (size_t c = i + 1; c < n; ++c) s -= a[i * n + c] * b[c];
    b[i] = a[i * n + i] != 0 ? s / a[i * n + i] : 0;
  }
}

}  // namespace

// Scales the 20 °C resistance linearly with temperature. For example, copper at 36.6 Ω/km and 40
// °C gives 0.0366 × (1 + 0.00393 × 20) = 0.03948 Ω per metre.
double WireOhmPerMetre(const LineDescription& line) {
  const double alpha = line.material == Conductor::Aluminium ? kAlphaAluminium : kAlphaCopper;
  return line.resistanceOhmPerKm / 1000 * (1 + alpha * (line.temperatureC - 20));
}

LineNetwork BuildLineNetwork(const LineDescription& line, bool farJoined) {
  LineNetwork net;
  // The points are the two ends and every fault's place, clamped to the line, sorted and
  // deduplicated, so faults at one place share a point. pointOf clamps the same way and finds that
  // point by binary search.
  std::vector<double> points = {0, line.lengthM};
  for (const LineFault& f : line.faults) points.push_back(std::clamp(f.atM, 0.0, line.lengthM));
  std::sort(points.begin(), points.end());
  points.erase(std::unique(points.begin(), points.end()), points.end());
  const size_t n = points.size();
  const auto pointOf = [&](double at) {
    return static_cast<size_t>(
        std::lower_bound(points.begin(), points.end(), std::clamp(at, 0.0, line.lengthM)) -
        points.begin());
  };

  // What sits in each wire at each point: a bad joint's resistance, or a break.
  std::vector<double> series[2] = {std::vector<double>(n, 0), std::vector<double>(n, 0)};
  std::vector<bool> broken[2] = {std::vector<bool>(n, false), std::vector<bool>(n, false)};
  for (const LineFault& f : line.faults) {
    // Only joints and breaks in wire a or b are placed here; any wire other than A counts as b.
    // Insulation faults come after the nodes exist.
    if (f.kind == FaultKind::Insulation || f.first == LineWire::E) continue;
    const int w = f.first == LineWire::A ? 0 : 1;
    // Joints at one point add up. A break at a point leaves no resistor there, so any joint on the
    // same point is lost with it.
    if (f.kind == FaultKind::Open)
      broken[w][pointOf(f.atM)] = true;
    else
      series[w][pointOf(f.atM)] += f.ohm;
  }

  const auto add = [&](int from, int to, double ohm, bool conductor) {
    net.resistors.push_back({from, to, ohm <= 0 ? kInfinity : 1 / ohm, conductor});
  };
  WireNodes wires[2];
  for (int w = 0; w < 2; ++w) {
    for (size_t i = 0; i < n; ++i) {
      // Each point gets one node, and a second one only where a joint or break sits, with the
      // joint between them or, for a break, nothing.
      const int in = net.nodeCount++;
      int out = in;
      if (broken[w][i] || series[w][i] > 0) {
        out = net.nodeCount++;
        if (!broken[w][i]) add(in, out, series[w][i], true);
      }
      wires[w].in.push_back(in);
      wires[w].out.push_back(out);
    }
  }
  net.nearA = wires[0].in.front();
  net.nearB = wires[1].in.front();
  net.farA = wires[0].out.back();
  net.farB = wires[1].out.back();

  const double ohmPerM = WireOhmPerMetre(line);
  // Healthy insulation per metre of each pair, as a conductance.
  const double leakPerM = line.insulationMohmKm > 0 ? 1 / (line.insulationMohmKm * 1e6 * 1000) : 0;
  for (size_t i = 0; i + 1 < n; ++i) {
    const double metres = points[i + 1] - points[i];
    for (int w = 0; w < 2; ++w) add(wires[w].out[i], wires[w].in[i + 1], ohmPerM * metres, true);
    // Each end of the stretch gets half its leak, from a to b, a to earth and b to earth, all with
    // the same conductance, pushed directly as siemens.
    const double halfLeak = leakPerM * metres / 2;
    if (halfLeak > 0) {
      // Half of the stretch's leaks at each of its ends.
      const std::pair<int, int> ends[] = {{wires[0].out[i], wires[1].out[i]},
                                          {wires[0].in[i + 1], wires[1].in[i + 1]}};
      for (const auto& [a, b] : ends) {
        net.resistors.push_back({a, b, halfLeak, false});
        net.resistors.push_back({a, LineNetwork::kEarth, halfLeak, false});
        net.resistors.push_back({b, LineNetwork::kEarth, halfLeak, false});
      }
    }
    const double km = metres / 1000;
    net.capacitors.push_back(
        {wires[0].out[i], wires[1].out[i], line.mutualCapacitanceNfPerKm * km * 1e-9});
    net.capacitors.push_back(
        {wires[0].out[i], LineNetwork::kEarth, line.groundCapacitanceANfPerKm * km * 1e-9});
    net.capacitors.push_back(
        {wires[1].out[i], LineNetwork::kEarth, line.groundCapacitanceBNfPerKm * km * 1e-9});
  }

  // Insulation faults attach on the instrument side of their point, before any joint or break
  // there. A fault between a node and itself is dropped, and 0 Ω becomes a join.
  for (const LineFault& f : line.faults) {
    if (f.kind != FaultKind::Insulation) continue;
    const size_t p = pointOf(f.atM);
    const auto node = [&](LineWire wire) {
      return wire == LineWire::E ? LineNetwork::kEarth : wires[wire == LineWire::A ? 0 : 1].in[p];
    };
    if (node(f.first) != node(f.second)) add(node(f.first), node(f.second), f.ohm, false);
  }
  if (line.wires == 3) {
    // The third wire is healthy: its metal only, from end to end.
    net.nearC = net.nodeCount++;
    net.farC = net.nodeCount++;
    add(net.nearC, net.farC, ohmPerM * line.lengthM, true);
  }
  // Joining the far ends adds zero-ohm links, which SolveNetwork merges into one node.
  if (farJoined) {
    add(net.farA, net.farB, 0, true);
    if (net.farC >= 0) add(net.farA, net.farC, 0, true);
  }
  return net;
}

namespace {

// The network with 1 V on the high terminals and 0 V on the low and guard terminals, solved.
struct Solution {
  // Low and guard are both held at 0 V; only current into low nodes counts as the terminal's.
  enum Role { kFree, kHigh, kLow, kGuard };
  double shortcut = -1;  // >= 0: the terminal resistance follows without solving (0 or ∞)
  Classes joined;
  std::vector<Role> role;
  std::vector<int> index;  // of each free, driven class among the unknowns; -1 otherwise
  std::vector<double> volts;

  explicit Solution(int n) : joined(n) {}
  // The potential of a node; NaN when it floats.
  double At(int node) {
    const int c = joined.Find(node);
    const Role r = role[static_cast<size_t>(c)];
    if (r == kHigh) return 1.0;
    if (r != kFree) return 0.0;
    const int i = index[static_cast<size_t>(c)];
    return i < 0 ? std::numeric_limits<double>::quiet_NaN() : volts[static_cast<size_t>(i)];
  }
};

Solution SolveNetwork(const LineNetwork& net, const std::vector<int>& high,
                      const std::vector<int>& low, const std::vector<int>& guard) {
  Solution s(net.nodeCount);
  using Role = Solution::Role;
  // Joins make one node of the nodes they join.
  for (const auto& r : net.resistors) {
    if (std::isinf(r.siemens)) s.joined.Join(r.from, r.to);
  }
  s.role.assign(static_cast<size_t>(net.nodeCount), Solution::kFree);
  // Gives each terminal's class its role unless it already has one. A low terminal joined to a
  // high one gives 0 Ω at once, and a guard joined to a high one gives infinity.
  const auto mark = [&](const std::vector<int>& nodes, Role r) {
    for (int node : nodes) {
      Role& current = s.role[static_cast<size_t>(s.joined.Find(node))];
      if (current == Solution::kHigh && r != Solution::kHigh)
        return r == Solution::kLow ? 0.0 : kInfinity;
      if (current == Solution::kFree) current = r;
    }
    return -1.0;
  };
  for (const auto& [nodes, r] :
       {std::pair{&high, Solution::kHigh}, {&low, Solution::kLow}, {&guard, Solution::kGuard}}) {
    s.shortcut = mark(*nodes, r);
    if (s.shortcut >= 0) return s;
  }

  // Only the free nodes that a current can reach take part; the rest float.
  Classes reach(net.nodeCount);
  for (const auto& r : net.resistors) {
    if (r.siemens > 0) reach.Join(r.from, r.to);
  }
  std::vector<bool> driven(static_cast<size_t>(net.nodeCount), false);
  for (int i = 0; i < net.nodeCount; ++i) {
    if (s.role[static_cast<size_t>(s.joined.Find(i))] != Solution::kFree)
      driven[static_cast<size_t>(reach.Find(i))] = true;
  }
  s.index.assign(static_cast<size_t>(net.nodeCount), -1);
  size_t unknowns = 0;
  for (int i = 0; i < net.nodeCount; ++i) {
    const int c = s.joined.Find(i);
    if (c != i || s.role[static_cast<size_t>(c)] != Solution::kFree ||
        !driven[static_cast<size_t>(reach.Find(i))])
      continue;
    s.index[static_cast<size_t>(c)] = static_cast<int>(unknowns++);
  }

  std::vector<double> a(unknowns * unknowns, 0), b(unknowns, 0);
  // Nodal equations: a finite resistor adds its conductance to a free end's diagonal and subtracts
  // it against the other free end. When the other end is high, it instead moves G × 1 V to the
  // right side; low and guard ends, at 0 V, add nothing.
  for (const auto& r : net.resistors) {
    if (std::isinf(r.siemens) || r.siemens <= 0) continue;
    const int u = s.joined.Find(r.from), v = s.joined.Find(r.to);
    if (u == v) continue;
    for (const auto& [p, q] : {std::pair{u, v}, {v, u}}) {
      const int ip = s.index[static_cast<size_t>(p)];
      if (ip < 0) continue;
      a[static_cast<size_t>(ip) * unknowns + static_cast<size_t>(ip)] += r.siemens;
      const int iq = s.index[static_cast<size_t>(q)];
      if (iq >= 0)
        a[static_cast<size_t>(ip) * unknowns + static_cast<size_t>(iq)] -= r.siemens;
      else if (s.role[static_cast<size_t>(q)] == Solution::kHigh)
        b[static_cast<size_t>(ip)] += r.siemens;
    }
  }
  Solve(a, b, unknowns);
  s.volts = std::move(b);
  return s;
}

}  // namespace

// With the high side at 1 V, the resistance is 1 over the current into the low class, and each
// finite resistor from a non-low class into it carries G × V. No current gives infinity, and
// floating ends are left out.
double TerminalResistance(const LineNetwork& net, const std::vector<int>& high,
                          const std::vector<int>& low, const std::vector<int>& guard) {
  Solution s = SolveNetwork(net, high, low, guard);
  if (s.shortcut >= 0) return s.shortcut;
  double current = 0;
  for (const auto& r : net.resistors) {
    if (std::isinf(r.siemens) || r.siemens <= 0) continue;
    const int u = s.joined.Find(r.from), v = s.joined.Find(r.to);
    for (const auto& [p, q] : {std::pair{u, v}, {v, u}}) {
      if (s.role[static_cast<size_t>(q)] == Solution::kLow &&
          s.role[static_cast<size_t>(p)] != Solution::kLow) {
        const double volts = s.At(p);
        if (!std::isnan(volts)) current += r.siemens * volts;
      }
    }
  }
  return current > 0 ? 1 / current : kInfinity;
}

double ProbePotential(const LineNetwork& net, const std::vector<int>& high,
                      const std::vector<int>& low, const std::vector<int>& guard, int probe) {
  Solution s = SolveNetwork(net, high, low, guard);
  // A shortcut means no solution was built, so the probe reads NaN, as it does when it floats.
  if (s.shortcut >= 0) return std::numeric_limits<double>::quiet_NaN();
  return s.At(probe);
}

// Groups nodes by metal only, so a break splits a wire, and leaks and faults never join nodes. A
// capacitor counts when one end's metal touches a high terminal and the other end's a low one.
double TerminalCapacitance(const LineNetwork& net, const std::vector<int>& high,
                           const std::vector<int>& low) {
  Classes metal(net.nodeCount);
  for (const auto& r : net.resistors) {
    if (r.conductor && r.siemens > 0) metal.Join(r.from, r.to);
  }
  const auto touches = [&](int node, const std::vector<int>& terminals) {
    return std::any_of(terminals.begin(), terminals.end(),
                       [&](int t) { return metal.Find(t) == metal.Find(node); });
  };
  double farads = 0;
  for (const auto& c : net.capacitors) {
    if ((touches(c.from, high) && touches(c.to, low)) ||
        (touches(c.from, low) && touches(c.to, high)))
      farads += c.farads;
  }
  return farads;
}
