// The texts the program shows, in the language chosen for the whole process.
//
// A text is written in the code in Russian, as ever, and passes through translate() where it is
// shown: in Russian it comes back as it is; in English it comes back as the English catalog
// translates it, or as it is when the catalog does not know it (an untranslated text stays
// readable Russian rather than disappearing).
#pragma once

#include <filesystem>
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

}  // namespace impulsor::i18n
