// The plots of a design as Qt charts: permeability and flux density against field strength, the
// current waveforms and the specific core loss (log-log). They draw the numbers of
// design_pictures.h and compute nothing; the pictures window shows them and the report prints
// them. Axes carry Russian titles with units, and the colours hold in black-and-white print.
#pragma once

#include <string>

#include "design_pictures.h"
#include "spice_simulation.h"

#include <QColor>

class QChart;
class QPainter;
class QRectF;

namespace impulsor::ui {

// The colour of a winding's curve and of its layers in the cross-section (0 primary, 1..3 the
// outputs): dark, well apart, and apart in grey print too. Red stays for what does not fit.
QColor windingColour(int winding);

// Each returns a new chart the caller owns. An empty picture gives a chart with its title and
// no series; paintEmptyState says why.
QChart* permeabilityChart(const PermeabilityPicture& picture);
QChart* fluxDensityChart(const FluxDensityPicture& picture);
QChart* waveformChart(const WaveformPicture& picture);
QChart* coreLossChart(const CoreLossPicture& picture);
// The design's check by ngspice: the currents of the last two periods of the bench at Umin,
// dashed, over the design's own waveforms at Umin (design) drawn for the same two periods, each
// winding in its colour; the legend says which curve is "расчет" and which "ngspice".
QChart* simulationChart(const WaveformPicture& design, const SimulatedWaveforms& simulated);

// Draws the chart into target (a report's page, an SVG or a PNG). A chart no view shows is laid
// out at the size of target; a chart a view shows is drawn as shown, scaled into target.
void paintChart(QPainter& painter, const QRectF& target, QChart& chart);

// The empty-state text ("Нет расчета: ...") centred in target, in the chart's place.
void paintEmptyState(QPainter& painter, const QRectF& target, const std::string& text);

}  // namespace impulsor::ui
