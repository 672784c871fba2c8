// A message put together from its whole sentence: the sentence is one printf-style format whose
// "%s" conversions take the figures and names, so that a translated sentence may order its words
// as its own language does while the figures keep their own formats (formatFixed and the like,
// with a point whatever the machine's locale).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace impulsor {

// The format with each "%s" replaced by the next value in turn; any other '%' stays as written,
// and a value is never read as a format ("%s" inside a core's name stays "%s"). A "%s" with no
// value left stays as it is.
inline std::string formatText(std::string_view format,
                              std::initializer_list<std::string_view> values) {
  std::string text;
  text.reserve(format.size() + 16 * values.size());
  auto value = values.begin();
  for (std::size_t at = 0; at < format.size();) {
    const std::size_t mark = format.find("%s", at);
    if (mark == std::string_view::npos || value == values.end()) {
      text.append(format.substr(at));
      break;
    }
    text.append(format.substr(at, mark - at)).append(*value++);
    at = mark + 2;
  }
  return text;
}

}  // namespace impulsor
