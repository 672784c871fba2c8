/*
 * Turns a finished flyback transformer design into a MAS document in JSON. masExport first checks
 * that every value it needs is present and usable, then fills a MasExport record in order: the
 * windings, the toroid core and its powder material (saturation found on the series' permeability
 * curve, the loss table as points), the requirements, three operating points with piecewise-linear
 * currents and voltages, and the results. Any gap stops it early with the refusal set and the
 * record only partly filled. masDocument then writes the record as ordered JSON in three sections,
 * inputs, magnetic and outputs; masRefusalText gives the user's message for a refusal, and
 * writeMasFile stores the text.
 */
#include "mas_export.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "constants.h"
#include "core_loss.h"
#include "decimal_text.h"
#include "operating_point.h"
#include "permeability.h"
#include "text_file.h"
#include "text_format.h"
#include "translation.h"
#include "wire_table.h"

namespace impulsor {

namespace {

using nlohmann::ordered_json;

// 1 Oe is 1000/(4π) A/m; and µ0 times 1 Oe is 10⁻⁴ T.
constexpr double kAmperePerMetrePerOersted = 1000 / (4 * kPi);
constexpr double kTeslaPerOerstedInVacuum = 1e-4;
// The series' curve is followed in the design's own steps of field strength (permeability.h),
// at most this far: a curve that has not fallen to a tenth by then never will on its end segment.
constexpr double kFieldStep_Oe = 0.1;
// With 0.1 Oe steps this allows up to a million lookups of the curve before giving up.
constexpr double kFarthestField_Oe = 100000;
// The format asks for at least this many points of a loss table.
constexpr std::size_t kLeastLossPoints = 4;

// Paired by index with the bus voltages below: Ue, Unom, Umax.
const char* const kPointNames[3] = {"Umin", "Unom", "Umax"};

// The same name appears in the coil's windings and in each operating point's excitations, so both
// lists refer to one winding; w = 2 gives "output 2".
std::string windingName(int w) {
  return w == kPrimary ? std::string("primary") : "output " + std::to_string(w);
}

// ---- numbers ---------------------------------------------------------------------------------

// A nominal size as the series file writes it ("27.7"), in mm; empty where it holds no number.
std::optional<double> nominalSize_mm(const std::string& text) {
  // A copy, because replaceCommas works in place: "27,7" becomes "27.7" before the number is read.
  std::string decimal = text;
  replaceCommas(decimal);
  const std::optional<double> value = findLeadingNumber(decimal);
  // Zero, negative or non-finite sizes give nullopt, so callers fall back to the measured
  // dimension.
  if (value && *value > 0 && std::isfinite(*value)) return value;
  return std::nullopt;
}

// The value of a piecewise-linear periodic signal at t (a share of the period, 0 ≤ t < 1): at a
// jump, the value after it.
double valueAt(const std::vector<Breakpoint>& p, double t) {
  for (std::size_t j = 0; j + 1 < p.size(); ++j) {
    const Breakpoint& a = p[j];
    const Breakpoint& b = p[j + 1];
    if (t >= a.time && t < b.time)
      return a.value_A + (b.value_A - a.value_A) * (t - a.time) / (b.time - a.time);
  }
  // Past the last corner, on towards the first one a period later.
  const Breakpoint& a = p.back();
  // From the last corner to the first corner one period later; when the last corner sits at time
  // 1, t < 1 never reaches this part.
  const double span = p.front().time + 1 - a.time;
  // A t that matched no segment yet lies before the last corner can only be before the first
  // corner, and gets the first corner's value, as does a span that is not positive.
  if (!(span > 0) || t < a.time) return p.front().value_A;
  return a.value_A + (p.front().value_A - a.value_A) * (t - a.time) / span;
}

// The extremes are taken from the corners alone, since the signal is linear between them. offset
// and rms come from PeriodicWaveform and are 0 when it cannot be built from these corners. The
// corners are moved into the signal last because valueAt still samples them.
MasSignal signalOf(const char* label, double duty, std::vector<Breakpoint> corners) {
  MasSignal s;
  s.label = label;
  s.dutyCycle = duty;
  const std::optional<PeriodicWaveform> waveform = PeriodicWaveform::from(corners);
  double highest = corners.front().value_A, lowest = highest;
  for (const Breakpoint& c : corners) {
    highest = std::max(highest, c.value_A);
    lowest = std::min(lowest, c.value_A);
  }
  s.peakToPeak = highest - lowest;
  // For a voltage of +300 then −100: peak 300, peakToPeak 400, positivePeak 300, negativePeak
  // −100.
  s.peak = std::max(std::fabs(highest), std::fabs(lowest));
  s.positivePeak = std::max(0.0, highest);
  s.negativePeak = std::min(0.0, lowest);
  s.offset = waveform ? waveform->dc() : 0;
  s.rms = waveform ? waveform->rms() : 0;
  s.samples.reserve(kMasSamples);
  for (int i = 0; i < kMasSamples; ++i)
    s.samples.push_back(valueAt(corners, static_cast<double>(i) / kMasSamples));
  s.corners = std::move(corners);
  return s;
}

}  // namespace

// Integrates B = µ0·µi·∫factor dH by trapezoids in kFieldStep_Oe steps from H = 0 until the
// permeability factor falls to kSaturationPermeabilityShare, returning the flux in T and that
// field in A/m. hint is carried from one tableFactor call to the next. A non-finite factor, or a
// curve that never falls that far, gives nullopt.
std::optional<MasSaturation> masSaturation(const MaterialData& m, double mui) {
  int hint = 0;
  double H = 0, integral = 0;
  double f = tableFactor(m.muH, m.lastH, 0, &hint);
  while (H < kFarthestField_Oe) {
    const double next = tableFactor(m.muH, m.lastH, H + kFieldStep_Oe, &hint);
    if (!std::isfinite(next)) return std::nullopt;
    if (next <= kSaturationPermeabilityShare) {
      // Within this step, the factor taken linearly to the share.
      const double part = f > next ? (f - kSaturationPermeabilityShare) / (f - next) : 0;
      integral += (f + kSaturationPermeabilityShare) / 2 * part * kFieldStep_Oe;
      const double field = H + part * kFieldStep_Oe;
      // With µi = 60 and an integral of 50 Oe: 1e-4 × 60 × 50 = 0.3 T.
      return MasSaturation{kTeslaPerOerstedInVacuum * mui * integral,
                           field * kAmperePerMetrePerOersted};
    }
    integral += (f + next) / 2 * kFieldStep_Oe;
    H += kFieldStep_Oe;
    f = next;
  }
  return std::nullopt;
}

namespace {

// The cells of the loss table with a loss, per volume; a frequency and flux density met twice (a
// series may repeat a frequency row) once.
std::vector<MasLossPoint> lossPoints(const MaterialData& m) {
  // The table's cells are multiplied by this to give W/m³, so they are taken as losses per kg,
  // with ro × 1000 as kg/m³.
  const double density_kg_per_m3 = m.ro * 1000;
  std::vector<MasLossPoint> points;
  // Row 0 holds the flux densities and column 0 the frequencies in kHz; both loops are bounded by
  // the filled count and by the array's size.
  for (int i = 1; i <= m.lastF && i < kLossRows; ++i) {
    for (int j = 1; j <= m.nB && j < kLossColumns; ++j) {
      const auto row = static_cast<std::size_t>(i), column = static_cast<std::size_t>(j);
      const MasLossPoint p{m.loss[row][0] * 1000, m.loss[0][column],
                           m.loss[row][column] * density_kg_per_m3};
      // The sum is non-finite when any of the three is, so one test covers all three; zero or
      // negative cells are empty ones.
      if (!(p.frequency_Hz > 0 && p.fluxDensity_T > 0 && p.loss_W_per_m3 > 0) ||
          !std::isfinite(p.frequency_Hz + p.fluxDensity_T + p.loss_W_per_m3))
        continue;
      // A quadratic search for repeats; the first cell met for a frequency and flux density is
      // kept.
      const bool seen = std::any_of(points.begin(), points.end(), [&](const MasLossPoint& q) {
        return q.frequency_Hz == p.frequency_Hz && q.fluxDensity_T == p.fluxDensity_T;
      });
      if (!seen) points.push_back(p);
    }
  }
  return points;
}

// Every winding value masExport reads later is checked here, and wireRow must index kWireTable.
bool windingKnown(const WindingDesign& w) {
  return present(w.turns) && *w.turns > 0 && present(w.strands) && *w.strands > 0 && w.wireRow &&
         *w.wireRow >= 0 && *w.wireRow < kWireCount && present(w.bareDiameter_mm) &&
         present(w.resistance_ohm) && present(w.copperLoss_W) && present(w.racRdc) && *w.racRdc > 0;
}

// ---- the text --------------------------------------------------------------------------------

ordered_json tolerance(double nominal) { return ordered_json{{"nominal", nominal}}; }

// The DC value is written both as offset and as average.
ordered_json signalJson(const MasSignal& s) {
  ordered_json processed{{"label", s.label},
                         {"dutyCycle", s.dutyCycle},
                         {"peakToPeak", s.peakToPeak},
                         {"peak", s.peak},
                         {"positivePeak", s.positivePeak},
                         {"negativePeak", s.negativePeak},
                         {"offset", s.offset},
                         {"average", s.offset},
                         {"rms", s.rms}};
  // Only the evenly spaced samples are written; the corners are not.
  return ordered_json{{"processed", processed}, {"waveform", {{"data", s.samples}}}};
}

// All permeability, loss and saturation points are stated at kSeriesDataTemperature_C.
ordered_json materialJson(const MasMaterial& m) {
  ordered_json incremental = ordered_json::array();
  for (const MasPermeabilityPoint& p : m.incremental)
    incremental.push_back({{"value", p.permeability},
                           {"temperature", kSeriesDataTemperature_C},
                           {"magneticFieldDcBias", p.field_A_per_m}});
  ordered_json points = ordered_json::array();
  for (const MasLossPoint& p : m.losses) {
    // The makers' loss curves are of a sinusoidal flux of this amplitude.
    const ordered_json flux{
        {"processed", {{"label", "sinusoidal"}, {"peak", p.fluxDensity_T}, {"offset", 0}}}};
    points.push_back(
        {{"magneticFluxDensity", {{"frequency", p.frequency_Hz}, {"magneticFluxDensity", flux}}},
         {"temperature", kSeriesDataTemperature_C},
         {"value", p.loss_W_per_m3},
         {"origin", "datasheet"}});
  }
  // volumetricLosses.default is an array holding the one array of points.
  ordered_json j{
      {"type", "commercial"},
      {"material", "powder"},
      {"name", m.name},
      // The series file names no maker: the series is the only reference there is.
      {"manufacturerInfo", {{"name", ""}, {"reference", m.name}}},
      {"permeability",
       {{"initial", {{"value", m.initialPermeability}, {"temperature", kSeriesDataTemperature_C}}},
        {"incremental", incremental}}},
      {"saturation", ordered_json::array({{{"magneticFluxDensity", m.saturationFlux_T},
                                           {"magneticField", m.saturationField_A_per_m},
                                           {"temperature", kSeriesDataTemperature_C}}})},
      {"resistivity",
       ordered_json::array({{{"value", kPowderAlloyResistivity_ohm_m},
                             {"temperature", kPowderAlloyResistivityTemperature_C}}})},
      {"density", m.density_kg_per_m3},
      // One method valid for every shape: the table of points.
      {"volumetricLosses", {{"default", ordered_json::array({points})}}}};
  return j;
}

// The core is written as a custom toroid: A, B and C are the outer diameter, inner diameter and
// height of one core in metres, with the count as numberStacks and no gap. The windings follow
// e.windings, the same order as every point's excitations.
ordered_json magneticJson(const MasExport& e) {
  const MasCore& c = e.core;
  ordered_json shape{{"type", "custom"},
                     {"family", "t"},
                     {"magneticCircuit", "closed"},
                     {"name", c.shapeName},
                     {"dimensions", {{"A", c.A_m}, {"B", c.B_m}, {"C", c.C_m}}}};
  ordered_json core{{"name", c.name},
                    {"functionalDescription",
                     {{"type", "toroidal"},
                      {"material", materialJson(c.material)},
                      {"shape", shape},
                      {"gapping", ordered_json::array()},
                      {"numberStacks", c.stack}}}};
  ordered_json windings = ordered_json::array();
  for (const MasWinding& w : e.windings) {
    windings.push_back({{"name", w.name},
                        {"numberTurns", w.turns},
                        {"numberParallels", w.parallels},
                        {"isolationSide", w.primarySide ? "primary" : "secondary"},
                        {"wire",
                         {{"type", "round"},
                          {"material", "copper"},
                          {"conductingDiameter", tolerance(w.conductingDiameter_m)},
                          {"outerDiameter", tolerance(w.outerDiameter_m)}}}});
  }
  return ordered_json{{"core", core},
                      {"coil", {{"bobbin", "basic"}, {"functionalDescription", windings}}}};
}

ordered_json inputsJson(const MasExport& e) {
  const MasRequirements& r = e.requirements;
  ordered_json ratios = ordered_json::array();
  for (const double n : r.turnsRatios) ratios.push_back(tolerance(n));
  ordered_json sides = ordered_json::array();
  for (const MasWinding& w : e.windings) sides.push_back(w.primarySide ? "primary" : "secondary");
  const ordered_json requirements{
      {"magnetizingInductance", {{"nominal", r.inductance_H}, {"maximum", r.largestInductance_H}}},
      {"turnsRatios", ratios},
      {"isolationSides", sides},
      {"operatingTemperature", {{"maximum", r.temperatureLimit_C}}},
      {"topology", "flybackConverter"}};
  ordered_json points = ordered_json::array();
  for (const MasOperatingPoint& p : e.operatingPoints) {
    ordered_json excitations = ordered_json::array();
    for (const MasExcitation& x : p.excitations) {
      excitations.push_back({{"name", x.winding},
                             {"frequency", p.frequency_Hz},
                             {"current", signalJson(x.current)},
                             {"voltage", signalJson(x.voltage)}});
    }
    points.push_back({{"name", p.name},
                      {"conditions", {{"ambientTemperature", p.ambient_C}}},
                      {"excitationsPerWinding", excitations}});
  }
  return ordered_json{{"designRequirements", requirements}, {"operatingPoints", points}};
}

// A one-element array: core and winding losses are written only when positive; the temperature is
// always written.
ordered_json outputsJson(const MasExport& e) {
  const MasResults& r = e.results;
  constexpr const char* kOrigin = "simulation";
  ordered_json core{{"origin", kOrigin},
                    {"methodUsed", "series loss table at F and Bac"},
                    {"temperature", r.temperature_C},
                    {"coreLosses", r.coreLoss_W}};
  // Per-volume and per-mass losses are written only when masExport found them (non-zero).
  if (r.coreLoss_W_per_m3 > 0) core["volumetricLosses"] = r.coreLoss_W_per_m3;
  if (r.coreLoss_W_per_kg > 0) core["massLosses"] = r.coreLoss_W_per_kg;
  ordered_json perWinding = ordered_json::array();
  ordered_json resistances = ordered_json::array();
  for (const MasWindingLoss& w : r.windings) {
    ordered_json element{{"name", w.name},
                         {"ohmicLosses",
                          {{"origin", kOrigin},
                           {"methodUsed", "RMS current in the DC resistance"},
                           {"losses", w.dcLoss_W}}}};
    // The rest of the design's loss is its skin effect, taken at the switching frequency.
    element["skinEffectLosses"] = {{"origin", kOrigin},
                                   {"methodUsed", "Rac/Rdc of one wire at F"},
                                   {"lossesPerHarmonic", {w.loss_W - w.dcLoss_W}},
                                   {"harmonicFrequencies", {r.frequency_Hz}}};
    // The skin part is the total loss less the DC part, as one harmonic at F.
    perWinding.push_back(element);
    resistances.push_back(w.resistance_ohm);
  }
  ordered_json output = ordered_json::object();
  if (r.coreLoss_W > 0) output["coreLosses"] = core;
  if (r.copperLoss_W > 0) {
    output["windingLosses"] = {{"origin", kOrigin},
                               {"methodUsed", "RMS currents, Rac/Rdc at F, copper at temperature"},
                               {"temperature", r.temperature_C},
                               {"windingLosses", r.copperLoss_W},
                               {"windingLossesPerWinding", perWinding},
                               {"dcResistancePerWinding", resistances}};
  }
  output["temperature"] = {{"origin", kOrigin},
                           {"methodUsed", "temperature rise of the cooling surface"},
                           {"maximumTemperature", r.temperature_C}};
  return ordered_json::array({output});
}

}  // namespace

// Each refusal returns a copy of e with the reason set, holding whatever was filled before it.
MasExport masExport(const Design& d, const MaterialData& material, const std::string& seriesName) {
  MasExport e;
  const auto refused = [&e](MasRefusal why) {
    e.refusal = why;
    return e;
  };
  // The reflected voltage must be positive because it divides the volt-second balance below.
  if (!d.core || !d.inputs || !present(d.efficiency_percent) || !present(d.L_uH) ||
      !present(d.Lmax_uH) || !present(d.temperature_C) || !present(d.coreLoss_W) ||
      !present(d.copperLoss_W) || !present(d.reflectedVoltage_V) || !(*d.reflectedVoltage_V > 0) ||
      !windingKnown(d.windings[kPrimary]))
    return refused(MasRefusal::NoDesign);
  for (const OperatingPointAt& at : d.at) {
    // Duty must be strictly between 0 and 1, and continuity in [0, 1): k = 1 would leave no ramp.
    if (!present(at.duty) || !present(at.continuity) || !present(at.peakCurrent_A) ||
        !(*at.duty > 0 && *at.duty < 1) || !(*at.continuity >= 0 && *at.continuity < 1))
      return refused(MasRefusal::NoDesign);
  }
  const ParsedInputs& in = *d.inputs;
  const StackOfCores& stack = *d.core;

  // The windings: the primary, then each output the design has.
  std::vector<int> written;
  // Outputs without turns or a voltage are left out, but an output with both that is otherwise
  // incomplete refuses the whole export.
  for (int w = 0; w < 4; ++w) {
    const WindingDesign& winding = d.windings[static_cast<std::size_t>(w)];
    if (w > kPrimary && (!present(winding.turns) || !present(winding.voltage_V))) continue;
    if (!windingKnown(winding)) return refused(MasRefusal::NoDesign);
    written.push_back(w);
  }
  const double N1 = *d.windings[kPrimary].turns;
  const double T = *d.temperature_C;
  for (const int w : written) {
    const WindingDesign& winding = d.windings[static_cast<std::size_t>(w)];
    MasWinding m;
    m.name = windingName(w);
    m.winding = w;
    m.turns = std::llround(*winding.turns);
    m.parallels = std::llround(*winding.strands);
    m.primarySide = w == kPrimary;
    m.conductingDiameter_m = *winding.bareDiameter_mm / 1000;
    // The outer diameter is the wire table's di for the chosen row, in mm, turned into metres.
    m.outerDiameter_m = kWireTable[static_cast<std::size_t>(*winding.wireRow)].di / 1000;
    e.windings.push_back(m);
  }

  // The core: one toroid of the nominal size, the stack its count.
  MasCore& core = e.core;
  core.name = stack.name;
  core.shapeName = stack.name;
  // At least 1, so the stack's height divided by the count never divides by zero.
  const int count = std::max(stack.count, 1);
  // The nominal size from the series text when it holds a number, otherwise the measured stack
  // dimension; the height of one core is the stack's divided by the count.
  core.A_m = nominalSize_mm(stack.OD0).value_or(stack.OD_mm) / 1000;
  core.B_m = nominalSize_mm(stack.ID0).value_or(stack.ID_mm) / 1000;
  core.C_m = nominalSize_mm(stack.H0).value_or(stack.height_mm / count) / 1000;
  core.stack = count;
  MasMaterial& m = core.material;
  m.name = seriesName;
  m.initialPermeability = stack.initialPermeability;
  const auto saturated = masSaturation(material, stack.initialPermeability);
  if (!saturated) return refused(MasRefusal::NoSaturation);
  m.saturationFlux_T = saturated->flux_T;
  m.saturationField_A_per_m = saturated->field_A_per_m;
  m.density_kg_per_m3 = material.ro * 1000;
  // Each curve point becomes µi·factor at its field in A/m (10 Oe is 795.8 A/m); a repeated field
  // keeps its first point.
  for (int i = 0; i <= material.lastH && i < kMaxFieldPoints; ++i) {
    const TablePoint& p = material.muH[static_cast<std::size_t>(i)];
    const MasPermeabilityPoint point{p.x * kAmperePerMetrePerOersted,
                                     stack.initialPermeability * p.factor};
    const bool seen = std::any_of(
        m.incremental.begin(), m.incremental.end(),
        [&](const MasPermeabilityPoint& q) { return q.field_A_per_m == point.field_A_per_m; });
    if (!seen && std::isfinite(point.field_A_per_m + point.permeability))
      m.incremental.push_back(point);
  }
  m.losses = lossPoints(material);
  // Fewer points than the format asks for refuse the export.
  if (m.losses.size() < kLeastLossPoints) return refused(MasRefusal::NoLossTable);

  // What the design was made to: its L under the bias, at most Lmax; the turns ratios.
  MasRequirements& r = e.requirements;
  r.inductance_H = *d.L_uH * 1e-6;
  r.largestInductance_H = *d.Lmax_uH * 1e-6;
  for (const MasWinding& w : e.windings) {
    // N1/N2 for each output: 40 primary turns over 10 gives 4.
    if (w.winding != kPrimary) r.turnsRatios.push_back(N1 / static_cast<double>(w.turns));
  }
  r.temperatureLimit_C = in.tdmax;

  // The operating points. The primary takes the bus less the switch's drop while the switch
  // conducts, the reflected voltage while the outputs do; the outputs carry their load current
  // as trapezoids over the off-time (the design's own currents, output_windings.h). Where the
  // core empties before the period ends (k = 0 and the flux balance of the on-time ends the
  // off-time early), the outputs conduct only for the share that balances the on-time's
  // volt-seconds, and every winding rests at zero after.
  const Supply supply = supplyOf(in);
  const std::array<double, 3> bus = {supply.Ue, supply.Unom, supply.Umax};
  // The design's switch drop when it has one, otherwise in.Unas.
  const double drop = present(d.transistorDrop_V) ? *d.transistorDrop_V : in.Unas;
  const double Ur = *d.reflectedVoltage_V;
  for (std::size_t p = 0; p < 3; ++p) {
    const OperatingPointAt& at = d.at[p];
    const double D = *at.duty, k = *at.continuity, Ipk = *at.peakCurrent_A;
    const double on = bus[p] - drop;
    // While the current never falls to zero (k > 0), the outputs conduct for the whole off-time.
    // Otherwise the share balances the on-time's volt-seconds, D·on = share·Ur, clamped to the
    // off-time: D = 0.4, on = 300 V and Ur = 240 V give 0.5, so conduction ends at 0.9.
    const double share = k > 0 ? 1 - D : std::clamp(D * on / Ur, 0.0, 1 - D);
    // A zero share would divide by zero in the output's peak current.
    if (!(share > 0)) return refused(MasRefusal::NoDesign);
    MasOperatingPoint point;
    point.name = kPointNames[p];
    point.ambient_C = in.tamax;
    point.frequency_Hz = in.F * 1000;
    point.busVoltage_V = bus[p];
    // Discontinuous only when conduction ends before the period does; a balance that exactly fills
    // the off-time keeps the continuous shapes.
    point.discontinuous = share < 1 - D;
    const bool dcm = point.discontinuous;
    const double end = D + share;
    // A winding's voltage per turn of the primary: the on-time's, the off-time's, then rest.
    const auto voltage = [&](double ratio) {
      // The two corners at D make the jump from the on-time's voltage to the reflected one; with
      // dead time, three more corners hold zero until the period ends.
      std::vector<Breakpoint> v = {{0, on * ratio}, {D, on * ratio}, {D, -Ur * ratio}};
      if (dcm) {
        v.insert(v.end(), {{end, -Ur * ratio}, {end, 0}, {1, 0}});
      } else {
        v.push_back({1, -Ur * ratio});
      }
      return v;
    };
    MasExcitation primary;
    primary.winding = windingName(kPrimary);
    // The current steps at 0 to k·Ipk, ramps to Ipk at D, then drops to zero for the rest of the
    // period.
    primary.current = signalOf("flybackPrimary", D, {{0, 0}, {0, k * Ipk}, {D, Ipk}, {D, 0}});
    primary.voltage = signalOf(dcm ? "rectangularWithDeadtime" : "rectangular", D, voltage(1));
    point.excitations.push_back(std::move(primary));
    for (const MasWinding& w : e.windings) {
      if (w.winding == kPrimary) continue;
      const double I = in.I2[static_cast<std::size_t>(w.winding - 1)];
      // The trapezoid's mean, share·(k·I2pk + I2pk)/2, must equal the load current I: for I = 2 A,
      // k = 0.5 and share 0.6, I2pk = 4.44 A.
      const double I2pk = 2 * I / (1 + k) / share;
      // The output's voltage is the reflected one turned back: negative while the switch
      // conducts (its diode blocks), its output voltage and diode drop while it conducts.
      const double ratio = -static_cast<double>(w.turns) / N1;
      MasExcitation x;
      x.winding = w.name;
      x.current =
          dcm ? signalOf("flybackSecondaryWithDeadtime", D, {{0, 0}, {D, 0}, {D, I2pk}, {end, 0}})
              : signalOf("flybackSecondary", D,
                         {{0, k * I2pk}, {0, 0}, {D, 0}, {D, I2pk}, {1, k * I2pk}});
      x.voltage = signalOf(dcm ? "secondaryRectangularWithDeadtime" : "secondaryRectangular", D,
                           voltage(ratio));
      point.excitations.push_back(std::move(x));
    }
    e.operatingPoints.push_back(std::move(point));
  }

  // The design's results, at Umin.
  MasResults& results = e.results;
  results.coreLoss_W = *d.coreLoss_W;
  // mm³ × 1e-9 gives m³; an unknown volume leaves 0, so no per-volume loss is written.
  results.coreLoss_W_per_m3 = stack.volume_mm3 > 0 ? *d.coreLoss_W / (stack.volume_mm3 * 1e-9) : 0;
  results.coreLoss_W_per_kg = d.specificCoreLoss_W_per_kg.value_or(0);
  results.copperLoss_W = *d.copperLoss_W;
  results.temperature_C = T;
  results.frequency_Hz = in.F * 1000;
  for (const MasWinding& w : e.windings) {
    const WindingDesign& winding = d.windings[static_cast<std::size_t>(w.winding)];
    MasWindingLoss loss;
    loss.name = w.name;
    // The stored resistance is scaled to the design's temperature T.
    loss.resistance_ohm = *winding.resistance_ohm * copperResistanceFactor(T);
    loss.loss_W = *winding.copperLoss_W;
    // For 1.2 W with Rac/Rdc 1.5, the DC part is 0.8 W and the skin part is 0.4 W.
    loss.dcLoss_W = loss.loss_W / *winding.racRdc;
    results.windings.push_back(loss);
  }
  return e;
}

// The result is indented by two spaces, with one line end after the document.
std::string masDocument(const MasExport& e) {
  const ordered_json document{
      {"inputs", inputsJson(e)}, {"magnetic", magneticJson(e)}, {"outputs", outputsJson(e)}};
  return document.dump(2) + '\n';
}

// The Russian texts are the keys i18n::translate looks up; NoDesign and any value not named here
// get the last message.
std::string masRefusalText(MasRefusal refusal) {
  switch (refusal) {
    case MasRefusal::NoSaturation:
      return i18n::translate(
          "Документ MAS не записан: проницаемость серии по ее кривой не спадает до 10 % "
          "начальной, насыщение материала неизвестно.");
    case MasRefusal::NoLossTable:
      return i18n::translate(
          "Документ MAS не записан: в таблице потерь серии меньше четырех точек.");
    case MasRefusal::NoDesign:
      break;
  }
  return i18n::translate("Документ MAS не записан: расчет не завершен, записывать нечего.");
}

std::optional<std::string> writeMasFile(const std::filesystem::path& path,
                                        const std::string& text) {
  // replaceFileBytes gives a reason only on failure, and the message names the path.
  if (const auto reason = replaceFileBytes(path, text))
    return formatText(i18n::translate("Не удалось сохранить файл \"%s\":\n%s"),
                      {path.string(), *reason});
  return std::nullopt;
}

}  // namespace impulsor
