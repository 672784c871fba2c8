#include "input_checks.h"


#include <array>
#include <charconv>
#include <utility>

namespace impulsor {

namespace {

// The table's texts are literals, so each view ends in a terminating zero.
const char* unitOf(std::string_view key) {
  const InputKey* k = findInputKey(key);
  return k && !k->unit.empty() ? k->unit.data() : "";
}

// The shortest plain decimal text of a limit, whatever the machine's locale: 0.1, 10000.
std::string shortNumber(double value) {
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
  return std::string(text, end);
}

// "от 0.1 до 10000 В", "больше 0 и не больше 1", ...
std::string rangeText(const InputRange& r, const char* unit) {
  std::string text;
  const std::string low = shortNumber(r.low), high = shortNumber(r.high);
  if (r.lowIncluded && r.highIncluded)
    text += "от " + low + " до " + high;
  else if (!r.lowIncluded)
    text += "больше " + low + " и не больше " + high;
  else
    text += "не меньше " + low + " и меньше " + high;
  if (*unit) text += std::string(" ") + unit;
  return text;
}

// "число от 0.1 до 10000 В", "целое число от 1 до 100", ...
std::string expectation(const InputRange& r, const char* unit) {
  return (r.integer ? "целое число " : "число ") + rangeText(r, unit);
}

constexpr const char* kRefused = "Расчеты не выполнены.\n";

const std::string& textOf(const DesignInputs& texts, std::string_view key) {
  return texts.*(findInputKey(key)->text);
}

}  // namespace

std::string inputRange(std::string_view key) {
  const InputRange& range = inputRangeOf(key);
  return (range.integer ? "целое " : "") + rangeText(range, unitOf(key));
}

const char* inputLabel(std::string_view key) {
  const InputKey* k = findInputKey(key);
  return k && !k->label.empty() ? k->label.data() : "";
}

std::optional<InputRefusal> checkInputs(const DesignInputs& texts, const ParsedInputs& in,
                                        DesignKind kind) {
  return checkInputs(in, kind, [&texts](std::string_view key) {
    const std::string& text = textOf(texts, key);
    if (text.empty()) return FieldForm::Empty;
    // The stack is counted in whole cores: it must begin with an integer.
    const bool number =
        key == "stek" ? startsWithInteger(text) : findLeadingNumber(text).has_value();
    return number ? FieldForm::Number : FieldForm::NotANumber;
  });
}

std::string refusalText(const InputRefusal& refusal, const DesignInputs& texts) {
  using Reason = InputRefusal::Reason;
  const std::string key(refusal.key);
  switch (refusal.reason) {
    case Reason::Empty:
    case Reason::Invalid: {
      const std::string expected =
          "Нужно " + expectation(refusal.range, unitOf(refusal.key)) + ".";
      if (refusal.reason == Reason::Empty)
        return std::string(kRefused) + "Не заполнено поле \"" + inputLabel(key) + "\".\n" +
               expected;
      return std::string(kRefused) + "Недопустимое значение \"" + textOf(texts, key) +
             "\" в поле \"" + inputLabel(key) + "\".\n" + expected;
    }
    case Reason::Unordered:
      return std::string(kRefused) + "Значение в поле \"" + inputLabel(key) + "\" (" +
             shortNumber(refusal.value) + " В) больше значения в поле \"" +
             inputLabel(refusal.otherKey) + "\" (" + shortNumber(refusal.otherValue) +
             " В).\nНужно: мин. <= ном. <= макс.";
    case Reason::NoOutput:
      return std::string(kRefused) +
             "Не задано ни одного выхода: заполните поле \"Номинальное напряжение, В\".";
    case Reason::FirstOutputZero:
      return std::string(kRefused) +
             "Напряжение первого выхода вместе с падением на его диоде должно быть больше 0:\n"
             "от него считается коэффициент трансформации.";
    case Reason::NoPower:
      return std::string(kRefused) +
             "Выходная мощность равна 0.\nЗаполните поле \"Номинальный ток, А\".";
    case Reason::SupplyBelowDrop:
      return std::string(kRefused) +
             "Минимальное напряжение питания за вычетом пульсаций не больше падения на "
             "транзисторе.\nУвеличьте \"Питание (мин., ном., макс.), В\".";
  }
  return kRefused;
}

}  // namespace impulsor
