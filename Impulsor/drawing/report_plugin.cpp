// impulsor-report.so: the PDF report for impulsor-cli, which loads it only when --report is
// asked for. It owns the drawing application the report's charts need.
#include "report_plugin.h"

#include <QApplication>
#include <QByteArray>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <system_error>
#include <type_traits>

#include "design_report.h"
#include "program_version.h"
#include "translation.h"

namespace {

// Qt wants a private runtime folder and, where the session names none (a cron job, ssh without a
// login session), makes a lasting /tmp/runtime-<user> of its own. A report needs nothing from it,
// so such a start gets a private folder of the program's that goes when the program ends.
class PrivateRuntimeFolder {
 public:
  PrivateRuntimeFolder() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    std::error_code ec;
    std::string pattern =
        (std::filesystem::temp_directory_path(ec) / "impulsor-cli-XXXXXX").string();
    if (ec || ::mkdtemp(pattern.data()) == nullptr) return;
    folder_ = pattern;
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(folder_.string()));
  }
  ~PrivateRuntimeFolder() {
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
  }
  PrivateRuntimeFolder(const PrivateRuntimeFolder&) = delete;
  PrivateRuntimeFolder& operator=(const PrivateRuntimeFolder&) = delete;

 private:
  std::filesystem::path folder_;
};

// Made on the first report and ended by impulsor_finish_reports, the folder after the application
// that uses it.
std::optional<PrivateRuntimeFolder> runtimeFolder;
std::unique_ptr<QApplication> application;

// The report's charts are widgets and need an application object. Nothing is ever shown, so it
// draws offscreen unless the caller names a platform: a report needs no display, and a display
// that cannot be reached would end the program.
void makeDrawingApplication() {
  runtimeFolder.emplace();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "impulsor-cli";
  static char* argv[] = {name, nullptr};
  // Qt takes the machine's locale for the C library; every number the program reads or prints
  // goes on as before.
  const std::string locale = std::setlocale(LC_ALL, nullptr);
  // Standard error belongs to the program's own messages; Qt's notes on its set-up stay out.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << text.toStdString() << '\n';
  });
  application = std::make_unique<QApplication>(argc, argv);
  std::setlocale(LC_ALL, locale.c_str());
}

// The page in the program's language, with the catalog found beside the running program as the
// program found its own.
void takeProgramLanguage(const char* code) {
  namespace i18n = impulsor::i18n;
  const i18n::Language language =
      i18n::languageFromCode(code ? code : "").value_or(i18n::Language::Russian);
  if (language != i18n::currentLanguage()) i18n::startInLanguage(language);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) bool impulsor_write_report(
    const impulsor::ImpulsorSession* session, const char* file, const char* language,
    std::string* problem) {
  takeProgramLanguage(language);
  if (!application) makeDrawingApplication();
  if (auto reason = impulsor::ui::writeDesignReport(*session, file, design_centre::kVersion)) {
    *problem = std::move(*reason);
    return false;
  }
  return true;
}

extern "C" __attribute__((visibility("default"))) void impulsor_finish_reports() {
  application.reset();
  runtimeFolder.reset();
}

// The signatures the program expects.
static_assert(std::is_same_v<decltype(&impulsor_write_report), impulsor::report_plugin::Write>);
static_assert(std::is_same_v<decltype(&impulsor_finish_reports), impulsor::report_plugin::Finish>);
