// Decimal numbers at the start of a text, the way every input and every series value reads
// them: locale-independent, a point the only separator.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace impulsor {

// The longest leading decimal number (sign, digits, one point, exponent); nullopt when the text
// does not begin with one. Too large for a double reads as infinity, too small as zero.
std::optional<double> findLeadingNumber(std::string_view text);
// The same, 0 when there is none.
double leadingNumber(std::string_view text);
// Leading decimal integer with optional sign; 0 when there is none; clamped to the int range.
int leadingInteger(std::string_view text);
// Whether the text begins with what leadingInteger reads (optional sign, then a digit).
bool startsWithInteger(std::string_view text);
// Every ',' replaced by '.'.
void replaceCommas(std::string& text);

}  // namespace impulsor
