#include "translation.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <string>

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
  return localeDir / languageCode(language) / "LC_MESSAGES" / "impulsor.mo";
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

const char* translateIn(const char* context, const char* original) {
  if (!original || !context || gLanguage.load() != Language::English) return original;
  // A .mo file keeps an entry with a context under "context\x04text".
  std::string key = context;
  key += '\x04';
  key += original;
  const std::string* translation = translationOf(key);
  return translation ? translation->c_str() : original;
}

std::filesystem::path localeDirNear(const std::filesystem::path& programFolder) {
  const std::filesystem::path candidates[] = {
      programFolder / "locale",
      programFolder / "Impulsor" / "locale",
      programFolder.parent_path() / "share" / "locale",
  };
  for (const auto& dir : candidates) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(catalogPath(Language::English, dir), ec)) return dir;
  }
  return candidates[2];
}

std::filesystem::path runningProgramFolder() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self.parent_path();
}

bool startInLanguage(std::optional<Language> asked) {
  return setLanguage(asked.value_or(languageOfEnvironment()),
                     localeDirNear(runningProgramFolder()));
}

std::optional<Language> languageFromCode(std::string_view code) {
  if (code == "ru") return Language::Russian;
  if (code == "en") return Language::English;
  return std::nullopt;
}

const char* languageCode(Language language) {
  return language == Language::English ? "en" : "ru";
}

}  // namespace impulsor::i18n
