#include "magnetics.h"

#include <cmath>
#include <limits>

#include "operating_point.h"

namespace impulsor {

double fieldStrength_Oe(double current_A, double turns, double le_mm) {
  return current_A * kFourPiTenths * turns / le_mm * 10;
}

double ampereTurns(double H_Oe, double le_mm) { return H_Oe * le_mm / kFourPiTenths / 10; }

double inductance_uH(double AL_uH, double turns) { return AL_uH * (turns * turns); }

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

StackOfCores stackOfCores(const CoreRecord& core, int stek, const Stack& stack) {
  return {core.name, core.OD0,   core.ID0,   core.H0, stek,    core.OD,   core.ID,
          stack.OH_s, stack.mui, core.le,    stack.Ae_s, stack.Ve, core.Wa, stack.AL_s};
}

double biasedInductanceFactor(const DesignState& s, double H) {
  const double mu = s.stack.mui * s.mur(H);
  return inductanceFactor(mu, s.stack.Ae_s, s.core.le);
}

TurnsEstimate estimateTurns(const DesignState& s, double Hmax) {
  TurnsEstimate e;
  e.AL_eff = inductanceFactor(s.stack.mui, s.stack.Ae_s, s.core.le);
  for (int iteration = 0; iteration < 10; ++iteration) {
    e.N = std::trunc(std::sqrt(s.Lmax / e.AL_eff));
    e.H = fieldStrength_Oe(s.Ipk, e.N, s.core.le);
    if (Hmax < e.H) {
      e.withinLimit = false;
      return e;
    }
    const double from = e.AL_eff;
    e.AL_eff = biasedInductanceFactor(s, e.H);
    // The same factor again: every later iteration gives these same turns, field and factor.
    if (e.AL_eff == from && !s.plainEvaluation) break;
  }
  return e;
}

WholeTurns roundTurns(double N, double n) {
  WholeTurns t;
  t.Ns1 = std::trunc(N / n);
  if (!(t.Ns1 >= 1)) {
    t.rounding = Rounding::NoSecondaryTurn;
    return t;
  }
  t.N1 = std::trunc(t.Ns1 * n);
  if (!(t.N1 >= 1)) {
    t.rounding = Rounding::NoPrimaryTurn;
    return t;
  }
  t.n = t.N1 / t.Ns1;
  return t;
}

Refinement refineStep(const DesignState& s, double L, double Unas) {
  Refinement r;
  r.point = operatingPointAtUmin(s.in, s.supply, s.balance.Ein, s.Umirror, L, Unas);
  r.H = fieldStrength_Oe(r.point.Imax, s.N1, s.core.le);
  r.AL_eff = biasedInductanceFactor(s, r.H);
  r.L = inductance_uH(r.AL_eff, s.N1);
  return r;
}

Refinement refineInductance(const DesignState& s) {
  Refinement r{{}, 0, s.AL_eff, s.L};
  double Unas = s.Unas;
  for (int iteration = 0; iteration < 10; ++iteration) {
    const double fromL = r.L, fromUnas = Unas;
    r = refineStep(s, r.L, Unas);
    Unas = r.point.Unas;
    // A step that returns its own inductance and drop: every later step gives the same.
    if (r.L == fromL && Unas == fromUnas && !s.plainEvaluation) break;
  }
  return r;
}

FinalMagnetics finalMagneticValues(DesignState& s, const MaterialData& material) {
  const double le = s.core.le;
  const UminPoint& p = s.atUmin;
  FinalMagnetics f;
  f.Havg = fieldStrength_Oe(p.Imax - p.dI * 0.5, s.N1, le);
  // At zero bias, with the initial permeability and no frequency factor. The turns come in
  // before the cross-section here, as the shown figure has always been rounded.
  f.L0 = s.stack.mui * kFourPiTenths * (s.N1 * s.N1) * s.stack.Ae_s / le / 1000;
  // Half the flux swing at Umin: the amplitude that drives the core loss.
  f.Bac = s.L * p.dI / s.N1 / s.stack.Ae_s * 0.5;
  f.H = fieldStrength_Oe(p.Imax, s.N1, le);
  // The entry at trunc(10·H), no interpolation between entries.
  const double entry = std::trunc(10 * f.H);
  f.Bmax = std::isfinite(entry) ? s.flux.at(material, static_cast<long long>(entry))
                                : std::numeric_limits<double>::quiet_NaN();
  f.kept = s.AL_eff / inductanceFactor(s.stack.mui, s.stack.Ae_s, s.core.le);
  return f;
}

}  // namespace impulsor
