// The one place where the engineering check ("Проверка") becomes text: the window's table, the
// text report and the PDF report all show these lines, so the three say the same thing, in the
// program's language at the time they are asked for.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engineering_check.h"

namespace impulsor {

// "в норме", "внимание", "не проходит" (UTF-8), in the current language as every text here.
std::string_view verdictText(Verdict verdict);

// One line of the check. An item's line ("1. Эффект близости (Dowell)") carries its verdict;
// the detail lines under it ("   первичная обмотка") have none and are indented in `title`.
struct CheckLine {
  std::string title;
  std::optional<Verdict> verdict;  // items only
  std::string figure;              // the check's figure with its unit
  std::string classic;             // the classic figure beside it, or empty
  bool detail = false;
};

// The lines of the check in item order; empty when nothing was checked.
std::vector<CheckLine> presentCheck(const EngineeringCheck& check);

// "Проверка: в норме" / "Проверка: внимание" / "Проверка: не проходит", or
// "Проверка: нет расчета" when nothing was checked.
std::string checkSummary(const EngineeringCheck& check);

// A temperature of the check. The program's thermal rule feeds the copper loss back for a fixed
// number of passes, so a winding whose loss grows with its temperature ends at a figure far above
// anything real; above twice the limit the text says so instead of printing that figure:
// "95.3 °C", "выше 250 °C (тепловой разгон)" for limit_C = 125.
std::string checkTemperatureText(double temperature_C, double limit_C);

// The help on the check in the current language: every method with its source and year, and that
// the classic figures stay the design's figures (UTF-8).
std::string checkMethodsText();

}  // namespace impulsor
