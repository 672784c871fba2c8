/*
 * Turns a session's state into ordered JSON objects, one public function each for the design, the
 * engineering check, the build sheet, the test values and the simulation rows, read from the
 * session the caller passes in. Helpers in the unnamed namespaces shape one part each, and
 * number() decides, for every computed figure, whether it goes out as an SI number or as null.
 * Units kept in the computation's own scale (millimetres, microhenries, kilohertz, percent,
 * oersteds) go through the ToSI converters, so the JSON keys carry SI suffixes. Because
 * ordered_json keeps insertion order, the key order of each object is the order of the assignments
 * here.
 */
#include "design_json.h"

#include "build_presenter.h"

#include <cmath>
#include <string>

#include "check_presenter.h"
#include "design.h"

namespace impulsor::cli {

namespace {

using nlohmann::ordered_json;

// A quantity the computation did not reach, or whose arithmetic gave no finite number (the
// window shows "—" for it), is null.
ordered_json number(const Quantity& value, ToSI toSI = {}) {
  // Two reasons give null: the optional holds nothing, or it holds a non-finite value. The finite
  // check runs again after conversion because scaling a very large finite value can itself
  // overflow to infinity.
  if (!value || !std::isfinite(*value)) return nullptr;
  const double si = toSI(*value);
  return std::isfinite(si) ? ordered_json(si) : ordered_json();
}

// An input as the computation reads it; null when its text does not begin with a number
// (the computation would refuse it, or take an empty field as absent).
ordered_json input(const std::string& text, double parsed, ToSI toSI = {}) {
  // The typed text, not the parsed value, decides presence: an empty or non-numeric field parses
  // to some number but goes out as null, while text such as "12 V" still counts because it begins
  // with a number.
  if (!findLeadingNumber(text)) return nullptr;
  return number(parsed, toSI);
}

ordered_json inputs(const DesignInputs& shown) {
  // The later text checks also read this rewritten copy, so they see the same text the parser read
  // rather than the session's original with its commas.
  DesignInputs in = shown;  // parseInputs rewrites the decimal commas of its argument
  const ParsedInputs p = parseInputs(in);
  ordered_json j = ordered_json::object();
  // Only the value 1 means an AC supply; every other value, including unset ones, is written as
  // "dc".
  j["supply"] = in.setevoe == 1 ? "ac" : "dc";
  j["supplyVoltageMin_V"] = input(in.Umin, p.Umin);
  j["supplyVoltageNom_V"] = input(in.Unom, p.Unom);
  j["supplyVoltageMax_V"] = input(in.Umax, p.Umax);
  // The frequency is typed in kilohertz, so it is scaled to hertz to match the key's unit.
  j["frequency_Hz"] = input(in.F, p.F, kFromKilohertz);
  j["reflectedVoltage_V"] = input(in.Umirror, p.Umirror);
  j["switchRating_V"] = input(in.Utrmax, p.Utrmax);
  // As with the supply, only 1 selects "fet"; anything else is reported as "bipolar".
  j["transistor"] = in.rds == 1 ? "fet" : "bipolar";
  j["onResistance_ohm"] = input(in.Rds, p.Rds);
  j["saturationVoltage_V"] = input(in.Unas, p.Unas);
  // Current density is typed per square millimetre; the key is per square metre, so the converter
  // scales it up.
  j["currentDensity_A_per_m2"] = input(in.j, p.j, kFromAmperesPerSquareMillimetre);
  j["fillFactor"] = input(in.ko, p.ko);
  // The continuity key reads the text of the Iccm field but the parsed continuity value.
  j["continuity"] = input(in.Iccm, p.continuity);
  // The stack count must begin with an integer, not just any number, and then goes out as the
  // parsed integer without the finite check of number().
  j["stackCount"] = startsWithInteger(in.stek) ? ordered_json(p.stek) : ordered_json();
  j["ambientTemperatureMax_C"] = input(in.tamax, p.tamax);
  j["temperatureMax_C"] = input(in.tdmax, p.tdmax);
  j["racRdcMax"] = input(in.Racdc, p.Racdc);
  // A winding order that matches none of the three constants is written as null rather than
  // guessed.
  j["windingOrder"] = in.pri_sec == kPrimaryFirst       ? ordered_json("primaryFirst")
                      : in.pri_sec == kSecondariesFirst ? ordered_json("secondariesFirst")
                      : in.pri_sec == kPrimaryInHalves  ? ordered_json("primaryInHalves")
                                                        : ordered_json();
  // The three output fields are gathered into arrays of pointers so that the loop below can
  // address output m by index.
  const std::string* U2[] = {&in.U21, &in.U22, &in.U23};
  const std::string* I2[] = {&in.I21, &in.I22, &in.I23};
  const std::string* Ud[] = {&in.Ud1, &in.Ud2, &in.Ud3};
  ordered_json outputs = ordered_json::array();
  // All three outputs are always written, so the array has three entries even when an output is
  // left blank; its fields are then null.
  for (std::size_t m = 0; m < 3; ++m) {
    outputs.push_back({{"voltage_V", input(*U2[m], p.U2[m])},
                       {"current_A", input(*I2[m], p.I2[m])},
                       {"diodeDrop_V", input(*Ud[m], p.Ud[m])}});
  }
  j["outputs"] = outputs;
  // The winding data the optimization takes as typed: the primary's turns, then the bare
  // diameter and the strands of the primary and of outputs 1..3.
  ordered_json diameters = ordered_json::array(), strands = ordered_json::array();
  // Index 0 is the primary and 1..3 are the outputs, matching the four slots of the parsed
  // diameters and strands.
  for (int w = 0; w < 4; ++w) {
    const auto i = static_cast<std::size_t>(w);
    diameters.push_back(input(diameterText(in, w), p.d[i], kFromMillimetres));
    strands.push_back(input(strandsText(in, w), p.strands[i]));
  }
  // The primary's turns are the only turn count taken as typed; the outputs' turns are not part of
  // the typed winding data.
  j["windingData"] = {
      {"primaryTurns", input(in.w11, p.w11)}, {"bareDiameters_m", diameters}, {"strands", strands}};
  return j;
}

// With no stack of cores chosen, the whole core entry is null rather than an object of nulls.
ordered_json core(const std::optional<StackOfCores>& stack) {
  if (!stack) return nullptr;
  // The nominal size joins the three size strings with hyphens, so sizes "20", "10" and "7" become
  // "20-10-7".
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

// Index 0 is named "primary" and 1..3 become "output1".."output3"; the voltage, reverse voltage
// and capacitor current exist only for outputs, so the primary's object has three keys fewer.
ordered_json winding(int w, const WindingDesign& d) {
  ordered_json j = ordered_json::object();
  // The primary's name is wrapped in std::string so both arms of the conditional have the same
  // type.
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

// Reports whether the computation filled any field of the winding; designJson uses it to keep an
// output that the design produced even when its voltage was not typed. A field that holds a
// non-finite value still counts as filled here.
bool holdsAnything(const WindingDesign& d) {
  return d.turns || d.wireRow || d.bareDiameter_mm || d.strands || d.layers || d.length_m ||
         d.resistance_ohm || d.racRdc || d.currentDensity_A_per_mm2 || d.copperLoss_W ||
         d.voltage_V || d.reverseVoltage_V || d.capacitorCurrent_A || d.rmsCurrent_A ||
         d.peakCurrent_A;
}

// ---- the engineering check ----

constexpr const char* kWindingKeys[4] = {"primary", "output1", "output2", "output3"};
// The index order must match the order of the check's per-voltage results, since the same index
// picks both the key and the result.
constexpr const char* kVoltageKeys[3] = {"atUmin", "atUnom", "atUmax"};

// The verdict in words as impulsor-design.schema.json fixes them ($defs/verdictText): the
// window's Russian words, in every language of the run, as the keys beside them are; the window
// itself (verdictText) says them in the language of the run.
std::string verdictWords(Verdict v) {
  // The words are fixed in Russian whatever language the run uses, so a reader of the JSON can
  // compare them as constants.
  switch (v) {
    case Verdict::Ok:
      return "в норме";
    case Verdict::Attention:
      return "внимание";
    case Verdict::Fails:
      return "не проходит";
  }
  // Reached only for a value outside the three named verdicts; the words are then empty.
  return {};
}

// The verdict first, as key and as words, then the item's figures.
ordered_json checkItem(Verdict v) {
  // Every check section begins with these two keys; the section's figures are added after them, so
  // they come first in the output.
  return {{"verdict", std::string(verdictKey(v))}, {"verdictText", verdictWords(v)}};
}

// Maps an optional result through a writer, giving null when the result is absent; checkJson
// passes the section functions themselves as writers.
template <typename Item, typename Write>
ordered_json each(const std::optional<Item>& item, Write write) {
  return item ? write(*item) : ordered_json();
}

ordered_json proximity(const ProximityCheck& c) {
  ordered_json j = checkItem(c.verdict);
  ordered_json windings = ordered_json::array();
  // Position i names the winding through kWindingKeys, so a winding without a result stays in the
  // array as null and later windings keep their positions.
  for (std::size_t i = 0; i < c.windings.size(); ++i) {
    windings.push_back(each(c.windings[i], [i](const WindingProximity& w) {
      return ordered_json{{"winding", kWindingKeys[i]},
                          {"layers", number(w.layers)},
                          {"porosity", number(w.porosity)},
                          {"penetration", number(w.penetration)},
                          {"harmonics", w.harmonics},
                          {"resistanceFactor", number(w.factor)},
                          {"classicRacRdc", number(w.classicFactor)},
                          {"copperLoss_W", number(w.copperLoss_W)},
                          {"classicCopperLoss_W", number(w.classicCopperLoss_W)},
                          {"lossRatio", number(w.lossRatio)},
                          {"toroidResistanceFactor", number(w.toroidFactor)},
                          {"toroidResistanceFactorAtAmbient", number(w.toroidFactorAtAmbient)},
                          {"toroidResistanceFactorAtLimit", number(w.toroidFactorAtLimit)},
                          {"toroidHarmonics", w.toroidHarmonics},
                          {"toroidConverged", w.toroidConverged},
                          {"toroidCopperLoss_W", number(w.toroidCopperLoss_W)},
                          {"turnsSplitAcrossLayers", w.splitTurns}};
    }));
  }
  j["windings"] = windings;
  j["copperLoss_W"] = number(c.copperLoss_W);
  j["classicCopperLoss_W"] = number(c.classicCopperLoss_W);
  j["largestLossRatio"] = number(c.largestFactor);
  j["toroidCopperLoss_W"] = number(c.toroidCopperLoss_W);
  j["largestToroidRatio"] = number(c.largestToroidRatio);
  return j;
}

ordered_json coreLoss(const CoreLossCheck& c) {
  ordered_json j = checkItem(c.verdict);
  for (std::size_t v = 0; v < c.at.size(); ++v) {
    j[kVoltageKeys[v]] = each(c.at[v], [](const CoreLossAtVoltage& at) {
      return ordered_json{{"fluxDensityAc_T", number(at.Bac_T)},
                          {"specificLoss_W_per_kg", number(at.specific_W_per_kg)},
                          {"coreLoss_W", number(at.coreLoss_W)}};
    });
  }
  // The worst index selects one of the three voltage keys, so it must lie in 0..2.
  j["worst"] = kVoltageKeys[c.worst];
  j["worstLoss_W"] = number(c.worstLoss_W);
  j["classicLoss_W"] = number(c.classicLoss_W);
  return j;
}

ordered_json temperature(const TemperatureCheck& t) {
  ordered_json j = checkItem(t.verdict);
  j["totalLoss_W"] = number(t.totalLoss_W);
  j["temperatureRise_K"] = number(t.rise_K);
  j["temperature_C"] = number(t.temperature_C);
  j["toroidTemperatureRise_K"] = number(t.toroidRise_K);
  j["toroidTemperature_C"] = number(t.toroidTemperature_C);
  j["classicTemperature_C"] = number(t.classicTemperature_C);
  j["temperatureMax_C"] = number(t.limit_C);
  j["balanceTemperature_C"] = number(t.balanceTemperature_C);
  // The balance rise is written only when a balance temperature exists; with no balance the check
  // reports thermal runaway instead.
  j["balanceTemperatureRise_K"] = t.balanceTemperature_C ? number(t.balanceRise_K) : ordered_json();
  j["thermalRunaway"] = !t.balanceTemperature_C.has_value();
  // The wound surface is converted by hand from square centimetres to square metres, so 50 cm²
  // becomes 0.005 m².
  j["woundSurface_m2"] = number(t.woundSurface_cm2 * 1e-4);
  j["woundRuleTemperature_C"] = number(t.woundRuleTemperature_C);
  j["transformerLoss_W"] = number(t.transformerLoss_W);
  j["clampLoss_W"] = number(t.clampLoss_W);
  // Efficiencies are kept in percent by the check and pass through the percent converter for the
  // JSON.
  j["efficiency"] = number(t.efficiency_percent, kFromPercent);
  j["efficiencyWithClamp"] = number(t.efficiencyWithClamp_percent, kFromPercent);
  return j;
}

ordered_json leakage(const LeakageCheck& l) {
  ordered_json j = checkItem(l.verdict);
  j["leakageInductance_H"] = number(l.leakage_uH, kFromMicrohenries);
  j["leakageShare"] = number(l.leakageShare);
  j["energy_J"] = number(l.energy_uJ, kFromMicrojoules);
  j["spike_V"] = number(l.spike_V);
  j["nodeCapacitance_F"] = number(l.nodeCapacitance_pF, kFromPicofarads);
  j["spikeAllowance_V"] = number(l.allowance_V);
  j["fitsWithoutClamp"] = l.fitsWithoutClamp;
  j["clampLoss_W"] = number(l.clampLoss_W);
  // The clamp's share of the loss is written only when there is a clamp loss; otherwise it is null
  // whatever the share holds.
  j["clampLossShare"] = l.clampLoss_W ? number(l.clampLossShare) : ordered_json();
  j["toroidLeakageInductance_H"] = number(l.toroidLeakage_uH, kFromMicrohenries);
  j["toroidLeakageShare"] = number(l.toroidLeakageShare);
  j["toroidEnergy_J"] = number(l.toroidEnergy_uJ, kFromMicrojoules);
  j["toroidSpike_V"] = number(l.toroidSpike_V);
  j["toroidFitsWithoutClamp"] = l.toroidFitsWithoutClamp;
  j["toroidClampLoss_W"] = number(l.toroidClampLoss_W);
  j["toroidClampLossShare"] = l.toroidClampLoss_W ? number(l.toroidClampLossShare) : ordered_json();
  // Switching times are held in microseconds and scaled by 1e-6 here, so 0.2 µs becomes 2e-7 s.
  j["turnOffTime_s"] = number(l.turnOffTime_us * 1e-6);
  j["turnOnTime_s"] = number(l.turnOnTime_us * 1e-6);
  return j;
}

ordered_json copper(const CopperConstantsCheck& c) {
  ordered_json j = checkItem(c.verdict);
  ordered_json windings = ordered_json::array();
  for (std::size_t i = 0; i < c.windings.size(); ++i) {
    windings.push_back(each(c.windings[i], [i](const WindingCopper& w) {
      return ordered_json{{"winding", kWindingKeys[i]},
                          {"resistance20_ohm", number(w.resistance_ohm)},
                          {"classicResistance20_ohm", number(w.classicResistance_ohm)},
                          {"copperLoss_W", number(w.copperLoss_W)},
                          {"classicCopperLoss_W", number(w.classicCopperLoss_W)}};
    }));
  }
  j["windings"] = windings;
  j["copperLoss_W"] = number(c.copperLoss_W);
  j["classicCopperLoss_W"] = number(c.classicCopperLoss_W);
  j["difference"] = number(c.difference_percent, kFromPercent);
  return j;
}

ordered_json insulation(const InsulationCheck& c) {
  ordered_json j = checkItem(c.verdict);
  j["fits"] = c.fits;
  ordered_json diameters = ordered_json::array();
  // Every outer diameter is written in order, with null for one that was not reached, so positions
  // still match the windings.
  for (const auto& d : c.outerDiameter_mm) diameters.push_back(number(d, kFromMillimetres));
  j["outerDiameters_m"] = diameters;
  j["freeHoleDiameter_m"] = number(c.freeHoleDiameter_mm, kFromMillimetres);
  j["classicFreeHoleDiameter_m"] = number(c.classicFreeHoleDiameter_mm, kFromMillimetres);
  j["outerFill"] = number(c.outerFill);
  j["classicOuterFill"] = number(c.classicOuterFill);
  j["fillFactor"] = number(c.fillFactor);
  return j;
}

}  // namespace

// The overall verdict and its words are null when the check yields no verdict; each of the six
// sections is null when that part of the check was not run.
ordered_json checkJson(const EngineeringCheck& check) {
  ordered_json j = ordered_json::object();
  const std::optional<Verdict> v = check.verdict();
  j["verdict"] = v ? ordered_json(std::string(verdictKey(*v))) : ordered_json();
  j["verdictText"] = v ? ordered_json(verdictWords(*v)) : ordered_json();
  j["proximity"] = each(check.proximity, proximity);
  j["coreLoss"] = each(check.coreLoss, coreLoss);
  j["temperature"] = each(check.temperature, temperature);
  j["leakage"] = each(check.leakage, leakage);
  j["copper"] = each(check.copper, copper);
  j["insulation"] = each(check.insulation, insulation);
  return j;
}

namespace {

// Gives the JSON name of a wire end; a value outside the six named terminals gives an empty key.
std::string_view terminalKey(Terminal terminal) {
  switch (terminal) {
    case Terminal::Supply:
      return "supply";
    case Terminal::Switch:
      return "switch";
    case Terminal::NextHalf:
      return "nextHalf";
    case Terminal::PreviousHalf:
      return "previousHalf";
    case Terminal::OutputReturn:
      return "outputReturn";
    case Terminal::Rectifier:
      return "rectifier";
  }
  return {};
}

// The three bounds are converted without the null handling of number(), so a band always writes
// three numbers.
ordered_json band(const Band& b, ToSI toSI = {}) {
  return {{"nominal", toSI(b.nominal)}, {"least", toSI(b.least)}, {"most", toSI(b.most)}};
}

}  // namespace

// The verdict is computed even without a build sheet, from the design, the last status and the
// check; without a sheet only the verdict keys and a null windings entry are written.
ordered_json buildJson(const ImpulsorSession& session) {
  const std::optional<BuildSheet> sheet = session.buildSheet();
  const VerdictLine verdict =
      buildVerdict(session.design(), session.lastStatus(), session.check(), sheet);
  ordered_json j = ordered_json::object();
  j["verdict"] = std::string(buildVerdictKey(verdict.verdict));
  j["verdictText"] = verdict.text;
  j["reasons"] = verdict.reasons;
  if (!sheet) {
    j["windings"] = nullptr;
    return j;
  }
  // Sheet figures such as the lead length and tape thickness are written converted but without the
  // null check, since the sheet holds them as plain values.
  j["leadLength_m"] = kFromMillimetres(sheet->leadLength_mm);
  j["tapeThickness_m"] = kFromMillimetres(sheet->tape_mm);
  j["tapeWraps"] = sheet->tapeWraps;
  j["freeHoleWithTape_m"] = number(sheet->freeHoleWithTape_mm, kFromMillimetres);
  ordered_json windings = ordered_json::array();
  for (const WindingBuild& b : sheet->windings) {
    // The dot is always reported at the start of each winding, so the start terminal marks the
    // winding's polarity.
    windings.push_back({{"winding", b.winding},
                        {"section", b.section},
                        {"inHalves", b.inHalves},
                        {"start", terminalKey(b.start)},
                        {"finish", terminalKey(b.finish)},
                        {"dotAt", "start"},
                        {"turns", b.turns},
                        {"strands", b.strands},
                        {"bareDiameter_m", kFromMillimetres(b.bareDiameter_mm)},
                        {"insulatedDiameter_m", kFromMillimetres(b.insulatedDiameter_mm)},
                        {"tripleInsulated", b.tripleInsulated},
                        {"turnsPerLayer", b.turnsPerLayer},
                        {"bundlesSplit", b.bundlesSplit},
                        {"moreLayers", b.moreLayers},
                        {"fits", b.fits},
                        {"lastLayerTurns", b.lastLayerTurns},
                        {"loneLastTurn", b.loneLastTurn},
                        {"strandLength_m", b.strandLength_m},
                        {"cutLength_m", b.cutLength_m}});
  }
  j["windings"] = windings;
  return j;
}

// Test values come from the build sheet, so without a sheet the whole entry is null.
ordered_json testsJson(const ImpulsorSession& session) {
  const std::optional<BuildSheet> sheet = session.buildSheet();
  if (!sheet) return nullptr;
  const TestValues& t = sheet->tests;
  ordered_json j = ordered_json::object();
  j["L0_H"] = band(t.L0_uH, kFromMicrohenries);
  j["L0TestFrequency_Hz"] = kFromKilohertz(t.L0Frequency_kHz);
  j["L0TestVoltage_V"] = t.L0Voltage_V;
  // The inductance under bias is written only when its nominal value is positive; zero or less
  // gives null.
  j["L_H"] = t.L_uH.nominal > 0 ? band(t.L_uH, kFromMicrohenries) : ordered_json();
  j["biasCurrent_A"] = t.biasCurrent_A;
  j["LTestFrequency_Hz"] = kFromKilohertz(t.LFrequency_kHz);
  j["leakage_H"] = t.leakage_uH ? band(*t.leakage_uH, kFromMicrohenries) : ordered_json();
  ordered_json resistances = ordered_json::array();
  for (const WindingResistanceTest& r : t.resistances)
    resistances.push_back({{"winding", r.winding}, {"resistanceAt20C_ohm", band(r.resistance_ohm)}});
  j["resistances"] = resistances;
  j["turnsRatios"] = t.turnsRatios;
  // The hipot test is optional on the sheet and becomes null when the sheet has none.
  j["hipot"] = t.hipot ? ordered_json{{"voltage_V", t.hipot->voltage_V},
                                      {"frequency_Hz", t.hipot->frequency_Hz},
                                      {"duration_s", t.hipot->duration_s}}
                       : ordered_json();
  return j;
}

ordered_json simulationJson(const ImpulsorSession& session) {
  ordered_json j = ordered_json::object();
  // The simulation is dereferenced without a check, so this must only be called when the session
  // holds one.
  const Simulation& simulation = *session.simulation();
  j["problem"] = simulation.problem ? ordered_json(*simulation.problem) : ordered_json();
  ordered_json rows = ordered_json::array();
  for (const SimulationRow& row :
       simulationRows(session.design(), session.check(), simulation)) {
    // The difference is relative to the design value: design 10 and simulated 11 give (11 - 10) /
    // 10 = 0.1.
    rows.push_back({{"quantity", row.quantity},
                    {"design", row.designValue},
                    {"simulated", row.simulatedValue},
                    {"difference", (row.simulatedValue - row.designValue) / row.designValue}});
  }
  j["rows"] = rows;
  return j;
}

ordered_json designJson(const ImpulsorSession& session) {
  const Design& d = session.design();
  ordered_json j = ordered_json::object();
  // The status is the integer value of the last run's status, or null when there has been no run
  // yet.
  j["status"] =
      session.lastStatus() ? ordered_json(static_cast<int>(*session.lastStatus())) : ordered_json();
  j["kind"] = d.kind == DesignKind::Optimization ? "optimization" : "automaticDesign";
  // The inputs are written before the windings because the winding loop below reads the typed
  // output voltages back out of this entry.
  j["inputs"] = inputs(session.inputs());
  j["core"] = core(d.core);
  j["converter"] = {{"loadPower_W", number(d.loadPower_W)},
                    {"reflectedVoltage_V", number(d.reflectedVoltage_V)},
                    {"spikeAllowance_V", number(d.spikeAllowance_V)},
                    {"peakCurrent_A", number(d.peakCurrent_A)},
                    {"transistorDrop_V", number(d.transistorDrop_V)}};
  // One operating point for each supply voltage, keyed in the same min, nominal, max order as the
  // check sections.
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
    // An output counts as typed when its voltage went out as a number other than zero; the null
    // test is needed because a null JSON value compares unequal to 0. The reference into j is read
    // only here, before j gains the windings key.
    const bool typed = w > 0 && typedOutputs[static_cast<std::size_t>(w - 1)]["voltage_V"] != 0 &&
                       !typedOutputs[static_cast<std::size_t>(w - 1)]["voltage_V"].is_null();
    // The primary is always listed; output 2 with an empty voltage field and no computed figures
    // is left out, so the array can hold one to four windings.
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
  // The over-limit flags are written as they are, without null handling, one per limit the design
  // can exceed.
  j["overLimits"] = {{"primaryCurrentDensity", over.primaryDensity},
                     {"outputCurrentDensity", over.outputDensity},
                     {"fillFactor", over.fillFactor},
                     {"temperature", over.temperature},
                     {"noSpikeAllowance", over.noSpikeAllowance}};
  return j;
}

}  // namespace impulsor::cli
