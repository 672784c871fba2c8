#include "input_checks.h"

#include "constants.h"
#include "operating_point.h"

#include <array>
#include <cmath>
#include <cassert>
#include <charconv>
#include <utility>

namespace impulsor {

namespace {

// The field's label as the window shows it, with the column where a row has several.
constexpr std::array<std::pair<std::string_view, const char*>, 35> kLabels = {{
    {"Umin", "Питание (мин.), В"},
    {"Unom", "Питание (ном.), В"},
    {"Umax", "Питание (макс.), В"},
    {"F", "Частота преобразования"},
    {"Umirror", "Отраженное напряжение"},
    {"Utrmax", "Макс. допуст. напряжение на ключе"},
    {"j", "Плотность тока"},
    {"Rds", "Сопротивление канала Rds(on)"},
    {"Unas", "Напряжение насыщения Uнас."},
    {"Iccm", "Неразрывность тока, %"},
    {"ko", "Коэффициент заполнения окна"},
    {"stek", "Количество магнитопроводов  в пакете"},
    {"tamax", "Макс. температура окружающей среды"},
    {"tdmax", "Ожидаемая макс. температура, не более"},
    {"Racdc", "Отношение сопротивлений Rac/Rdc, не более"},
    {"U21", "Номинальное напряжение, В (выход 1)"},
    {"U22", "Номинальное напряжение, В (выход 2)"},
    {"U23", "Номинальное напряжение, В (выход 3)"},
    {"I21", "Номинальный ток, А (выход 1)"},
    {"I22", "Номинальный ток, А (выход 2)"},
    {"I23", "Номинальный ток, А (выход 3)"},
    {"Ud1", "Падение на диодах, В (выход 1)"},
    {"Ud2", "Падение на диодах, В (выход 2)"},
    {"Ud3", "Падение на диодах, В (выход 3)"},
    {"w11", "Число витков в первичной обмотке"},
    {"d11", "Диаметр провода обмоток, мм (первичная)"},
    {"d21", "Диаметр провода обмоток, мм (выход 1)"},
    {"d22", "Диаметр провода обмоток, мм (выход 2)"},
    {"d23", "Диаметр провода обмоток, мм (выход 3)"},
    {"n11", "Число проводов в обмотках (первичная)"},
    {"n21", "Число проводов в обмотках (выход 1)"},
    {"n22", "Число проводов в обмотках (выход 2)"},
    {"n23", "Число проводов в обмотках (выход 3)"},
    {"series", "Серия магнитопроводов:"},
    {"core", "Выбор магнитопровода:"},
}};

// The values every real flyback lies well inside. Outside them the formulas either fail
// (division by zero, roots of negative numbers) or give figures no core could carry, which
// would then be shown as a good design.
struct Range {
  double low, high;
  const char* unit;  // as the window labels it; empty for ratios and counts
  bool lowIncluded = true;
  bool highIncluded = true;
  bool integer = false;

