// The windows in English and the menu "Язык / Language": in English no window of Impulsor shows a
// Russian word outside its data; the menu redraws every open window at once, in English as a
// window opened in English, and back in Russian as it was before; the choice is kept in
// Impulsor.ini and taken at the next start, a file without it leaving the language to the
// environment; the standard boxes' buttons follow the language.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QtCharts/QAbstractAxis>
#include <QtCharts/QAbstractSeries>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <fstream>
#include <iterator>
#include <set>

#include "check_dlg.h"
#include "design_file.h"
#include "file_pickers.h"
#include "gui_test_support.h"
#include "impulsor_app.h"
#include "impulsor_dlg.h"
#include "in_english.h"
#include "pictures_dlg.h"
#include "qt_message_boxes.h"
#include "spice_simulation.h"
#include "sweep_dlg.h"
#include "tooltip_ctrl.h"

namespace impulsor::ui::test {
namespace {

using i18n::Language;
using impulsor::test::hasCyrillic;

constexpr int kRefine = 8, kExit = 2, kSeriesList = 1111, kCoreList = 1046, kSeriesScratch = 1000;

// What a window shows, each text with the control that shows it.
struct Shown {
  QString where, text;
};
using Texts = std::vector<Shown>;

void add(Texts& texts, const QString& where, const QString& text) {
  if (!text.isEmpty()) texts.push_back({where, text});
}

void addModel(Texts& texts, const QString& where, const QAbstractItemModel& model,
              const QModelIndex& parent = {}) {
  if (!parent.isValid()) {
    for (int c = 0; c < model.columnCount(); ++c) {
      for (const int role : {int{Qt::DisplayRole}, int{Qt::ToolTipRole}})
        add(texts, where + " header", model.headerData(c, Qt::Horizontal, role).toString());
    }
  }
  for (int r = 0; r < model.rowCount(parent); ++r) {
    for (int c = 0; c < model.columnCount(parent); ++c) {
      const QModelIndex index = model.index(r, c, parent);
      for (const int role : {int{Qt::DisplayRole}, int{Qt::ToolTipRole}})
        add(texts, where + " cell", model.data(index, role).toString());
      if (c == 0 && model.hasChildren(index)) addModel(texts, where, model, index);
    }
  }
}

void addActions(Texts& texts, const QString& where, const QList<QAction*>& actions,
                const std::set<const QObject*>& data) {
  for (const QAction* action : actions) {
    if (data.count(action->menu())) continue;
    add(texts, where + " action", action->text());
    // An action's tip is its text without "&" and "..." unless it has one of its own.
    QString text = action->text();
    if (action->toolTip() != text.remove(QLatin1Char('&')).remove(QStringLiteral("...")))
      add(texts, where + " action tip", action->toolTip());
    if (const QMenu* menu = action->menu()) addActions(texts, where, menu->actions(), data);
  }
}

// Every text a window shows the engineer: its title, and of every control in it the text, the
// title, the tip and the placeholder, the entries of its lists, tables, trees, tabs and menus,
// and the titles, axes and curves of its charts. Data is left out: the controls in `data` (and
// what is inside them), and what the edits hold, which the engineer typed or the program wrote
// as a number. The menus are read from the actions of the bar.
Texts shownTexts(const QWidget& window, const std::set<const QObject*>& data = {}) {
  Texts texts;
  add(texts, QStringLiteral("window title"), window.windowTitle());
  // A window of its own among the children (another window of the program, a popup) is walked
  // on its own, if at all.
  const auto leftOut = [&](const QWidget* w) {
    for (; w && w != &window; w = w->parentWidget()) {
      if (data.count(w) || w->isWindow()) return true;
    }
    return false;
  };
  const auto inCombo = [&](const QWidget* w) {
    for (w = w->parentWidget(); w && w != &window; w = w->parentWidget()) {
      if (qobject_cast<const QComboBox*>(w)) return true;
    }
    return false;
  };
  for (const QWidget* w : window.findChildren<QWidget*>()) {
    if (leftOut(w)) continue;
    const QString where =
        QString::fromUtf8(w->metaObject()->className()) + QLatin1Char('#') + w->objectName();
    add(texts, where + " title", w->windowTitle());
    add(texts, where + " tip", w->toolTip());
    add(texts, where + " what's this", w->whatsThis());
    // The menus, from the bar; its button for commands that do not fit holds them again.
    if (qobject_cast<const QMenuBar*>(w)) addActions(texts, where, w->actions(), data);
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
      add(texts, where, label->text());
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
      add(texts, where, button->text());
    } else if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
      add(texts, where, group->title());
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
      add(texts, where + " placeholder", edit->placeholderText());
    } else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w)) {
      add(texts, where, plain->toPlainText());
      add(texts, where + " placeholder", plain->placeholderText());
    } else if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
      for (int i = 0; i < combo->count(); ++i) add(texts, where + " entry", combo->itemText(i));
      add(texts, where + " placeholder", combo->placeholderText());
    } else if (const auto* tabs = qobject_cast<const QTabWidget*>(w)) {
      for (int i = 0; i < tabs->count(); ++i) {
        add(texts, where + " tab", tabs->tabText(i));
        add(texts, where + " tab tip", tabs->tabToolTip(i));
      }
    } else if (const auto* chart = qobject_cast<const QChartView*>(w); chart && chart->chart()) {
      add(texts, where + " chart", chart->chart()->title());
      for (const QAbstractAxis* axis : chart->chart()->axes())
        add(texts, where + " axis", axis->titleText());
      for (const QAbstractSeries* series : chart->chart()->series())
        add(texts, where + " curve", series->name());
    } else if (const auto* view = qobject_cast<const QAbstractItemView*>(w);
               view && view->model() && !qobject_cast<const QHeaderView*>(w) && !inCombo(w)) {
      addModel(texts, where, *view->model());
    }
  }
  return texts;
}

