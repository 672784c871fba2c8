#include "result_static.h"

#include <QEvent>
#include <QFontMetrics>

#include "tooltip_ctrl.h"

namespace impulsor::ui {

CResultStatic::CResultStatic(Qt::Alignment alignment, QWidget* parent) : QLabel(parent) {
  setAlignment(alignment | Qt::AlignVCenter);
}

void CResultStatic::setResultText(const QString& text) {
  if (text == full_) return;
  full_ = text;
  fit();
}

void CResultStatic::fit() {
  // A label without frame, margin or indent draws its text over the whole contents width.
  const int room = contentsRect().width();
  const QFontMetrics metrics = fontMetrics();
  const bool elided = metrics.horizontalAdvance(full_) > room;
  QString shown = elided ? metrics.elidedText(full_, Qt::ElideRight, room) : full_;
  // Even where not one character fits, the control shows that its text is cut.
  if (elided && shown.isEmpty()) shown = QStringLiteral("…");
  if (text() != shown) setText(shown);
  if (ownTip_) {
    setToolTip(elided ? full_ : QString());
    setToolTipDuration(CToolTipCtrl::kAutoHide_ms);
  }
  if (elided != elided_) {
    elided_ = elided;
    emit elisionChanged(elided);
  }
}

void CResultStatic::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  fit();
}

void CResultStatic::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange) fit();
}

void CResultStatic::setMarked(bool marked) {
  if (marked == marked_) return;
  marked_ = marked;
  if (marked) {
    QPalette red = palette();
    red.setColor(QPalette::WindowText, QColor(kMarkColour));
    setPalette(red);
    QFont semibold = font();
    semibold.setWeight(QFont::DemiBold);
    setFont(semibold);
  } else {
    // Empty palette and font: back to what the window gives every result.
    setPalette(QPalette());
    setFont(QFont());
  }
  // The semibold text is wider: it may no longer fit, or fit again.
  fit();
}

}  // namespace impulsor::ui
