/*
 * Builds Qt Charts pictures of a design from the session's picture structs: permeability, flux
 * density, winding currents, core loss, and computed against ngspice currents. Each chart function
 * starts from newChart and returns the titled chart alone when the picture is empty. Otherwise it
 * creates axes with valueAxis or logAxis, which add them to the chart, and then adds series
 * through attach, which needs those axes already in place. The chart is created with new and
 * handed to the caller. paintChart renders any chart into a rectangle, either through the scene a
 * view placed it in or through a temporary scene, and paintEmptyState draws the text shown in
 * place of a picture.
 */
#include "design_charts.h"

#include <QtCharts/QChart>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QLogValueAxis>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <QGraphicsScene>
#include <QPainter>
#include <QPen>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "translation.h"

namespace impulsor::ui {

namespace {

// Titles, axes and legends in the language of the run, translated where they are drawn; the
// names and labels of the pictures come from the session already in that language.
using i18n::translate;

// Dark, well separated colours that stay apart in grey print; the dash patterns tell the
// curves apart where colour does not survive.
const QColor kCurveColours[] = {QColor(0x1f, 0x4e, 0x9a), QColor(0x2e, 0x7d, 0x32),
                                QColor(0xd0, 0x6a, 0x00), QColor(0x7b, 0x32, 0x94)};
// windingColour takes winding numbers modulo this count, so colours repeat after four windings.
constexpr std::size_t kCurveColourCount = std::size(kCurveColours);
const QColor kMarkColour(0xb0, 0x00, 0x20);
const QColor kTableColour(0x30, 0x30, 0x30);
// This holds four styles to match the four colours; waveformChart indexes both by winding % 4, so
// colour and dash change together.
const Qt::PenStyle kCurveStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DashDotLine, Qt::DotLine};

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Animation is off, so a chart painted at once shows its series in place rather than partway
// through an animation.
QChart* newChart(const QString& title) {
  auto* chart = new QChart;
  chart->setTheme(QChart::ChartThemeLight);
  chart->setBackgroundBrush(Qt::white);
  chart->setBackgroundRoundness(0);
  chart->setTitle(title);
  QFont titleFont = chart->titleFont();
  titleFont.setBold(true);
  chart->setTitleFont(titleFont);
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->setAnimationOptions(QChart::NoAnimation);
  return chart;
}

// The pen is cosmetic, so its width stays in device pixels when paintChart scales the chart into a
// larger or smaller target.
QLineSeries* line(const QString& name, const std::vector<PlotPoint>& points, const QColor& colour,
                  qreal width = 2, Qt::PenStyle style = Qt::SolidLine) {
  auto* series = new QLineSeries;
  series->setName(name);
  QList<QPointF> qpoints;
  qpoints.reserve(static_cast<qsizetype>(points.size()));
  for (const PlotPoint& p : points) qpoints.append(QPointF(p.x, p.y));
  // All points are set in one replace rather than appended one by one.
  series->replace(qpoints);
  QPen pen(colour, width, style);
  pen.setCosmetic(true);
  series->setPen(pen);
  return series;
}

QScatterSeries* dots(const QString& name, const std::vector<PlotPoint>& points,
                     const QColor& colour, qreal size,
                     QScatterSeries::MarkerShape shape = QScatterSeries::MarkerShapeCircle) {
  auto* series = new QScatterSeries;
  series->setName(name);
  for (const PlotPoint& p : points) series->append(p.x, p.y);
  series->setMarkerShape(shape);
  series->setMarkerSize(size);
  series->setColor(colour);
  series->setBorderColor(colour.darker(130));
  return series;
}

// The series must be added to the chart before attachAxis, and both axes must already belong to
// the chart.
void attach(QChart* chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y) {
  chart->addSeries(series);
  series->attachAxis(x);
  series->attachAxis(y);
}

// Legend markers exist only once the series is in the chart, so this is called after attach.
void hideFromLegend(QChart* chart, QAbstractSeries* series) {
  for (QLegendMarker* marker : chart->legend()->markers(series)) marker->setVisible(false);
}

QValueAxis* valueAxis(QChart* chart, const QString& title, double low, double high,
                      Qt::Alignment side) {
  auto* axis = new QValueAxis;
  axis->setTitleText(title);
  axis->setRange(low, high);
  // applyNiceNumbers may widen the range to round tick values, so the axis ends can lie outside
  // low and high.
  axis->applyNiceNumbers();
  axis->setLabelFormat(QStringLiteral("%g"));
  chart->addAxis(axis, side);
  return axis;
}

QLogValueAxis* logAxis(QChart* chart, const QString& title, double low, double high,
                       Qt::Alignment side) {
  auto* axis = new QLogValueAxis;
  axis->setTitleText(title);
  axis->setBase(10);
  // Whole decades, so the axis reads as the makers' loss charts do.
  axis->setRange(std::pow(10.0, std::floor(std::log10(low))),
                 std::pow(10.0, std::ceil(std::log10(high))));
  axis->setLabelFormat(QStringLiteral("%g"));
  axis->setMinorTickCount(8);
  chart->addAxis(axis, side);
  return axis;
}

// A dashed drop line from a marked point to the field axis.
void dropLine(QChart* chart, const PlotMark& mark, QAbstractAxis* x, QAbstractAxis* y) {
  // The line has no name and runs from (x, 0) up to the mark, so it meets the field axis at the
  // mark's H.
  QLineSeries* drop = line(QString(), {{mark.x, 0}, {mark.x, mark.y}}, kMarkColour, 1,
                           Qt::DashLine);
  attach(chart, drop, x, y);
  hideFromLegend(chart, drop);
}

double highest(const std::vector<PlotPoint>& points) {
  // Starting at 0 means the result is never negative, and an empty list gives 0.
  double y = 0;
  for (const PlotPoint& p : points) y = std::max(y, p.y);
  return y;
}

}  // namespace