QStringList lines(const Texts& texts) {
  QStringList all;
  for (const Shown& shown : texts) all << shown.where + QStringLiteral(": ") + shown.text;
  return all;
}

// Where two windows' texts differ, a line each, for a failing test to name; empty when they agree.
std::string differences(const Texts& shown, const Texts& expected) {
  const QStringList a = lines(shown), b = lines(expected);
  std::string found;
  for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
    const QString left = i < a.size() ? a[i] : QStringLiteral("(none)");
    const QString right = i < b.size() ? b[i] : QStringLiteral("(none)");
    if (left != right)
      found += (left + QStringLiteral("\n  expected ") + right + "\n").toStdString();
  }
  return found;
}

// The texts holding a Russian letter, a line each, for a failing test to name.
std::string russianIn(const Texts& texts) {
  std::string found;
  for (const Shown& shown : texts) {
    if (hasCyrillic(shown.text.toStdString()))
      found += (shown.where + QStringLiteral(": ") + shown.text).toStdString() + "\n";
  }
  return found;
}

// The process back in Russian when a test that switched it ends, whatever happened in it.
struct BackToRussian {
  ~BackToRussian() { switchLanguage(Language::Russian); }
};

class Languages : public MainWindowTest {
 protected:
  // The main window with the pictures, the check and the sweep opened from its menu, a refined
  // design compared in the check and a short sweep of the frequency computed.
  void openEveryWindow() {
    open();
    window().picturesAction()->trigger();
    window().checkAction()->trigger();
    window().sweepAction()->trigger();
    ASSERT_NE(window().pictures(), nullptr);
    ASSERT_NE(window().checkWindow(), nullptr);
    ASSERT_NE(window().sweepWindow(), nullptr);
    click(kRefine);
    ASSERT_TRUE(window().session().refineComparison().has_value());
    CSweepDlg& sweep = *window().sweepWindow();
    sweep.inputChoice()->setCurrentIndex(sweep.inputChoice()->findData(QStringLiteral("F")));
    sweep.fromEdit()->setText(QStringLiteral("90"));
    sweep.toEdit()->setText(QStringLiteral("110"));
    sweep.stepEdit()->setText(QStringLiteral("10"));
    QSignalSpy finished(&sweep, &CSweepDlg::sweepFinished);
    ASSERT_TRUE(sweep.run()) << sweep.stateLabel()->text().toStdString();
    ASSERT_TRUE(finished.wait(30000));
  }

  // The series and core lists name the series files' contents: data in either language. So is
  // the language menu, which names each language in its own words.
  std::set<const QObject*> mainWindowData() {
    return {window().item(kSeriesList), window().item(kCoreList), window().item(kSeriesScratch),
            window().languageMenu()};
  }

  // Every open window's texts, the main window's first.
  Texts everyWindowsTexts() {
    Texts texts = shownTexts(window(), mainWindowData());
    // The tip over the inductance row is the window's own, not a control's.
    add(texts, QStringLiteral("inductance row tip"),
        window().toolTips().toolText(CImpulsorDlg::kInductanceTool));
    for (const QWidget* other :
         {static_cast<QWidget*>(window().pictures()), static_cast<QWidget*>(window().checkWindow()),
          static_cast<QWidget*>(window().sweepWindow())}) {
      const Texts more = shownTexts(*other);
      texts.insert(texts.end(), more.begin(), more.end());
    }
    return texts;
  }
};

