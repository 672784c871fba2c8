// An index of a text for a reader of many values: where each pair of neighbouring bytes stands
// (those that begin with a letter, a sign or a bracket: the keys and names, not the numbers), so
// that the first occurrence of a needle at or after a place is found without reading the text in
// between. It answers exactly as std::string_view::find does, on any bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace impulsor {

class TextIndex {
 public:
  // The text must outlive the index.
  explicit TextIndex(std::string_view text);

  // text.find(needle, from). Not const: the index remembers where each of its lists was last
  // searched, and goes on from there.
  std::size_t find(std::string_view needle, std::size_t from);

 private:
  static constexpr int kBucketBits = 12;
  static constexpr std::size_t kBuckets = std::size_t{1} << kBucketBits;
  static std::size_t bucket(char first, char second);

  struct Pair {
    std::size_t offset;  // in the needle
    std::size_t bucket;
  };
  // The needle's indexed pair that the text has fewest of; none when no pair of it is indexed.
  std::optional<Pair> rarestPair(std::string_view needle) const;

  std::string_view text_;
  // A text too long for 32-bit places (no file the program reads) is searched as it is.
  bool indexed_ = false;
  // The places of the pairs of bucket b are places_[begin_[b]] up to places_[begin_[b + 1]],
  // ascending. Several pairs share a bucket; a needle is always compared whole.
  std::vector<std::uint32_t> begin_;
  std::vector<std::uint32_t> places_;
  std::vector<std::uint32_t> cursor_;  // per bucket, from its first place
};

}  // namespace impulsor
