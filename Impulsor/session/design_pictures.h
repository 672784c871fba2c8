// The numbers behind the pictures of a design: the permeability and flux-density curves of the
// series, the current waveforms, the specific core loss and the winding cross-section. Each
// picture takes its numbers from the typed design and the series' material through the
// engine's own functions, so a picture cannot disagree with the results the window shows. No
// drawing here: the window and the report draw these numbers.
// Units as in the design: field strength in Oe, flux density in T, current in A, time in µs,
// frequency in kHz, specific loss in W/kg, lengths in mm. Texts are UTF-8, in the program's
// language when the picture is made (the examples below are the Russian ones).
#pragma once

#include <string>
#include <vector>

#include "core_data.h"
#include "design.h"

namespace impulsor {

struct PlotPoint {
  double x = 0;
  double y = 0;
};

// A marked point of a curve and what the picture reads out there.
struct PlotMark {
  double x = 0;
  double y = 0;
  std::string label;  // e.g. "Hпик 12.34 Э: 85.2 %" (of µi)
};

// What every picture shares: whether there is anything to draw, and what to say when not.
struct PictureState {
  bool empty = true;
  std::string emptyText;  // "Нет расчета: ..." when empty
};

// 1. µr/µi (in %) against H from 0 to the series' Hmax at the design's frequency.
struct PermeabilityPicture : PictureState {
  double F_kHz = 0;
  double Hmax_Oe = 0;
  std::vector<PlotPoint> curve;        // H (Oe), permeability kept (% of µi)
  std::vector<PlotPoint> tablePoints;  // the series' own field-strength points, same units
  // The design's peak field, its mean field (when the design got that far) and the series' Hmax.
  std::vector<PlotMark> marks;
};

// 2. B against H up to the design's peak field.
struct FluxDensityPicture : PictureState {
  std::vector<PlotPoint> curve;  // H (Oe), B (T)
  PlotMark working;              // the peak field and Bmax
  // The AC swing at Umin: 2·Bac ending at Bmax, as the stretch of the curve it covers.
  std::vector<PlotPoint> swing;
  double swingLow_T = 0, swingHigh_T = 0;
  std::string swingLabel;
};

// One current over a switching period.
struct CurveTrace {
  std::string name;  // the legend: winding name and RMS, e.g. "Первичная, Iэфф = 1.234 А"
  int winding = 0;   // 0 the primary, 1..3 the outputs
  double rms_A = 0;
  std::vector<PlotPoint> points;  // t (µs), i (A)
};

// 3. The primary and each present secondary over one period at Umin, Unom or Umax.
struct WaveformPicture : PictureState {
  int at = kAtUmin;  // kAtUmin, kAtUnom or kAtUmax
  double period_us = 0;
  double duty = 0, continuity = 0;
  std::string title;  // "при Umin = 100.0 В"
  std::vector<CurveTrace> traces;
};

// The loss table's own points at one of its frequencies.
struct LossTableRow {
  double F_kHz = 0;
  std::vector<PlotPoint> points;  // B (T), W/kg
};

// 4. Specific core loss against flux density at the design's frequency, for log-log axes.
struct CoreLossPicture : PictureState {
  double F_kHz = 0;
  std::vector<PlotPoint> curve;     // B (T), W/kg, interpolated at F
  std::vector<LossTableRow> table;  // the rows bracketing F (the row at F alone when equal)
  PlotMark working;                 // Bac, the design's specific loss
};

// One layer of a winding in the window: a ring between two diameters, its turns on a circle.
struct LayerPicture {
  double outerDiameter_mm = 0;
  double innerDiameter_mm = 0;
  double turnCircleDiameter_mm = 0;  // where the turn centres lie
  int turns = 0;                     // wire turns laid in it
};

struct WindingPicture {
  int winding = 0;  // 0 the primary, 1..3 the outputs
  std::string name;    // "Первичная", "Выход 1", ...
  std::string legend;  // "Первичная: 40 × 2 × 0.5 мм"
  double insulatedDiameter_mm = 0;
  std::vector<LayerPicture> layers;  // outside in
  bool fits = true;
  // Wire turns that found no room: drawn overflowing, inside the last layer.
  long long overflowTurns = 0;
};

// 5. The toroid's window seen along its axis, to scale.
struct CrossSectionPicture : PictureState {
  std::string coreName;
  double coreOD_mm = 0, coreID_mm = 0, coreHeight_mm = 0;
  std::vector<WindingPicture> windings;  // in the order laid, outermost first
  double freeHoleDiameter_mm = 0;        // 0 when the layout did not get that far
  double outerDiameter_mm = 0, outerHeight_mm = 0;  // of the wound part; 0 when unknown
  std::string sizeLabel;  // "Габарит 30.1 × 15.2 мм, свободное отверстие 5.2 мм"
};

PermeabilityPicture permeabilityPicture(const Design& design, const MaterialData& material);
FluxDensityPicture fluxDensityPicture(const Design& design, const MaterialData& material);
// at: kAtUmin, kAtUnom or kAtUmax.
WaveformPicture waveformPicture(const Design& design, int at);
CoreLossPicture coreLossPicture(const Design& design, const MaterialData& material);
CrossSectionPicture crossSectionPicture(const Design& design);

}  // namespace impulsor
