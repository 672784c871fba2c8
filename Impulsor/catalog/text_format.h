// A message put together from its whole sentence: the sentence is one printf-style format whose
// conversions take the figures and names, so that a translated sentence may order its words as
// its own language does while the figures keep their own formats (formatFixed, withUnit, with a
// point whatever the machine's locale).
#pragma once

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>

namespace impulsor {

namespace text_format_detail {

inline std::string_view piece(std::string_view text) { return text; }
inline std::string_view piece(const char* text) { return text ? text : ""; }
inline std::string_view piece(const std::string& text) { return text; }
template <std::integral Number>
std::string piece(Number number) {
  return std::to_string(number);
}

// "%s" and "%d" each take the next piece in turn, "%%" is one '%'; any other '%' stays as written,
// as does a conversion with no piece left. A piece is never read as a format ("%s" inside a
// core's name stays "%s").
inline std::string fill(std::string_view format, std::initializer_list<std::string_view> pieces) {
  std::string text;
  text.reserve(format.size() + 16 * pieces.size());
  auto next = pieces.begin();
  for (std::size_t at = 0; at < format.size(); ++at) {
    const char c = format[at];
    const char conversion = at + 1 < format.size() ? format[at + 1] : '\0';
    if (c != '%') {
      text += c;
    } else if (conversion == '%') {
      text += '%';
      ++at;
    } else if ((conversion == 's' || conversion == 'd') && next != pieces.end()) {
      text.append(*next++);
      ++at;
    } else {
      text += c;
    }
  }
  return text;
}

}  // namespace text_format_detail

// formatText(translate("Выход %d"), 2); formatText(translate("%s, потери в меди %s"), a, b):
// the pieces are texts (for %s) and whole numbers (for %d).
template <typename... Pieces>
std::string formatText(std::string_view format, const Pieces&... pieces) {
  // The whole numbers are written first and kept alive for the call.
  return [&](const auto&... written) {
    return text_format_detail::fill(format, {std::string_view(written)...});
  }(text_format_detail::piece(pieces)...);
}
inline std::string formatText(std::string_view format,
                              std::initializer_list<std::string_view> pieces) {
  return text_format_detail::fill(format, pieces);
}

}  // namespace impulsor
