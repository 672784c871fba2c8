// The plot of a sweep: the chosen results against the swept input, one curve per result, and
// one vertical scale per unit (the first on the left, the next on the right, and so on). A point
// without a design, or one a stopped sweep did not reach, breaks its curve. A long sweep is drawn
// as the lowest and the highest point of each of kPlottedColumns columns of its range: a screen
// shows no more, and a chart of a million points would take minutes to build and to draw. It
// draws the rows of design_sweep.h and computes nothing; the sweep window shows it.
#pragma once

#include <QString>
#include <cstddef>
#include <optional>
#include <string>

#include "design_sweep.h"

class QChart;

namespace impulsor::ui {

// The columns of the input's range a long sweep is drawn in, about as many as the plot has
// pixels across; a sweep of at most twice as many points is drawn point by point. A gap in a
// curve narrower than a column does not show.
inline constexpr std::size_t kPlottedColumns = 1000;

// A new chart the caller owns. Each result is a scatter series named as its title (its points,
// which the window makes clickable) over line series hidden from the legend (its unbroken runs).
// Texts (the core, the verdict) have no curve. inputTitle: the input's label with its unit.
// Every point plotted is a row of the sweep, so a click on one names its row.
QChart* sweepChart(const SweepResult& result, const QString& inputTitle);

// The unit a column's SI unit is shown with in the language of the run ("W" -> "Вт" in Russian);
// empty for a ratio or a text.
QString sweepUnit(const std::string& siUnit);
// The column's description with its unit: "Температура обмоток, °C".
QString sweepColumnTitle(const SweepColumn& column);
// The number the plot shows for a column of a row: only a designed point has one.
std::optional<double> plottedValue(const SweepRow& row, std::size_t column);

}  // namespace impulsor::ui
