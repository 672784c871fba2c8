#include "input_ranges.h"

#include <array>
#include <cassert>
#include <cmath>
#include <utility>

#include "constants.h"
#include "operating_point.h"

namespace impulsor {

namespace {

// The values every real flyback lies well inside. Outside them the formulas either fail
// (division by zero, roots of negative numbers) or give figures no core could carry, which
// would then be shown as a good design. The outputs' currents have a second range for an absent
// output.
constexpr std::array<std::pair<std::string_view, InputRange>, 33> kRanges = {{
    {"Umin", {0.1, 10000}},
    {"Unom", {0.1, 10000}},
    {"Umax", {0.1, 10000}},
    {"F", {1, 10000}},
    {"Umirror", {0.1, 10000}},
    {"Utrmax", {0.1, 10000}},
    {"j", {0.1, 100}},
    {"Rds", {0, 1000}},
    {"Unas", {0, 100}},
    {"Iccm", {0, 100, true, /*highIncluded=*/false}},
    {"ko", {0, 1, /*lowIncluded=*/false}},
    {"stek", {1, 100, true, true, /*integer=*/true}},
    {"tamax", {-60, 300}},
    {"tdmax", {-60, 1000}},
    {"Racdc", {1, 100}},
    {"U21", {0.1, 10000}},
    {"U22", {0.1, 10000}},
    {"U23", {0.1, 10000}},
    {"I21", {0.001, 1000}},
    {"I22", {0.001, 1000}},
    {"I23", {0.001, 1000}},
    {"Ud1", {0, 100}},
    {"Ud2", {0, 100}},
    {"Ud3", {0, 100}},
    {"w11", {1, 100000, true, true, /*integer=*/true}},
    {"d11", {0, 100}},
    {"d21", {0, 100}},
    {"d22", {0, 100}},
    {"d23", {0, 100}},
    {"n11", {1, 100000, true, true, /*integer=*/true}},
    {"n21", {1, 100000, true, true, /*integer=*/true}},
    {"n22", {1, 100000, true, true, /*integer=*/true}},
    {"n23", {1, 100000, true, true, /*integer=*/true}},
}};

// A field of the check with its range, found when the program is compiled.
struct Field {
  std::string_view key;
  const InputRange* range;
};
consteval Field fieldOf(std::string_view key) {
  for (const auto& [k, range] : kRanges) {
    if (k == key) return {k, &range};
  }
  throw "every numeric input has a range";
}

enum class IfEmpty { Refuse, Allow };

class Checker {
 public:
  explicit Checker(const FormOfField& formOf) : formOf_(formOf) {}

  // The field must hold a number inside the range. A field whose empty text has a meaning of
  // its own may stay empty.
  void field(Field f, double value, IfEmpty ifEmpty = IfEmpty::Refuse) {
    field(f, value, *f.range, ifEmpty);
  }
  void field(Field f, double value, const InputRange& range, IfEmpty ifEmpty) {
    if (refusal_) return;
    const std::string_view key = f.key;
    const FieldForm form = formOf(key);
    if (form == FieldForm::Empty && ifEmpty == IfEmpty::Allow) return;
    if (form == FieldForm::Number && range.contains(value)) return;
    refusal_ = InputRefusal{form == FieldForm::Empty ? InputRefusal::Reason::Empty
                                                     : InputRefusal::Reason::Invalid,
                            key, {}, value, 0, range};
  }
  // An output voltage: empty or 0 where the output may be absent, otherwise a voltage.
  void outputVoltage(Field f, double value, IfEmpty ifEmpty) {
    if (refusal_) return;
    if (value == 0 && formOf(f.key) == FieldForm::Number) return;
    field(f, value, *f.range, ifEmpty);
  }
  // Two fields whose values must not decrease from the first to the second.
  void ordered(std::string_view lowKey, double low, std::string_view highKey, double high) {
    if (refusal_ || low <= high) return;
    refusal_ = InputRefusal{InputRefusal::Reason::Unordered, lowKey, highKey, low, high, {}};
  }
  void require(bool condition, InputRefusal::Reason reason) {
    if (!refusal_ && !condition) refusal_ = InputRefusal{reason, {}, {}, 0, 0, {}};
  }
  std::optional<InputRefusal> refusal() const { return refusal_; }

 private:
  FieldForm formOf(std::string_view key) const {
    return formOf_ ? formOf_(key) : FieldForm::Number;
  }

