// The check window "Проверка", opened from the menu bar: the verdict of every item of the
// engineering check beside its figure and the classic figure, coloured by verdict, the methods
// on a tab of their own, following each computation and saying so when there is nothing to check.
// The build tab: whether to build the design, its windings in the order they are laid and the
// inspection's test values, with the lead length and the tape typed beside them.
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <utility>

#include "build_presenter.h"
#include "check_dlg.h"
#include "gui_test_support.h"
#include "impulsor_dlg.h"

namespace impulsor::ui::test {
namespace {

constexpr int kAutomatic = 1, kOptimize = 7, kRefine = 8, kAc = 1087, kF = 1004;

class CheckWindow : public MainWindowTest {
 protected:
  CCheckDlg& openCheck() {
    open();
    QMenuBar* bar = window().menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {},
                      bar->actionGeometry(window().checkAction()).center());
    EXPECT_NE(window().checkWindow(), nullptr);
    return *window().checkWindow();
  }

  // The 150 W mains design at 80 kHz: 48 V 3.1 A from 200..253 V AC, typed in as the engineer
  // would, then designed automatically.
  void designMains150W() {
    click(kAc);
    const std::pair<int, const char*> inputs[] = {
        {kF, "80"},      {1001, "200"}, {1002, "230"}, {1003, "253"},  {1005, "120"},
        {1006, "650"},   {1007, "0.5"}, {1012, "48"},  {1017, "3.1"},  {1022, "0.8"}};
    for (const auto& [id, text] : inputs) retype(id, QString::fromUtf8(text));
    click(kAutomatic);
  }

  static QStringList verdicts(const CCheckDlg& check) {
    QStringList texts;
    for (int i = 0; i < check.table()->topLevelItemCount(); ++i)
      texts << check.table()->topLevelItem(i)->text(CCheckDlg::kVerdictColumn);
    return texts;
  }

  // Every figure of the table, the detail lines' too.
  static QStringList figures(const CCheckDlg& check) {
    QStringList texts;
    for (QTreeWidgetItemIterator it(check.table()); *it; ++it)
      texts << (*it)->text(CCheckDlg::kFigureColumn);
    return texts;
  }

  // Selects the edit's whole text and types over it, key by key.
  static void retypeInto(QLineEdit& edit, const QString& text) {
    edit.setFocus();
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&edit, text);
  }

  double nodeCapacitance() { return window().session().checkSettings().nodeCapacitance_pF; }

  // The check window with the focus, as the engineer works in it: the menu that opened it may
  // hand the activation back to the main window once it closes.
  void activate(CCheckDlg& check) {
    ASSERT_TRUE(waitFor([&] {
      check.activateWindow();
      return QApplication::activeWindow() == &check;
    }));
  }

  // A column of the build tab's windings, a row per winding (the remarks are their children).
  static QStringList windingColumn(const CCheckDlg& check, int column) {
    QStringList texts;
    for (int i = 0; i < check.windings()->topLevelItemCount(); ++i)
      texts << check.windings()->topLevelItem(i)->text(column);
    return texts;
  }

  // The cut lengths in m: "2.080 м".
  static std::vector<double> cutLengths(const CCheckDlg& check) {
    std::vector<double> lengths;
    for (const QString& cut : windingColumn(check, CCheckDlg::kCutColumn)) {
      EXPECT_TRUE(cut.endsWith(" м")) << cut.toStdString();
      lengths.push_back(cut.chopped(2).toDouble());
    }
    return lengths;
  }

  // Every text of the table has its room: the columns are as wide as their texts (a remark spans
  // the row), and the table is as tall as its rows.
  static void expectWhole(const QTreeWidget& table) {
    SCOPED_TRACE(table.headerItem()->text(0).toStdString());
    const QHeaderView& header = *table.header();
    const QFontMetrics metrics = table.fontMetrics();
    int width = 0;
    for (int c = 0; c < table.columnCount(); ++c) width += header.sectionSize(c);
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&table)); *it; ++it) {
      const QTreeWidgetItem& item = **it;
      if (item.isFirstColumnSpanned()) {
        EXPECT_LT(metrics.horizontalAdvance(item.text(0)) + table.indentation(), width)
            << item.text(0).toStdString();
        continue;
      }
      for (int c = 0; c < table.columnCount(); ++c)
        EXPECT_LT(metrics.horizontalAdvance(item.text(c)), header.sectionSize(c))
            << item.text(c).toStdString();
    }
    EXPECT_EQ(table.verticalScrollBar()->maximum(), 0);
  }
};

