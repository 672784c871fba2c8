// The design program's application: its style (tips appear 100 ms after the mouse rests), the
// standard boxes' texts in the program's language, the program icon, and the main window shown
// until it closes. Also the program's language: the one it starts in and the switch of its menu.
#pragma once

#include <QApplication>
#include <QString>
#include <filesystem>

#include "language.h"
#include "translation.h"

class QTranslator;

namespace impulsor::ui {

// Said on stderr, and the program ends with 1, when no window can be opened.
inline constexpr const char* kNoDisplay = i18n::N_(
    "Impulsor: окно программы открыть нельзя — нет доступного дисплея (DISPLAY, "
    "WAYLAND_DISPLAY); расчет без окна выполняет программа impulsor-cli.");

// Where the program finds its translation catalogs: beside the program's own file unless set
// (the tests set the build's catalogs).
void setLocaleFolder(const std::filesystem::path& folder);
std::filesystem::path localeFolder();
// The whole program in `language`: its texts (the catalog from localeFolder()) and the buttons
// of the standard boxes and pickers. False when the English catalog is missing (the texts stay
// Russian). The windows already open are redrawn by the main window, which asks for this.
bool switchLanguage(i18n::Language language);
// The language the program starts in on its working folder: the one the settings file there
// names, else the environment's.
bool startInLanguageOf(const std::filesystem::path& folder);

// Whether the window has somewhere to appear: a display (DISPLAY, WAYLAND_DISPLAY) or a platform
// named by QT_QPA_PLATFORM or "-platform". Asked before the application exists, because
// without one the toolkit ends the program with its own error.
bool hasWindowPlatform(int argc, char** argv);

class CImpulsorApp : public QApplication {
  Q_OBJECT

 public:
  CImpulsorApp(int& argc, char** argv);

  // The standard boxes' and pickers' own texts ("OK", "Cancel") in the program's language now.
  void followLanguage();

  // Shows the main window on the working folder until it closes. With a screenshot path the
  // window is drawn into that PNG file once its start-up design is shown, and closed.
  int run(const std::filesystem::path& folder, const QString& screenshotPath = {});

 private:
  QTranslator* russianStandardTexts_ = nullptr;  // null when the toolkit has none
  bool russianInstalled_ = false;
};

}  // namespace impulsor::ui
