// A result value of the main window. A value over its limit is marked: drawn in red with the
// semibold window font until a computation leaves it unmarked.
//
// A text wider than the control is never cut silently, which could make it read as another
// number: it ends in "…" and the whole text is the control's tip. A text that fits is shown
// as it is, with no tip.
#pragma once

#include <QLabel>

namespace impulsor::ui {

class CResultStatic : public QLabel {
  Q_OBJECT

 public:
  static constexpr QRgb kMarkColour = qRgb(255, 0, 0);

  CResultStatic(Qt::Alignment alignment, QWidget* parent = nullptr);

  // The whole text; the control shows it, or as much of it as fits followed by "…".
  void setResultText(const QString& text);
  const QString& resultText() const { return full_; }
  bool isElided() const { return elided_; }
  // The window shows the whole text in a tip of its own (the inductance row has one), so the
  // control leaves its tip alone.
  void setWholeTextInOwnTip(bool own) { ownTip_ = own; }

  void setMarked(bool marked);
  bool isMarked() const { return marked_; }

 signals:
  void elisionChanged(bool elided);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Shows the whole text or its elided form in the room and font the control has now.
  void fit();

  QString full_;
  bool elided_ = false;
  bool ownTip_ = true;
  bool marked_ = false;
};

}  // namespace impulsor::ui
