#include "text_index.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>

namespace impulsor {

namespace {

// Only pairs that begin with another byte than a digit, a space, a line end, '=', '.' or ','
// are indexed: those make four fifths of a series file (its numbers and line ends), while every
// key and every name holds a letter or '_'. A needle without such a pair is searched in the text.
constexpr std::array<bool, 256> kIndexedFirstByte = [] {
  std::array<bool, 256> indexed{};
  indexed.fill(true);
  for (const unsigned char c : std::string_view("0123456789 \t\r\n=.,")) indexed[c] = false;
  return indexed;
}();

bool indexedFirstByte(char c) { return kIndexedFirstByte[static_cast<unsigned char>(c)]; }

// std::lower_bound without branches on the comparisons, which would be guessed wrong at every
// other step.
const std::uint32_t* firstAtOrAfter(const std::uint32_t* first, const std::uint32_t* last,
                                    std::size_t place) {
  std::size_t count = static_cast<std::size_t>(last - first);
  while (count > 1) {
    const std::size_t half = count / 2;
    first = first[half - 1] < place ? first + half : first;
    count -= half;
  }
  return count == 1 && *first < place ? first + 1 : first;
}

// The same, from where the previous search of the bucket ended: a series file's searches of one
// bucket mostly move a few places on, since its values are read in the order they are written.
const std::uint32_t* firstAtOrAfter(const std::uint32_t* first, const std::uint32_t* last,
                                    const std::uint32_t* hint, std::size_t place) {
  if (hint > first && hint[-1] >= place) return firstAtOrAfter(first, hint, place);
  // Every place before `from` lies before `place`; the steps double until one does not.
  const std::uint32_t* from = hint;
  std::size_t step = 1;
  while (static_cast<std::size_t>(last - from) > step && from[step - 1] < place) {
    from += step;
    step *= 2;
  }
  return firstAtOrAfter(from, from + std::min(step, static_cast<std::size_t>(last - from)), place);
}

// A needle of a key's length, compared with 8 bytes of the text at once: its bytes and a mask of
// them, each where the text's byte of that place lies in a word.
class ShortNeedle {
 public:
  explicit ShortNeedle(std::string_view needle) : short_(needle.size() <= 8) {
    for (std::size_t k = 0; short_ && k < needle.size(); ++k) {
      const unsigned shift = std::endian::native == std::endian::little ? 8 * k : 56 - 8 * k;
      bytes_ |= std::uint64_t{static_cast<unsigned char>(needle[k])} << shift;
      mask_ |= std::uint64_t{0xFF} << shift;
    }
  }

  explicit operator bool() const { return short_; }

  // The text must hold 8 bytes from `at` on.
  bool standsAt(const char* at) const {
    std::uint64_t word;
    std::memcpy(&word, at, 8);
    return ((word ^ bytes_) & mask_) == 0;
  }

 private:
  bool short_;
  std::uint64_t bytes_ = 0;
  std::uint64_t mask_ = 0;
};

}  // namespace

std::size_t TextIndex::bucket(char first, char second) {
  // Fibonacci hashing of the pair's 16 bits: the pairs of a series file's keys and names
  // spread over the buckets.
  const auto pair = static_cast<std::uint32_t>(static_cast<unsigned char>(first)) << 8 |
                    static_cast<unsigned char>(second);
  return (pair * 0x9E3779B1u) >> (32 - kBucketBits);
}

TextIndex::TextIndex(std::string_view text)
    : text_(text), indexed_(text.size() <= std::numeric_limits<std::uint32_t>::max()) {
  if (!indexed_) return;
  const std::size_t pairs = text.size() < 2 ? 0 : text.size() - 1;
  // The places of the indexed pairs, gathered without a branch per byte.
  const auto starts = std::make_unique_for_overwrite<std::uint32_t[]>(pairs + 1);
  std::size_t count = 0;
  for (std::size_t i = 0; i < pairs; ++i) {
    starts[count] = static_cast<std::uint32_t>(i);
    count += indexedFirstByte(text[i]);
  }
  // Counted, then placed from the end, so that each bucket's places ascend and begin_[b] ends
  // at the bucket's first place.
  const auto buckets = std::make_unique_for_overwrite<std::uint16_t[]>(count + 1);
  begin_.assign(kBuckets + 1, 0);
  for (std::size_t n = 0; n < count; ++n) {
    buckets[n] = static_cast<std::uint16_t>(bucket(text[starts[n]], text[starts[n] + 1]));
    ++begin_[buckets[n]];
  }
  std::uint32_t total = 0;
  for (std::size_t b = 0; b < kBuckets; ++b) begin_[b] = total += begin_[b];
  begin_[kBuckets] = total;
  places_.resize(count);
  cursor_.assign(kBuckets, 0);
  for (std::size_t n = count; n-- > 0;) places_[--begin_[buckets[n]]] = starts[n];
}

std::optional<TextIndex::Pair> TextIndex::rarestPair(std::string_view needle) const {
  std::optional<Pair> rarest;
  std::uint32_t fewest = std::numeric_limits<std::uint32_t>::max();
  for (std::size_t k = 0; k + 1 < needle.size(); ++k) {
    if (!indexedFirstByte(needle[k])) continue;
    const std::size_t b = bucket(needle[k], needle[k + 1]);
    const std::uint32_t count = begin_[b + 1] - begin_[b];
    if (count < fewest) rarest = Pair{k, b}, fewest = count;
  }
  return rarest;
}

std::size_t TextIndex::find(std::string_view needle, std::size_t from) {
  if (!indexed_ || needle.size() < 2) return text_.find(needle, from);
  if (from > text_.size() || needle.size() > text_.size() - from) return std::string_view::npos;
  // The search walks the places of the needle's indexed pair that the text has fewest of.
  const std::optional<Pair> pair = rarestPair(needle);
  if (!pair) return text_.find(needle, from);

  const std::uint32_t* const first = places_.data() + begin_[pair->bucket];
  const std::uint32_t* const last = places_.data() + begin_[pair->bucket + 1];
  const std::uint32_t* place =
      firstAtOrAfter(first, last, first + cursor_[pair->bucket], from + pair->offset);
  cursor_[pair->bucket] = static_cast<std::uint32_t>(place - first);
  const ShortNeedle shortNeedle(needle);
  for (; place != last; ++place) {
    const std::size_t at = *place - pair->offset;
    // The places ascend: once the needle runs past the end, so does every later one.
    if (at + needle.size() > text_.size()) break;
    const bool same = shortNeedle && at + 8 <= text_.size()
                          ? shortNeedle.standsAt(text_.data() + at)
                          : text_.compare(at, needle.size(), needle) == 0;
    if (same) return at;
  }
  return std::string_view::npos;
}

}  // namespace impulsor
