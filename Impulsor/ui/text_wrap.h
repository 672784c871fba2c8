// Line breaks for texts that must keep within a width: tips, a button's several lines and
// message boxes.
#pragma once

#include <QFontMetrics>
#include <QString>
#include <QStringList>

namespace impulsor::ui {

// Breaks every line of text between words so that no line is wider than width pixels
// (a single word wider than that stays whole).
QString wrapToWidth(const QString& text, const QFontMetrics& metrics, int width);

// The lines of text within width pixels: broken between words, and inside a word only where
// the word alone is wider than that.
QStringList wrapBreakingWords(const QString& text, const QFontMetrics& metrics, int width);

// Whether some word of text (between spaces and line breaks) is wider than width pixels.
bool hasWordWiderThan(const QString& text, const QFontMetrics& metrics, int width);

}  // namespace impulsor::ui
