// The main window of the design program. It shows every input and result of the session and
// turns every user action into one session action: the controls' texts are copied into the
// session's inputs, the action runs, and everything the session holds is shown again. The
// window computes nothing itself.
#pragma once

#include <QDialog>
#include <QHash>
#include <QTimer>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dialog_template.h"
#include "impulsor_session.h"
#include "language.h"
#include "message_boxes.h"

class QAction;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;

namespace impulsor::ui {

class CCheckDlg;
class CPicturesDlg;
class CResultStatic;
class CSpinButton;
class CSweepDlg;
class CToolTipCtrl;
class QtMessageBoxes;

class CImpulsorDlg final : public QDialog, public SessionView {
  Q_OBJECT

 public:
  static constexpr int kStartDelay_ms = 100;
  static constexpr int kInductanceTool = 1040;
  // Said when English is chosen and its catalog is missing or damaged: in both languages, since
  // no catalog can give its English.
  static constexpr const char* kNoTranslation =
      "Перевод на английский язык не найден (locale/en/LC_MESSAGES/impulsor.mo), тексты "
      "остаются русскими.\nThe English translation was not found "
      "(locale/en/LC_MESSAGES/impulsor.mo); the texts stay Russian.";

  // folder: the working folder (series files, design files, settings, help).
  // boxes: where the messages go; the window's own modal boxes when null.
  explicit CImpulsorDlg(std::filesystem::path folder, MessageBoxes* boxes = nullptr,
                        QWidget* parent = nullptr);
  ~CImpulsorDlg() override;

  // Fields -> controls: every stored text, the lists, the enabled edits, the spin positions,
  // the results and their marks.
  void refresh() override;

  QWidget* item(int id) const { return dialog_.item(id); }
  template <class T>
  T* item(int id) const {
    return dialog_.item<T>(id);
  }
  QMenuBar* menuBar() const { return menuBar_; }
  QAction* helpAction() const { return helpAction_; }
  QAction* aboutAction() const { return aboutAction_; }
  QAction* reportAction() const { return reportAction_; }
  QAction* spiceAction() const { return spiceAction_; }
  QAction* masExportAction() const { return masExportAction_; }
  QAction* masImportAction() const { return masImportAction_; }
  QAction* picturesAction() const { return picturesAction_; }
  QAction* checkAction() const { return checkAction_; }
  QAction* sweepAction() const { return sweepAction_; }
  QAction* refineAction() const { return refineAction_; }
  // "Язык / Language" and its two choices, each named in its own language.
  QMenu* languageMenu() const { return languageMenu_; }
  QAction* languageAction(i18n::Language language) const {
    return language == i18n::Language::English ? englishAction_ : russianAction_;
  }
  // The pictures window once it has been opened.
  CPicturesDlg* pictures() const { return pictures_; }
  // The check window once it has been opened.
  CCheckDlg* checkWindow() const { return check_; }
  // The sweep window once it has been opened.
  CSweepDlg* sweepWindow() const { return sweep_; }
  CToolTipCtrl& toolTips() const { return *toolTips_; }
  const ImpulsorSession& session() const { return session_; }
  bool isStartUpComplete() const { return startUpComplete_; }

 signals:
  // The start-up design is shown.
  void startUpCompleted();

 public slots:
  // Esc, the close box and "Выход": the settings file is written, then the window closes.
  void reject() override;
  // The menu's choice of language: the program switches to it, every window of it open or
  // opened before is drawn again in it, and Impulsor.ini keeps it at exit.
  void chooseLanguage(i18n::Language language);

 private:
  // The window's texts outside its template: the title and the menu bar.
  void showOwnTexts();
  // The controls of the window with their texts in the language of the moment, at their places,
  // wired to their actions. A language switch makes them again (see chooseLanguage).
  void buildClient();
  // The window template: every control at its place (impulsor_dlg_layout.cpp).
  void buildTemplate();
  void buildInputs();
  void buildResults();
  void buildButtonsAndLists();
  void setTabOrder();
  void setUpSpins();
  void setUpToolTips();
  void bindControls();
  void bindMenu();

  // Controls -> fields; the Supply DC radio needs the mode of before its click, so it leaves
  // the radios out.
  void controlsToFields(bool radios = true);
  // One user action: controls -> fields, the action, fields -> controls.
  void perform(const std::function<void()>& action);
  void completeStartUp();
  void inputEdited(const std::string& key);
  void supplyDcClicked();
  void saveDesign();
  void loadDesign();
  void showHelp();
  void showAbout();
  // "Отчет...": the PDF report of the design shown, under a name the engineer confirms.
  void writeReport();
  // "Экспорт SPICE...": the circuit model of the design shown, as the test bench or as the
  // transformer's subcircuit alone, as the picker's file type says.
  void exportSpice();
  // "Экспорт MAS...": the design shown as a document of the open MAS format, under a name the
  // engineer confirms.
  void exportMas();
  // "Импорт MAS...": a MAS document the engineer picks, put into the inputs and designed by the
  // optimization (ImpulsorSession::importMas).
  void importMas();
  void showPictures();
  void showPicturesOf(CPicturesDlg& pictures) const;
  // "Моделировать в ngspice" in the pictures window: the design shown, run by ngspice.
  void simulate();
  void showCheck();
  void showCheckOf(CCheckDlg& check) const;
  // "Уточненный расчет", the button's and the menu's.
  void refine();
  // "Зависимость": it starts each sweep from the inputs as typed here, and a point it loads is
  // typed and computed here as one user action.
  void showSweep();
  void focusOptimizeButton();
  void showInductanceTip();

  std::filesystem::path folder_;
  std::unique_ptr<QtMessageBoxes> ownBoxes_;
  MessageBoxes& boxes_;
  ImpulsorSession session_;

  QMenuBar* menuBar_ = nullptr;
  QAction* helpAction_ = nullptr;
  QAction* aboutAction_ = nullptr;
  QAction* reportAction_ = nullptr;
  QAction* spiceAction_ = nullptr;
  QAction* masExportAction_ = nullptr;
  QAction* masImportAction_ = nullptr;
  QAction* picturesAction_ = nullptr;
  CPicturesDlg* pictures_ = nullptr;
  QAction* checkAction_ = nullptr;
  CCheckDlg* check_ = nullptr;
  QAction* sweepAction_ = nullptr;
  CSweepDlg* sweep_ = nullptr;
  QAction* refineAction_ = nullptr;
  QMenu* languageMenu_ = nullptr;
  QAction* russianAction_ = nullptr;
  QAction* englishAction_ = nullptr;
  QWidget* client_ = nullptr;
  DialogTemplate dialog_;
  CToolTipCtrl* toolTips_ = nullptr;
  QTimer startTimer_;

  std::vector<std::pair<std::string, QLineEdit*>> edits_;  // design-file key -> edit
  QHash<int, CResultStatic*> results_;
  std::array<CSpinButton*, 4> diameterSpins_{};
  QComboBox* seriesCombo_ = nullptr;
  QComboBox* coreCombo_ = nullptr;
  QComboBox* orderCombo_ = nullptr;
  QListWidget* seriesScratch_ = nullptr;
  QButtonGroup* supply_ = nullptr;
  QButtonGroup* transistor_ = nullptr;

  bool showing_ = false;  // fields -> controls is running: change signals are not the user's
  bool startUpComplete_ = false;
  bool exited_ = false;
};

}  // namespace impulsor::ui
