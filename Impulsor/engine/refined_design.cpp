#include "refined_design.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "automatic_design.h"
#include "design_run.h"
#include "wire_table.h"

namespace impulsor {

namespace {

// The most strands a bundle may hold: beyond this it is litz wire, which the wire table does not
// describe.
constexpr double kMostStrands = 60;
// The bundles tried for a winding: strands of about these multiples of the skin depth, besides
// the classic choice and one size thicker.
constexpr double kBundleDiameters[] = {2.0, 1.4, 1.0};
// The primary turns tried around the operating point's: a turn or two more or fewer completes a
// layer instead of leaving a lone partial one.
constexpr int kTurnSteps[] = {0, -1, 1, -2, 2};

// What a candidate changes of the engineer's inputs.
struct WindingChoice {
  int row = 0;
  double strands = 1;
};

struct Candidate {
  int stack = 1;
  double turns = 0;
  std::array<WindingChoice, 4> windings{};
  int order = 0;
};

ParsedInputs candidateInputs(ParsedInputs in, const Candidate& c) {
  in.stek = c.stack;
  in.w11 = c.turns;
  in.pri_sec = c.order;
  for (std::size_t w = 0; w < 4; ++w) {
    if (w > 0 && in.U2[w - 1] == 0) continue;  // an absent output keeps what the engineer typed
    in.d[w] = kWireTable[static_cast<std::size_t>(c.windings[w].row)].d;
    in.strands[w] = c.windings[w].strands;
  }
  return in;
}

// The rows tried for one winding: the classic row, bundles of strands of about 2δ, 1.4δ and δ,
// and one size thicker than the classic.
std::vector<int> rowsToTry(int classicRow, double delta) {
  std::vector<int> rows = {classicRow};
  for (const double share : kBundleDiameters) rows.push_back(snapToStandardWire(share * delta));
  rows.push_back(std::min(classicRow + 1, kLastWire));
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

// The worst verdict's item of a candidate, or None when nothing fails.
RefineBlock blockOf(const Design& d, const EngineeringCheck& check) {
  if (!d.efficiency_percent) return RefineBlock::Fit;
  if (d.inputs && d.fillFactor && *d.fillFactor > d.inputs->ko + kLimitTolerance)
    return RefineBlock::Fit;
  const auto fails = [](const auto& item) { return item && item->verdict == Verdict::Fails; };
  if (fails(check.temperature)) return RefineBlock::Temperature;
  if (fails(check.leakage)) return RefineBlock::Leakage;
  if (fails(check.insulation)) return RefineBlock::Insulation;
  if (fails(check.proximity)) return RefineBlock::Proximity;
  if (fails(check.coreLoss)) return RefineBlock::CoreLoss;
  // The strands of one turn are to lie in one layer, where they share its current evenly.
  if (check.proximity) {
    for (const auto& w : check.proximity->windings) {
      if (w && w->splitTurns > 0) return RefineBlock::SplitStrands;
    }
  }
  return RefineBlock::None;
}

double totalLossOf(const EngineeringCheck& check) {
  if (!check.temperature) return std::numeric_limits<double>::infinity();
  return check.temperature->transformerLoss_W + check.temperature->clampLoss_W;
}

// Closer to passing: fewer items that fail, then less loss.
int failingItems(const EngineeringCheck& c) {
  int n = 0;
  const auto count = [&n](const auto& item) { n += item && item->verdict == Verdict::Fails; };
  count(c.proximity);
  count(c.coreLoss);
  count(c.temperature);
  count(c.leakage);
  count(c.copper);
  count(c.insulation);
  return n;
}

// Designs and checks one candidate.
RefinedDesign evaluate(const ParsedInputs& in, std::span<const CoreRecord> cores,
                       const MaterialData& material, const CheckSettings& settings, int core,
                       const Candidate& c) {
  RefinedDesign r;
  r.core = core;
  r.inputs = candidateInputs(in, c);
  const DesignRequest request{DesignKind::Optimization, CoreRule::Given, core, r.inputs};
  r.design = design(request, cores, material, Carry{}).design;
  r.check = checkDesign(r.design, material, settings);
  r.block = blockOf(r.design, r.check);
  r.totalLoss_W = totalLossOf(r.check);
  r.passes = r.block == RefineBlock::None;
  return r;
}

// Calls visit with every candidate of one core and stack: the turns the classic design of that
// core takes and a turn or two either way, the rows of each winding, every winding order.
template <typename Visit>
void forEachCandidate(const ParsedInputs& in, std::span<const CoreRecord> cores,
                      const MaterialData& material, int core, int stack, Visit visit) {
  ParsedInputs classicInputs = in;
  classicInputs.stek = stack;
  const DesignRequest classic{DesignKind::AutomaticDesign, CoreRule::Given, core, classicInputs};
  const DesignRun run = design(classic, cores, material, Carry{});
  const Design& d = run.design;
  if (!d.windings[kPrimary].turns || !d.windings[kPrimary].wireRow) return;
  const double delta = run.carry.skinDepth_mm;
  std::array<std::vector<WindingChoice>, 4> choices;
  for (std::size_t w = 0; w < 4; ++w) {
    if (w > 0 && in.U2[w - 1] == 0) {
      choices[w] = {WindingChoice{}};
      continue;
    }
    if (!d.windings[w].wireRow) return;
    for (const int row : rowsToTry(*d.windings[w].wireRow, delta)) {
      const double strands = strandsForDiameter(run.carry.rmsCurrent_A[w], in.j, row, delta);
      if (strands >= 1 && strands <= kMostStrands) choices[w].push_back({row, strands});
    }
    if (choices[w].empty()) return;
  }
  for (int order = 0; order < kWindingOrderCount; ++order) {
    for (const int step : kTurnSteps) {
      const double turns = *d.windings[kPrimary].turns + step;
      if (turns < 1) continue;
      for (const WindingChoice& p : choices[0]) {
        for (const WindingChoice& o1 : choices[1])
          visit(Candidate{stack, turns, {p, o1, choices[2].front(), choices[3].front()}, order});
      }
    }
  }
}

// Closer to passing than the one so far: fewer items that fail, then less loss.
bool closer(const RefinedDesign& r, const std::optional<RefinedDesign>& so) {
  if (!so) return true;
  const int a = failingItems(r.check), b = failingItems(so->check);
  return a < b || (a == b && r.totalLoss_W < so->totalLoss_W);
}

}  // namespace

std::vector<RefinedDesign> refineCandidates(const ParsedInputs& inputs,
                                            std::span<const CoreRecord> cores,
                                            const MaterialData& material,
                                            const CheckSettings& settings, int core, int stack) {
  std::vector<RefinedDesign> all;
  forEachCandidate(inputs, cores, material, core, stack, [&](const Candidate& c) {
    all.push_back(evaluate(inputs, cores, material, settings, core, c));
  });
  return all;
}

std::optional<RefinedDesign> refineDesign(const ParsedInputs& inputs,
                                          std::span<const CoreRecord> cores,
                                          const MaterialData& material,
                                          const CheckSettings& settings) {
  if (cores.empty()) return {};
  // The classic selection's first size is where the operating point's inductance first fits;
  // smaller cores cannot hold it, so the search starts two sizes below the classic design.
  const DesignRequest classic{DesignKind::AutomaticDesign, CoreRule::SmallestThatWorks, 0, inputs};
  const DesignRun selection = design(classic, cores, material, Carry{});
  const int first = std::max(0, selection.carry.coreIndex.value_or(0) - 2);
  int evaluated = 0;
  std::optional<RefinedDesign> closest;
  // The engineer's stack on every size first; more cores in the stack only where no size passes
  // with it.
  const int ownStack = std::max(1, inputs.stek);
  for (int stack = ownStack; stack <= std::max(ownStack, kMostRefinedStack); ++stack) {
    for (int core = first; core < static_cast<int>(cores.size()); ++core) {
      std::optional<RefinedDesign> best;
      forEachCandidate(inputs, cores, material, core, stack, [&](const Candidate& c) {
        RefinedDesign r = evaluate(inputs, cores, material, settings, core, c);
        ++evaluated;
        if (r.passes) {
          if (!best || r.totalLoss_W < best->totalLoss_W) best = std::move(r);
        } else if (r.design.efficiency_percent && closer(r, closest)) {
          closest = std::move(r);
        }
      });
      if (best) {
        best->evaluated = evaluated;
        return best;
      }
    }
  }
  if (closest) closest->evaluated = evaluated;
  return closest;
}

}  // namespace impulsor
