// A compiled GNU gettext catalog (a ".mo" file, made by msgfmt from a translator's ".po" file):
// the program's Russian texts and their translations.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace impulsor::i18n {

class MessageCatalog {
 public:
  // The catalog in a .mo file's bytes, or nothing when they are not a whole, sound catalog: a
  // wrong magic number, an unknown major revision, a table or a text reaching past the end, a
  // text without its closing zero byte. Either byte order is read. The hash table is not needed
  // for a map and is not read; an entry with plural forms keeps its first form under its
  // singular text.
  static std::optional<MessageCatalog> fromBytes(std::string_view bytes);
  // The catalog in a file; nothing when the file is missing, unreadable, too large or damaged.
  static std::optional<MessageCatalog> load(const std::filesystem::path& file);

  // The translation of a text as the catalog holds it (possibly empty), or null when the
  // catalog does not know the text. The catalog's header (the entry of the empty text) is
  // found under "".
  const std::string* find(std::string_view original) const;
  std::size_t size() const { return translations_.size(); }

 private:
  std::map<std::string, std::string, std::less<>> translations_;
};

// No translation catalog is anywhere near this size; a larger file is no catalog.
inline constexpr std::size_t kMaxCatalogBytes = 16 * 1024 * 1024;

}  // namespace impulsor::i18n
