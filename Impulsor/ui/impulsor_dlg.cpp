#include "impulsor_dlg.h"

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <algorithm>

#include "about_dlg.h"
#include "check_dlg.h"
#include "design_report.h"
#include "design_results.h"
#include "file_pickers.h"
#include "help_dlg.h"
#include "impulsor_app.h"
#include "pictures_dlg.h"
#include "program_icon.h"
#include "program_version.h"
#include "qt_message_boxes.h"
#include "result_static.h"
#include "spin_button.h"
#include "sweep_dlg.h"
#include "tooltip_ctrl.h"
#include "translation.h"
#include "window_controls.h"
#include "window_rows.h"

namespace impulsor::ui {

namespace {

using namespace impulsor::ui::controls;
using i18n::translate;

std::string* inputText(DesignInputs& inputs, const std::string& key) {
  const InputKey* k = findInputKey(key);
  return k && k->text ? &(inputs.*(k->text)) : nullptr;
}

void setTextIfDifferent(QLineEdit* edit, const QString& text) {
  if (edit->text() != text) edit->setText(text);
}

void setItems(QComboBox* combo, const std::vector<std::string>& names) {
  QStringList items;
  for (const std::string& name : names) items << QString::fromStdString(name);
  QStringList shown;
  for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
  if (shown == items) return;
  combo->clear();
  combo->addItems(items);
}

// The circuit model's file name for a design: the name the save picker proposes, the design
// file's with ".cir" for its ".sav".
std::string proposedSpiceFileName(const ImpulsorSession& session) {
  return std::filesystem::path(session.proposedDesignFileName()).replace_extension(".cir").string();
}

// The file types of "Экспорт SPICE...": the bench holds the transformer's subcircuit too, so it
// serves both a simulation as it stands and a circuit of one's own.
QString benchFileType() { return qs(translate("Схема испытаний (*.cir)")); }
QString modelFileType() { return qs(translate("Модель трансформатора (*.cir)")); }

// The MAS document's file name for a design: the design file's with ".json" for its ".sav".
std::string proposedMasFileName(const ImpulsorSession& session) {
  std::filesystem::path name = session.proposedDesignFileName();
  return name.replace_extension(".json").string();
}

// The label of the inductance row, as the window shows it.
QString inductanceLabel() {
  for (const ResultRow& row : detailedResultRows()) {
    if (row.ids[0] == CImpulsorDlg::kInductanceTool) return qs(translate(row.label));
  }
  return {};
}

// The identifier of a control of the window's template, or of the control holding `widget`; 0
// for none.
int controlId(QWidget* widget, const QWidget* client) {
  for (QWidget* w = widget; w && w != client; w = w->parentWidget()) {
    bool isNumber = false;
    const int id = w->objectName().toInt(&isNumber);
    if (isNumber && w->parentWidget() == client) return id;
  }
  return 0;
}

// The group's button with this index checked, or none when the index names no button.
void checkRadio(QButtonGroup* group, int index) {
  if (QAbstractButton* button = group->button(index)) {
    button->setChecked(true);
    return;
  }
  group->setExclusive(false);
  for (QAbstractButton* button : group->buttons()) button->setChecked(false);
  group->setExclusive(true);
}

}  // namespace

CImpulsorDlg::CImpulsorDlg(std::filesystem::path folder, MessageBoxes* boxes, QWidget* parent)
    : QDialog(parent),
      folder_(std::move(folder)),
      ownBoxes_(boxes ? nullptr : std::make_unique<QtMessageBoxes>(this)),
      boxes_(boxes ? *boxes : *ownBoxes_),
      session_(folder_, boxes_),
      menuBar_(new QMenuBar(this)),
      client_(new QWidget(this)),
      dialog_(client_, DialogUnits(dialogFont())) {
  setFont(dialogFont());
  setWindowIcon(programIcon());
  // A fixed frame with a minimize box and no maximize box; shown in the taskbar.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  // The commands get their texts in showOwnTexts.
  helpAction_ = menuBar_->addAction(QString());
  aboutAction_ = menuBar_->addAction(QString());
  reportAction_ = menuBar_->addAction(QString());
  spiceAction_ = menuBar_->addAction(QString());
  masExportAction_ = menuBar_->addAction(QString());
  masImportAction_ = menuBar_->addAction(QString());
  picturesAction_ = menuBar_->addAction(QString());
  checkAction_ = menuBar_->addAction(QString());
  sweepAction_ = menuBar_->addAction(QString());
  refineAction_ = menuBar_->addAction(QString());
  // The language menu and its choices say the same in either language, so that whoever cannot
  // read the one finds the other.
  languageMenu_ = menuBar_->addMenu(QStringLiteral("Язык / Language"));
  auto* languages = new QActionGroup(languageMenu_);
  russianAction_ = languageMenu_->addAction(QStringLiteral("Русский"));
  englishAction_ = languageMenu_->addAction(QStringLiteral("English"));
  for (QAction* action : {russianAction_, englishAction_}) {
    action->setCheckable(true);
    languages->addAction(action);
  }
  menuBar_->setFocusPolicy(Qt::NoFocus);
  showOwnTexts();

  buildClient();
  bindMenu();

  session_.setView(this);
  refresh();  // the defaults, and no results yet
  session_.startUp();
  refresh();
  for (const std::string& name : session_.seriesList())
    seriesScratch_->addItem(QString::fromStdString(name));

  startTimer_.setSingleShot(true);
  startTimer_.setInterval(kStartDelay_ms);
  connect(&startTimer_, &QTimer::timeout, this, &CImpulsorDlg::completeStartUp);
  startTimer_.start();
  item(kOptimizeButton)->setFocus();
}

CImpulsorDlg::~CImpulsorDlg() { session_.setView(nullptr); }

void CImpulsorDlg::showOwnTexts() {
  setWindowTitle(qs(translate(kWindowTitle)));
  helpAction_->setText(qs(translate("Помощь")));
  aboutAction_->setText(qs(translate("О программе...")));
  reportAction_->setText(qs(translate("Отчет...")));
  spiceAction_->setText(qs(translate("Экспорт SPICE...")));
  masExportAction_->setText(qs(translate("Экспорт MAS...")));
  masImportAction_->setText(qs(translate("Импорт MAS...")));
  picturesAction_->setText(qs(translate("Графики")));
  checkAction_->setText(qs(translate("Проверка")));
  sweepAction_->setText(qs(translate("Зависимость")));
  refineAction_->setText(qs(translate("Уточненный расчет")));
  const bool english = i18n::currentLanguage() == i18n::Language::English;
  englishAction_->setChecked(english);
  russianAction_->setChecked(!english);
}

void CImpulsorDlg::buildClient() {
  buildTemplate();
  const int menuHeight = menuBar_->sizeHint().height();
  menuBar_->setGeometry(0, 0, client_->width(), menuHeight);
  client_->move(0, menuHeight);
  setFixedSize(client_->width(), menuHeight + client_->height());

  setTabOrder();
  setUpSpins();
  setUpToolTips();
  bindControls();
}

void CImpulsorDlg::chooseLanguage(i18n::Language language) {
  // What the engineer has typed is the session's before the controls go.
  controlsToFields();
  const int focused = controlId(focusWidget(), client_);
  const bool translated = switchLanguage(language);
  // Each text of the template sets its control's place: a label is as wide as its text, a value
  // takes the room its label leaves, the automatic button's text is wrapped to the button. So
  // the template is made again, by the code that made it, in the new language, rather than each
  // text replaced and each control moved after it; what the controls show comes back from the
  // session. The other windows keep their controls and their state (a sweep may be running) and
  // set their texts again themselves; the session then presents the design in the new language
  // to all of them.
  delete client_;
  edits_.clear();
  results_.clear();
  client_ = new QWidget(this);
  dialog_ = DialogTemplate(client_, DialogUnits(dialogFont()));
  buildClient();
  showOwnTexts();
  for (const std::string& name : session_.seriesList())
    seriesScratch_->addItem(QString::fromStdString(name));
  if (pictures_) pictures_->retranslate();
  if (check_) check_->retranslate();
  if (sweep_) sweep_->retranslate();
  session_.chooseLanguage(language);  // and the window, with the open pictures and check, shown
  client_->show();
  if (QWidget* control = focused ? item(focused) : nullptr) {
    control->setFocus();
  } else {
    focusOptimizeButton();
  }
  // Without its catalog the English program would go on in Russian without a word why.
  if (!translated) boxes_.show(kNoTranslation, translate(msg::kWarning), MessageButtons::Ok);
}

void CImpulsorDlg::bindControls() {
  const auto onClick = [this](int id, auto handler) {
    connect(item<QAbstractButton>(id), &QAbstractButton::clicked, this, handler);
  };
  onClick(kExitButton, [this] { reject(); });
  onClick(kAutomaticButton, [this] { perform([this] { session_.automaticSelection(); }); });
  onClick(kRefineButton, [this] { refine(); });
  onClick(kOptimizeButton, [this] { perform([this] { session_.optimize(); }); });
  onClick(kNextButton, [this] {
    perform([this] { session_.nextSize(); });
    focusOptimizeButton();
  });
  onClick(kPreviousButton, [this] {
    perform([this] { session_.previousSize(); });
    focusOptimizeButton();
  });
  onClick(kSaveButton, [this] { saveDesign(); });
  onClick(kLoadButton, [this] { loadDesign(); });
  onClick(kSupplyDc, [this] { supplyDcClicked(); });
  onClick(kSupplyAc, [this] { perform([this] { session_.clickSupplyAc(); }); });
  onClick(kBipolar, [this] { perform([this] { session_.clickBipolar(); }); });
  onClick(kFieldEffect, [this] { perform([this] { session_.clickFieldEffect(); }); });

  // Only the engineer's own choice in a list acts; showing a selection does not.
  connect(seriesCombo_, &QComboBox::activated, this, [this](int index) {
    if (!showing_) perform([this, index] { session_.chooseSeries(index); });
  });
  connect(coreCombo_, &QComboBox::activated, this, [this](int index) {
    if (!showing_) perform([this, index] { session_.chooseCore(index); });
  });
  connect(orderCombo_, &QComboBox::activated, this, [this](int index) {
    if (!showing_) perform([this, index] { session_.chooseWindingOrder(index); });
  });

  // The input rules run on what the engineer types, never on texts the program writes.
  for (const auto& [key, edit] : edits_) {
    connect(edit, &QLineEdit::textEdited, this, [this, key = key] { inputEdited(key); });
  }

  std::vector<int> spins = {kTurnsSpin};
  spins.insert(spins.end(), ctl::kDiameterSpins.begin(), ctl::kDiameterSpins.end());
  spins.insert(spins.end(), std::begin(kStrandsSpins), std::end(kStrandsSpins));
  for (const int id : spins) {
    connect(item<CSpinButton>(id), &CSpinButton::stepped, this, [this, id](int direction) {
      perform([=, this] { session_.spinStep(id, direction); });
    });
  }
}

void CImpulsorDlg::bindMenu() {
  connect(helpAction_, &QAction::triggered, this, &CImpulsorDlg::showHelp);
  connect(aboutAction_, &QAction::triggered, this, &CImpulsorDlg::showAbout);
  connect(reportAction_, &QAction::triggered, this, &CImpulsorDlg::writeReport);
  connect(spiceAction_, &QAction::triggered, this, &CImpulsorDlg::exportSpice);
  connect(masExportAction_, &QAction::triggered, this, &CImpulsorDlg::exportMas);
  connect(masImportAction_, &QAction::triggered, this, &CImpulsorDlg::importMas);
  connect(picturesAction_, &QAction::triggered, this, &CImpulsorDlg::showPictures);
  connect(checkAction_, &QAction::triggered, this, &CImpulsorDlg::showCheck);
  connect(sweepAction_, &QAction::triggered, this, &CImpulsorDlg::showSweep);
  connect(refineAction_, &QAction::triggered, this, &CImpulsorDlg::refine);
  connect(russianAction_, &QAction::triggered, this,
          [this] { chooseLanguage(i18n::Language::Russian); });
  connect(englishAction_, &QAction::triggered, this,
          [this] { chooseLanguage(i18n::Language::English); });
}

void CImpulsorDlg::controlsToFields(bool radios) {
  DesignInputs& inputs = session_.inputs();
  for (const auto& [key, edit] : edits_) {
    if (std::string* text = inputText(inputs, key)) *text = edit->text().toStdString();
  }
  if (radios) {
    inputs.setevoe = supply_->checkedId();
    inputs.rds = transistor_->checkedId();
  }
}

void CImpulsorDlg::refresh() {
  const QScopedValueRollback guard(showing_, true);
  DesignInputs& inputs = session_.inputs();
  for (const auto& [key, edit] : edits_) {
    if (const std::string* text = inputText(inputs, key))
      setTextIfDifferent(edit, QString::fromStdString(*text));
  }
  checkRadio(supply_, inputs.setevoe);
  checkRadio(transistor_, inputs.rds);

  setItems(seriesCombo_, session_.seriesList());
  seriesCombo_->setCurrentIndex(session_.seriesSelection());
  setItems(coreCombo_, session_.coreList());
  coreCombo_->setCurrentIndex(session_.coreSelection());
  orderCombo_->setCurrentIndex(inputs.pri_sec);

  item(kRdsEdit)->setEnabled(session_.rdsEditEnabled());
  item(kUnasEdit)->setEnabled(session_.unasEditEnabled());
  for (std::size_t k = 0; k < diameterSpins_.size(); ++k)
    diameterSpins_[k]->setPosition(session_.diameterSpins()[k]);

  const DesignResults& results = session_.results();
  const std::vector<int>& marks = session_.redMarks();
  // Any result the session names is marked, whatever its row; its alignment stays its own.
  for (auto it = results_.begin(); it != results_.end(); ++it) {
    it.value()->setResultText(QString::fromStdString(results.text(it.key())));
    it.value()->setMarked(std::find(marks.begin(), marks.end(), it.key()) != marks.end());
  }
  showInductanceTip();
  // The pictures follow every computation while their window is open.
  if (pictures_ && pictures_->isVisible()) showPicturesOf(*pictures_);
  // So does the check, with the comparison of the last "Уточненный расчет" and the build tab.
  if (check_ && check_->isVisible()) showCheckOf(*check_);
}

void CImpulsorDlg::showCheckOf(CCheckDlg& check) const {
  check.showCheck(session_.check(), session_.checkSettings());
  check.showComparison(session_.refineComparison());
  check.showBuild(session_.design(), session_.lastStatus(), session_.check(),
                  session_.buildSheet());
}

void CImpulsorDlg::refine() {
  perform([this] { session_.refine(); });
}

void CImpulsorDlg::showInductanceTip() {
  // The row's tip keeps its own text; an inductance too wide for its control follows it whole.
  QString tip = QString::fromStdString(session_.inductanceTooltip());
  const CResultStatic* value = results_.value(kInductanceTool);
  if (value && value->isElided()) {
    const CResultStatic* unit = results_.value(ctl::kInductanceUnit);
    tip += QLatin1Char('\n') + inductanceLabel() + QLatin1Char(' ') + value->resultText();
    if (unit && !unit->resultText().isEmpty()) tip += QLatin1Char(' ') + unit->resultText();
  }
  toolTips_->setToolText(kInductanceTool, tip);
}

void CImpulsorDlg::perform(const std::function<void()>& action) {
  controlsToFields();
  action();
  refresh();
}

void CImpulsorDlg::completeStartUp() {
  if (exited_) return;
  perform([this] { session_.completeStartUp(); });
  startUpComplete_ = true;
  emit startUpCompleted();
}

void CImpulsorDlg::inputEdited(const std::string& key) {
  if (showing_) return;
  // The session knows which inputs have a rule; for the others nothing changes.
  perform([this, &key] { session_.inputEdited(key); });
}

void CImpulsorDlg::supplyDcClicked() {
  controlsToFields(/*radios=*/false);
  session_.clickSupplyDc();
  refresh();
}

void CImpulsorDlg::saveDesign() {
  controlsToFields();
  CSaveFileDlg picker(folder_, boxes_, this);
  picker.setFileName(session_.proposedDesignFileName());
  if (picker.exec() == QDialog::Accepted) session_.saveDesign(picker.fileName());
  refresh();
  focusOptimizeButton();
}

void CImpulsorDlg::loadDesign() {
  COpenFileDlg picker(folder_, this);
  if (picker.exec() == QDialog::Accepted) {
    perform([this, name = picker.fileName()] { session_.loadDesign(name); });
  }
  focusOptimizeButton();
}

void CImpulsorDlg::showHelp() {
  CHelpDlg help(folder_, boxes_, this);
  help.exec();
}

void CImpulsorDlg::showAbout() {
  CAboutDlg about(this);
  about.exec();
}

namespace {

// A window of the design opened from the menu bar: shown, above the others, with the focus.
void bringToFront(QWidget& window) {
  window.show();
  window.raise();
  window.activateWindow();
}

}  // namespace

void CImpulsorDlg::showPictures() {
  if (!pictures_) {
    pictures_ = new CPicturesDlg(this);
    connect(pictures_, &CPicturesDlg::simulateRequested, this, &CImpulsorDlg::simulate);
  }
  showPicturesOf(*pictures_);
  bringToFront(*pictures_);
}

void CImpulsorDlg::showPicturesOf(CPicturesDlg& pictures) const {
  pictures.showDesign(session_.design(), session_.catalog().material);
  // The check behind the comparison is worked out only once there is a simulation to compare.
  const std::optional<Simulation>& simulation = session_.simulation();
  std::vector<SimulationRow> rows;
  if (simulation) rows = simulationRows(session_.design(), session_.check(), *simulation);
  pictures.showSimulation(session_.design(), simulation, rows);
}

void CImpulsorDlg::simulate() {
  // ngspice takes seconds, and the windows do not answer meanwhile.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  perform([this] { session_.simulateDesign(MagnetizingModel::Nonlinear); });
  QGuiApplication::restoreOverrideCursor();
}

void CImpulsorDlg::showCheck() {
  if (!check_) {
    check_ = new CCheckDlg(boxes_, this);
    connect(check_, &CCheckDlg::nodeCapacitanceChanged, this,
            [this](double pF) { perform([this, pF] { session_.setNodeCapacitance(pF); }); });
    connect(check_, &CCheckDlg::checkSettingsChanged, this, [this](const CheckSettings& settings) {
      perform([this, settings] { session_.setCheckSettings(settings); });
    });
  }
  showCheckOf(*check_);
  bringToFront(*check_);
}

void CImpulsorDlg::showSweep() {
  if (!sweep_) {
    sweep_ = new CSweepDlg(
        [this]() -> const ImpulsorSession& {
          controlsToFields();
          return session_;
        },
        [this](const std::function<void(ImpulsorSession&)>& action) {
          perform([this, &action] { action(session_); });
        },
        this);
  }
  bringToFront(*sweep_);
}

void CImpulsorDlg::writeReport() {
  // The report holds the design shown and the inputs it was computed from, not what has been
  // typed since.
  const QString proposed =
      QString::fromStdString((folder_ / proposedReportFileName(session_)).string());
  const QString name = QFileDialog::getSaveFileName(this, qs(translate("Отчет о расчете")),
                                                    proposed, qs(translate("Отчет PDF (*.pdf)")));
  if (name.isEmpty()) return;
  if (const auto problem = writeDesignReport(session_, name.toStdString(), design_centre::kVersion))
    boxes_.show(*problem, translate(msg::kWarning), MessageButtons::Ok);
}

void CImpulsorDlg::exportSpice() {
  // The model is of the design shown, as the report is.
  const QString proposed =
      QString::fromStdString((folder_ / proposedSpiceFileName(session_)).string());
  const QString benchType = benchFileType(), modelType = modelFileType();
  QString fileType = benchType;
  const QString name =
      QFileDialog::getSaveFileName(this, qs(translate("Экспорт SPICE")), proposed,
                                   benchType + QStringLiteral(";;") + modelType, &fileType);
  if (name.isEmpty()) return;
  const bool bench = fileType != modelType;
  if (const auto problem =
          session_.exportSpice(name.toStdString(), bench, MagnetizingModel::Nonlinear))
    boxes_.show(*problem, translate(msg::kWarning), MessageButtons::Ok);
}

void CImpulsorDlg::exportMas() {
  // The document is of the design shown, as the report is.
  const QString proposed =
      QString::fromStdString((folder_ / proposedMasFileName(session_)).string());
  const QString name = QFileDialog::getSaveFileName(this, qs(translate("Экспорт MAS")), proposed,
                                                    qs(translate("Документ MAS (*.json)")));
  if (name.isEmpty()) return;
  if (const auto problem = session_.exportMas(name.toStdString()))
    boxes_.show(*problem, translate(msg::kWarning), MessageButtons::Ok);
}

void CImpulsorDlg::importMas() {
  const QString name = QFileDialog::getOpenFileName(
      this, qs(translate("Импорт MAS")), QString::fromStdString(folder_.string()),
      qs(translate("Документ MAS (*.json)")));
  if (!name.isEmpty()) perform([this, &name] { session_.importMas(name.toStdString()); });
  focusOptimizeButton();
}

void CImpulsorDlg::focusOptimizeButton() { item(kOptimizeButton)->setFocus(); }

void CImpulsorDlg::reject() {
  if (exited_) return;
  exited_ = true;
  startTimer_.stop();
  controlsToFields();
  session_.exit();  // a settings file that cannot be written is reported there
  QDialog::reject();
}

}  // namespace impulsor::ui
