#include "language.h"

#include <cstdlib>
#include <string_view>

namespace impulsor::i18n {
namespace {

// A locale name is language[_territory][.codeset][@modifier]; only the language matters here.
std::string_view languagePart(std::string_view locale) {
  return locale.substr(0, locale.find_first_of("_.@"));
}

Language languageOfLocale(std::string_view locale) {
  const std::string_view code = languagePart(locale);
  if (code == "ru" || code == "C" || code == "POSIX") return Language::Russian;
  return Language::English;
}

// LANGUAGE lists languages in the order of preference; empty entries (":en") are skipped.
std::string_view firstListed(std::string_view list) {
  while (!list.empty()) {
    const auto colon = list.find(':');
    const std::string_view entry = list.substr(0, colon);
    if (!entry.empty()) return entry;
    if (colon == std::string_view::npos) break;
    list.remove_prefix(colon + 1);
  }
  return {};
}

}  // namespace

Language languageFromEnvironment(const char* language, const char* lcAll, const char* lcMessages,
                                 const char* lang) {
  const std::string_view listed = firstListed(language ? language : "");
  if (!listed.empty()) return languageOfLocale(listed);
  for (const char* variable : {lcAll, lcMessages, lang}) {
    if (variable && *variable) return languageOfLocale(variable);
  }
  return Language::Russian;
}

Language languageOfEnvironment() {
  return languageFromEnvironment(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                                 std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

}  // namespace impulsor::i18n
