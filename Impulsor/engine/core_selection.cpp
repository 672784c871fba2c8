#include "core_selection.h"

#include <cmath>

#include "automatic_design.h"
#include "magnetics.h"
#include "operating_point.h"

namespace impulsor {

namespace {

// The first core that holds the design inductance at the peak current without its field
// exceeding the series' limit; lastCore + 1 when none does.
int firstAdequateCore(std::span<const CoreRecord> cores, const MaterialData& m,
                      const ParsedInputs& in, const DesignInductance& design, bool plain) {
  const PermeabilityAt mur(m, in.F, plain);
  const int lastCore = static_cast<int>(cores.size()) - 1;
  int i = 0;
  for (; i <= lastCore; ++i) {
    const CoreRecord& core = cores[static_cast<std::size_t>(i)];
    const Stack stack = stackOf(core, in.stek);
    const double N = std::trunc(ampereTurns(m.Hmax, core.le) / design.Ipk);
    // The field of fieldStrength_Oe with the turns multiplied in before the current: the other
    // order rounds differently and can move the first adequate core.
    const double H = N * kFourPiTenths * design.Ipk / core.le * 10;
    if ((N * N) * mur(H) * stack.AL_s > design.Lmax) break;
  }
  return i;
}

Status designAt(std::span<const CoreRecord> cores, Computation& c, int index) {
  c.core = &cores[static_cast<std::size_t>(index)];
  c.carry.coreIndex = index;
  return runAutomaticDesign(c);
}

}  // namespace

Status automaticCoreSelection(std::span<const CoreRecord> cores, Computation& c) {
  // The design inductance of the inputs, before any core, estimates the first size to design.
  const ParsedInputs& in = *c.design.inputs;
  // The diameter spins size strands at the current density of the latest inputs, even when the
  // selection stops before any core.
  c.state.in = in;
  const Supply supply = supplyOf(in);
  const EnergyBalance balance = energyBalance(in, in.U2, in.Umirror, supply);
  const DesignInductance inductance = designInductance(
      in, supply, balance, in.Umirror, in.continuity, startingDrop(in, /*fetDropFromZero=*/true),
      c.state.plainEvaluation);
  if (inductance.dropTooHigh) {
    // Stopped before any core is designed: nothing of an earlier design, its core included, may
    // stay as if it were this one's. The core list keeps its selection.
    c.design.transistorDrop_V = inductance.Unas;
    c.show();
    c.tell(Notice::TransistorDrop);
    return Status::TransistorDrop;
  }

  const int lastCore = static_cast<int>(cores.size()) - 1;
  int i = firstAdequateCore(cores, c.material, in, inductance, c.state.plainEvaluation);
  if (i > 0) --i;  // the full design starts one size below the estimate
  Status status;
  for (;;) {
    status = designAt(cores, c, i);
    if (status == Status::Complete) break;
    if (status == Status::TransistorDrop) {
      c.tell(Notice::TransistorDropBody);
      break;
    }
    if (i >= lastCore) {
      c.tell(Notice::NoCoreFits);
      break;
    }
    ++i;
  }
  c.show();
  c.design.overLimits = switchOverstress(c.design);
  return status;
}

}  // namespace impulsor
