// The one table of inputs (kInputKeys) against every place that shows the inputs: the window's
// rows, the manual page, the bash completion and the table of accepted inputs in the docs.
#include <gtest/gtest.h>

#include <charconv>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "design_file.h"
#include "design_inputs.h"
#include "input_ranges.h"
#include "window_rows.h"

namespace impulsor {
namespace {

const std::string kSourceDir = IMPULSOR_SOURCE_DIR;

std::string fileText(const std::string& path) {
  std::ifstream in(kSourceDir + "/" + path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return {std::istreambuf_iterator<char>(in), {}};
}

// The keys --set and --sweep take: every text field but the series and the core.
std::vector<std::string> numericKeys() {
  std::vector<std::string> keys;
  for (const InputKey& key : kInputKeys) {
    if (key.text && key.name != "series" && key.name != "core") keys.emplace_back(key.name);
  }
  return keys;
}

// The words of `text` that `pattern` finds, in order (its first group).
std::vector<std::string> found(const std::string& text, const std::string& pattern) {
  std::vector<std::string> words;
  const std::regex re(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
       ++it)
    words.push_back((*it)[1]);
  return words;
}

TEST(InputTable, EveryEditOfTheWindowHasTheSpinButtonOfTheTable) {
  int withSpin = 0;
  for (const auto rows :
       {converterInputRows(), outputInputRows(), automaticInputRows(), optimizationInputRows()}) {
    for (const InputRow& row : rows) {
      for (std::size_t i = 0; i < row.keys.size(); ++i) {
        if (row.keys[i].empty()) continue;
        const InputKey* key = findInputKey(row.keys[i]);
        ASSERT_NE(key, nullptr) << row.keys[i];
        EXPECT_EQ(row.spins[i], key->spin) << row.keys[i];
        withSpin += key->spin != 0;
      }
    }
  }
  EXPECT_EQ(withSpin, 9);  // the turns, four diameters and four strands of the optimization
}

TEST(InputTable, TheManualPageAndTheCompletionNameEveryKeyInItsOrder) {
  // The English page and its Russian translation.
  using Page = std::pair<const char*, const char*>;
  for (const auto& [path, words] :
       {Page{"packaging/impulsor-cli.1", "the keys are those of the design file ("},
        Page{"packaging/ru/impulsor-cli.1", "ключи \\(em ключи файла расчета ("}}) {
    const std::string manual = fileText(path);
    const auto setKeys = manual.find(words);
    ASSERT_NE(setKeys, std::string::npos) << path;
    const std::string list = manual.substr(setKeys, manual.find(')', setKeys) - setKeys);
    EXPECT_EQ(found(list, R"(([A-Za-z_][A-Za-z0-9_]*)(?:,|$))"), numericKeys()) << path;
  }

  const std::string completion = fileText("packaging/impulsor-cli.bash-completion");
  // --set also takes the settings kept in Impulsor.ini, after the design file's keys; a sweep
  // walks the design file's keys only.
  std::vector<std::string> setWords = numericKeys();
  for (const SettingKey& setting : kSettingKeys) setWords.emplace_back(setting.key);
  using Words = std::pair<const char*, std::vector<std::string>>;
  for (const auto& [option, keys] : {Words{"--set)", setWords}, Words{"--sweep)", numericKeys()}}) {
    const auto at = completion.find(option);
    ASSERT_NE(at, std::string::npos) << option;
    // The words offered: the quoted list after -W.
    const auto from = completion.find("-W '", at) + 4;
    const std::string words = completion.substr(from, completion.find('\'', from) - from);
    EXPECT_EQ(found(words, R"(([A-Za-z_][A-Za-z0-9_]*)=)"), keys) << option;
  }
}

// "10000", "0.1", "-60": a limit as the docs write it.
std::string limitText(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
  return std::string(text, end);
}

TEST(InputTable, TheDocsTableOfAcceptedInputsGivesEveryKeysRange) {
  const std::string docs = fileText("docs/robustness.md");
  for (const std::string& key : numericKeys()) {
    // The row that names the key among its keys.
    const std::regex row("\\n\\|[^|\\n]*\\|[^|\\n]*\\b" + key + "\\b[^|\\n]*\\|([^|\\n]*)\\|");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(docs, match, row)) << key;
    std::string accepted = match[1];
    for (auto minus = accepted.find("−"); minus != std::string::npos; minus = accepted.find("−"))
      accepted.replace(minus, std::string("−").size(), "-");
    const InputRange& range = inputRangeOf(key);
    EXPECT_NE(accepted.find(limitText(range.low)), std::string::npos) << key << ": " << accepted;
    EXPECT_NE(accepted.find(limitText(range.high)), std::string::npos) << key << ": " << accepted;
    EXPECT_EQ(accepted.find("whole number") != std::string::npos, range.integer) << key;
  }
}

}  // namespace
}  // namespace impulsor
