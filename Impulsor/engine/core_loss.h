// Core loss from the series' loss table, copper loss at the winding temperature, the thermal
// iteration and the efficiency. F in kHz, B in T, volume in mm³, density in g/cm³, power in W,
// temperature in °C, cooling surface in cm².
#pragma once

#include <array>
#include <optional>

#include "core_data.h"
#include "design_state.h"

namespace impulsor {

// Specific loss (W/kg) at F and Bac, log-log interpolated over the table; nullopt when one of
// the four bracketing cells has no data, the table has fewer than two rows or columns, or the
// interpolation has no finite value (two bracketing rows of the same frequency, an overflow).
std::optional<double> specificCoreLoss(const MaterialData& material, double F, double Bac);

// The core loss of the stack at F and Bac: the specific loss (W/kg) and Pcore; nullopt when
// the table gives no loss there or the loss is not finite.
struct CoreLoss {
  double Pv = 0, Pcore = 0;
};
std::optional<CoreLoss> coreLoss(const MaterialData& material, double F, double Bac,
                                 double Ve_mm3);

// The winding copper's resistance at T_C over its resistance at 20 °C.
double copperResistanceFactor(double T_C);

// Loss of one winding at the temperature rise dT over the ambient tamax.
double copperLoss(const WindingData& w, double tamax, double dT);

// The temperature rise of a surface S (cm²) that gives off P (W): (P·1000/S)^0.9, with P in mW
// per cm².
double temperatureRise(double P_W, double S_cm2);

// Five iterations of copper loss and temperature rise: the copper warms with the rise it
// causes.
struct Thermal {
  std::array<double, 4> loss{};  // of each winding
  double Pcu = 0, Ploss = 0, dT = 0, T = 0;
};
// An iteration that gives the rise it started from is a fixed point: every later one gives the
// same, and unless plain they are not run.
Thermal thermalIteration(const std::array<WindingData, 4>& windings, double Pcore, double S_cm2,
                         double tamax, bool plain = false);

// The efficiency in % of a load power with the losses of the transformer.
double efficiency(double Pload, double Ploss);

}  // namespace impulsor
