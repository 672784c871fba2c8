// The check window "Проверка", opened from the menu bar: the verdict of every item of the
// engineering check beside its figure and the classic figure, coloured by verdict, the methods
// on a tab of their own, following each computation and saying so when there is nothing to check.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <utility>

#include "check_dlg.h"
#include "gui_test_support.h"
#include "impulsor_dlg.h"

namespace impulsor::ui::test {
namespace {

constexpr int kAutomatic = 1, kOptimize = 7, kAc = 1087, kF = 1004;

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

}  // namespace
}  // namespace impulsor::ui::test
