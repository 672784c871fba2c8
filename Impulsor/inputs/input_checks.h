// The inputs as the engineer reads them in the messages: each field's label and the values it
// accepts, the check of the texts a computation starts from, and the words of a refusal. The
// words come in the program's language (translate()); the texts typed are quoted as they are.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "design_inputs.h"
#include "input_ranges.h"

namespace impulsor {

// The label of a design-file key's field as the engineer reads it in the messages.
const char* inputLabel(std::string_view key);

// The values a computation accepts in a numeric field: "от 0.1 до 10000 В", "целое от 1 до 100".
// The voltage of output 2 or 3 may also be empty or 0 (the output is absent); the current and
// diode drop of an absent output may be empty, and its current may be 0.
std::string inputRange(std::string_view key);

// The first input out of range, or nullopt when all are usable. `in` are the numbers
// parseInputs gave for `texts`; an empty text or one that holds no number is refused where
// the field needs a number.
std::optional<InputRefusal> checkInputs(const DesignInputs& texts, const ParsedInputs& in,
                                        DesignKind kind);

// The message of a refusal (UTF-8), quoting the text typed where the value is refused.
std::string refusalText(const InputRefusal& refusal, const DesignInputs& texts);

}  // namespace impulsor
