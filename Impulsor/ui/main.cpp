// The design program: the main window on the current folder, which holds the series files,
// the design files, the settings file and the help text. Installed, that folder is the user's
// design folder (~/Konstel/Impulsor), made on first start, wherever the program was started.
// IMPULSOR_SCREENSHOT=file.png draws the window after start-up into that file and ends.
// Without a display the program says so in one line, names impulsor-cli, and ends with 1.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <QMessageBox>

#include "design_centre_folder.h"
#include "impulsor_app.h"
#include "message_boxes.h"
#include "translation.h"

namespace {

QtMessageHandler qtOutput = nullptr;

// The working folder of an installed program; false, after telling the user, when the design
// folder cannot be made.
bool enterDesignFolder() {
  const std::optional<design_centre::StartFolder> start = design_centre::installedStartFolder();
  if (!start) return true;
  std::error_code ec;
  if (!start->centre.empty())
    std::filesystem::current_path(design_centre::impulsorFolder(start->centre), ec);
  if (start->centre.empty() || ec) {
    const QString reason = QString::fromStdString(start->centre.empty() ? start->error : ec.message());
    QMessageBox::warning(
        nullptr, QString::fromUtf8(impulsor::i18n::translate(impulsor::msg::kWarning)),
        QString::fromUtf8(
            impulsor::i18n::translate("Папку расчетов ~/Konstel/Impulsor создать нельзя.\n%1"))
            .arg(reason));
    return false;
  }
  return true;
}

int noDisplay() {
  std::fprintf(stderr, "%s\n", impulsor::i18n::translate(impulsor::ui::kNoDisplay));
  return 1;
}

// While the application connects to its display: a display that is named but cannot be opened
// ends the program with the same line instead of the toolkit's abort.
void startUpOutput(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    std::fflush(stderr);
    std::_Exit(noDisplay());
  }
  qtOutput(type, context, text);
}

}  // namespace

int main(int argc, char** argv) {
  // What is said before the working folder and its settings file are found (no display, no design
  // folder) is said in the environment's language; run() then takes the one that file names.
  impulsor::i18n::startInLanguage(std::nullopt);
  if (!impulsor::ui::hasWindowPlatform(argc, argv)) return noDisplay();
  qtOutput = qInstallMessageHandler(startUpOutput);
  impulsor::ui::CImpulsorApp app(argc, argv);
  qInstallMessageHandler(qtOutput);
  if (!enterDesignFolder()) return 1;
  return app.run(std::filesystem::current_path(), qEnvironmentVariable("IMPULSOR_SCREENSHOT"));
}
