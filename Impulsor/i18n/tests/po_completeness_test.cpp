// Every entry of the shipped translation catalogs is translated and reviewed: an empty msgstr
// would leave a Russian text among the English ones, and msgfmt leaves "fuzzy" entries (guesses
// awaiting review) out of the compiled catalog altogether.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "temp_folder.h"

namespace impulsor::i18n {
namespace {

struct PoEntry {
  int line = 0;  // of its msgid (or msgctxt)
  bool fuzzy = false;
  std::string msgid;
  std::vector<std::string> msgstrs;  // one, or one per plural form
};

// The text of one quoted .po string, its escapes resolved.
std::string unquoted(std::string_view line) {
  const auto first = line.find('"');
  const auto last = line.rfind('"');
  std::string text;
  if (first == std::string_view::npos || last <= first) return text;
  for (std::size_t i = first + 1; i < last; ++i) {
    if (line[i] == '\\' && i + 1 < last) {
      const char escaped = line[++i];
      text += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
    } else {
      text += line[i];
    }
  }
  return text;
}

bool hasFuzzyFlag(std::string_view flags) {  // "#, fuzzy, c-format"
  flags.remove_prefix(2);
  while (!flags.empty()) {
    const auto comma = flags.find(',');
    std::string_view flag = flags.substr(0, comma);
    while (!flag.empty() && flag.front() == ' ') flag.remove_prefix(1);
    while (!flag.empty() && flag.back() == ' ') flag.remove_suffix(1);
    if (flag == "fuzzy") return true;
    if (comma == std::string_view::npos) break;
    flags.remove_prefix(comma + 1);
  }
  return false;
}

// The entries of a .po file, read simply: the flags comment, msgctxt/msgid/msgid_plural/msgstr
// keywords and the quoted continuation lines after each. Obsolete entries ("#~") are comments.
std::vector<PoEntry> parsePo(std::string_view text) {
  std::vector<PoEntry> entries;
  bool pendingFuzzy = false;
  bool inEntryHead = false;  // after msgctxt, before msgid: the same entry
  std::string* field = nullptr;
  std::string ignored;
  int lineNumber = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    auto startEntry = [&] {
      entries.push_back({lineNumber, pendingFuzzy, {}, {}});
      pendingFuzzy = false;
    };
    if (line.starts_with("#,")) {
      pendingFuzzy = pendingFuzzy || hasFuzzyFlag(line);
      field = nullptr;
    } else if (line.empty() || line.starts_with("#")) {
      field = nullptr;
    } else if (line.starts_with("msgctxt")) {
      startEntry();
      inEntryHead = true;
      field = &ignored;
    } else if (line.starts_with("msgid_plural")) {
      field = &ignored;
    } else if (line.starts_with("msgid")) {
      if (!inEntryHead) startEntry();
      inEntryHead = false;
      entries.back().msgid = unquoted(line);
      field = &entries.back().msgid;
    } else if (line.starts_with("msgstr") && !entries.empty()) {
      entries.back().msgstrs.push_back(unquoted(line));
      field = &entries.back().msgstrs.back();
    } else if (line.starts_with("\"") && field) {
      *field += unquoted(line);
    }
  }
  return entries;
}

// What keeps a catalog from being complete, one line per fault; nothing when it is.
std::vector<std::string> poProblems(std::string_view text) {
  std::vector<std::string> problems;
  for (const PoEntry& entry : parsePo(text)) {
    const std::string where = "line " + std::to_string(entry.line) + " \"" + entry.msgid + "\": ";
    if (entry.fuzzy) problems.push_back(where + "fuzzy");
    if (entry.msgstrs.empty()) problems.push_back(where + "no msgstr");
    for (const std::string& msgstr : entry.msgstrs) {
      if (msgstr.empty()) problems.push_back(where + "empty msgstr");
    }
  }
  return problems;
}

TEST(PoReader, JoinsContinuationLinesAndResolvesEscapes) {
  const auto entries = parsePo(
      "msgid \"\"\nmsgstr \"\"\n\"Language: en\\n\"\n\"Content-Type: text/plain; "
      "charset=UTF-8\\n\"\n"
      "\n#: here\nmsgid \"\"\n\"Первая \"\n\"вторая\"\nmsgstr \"Say \\\"first\\\"\"\r\n");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].msgid, "");
  EXPECT_EQ(entries[0].msgstrs,
            std::vector<std::string>{"Language: en\nContent-Type: text/plain; charset=UTF-8\n"});
  EXPECT_EQ(entries[1].line, 7);
  EXPECT_EQ(entries[1].msgid, "Первая вторая");
  EXPECT_EQ(entries[1].msgstrs, std::vector<std::string>{"Say \"first\""});
}