// English throughout: the main window after start-up, every tab of the pictures (a simulation
// run where ngspice is installed) and of the check (a refined design compared), the sweep after
// a sweep, the two file pickers.
TEST_F(Languages, InEnglishNoWindowShowsARussianWordOutsideItsData) {
  const impulsor::test::InEnglish english;
  ASSERT_TRUE(english.loaded());
  // A design file with a Russian name: the pickers list it as it is.
  std::ofstream(folder.path() / "Кольцо 100 кГц.sav") << "[INI_DATA]\r\n";
  openEveryWindow();
  if (ngspiceInstalled()) {
    QTest::mouseClick(window().pictures()->simulateButton(), Qt::LeftButton);
    ASSERT_TRUE(window().session().simulation().has_value());
  }
  const Texts texts = everyWindowsTexts();
  // Every kind of text is there to be looked at.
  EXPECT_GT(texts.size(), 300u);
  EXPECT_EQ(russianIn(texts), "");

  CSaveFileDlg save(folder.path(), boxes, &window());
  save.setFileName("Кольцо 100 кГц.sav");
  COpenFileDlg load(folder.path(), &window());
  for (CFilePickerDlg* picker :
       {static_cast<CFilePickerDlg*>(&save), static_cast<CFilePickerDlg*>(&load)}) {
    SCOPED_TRACE(picker->windowTitle().toStdString());
    Texts pickerTexts;
    ModalWatch watch([&](QWidget& modal) {
      // The file list and the name chosen from it are data.
      std::set<const QObject*> data = {picker->fileList()};
      if (auto* open = qobject_cast<COpenFileDlg*>(picker)) data.insert(open->nameStatic());
      pickerTexts = shownTexts(modal, data);
    });
    picker->exec();
    ASSERT_TRUE(watch.answered());
    EXPECT_EQ(picker->fileList()->count(), 1);
    EXPECT_GE(pickerTexts.size(), 4u);
    EXPECT_EQ(russianIn(pickerTexts), "");
  }
}

// A Russian window switched to English is the window opened in English, and switched back it is
// the Russian window it was: every text of every open window, the main window's made again at
// its places, the others' set again, the session's presented again.
TEST_F(Languages, TheMenuRedrawsEveryOpenWindowInTheLanguageChosen) {
  const BackToRussian backToRussian;
  openEveryWindow();
  const Texts russian = everyWindowsTexts();
  EXPECT_TRUE(window().languageAction(Language::Russian)->isChecked());

  window().languageAction(Language::English)->trigger();
  EXPECT_EQ(i18n::currentLanguage(), Language::English);
  EXPECT_TRUE(window().languageAction(Language::English)->isChecked());
  EXPECT_FALSE(window().languageAction(Language::Russian)->isChecked());
  const Texts switched = everyWindowsTexts();
  EXPECT_EQ(russianIn(switched), "");
  // The texts the window's own code writes are English at least, whatever the catalogs hold.
  EXPECT_EQ(window().item<QPushButton>(kExit)->text(), "Exit");
  EXPECT_EQ(window().pictures()->tabs()->tabText(CPicturesDlg::kPermeability), "Permeability");
  EXPECT_EQ(window().checkWindow()->tabs()->tabText(CCheckDlg::kBuildTab),
            "Winding and inspection");
  EXPECT_EQ(window().sweepWindow()->runButton()->text(), "Compute");
  // The engineer's inputs and the design shown stay.
  EXPECT_EQ(shown(1004), "100");
  EXPECT_TRUE(window().item(kRefine)->isVisible());

  window().languageAction(Language::Russian)->trigger();
  EXPECT_EQ(i18n::currentLanguage(), Language::Russian);
  EXPECT_EQ(differences(everyWindowsTexts(), russian), "");

  // The same windows opened in English, after the same actions.
  closeWindow();
  {
    const impulsor::test::InEnglish english;
    openEveryWindow();
    EXPECT_EQ(differences(everyWindowsTexts(), switched), "");
  }
}

