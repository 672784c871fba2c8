#include "language.h"

#include <gtest/gtest.h>

namespace impulsor::i18n {
namespace {

struct EnvironmentCase {
  const char* name;
  const char* language;  // LANGUAGE; null is unset
  const char* lcAll;
  const char* lcMessages;
  const char* lang;
  Language expected;
};

class LanguageRule : public ::testing::TestWithParam<EnvironmentCase> {};

TEST_P(LanguageRule, ChoosesAsLinuxProgramsDo) {
  const auto& c = GetParam();
  EXPECT_EQ(languageFromEnvironment(c.language, c.lcAll, c.lcMessages, c.lang), c.expected);
}

constexpr auto ru = Language::Russian;
constexpr auto en = Language::English;

INSTANTIATE_TEST_SUITE_P(
    Environments, LanguageRule,
    ::testing::Values(
        // Nothing set, or the plain locale of a fresh machine: Russian, as the program always was.
        EnvironmentCase{"None", nullptr, nullptr, nullptr, nullptr, ru},
        EnvironmentCase{"AllEmpty", "", "", "", "", ru},
        EnvironmentCase{"C", nullptr, nullptr, nullptr, "C", ru},
        EnvironmentCase{"CUtf8", nullptr, nullptr, nullptr, "C.UTF-8", ru},
        EnvironmentCase{"Posix", nullptr, nullptr, nullptr, "POSIX", ru},
        EnvironmentCase{"RussianLocale", nullptr, nullptr, nullptr, "ru_RU.UTF-8", ru},
        EnvironmentCase{"RussianInUkraine", nullptr, nullptr, nullptr, "ru_UA", ru},
        EnvironmentCase{"EnglishLocale", nullptr, nullptr, nullptr, "en_US.UTF-8", en},
        EnvironmentCase{"GermanLocale", nullptr, nullptr, nullptr, "de_DE", en},
        // A language merely beginning with the letters "ru" is not Russian.
        EnvironmentCase{"Rundi", nullptr, nullptr, nullptr, "rn_BI", en},
        // LANGUAGE comes first, and of its list the first entry.
        EnvironmentCase{"LanguageListOverLang", "ru:en", nullptr, nullptr, "en_US.UTF-8", ru},
        EnvironmentCase{"LanguageListEnglishFirst", "en:ru", nullptr, nullptr, "ru_RU.UTF-8", en},
        EnvironmentCase{"LanguageEmptyFirstEntry", ":en", nullptr, nullptr, "ru_RU.UTF-8", en},
        EnvironmentCase{"LanguageOnlyColons", "::", nullptr, nullptr, "en_US.UTF-8", en},
        // Then LC_ALL, then LC_MESSAGES, then LANG; an empty variable counts as unset.
        EnvironmentCase{"LcAllOverLang", nullptr, "ru_RU.UTF-8", nullptr, "en_US.UTF-8", ru},
        EnvironmentCase{"LcAllCOverLang", nullptr, "C", nullptr, "en_US.UTF-8", ru},
        EnvironmentCase{"LcMessagesOverLang", nullptr, nullptr, "en_GB.UTF-8", "ru_RU.UTF-8", en},
        EnvironmentCase{"LcAllOverLcMessages", "", "en_US.UTF-8", "ru_RU.UTF-8", nullptr, en},
        EnvironmentCase{"EmptyLcAllSkipped", nullptr, "", nullptr, "en_US.UTF-8", en}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace impulsor::i18n
