/*
 * Implements the help window. Each exec reads the help file of the current language from the
 * program's folder into a read-only, wrapped text view. A file that cannot be opened, or is too
 * large, is reported in an error box, and exec returns Rejected without showing the window.
 */
#include "help_dlg.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "text_file.h"

namespace impulsor::ui {

namespace {

using i18n::translate;

constexpr int kText = 1003, kOk = 1;
// The help text is read whole; a file of this size or more is not the shipped help.
constexpr std::size_t kHelpFileLimit = 10000;
// %s is the file read, %d the limit.
constexpr const char* kHelpTooLargeFormat =
    i18n::N_("Файл \"%s\" слишком велик (%d байт и более).\nПомощь не загружена");

}  // namespace

// The file is chosen at call time, so a language switch changes what the next exec reads.
const char* CHelpDlg::helpFileName() {
  return i18n::currentLanguage() == i18n::Language::English ? kEnglishHelpFileName : kHelpFileName;
}

CHelpDlg::CHelpDlg(const std::filesystem::path& folder, MessageBoxes& boxes, QWidget* parent)
    : QDialog(parent), folder_(folder), boxes_(boxes), dialog_(this, DialogUnits(dialogFont())) {
  setFont(dialogFont());
  setWindowTitle(qs(translate("Помощь")));
  setFixedSize(dialog_.units().size(400, 400));
  text_ = new QPlainTextEdit;
  dialog_.place(text_, kText, 7, 7, 386, 368);
  text_->setReadOnly(true);
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  ok_ = dialog_.button(kOk, translate("ОК"), 175, 379, 50, 14);
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

bool CHelpDlg::loadHelp() {
  const char* name = helpFileName();
  // A file of kHelpFileLimit bytes or more comes back as TooLarge, not cut short.
  const FileBytes file = readFileBytes(folder_ / name, kHelpFileLimit);
  switch (file.status) {
    case ReadStatus::Ok:
      // The bytes are Windows-1251 and end at the first zero byte.
      text_->setPlainText(qs(cp1251ToUtf8(file.bytes)));
      return true;
    case ReadStatus::CannotOpen:
      boxes_.show(QString::asprintf(translate(kMissingHelpFormat), name).toStdString(),
                  translate(msg::kError), MessageButtons::Ok);
      return false;
    case ReadStatus::TooLarge:
      boxes_.show(
          QString::asprintf(translate(kHelpTooLargeFormat), name, static_cast<int>(kHelpFileLimit))
              .toStdString(),
          translate(msg::kError), MessageButtons::Ok);
      return false;
  }
  // Reached only for a status outside the cases above; nothing is shown.
  return false;
}

int CHelpDlg::exec() {
  // The file is read on every exec, so edits to it or a language change show the next time.
  if (!loadHelp()) return QDialog::Rejected;
  ok_->setFocus();
  return QDialog::exec();
}

}  // namespace impulsor::ui