TEST_F(CheckWindow, TheDefaultDesignPassesEveryItem) {
  CCheckDlg& check = openCheck();
  EXPECT_TRUE(check.isVisible());
  EXPECT_FALSE(check.isModal());
  EXPECT_EQ(check.windowTitle(), "Проверка");
  EXPECT_TRUE(window().isEnabled());  // the main window keeps working beside it
  EXPECT_EQ(check.summary()->text(), "Проверка: в норме");
  EXPECT_TRUE(check.emptyText().isEmpty()) << check.emptyText().toStdString();

  // Proximity, core loss, temperature, leakage, copper: a DC supply has no mains insulation.
  const QStringList items = verdicts(check);
  EXPECT_EQ(items.size(), 5) << items.join(", ").toStdString();
  for (int i = 0; i < check.table()->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = check.table()->topLevelItem(i);
    SCOPED_TRACE(item->text(CCheckDlg::kTitleColumn).toStdString());
    EXPECT_EQ(item->text(CCheckDlg::kVerdictColumn), "в норме");
    EXPECT_EQ(item->foreground(CCheckDlg::kVerdictColumn).color(), QColor(0, 128, 0));
    EXPECT_FALSE(item->text(CCheckDlg::kFigureColumn).isEmpty());
    // Nothing in the table can be edited.
    EXPECT_FALSE(item->flags() & Qt::ItemIsEditable);
  }
  // The windings' lines stand under the proximity item, indented by the tree, without verdicts.
  const QTreeWidgetItem* proximity = check.table()->topLevelItem(0);
  EXPECT_TRUE(proximity->text(CCheckDlg::kTitleColumn).contains("Dowell"))
      << proximity->text(CCheckDlg::kTitleColumn).toStdString();
  ASSERT_GE(proximity->childCount(), 2);  // the primary and output 1
  EXPECT_TRUE(proximity->isExpanded());
  EXPECT_TRUE(proximity->child(0)->text(CCheckDlg::kVerdictColumn).isEmpty());
  EXPECT_FALSE(proximity->child(0)->text(CCheckDlg::kFigureColumn).isEmpty());

  // The methods: read-only, wrapped, with their sources.
  check.tabs()->setCurrentIndex(CCheckDlg::kMethodsTab);
  EXPECT_TRUE(check.methods()->isReadOnly());
  EXPECT_EQ(check.methods()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  const QString methods = check.methods()->toPlainText();
  for (const char* part : {"Dowell", "1966", "IEC 60028"})
    EXPECT_TRUE(methods.contains(QString::fromUtf8(part))) << part;
}

TEST_F(CheckWindow, TheMainsDesignOfTheIssueFailsAndTheWindowFollowsIt) {
  CCheckDlg& check = openCheck();
  designMains150W();
  ASSERT_TRUE(boxes.shown.empty()) << boxes.lastText();
  EXPECT_EQ(check.summary()->text(), "Проверка: не проходит");
  const QStringList items = verdicts(check);
  // A mains design: the insulation item joins the other five.
  EXPECT_EQ(items.size(), 6) << items.join(", ").toStdString();
  EXPECT_TRUE(items.contains("не проходит")) << items.join(", ").toStdString();
  for (int i = 0; i < check.table()->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = check.table()->topLevelItem(i);
    const QString verdict = item->text(CCheckDlg::kVerdictColumn);
    const QColor colour = verdict == "не проходит" ? QColor(200, 0, 0)
                          : verdict == "внимание"  ? QColor(190, 120, 0)
                                                   : QColor(0, 128, 0);
    EXPECT_EQ(item->foreground(CCheckDlg::kVerdictColumn).color(), colour) << i;
  }
  // The proximity item fails or asks for attention: 3 × 0.6 mm in almost four layers.
  const QString proximity = check.table()->topLevelItem(0)->text(CCheckDlg::kVerdictColumn);
  EXPECT_NE(proximity, "в норме");
}

TEST_F(CheckWindow, ARefusedInputEmptiesTheTableAndSaysWhy) {
  CCheckDlg& check = openCheck();
  retype(kF, "abc");
  click(kOptimize);
  ASSERT_EQ(boxes.shown.size(), 1u);  // the refusal
  EXPECT_EQ(check.summary()->text(), "Проверка: нет расчета");
  EXPECT_EQ(check.table()->topLevelItemCount(), 0);
  EXPECT_TRUE(check.emptyText().startsWith("Нет расчета: ")) << check.emptyText().toStdString();
  // The next design brings the check back at once.
  retype(kF, "100");
  click(kOptimize);
  EXPECT_TRUE(check.emptyText().isEmpty());
  EXPECT_EQ(check.summary()->text(), "Проверка: в норме");
  EXPECT_GT(check.table()->topLevelItemCount(), 0);
}

// The switch node's capacitance the check takes: typed in the check window, taken on Enter or
// when the focus leaves the edit, refused with a box when the check cannot take it, and kept in
// Impulsor.ini when the program ends.
TEST_F(CheckWindow, TheNodeCapacitanceIsTakenOnEnterOrLeavingTheEditAndABadOneIsRefused) {
  CCheckDlg& check = openCheck();
  // The engineer works in the check window: the menu that opened it may hand the activation back
  // to the main window once it closes.
  ASSERT_TRUE(waitFor([&] {
    check.activateWindow();
    return QApplication::activeWindow() == &check;
  }));
  QLineEdit& edit = *check.nodeCapacitance();
  EXPECT_EQ(edit.text(), "100");
  const QLabel* label = nullptr;
  for (const QLabel* l : check.findChildren<QLabel*>())
    if (l->buddy() == &edit) label = l;
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "Емкость узла ключа, пФ");
  const QStringList at100 = figures(check);

  // Enter takes it, and the check follows: the leakage energy rings to another spike.
  retypeInto(edit, "400");
  QTest::keyClick(&edit, Qt::Key_Return);
  EXPECT_EQ(nodeCapacitance(), 400);
  EXPECT_EQ(edit.text(), "400");
  const QStringList at400 = figures(check);
  EXPECT_EQ(at400.size(), at100.size());
  EXPECT_NE(at400, at100);

  // So does the focus leaving the edit; a decimal comma reads as a point.
  retypeInto(edit, "47,5");
  check.table()->setFocus();
  ASSERT_TRUE(waitFor([&] { return !edit.hasFocus(); }));
  EXPECT_EQ(nodeCapacitance(), 47.5);
  EXPECT_EQ(edit.text(), "47.5");
  EXPECT_NE(figures(check), at400);
  EXPECT_TRUE(boxes.shown.empty()) << boxes.lastText();

  // A value the check does not take: one box each, and the value taken before stays.
  const std::pair<const char*, bool> refused[] = {{"0,5", true}, {"100001", true}, {"abc", false}};
  for (const auto& [text, enter] : refused) {
    SCOPED_TRACE(text);
    const std::size_t before = boxes.shown.size();
    retypeInto(edit, QString::fromUtf8(text));
    if (enter) {
      QTest::keyClick(&edit, Qt::Key_Return);
    } else {
      check.table()->setFocus();
      ASSERT_TRUE(waitFor([&] { return !edit.hasFocus(); }));
    }
    ASSERT_EQ(boxes.shown.size(), before + 1);
    EXPECT_EQ(boxes.shown.back().caption, "Внимание!");
    EXPECT_EQ(boxes.shown.back().text, "Емкость узла ключа должна быть от 1 до 100000 пФ.");
    EXPECT_EQ(edit.text(), "47.5");
    EXPECT_EQ(nodeCapacitance(), 47.5);
  }
  const std::size_t shown = boxes.shown.size();

  // The program's exit keeps it; the next start's check window shows it.
  window().close();
  EXPECT_TRUE(folder.exists("Impulsor.ini"));
  closeWindow();
  EXPECT_EQ(openCheck().nodeCapacitance()->text(), "47.5");
  EXPECT_EQ(nodeCapacitance(), 47.5);
  EXPECT_EQ(boxes.shown.size(), shown) << boxes.lastText();
}

