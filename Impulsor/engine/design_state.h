// What one design computation works with (units of the design: V, A, kHz, µH, µJ, mm, mm², Oe,
// T, W, °C). The stages read it and return their results as values; only the computations that
// run the stages (the automatic design and the optimization) write it, in the order the design
// goes. The skin depth, the current density and the RMS currents stay behind for the diameter
// spin buttons.
#pragma once

#include <array>

#include "core_data.h"
#include "design.h"
#include "design_request.h"
#include "permeability.h"

namespace impulsor {

struct WindingData {
  int row = 0;          // WireTable row
  double strands = 1;   // parallel strands, a whole number
  double ratio = 1;     // Rac/Rdc of the wire
  double turns = 0;     // N1 for the primary, Ns1..Ns3 for the outputs
  double Irms = 0;      // A
  double Acu = 0;       // copper cross-section in the window, mm²
  double J = 0;         // effective current density, A/mm²
  double layers = 0;    // fractional layer count
  double length_m = 0;  // one strand's length
  double R = 0;         // DC resistance at 20 °C, Ω
};

// The bus voltages: AC mains become the peak of the rectified mains.
struct Supply {
  double Umin = 0, Unom = 0, Umax = 0;
  double Urip = 0;  // the ripple assumed on the bus at Umin
  double Ue = 0;    // the lowest bus voltage, ripple included
};

// The output power with the current estimates of the output voltages, the turns ratio of the
// reflected voltage, the energy each cycle stores (µJ) and the largest transistor drop.
struct EnergyBalance {
  double Ptot = 0, n = 0, Ein = 0, Ulim = 0;
};

// The converter at Umin with one inductance: duty ratio, swing, continuity, peak current and
// the transistor drop they give.
struct UminPoint {
  double D = 0, dI = 0, k = 0, Imax = 0, Unas = 0;
};

// One core, or a stack of identical cores: µi from the single core (the stack changes neither le
// nor the material), the cross-section, inductance factor, height and volume of the stack.
struct Stack {
  double mui = 0, Ae_s = 0, AL_s = 0, OH_s = 0, Ve = 0;
};

struct DesignState {
  // Evaluate every formula step by step as written, without the shortcuts that give the same
  // results faster (the reference the fast path is checked against).
  bool plainEvaluation = false;

  ParsedInputs in;

  // Where a pass of the automatic design starts: the reflected voltage, continuity, transistor
  // drop and output voltages the previous pass reached, the inputs for the first.
  double Umirror = 0, k = 0, Unas = 0;
  std::array<double, 3> U2est{};

  Supply supply;
  EnergyBalance balance;

  CoreRecord core;
  Stack stack;
  FluxTable flux;  // B(H) of this core, built as far as the design reads it
  PermeabilityAt mur;  // µr(H) at the design's frequency

  // The magnetic design of the pass: the largest inductance the operating point allows and its
  // peak current, the turns, the inductance factor under bias and the inductance.
  double Lmax = 0, Ipk = 0;
  double N1 = 0, n = 0, AL_eff = 0, L = 0;
  UminPoint atUmin;
  double Bac = 0;
  double Pcore = 0;

  // Wires
  double delta = 0;  // skin depth, mm
  double Aeff_max = 0;
  std::array<WindingData, 4> windings{};
  std::array<double, 3> U2actual{};  // the output voltages the whole turns give

  bool present(int output) const { return in.U2[output - 1] != 0; }
};

}  // namespace impulsor
