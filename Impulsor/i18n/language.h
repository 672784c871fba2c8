// The language the program speaks. Russian is the program's own language: every text is written
// in Russian, and another language is a catalog that translates those texts.
#pragma once

namespace impulsor::i18n {

enum class Language { Russian, English };

// The language the user asked for, by the rule Linux programs follow: the first variable that is
// set and not empty among LANGUAGE (a colon list; its first entry counts), LC_ALL, LC_MESSAGES
// and LANG. A locale whose language is "ru" (ru, ru_RU.UTF-8, ru_UA@...) is Russian; none at
// all, or the plain C/POSIX locale of a freshly set up machine, keeps the program in Russian as
// it always was; any other named locale is English. A null pointer is an unset variable.
Language languageFromEnvironment(const char* language, const char* lcAll, const char* lcMessages,
                                 const char* lang);

// The same rule over this process's own environment.
Language languageOfEnvironment();

}  // namespace impulsor::i18n
