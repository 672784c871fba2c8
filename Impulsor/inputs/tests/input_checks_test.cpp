// Which inputs a computation refuses, and what the engineer is told. The ranges are the table
// of the help text ("ReadMe.txt") and of docs/robustness.md; the expected phrases below are
// copied from it.
#include "input_checks.h"

#include <gtest/gtest.h>

#include <string>

#include "in_english.h"

namespace impulsor {
namespace {

struct CheckCase {
  const char* key;
  const char* text;
  DesignKind computation;
  const char* expected;  // a phrase of the message; nullptr when the inputs are accepted
};

void PrintTo(const CheckCase& c, std::ostream* os) {
  *os << c.key << " = \"" << c.text << "\"";
}

std::optional<std::string> check(const char* key, const char* text, DesignKind computation) {
  DesignInputs inputs;
  inputs.*(findInputKey(key)->text) = text;
  const ParsedInputs parsed = parseInputs(inputs);
  const std::optional<InputRefusal> refusal = checkInputs(inputs, parsed, computation);
  if (!refusal) return std::nullopt;
  return refusalText(*refusal, inputs);
}

constexpr DesignKind kAuto = DesignKind::AutomaticDesign;
constexpr DesignKind kOpt = DesignKind::Optimization;

class InputCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(InputCheck, RefusesWithTheFieldAndItsRangeOrAccepts) {
  const CheckCase& c = GetParam();
  const auto refusal = check(c.key, c.text, c.computation);
  if (c.expected == nullptr) {
    EXPECT_FALSE(refusal) << *refusal;
    return;
  }
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->rfind("Расчеты не выполнены.\n", 0), 0u) << *refusal;
  EXPECT_NE(refusal->find(inputLabel(c.key)), std::string::npos) << *refusal;
  EXPECT_NE(refusal->find(c.expected), std::string::npos) << *refusal;
}

// The same decisions in English: refused alike, in English words around the text typed.
TEST_P(InputCheck, DecidesAlikeAndSaysItInEnglish) {
  const CheckCase& c = GetParam();
  const test::InEnglish english;
  const auto refusal = check(c.key, c.text, c.computation);
  ASSERT_EQ(refusal.has_value(), c.expected != nullptr);
  if (!refusal) return;
  EXPECT_FALSE(test::hasCyrillic(*refusal)) << *refusal;
  EXPECT_EQ(refusal->rfind("The design was not computed.\n", 0), 0u) << *refusal;
  EXPECT_NE(refusal->find(std::string("\"") + inputLabel(c.key) + "\""), std::string::npos)
      << *refusal;
}

// Text that holds no number, or no finite one, never reads as 0 any more.
INSTANTIATE_TEST_SUITE_P(
    NotANumber, InputCheck,
    ::testing::Values(
        CheckCase{"tamax", "abc", kAuto, "Недопустимое значение \"abc\""},
        CheckCase{"Utrmax", "nan", kAuto, "Недопустимое значение \"nan\""},
        CheckCase{"Rds", "inf", kOpt, "Недопустимое значение \"inf\""},
        CheckCase{"Iccm", "1e999", kAuto, "Нужно число не меньше 0 и меньше 100 %."},
        CheckCase{"Ud1", "１２", kAuto, "Недопустимое значение \"１２\""},
        CheckCase{"U22", "abc", kAuto, "Недопустимое значение \"abc\""},
        // An absent output's current still enters the load power, so it must be a number.
        CheckCase{"I22", "abc", kOpt, "Недопустимое значение \"abc\""},
        CheckCase{"stek", "x1", kAuto, "Нужно целое число от 1 до 100."},
        CheckCase{"Racdc", "-", kAuto, "Нужно число от 1 до 100."},
        CheckCase{"d11", "abc", kOpt, "Нужно число от 0 до 100 мм."}));

// A text that begins with a number keeps the leading-number rule; an empty text keeps its
// meaning where it has one and is refused where the field is required.
INSTANTIATE_TEST_SUITE_P(
    TextsThatKeepTheirMeaning, InputCheck,
    ::testing::Values(CheckCase{"Umax", "350 В", kAuto, nullptr},
                      CheckCase{"F", "1e2", kAuto, nullptr},
                      CheckCase{"U22", "", kAuto, nullptr},
                      CheckCase{"I23", "", kOpt, nullptr},
                      CheckCase{"d11", "", kOpt, nullptr},  // the thinnest wire, with a word
                      CheckCase{"n22", "abc", kOpt, nullptr},  // output 2 is absent, not wound
                      CheckCase{"w11", "abc", kAuto, nullptr},  // the design writes it
                      CheckCase{"Racdc", "abc", kOpt, nullptr},  // the optimization ignores it
                      CheckCase{"Utrmax", "", kAuto, "Не заполнено поле"},
                      CheckCase{"U21", "", kAuto, "Не заполнено поле"},
                      CheckCase{"I21", "", kOpt, "Не заполнено поле"},
                      CheckCase{"n21", "", kOpt, "Не заполнено поле"}));

// Magnitudes no flyback has: refused with the range, while the ends of each range compute.
INSTANTIATE_TEST_SUITE_P(
    Ranges, InputCheck,
    ::testing::Values(CheckCase{"U21", "1e-308", kAuto, "Нужно число от 0.1 до 10000 В."},
                      CheckCase{"U21", "0.1", kAuto, nullptr},
                      CheckCase{"Umirror", "0.001", kOpt, "Нужно число от 0.1 до 10000 В."},
                      CheckCase{"Umirror", "10000", kOpt, nullptr},
                      CheckCase{"F", "0.5", kAuto, "Нужно число от 1 до 10000 кГц."},
                      CheckCase{"F", "10000", kAuto, nullptr},
                      CheckCase{"I21", "0.0009", kAuto, "Нужно число от 0.001 до 1000 А."},
                      CheckCase{"I21", "1000", kAuto, nullptr},
                      CheckCase{"j", "0.05", kAuto, "Нужно число от 0.1 до 100 А/мм2."},
                      CheckCase{"ko", "0", kAuto, "Нужно число больше 0 и не больше 1."},
                      CheckCase{"Iccm", "100", kAuto, "Нужно число не меньше 0 и меньше 100 %."},
                      CheckCase{"Iccm", "0", kAuto, nullptr},
                      CheckCase{"tamax", "-61", kAuto, "Нужно число от -60 до 300 °C."},
                      CheckCase{"stek", "101", kAuto, "Нужно целое число от 1 до 100."},
                      CheckCase{"Rds", "0", kAuto, nullptr},
                      CheckCase{"Rds", "1001", kAuto, "Нужно число от 0 до 1000 Ом."},
                      CheckCase{"Ud1", "101", kAuto, "Нужно число от 0 до 100 В."},
                      CheckCase{"d11", "-0.1", kOpt, "Нужно число от 0 до 100 мм."},
                      CheckCase{"w11", "0", kOpt, "Нужно целое число от 1 до 100000."}));

// The words of the refusal of these texts, or nullopt when they are accepted.
std::optional<std::string> refusalOf(DesignInputs inputs, DesignKind kind) {
  const ParsedInputs parsed = parseInputs(inputs);
  const std::optional<InputRefusal> refusal = checkInputs(inputs, parsed, kind);
  if (!refusal) return std::nullopt;
  return refusalText(*refusal, inputs);
}

TEST(InputCheck, TheSupplyMayNotFallFromMinimumToMaximum) {
  DesignInputs inputs;
  inputs.Umin = "320";  // above Unom 300
  auto refusal = refusalOf(inputs, kAuto);
  ASSERT_TRUE(refusal);
  EXPECT_NE(refusal->find("\"Питание (мин.), В\" (320 В) больше значения в поле "
                          "\"Питание (ном.), В\" (300 В)"),
            std::string::npos)
      << *refusal;

  inputs = DesignInputs{};
  inputs.Umax = "299";
  refusal = refusalOf(inputs, kOpt);
  ASSERT_TRUE(refusal);
  EXPECT_NE(refusal->find("\"Питание (ном.), В\" (300 В) больше значения в поле "
                          "\"Питание (макс.), В\" (299 В)"),
            std::string::npos)
      << *refusal;

  inputs = DesignInputs{};
  inputs.Umin = inputs.Unom = inputs.Umax = "300";  // a fixed bus is fine
  EXPECT_FALSE(refusalOf(inputs, kAuto));
}

TEST(InputCheck, TheFirstBadFieldInTheWindowsOrderIsNamed) {
  DesignInputs inputs;
  inputs.F = "abc";
  inputs.tamax = "abc";
  const auto refusal = refusalOf(inputs, kAuto);
  ASSERT_TRUE(refusal);
  EXPECT_NE(refusal->find(inputLabel("F")), std::string::npos);
  EXPECT_EQ(refusal->find(inputLabel("tamax")), std::string::npos);
}

// The refusal is data until the window words it: the field, the value and the range.
TEST(InputCheck, ARefusalNamesTheFieldTheValueAndTheRange) {
  DesignInputs inputs;
  inputs.F = "20000";
  const ParsedInputs parsed = parseInputs(inputs);
  const std::optional<InputRefusal> refusal = checkInputs(inputs, parsed, kAuto);
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->reason, InputRefusal::Reason::Invalid);
  EXPECT_EQ(refusal->key, "F");
  EXPECT_EQ(refusal->value, 20000.0);
  EXPECT_EQ(refusal->range.high, 10000.0);