  const FormOfField& formOf_;
  std::optional<InputRefusal> refusal_;
};

}  // namespace

bool InputRange::contains(double value) const {
  return std::isfinite(value) && (lowIncluded ? value >= low : value > low) &&
         (highIncluded ? value <= high : value < high);
}

const InputRange& inputRangeOf(std::string_view key) {
  for (const auto& [k, range] : kRanges) {
    // The first letter and the length tell most keys apart without comparing the rest.
    if (k.size() == key.size() && k[0] == key[0] && k == key) return range;
  }
  assert(false && "every numeric input has a range");
  return kRanges.front().second;
}

std::optional<InputRefusal> checkInputs(const ParsedInputs& in, DesignKind kind,
                                        const FormOfField& formOf) {
  using Reason = InputRefusal::Reason;
  Checker c(formOf);
  c.field(fieldOf("Umin"), in.Umin);
  c.field(fieldOf("Unom"), in.Unom);
  c.field(fieldOf("Umax"), in.Umax);
  c.ordered("Umin", in.Umin, "Unom", in.Unom);
  c.ordered("Unom", in.Unom, "Umax", in.Umax);
  c.field(fieldOf("F"), in.F);
  c.field(fieldOf("Umirror"), in.Umirror);
  c.field(fieldOf("Utrmax"), in.Utrmax);
  c.field(fieldOf("j"), in.j);
  c.field(fieldOf("ko"), in.ko);
  c.field(fieldOf("Iccm"), in.continuity * 100.0);
  c.field(fieldOf("tamax"), in.tamax);
  c.field(fieldOf("tdmax"), in.tdmax);
  c.field(fieldOf("stek"), in.stek);
  if (in.rds == 1)
    c.field(fieldOf("Rds"), in.Rds);
  else
    c.field(fieldOf("Unas"), in.Unas);
  constexpr Field kU2[] = {fieldOf("U21"), fieldOf("U22"), fieldOf("U23")};
  constexpr Field kI2[] = {fieldOf("I21"), fieldOf("I22"), fieldOf("I23")};
  constexpr Field kUd[] = {fieldOf("Ud1"), fieldOf("Ud2"), fieldOf("Ud3")};
  for (std::size_t m = 0; m < 3; ++m) {
    // Outputs 2 and 3 are absent while their voltage is empty; output 1 must be filled in.
    c.outputVoltage(kU2[m], in.U2[m], m == 0 ? IfEmpty::Refuse : IfEmpty::Allow);
    // The load power counts every output's diode drop and current, an absent output's too
    // (empty reads 0 there), so those texts must be numbers as well.
    const bool present = in.U2[m] != 0;
    const IfEmpty ifEmpty = present ? IfEmpty::Refuse : IfEmpty::Allow;
    c.field(kI2[m], in.I2[m], present ? *kI2[m].range : kAbsentOutputCurrent, ifEmpty);
    c.field(kUd[m], in.Ud[m], ifEmpty);
  }
  if (kind == DesignKind::AutomaticDesign) {
    c.field(fieldOf("Racdc"), in.Racdc);
  } else {
    c.field(fieldOf("w11"), in.w11);
    constexpr Field kDiameters[] = {fieldOf("d11"), fieldOf("d21"), fieldOf("d22"),
                                    fieldOf("d23")};
    constexpr Field kStrands[] = {fieldOf("n11"), fieldOf("n21"), fieldOf("n22"), fieldOf("n23")};
    for (std::size_t w = 0; w < 4; ++w) {
      if (w > 0 && in.U2[w - 1] == 0) continue;  // an absent output is not wound
      // An empty diameter reads 0 and is replaced by the thinnest standard wire, with a word.
      c.field(kDiameters[w], in.d[w], IfEmpty::Allow);
      c.field(kStrands[w], in.strands[w]);
    }
  }

  c.require(in.U2[0] != 0 || in.U2[1] != 0 || in.U2[2] != 0, Reason::NoOutput);
  c.require(in.U2[0] + in.Ud[0] > 0, Reason::FirstOutputZero);
  c.require(outputPower_W(in, in.U2) > 0, Reason::NoPower);
  // supplyOf's Ue, with the ripple taken of the mains voltage before its conversion to the bus:
  // the two orders differ in the last bit, and where Ue meets the drop, in the verdict.
  const double bus = in.setevoe == 1 ? kMainsToBus : 1.0;
  const double Ue = in.Umin * bus - (in.setevoe == 1 ? kRippleShare * in.Unom * bus : 0.0);
  const double drop = in.rds == 1 ? 0.0 : in.Unas;
  c.require(Ue > drop, Reason::SupplyBelowDrop);
  return c.refusal();
}

}  // namespace impulsor