  bool contains(double value) const {
    return std::isfinite(value) && (lowIncluded ? value >= low : value > low) &&
           (highIncluded ? value <= high : value < high);
  }
};

// Each field's range; the outputs' currents have a second one for an absent output below.
constexpr std::array<std::pair<std::string_view, Range>, 33> kRanges = {{
    {"Umin", {0.1, 10000, "В"}},
    {"Unom", {0.1, 10000, "В"}},
    {"Umax", {0.1, 10000, "В"}},
    {"F", {1, 10000, "кГц"}},
    {"Umirror", {0.1, 10000, "В"}},
    {"Utrmax", {0.1, 10000, "В"}},
    {"j", {0.1, 100, "А/мм2"}},
    {"Rds", {0, 1000, "Ом"}},
    {"Unas", {0, 100, "В"}},
    {"Iccm", {0, 100, "%", true, /*highIncluded=*/false}},
    {"ko", {0, 1, "", /*lowIncluded=*/false}},
    {"stek", {1, 100, "", true, true, /*integer=*/true}},
    {"tamax", {-60, 300, "°C"}},
    {"tdmax", {-60, 1000, "°C"}},
    {"Racdc", {1, 100, ""}},
    {"U21", {0.1, 10000, "В"}},
    {"U22", {0.1, 10000, "В"}},
    {"U23", {0.1, 10000, "В"}},
    {"I21", {0.001, 1000, "А"}},
    {"I22", {0.001, 1000, "А"}},
    {"I23", {0.001, 1000, "А"}},
    {"Ud1", {0, 100, "В"}},
    {"Ud2", {0, 100, "В"}},
    {"Ud3", {0, 100, "В"}},
    {"w11", {1, 100000, "", true, true, /*integer=*/true}},
    {"d11", {0, 100, "мм"}},
    {"d21", {0, 100, "мм"}},
    {"d22", {0, 100, "мм"}},
    {"d23", {0, 100, "мм"}},
    {"n11", {1, 100000, "", true, true, /*integer=*/true}},
    {"n21", {1, 100000, "", true, true, /*integer=*/true}},
    {"n22", {1, 100000, "", true, true, /*integer=*/true}},
    {"n23", {1, 100000, "", true, true, /*integer=*/true}},
}};

// An absent output is not designed, but its current still enters the load power.
constexpr Range kAbsentOutputCurrent{0, 1000, "А"};

const Range& rangeOf(std::string_view key) {
  for (const auto& [k, range] : kRanges) {
    if (k == key) return range;
  }
  assert(false && "every numeric input has a range");
  return kRanges.front().second;
}

// The shortest plain decimal text of a limit, whatever the machine's locale: 0.1, 10000.
std::string shortNumber(double value) {
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
  return std::string(text, end);
}

// "от 0.1 до 10000 В", "больше 0 и не больше 1", ...
std::string rangeText(const Range& r) {
  std::string text;
  const std::string low = shortNumber(r.low), high = shortNumber(r.high);
  if (r.lowIncluded && r.highIncluded)
    text += "от " + low + " до " + high;
  else if (!r.lowIncluded)
    text += "больше " + low + " и не больше " + high;
  else
    text += "не меньше " + low + " и меньше " + high;
  if (*r.unit) text += std::string(" ") + r.unit;
  return text;
}

// "число от 0.1 до 10000 В", "целое число от 1 до 100", ...
std::string expectation(const Range& r) {
  return (r.integer ? "целое число " : "число ") + rangeText(r);
}

enum class IfEmpty { Refuse, Allow };

class Checker {
 public:
  explicit Checker(const DesignInputs& texts) : texts_(texts) {}

  // The text must hold a number (an integer where the field reads one) inside the range.
  // A field whose empty text has a meaning of its own may stay empty.
  void field(std::string_view key, double value, IfEmpty ifEmpty = IfEmpty::Refuse) {
    field(key, value, rangeOf(key), ifEmpty);
  }
  void field(std::string_view key, double value, const Range& range, IfEmpty ifEmpty) {
    if (refusal_) return;
    const std::string& text = texts_.*(findInputKey(key)->text);
    if (text.empty() && ifEmpty == IfEmpty::Allow) return;
    const bool number = range.integer && key == "stek" ? startsWithInteger(text)
                                                       : findLeadingNumber(text).has_value();
    if (number && range.contains(value)) return;
    const std::string expected = "Нужно " + expectation(range) + ".";
    if (text.empty()) {
      refusal_ = std::string(kRefused) + "Не заполнено поле \"" + inputLabel(key) + "\".\n" +
                 expected;
    } else {
      refusal_ = std::string(kRefused) + "Недопустимое значение \"" + text + "\" в поле \"" +
                 inputLabel(key) + "\".\n" + expected;
    }
  }
  // An output voltage: empty or 0 where the output may be absent, otherwise a voltage.
  void outputVoltage(std::string_view key, double value, IfEmpty ifEmpty) {
    if (refusal_) return;
    const std::string& text = texts_.*(findInputKey(key)->text);
    if (value == 0 && findLeadingNumber(text)) return;
    field(key, value, rangeOf(key), ifEmpty);
  }
  // Two fields whose values must not decrease from the first to the second.
  void ordered(std::string_view lowKey, double low, std::string_view highKey, double high) {
    if (refusal_ || low <= high) return;
    refusal_ = std::string(kRefused) + "Значение в поле \"" + inputLabel(lowKey) + "\" (" +
               shortNumber(low) + " В) больше значения в поле \"" + inputLabel(highKey) +
               "\" (" + shortNumber(high) + " В).\nНужно: мин. <= ном. <= макс.";
  }
  void require(bool condition, const char* reason) {
    if (!refusal_ && !condition) refusal_ = std::string(kRefused) + reason;
  }
  std::optional<std::string> refusal() const { return refusal_; }