QColor windingColour(int winding) {
  // For example winding 5 takes colour 1. The cross-section painter uses this same function, so a
  // winding has one colour across every picture.
  return kCurveColours[static_cast<std::size_t>(winding) % kCurveColourCount];
}

QChart* permeabilityChart(const PermeabilityPicture& picture) {
  QChart* chart = newChart(
      qs(translate("Проницаемость от напряженности поля, F = %1 кГц")).arg(picture.F_kHz));
  if (picture.empty) return chart;
  // The y axis reaches at least 100 %, with 5 % headroom above the curve.
  double top = std::max(100.0, highest(picture.curve));
  QValueAxis* x =
      valueAxis(chart, qs(translate("H, Э")), 0, picture.Hmax_Oe, Qt::AlignBottom);
  QValueAxis* y = valueAxis(chart, QStringLiteral("µ/µi, %"), 0, top * 1.05, Qt::AlignLeft);
  attach(chart, line(QStringLiteral("µ(H)/µi"), picture.curve, kCurveColours[0]), x, y);
  attach(chart,
         dots(qs(translate("Точки таблицы серии")), picture.tablePoints, kTableColour, 7), x, y);
  const QScatterSeries::MarkerShape shapes[] = {QScatterSeries::MarkerShapeRectangle,
                                                QScatterSeries::MarkerShapeTriangle,
                                                QScatterSeries::MarkerShapeStar};
  for (std::size_t n = 0; n < picture.marks.size(); ++n) {
    const PlotMark& mark = picture.marks[n];
    dropLine(chart, mark, x, y);
    // The first mark is drawn in the mark colour and later ones in curve colours; shapes after the
    // third repeat the star.
    attach(chart,
           dots(qs(mark.label), {{mark.x, mark.y}}, n == 0 ? kMarkColour : kCurveColours[n + 1],
                12, shapes[std::min<std::size_t>(n, 2)]),
           x, y);
  }
  return chart;
}

QChart* fluxDensityChart(const FluxDensityPicture& picture) {
  QChart* chart = newChart(qs(translate("Индукция от напряженности поля")));
  if (picture.empty) return chart;
  // The x axis ends at the last curve point's H, or at 1 when the curve is empty.
  const double right = picture.curve.empty() ? 1 : picture.curve.back().x;
  QValueAxis* x = valueAxis(chart, qs(translate("H, Э")), 0, right, Qt::AlignBottom);
  QValueAxis* y =
      valueAxis(chart, qs(translate("B, Т")), 0, highest(picture.curve) * 1.1, Qt::AlignLeft);
  attach(chart, line(QStringLiteral("B(H)"), picture.curve, kCurveColours[0]), x, y);
  if (!picture.swing.empty())
    attach(chart, line(qs(picture.swingLabel), picture.swing, kCurveColours[2], 5), x, y);
  dropLine(chart, picture.working, x, y);
  attach(chart,
         dots(qs(picture.working.label), {{picture.working.x, picture.working.y}}, kMarkColour,
              12, QScatterSeries::MarkerShapeRectangle),
         x, y);
  return chart;
}

