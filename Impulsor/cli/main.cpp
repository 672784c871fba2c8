// impulsor-cli: the flyback-transformer design program for scripts.
// Installed, it works without --dir in the user's design folder (~/Konstel/Impulsor), made on
// first use; from the build tree it works in the folder it is started in. Built with the window's
// libraries, it draws the PDF report of --report with the window's own pictures.
#include <iostream>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "design_centre_folder.h"

#ifdef IMPULSOR_PDF_REPORT
#include <QApplication>
#include <clocale>
#include <cstdlib>
#include <memory>
#include <optional>
#include <system_error>

#include "design_report.h"
#include "program_version.h"
#endif

namespace {

std::optional<std::filesystem::path> designFolder(std::ostream& err) {
  const std::optional<design_centre::StartFolder> start = design_centre::installedStartFolder();
  if (!start) return impulsor::cli::currentFolder(err);
  if (start->centre.empty()) {
    err << "impulsor-cli: cannot make the design folder: " << start->error << '\n';
    return std::nullopt;
  }
  return design_centre::impulsorFolder(start->centre);
}

#ifdef IMPULSOR_PDF_REPORT
// Qt wants a private runtime folder and, where the session names none (a cron job, ssh without a
// login session), makes a lasting /tmp/runtime-<user> of its own. A report needs nothing from it,
// so such a start gets a private folder of the program's that goes when the program ends.
class PrivateRuntimeFolder {
 public:
  PrivateRuntimeFolder() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "impulsor-cli-XXXXXX").string();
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

// The report's charts are widgets and need an application object; it is made only when a report
// is asked for. Nothing is ever shown, so it draws offscreen unless the caller names a platform:
// a report needs no display, and a display that cannot be reached would end the program.
std::unique_ptr<QApplication> drawingApplication() {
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
  auto application = std::make_unique<QApplication>(argc, argv);
  std::setlocale(LC_ALL, locale.c_str());
  return application;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
#ifdef IMPULSOR_PDF_REPORT
  // Made first, so that it outlives the application that uses it.
  std::optional<PrivateRuntimeFolder> runtimeFolder;
  std::unique_ptr<QApplication> application;
  const impulsor::cli::ReportWriter writeReport =
      [&application, &runtimeFolder](const impulsor::ImpulsorSession& session,
                                     const std::filesystem::path& file) {
        if (!application) {
          runtimeFolder.emplace();
          application = drawingApplication();
        }
        return impulsor::ui::writeDesignReport(session, file, design_centre::kVersion);
      };
  return impulsor::cli::run(args, std::cout, std::cerr, designFolder, writeReport);
#else
  return impulsor::cli::run(args, std::cout, std::cerr, designFolder);
#endif
}
