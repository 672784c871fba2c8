// Messages filled from their whole sentence: the figures go where each language puts them, and
// nothing in a figure or a name is ever read as a format.
#include "text_format.h"

#include <gtest/gtest.h>

#include <string>

namespace impulsor {
namespace {

TEST(FormatText, FillsTextsAndWholeNumbersInTheirOrder) {
  const std::string core = "KVZN1830";
  EXPECT_EQ(formatText("Выход %d: %s", 2, core), "Выход 2: KVZN1830");
  EXPECT_EQ(formatText("%s, copper %s", "1.2 W", std::string("0.4 W")), "1.2 W, copper 0.4 W");
  EXPECT_EQ(formatText("%d %%  %d of %d", 40, 4, 10), "40 %  4 of 10");
  EXPECT_EQ(formatText("в строке \"%s\"", {"R 12"}), "в строке \"R 12\"");
}

TEST(FormatText, LeavesWhatItCannotFillAsWritten) {
  EXPECT_EQ(formatText("%s and %s", "one"), "one and %s");      // no piece left
  EXPECT_EQ(formatText("%.2f V, 50%", "x"), "%.2f V, 50%");     // not its conversions
  EXPECT_EQ(formatText("core %s", "%s%d%%"), "core %s%d%%");    // a piece is never a format
  EXPECT_EQ(formatText("", 1), "");
  EXPECT_EQ(formatText("end %", 1), "end %");
}

}  // namespace
}  // namespace impulsor