  // Given as numbers (the engine as a library), the same value is refused alike.
  const std::optional<InputRefusal> numbers = checkInputs(parsed, kAuto);
  ASSERT_TRUE(numbers);
  EXPECT_EQ(numbers->key, "F");
  EXPECT_EQ(refusalText(*numbers, inputs), refusalText(*refusal, inputs));
}

// Every field of the design file, left empty or mistyped, is refused in English: its English
// label, the range with its English unit, the text as typed.
TEST(InputCheckInEnglish, EveryFieldIsNamedWithItsRangeInEnglish) {
  const test::InEnglish english;
  for (const InputKey& key : kInputKeys) {
    if (!key.text || key.name == "series" || key.name == "core") continue;
    DesignInputs texts;
    texts.*(key.text) = "abc";
    for (const auto reason : {InputRefusal::Reason::Empty, InputRefusal::Reason::Invalid}) {
      const InputRefusal refusal{reason, key.name, {}, 0, 0, inputRangeOf(key.name)};
      const std::string text = refusalText(refusal, texts);
      EXPECT_FALSE(test::hasCyrillic(text)) << text;
      EXPECT_NE(text.find(std::string("\"") + inputLabel(key.name) + "\""), std::string::npos)
          << text;
      EXPECT_EQ(text.find("abc") != std::string::npos, reason == InputRefusal::Reason::Invalid)
          << text;
    }
    EXPECT_FALSE(test::hasCyrillic(inputRange(key.name))) << key.name;
  }
}

