// The ranges a computation needs from its inputs. Out of range, a formula would divide by zero,
// take the root of a negative number or overflow: the computation does not start, and the
// refusal names the input to change, its value and the range it must lie in.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "design_request.h"

namespace impulsor {

struct InputRange {
  double low = 0, high = 0;
  bool lowIncluded = true;
  bool highIncluded = true;
  bool integer = false;  // the field holds a whole number

  bool contains(double value) const;
};

// The range of a numeric input by its design-file key ("Umin", "F", "stek", "w11", ...).
const InputRange& inputRangeOf(std::string_view key);

// An absent output is not designed, but its current still enters the load power.
inline constexpr InputRange kAbsentOutputCurrent{0, 1000};

// How a field was given: a number, nothing, or something that does not begin with a number.
enum class FieldForm { Number, Empty, NotANumber };
// Inputs given as numbers are every one of them a number.
using FormOfField = std::function<FieldForm(std::string_view key)>;

// Why a computation does not start.
struct InputRefusal {
  enum class Reason {
    Empty,            // key must be filled in
    Invalid,          // key's value is not a number in range
    Unordered,        // key's value is above otherKey's (mins, nominal, max of the supply)
    NoOutput,         // no output voltage is given
    FirstOutputZero,  // output 1's voltage and diode drop add up to 0 or less
    NoPower,          // the output power is 0
    SupplyBelowDrop,  // the lowest bus voltage is not above the transistor drop
  };
  Reason reason = Reason::Invalid;
  std::string_view key, otherKey;
  double value = 0, otherValue = 0;
  InputRange range;  // of Empty and Invalid: what the field accepts
};

// The first input out of range, in the order of the window, or nullopt when all are usable.
std::optional<InputRefusal> checkInputs(const ParsedInputs& in, DesignKind kind,
                                        const FormOfField& formOf = {});

}  // namespace impulsor