QChart* waveformChart(const WaveformPicture& picture) {
  QChart* chart = newChart(qs(translate("Токи обмоток за период %1")).arg(qs(picture.title)));
  if (picture.empty) return chart;
  double top = 0;
  // The y axis is scaled to the highest current in any trace, with 10 % headroom.
  for (const CurveTrace& trace : picture.traces) top = std::max(top, highest(trace.points));
  QValueAxis* x = valueAxis(chart, qs(translate("t, мкс")), 0, picture.period_us,
                            Qt::AlignBottom);
  QValueAxis* y = valueAxis(chart, qs(translate("I, А")), 0, top * 1.1, Qt::AlignLeft);
  for (const CurveTrace& trace : picture.traces) {
    const auto n = static_cast<std::size_t>(trace.winding) % 4;
    attach(chart, line(qs(trace.name), trace.points, kCurveColours[n], 2, kCurveStyles[n]), x, y);
  }
  return chart;
}

QChart* coreLossChart(const CoreLossPicture& picture) {
  QChart* chart = newChart(
      qs(translate("Удельные потери в сердечнике, F = %1 кГц")).arg(picture.F_kHz));
  if (picture.empty) return chart;
  double left = 0, right = 0, bottom = 0, top = 0;
  // Only points with both coordinates positive count. Zero in left and bottom means nothing has
  // been taken yet, so the first positive point sets them.
  const auto take = [&](const PlotPoint& p) {
    if (!(p.x > 0) || !(p.y > 0)) return;
    left = left == 0 ? p.x : std::min(left, p.x);
    right = std::max(right, p.x);
    bottom = bottom == 0 ? p.y : std::min(bottom, p.y);
    top = std::max(top, p.y);
  };
  for (const PlotPoint& p : picture.curve) take(p);
  for (const LossTableRow& row : picture.table)
    for (const PlotPoint& p : row.points) take(p);
  const bool working = picture.working.x > 0 && picture.working.y > 0;
  if (working) take({picture.working.x, picture.working.y});
  // This is reached when every point of the curve, the table and the working mark is non-positive.
  if (right == 0) return chart;  // nothing positive to put on logarithmic axes
  QLogValueAxis* x = logAxis(chart, qs(translate("B, Т")), left, right, Qt::AlignBottom);
  QLogValueAxis* y = logAxis(chart, qs(translate("Pуд, Вт/кг")), bottom, top, Qt::AlignLeft);
  attach(chart,
         line(qs(translate("F = %1 кГц")).arg(picture.F_kHz), picture.curve, kCurveColours[0]),
         x, y);
  const QScatterSeries::MarkerShape shapes[] = {QScatterSeries::MarkerShapeCircle,
                                                QScatterSeries::MarkerShapeTriangle};
  for (std::size_t n = 0; n < picture.table.size(); ++n) {
    const LossTableRow& row = picture.table[n];
    // The first table row uses the table colour and circles; every later row uses the second curve
    // colour and triangles.
    attach(chart,
           dots(qs(translate("Таблица серии, %1 кГц")).arg(row.F_kHz), row.points,
                n == 0 ? kTableColour : kCurveColours[1], 8, shapes[std::min<std::size_t>(n, 1)]),
           x, y);
  }
  if (working) {
    attach(chart,
           dots(qs(picture.working.label), {{picture.working.x, picture.working.y}}, kMarkColour,
                12, QScatterSeries::MarkerShapeRectangle),
           x, y);
  }
  return chart;
}

namespace {

// The round step (1, 2 or 5 times a power of ten) nearest to `step`.
double roundStep(double step) {
  // Zero, negative and NaN steps give 1.
  if (!(step > 0)) return 1;
  const double decade = std::pow(10.0, std::floor(std::log10(step)));
  const double m = step / decade;
  // For example 0.34 gives decade 0.1 and m 3.4, hence 0.2; 8 gives m 8, hence 10.
  return (m < 1.5 ? 1 : m < 3.5 ? 2 : m < 7.5 ? 5 : 10) * decade;
}

// "Первичная, Iэфф = 1.234 А" gives "Первичная": the winding's name each legend starts with,
// in either language.
QString windingOf(const CurveTrace& trace) {
  // A name without a comma is returned whole, because substr to npos takes the entire string.
  return qs(trace.name.substr(0, trace.name.find(',')));
}

}  // namespace

