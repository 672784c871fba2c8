/*
 * Checks TextIndex::find against std::string_view::find, which serves as the reference answer.
 * There are three kinds of check: a table of edge cases, one text searched from places in a
 * jumbled order, and random texts with random needles. Each table case first checks its own
 * expected answer with the view's find, so a wrong table entry fails as "the case itself" rather
 * than as a fault of the index.
 */
#include "text_index.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace impulsor {
namespace {

constexpr auto npos = std::string_view::npos;

struct FindCase {
  const char* what;
  std::string_view text;
  std::string_view needle;
  std::size_t from;
  std::size_t expected;  // as std::string_view::find answers
};

// googletest calls PrintTo to show a parameter in failure messages; printing only the description
// keeps a failing case easy to name.
void PrintTo(const FindCase& c, std::ostream* os) { *os << c.what; }

class IndexFind : public ::testing::TestWithParam<FindCase> {};

TEST_P(IndexFind, AnswersAsTheTextsOwnSearch) {
  const FindCase& c = GetParam();
  ASSERT_EQ(c.text.find(c.needle, c.from), c.expected) << "the case itself";
  TextIndex index(c.text);
  EXPECT_EQ(index.find(c.needle, c.from), c.expected);
}

// Offsets are byte counts. In "OD = 1\r\nOD = 2\r\n" the second "OD" starts at 8 (six characters
// plus CR LF), so searching from 1 or from 8 both give 8. An empty needle from 3 in "abc" gives 3,
// but from 4 it gives npos.
INSTANTIATE_TEST_SUITE_P(
    Cases, IndexFind,
    ::testing::Values(
        FindCase{"key at the start", "OD = 1\r\n", "OD", 0, 0},
        FindCase{"first occurrence at or after the place", "OD = 1\r\nOD = 2\r\n", "OD", 1, 8},
        FindCase{"an occurrence at the place itself", "OD = 1\r\nOD = 2\r\n", "OD", 8, 8},
        FindCase{"key inside a longer key", "mu_H1 = 1\r\nH1 = 2\r\n", "H1", 0, 3},
        FindCase{"key as the head of a longer key", "F10 = 1\r\nF1 = 2\r\n", "F1", 0, 0},
        FindCase{"overlapping occurrences", "B_B_B_B", "B_B", 1, 2},
        FindCase{"needle ending at the last byte", "[F_100]\r\nB_50 = 1\r\nB_5", "B_5", 10, 19},
        FindCase{"needle running past the end", "xx B_5", "B_50", 0, npos},
        FindCase{"needle of digits only, not indexed", "H1 = 10\r\nH2 = 100\r\n", "100", 0, 14},
        FindCase{"needle of spaces and '='", "K =1\r\nL = 2", " = ", 0, 7},
        FindCase{"needle of one byte", "abc", "c", 0, 2},
        FindCase{"empty needle", "abc", "", 2, 2},
        FindCase{"empty needle at the end", "abc", "", 3, 3},
        FindCase{"empty needle past the end", "abc", "", 4, npos},
        FindCase{"place past the end", "abc", "bc", 9, npos},
        FindCase{"needle longer than the text", "ab", "abc", 0, npos},
        FindCase{"empty text", "", "OD", 0, npos},
        FindCase{"text of numbers and line ends only", "\n1 = 2\r\n", "KV", 0, npos},
        FindCase{"needle longer than a word", "[KVZM1835-TH]\r\n[KVZM1835-TH2]", "KVZM1835-TH2", 0,
                 16},
        FindCase{"Windows-1251 letters", "[\xCA\xEE\xEB\xFC\xF6\xEE-15]", "\xEB\xFC\xF6", 0, 3},
        FindCase{"zero byte inside the text", std::string_view("a\0Hb\0Hc", 7),
                 std::string_view("\0H", 2), 2, 4},
        FindCase{"absent needle", "OD = 1\r\n", "ID", 0, npos}));

// Searches of one index forwards, backwards and again: where a list was last searched must not
// change an answer.
TEST(IndexFind, SearchesInAnyOrderAnswerAlike) {
  const std::string text =
      "[A]\r\nB_5 = 1\r\nB_50 = 2\r\n[B]\r\nB_5 = 3\r\nB_50 = 4\r\n[C]\r\nB_5 = 5\r\n";
  TextIndex index(text);
  // The places jump back and forth, repeat (5 twice, 0 twice) and include text.size(), so each
  // answer must not depend on where the previous search stopped. From 13 and from 14, "B_5" is
  // found at 14 as the head of "B_50".
  const std::vector<std::size_t> places = {0, 40, 5, 5, 60, 20, 0, text.size(), 13, 14, 1, 39};
  for (const std::string_view needle : {"B_5", "B_50", "[B]", "= 4"}) {
    for (const std::size_t from : places) {
      EXPECT_EQ(index.find(needle, from), std::string_view(text).find(needle, from))
          << needle << " from " << from;
    }
  }
}

// Random texts of few distinct bytes hold many occurrences of every needle, also overlapping
// and inside each other; the needles are pieces of the text and pieces of nothing, of up to
// 12 bytes (a word and more), searched from places in random order.
TEST(IndexFind, RandomTextsAnswerAsTheTextsOwnSearch) {
  // A fixed seed makes every run draw the same texts, so a failing round repeats.
  std::mt19937 random(20240611);
  // A small alphabet makes repeats and overlaps common; it includes CR, LF and a byte with the
  // high bit set.
  const std::string_view alphabet("B_F1 0=\r\n.\xC0", 11);
  auto piece = [&](std::size_t length) {
    std::string s;
    for (std::size_t i = 0; i < length; ++i) s += alphabet[random() % alphabet.size()];
    return s;
  };
  for (int round = 0; round < 300; ++round) {
    // Lengths run from 0 to 399, so empty texts are drawn too.
    const std::string text = piece(random() % 400);
    TextIndex index(text);
    for (int query = 0; query < 40; ++query) {
      // Lengths run from 0 to 12 bytes, the empty needle included.
      const std::size_t length = random() % 13;
      std::string needle = piece(length);
      // Half the time the needle is cut from the text, so it occurs at least once; substr shortens
      // it where it would run past the end.
      if (!text.empty() && random() % 2 == 0) {
        const std::size_t at = random() % text.size();
        needle = text.substr(at, length);
      }
      // Places run up to size() + 2. At size() only an empty needle is found; past it every answer
      // is npos.
      const std::size_t from = random() % (text.size() + 3);
      ASSERT_EQ(index.find(needle, from), std::string_view(text).find(needle, from))
          << "round " << round << ", needle \"" << needle << "\" from " << from;
    }
  }
}

}  // namespace
}  // namespace impulsor