struct LaidDesign {
  const char* name;
  int button;
  std::vector<const char*> windings;  // in the order they are laid
};
void PrintTo(const LaidDesign& d, std::ostream* out) { *out << d.name; }

class BuildTab : public CheckWindow, public ::testing::WithParamInterface<LaidDesign> {};

// The defaults designed automatically: the primary, then output 1. The refined design winds the
// primary in halves about output 1.
TEST_P(BuildTab, ShowsTheVerdictTheWindingsInTheirOrderAndTheTests) {
  CCheckDlg& check = openCheck();
  click(GetParam().button);
  ASSERT_TRUE(boxes.shown.empty()) << boxes.lastText();
  ASSERT_EQ(check.tabs()->tabText(CCheckDlg::kBuildTab), "Намотка и контроль");
  EXPECT_EQ(check.tabs()->tabText(CCheckDlg::kItemsTab), "Результаты");
  EXPECT_EQ(check.tabs()->tabText(CCheckDlg::kComparisonTab), "Сравнение");
  const QSize size = check.size();
  check.tabs()->setCurrentIndex(CCheckDlg::kBuildTab);
  EXPECT_EQ(check.size(), size);

  const ImpulsorSession& session = window().session();
  const std::optional<BuildSheet> sheet = session.buildSheet();
  ASSERT_TRUE(sheet.has_value());
  const VerdictLine verdict =
      buildVerdict(session.design(), session.lastStatus(), session.check(), sheet);
  EXPECT_EQ(check.buildVerdict()->text().toStdString(), verdict.text);
  EXPECT_TRUE(check.buildVerdict()->font().bold());
  // Red as a failing item, when it says not to build.
  EXPECT_EQ(check.buildVerdict()->palette().color(QPalette::WindowText) == QColor(200, 0, 0),
            verdict.verdict == BuildVerdict::DoNotBuild)
      << verdict.text;
  const QString figures = check.decidingFigures()->text();
  EXPECT_EQ(figures.count('\n') + 1,
            static_cast<qsizetype>(decidingFigures(session.design(), session.check()).size()));
  EXPECT_TRUE(figures.startsWith("L = ")) << figures.toStdString();
  EXPECT_TRUE(check.buildEmptyText().isEmpty()) << check.buildEmptyText().toStdString();

  // A row per winding as it is laid, numbered, the start with its dot.
  QStringList names;
  for (const char* name : GetParam().windings) names << QString::fromUtf8(name);
  EXPECT_EQ(windingColumn(check, CCheckDlg::kWindingNameColumn), names);
  EXPECT_EQ(sheet->windings.size(), static_cast<std::size_t>(names.size()));
  QStringList numbers;
  for (int n = 1; n <= names.size(); ++n) numbers << QString::number(n);
  EXPECT_EQ(windingColumn(check, CCheckDlg::kLayNumberColumn), numbers);
  for (const QString& start : windingColumn(check, CCheckDlg::kStartColumn))
    EXPECT_TRUE(start.startsWith("• ")) << start.toStdString();
  EXPECT_EQ(windingColumn(check, CCheckDlg::kStartColumn).front(), "• + питания");
  const QTreeWidget& windings = *check.windings();
  ASSERT_EQ(windings.columnCount(), CCheckDlg::kWindingColumnCount);
  QStringList headers;
  for (int c = 0; c < windings.columnCount(); ++c) headers << windings.headerItem()->text(c);
  EXPECT_EQ(headers, QStringList({"№", "Обмотка", "Начало (•)", "Конец", "Витки × жилы × провод",
                                  "Провод в изоляции", "Отрезок на жилу", "Слои снаружи внутрь"}));
  // Each remark under its winding, the row as the presenter words it.
  const BuildText build = presentBuild(*sheet, session.design());
  for (int i = 0; i < windings.topLevelItemCount(); ++i) {
    const QTreeWidgetItem& row = *windings.topLevelItem(i);
    const BuildRow& expected = build.rows[static_cast<std::size_t>(i)];
    EXPECT_EQ(row.text(CCheckDlg::kLayersColumn).toStdString(), expected.layers);
    EXPECT_EQ(row.text(CCheckDlg::kTurnsColumn).toStdString(), expected.turns);
    ASSERT_EQ(static_cast<std::size_t>(row.childCount()), expected.remarks.size());
    for (int r = 0; r < row.childCount(); ++r) {
      EXPECT_TRUE(row.child(r)->isFirstColumnSpanned());
      EXPECT_EQ(row.child(r)->text(0).toStdString(),
                "! " + expected.remarks[static_cast<std::size_t>(r)]);
    }
  }
  EXPECT_TRUE(check.buildNotes()->text().contains("с выводами по 50 мм"))
      << check.buildNotes()->text().toStdString();

  const std::vector<TestRow> tests = presentTests(*sheet, session.design());
  ASSERT_EQ(check.tests()->topLevelItemCount(), static_cast<int>(tests.size()));
  EXPECT_EQ(check.tests()->headerItem()->text(CCheckDlg::kToleranceColumn), "Допуск");
  EXPECT_EQ(check.tests()->topLevelItem(0)->text(CCheckDlg::kTestQuantityColumn),
            "Индуктивность первичной L0");
  EXPECT_EQ(check.tests()->topLevelItem(0)->text(CCheckDlg::kTestValueColumn).toStdString(),
            tests.front().value);

  ASSERT_TRUE(waitFor([&] { return check.windings()->isVisible(); }));
  expectWhole(*check.windings());
  expectWhole(*check.tests());
}

