#include "input_checks.h"


#include <array>
#include <charconv>
#include <utility>

#include "text_format.h"
#include "translation.h"

namespace impulsor {

namespace {

using i18n::N_;
using i18n::translate;

// The table's texts are literals, so each view ends in a terminating zero. The unit as shown,
// in the program's language.
const char* unitOf(std::string_view key) {
  const InputKey* k = findInputKey(key);
  return k && !k->unit.empty() ? translate(k->unit.data()) : "";
}

// The shortest plain decimal text of a limit, whatever the machine's locale: 0.1, 10000.
std::string shortNumber(double value) {
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
  return std::string(text, end);
}

// "от 0.1 до 10000 В", "больше 0 и не больше 1", ...
std::string rangeText(const InputRange& r, const char* unit) {
  const char* bounds = r.lowIncluded && r.highIncluded ? translate("от %s до %s")
                       : !r.lowIncluded ? translate("больше %s и не больше %s")
                                        : translate("не меньше %s и меньше %s");
  std::string text = formatText(bounds, {shortNumber(r.low), shortNumber(r.high)});
  if (*unit) text += std::string(" ") + unit;
  return text;
}

// "число от 0.1 до 10000 В", "целое число от 1 до 100", ...
std::string expectation(const InputRange& r, const char* unit) {
  return formatText(r.integer ? translate("целое число %s") : translate("число %s"),
                    {rangeText(r, unit)});
}

// A refusal: the line every refusal begins with, then the sentence that says why.
std::string refused(const char* format, std::initializer_list<std::string_view> values = {}) {
  return translate("Расчеты не выполнены.\n") + formatText(translate(format), values);
}

const std::string& textOf(const DesignInputs& texts, std::string_view key) {
  return texts.*(findInputKey(key)->text);
}

}  // namespace

std::string inputRange(std::string_view key) {
  const InputRange& range = inputRangeOf(key);
  const std::string text = rangeText(range, unitOf(key));
  return range.integer ? formatText(translate("целое %s"), {text}) : text;
}

const char* inputLabel(std::string_view key) {
  const InputKey* k = findInputKey(key);
  return k && !k->label.empty() ? translate(k->label.data()) : "";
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
      const std::string expected = formatText(
          translate("Нужно %s."), {expectation(refusal.range, unitOf(refusal.key))});
      if (refusal.reason == Reason::Empty)
        return refused(N_("Не заполнено поле \"%s\".\n%s"), {inputLabel(key), expected});
      return refused(N_("Недопустимое значение \"%s\" в поле \"%s\".\n%s"),
                     {textOf(texts, key), inputLabel(key), expected});
    }
    case Reason::Unordered:
      return refused(N_("Значение в поле \"%s\" (%s В) больше значения в поле \"%s\" (%s В).\n"
                        "Нужно: мин. <= ном. <= макс."),
                     {inputLabel(key), shortNumber(refusal.value), inputLabel(refusal.otherKey),
                      shortNumber(refusal.otherValue)});
    case Reason::NoOutput:
      return refused(
          N_("Не задано ни одного выхода: заполните поле \"Номинальное напряжение, В\"."));
    case Reason::FirstOutputZero:
      return refused(
          N_("Напряжение первого выхода вместе с падением на его диоде должно быть больше 0:\n"
             "от него считается коэффициент трансформации."));
    case Reason::NoPower:
      return refused(N_("Выходная мощность равна 0.\nЗаполните поле \"Номинальный ток, А\"."));
    case Reason::SupplyBelowDrop:
      return refused(
          N_("Минимальное напряжение питания за вычетом пульсаций не больше падения на "
             "транзисторе.\nУвеличьте \"Питание (мин., ном., макс.), В\"."));
  }
  return refused("");
}

}  // namespace impulsor
