// The check window "Проверка", opened from the menu bar: the verdict of every item of the
// engineering check beside its figure and the classic figure, coloured by verdict, the methods
// on a tab of their own, following each computation and saying so when there is nothing to check.
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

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

}  // namespace
}  // namespace impulsor::ui::test
