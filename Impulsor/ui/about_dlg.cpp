#include "about_dlg.h"

#include <QLabel>
#include <QPushButton>

#include "program_icon.h"
#include "program_version.h"
#include "window_rows.h"

namespace impulsor::ui {

using i18n::translate;

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent), dialog_(this, DialogUnits(dialogFont())) {
  setFont(dialogFont());
  setWindowTitle(qs(translate("О программе")));
  setFixedSize(dialog_.units().size(270, 112));
  auto* icon = new QLabel;
  dialog_.place(icon, 0, 11, 17, 20, 20);
  icon->setPixmap(programPixmap(std::min(icon->width(), icon->height())));
  auto* title = new QLabel(qs(translate(kWindowTitle)));
  dialog_.place(title, 0, 40, 14, 190, 16);
  title->setAlignment(Qt::AlignCenter);
  title->setWordWrap(true);
  dialog_.centredText(
      QString::asprintf(translate("Версия %s"), design_centre::kFourPartVersion).toStdString(), 110,
      40, 50);
  dialog_.centredText("20.03.2020", 110, 56, 50);
  dialog_.centredText(translate(kCredit), 70, 72, 130);
  ok_ = dialog_.button(1, "OK", 110, 89, 50, 16);
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace impulsor::ui