QChart* simulationChart(const WaveformPicture& design, const SimulatedWaveforms& simulated) {
  QChart* chart =
      newChart(qs(translate("Токи обмоток за два периода %1: расчет и ngspice")).arg(qs(design.title)));
  if (design.empty) return chart;
  const double T = design.period_us;
  // Both limits start at 0, so the y range always includes zero.
  double low = 0, high = 0;
  const auto take = [&](const std::vector<PlotPoint>& points) {
    for (const PlotPoint& p : points) {
      low = std::min(low, p.y);
      high = std::max(high, p.y);
    }
  };
  // The design's waveforms are one period long and the bench runs in its steady state, so the
  // second period is the first one moved by T.
  std::vector<std::vector<PlotPoint>> ideal;
  for (const CurveTrace& trace : design.traces) {
    std::vector<PlotPoint> twice = trace.points;
    for (const PlotPoint& p : trace.points) twice.push_back({p.x + T, p.y});
    take(twice);
    ideal.push_back(std::move(twice));
  }
  // The bench's currents by the winding they flow in, their time in µs.
  const auto bench = [&](int winding) {
    const std::vector<double>& current =
        winding == 0 ? simulated.primary_A
                     : simulated.outputs_A[static_cast<std::size_t>(winding - 1) % 3];
    std::vector<PlotPoint> points;
    // A current whose sample count differs from the time axis gives an empty curve, and that curve
    // is not drawn.
    if (current.size() != simulated.time_s.size()) return points;
    points.reserve(current.size());
    for (std::size_t n = 0; n < current.size(); ++n)
      points.push_back({simulated.time_s[n] * 1e6, current[n]});
    return points;
  };
  std::vector<std::vector<PlotPoint>> benchCurves;
  for (const CurveTrace& trace : design.traces) {
    benchCurves.push_back(bench(trace.winding));
    take(benchCurves.back());
  }
  // valueAxis is used to add the axes, and the y range and ticks it set are replaced just below.
  QValueAxis* x = valueAxis(chart, qs(translate("t, мкс")), 0, 2 * T, Qt::AlignBottom);
  QValueAxis* y = valueAxis(chart, qs(translate("I, А")), low, high, Qt::AlignLeft);
  // The bench's ringing dips a little below zero: round ticks from zero, and no more room below
  // than the dip needs, where rounding the ends would give it a whole tick.
  const double margin = 0.05 * (high - low);
  // For example low −0.2 and high 3.8 give a margin of 0.2 and a range of −0.4 to 4.0, with ticks
  // every roundStep(0.8) = 1 counted from 0.
  y->setRange(low < 0 ? low - margin : 0, high + margin);
  y->setTickType(QValueAxis::TicksDynamic);
  y->setTickAnchor(0);
  y->setTickInterval(roundStep((high - low) / 5));
  for (std::size_t n = 0; n < design.traces.size(); ++n) {
    const CurveTrace& trace = design.traces[n];
    const QColor colour = windingColour(trace.winding);
    // The design's curve wide and pale, the bench's dashed over it: where they agree both show.
    QColor pale = colour;
    pale.setAlpha(110);
    // ideal and benchCurves were filled in the order of design.traces, so index n pairs each trace
    // with its curves.
    attach(chart, line(windingOf(trace) + qs(translate(", расчет")), ideal[n], pale, 3), x, y);
    if (!benchCurves[n].empty()) {
      attach(chart,
             line(windingOf(trace) + QStringLiteral(", ngspice"), benchCurves[n], colour, 1.5,
                  Qt::DashLine),
             x, y);
    }
  }
  return chart;
}

void paintChart(QPainter& painter, const QRectF& target, QChart& chart) {
  // A chart a view shows is drawn as the view shows it, scaled into target.
  if (QGraphicsScene* shown = chart.scene()) {
    // The scene's bounding rectangle of the chart is drawn scaled into target, leaving the view's
    // own layout untouched.
    shown->render(&painter, target, chart.sceneBoundingRect());
    return;
  }
  // Any other chart gets a scene of its own for the while, at the size of target.
  QGraphicsScene scene;
  scene.addItem(&chart);
  chart.setPos(0, 0);
  chart.resize(target.size());
  scene.render(&painter, target, QRectF(QPointF(0, 0), target.size()));
  // The chart is removed before the local scene is destroyed, since a QGraphicsScene deletes the
  // items it still holds.
  scene.removeItem(&chart);
}

void paintEmptyState(QPainter& painter, const QRectF& target, const std::string& text) {
  painter.save();
  painter.fillRect(target, Qt::white);
  QFont font = painter.font();
  // The text height follows the target, at least 10 pixels: a 480-pixel-high target gets 20
  // pixels. The text wraps inside a 20-pixel margin.
  font.setPixelSize(std::max(10, static_cast<int>(target.height() / 24)));
  painter.setFont(font);
  painter.setPen(QColor(0x40, 0x40, 0x40));
  painter.drawText(target.adjusted(20, 20, -20, -20), Qt::AlignCenter | Qt::TextWordWrap,
                   QString::fromStdString(text));
  painter.restore();
}

}  // namespace impulsor::ui
