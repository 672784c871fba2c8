#include "cross_section_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "design_charts.h"
#include "translation.h"

namespace impulsor::ui {

namespace {

// The legend in the language of the run, translated where it is drawn; the windings' names and
// legends come from the session already in that language.
using i18n::translate;

QString qs(const char* text) { return QString::fromUtf8(text); }

const QColor kOverflowColour(0xd0, 0x00, 0x00);
const QColor kCoreColour(0x9e, 0x9e, 0x9e);
// Beyond this many circles a winding's turns are a blur at any size; the count is in the legend.
constexpr int kMostOverflowCircles = 3000;

QRectF circle(const QPointF& centre, double diameter) {
  return {centre.x() - diameter / 2, centre.y() - diameter / 2, diameter, diameter};
}

void drawRing(QPainter& painter, const QPointF& centre, double outer, double inner,
              const QBrush& brush) {
  QPainterPath ring;
  ring.addEllipse(circle(centre, outer));
  if (inner > 0) ring.addEllipse(circle(centre, inner));
  ring.setFillRule(Qt::OddEvenFill);
  painter.fillPath(ring, brush);
}

// The turns of one layer: evenly round the turn circle, each as wide as the insulated wire.
void drawLayerTurns(QPainter& painter, const QPointF& centre, const LayerPicture& layer,
                    double wire, double scale, const QColor& colour) {
  const double radius = layer.turnCircleDiameter_mm / 2 * scale;
  const double size = wire * scale;
  painter.setBrush(colour.lighter(140));
  painter.setPen(QPen(colour.darker(120), 0));
  if (layer.turns == 1 && radius <= size / 2) {
    painter.drawEllipse(circle(centre, size));
    return;
  }
  for (int n = 0; n < layer.turns; ++n) {
    const double angle = 2 * std::numbers::pi * n / layer.turns - std::numbers::pi / 2;
    const QPointF at(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
    painter.drawEllipse(circle(at, size));
  }
}

// The turns that found no room, packed round the centre of the hole and spilling over
// whatever lies there.
void drawOverflow(QPainter& painter, const QPointF& centre, long long turns, double wire,
                  double scale) {
  const double size = wire * scale;
  painter.setBrush(QColor(kOverflowColour.red(), kOverflowColour.green(), kOverflowColour.blue(), 150));
  painter.setPen(QPen(kOverflowColour, 0));
  const long long shown = std::min<long long>(turns, kMostOverflowCircles);
  long long drawn = 0;
  // Rings of 1, 6, 12, ... circles: a hexagonal packing outwards from the centre.
  for (int ring = 0; drawn < shown; ++ring) {
    const int count = ring == 0 ? 1 : 6 * ring;
    for (int n = 0; n < count && drawn < shown; ++n, ++drawn) {
      const double angle = 2 * std::numbers::pi * n / count;
      const double r = ring * size;
      painter.drawEllipse(
          circle(QPointF(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle)), size));
    }
  }
}

// One entry of the legend at `at`, wrapped to `width`; `at` moves below it.
void legendLine(QPainter& painter, QPointF& at, double width, double line, const QColor& colour,
                const QString& text) {
  if (colour.isValid()) {
    painter.setBrush(colour);
    painter.setPen(QPen(colour.darker(130), 0));
    painter.drawRect(QRectF(at.x(), at.y() + line * 0.2, line * 0.6, line * 0.6));
  }
  painter.setPen(Qt::black);
  const QRectF room(at.x() + line * 0.9, at.y(), std::max(line, width - line * 0.9), 1e6);
  const QRectF used =
      painter.boundingRect(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
  painter.drawText(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
  at.ry() += std::max(line, used.height()) + line * 0.25;
}

}  // namespace

void paintCrossSection(QPainter& painter, const QRectF& target, const CrossSectionPicture& picture) {
  if (picture.empty) {
    paintEmptyState(painter, target, picture.emptyText);
    return;
  }
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(target, Qt::white);
  QFont font = painter.font();
  // A line of the legend: in step with the picture, but never below what a chart's own labels
  // take (about 12 pixels of text), however flat the target.
  const double line = std::max(16.0, std::min(target.height(), target.width()) / 32);
  font.setPixelSize(static_cast<int>(line * 0.75));
  painter.setFont(font);

  // The drawing takes a square on the left (or on top of a tall target), the legend the rest.
  const bool wide = target.width() >= target.height();
  const double side = wide ? std::min(target.height(), target.width() * 0.6)
                           : std::min(target.width(), target.height() * 0.6);
  const QRectF drawing(target.topLeft(), QSizeF(side, side));
  const double extent = std::max({picture.coreOD_mm, picture.outerDiameter_mm, 1.0});
  const double scale = side * 0.92 / extent;  // pixels per mm
  const QPointF centre = drawing.center();

  // The core ring, then the windings' rings inside the window from the outside in.
  drawRing(painter, centre, picture.coreOD_mm * scale, picture.coreID_mm * scale,
           QBrush(kCoreColour, Qt::SolidPattern));
  painter.setPen(QPen(Qt::black, 0));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(circle(centre, picture.coreOD_mm * scale));
  painter.drawEllipse(circle(centre, picture.coreID_mm * scale));
  for (const WindingPicture& winding : picture.windings) {
    const QColor colour = windingColour(winding.winding);
    for (const LayerPicture& layer : winding.layers) {
      QColor tint = colour;
      tint.setAlpha(40);
      drawRing(painter, centre, layer.outerDiameter_mm * scale,
               std::max(0.0, layer.innerDiameter_mm) * scale, QBrush(tint));
      drawLayerTurns(painter, centre, layer, winding.insulatedDiameter_mm, scale, colour);
    }
  }
  // Each winding starts with the first turn of its first layer, drawn at the top: the dot of its
  // start, as the winding instructions name the ends.
  for (const WindingPicture& winding : picture.windings) {
    if (winding.layers.empty() || winding.layers.front().turns == 0) continue;
    const double radius = winding.layers.front().turnCircleDiameter_mm / 2 * scale;
    const double size = std::max(winding.insulatedDiameter_mm * scale * 0.6, line * 0.3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(circle(QPointF(centre.x(), centre.y() - radius), size));
  }
  for (const WindingPicture& winding : picture.windings) {
    if (winding.overflowTurns > 0)
      drawOverflow(painter, centre, winding.overflowTurns, winding.insulatedDiameter_mm, scale);
  }
  // The free hole and the outer size of the wound part, dashed.
  painter.setBrush(Qt::NoBrush);
  if (picture.freeHoleDiameter_mm > 0) {
    painter.setPen(QPen(Qt::black, 0, Qt::DashLine));
    painter.drawEllipse(circle(centre, picture.freeHoleDiameter_mm * scale));
  }
  if (picture.outerDiameter_mm > 0) {
    painter.setPen(QPen(Qt::black, 0, Qt::DashDotLine));
    painter.drawEllipse(circle(centre, picture.outerDiameter_mm * scale));
  }

  // The legend: the core, each winding as laid (outermost first), what does not fit, sizes.
  QPointF at = wide ? QPointF(drawing.right() + line * 0.5, target.top() + line * 0.5)
                    : QPointF(target.left() + line * 0.5, drawing.bottom() + line * 0.3);
  const double width = target.right() - at.x() - line * 0.5;
  QFont bold = font;
  bold.setBold(true);
  painter.setFont(bold);
  legendLine(painter, at, width, line, QColor(),
             qs(translate("Сечение окна: %1")).arg(QString::fromStdString(picture.coreName)));
  painter.setFont(font);
  legendLine(painter, at, width, line, kCoreColour,
             qs(translate("Сердечник %1 × %2 × %3 мм"))
                 .arg(picture.coreOD_mm, 0, 'f', 1)
                 .arg(picture.coreID_mm, 0, 'f', 1)
                 .arg(picture.coreHeight_mm, 0, 'f', 1));
  legendLine(painter, at, width, line, QColor(), qs(translate("Обмотки: витки × жилы × диаметр")));
  for (const WindingPicture& winding : picture.windings) {
    legendLine(painter, at, width, line, windingColour(winding.winding),
               QString::fromStdString(winding.legend));
    if (winding.overflowTurns > 0) {
      legendLine(painter, at, width, line, kOverflowColour,
                 qs(translate("%1: не помещаются %2 витков провода"))
                     .arg(QString::fromStdString(winding.name))
                     .arg(winding.overflowTurns));
    }
  }
  if (!picture.windings.empty())
    legendLine(painter, at, width, line, QColor(),
               qs(translate("Точка вверху - начало обмотки (•)")));
  if (picture.freeHoleDiameter_mm > 0)
    legendLine(painter, at, width, line, QColor(),
               qs(translate("Свободное отверстие (штрих): %1 мм")).arg(picture.freeHoleDiameter_mm, 0, 'f', 1));
  if (picture.outerDiameter_mm > 0 && picture.outerHeight_mm > 0)
    legendLine(painter, at, width, line, QColor(),
               qs(translate("Габарит (штрихпунктир): диаметр %1 мм, высота %2 мм"))
                   .arg(picture.outerDiameter_mm, 0, 'f', 1)
                   .arg(picture.outerHeight_mm, 0, 'f', 1));
  // A scale bar of a round length, so the drawing can be measured.
  const double barLength_mm = std::pow(10.0, std::floor(std::log10(extent / 2)));
  const QPointF barStart(drawing.left() + line * 0.5, drawing.bottom() - line * 0.5);
  painter.setPen(QPen(Qt::black, 2));
  painter.drawLine(barStart, barStart + QPointF(barLength_mm * scale, 0));
  painter.drawText(QRectF(barStart.x(), barStart.y() - line, 1e4, line * 0.9),
                   Qt::AlignLeft | Qt::AlignBottom,
                   qs(translate("%1 мм")).arg(barLength_mm, 0, 'g', 3));
  painter.restore();
}

}  // namespace impulsor::ui
