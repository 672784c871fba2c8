#include "design_json.h"

#include <cmath>
#include <string>

#include "design.h"
#include "design_inputs.h"

namespace impulsor::cli {

namespace {

using nlohmann::ordered_json;

// A quantity the computation did not reach, or whose arithmetic gave no finite number (the
// window shows "—" for it), is null.
ordered_json number(const Quantity& value, ToSI toSI = {}) {
  if (!value || !std::isfinite(*value)) return nullptr;
  const double si = toSI(*value);
  return std::isfinite(si) ? ordered_json(si) : ordered_json();
}

// An input as the computation reads it; null when its text does not begin with a number
// (the computation would refuse it, or take an empty field as absent).
ordered_json input(const std::string& text, double parsed, ToSI toSI = {}) {
  if (!findLeadingNumber(text)) return nullptr;
  return number(parsed, toSI);
}

ordered_json inputs(const DesignInputs& shown) {
  DesignInputs in = shown;  // parseInputs rewrites the decimal commas of its argument
  const ParsedInputs p = parseInputs(in);
  ordered_json j = ordered_json::object();
  j["supply"] = in.setevoe == 1 ? "ac" : "dc";
  j["supplyVoltageMin_V"] = input(in.Umin, p.Umin);
  j["supplyVoltageNom_V"] = input(in.Unom, p.Unom);
  j["supplyVoltageMax_V"] = input(in.Umax, p.Umax);
  j["frequency_Hz"] = input(in.F, p.F, kFromKilohertz);
  j["reflectedVoltage_V"] = input(in.Umirror, p.Umirror);
  j["switchRating_V"] = input(in.Utrmax, p.Utrmax);
  j["transistor"] = in.rds == 1 ? "fet" : "bipolar";
  j["onResistance_ohm"] = input(in.Rds, p.Rds);
  j["saturationVoltage_V"] = input(in.Unas, p.Unas);
  j["currentDensity_A_per_m2"] = input(in.j, p.j, kFromAmperesPerSquareMillimetre);
  j["fillFactor"] = input(in.ko, p.ko);
  j["continuity"] = input(in.Iccm, p.continuity);
  j["stackCount"] = startsWithInteger(in.stek) ? ordered_json(p.stek) : ordered_json();
  j["ambientTemperatureMax_C"] = input(in.tamax, p.tamax);
  j["temperatureMax_C"] = input(in.tdmax, p.tdmax);
  j["racRdcMax"] = input(in.Racdc, p.Racdc);
  j["windingOrder"] = in.pri_sec == 0   ? ordered_json("primaryFirst")
                      : in.pri_sec == 1 ? ordered_json("secondariesFirst")
                                        : ordered_json();
  const std::string* U2[] = {&in.U21, &in.U22, &in.U23};
  const std::string* I2[] = {&in.I21, &in.I22, &in.I23};
  const std::string* Ud[] = {&in.Ud1, &in.Ud2, &in.Ud3};
  ordered_json outputs = ordered_json::array();
  for (std::size_t m = 0; m < 3; ++m) {
    outputs.push_back({{"voltage_V", input(*U2[m], p.U2[m])},
                       {"current_A", input(*I2[m], p.I2[m])},
                       {"diodeDrop_V", input(*Ud[m], p.Ud[m])}});
  }
  j["outputs"] = outputs;
  // The winding data the optimization takes as typed: the primary's turns, then the bare
  // diameter and the strands of the primary and of outputs 1..3.
  ordered_json diameters = ordered_json::array(), strands = ordered_json::array();
  for (int w = 0; w < 4; ++w) {
    const auto i = static_cast<std::size_t>(w);
    diameters.push_back(input(diameterText(in, w), p.d[i], kFromMillimetres));
    strands.push_back(input(strandsText(in, w), p.strands[i]));
  }
  j["windingData"] = {
      {"primaryTurns", input(in.w11, p.w11)}, {"bareDiameters_m", diameters}, {"strands", strands}};
  return j;
}

ordered_json core(const std::optional<StackOfCores>& stack) {
  if (!stack) return nullptr;
  return {{"name", stack->name},
          {"nominalSize", stack->OD0 + "-" + stack->ID0 + "-" + stack->H0},
          {"count", stack->count},
          {"outerDiameter_m", number(stack->OD_mm, kFromMillimetres)},
          {"innerDiameter_m", number(stack->ID_mm, kFromMillimetres)},
          {"height_m", number(stack->height_mm, kFromMillimetres)},
          {"initialPermeability", number(stack->initialPermeability)}};
}

ordered_json operatingPoint(const OperatingPointAt& at) {
  return {{"duty", number(at.duty)},
          {"continuity", number(at.continuity)},
          {"inputCurrent_A", number(at.inputCurrent_A)}};
}

ordered_json winding(int w, const WindingDesign& d) {
  ordered_json j = ordered_json::object();
  j["winding"] = w == 0 ? std::string("primary") : "output" + std::to_string(w);
  j["turns"] = number(d.turns);
  j["wireRow"] = d.wireRow ? ordered_json(*d.wireRow) : ordered_json();
  j["bareDiameter_m"] = number(d.bareDiameter_mm, kFromMillimetres);
  j["strands"] = number(d.strands);
  j["layers"] = number(d.layers);
  j["length_m"] = number(d.length_m);
  j["resistance_ohm"] = number(d.resistance_ohm);
  j["racRdc"] = number(d.racRdc);
  j["currentDensity_A_per_m2"] =
      number(d.currentDensity_A_per_mm2, kFromAmperesPerSquareMillimetre);
  j["copperLoss_W"] = number(d.copperLoss_W);
  j["rmsCurrent_A"] = number(d.rmsCurrent_A);
  j["peakCurrent_A"] = number(d.peakCurrent_A);
  if (w > 0) {
    j["voltage_V"] = number(d.voltage_V);
    j["reverseVoltage_V"] = number(d.reverseVoltage_V);
    j["capacitorCurrent_A"] = number(d.capacitorCurrent_A);
  }
  return j;
}

bool holdsAnything(const WindingDesign& d) {
  return d.turns || d.wireRow || d.bareDiameter_mm || d.strands || d.layers || d.length_m ||
         d.resistance_ohm || d.racRdc || d.currentDensity_A_per_mm2 || d.copperLoss_W ||
         d.voltage_V || d.reverseVoltage_V || d.capacitorCurrent_A || d.rmsCurrent_A ||
         d.peakCurrent_A;
}

}  // namespace

ordered_json designJson(const ImpulsorSession& session) {
  const Design& d = session.design();
  ordered_json j = ordered_json::object();
  j["status"] =
      session.lastStatus() ? ordered_json(static_cast<int>(*session.lastStatus())) : ordered_json();
  j["kind"] = d.kind == DesignKind::Optimization ? "optimization" : "automaticDesign";
  j["inputs"] = inputs(session.inputs());
  j["core"] = core(d.core);
  j["converter"] = {{"loadPower_W", number(d.loadPower_W)},
                    {"reflectedVoltage_V", number(d.reflectedVoltage_V)},
                    {"spikeAllowance_V", number(d.spikeAllowance_V)},
                    {"peakCurrent_A", number(d.peakCurrent_A)},
                    {"transistorDrop_V", number(d.transistorDrop_V)}};
  j["operatingPoints"] = {{"atUmin", operatingPoint(d.at[kAtUmin])},
                          {"atUnom", operatingPoint(d.at[kAtUnom])},
                          {"atUmax", operatingPoint(d.at[kAtUmax])}};
  j["magnetics"] = {{"inductance_H", number(d.L_uH, kFromMicrohenries)},
                    {"inductanceNoBias_H", number(d.L0_uH, kFromMicrohenries)},
                    {"inductanceMax_H", number(d.Lmax_uH, kFromMicrohenries)},
                    {"fieldPeak_A_per_m", number(d.fieldPeak_Oe, kFromOersteds)},
                    {"fieldMean_A_per_m", number(d.fieldMean_Oe, kFromOersteds)},
                    {"fluxDensityPeak_T", number(d.Bmax_T)},
                    {"fluxDensityAc_T", number(d.Bac_T)},
                    {"primaryTurns", number(d.windings[0].turns)},
                    {"turnsRatio", number(d.turnsRatio)},
                    {"permeabilityKept", number(d.permeabilityKept)}};
  // The primary, and each output that is present in the inputs or in the design.
  const ordered_json& typedOutputs = j["inputs"]["outputs"];
  ordered_json windings = ordered_json::array();
  for (int w = 0; w < 4; ++w) {
    const WindingDesign& wd = d.windings[static_cast<std::size_t>(w)];
    const bool typed = w > 0 && typedOutputs[static_cast<std::size_t>(w - 1)]["voltage_V"] != 0 &&
                       !typedOutputs[static_cast<std::size_t>(w - 1)]["voltage_V"].is_null();
    if (w == 0 || typed || holdsAnything(wd)) windings.push_back(winding(w, wd));
  }
  j["windings"] = windings;
  j["build"] = {{"outerDiameter_m", number(d.outerDiameter_mm, kFromMillimetres)},
                {"outerHeight_m", number(d.outerHeight_mm, kFromMillimetres)},
                {"fillFactor", number(d.fillFactor)},
                {"coolingSurface_m2", number(d.coolingSurface_cm2, kFromSquareCentimetres)}};
  j["losses"] = {{"copper_W", number(d.copperLoss_W)},
                 {"core_W", number(d.coreLoss_W)},
                 {"total_W", number(d.totalLoss_W)}};
  j["efficiency"] = number(d.efficiency_percent, kFromPercent);
  j["temperatureRise_K"] = number(d.temperatureRise_K);
  j["temperature_C"] = number(d.temperature_C);
  const OverLimits& over = d.overLimits;
  j["overLimits"] = {{"primaryCurrentDensity", over.primaryDensity},
                     {"outputCurrentDensity", over.outputDensity},
                     {"fillFactor", over.fillFactor},
                     {"temperature", over.temperature},
                     {"noSpikeAllowance", over.noSpikeAllowance}};
  return j;
}

}  // namespace impulsor::cli
