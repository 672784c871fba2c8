// impulsor-cli: the flyback-transformer design program for scripts.
// Installed, it works without --dir in the user's design folder (~/Konstel/Impulsor), made on
// first use; from the build tree it works in the folder it is started in. Built with the window's
// libraries, it draws the PDF report of --report with the window's own pictures, through the
// report module it loads only then: the program itself links no Qt. It speaks the language of
// its environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG; Russian without one) unless --lang says
// otherwise.
#include <iostream>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "design_centre_folder.h"
#include "translation.h"

#ifdef IMPULSOR_REPORT_MODULE
#include <dlfcn.h>

#include <filesystem>
#include <optional>

#include "text_format.h"
#include "report_plugin.h"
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

#ifdef IMPULSOR_REPORT_MODULE
namespace plugin = impulsor::report_plugin;

// The report module, loaded on the first --report: beside the program in the build tree, in
// <libdir>/impulsor when installed.
class ReportModule {
 public:
  ReportModule() = default;
  ReportModule(const ReportModule&) = delete;
  ReportModule& operator=(const ReportModule&) = delete;
  // The module stays loaded to the end: Qt's libraries are not made to be unloaded.
  ~ReportModule() {
    if (finish_) finish_();
  }

  std::optional<std::string> write(const impulsor::ImpulsorSession& session,
                                   const std::filesystem::path& file) {
    if (!write_ && !load()) {
      return impulsor::formatText(
          impulsor::i18n::translate("Отчет \"%s\" не записан: не найден модуль отчетов %s (%s)."),
          file.string(), plugin::kFileName, loadError_);
    }
    // The module keeps a language of its own: it is told the program's for every page.
    const char* language = impulsor::i18n::languageCode(impulsor::i18n::currentLanguage());
    std::string problem;
    if (write_(&session, file.c_str(), language, &problem)) return std::nullopt;
    return problem;
  }

 private:
  bool load() {
    const std::filesystem::path programs = design_centre::runningExecutable().parent_path();
    for (const std::filesystem::path& folder :
         {programs, (programs / IMPULSOR_REPORT_FROM_PROGRAMS).lexically_normal()}) {
      void* module = ::dlopen((folder / plugin::kFileName).c_str(), RTLD_NOW | RTLD_LOCAL);
      if (module == nullptr) {
        if (loadError_.empty()) loadError_ = ::dlerror();
        continue;
      }
      write_ = reinterpret_cast<plugin::Write>(::dlsym(module, plugin::kWriteSymbol));
      finish_ = reinterpret_cast<plugin::Finish>(::dlsym(module, plugin::kFinishSymbol));
      if (write_ && finish_) return true;
      write_ = nullptr;
      finish_ = nullptr;
      loadError_ = impulsor::i18n::translate("в модуле нет нужных функций");
    }
    return false;
  }

  plugin::Write write_ = nullptr;
  plugin::Finish finish_ = nullptr;
  std::string loadError_;
};
#endif

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  impulsor::i18n::startInLanguage(std::nullopt);
#ifdef IMPULSOR_REPORT_MODULE
  ReportModule reports;
  const impulsor::cli::ReportWriter writeReport =
      [&reports](const impulsor::ImpulsorSession& session, const std::filesystem::path& file) {
        return reports.write(session, file);
      };
  return impulsor::cli::run(args, std::cout, std::cerr, designFolder, writeReport);
#else
  return impulsor::cli::run(args, std::cout, std::cerr, designFolder);
#endif
}