 private:
  static constexpr const char* kRefused = "Расчеты не выполнены.\n";
  const DesignInputs& texts_;
  std::optional<std::string> refusal_;
};

}  // namespace

std::string inputRange(std::string_view key) {
  const Range& range = rangeOf(key);
  return (range.integer ? "целое " : "") + rangeText(range);
}

const char* inputLabel(std::string_view key) {
  for (const auto& [k, label] : kLabels) {
    if (k == key) return label;
  }
  return "";
}

std::optional<std::string> checkInputs(const DesignInputs& t, const ParsedInputs& in,
                                       Computation computation) {
  Checker c(t);
  c.field("Umin", in.Umin);
  c.field("Unom", in.Unom);
  c.field("Umax", in.Umax);
  c.ordered("Umin", in.Umin, "Unom", in.Unom);
  c.ordered("Unom", in.Unom, "Umax", in.Umax);
  c.field("F", in.F);
  c.field("Umirror", in.Umirror);
  c.field("Utrmax", in.Utrmax);
  c.field("j", in.j);
  c.field("ko", in.ko);
  c.field("Iccm", in.continuity * 100.0);
  c.field("tamax", in.tamax);
  c.field("tdmax", in.tdmax);
  c.field("stek", in.stek);
  if (in.rds == 1)
    c.field("Rds", in.Rds);
  else
    c.field("Unas", in.Unas);
  constexpr std::string_view kU2[] = {"U21", "U22", "U23"}, kI2[] = {"I21", "I22", "I23"},
                             kUd[] = {"Ud1", "Ud2", "Ud3"};
  for (int m = 0; m < 3; ++m) {
    // Outputs 2 and 3 are absent while their voltage is empty; output 1 must be filled in.
    c.outputVoltage(kU2[m], in.U2[m], m == 0 ? IfEmpty::Refuse : IfEmpty::Allow);
    // The load power counts every output's diode drop and current, an absent output's too
    // (empty reads 0 there), so those texts must be numbers as well.
    const bool present = in.U2[m] != 0;
    const IfEmpty ifEmpty = present ? IfEmpty::Refuse : IfEmpty::Allow;
    c.field(kI2[m], in.I2[m], present ? rangeOf(kI2[m]) : kAbsentOutputCurrent, ifEmpty);
    c.field(kUd[m], in.Ud[m], ifEmpty);
  }
  if (computation == Computation::AutomaticDesign) {
    c.field("Racdc", in.Racdc);
  } else {
    c.field("w11", in.w11);
    constexpr std::string_view kDiameters[] = {"d11", "d21", "d22", "d23"};
    constexpr std::string_view kStrands[] = {"n11", "n21", "n22", "n23"};
    for (int w = 0; w < 4; ++w) {
      if (w > 0 && in.U2[w - 1] == 0) continue;  // an absent output is not wound
      // An empty diameter reads 0 and is replaced by the thinnest standard wire, with a word.
      c.field(kDiameters[w], in.d[w], IfEmpty::Allow);
      c.field(kStrands[w], in.strands[w]);
    }
  }

  c.require(in.U2[0] != 0 || in.U2[1] != 0 || in.U2[2] != 0,
            "Не задано ни одного выхода: заполните поле \"Номинальное напряжение, В\".");
  c.require(in.U2[0] + in.Ud[0] > 0,
            "Напряжение первого выхода вместе с падением на его диоде должно быть больше 0:\n"
            "от него считается коэффициент трансформации.");
  c.require(outputPower_W(in, in.U2) > 0,
            "Выходная мощность равна 0.\nЗаполните поле \"Номинальный ток, А\".");
  // supplyOf's Ue, with the ripple taken of the mains voltage before its conversion to the bus:
  // the two orders differ in the last bit, and where Ue meets the drop, in the verdict.
  const double bus = in.setevoe == 1 ? kMainsToBus : 1.0;
  const double Ue = in.Umin * bus - (in.setevoe == 1 ? kRippleShare * in.Unom * bus : 0.0);
  const double drop = in.rds == 1 ? 0.0 : in.Unas;
  c.require(Ue > drop,
            "Минимальное напряжение питания за вычетом пульсаций не больше падения на "
            "транзисторе.\nУвеличьте \"Питание (мин., ном., макс.), В\".");
  return c.refusal();
}

}  // namespace impulsor