struct PoCase {
  const char* name;
  const char* text;
  std::size_t problems;
};

class PoCompleteness : public ::testing::TestWithParam<PoCase> {};

TEST_P(PoCompleteness, CountsTheFaults) {
  EXPECT_EQ(poProblems(GetParam().text).size(), GetParam().problems)
      << ::testing::PrintToString(poProblems(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Fragments, PoCompleteness,
    ::testing::Values(
        PoCase{"Translated", "msgid \"Графики\"\nmsgstr \"Charts\"\n", 0},
        PoCase{"TranslatedOnContinuationLines", "msgid \"Графики\"\nmsgstr \"\"\n\"Charts\"\n", 0},
        PoCase{"EmptyMsgstr",
               "msgid \"Графики\"\nmsgstr \"\"\n\nmsgid \"Оптимизация\"\nmsgstr \"\"\n", 2},
        PoCase{"Fuzzy", "#, fuzzy\nmsgid \"Графики\"\nmsgstr \"Charts\"\n", 1},
        PoCase{"FuzzyAmongFlags", "#, c-format, fuzzy\nmsgid \"%d В\"\nmsgstr \"%d V\"\n", 1},
        PoCase{"FuzzyFlagBelongsToItsEntryOnly",
               "#, fuzzy\nmsgid \"А\"\nmsgstr \"A\"\n\nmsgid \"Б\"\nmsgstr \"B\"\n", 1},
        PoCase{"OtherFlagsOnly", "#, c-format\nmsgid \"%d В\"\nmsgstr \"%d V\"\n", 0},
        PoCase{"FuzzyHeader", "#, fuzzy\nmsgid \"\"\nmsgstr \"Language: en\\n\"\n", 1},
        PoCase{"PluralWithAnEmptyForm",
               "msgid \"файл\"\nmsgid_plural \"файлы\"\nmsgstr[0] \"file\"\nmsgstr[1] \"\"\n", 1},
        PoCase{"WithContext", "msgctxt \"menu\"\nmsgid \"Файл\"\nmsgstr \"File\"\n", 0},
        PoCase{"ObsoleteEntriesAreComments", "#~ msgid \"Старое\"\n#~ msgstr \"\"\n", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShippedCatalogs, EnglishIsCompleteWithAProperHeader) {
  const std::string text = test::readAll(std::filesystem::path(IMPULSOR_PO_DIR) / "en.po");
  const auto entries = parsePo(text);
  ASSERT_GT(entries.size(), 1u);
  EXPECT_EQ(poProblems(text), std::vector<std::string>{});
  ASSERT_EQ(entries.front().msgid, "");
  ASSERT_EQ(entries.front().msgstrs.size(), 1u);
  const std::string& header = entries.front().msgstrs.front();
  for (const char* field : {"Language: en\n", "Content-Type: text/plain; charset=UTF-8\n",
                            "Plural-Forms: nplurals=2; plural=(n != 1);\n"}) {
    EXPECT_NE(header.find(field), std::string::npos) << field;
  }
}

}  // namespace
}  // namespace impulsor::i18n
