// A text composed from a printf format and its pieces. The format is what gets translated, whole,
// so that each language orders its words around the figures as it needs; the figures come in
// already written (withUnit, formatFixed), so their decimal point never depends on the machine's
// locale.
#pragma once

#include <cstdio>
#include <string>

namespace impulsor {

namespace printf_text_detail {
inline const char* argument(const std::string& text) { return text.c_str(); }
inline const char* argument(const char* text) { return text; }
inline int argument(int value) { return value; }
}  // namespace printf_text_detail

// printfText("Не изготавливать: %s.", reasons); the arguments are texts (%s) and ints (%d).
template <typename... Pieces>
std::string printfText(const char* format, const Pieces&... pieces) {
  const int size = std::snprintf(nullptr, 0, format, printf_text_detail::argument(pieces)...);
  if (size <= 0) return {};
  std::string text(static_cast<std::size_t>(size), '\0');
  std::snprintf(text.data(), text.size() + 1, format, printf_text_detail::argument(pieces)...);
  return text;
}

}  // namespace impulsor
