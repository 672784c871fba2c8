// The value lookup on arbitrary bytes: the first two lines of the input are the anchor and the
// key, the rest is the text. The lookup through an index of the text finds the same value.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lookup_value.h"
#include "text_index.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto first = input.find('\n');
  if (first == std::string_view::npos) return 0;
  const auto second = input.find('\n', first + 1);
  if (second == std::string_view::npos) return 0;
  const std::string_view anchor = input.substr(0, first);
  const std::string_view key = input.substr(first + 1, second - first - 1);
  const std::string_view text = input.substr(second + 1);
  const impulsor::LookupResult result = impulsor::lookupValue(text, anchor, key);
  // Through an index of the text, as a series file is read, the same value.
  impulsor::TextIndex index(text);
  const impulsor::ValueBytes indexed = impulsor::findValueBytes(
      text, anchor, key,
      [&index](std::string_view needle, std::size_t from) { return index.find(needle, from); });
  if (indexed.status != result.status || impulsor::valueFromBytes(indexed.bytes) != result.value)
    __builtin_trap();
  // A found value never holds the line end (CR or LF) that ends it, and never a comma.
  if (result.status == impulsor::LookupStatus::Found &&
      result.value.find_first_of("\r\n,") != std::string::npos)
    __builtin_trap();
  return 0;
}
