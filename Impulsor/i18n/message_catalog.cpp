#include "message_catalog.h"

#include <cstdint>
#include <fstream>
#include <system_error>

namespace impulsor::i18n {
namespace {

// The layout of a .mo file (GNU gettext manual, "The Format of GNU MO Files"): seven 32-bit
// words, in the byte order of the machine that wrote the file, then the tables they point to.
//   0  magic 0x950412de          12  offset of the table of originals
//   4  file format revision      16  offset of the table of translations
//   8  number of strings N       20  size and 24 offset of the hash table (not read here)
// Each table holds N pairs (length, offset); a string is `length` bytes at `offset`, followed
// by a zero byte the length does not count. Plural forms are separated by zero bytes inside.
constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint64_t kHeaderBytes = 28;
constexpr std::uint64_t kTableEntryBytes = 8;

class MoReader {
 public:
  explicit MoReader(std::string_view bytes) : bytes_(bytes) {}

  // False when the bytes are too short for the header or the magic number is neither order.
  bool readMagic() {
    if (bytes_.size() < kHeaderBytes) return false;
    swapped_ = false;
    if (word(0) == kMagic) return true;
    swapped_ = true;
    return word(0) == kMagic;
  }

  // The 32-bit word at `at`, which the caller has checked lies inside the bytes.
  std::uint32_t word(std::uint64_t at) const {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const auto byte = static_cast<unsigned char>(bytes_[static_cast<std::size_t>(at) + i]);
      value |= std::uint32_t{byte} << (swapped_ ? 8 * (3 - i) : 8 * i);
    }
    return value;
  }

  bool fits(std::uint64_t offset, std::uint64_t length) const {
    return offset <= bytes_.size() && length <= bytes_.size() - offset;
  }

  // String number `index` of the table at `table`; nothing when it reaches past the end or
  // lacks its closing zero byte.
  std::optional<std::string_view> string(std::uint64_t table, std::uint64_t index) const {
    const std::uint64_t entry = table + index * kTableEntryBytes;
    const std::uint64_t length = word(entry);
    const std::uint64_t offset = word(entry + 4);
    if (!fits(offset, length + 1) || bytes_[static_cast<std::size_t>(offset + length)] != '\0') {
      return std::nullopt;
    }
    return bytes_.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
  }

 private:
  std::string_view bytes_;
  bool swapped_ = false;
};

// The first of the zero-separated forms (an original's singular, a translation's first form).
std::string_view firstForm(std::string_view forms) { return forms.substr(0, forms.find('\0')); }

}  // namespace

std::optional<MessageCatalog> MessageCatalog::fromBytes(std::string_view bytes) {
  MoReader reader(bytes);
  if (!reader.readMagic()) return std::nullopt;
  // Minor revisions add system-dependent strings after the same tables; a new major revision
  // would be another format.
  if ((reader.word(4) >> 16) != 0) return std::nullopt;
  const std::uint64_t count = reader.word(8);
  const std::uint64_t originals = reader.word(12);
  const std::uint64_t translations = reader.word(16);
  if (!reader.fits(originals, count * kTableEntryBytes) ||
      !reader.fits(translations, count * kTableEntryBytes)) {
    return std::nullopt;
  }
  MessageCatalog catalog;
  for (std::uint64_t i = 0; i < count; ++i) {
    const auto original = reader.string(originals, i);
    const auto translation = reader.string(translations, i);
    if (!original || !translation) return std::nullopt;
    catalog.translations_.insert_or_assign(std::string(firstForm(*original)),
                                           std::string(firstForm(*translation)));
  }
  return catalog;
}

std::optional<MessageCatalog> MessageCatalog::load(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  const auto size = std::filesystem::file_size(file, error);
  if (error || size > kMaxCatalogBytes) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return std::nullopt;
  return fromBytes(bytes);
}

const std::string* MessageCatalog::find(std::string_view original) const {
  const auto it = translations_.find(original);
  return it == translations_.end() ? nullptr : &it->second;
}

}  // namespace impulsor::i18n
