#include "lookup_value.h"

namespace impulsor {

LookupResult lookupValue(std::string_view text, std::string_view anchor, std::string_view key) {
  const ValueBytes found =
      findValueBytes(text, anchor, key, [text](std::string_view needle, std::size_t from) {
        return text.find(needle, from);
      });
  return {found.status, valueFromBytes(found.bytes)};
}

ValueBytes valueBytesAt(std::string_view text, std::size_t keyAt) {
  // The '=' and the line end lie a few bytes on: the text is walked, not searched.
  auto equalsAt = keyAt;
  while (equalsAt < text.size() && text[equalsAt] != '=') ++equalsAt;
  if (equalsAt == text.size()) return {LookupStatus::NoEquals, {}};
  // A lone LF ends a value as CR LF does: editors on this platform write series and design
  // files with LF alone, and every line of them still ends.
  auto endAt = equalsAt + 1;
  while (endAt < text.size() && text[endAt] != '\r' && text[endAt] != '\n') ++endAt;
  if (endAt == text.size()) return {LookupStatus::NoCarriageReturn, {}};

  std::string_view value = text.substr(equalsAt + 1, endAt - equalsAt - 1);
  // Only the space is trimmed: a TAB before the line end is part of the value.
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
  return {LookupStatus::Found, value};
}

std::string valueFromBytes(std::string_view bytes) {
  std::string value(bytes);
  for (char& c : value) {
    if (c == ',') c = '.';
  }
  return value;
}

}  // namespace impulsor
