#include "design_pictures.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "core_loss.h"
#include "number_format.h"
#include "operating_point.h"
#include "output_windings.h"
#include "permeability.h"
#include "text_format.h"
#include "translation.h"
#include "window_rows.h"
#include "wire_table.h"

namespace impulsor {

using i18n::N_;
using i18n::translate;

namespace {

constexpr int kCurveSamples = 400;
// Samples per straight stretch of a waveform: enough for the RMS of the samples to agree with
// the trapezoid formula far below the digits a legend shows.
constexpr int kStretchSamples = 200;

constexpr const char* kNoDesign = N_("Нет расчета: выполните расчет трансформатора");

// text: in the program's language.
template <typename Picture>
Picture emptyPicture(std::string text) {
  Picture p;
  p.empty = true;
  p.emptyText = std::move(text);
  return p;
}

std::string windingName(int winding) {
  return winding == 0 ? std::string(translate("Первичная"))
                      : formatText(translate("Выход %s"), {std::to_string(winding)});
}

double percentOfInitial(const MaterialData& material, double H_Oe, double F_kHz) {
  return 100 * relativePermeability(material, H_Oe, F_kHz);
}

PlotMark permeabilityMark(const MaterialData& material, double F_kHz, double H_Oe,
                          const char* name) {
  const double kept = percentOfInitial(material, H_Oe, F_kHz);
  return {H_Oe, kept,
          formatText(translate("%s %s Э: %s"), {name, formatFixed(H_Oe, 2), formatFixed(kept, 1)}) +
              " %"};
}

// Samples of a straight stretch of current from (t0, i0) to (t1, i1), both ends included.
void appendStretch(std::vector<PlotPoint>& points, double t0, double i0, double t1, double i1) {
  for (int n = 0; n <= kStretchSamples; ++n) {
    const double u = static_cast<double>(n) / kStretchSamples;
    points.push_back({t0 + (t1 - t0) * u, i0 + (i1 - i0) * u});
  }
}

std::string rmsLegend(int winding, double rms_A) {
  return formatText(translate("%s, Iэфф = %s А"), {windingName(winding), formatFixed(rms_A, 3)});
}

const char* voltageName(int at) {
  return at == kAtUmin ? "Umin" : at == kAtUnom ? "Unom" : "Umax";
}

double busVoltage(const ParsedInputs& in, int at) {
  return at == kAtUmin ? in.Umin : at == kAtUnom ? in.Unom : in.Umax;
}

}  // namespace

PermeabilityPicture permeabilityPicture(const Design& design, const MaterialData& material) {
  if (!design.inputs || !design.core)
    return emptyPicture<PermeabilityPicture>(translate(kNoDesign));
  if (material.lastH < 0 || !(material.Hmax > 0))
    return emptyPicture<PermeabilityPicture>(
        translate("Нет данных: в серии нет таблицы проницаемости"));
  PermeabilityPicture p;
  p.empty = false;
  p.F_kHz = design.inputs->F;
  p.Hmax_Oe = material.Hmax;
  for (int n = 0; n <= kCurveSamples; ++n) {
    const double H = material.Hmax * n / kCurveSamples;
    p.curve.push_back({H, percentOfInitial(material, H, p.F_kHz)});
  }
  for (int n = 0; n <= material.lastH; ++n) {
    const double H = material.muH[static_cast<std::size_t>(n)].x;
    if (H > material.Hmax) break;
    p.tablePoints.push_back({H, percentOfInitial(material, H, p.F_kHz)});
  }
  if (design.fieldPeak_Oe) {
    p.marks.push_back(
        permeabilityMark(material, p.F_kHz, *design.fieldPeak_Oe, translate("Hпик")));
  }
  if (design.fieldMean_Oe) {
    p.marks.push_back(
        permeabilityMark(material, p.F_kHz, *design.fieldMean_Oe, translate("Hср")));
  }
  p.marks.push_back(permeabilityMark(material, p.F_kHz, material.Hmax, "Hmax"));
  return p;
}

FluxDensityPicture fluxDensityPicture(const Design& design, const MaterialData& material) {
  if (!design.inputs || !design.core) return emptyPicture<FluxDensityPicture>(translate(kNoDesign));
  if (!design.fieldPeak_Oe || !design.Bmax_T || !std::isfinite(*design.Bmax_T))
    return emptyPicture<FluxDensityPicture>(
        translate("Нет расчета: расчет остановился до максимальной индукции"));
  FluxDensityPicture p;
  p.empty = false;
  FluxTable flux;
  flux.build(material, design.core->initialPermeability, design.inputs->F, false);
  const double Hpeak = *design.fieldPeak_Oe;
  // The table holds B at steps of 0.1 Oe; the curve reads it at the same entries as the design.
  const auto last = static_cast<long long>(std::trunc(10 * Hpeak));
  const long long step = std::max(1LL, last / kCurveSamples);
  for (long long m = 0; m < last; m += step) p.curve.push_back({m / 10.0, flux.at(material, m)});
  p.curve.push_back({Hpeak, *design.Bmax_T});
  p.working = {Hpeak, *design.Bmax_T,
               formatText(translate("Bmax = %s Т при H = %s Э"),
                          {formatFixed(*design.Bmax_T, 3), formatFixed(Hpeak, 2)})};
  if (design.Bac_T && std::isfinite(*design.Bac_T)) {
    p.swingHigh_T = *design.Bmax_T;
    p.swingLow_T = std::max(0.0, *design.Bmax_T - 2 * *design.Bac_T);
    for (const PlotPoint& q : p.curve)
      if (q.y >= p.swingLow_T) p.swing.push_back(q);
    p.swingLabel = formatText(translate("Размах ΔB = %s Т"), {formatFixed(2 * *design.Bac_T, 3)});
  }
  return p;
}

WaveformPicture waveformPicture(const Design& design, int at) {
  if (!design.inputs) return emptyPicture<WaveformPicture>(translate(kNoDesign));
  const OperatingPointAt& op = design.at[static_cast<std::size_t>(at)];
  if (!op.duty || !op.continuity || !op.peakCurrent_A || !(design.inputs->F > 0))
    return emptyPicture<WaveformPicture>(formatText(
        translate("Нет расчета: расчет остановился до токов при %s"), {voltageName(at)}));
  WaveformPicture p;
  p.empty = false;
  p.at = at;
  const double T = 1000 / design.inputs->F;  // µs
  const double D = *op.duty, k = *op.continuity, Ipk = *op.peakCurrent_A;
  p.period_us = T;
  p.duty = D;
  p.continuity = k;
  p.title = formatText(translate("при %s = %s В"),
                       {voltageName(at), formatFixed(busVoltage(*design.inputs, at), 1)});
  const double factor = trapezoidRmsFactor(k);
  CurveTrace primary;
  primary.winding = 0;
  primary.rms_A = Ipk * std::sqrt(D) * factor;
  primary.name = rmsLegend(0, primary.rms_A);
  primary.points.push_back({0, 0});
  appendStretch(primary.points, 0, k * Ipk, D * T, Ipk);
  appendStretch(primary.points, D * T, 0, T, 0);
  p.traces.push_back(std::move(primary));
  for (int m = 1; m <= 3; ++m) {
    const double I = design.inputs->I2[static_cast<std::size_t>(m - 1)];
    if (I == 0) continue;
    const double I2pk = secondaryPeakCurrent(I, D, k);
    CurveTrace secondary;
    secondary.winding = m;
    secondary.rms_A = I2pk * std::sqrt(1 - D) * factor;
    secondary.name = rmsLegend(m, secondary.rms_A);
    appendStretch(secondary.points, 0, 0, D * T, 0);
    appendStretch(secondary.points, D * T, I2pk, T, k * I2pk);
    secondary.points.push_back({T, 0});
    p.traces.push_back(std::move(secondary));
  }
  return p;
}

CoreLossPicture coreLossPicture(const Design& design, const MaterialData& material) {
  if (!design.inputs) return emptyPicture<CoreLossPicture>(translate(kNoDesign));
  const auto& P = material.loss;
  if (material.lastF < 2 || material.nB < 2)
    return emptyPicture<CoreLossPicture>(translate("Нет данных: в серии нет таблицы потерь"));
  CoreLossPicture p;
  p.empty = false;
  p.F_kHz = design.inputs->F;
  const double B0 = P[0][1], B1 = P[0][static_cast<std::size_t>(material.nB)];
  if (B0 > 0 && B1 > B0) {
    for (int n = 0; n <= kCurveSamples; ++n) {
      // Evenly on the logarithmic axis.
      const double B = B0 * std::pow(B1 / B0, static_cast<double>(n) / kCurveSamples);
      if (const auto Pv = specificCoreLoss(material, p.F_kHz, B)) p.curve.push_back({B, *Pv});
    }
  }
  // The rows nearest below and above F: the frequencies need not ascend down the table.
  int below = 0, above = 0;
  for (int r = 1; r <= material.lastF; ++r) {
    const double f = P[static_cast<std::size_t>(r)][0];
    if (f <= p.F_kHz && (below == 0 || f > P[static_cast<std::size_t>(below)][0])) below = r;
    if (f >= p.F_kHz && (above == 0 || f < P[static_cast<std::size_t>(above)][0])) above = r;
  }
  for (int r : {below, above}) {
    if (r == 0 || (r == above && r == below && !p.table.empty())) continue;
    LossTableRow row;
    row.F_kHz = P[static_cast<std::size_t>(r)][0];
    for (int c = 1; c <= material.nB; ++c) {
      const double v = P[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      if (v > 0) row.points.push_back({P[0][static_cast<std::size_t>(c)], v});
    }
    p.table.push_back(std::move(row));
  }
  if (design.Bac_T && design.specificCoreLoss_W_per_kg) {
    p.working = {*design.Bac_T, *design.specificCoreLoss_W_per_kg,
                 formatText(translate("Bac = %s Т: %s Вт/кг"),
                            {formatFixed(*design.Bac_T, 3),
                             formatFixed(*design.specificCoreLoss_W_per_kg, 1)})};
  }
  return p;
}

CrossSectionPicture crossSectionPicture(const Design& design) {
  if (!design.core) return emptyPicture<CrossSectionPicture>(translate(kNoDesign));
  CrossSectionPicture p;
  p.coreName = design.core->name;
  p.coreOD_mm = design.core->OD_mm;
  p.coreID_mm = design.core->ID_mm;
  p.coreHeight_mm = design.core->height_mm;
  for (const LaidPlace& place : laidPlaces(design.layOrder)) {
    const int w = place.winding;
    const WindingDesign& winding = design.windings[static_cast<std::size_t>(w)];
    const LaidWinding* laidSection = laidAt(winding, place.section);
    if (!laidSection) continue;
    const LaidWinding& laid = *laidSection;
    // A primary wound in halves is drawn section by section, each with its own turns.
    const WindingSection* section =
        winding.sections.empty() ? nullptr
                                 : &winding.sections[static_cast<std::size_t>(place.section)];
    const Quantity turns = section ? Quantity(section->turns) : winding.turns;
    WindingPicture wp;
    wp.winding = w;
    wp.name = section ? std::string(translate(
                            kPrimaryHalfNames[static_cast<std::size_t>(place.section) % 2]))
                      : windingName(w);
    wp.legend = formatText(
        translate("%s: %s × %s × %s мм"),
        {wp.name, turns ? formatFixed(*turns, 0) : std::string("?"),
         winding.strands ? formatFixed(*winding.strands, 0) : std::string("?"),
         winding.bareDiameter_mm ? formatDiameter(*winding.bareDiameter_mm) : std::string("?")});
    wp.insulatedDiameter_mm = laid.insulatedDiameter_mm;
    wp.fits = laid.fits;
    long long laidTurns = 0;
    for (std::size_t s = 0; s < laid.turnsPerLayer.size(); ++s) {
      LayerPicture layer;
      layer.outerDiameter_mm = laid.startDiameter_mm - 2 * laid.pitch_mm * static_cast<double>(s);
      layer.innerDiameter_mm = layer.outerDiameter_mm - 2 * laid.pitch_mm;
      layer.turnCircleDiameter_mm = layer.outerDiameter_mm - laid.packing_mm;
      layer.turns = laid.turnsPerLayer[s];
      laidTurns += layer.turns;
      wp.layers.push_back(layer);
    }
    if (!laid.fits) wp.overflowTurns = std::max(0LL, laid.wireTurns - laidTurns);
    p.windings.push_back(std::move(wp));
  }
  if (p.windings.empty())
    return emptyPicture<CrossSectionPicture>(translate("Нет расчета: обмотки еще не уложены"));
  p.empty = false;
  if (design.freeHoleDiameter_mm) p.freeHoleDiameter_mm = *design.freeHoleDiameter_mm;
  if (design.outerDiameter_mm) p.outerDiameter_mm = *design.outerDiameter_mm;
  if (design.outerHeight_mm) p.outerHeight_mm = *design.outerHeight_mm;
  if (p.outerDiameter_mm > 0 && p.outerHeight_mm > 0) {
    p.sizeLabel =
        formatText(translate("Габарит %s × %s мм"),
                   {formatFixed(p.outerDiameter_mm, 1), formatFixed(p.outerHeight_mm, 1)});
    if (p.freeHoleDiameter_mm > 0) {
      p.sizeLabel += formatText(translate(", свободное отверстие %s мм"),
                                {formatFixed(p.freeHoleDiameter_mm, 1)});
    }
  }
  return p;
}

}  // namespace impulsor