// The refusals that name no single range, in English, with their figures.
TEST(InputCheckInEnglish, TheRefusalsOfTheWholeConverterAreInEnglish) {
  using Reason = InputRefusal::Reason;
  const test::InEnglish english;
  const DesignInputs texts;
  const struct {
    Reason reason;
    const char* says;
  } cases[] = {
      {Reason::Unordered,
       "The value in the field \"Supply (min.), V\" (320 V) is greater than the value in the "
       "field \"Supply (nom.), V\" (300 V).\nRequired: min. <= nom. <= max."},
      {Reason::NoOutput, "fill in the field \"Rated voltage, V\""},
      {Reason::FirstOutputZero, "the turns ratio is computed from it."},
      {Reason::NoPower, "Fill in the field \"Rated current, A\"."},
      {Reason::SupplyBelowDrop, "Increase \"Supply (min., nom., max.), V\"."},
  };
  for (const auto& c : cases) {
    InputRefusal refusal;
    refusal.reason = c.reason;
    if (c.reason == Reason::Unordered) {
      refusal.key = "Umin";
      refusal.otherKey = "Unom";
      refusal.value = 320;
      refusal.otherValue = 300;
    }
    const std::string text = refusalText(refusal, texts);
    EXPECT_FALSE(test::hasCyrillic(text)) << text;
    EXPECT_EQ(text.rfind("The design was not computed.\n", 0), 0u) << text;
    EXPECT_NE(text.find(c.says), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace impulsor
