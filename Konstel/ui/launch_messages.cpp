/*
 * Builds the warning texts of a failed launch in the current language. Each function passes a
 * Russian format through translate and fills it with QString::asprintf, whose %s takes UTF-8.
 * launchFailureText nests the per-status reason from reason() under the program's name.
 */
#include "launch_messages.h"

#include <string>

#include "translation.h"

namespace konstel {
namespace {

using impulsor::i18n::translate;

// The printf formats are translated whole, so each language keeps its own word order; the file
// and folder names go in as they are (UTF-8).
QString reason(const ProgramLocation& location, const LaunchResult& result) {
  // Always joined with "/": folder A and executable A.exe give "A/A.exe" on every platform.
  const std::string file = location.folder + "/" + location.executable;
  switch (result.status) {
    case LaunchStatus::Started:
      // A started program has no reason, so this falls through to the empty result.
      break;
    case LaunchStatus::FolderUnavailable:
      return QString::asprintf(
          translate("папка программы «%s» недоступна: возможно, она удалена или "
                    "переименована."),
          location.folder.c_str());
    case LaunchStatus::ExecutableMissing:
      return QString::asprintf(
          translate("файл «%s» не найден: возможно, он удален или переименован."), file.c_str());
    case LaunchStatus::NotPermitted:
      return QString::asprintf(translate("нет права на запуск файла «%s»."), file.c_str());
    case LaunchStatus::NotAProgram:
      return QString::asprintf(translate("файл «%s» не является программой для этой системы."),
                               file.c_str());
    case LaunchStatus::SystemError:
      return QString::asprintf(translate("система не смогла создать процесс (код ошибки %d)."),
                               result.errorNumber);
  }
  // Also returned for a status value outside the listed ones.
  return {};
}

}  // namespace

QString warningCaption() { return QString::fromUtf8(translate("Внимание!")); }

QString missingProgramText() {
  return QString::fromUtf8(translate("Этой программы нет в комплекте."));
}

QString launchFailureText(std::string_view programName, const ProgramLocation& location,
                          const LaunchResult& result) {
  // The reason goes back to UTF-8 because %s takes UTF-8 bytes.
  return QString::asprintf(translate("Не удалось запустить программу %s:\n%s"),
                           std::string(programName).c_str(),
                           reason(location, result).toUtf8().constData());
}

QString designCentreFailureText(const QString& reason) {
  return QString::asprintf(translate("Папку дизайн-центра ~/Konstel создать нельзя.\n%s"),
                           reason.toUtf8().constData());
}

}  // namespace konstel
