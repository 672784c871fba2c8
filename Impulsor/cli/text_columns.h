// Columns of plain text for the report and the help: widths count characters, not bytes, since
// most words are Cyrillic.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace impulsor::cli {

inline std::size_t displayWidth(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The text, then spaces up to width characters (none when it is already as wide).
inline std::string padded(std::string_view text, std::size_t width) {
  std::string result(text);
  const std::size_t shown = displayWidth(text);
  if (shown < width) result.append(width - shown, ' ');
  return result;
}

}  // namespace impulsor::cli
