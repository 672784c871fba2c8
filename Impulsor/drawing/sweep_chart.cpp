#include "sweep_chart.h"

#include <QList>
#include <QPen>
#include <QPointF>
#include <QtCharts/QChart>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "translation.h"

namespace impulsor::ui {

namespace {

// The plot's words in the language of the run, translated where they are drawn.
using i18n::N_;
using i18n::translate;

// The pictures' colours, so that a sweep prints as they do, and two more for longer lists.
const QColor kCurveColours[] = {QColor(0x1f, 0x4e, 0x9a), QColor(0x2e, 0x7d, 0x32),
                                QColor(0xd0, 0x6a, 0x00), QColor(0x7b, 0x32, 0x94),
                                QColor(0x00, 0x83, 0x8f), QColor(0x8d, 0x6e, 0x00)};

QString qs(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// One curve's unbroken runs, each as the points it is drawn through.
using Runs = std::vector<QList<QPointF>>;

// Every designed point; a run ends where a point has no design or the sweep did not reach it.
Runs everyPoint(const SweepResult& result, std::size_t column) {
  Runs runs;
  bool open = false;
  std::size_t previous = SIZE_MAX;
  for (const SweepRow& row : result.rows) {
    const auto v = plottedValue(row, column);
    if (!v) {
      open = false;
      continue;
    }
    if (!open || row.index != previous + 1) runs.emplace_back();
    open = true;
    runs.back().append(QPointF(row.values.front(), *v));
    previous = row.index;
  }
  return runs;
}

// The lowest and the highest designed point of each column of [xLow, xHigh], left to right, so
// that the line through them covers every value the column holds; a run ends at a column
// without a designed point.
Runs columnExtremes(const SweepResult& result, std::size_t column, double xLow, double xHigh) {
  struct Extremes {
    std::optional<QPointF> low, high;
  };
  std::vector<Extremes> columns(kPlottedColumns);
  const double width = xHigh > xLow ? (xHigh - xLow) / kPlottedColumns : 1;
  for (const SweepRow& row : result.rows) {
    const auto v = plottedValue(row, column);
    if (!v) continue;
    const double x = row.values.front();
    const auto at = static_cast<std::size_t>(
        std::clamp((x - xLow) / width, 0.0, static_cast<double>(kPlottedColumns - 1)));
    Extremes& e = columns[at];
    if (!e.low || *v < e.low->y()) e.low = QPointF(x, *v);
    if (!e.high || *v > e.high->y()) e.high = QPointF(x, *v);
  }
  Runs runs;
  bool open = false;
  for (const Extremes& e : columns) {
    if (!e.low) {
      open = false;
      continue;
    }
    if (!open) runs.emplace_back();
    open = true;
    const auto [first, second] = std::minmax(
        *e.low, *e.high, [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
    runs.back().append(first);
    if (second != first) runs.back().append(second);
  }
  return runs;
}

Runs plottedRuns(const SweepResult& result, std::size_t column, double xLow, double xHigh) {
  return result.rows.size() <= 2 * kPlottedColumns ? everyPoint(result, column)
                                                   : columnExtremes(result, column, xLow, xHigh);
}

}  // namespace

QString sweepUnit(const std::string& siUnit) {
  static const std::map<std::string, const char*> kUnits = {
      {"W", N_("Вт")}, {"V", N_("В")},   {"A", N_("А")},     {"H", N_("Гн")},
      {"T", N_("Тл")}, {"m", N_("м")},   {"K", N_("К")},     {"A/m", N_("А/м")},
      {"°C", "°C"},    {"1", ""},        {"", ""}};
  const auto it = kUnits.find(siUnit);
  return it == kUnits.end() ? qs(siUnit) : qs(translate(it->second));
}

QString sweepColumnTitle(const SweepColumn& column) {
  QString title = qs(translate(std::string_view(column.description)));
  const QString unit = sweepUnit(column.unit);
  if (!unit.isEmpty()) title += QStringLiteral(", ") + unit;
  return title;
}

std::optional<double> plottedValue(const SweepRow& row, std::size_t column) {
  if (!row.designed) return std::nullopt;
  if (const double* value = std::get_if<double>(&row.cells[column])) return *value;
  return std::nullopt;
}

QChart* sweepChart(const SweepResult& result, const QString& inputTitle) {
  auto* chart = new QChart;
  chart->setTheme(QChart::ChartThemeLight);
  chart->setBackgroundBrush(Qt::white);
  chart->setBackgroundRoundness(0);
  QFont titleFont = chart->titleFont();
  titleFont.setBold(true);
  chart->setTitleFont(titleFont);
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->setAnimationOptions(QChart::NoAnimation);
  if (result.rows.empty()) {
    chart->setTitle(qs(translate("Нет расчета")));
    return chart;
  }
  chart->setTitle(qs(translate("Зависимость от величины «%1»")).arg(inputTitle));

  double xLow = result.rows.front().values.front(), xHigh = xLow;
  for (const SweepRow& row : result.rows) {
    xLow = std::min(xLow, row.values.front());
    xHigh = std::max(xHigh, row.values.front());
  }
  auto* x = new QValueAxis;
  x->setTitleText(inputTitle);
  x->setLabelFormat(QStringLiteral("%g"));
  x->setRange(xLow, xHigh == xLow ? xLow + 1 : xHigh);
  chart->addAxis(x, Qt::AlignBottom);

  // One vertical axis per unit, alternately left and right: results of one unit share a scale.
  struct UnitAxis {
    QValueAxis* axis;
    double low, high;
    std::vector<std::size_t> columns;
  };
  std::map<std::string, UnitAxis> axes;
  std::vector<std::string> unitOrder;
  for (std::size_t c = 0; c < result.columns.size(); ++c) {
    const SweepColumn* column = findSweepColumn(result.columns[c]);
    if (!column || column->unit.empty()) continue;  // a text has no place on a plot
    auto [it, added] = axes.try_emplace(column->unit, UnitAxis{nullptr, HUGE_VAL, -HUGE_VAL, {}});
    if (added) unitOrder.push_back(column->unit);
    it->second.columns.push_back(c);
    for (const SweepRow& row : result.rows) {
      if (const auto v = plottedValue(row, c)) {
        it->second.low = std::min(it->second.low, *v);
        it->second.high = std::max(it->second.high, *v);
      }
    }
  }

  int colour = 0;
  for (std::size_t u = 0; u < unitOrder.size(); ++u) {
    UnitAxis& unit = axes[unitOrder[u]];
    auto* y = new QValueAxis;
    const QString shown = sweepUnit(unitOrder[u]);
    if (unit.columns.size() == 1) {
      y->setTitleText(sweepColumnTitle(*findSweepColumn(result.columns[unit.columns.front()])));
      // An axis of one curve takes its colour, so that the eye finds its scale.
      const QColor own = kCurveColours[colour % std::size(kCurveColours)];
      y->setTitleBrush(own);
      y->setLabelsColor(own);
      y->setLinePenColor(own);
    } else {
      y->setTitleText(shown.isEmpty() ? qs(translate("Относительные величины")) : shown);
    }
    y->setLabelFormat(QStringLiteral("%g"));
    double low = unit.low, high = unit.high;
    if (low > high) low = 0, high = 1;  // nothing designed: an empty scale
    if (low == high) {
      const double margin = low == 0 ? 1 : std::fabs(low) * 0.1;
      low -= margin, high += margin;
    }
    y->setRange(low, high);
    y->applyNiceNumbers();
    chart->addAxis(y, u % 2 == 0 ? Qt::AlignLeft : Qt::AlignRight);

    for (const std::size_t c : unit.columns) {
      const QColor pen = kCurveColours[colour++ % std::size(kCurveColours)];
      const SweepColumn& column = *findSweepColumn(result.columns[c]);
      auto* points = new QScatterSeries;
      points->setName(sweepColumnTitle(column));
      points->setMarkerSize(7);
      points->setColor(pen);
      points->setBorderColor(pen.darker(130));
      // Each series gets its points in one call: a chart redraws a series at every point
      // appended to it.
      QList<QPointF> all;
      for (const QList<QPointF>& run : plottedRuns(result, c, xLow, xHigh)) {
        auto* segment = new QLineSeries;
        QPen line(pen, 2);
        line.setCosmetic(true);
        segment->setPen(line);
        segment->replace(run);
        chart->addSeries(segment);
        segment->attachAxis(x);
        segment->attachAxis(y);
        for (QLegendMarker* marker : chart->legend()->markers(segment)) marker->setVisible(false);
        all.append(run);
      }
      points->replace(all);
      chart->addSeries(points);
      points->attachAxis(x);
      points->attachAxis(y);
    }
  }
  return chart;
}

}  // namespace impulsor::ui