// The choice of the menu is the last line of Impulsor.ini, written at exit; a start on that folder
// takes it, one without it the environment's language. Nothing is written while nobody chose.
TEST_F(Languages, TheChoiceIsKeptInTheSettingsFileAndTakenAtTheNextStart) {
  const BackToRussian backToRussian;
  const auto settings = folder.path() / kSettingsFileName;
  const auto language = [&] { return readSettingsFile(settings).language; };
  const auto bytes = [&] {
    std::ifstream file(settings, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  };

  open();
  click(kExit);
  EXPECT_EQ(bytes(), settingsFileBytes(window().session().inputs(), CheckSettings{}));
  EXPECT_EQ(language(), std::nullopt);
  closeWindow();

  open();
  window().languageAction(Language::English)->trigger();
  EXPECT_EQ(window().session().language(), Language::English);
  click(kExit);
  EXPECT_TRUE(bytes().ends_with("\r\nLanguage\t= en\r\n")) << bytes();
  closeWindow();

  // The next start: the process in Russian as a fresh one, the file's English taken.
  switchLanguage(Language::Russian);
  EXPECT_TRUE(startInLanguageOf(folder.path()));
  EXPECT_EQ(i18n::currentLanguage(), Language::English);
  open();
  EXPECT_EQ(window().session().language(), Language::English);
  EXPECT_TRUE(window().languageAction(Language::English)->isChecked());
  EXPECT_EQ(window().item<QPushButton>(kExit)->text(), "Exit");
  // The English kept as it was chosen, without choosing again.
  click(kExit);
  EXPECT_EQ(language(), Language::English);
  closeWindow();

  open();
  window().languageAction(Language::Russian)->trigger();
  click(kExit);
  EXPECT_TRUE(bytes().ends_with("\r\nLanguage\t= ru\r\n")) << bytes();
  closeWindow();
  switchLanguage(Language::English);
  startInLanguageOf(folder.path());
  EXPECT_EQ(i18n::currentLanguage(), Language::Russian);

  // A language the program does not speak is passed over: the environment's is taken.
  {
    std::string text = bytes();
    text.replace(text.rfind("ru"), 2, "de");
    std::ofstream(settings, std::ios::binary) << text;
  }
  EXPECT_EQ(language(), std::nullopt);
  const QByteArray environment = qgetenv("LANGUAGE");
  qputenv("LANGUAGE", "en");
  startInLanguageOf(folder.path());
  EXPECT_EQ(i18n::currentLanguage(), Language::English);
  qputenv("LANGUAGE", environment);
  startInLanguageOf(folder.path());
  EXPECT_EQ(i18n::currentLanguage(), Language::Russian);
}

// English without its catalog: the window stays Russian and says why, in both languages.
TEST_F(Languages, EnglishWithoutItsCatalogSaysSoAndStaysRussian) {
  const BackToRussian backToRussian;
  const impulsor::test::TempFolder noCatalog;
  setLocaleFolder(noCatalog.path());
  open();
  window().languageAction(Language::English)->trigger();
  setLocaleFolder(IMPULSOR_TEST_LOCALE_DIR);
  ASSERT_FALSE(boxes.shown.empty());
  EXPECT_EQ(boxes.shown.back().text, CImpulsorDlg::kNoTranslation);
  EXPECT_EQ(window().item<QPushButton>(kExit)->text(), QStringLiteral("Выход"));
}

// The standard boxes' buttons are the toolkit's: English in English, Russian in Russian.
TEST_F(Languages, TheStandardBoxesButtonsFollowTheLanguage) {
  const BackToRussian backToRussian;
  for (const Language language : {Language::English, Language::Russian}) {
    SCOPED_TRACE(i18n::languageCode(language));
    switchLanguage(language);
    QtMessageBoxes boxes;
    QString caption, ok, cancel;
    ModalWatch watch([&](QWidget& modal) {
      auto* box = qobject_cast<QMessageBox*>(&modal);
      ASSERT_NE(box, nullptr);
      caption = box->windowTitle();
      ok = box->button(QMessageBox::Ok)->text();
      cancel = box->button(QMessageBox::Cancel)->text();
      box->button(QMessageBox::Cancel)->click();
    });
    boxes.show("?", msg::kWarning, MessageButtons::OkCancel);
    ASSERT_TRUE(watch.answered());
    EXPECT_EQ(caption, QString::fromUtf8(i18n::translate(msg::kWarning)));
    if (language == Language::English) {
      EXPECT_EQ(ok, "OK");
      EXPECT_EQ(cancel, "Cancel");
    } else {
      EXPECT_EQ(cancel, "Отмена");
    }
  }
}

}  // namespace
}  // namespace impulsor::ui::test
