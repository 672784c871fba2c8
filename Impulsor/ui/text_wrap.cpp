#include "text_wrap.h"

#include <QRegularExpression>

namespace impulsor::ui {

QString wrapToWidth(const QString& text, const QFontMetrics& metrics, int width) {
  QStringList lines;
  for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
    QString line;
    for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
      if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
        lines << line;
        line = word;
      } else {
        line = longer;
      }
    }
    lines << line;
  }
  return lines.join(QLatin1Char('\n'));
}

namespace {

// Cuts a word into pieces no wider than width, each at least one character long.
QStringList cutWord(const QString& word, const QFontMetrics& metrics, int width) {
  QStringList pieces;
  QString piece;
  for (const QChar c : word) {
    if (!piece.isEmpty() && metrics.horizontalAdvance(piece + c) > width) {
      pieces << piece;
      piece.clear();
    }
    piece += c;
  }
  if (!piece.isEmpty()) pieces << piece;
  return pieces;
}

}  // namespace

QStringList wrapBreakingWords(const QString& text, const QFontMetrics& metrics, int width) {
  QStringList lines;
  for (const QString& line : wrapToWidth(text, metrics, width).split(QLatin1Char('\n'))) {
    // Between words every line fits; a line still too wide is one word alone.
    if (metrics.horizontalAdvance(line) <= width) {
      lines << line;
    } else {
      lines << cutWord(line, metrics, width);
    }
  }
  return lines;
}

bool hasWordWiderThan(const QString& text, const QFontMetrics& metrics, int width) {
  static const QRegularExpression kBreaks(QStringLiteral("[ \\n]"));
  for (const QString& word : text.split(kBreaks, Qt::SkipEmptyParts)) {
    if (metrics.horizontalAdvance(word) > width) return true;
  }
  return false;
}

}  // namespace impulsor::ui
