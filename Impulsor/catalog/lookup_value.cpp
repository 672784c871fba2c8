#include "lookup_value.h"

namespace impulsor {

LookupResult lookupValue(std::string_view text, std::string_view anchor, std::string_view key) {
  const ValueBytes found = findValueBytes(
      text, anchor, key,
      [text](std::string_view needle, std::size_t from) { return text.find(needle, from); });
  return {found.status, valueFromBytes(found.bytes)};
}

ValueBytes valueBytesAt(std::string_view text, std::size_t keyAt) {
  // The '=' and the line end lie a few bytes on: the text is walked, not searched.
  const char* const end = text.data() + text.size();
  const char* equals = text.data() + keyAt;
  while (equals != end && *equals != '=') ++equals;
  if (equals == end) return {LookupStatus::NoEquals, {}};
  // A lone LF ends a value as CR LF does: editors on this platform write series and design
  // files with LF alone, and every line of them still ends.
  const char* first = equals + 1;
  const char* last = first;
  while (last != end && *last != '\r' && *last != '\n') ++last;
  if (last == end) return {LookupStatus::NoCarriageReturn, {}};
  // Only the space is trimmed: a TAB before the line end is part of the value.
  while (first != last && *first == ' ') ++first;
  while (last != first && last[-1] == ' ') --last;
  return {LookupStatus::Found, std::string_view(first, static_cast<std::size_t>(last - first))};
}

std::string valueFromBytes(std::string_view bytes) {
  std::string value(bytes);
  for (char& c : value) {
    if (c == ',') c = '.';
  }
  return value;
}

}  // namespace impulsor
