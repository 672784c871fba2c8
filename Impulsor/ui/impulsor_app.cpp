#include "impulsor_app.h"

#include <clocale>

#include <QLibraryInfo>
#include <QLocale>
#include <QProxyStyle>
#include <QTranslator>

#include "design_file.h"
#include "dialog_units.h"
#include "impulsor_dlg.h"
#include "program_icon.h"
#include "tooltip_ctrl.h"

namespace impulsor::ui {

namespace {

class CImpulsorStyle final : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_ToolTip_WakeUpDelay) return CToolTipCtrl::kInitialDelay_ms;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

std::optional<std::filesystem::path>& chosenLocaleFolder() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

}  // namespace

void setLocaleFolder(const std::filesystem::path& folder) { chosenLocaleFolder() = folder; }

std::filesystem::path localeFolder() {
  if (chosenLocaleFolder()) return *chosenLocaleFolder();
  return i18n::localeDirNear(i18n::runningProgramFolder());
}

bool switchLanguage(i18n::Language language) {
  const bool loaded = i18n::setLanguage(language, localeFolder());
  if (auto* app = qobject_cast<CImpulsorApp*>(QCoreApplication::instance())) app->followLanguage();
  return loaded;
}

bool startInLanguageOf(const std::filesystem::path& folder) {
  // A settings file that cannot be read names no language; the session says why when it reads it.
  const std::optional<i18n::Language> asked =
      readSettingsFile(folder / kSettingsFileName).language;
  const bool loaded =
      chosenLocaleFolder()
          ? i18n::setLanguage(asked.value_or(i18n::languageOfEnvironment()), *chosenLocaleFolder())
          : i18n::startInLanguage(asked);
  if (auto* app = qobject_cast<CImpulsorApp*>(QCoreApplication::instance())) app->followLanguage();
  return loaded;
}

bool hasWindowPlatform(int argc, char** argv) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    if (!qEnvironmentVariableIsEmpty(name)) return true;
  }
  for (int i = 1; i < argc; ++i) {
    const QByteArray argument(argv[i]);
    if (argument == "-platform" || argument == "--platform" || argument.startsWith("-platform=") ||
        argument.startsWith("--platform="))
      return true;
  }
  return false;
#else
  // Windows and macOS always have their own window platform.
  (void)argc;
  (void)argv;
  return true;
#endif
}

CImpulsorApp::CImpulsorApp(int& argc, char** argv) : QApplication(argc, argv) {
  // The toolkit has just taken the user's locale for the whole C library; numbers keep their
  // decimal point whatever the language (a Russian desktop's locale would make printf write a
  // comma), so the C library formats them as in the C locale again.
  std::setlocale(LC_NUMERIC, "C");
  setApplicationName(QStringLiteral("Impulsor"));
  setStyle(new CImpulsorStyle);
  setFont(programDialogFont(), "QDialog");
  setWindowIcon(programIcon());
  // The buttons of the standard boxes ("OK", "Cancel") in the program's language: the toolkit's
  // own texts are English, its Russian ones a translation of them.
  auto* translator = new QTranslator(this);
  if (translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    russianStandardTexts_ = translator;
  }
  followLanguage();
}

void CImpulsorApp::followLanguage() {
  const bool russian = i18n::currentLanguage() == i18n::Language::Russian;
  if (!russianStandardTexts_ || russian == russianInstalled_) return;
  russianInstalled_ =
      russian ? installTranslator(russianStandardTexts_) : !removeTranslator(russianStandardTexts_);
}

int CImpulsorApp::run(const std::filesystem::path& folder, const QString& screenshotPath) {
  startInLanguageOf(folder);
  CImpulsorDlg window(folder);
  if (!screenshotPath.isEmpty()) {
    connect(&window, &CImpulsorDlg::startUpCompleted, &window, [&window, screenshotPath] {
      window.grab().save(screenshotPath, "PNG");
      window.done(QDialog::Accepted);
    });
  }
  window.exec();
  return 0;
}

}  // namespace impulsor::ui
