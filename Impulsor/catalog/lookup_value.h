// The value lookup shared by series files and design files, on the file's raw bytes:
// the first occurrence of the anchor, then the first occurrence of the key at or after it
// (the search runs on past the anchor's block), the value from the next '=' to the next CR or
// LF, commas replaced by points, spaces trimmed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace impulsor {

enum class LookupStatus {
  Found,          // value holds the text (possibly empty)
  Missing,        // anchor or key not found: the empty text
  NoEquals,       // the key has no '=' anywhere after it: a damaged file
  NoCarriageReturn  // the value has no line end (CR or LF) after it: a damaged file
};

struct LookupResult {
  LookupStatus status = LookupStatus::Missing;
  std::string value;
  bool ok() const { return status == LookupStatus::Found || status == LookupStatus::Missing; }
};

LookupResult lookupValue(std::string_view text, std::string_view anchor, std::string_view key);

// The lookup in two halves, for a reader of many values: where the value's bytes stand in the
// text (the spaces trimmed, the commas not yet replaced), and the value made from them.
struct ValueBytes {
  LookupStatus status = LookupStatus::Missing;
  std::string_view bytes;  // a part of the text
};

// The value's bytes of the key found at keyAt: from the next '=' to the next CR or LF.
ValueBytes valueBytesAt(std::string_view text, std::size_t keyAt);

// The value from its bytes: commas replaced by points.
std::string valueFromBytes(std::string_view bytes);

// The value's bytes of the first occurrence of the key at or after anchorAt, over a search that
// answers exactly as text.find(needle, from) does.
template <typename Search>
ValueBytes findValueBytesAfter(std::string_view text, std::size_t anchorAt, std::string_view key,
                               Search&& find) {
  const std::size_t keyAt = find(key, anchorAt);
  if (keyAt == std::string_view::npos) return {};
  return valueBytesAt(text, keyAt);
}

// The same after the first occurrence of the anchor: lookupValue searches the text itself, a
// reader of many values an index of it (text_index.h).
template <typename Search>
ValueBytes findValueBytes(std::string_view text, std::string_view anchor, std::string_view key,
                          Search&& find) {
  const std::size_t anchorAt = find(anchor, 0);
  if (anchorAt == std::string_view::npos) return {};
  return findValueBytesAfter(text, anchorAt, key, find);
}

}  // namespace impulsor
