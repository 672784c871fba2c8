// The texts the program shows, in the language chosen for the whole process.
//
// A text is written in the code in Russian, as ever, and passes through translate() where it is
// shown: in Russian it comes back as it is; in English it comes back as the English catalog
// translates it, or as it is when the catalog does not know it (an untranslated text stays
// readable Russian rather than disappearing).
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "language.h"

namespace impulsor::i18n {

// Where the catalog of `language` lies under a locale folder, as gettext lays it out:
// <localeDir>/en/LC_MESSAGES/impulsor.mo. Russian has none (its texts are the originals).
std::filesystem::path catalogPath(Language language, const std::filesystem::path& localeDir);

// Chooses the process's language and, for English, loads its catalog from under localeDir.
// Returns false when English was asked for and its catalog is missing or damaged: the language
// is English still, and every text stays Russian. Meant for the start of the program; texts
// translate() has already handed out stay valid for the life of the process.
bool setLanguage(Language language, const std::filesystem::path& localeDir);
Language currentLanguage();

// The text in the current language: the catalog's translation when English is on and the
// catalog holds a non-empty one, otherwise `original` itself (the same pointer, the same view).
// Safe to call from any thread.
const char* translate(const char* original);
std::string_view translate(std::string_view original);
// The same for a text whose English depends on where it stands (the catalog's msgctxt): "Выход"
// is "Exit" on a button and "Output" beside a voltage.
const char* translateIn(const char* context, const char* original);

// Marks a text for the catalog where it is stored (a table row, a named constant) and returns it
// unchanged; translate() is called where it is shown, so that a language chosen later still
// reaches it. The catalog's extraction finds the texts in both.
constexpr const char* N_(const char* original) { return original; }

// Where this program's catalogs lie: "locale" beside the program (the build tree), Impulsor's
// "locale" seen from the launcher's folder above it, or <prefix>/share/locale for an installed
// program. The first that holds an English catalog; the last when none does.
std::filesystem::path localeDirNear(const std::filesystem::path& programFolder);
// The folder of the running program's own file (/proc/self/exe); empty when it cannot be read.
std::filesystem::path runningProgramFolder();

// The program's start: the language asked for (--lang, the settings file) or, when none was,
// the environment's; its catalog from beside the running program. False as setLanguage.
bool startInLanguage(std::optional<Language> asked);

// "ru" or "en", as --lang and the settings file write a language; nothing for another text.
std::optional<Language> languageFromCode(std::string_view code);
const char* languageCode(Language language);

}  // namespace impulsor::i18n
