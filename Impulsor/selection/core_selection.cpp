#include "core_selection.h"

#include <cmath>
#include <string>

#include "automatic_design.h"
#include "magnetics.h"
#include "messages.h"
#include "operating_point.h"

namespace impulsor {

bool requireCores(const CoreCatalog& catalog, DesignContext& c) {
  if (!catalog.empty()) return true;
  const std::string_view pattern = msg::kEmptySeries;
  const auto at = pattern.find("%s");
  tell(c, std::string(pattern.substr(0, at)) + c.inputs.series +
              std::string(pattern.substr(at + 2)));
  return false;
}

namespace {

// The first core that holds the design inductance at the peak current without its field
// exceeding the series' limit; lastCore + 1 when none does.
int firstAdequateCore(const CoreCatalog& catalog, const ParsedInputs& in,
                      const DesignInductance& design) {
  const MaterialData& m = catalog.material;
  int i = 0;
  for (; i <= catalog.lastCore(); ++i) {
    const CoreRecord& core = catalog.cores[static_cast<std::size_t>(i)];
    const Stack stack = stackOf(core, in.stek);
    const double N = std::trunc(ampereTurns(m.Hmax, core.le) / design.Ipk);
    // The field of fieldStrength_Oe with the turns multiplied in before the current: the other
    // order rounds differently and can move the first adequate core.
    const double H = N * kFourPiTenths * design.Ipk / core.le * 10;
    const double mur = relativePermeability(m, H, in.F);
    if ((N * N) * mur * stack.AL_s > design.Lmax) break;
  }
  return i;
}

Status designAt(CoreCatalog& catalog, DesignContext& c, int index, const ParsedInputs& inputs) {
  catalog.currentCore = index;
  c.core = &catalog.cores[static_cast<std::size_t>(index)];
  c.design.coreIndex = index;
  return runAutomaticDesign(c, inputs);
}

}  // namespace

std::optional<Status> automaticCoreSelection(CoreCatalog& catalog, DesignContext& c) {
  c.design.overLimits = {};
  if (!requireCores(catalog, c)) return std::nullopt;
  const std::optional<ParsedInputs> parsed = parseAndCheckInputs(c, Computation::AutomaticDesign);
  if (!parsed) return std::nullopt;
  // The design inductance of the inputs, before any core, estimates the first size to design.
  const ParsedInputs& in = *parsed;
  // The diameter spins size strands at the current density of the latest inputs, even when the
  // selection stops before any core.
  c.state.in = in;
  const Supply supply = supplyOf(in);
  const EnergyBalance balance = energyBalance(in, in.U2, in.Umirror, supply);
  const DesignInductance inductance = designInductance(
      in, supply, balance, in.Umirror, in.continuity, startingDrop(in, /*fetDropFromZero=*/true));
  if (inductance.dropTooHigh) {
    // Stopped before any core is designed: nothing of an earlier design, its core included, may
    // stay as if it were this one's. The core list keeps its selection.
    c.design.kind = DesignKind::AutomaticDesign;
    c.design.startPass();
    c.design.core.reset();
    c.design.coreTaken = false;
    c.design.coreIndex.reset();
    c.design.transistorDrop_V = inductance.Unas;
    show(c);
    tell(c, msg::kTransistorDrop);
    return Status::TransistorDrop;
  }

  int i = firstAdequateCore(catalog, in, inductance);
  if (i > 0) --i;  // the full design starts one size below the estimate
  std::optional<Status> status;
  for (;;) {
    status = designAt(catalog, c, i, *parsed);
    if (*status == Status::Complete) break;
    if (*status == Status::TransistorDrop) {
      tell(c, msg::kTransistorDropBody);
      break;
    }
    if (i >= catalog.lastCore()) {
      tell(c, msg::kNoCoreFits);
      break;
    }
    ++i;
  }
  show(c);
  c.design.overLimits = switchOverstress(c.design);
  return status;
}

std::optional<Status> chooseCore(CoreCatalog& catalog, DesignContext& c, int index) {
  c.design.overLimits = {};
  if (!requireCores(catalog, c)) return std::nullopt;
  catalog.currentCore = index;
  c.core = &catalog.cores[static_cast<std::size_t>(index)];
  c.design.coreIndex = index;
  return recalculate(c);
}

std::optional<Status> nextSize(CoreCatalog& catalog, DesignContext& c) {
  if (!requireCores(catalog, c)) return std::nullopt;
  if (catalog.currentCore >= catalog.lastCore()) {
    tell(c, msg::kLargestSize);
    return std::nullopt;
  }
  return chooseCore(catalog, c, catalog.currentCore + 1);
}

std::optional<Status> previousSize(CoreCatalog& catalog, DesignContext& c) {
  if (!requireCores(catalog, c)) return std::nullopt;
  if (catalog.currentCore <= 0) {
    tell(c, msg::kSmallestSize);
    return std::nullopt;
  }
  return chooseCore(catalog, c, catalog.currentCore - 1);
}

}  // namespace impulsor
