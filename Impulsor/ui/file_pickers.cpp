/*
 * Implements the two ".sav" pickers on a shared base. The base lays out the list, a label and OK
 * and Cancel in dialog units, and keeps the chosen name in fileName_. Each subclass shows that
 * name in its own control and reads it back: a label in the open picker, an editable line in the
 * save picker. setFileName may come before exec, which lists the folder again on every call and
 * then shows the name. Selecting an entry copies its text into fileName_, and OK returns whatever
 * the subclass's control then holds.
 */
#include "file_pickers.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "design_file.h"
#include "translation.h"

namespace impulsor::ui {

namespace {

using i18n::translate;

constexpr int kOk = 1, kCancel = 2, kList = 1035, kNameStatic = 1040, kNameEdit = 1004;

}  // namespace

CFilePickerDlg::CFilePickerDlg(const std::filesystem::path& folder, std::string_view title,
                               std::string_view nameLabel, std::string_view okText, QWidget* parent)
    : QDialog(parent), dialog_(this, DialogUnits(dialogFont())), folder_(folder) {
  setFont(dialogFont());
  setWindowTitle(qs(title));
  setFixedSize(dialog_.units().size(400, 210));
  list_ = new QListWidget(this);
  dialog_.place(list_, kList, 7, 7, 385, 145);
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  dialog_.text(nameLabel, 20, 160);
  ok_ = dialog_.button(kOk, okText, 100, 187, 50, 16);
  cancel_ = dialog_.button(kCancel, translate("Отмена"), 250, 187, 50, 16);
  ok_->setDefault(true);
  // An empty selection leaves the name as it was. This covers the list being cleared when it is
  // filled again.
  connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
    const auto selected = list_->selectedItems();
    if (selected.isEmpty()) return;
    fileName_ = selected.front()->text();
    showName();
  });
  // In both pickers a double-click accepts the entry at once, the same way the open picker's OK
  // does.
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { acceptSelected(); });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void CFilePickerDlg::setFileName(const std::string& name) {
  fileName_ = QString::fromStdString(name);
  showName();
}

int CFilePickerDlg::exec() {
  fillList();
  // The list starts with nothing selected, so the name given by setFileName before opening is
  // shown here and stays until the engineer picks an entry.
  showName();
  return QDialog::exec();
}

void CFilePickerDlg::fillList() {
  // Ordinary files of the working folder whose names end in ".sav", any letter case, as
  // the folder lists them alphabetically ignoring case.
  const QDir folder(QString::fromStdString(folder_.string()));
  list_->clear();
  list_->addItems(
      folder.entryList({QStringLiteral("*.sav")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void CFilePickerDlg::acceptSelected() {
  const auto selected = list_->selectedItems();
  // With nothing selected the picker stays open and the name is unchanged.
  if (selected.isEmpty()) return;
  fileName_ = selected.front()->text();
  showName();
  // What is returned is what the picker shows at this moment.
  takeName();
  accept();
}

COpenFileDlg::COpenFileDlg(const std::filesystem::path& folder, QWidget* parent)
    : CFilePickerDlg(folder, translate("Открыть файл ..."), translate("Открыть файл:"),
                     translate("Открыть"), parent) {
  name_ = new QLabel(qs(translate("Статический")));
  dialog_.place(name_, kNameStatic, 7, 170, 385, 10);
  // The open picker accepts only a selected entry; with none selected OK does nothing.
  connect(okButton(), &QPushButton::clicked, this, [this] { acceptSelected(); });
}

void COpenFileDlg::showName() { name_->setText(fileName_); }
void COpenFileDlg::takeName() { fileName_ = name_->text(); }

CSaveFileDlg::CSaveFileDlg(const std::filesystem::path& folder, MessageBoxes& boxes,
                           QWidget* parent)
    : CFilePickerDlg(folder, translate("Сохранить как ..."), translate("Имя файла для сохранения:"),
                     translate("Сохранить"), parent),
      boxes_(boxes) {
  name_ = new QLineEdit;
  dialog_.place(name_, kNameEdit, 7, 170, 386, 12);
  // The save picker's OK checks the typed text rather than the selection, so a new name can be
  // saved.
  connect(okButton(), &QPushButton::clicked, this, [this] { confirmTypedName(); });
}

QString CSaveFileDlg::replaceQuestion(const QString& name) {
  return qs(translate("Заменить файл %1 ?")).arg(name);
}

void CSaveFileDlg::showName() { name_->setText(fileName_); }
void CSaveFileDlg::takeName() { fileName_ = name_->text(); }

QString CSaveFileDlg::folderPartRefusal() {
  return qs(translate(
      "Файл не сохранен.\nФайлы сохраняются в папке с программой, поэтому имя файла не должно "
      "содержать папку и символ \"/\"."));
}

void CSaveFileDlg::confirmTypedName() {
  takeName();
  // The load picker lists only the program's folder: a file written anywhere else could never
  // be loaded again. The picker stays open for another name.
  if (fileName_.contains(QLatin1Char('/'))) {
    boxes_.show(folderPartRefusal().toStdString(), translate(msg::kWarning), MessageButtons::Ok);
    return;
  }
  // The save appends ".sav" to a name without it, so that file is the one replaced.
  const QString saved = QString::fromStdString(withSavExtension(fileName_.toStdString()));
  for (int row = 0; row < fileList()->count(); ++row) {
    const QString entry = fileList()->item(row)->text();
    // Only the first listed entry that matches is asked about.
    if (entry != fileName_ && entry != saved) continue;
    const MessageAnswer answer = boxes_.show(replaceQuestion(entry).toStdString(),
                                             translate(msg::kWarning), MessageButtons::OkCancel);
    // Any other answer returns with the picker still open, so another name can be typed.
    if (answer == MessageAnswer::Ok) accept();
    return;
  }
  // No listed file matches, so the name is accepted without a question.
  accept();
}

}  // namespace impulsor::ui
