// Konstel, the design centre: starts the calculator programs found in the sub-folders of the
// folder it is started in. Installed, that folder is the user's design centre (~/Konstel), made
// on first start, wherever the program was started.
#include <QMessageBox>
#include <filesystem>

#include "design_centre_folder.h"
#include "konstel_app.h"
#include "launch_messages.h"
#include "translation.h"

namespace {

// The working folder of an installed launcher; false, after telling the user, when the design
// centre cannot be made.
bool enterDesignCentre() {
  const std::optional<design_centre::StartFolder> start = design_centre::installedStartFolder();
  if (!start) return true;
  std::error_code ec;
  if (!start->centre.empty()) std::filesystem::current_path(start->centre, ec);
  if (start->centre.empty() || ec) {
    const QString reason =
        QString::fromStdString(start->centre.empty() ? start->error : ec.message());
    QMessageBox::warning(nullptr, konstel::warningCaption(),
                         konstel::designCentreFailureText(reason));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // The language of the environment (Russian for none or the plain C locale); the catalog is
  // Impulsor's, found from the launcher's own folder.
  impulsor::i18n::startInLanguage(std::nullopt);
  konstel::CKonstelApp app(argc, argv);
  if (!enterDesignCentre()) return 1;
  return app.run();
}