INSTANTIATE_TEST_SUITE_P(
    AutomaticAndRefined, BuildTab,
    ::testing::Values(
        LaidDesign{"Automatic", kAutomatic, {"Первичная", "Выход 1"}},
        LaidDesign{
            "Refined", kRefine, {"Первичная, 1-я половина", "Выход 1", "Первичная, 2-я половина"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckWindow, TheBuildTabOfADesignThatStoppedSaysWhyAndWaitsForTheWindings) {
  CCheckDlg& check = openCheck();
  check.tabs()->setCurrentIndex(CCheckDlg::kBuildTab);
  retype(kF, "abc");
  click(kOptimize);
  ASSERT_EQ(boxes.shown.size(), 1u);  // the refusal
  const ImpulsorSession& session = window().session();
  ASSERT_FALSE(session.buildSheet().has_value());
  EXPECT_EQ(
      check.buildVerdict()->text().toStdString(),
      buildVerdict(session.design(), session.lastStatus(), session.check(), std::nullopt).text);
  EXPECT_TRUE(check.buildVerdict()->text().startsWith("Не изготавливать: "));
  EXPECT_EQ(check.buildVerdict()->palette().color(QPalette::WindowText), QColor(200, 0, 0));
  EXPECT_EQ(check.buildEmptyText(), "Намотка появится, когда обмотки будут уложены.");
  EXPECT_FALSE(check.windings()->isVisible());
  EXPECT_FALSE(check.tests()->isVisible());
  EXPECT_EQ(check.windings()->topLevelItemCount(), 0);
  // The next design brings the windings back.
  retype(kF, "100");
  click(kOptimize);
  EXPECT_TRUE(check.buildEmptyText().isEmpty());
  EXPECT_TRUE(check.windings()->isVisible());
  EXPECT_GT(check.windings()->topLevelItemCount(), 0);
  EXPECT_EQ(
      check.buildVerdict()->text().toStdString(),
      buildVerdict(session.design(), session.lastStatus(), session.check(), session.buildSheet())
          .text);
}

// The lead length and the tape the winding instructions take: typed on the build tab, taken and
// refused as the capacitance is, kept in Impulsor.ini when the program ends.
TEST_F(CheckWindow, TheLeadLengthAndTheTapeAreTakenAsTheCapacitanceIs) {
  CCheckDlg& check = openCheck();
  check.tabs()->setCurrentIndex(CCheckDlg::kBuildTab);
  activate(check);
  QLineEdit& lead = *check.leadLength();
  QLineEdit& tape = *check.tape();
  EXPECT_EQ(lead.text(), "50");
  EXPECT_EQ(tape.text(), "0.055");
  for (const auto& [edit, label] :
       {std::pair{&lead, "Выводы, мм"}, std::pair{&tape, "Лента, мм"}}) {
    const QLabel* buddyOf = nullptr;
    for (const QLabel* l : check.findChildren<QLabel*>())
      if (l->buddy() == edit) buddyOf = l;
    ASSERT_NE(buddyOf, nullptr) << label;
    EXPECT_EQ(buddyOf->text(), QString::fromUtf8(label));
  }
  const std::vector<double> at50 = cutLengths(check);
  ASSERT_FALSE(at50.empty());

  // Enter takes a lead length: each cut grows by the two leads' 50 mm more.
  retypeInto(lead, "100");
  QTest::keyClick(&lead, Qt::Key_Return);
  EXPECT_EQ(window().session().checkSettings().leadLength_mm, 100);
  EXPECT_EQ(lead.text(), "100");
  const std::vector<double> at100 = cutLengths(check);
  ASSERT_EQ(at100.size(), at50.size());
  for (std::size_t i = 0; i < at50.size(); ++i) EXPECT_NEAR(at100[i] - at50[i], 0.100, 0.0015) << i;
  EXPECT_TRUE(check.buildNotes()->text().contains("с выводами по 100 мм"));

  // The focus leaving the edit takes a tape; a decimal comma reads as a point.
  retypeInto(tape, "0,1");
  lead.setFocus();
  ASSERT_TRUE(waitFor([&] { return !tape.hasFocus(); }));
  EXPECT_EQ(window().session().checkSettings().tape_mm, 0.1);
  EXPECT_EQ(tape.text(), "0.1");
  EXPECT_TRUE(check.buildNotes()->text().contains("ленты толщиной 0.100 мм"))
      << check.buildNotes()->text().toStdString();
  EXPECT_EQ(window().session().checkSettings().leadLength_mm, 100);
  EXPECT_TRUE(boxes.shown.empty()) << boxes.lastText();

  // A value the instructions do not take: one box each, and the value taken before stays.
  struct Refused {
    QLineEdit* edit;
    const char* text;
    const char* message;
    const char* kept;
  };
  const Refused refused[] = {
      {&lead, "abc", "Длина выводов - число от 0 до 1000 мм.", "100"},
      {&lead, "-1", "Длина выводов - число от 0 до 1000 мм.", "100"},
      {&lead, "2000", "Длина выводов - число от 0 до 1000 мм.", "100"},
      {&tape, "2", "Толщина ленты - число от 0 до 1 мм.", "0.1"},
  };
  bool enter = true;
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.text);
    const std::size_t before = boxes.shown.size();
    retypeInto(*r.edit, QString::fromUtf8(r.text));
    if (enter) {
      QTest::keyClick(r.edit, Qt::Key_Return);
    } else {
      (r.edit == &lead ? tape : lead).setFocus();
      ASSERT_TRUE(waitFor([&] { return !r.edit->hasFocus(); }));
    }
    enter = !enter;
    ASSERT_EQ(boxes.shown.size(), before + 1);
    EXPECT_EQ(boxes.shown.back().caption, "Внимание!");
    EXPECT_EQ(boxes.shown.back().text, r.message);
    EXPECT_EQ(r.edit->text(), r.kept);
    EXPECT_EQ(window().session().checkSettings().leadLength_mm, 100);
    EXPECT_EQ(window().session().checkSettings().tape_mm, 0.1);
    EXPECT_EQ(cutLengths(check), at100);
  }
  const std::size_t shown = boxes.shown.size();

  // The program's exit keeps them; the next start's check window shows them.
  window().close();
  EXPECT_TRUE(folder.exists("Impulsor.ini"));
  closeWindow();
  CCheckDlg& next = openCheck();
  EXPECT_EQ(next.leadLength()->text(), "100");
  EXPECT_EQ(next.tape()->text(), "0.1");
  EXPECT_EQ(window().session().checkSettings().leadLength_mm, 100);
  EXPECT_EQ(boxes.shown.size(), shown) << boxes.lastText();
}

}  // namespace
}  // namespace impulsor::ui::test
