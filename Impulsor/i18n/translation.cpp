#include "translation.h"

#include <atomic>
#include <deque>
#include <mutex>

#include "message_catalog.h"

namespace impulsor::i18n {
namespace {

std::atomic<Language> gLanguage{Language::Russian};
// The catalog in use; null while the texts stay Russian.
std::atomic<const MessageCatalog*> gCatalog{nullptr};

// Every catalog ever loaded stays until the process ends, so a translation handed out before a
// later setLanguage never dangles. Never destroyed: a thread still translating while the
// process exits must not find it gone.
std::deque<MessageCatalog>& loadedCatalogs() {
  static auto* catalogs = new std::deque<MessageCatalog>;
  return *catalogs;
}
std::mutex gLoadMutex;

const std::string* translationOf(std::string_view original) {
  // The header entry sits under the empty text; an empty text translates to itself.
  if (original.empty() || gLanguage.load() != Language::English) return nullptr;
  const MessageCatalog* catalog = gCatalog.load();
  if (!catalog) return nullptr;
  const std::string* translation = catalog->find(original);
  return translation && !translation->empty() ? translation : nullptr;
}

}  // namespace

std::filesystem::path catalogPath(Language language, const std::filesystem::path& localeDir) {
  if (language == Language::Russian) return {};
  return localeDir / "en" / "LC_MESSAGES" / "impulsor.mo";
}

bool setLanguage(Language language, const std::filesystem::path& localeDir) {
  const MessageCatalog* catalog = nullptr;
  if (language != Language::Russian) {
    if (auto loaded = MessageCatalog::load(catalogPath(language, localeDir))) {
      const std::lock_guard lock(gLoadMutex);
      catalog = &loadedCatalogs().emplace_back(std::move(*loaded));
    }
  }
  gCatalog.store(catalog);
  gLanguage.store(language);
  return language == Language::Russian || catalog != nullptr;
}

Language currentLanguage() { return gLanguage.load(); }

const char* translate(const char* original) {
  if (!original) return original;
  const std::string* translation = translationOf(original);
  return translation ? translation->c_str() : original;
}

std::string_view translate(std::string_view original) {
  const std::string* translation = translationOf(original);
  return translation ? std::string_view(*translation) : original;
}

}  // namespace impulsor::i18n
