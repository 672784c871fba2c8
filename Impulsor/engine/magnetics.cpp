#include "magnetics.h"

#include <cmath>
#include <limits>

#include "operating_point.h"

namespace impulsor {

double fieldStrength(double current, double turns, double le) {
  return current * kFourPiTenths * turns / le * 10;
}

double inductanceFactor(double mu, double Ae_mm2, double le_mm) {
  return mu * kFourPiTenths * Ae_mm2 / le_mm / 1000;
}

Stack stackOf(const CoreRecord& core, int stek) {
  Stack stack;
  stack.mui = core.le * core.AL / core.Ae / kFourPiTenths * 1000;
  stack.Ae_s = core.Ae * stek;
  stack.AL_s = core.AL * stek;
  stack.OH_s = core.OH * stek;
  stack.Ve = core.le * core.Ae * stek;
  return stack;
}

void takeCore(DesignState& s, const CoreRecord& core, Design& d) {
  s.core = core;
  const Stack stack = stackOf(core, s.in.stek);
  s.mui = stack.mui;
  s.Ae_s = stack.Ae_s;
  s.AL_s = stack.AL_s;
  s.OH_s = stack.OH_s;
  s.Ve = stack.Ve;
  d.coreTaken = true;
  d.core = StackOfCores{core.name, core.OD0, core.ID0, core.H0, s.in.stek, core.OD, core.ID, s.OH_s,
                        s.mui, core.le, s.Ae_s, s.Ve, core.Wa, s.AL_s};
}

void startMagnetics(DesignState& s, const MaterialData& material) {
  s.flux.build(material, s.mui, s.in.F, s.plainEvaluation);
  s.AL_eff = inductanceFactor(s.mui, s.Ae_s, s.core.le);
}

bool estimateTurns(DesignState& s, const MaterialData& material, Design& d) {
  for (int iteration = 0; iteration < 10; ++iteration) {
    s.N = std::trunc(std::sqrt(s.Lmax / s.AL_eff));
    s.H = fieldStrength(s.Ipk, s.N, s.core.le);
    d.fieldPeak_Oe = s.H;
    if (material.Hmax < s.H) return false;
    const double mu = s.mui * relativePermeability(material, s.H, s.in.F);
    s.AL_eff = inductanceFactor(mu, s.Ae_s, s.core.le);
  }
  return true;
}

Rounding roundTurns(DesignState& s, Design& d) {
  double& Ns1 = s.windings[kOutput1].turns;
  Ns1 = std::trunc(s.N / s.n);
  if (!(Ns1 >= 1)) return Rounding::NoSecondaryTurn;
  s.N1 = std::trunc(Ns1 * s.n);
  if (!(s.N1 >= 1)) return Rounding::NoPrimaryTurn;
  s.windings[kPrimary].turns = s.N1;
  s.n = s.N1 / Ns1;
  s.L = s.AL_eff * (s.N1 * s.N1);
  d.windings[kPrimary].turns = s.N1;
  d.turnsRatio = s.n;
  return Rounding::Ok;
}

void updateInductance(DesignState& s, const MaterialData& material, double H) {
  const double mu = s.mui * relativePermeability(material, H, s.in.F);
  s.AL_eff = inductanceFactor(mu, s.Ae_s, s.core.le);
  s.L = s.AL_eff * (s.N1 * s.N1);
}

void refineInductance(DesignState& s, const MaterialData& material, Design& d) {
  for (int iteration = 0; iteration < 10; ++iteration) {
    operatingPointAtUmin(s, d);
    s.H = fieldStrength(s.Imax, s.N1, s.core.le);
    updateInductance(s, material, s.H);
    d.fieldPeak_Oe = s.H;
  }
}

void finalMagneticValues(DesignState& s, const MaterialData& material, Design& d) {
  const double le = s.core.le;
  s.Havg = (s.Imax - s.dI * 0.5) * kFourPiTenths * s.N1 / le * 10;
  d.fieldMean_Oe = s.Havg;
  // At zero bias, with the initial permeability and no frequency factor. The turns come in
  // before the cross-section here, as the shown figure has always been rounded.
  s.L0 = s.mui * kFourPiTenths * (s.N1 * s.N1) * s.Ae_s / le / 1000;
  d.L0_uH = s.L0;
  // Half the flux swing at Umin: the amplitude that drives the core loss.
  s.Bac = s.L * s.dI / s.N1 / s.Ae_s * 0.5;
  d.Bac_T = s.Bac;
  s.H = fieldStrength(s.Imax, s.N1, le);
  d.fieldPeak_Oe = s.H;
  // The entry at trunc(10·H), no interpolation between entries.
  const double entry = std::trunc(10 * s.H);
  s.Bmax = std::isfinite(entry) ? s.flux.at(material, static_cast<long long>(entry))
                                : std::numeric_limits<double>::quiet_NaN();
  d.Bmax_T = s.Bmax;
  d.L_uH = s.L;
  d.permeabilityKept = s.AL_eff / inductanceFactor(s.mui, s.Ae_s, s.core.le);
}

}  // namespace impulsor
