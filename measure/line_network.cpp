#include "measure/line_network.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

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

double WireOhmPerMetre(const LineDescription& line) {
  const double alpha = line.material == Conductor::Aluminium ? kAlphaAluminium : kAlphaCopper;
  return line.resistanceOhmPerKm / 1000 * (1 + alpha * (line.temperatureC - 20));
}

LineNetwork BuildLineNetwork(const LineDescription& line, bool farJoined) {
  LineNetwork net;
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
    if (f.kind == FaultKind::Insulation || f.first == LineWire::E) continue;
    const int w = f.first == LineWire::A ? 0 : 1;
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

  for (const LineFault& f : line.faults) {
    if (f.kind != FaultKind::Insulation) continue;
    const size_t p = pointOf(f.atM);
    const auto node = [&](LineWire wire) {
      return wire == LineWire::E ? LineNetwork::kEarth : wires[wire == LineWire::A ? 0 : 1].in[p];
    };
    if (node(f.first) != node(f.second)) add(node(f.first), node(f.second), f.ohm, false);
  }
  if (farJoined) add(net.farA, net.farB, 0, true);
  return net;
}

double TerminalResistance(const LineNetwork& net, const std::vector<int>& high,
                          const std::vector<int>& low, const std::vector<int>& guard) {
  // Joins make one node of the nodes they join.
  Classes joined(net.nodeCount);
  for (const auto& r : net.resistors) {
    if (std::isinf(r.siemens)) joined.Join(r.from, r.to);
  }
  enum Role { kFree, kHigh, kLow, kGuard };
  std::vector<Role> role(static_cast<size_t>(net.nodeCount), kFree);
  const auto mark = [&](const std::vector<int>& nodes, Role r) {
    for (int node : nodes) {
      Role& current = role[static_cast<size_t>(joined.Find(node))];
      if (current == kHigh && r != kHigh) return r == kLow ? 0.0 : kInfinity;
      if (current == kFree) current = r;
    }
    return -1.0;
  };
  if (double r = mark(high, kHigh); r >= 0) return r;
  if (double r = mark(low, kLow); r >= 0) return r;
  if (double r = mark(guard, kGuard); r >= 0) return r;

  // Only the free nodes that a current can reach take part; the rest float.
  Classes reach(net.nodeCount);
  for (const auto& r : net.resistors) {
    if (r.siemens > 0) reach.Join(r.from, r.to);
  }
  std::vector<bool> driven(static_cast<size_t>(net.nodeCount), false);
  for (int i = 0; i < net.nodeCount; ++i) {
    if (role[static_cast<size_t>(joined.Find(i))] != kFree)
      driven[static_cast<size_t>(reach.Find(i))] = true;
  }
  std::vector<int> index(static_cast<size_t>(net.nodeCount), -1);
  size_t unknowns = 0;
  for (int i = 0; i < net.nodeCount; ++i) {
    const int c = joined.Find(i);
    if (c != i || role[static_cast<size_t>(c)] != kFree ||
        !driven[static_cast<size_t>(reach.Find(i))])
      continue;
    index[static_cast<size_t>(c)] = static_cast<int>(unknowns++);
  }
  const auto volts = [&](int c, const std::vector<double>& v) {
    const Role r = role[static_cast<size_t>(c)];
    if (r == kHigh) return 1.0;
    if (r != kFree || index[static_cast<size_t>(c)] < 0) return 0.0;
    return v[static_cast<size_t>(index[static_cast<size_t>(c)])];
  };

  std::vector<double> a(unknowns * unknowns, 0), b(unknowns, 0);
  for (const auto& r : net.resistors) {
    if (std::isinf(r.siemens) || r.siemens <= 0) continue;
    const int u = joined.Find(r.from), v = joined.Find(r.to);
    if (u == v) continue;
    for (const auto& [p, q] : {std::pair{u, v}, {v, u}}) {
      const int ip = index[static_cast<size_t>(p)];
      if (ip < 0) continue;
      a[static_cast<size_t>(ip) * unknowns + static_cast<size_t>(ip)] += r.siemens;
      const int iq = index[static_cast<size_t>(q)];
      if (iq >= 0)
        a[static_cast<size_t>(ip) * unknowns + static_cast<size_t>(iq)] -= r.siemens;
      else if (role[static_cast<size_t>(q)] == kHigh)
        b[static_cast<size_t>(ip)] += r.siemens;
    }
  }
  Solve(a, b, unknowns);

  double current = 0;
  for (const auto& r : net.resistors) {
    if (std::isinf(r.siemens) || r.siemens <= 0) continue;
    const int u = joined.Find(r.from), v = joined.Find(r.to);
    for (const auto& [p, q] : {std::pair{u, v}, {v, u}}) {
      if (role[static_cast<size_t>(q)] == kLow && role[static_cast<size_t>(p)] != kLow)
        current += r.siemens * volts(p, b);
    }
  }
  return current > 0 ? 1 / current : kInfinity;
}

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
