#include "qt_message_boxes.h"

#include <QMessageBox>

#include "dialog_template.h"
#include "text_wrap.h"
#include "translation.h"

namespace impulsor::ui {

namespace {

// A box keeps to a readable size however long its text: lines of at most this width, and at
// most this many of them; the rest of a longer text is in the box's details.
constexpr int kTextWidth_px = 400;
constexpr qsizetype kMaxLines = 20;

// The program's own messages are shown as they are; only a text with a word too wide for a
// line, or too many lines, is laid out here.
void setBoxText(QMessageBox& box, const QString& text) {
  const QFontMetrics metrics = box.fontMetrics();
  QStringList lines = wrapBreakingWords(text, metrics, kTextWidth_px);
  const bool tooLong = lines.size() > kMaxLines;
  if (!tooLong && !hasWordWiderThan(text, metrics, kTextWidth_px)) {
    box.setText(text);
    return;
  }
  if (tooLong) {
    lines.resize(kMaxLines);
    lines.back() += QStringLiteral("…");
    box.setDetailedText(text);
  }
  box.setText(lines.join(QLatin1Char('\n')));
}

}  // namespace

MessageAnswer QtMessageBoxes::show(std::string_view text, std::string_view caption,
                                   MessageButtons buttons) {
  QMessageBox box(parent_);
  // The captions are the few named in messages.h, in the language of the moment whoever passes
  // them; the text comes in its language already. The buttons are the toolkit's, which follows
  // the program's language (CImpulsorApp).
  box.setWindowTitle(qs(i18n::translate(caption)));
  box.setTextFormat(Qt::PlainText);
  setBoxText(box, qs(text));
  box.setIcon(buttons == MessageButtons::OkCancel ? QMessageBox::Question : QMessageBox::Warning);
  if (buttons == MessageButtons::OkCancel) {
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
  } else {
    box.setStandardButtons(QMessageBox::Ok);
  }
  box.setDefaultButton(QMessageBox::Ok);
  return box.exec() == QMessageBox::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

}  // namespace impulsor::ui
