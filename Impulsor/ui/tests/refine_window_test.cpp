// "Уточненный расчет" in the windows: the button of the automatic group and the menu command run
// the session's refined design and show it as the session shows it; the check window sets it
// beside the classic automatic design until the next computation; a sweep runs it at every point.
// The expected design is the same action on a copy of the window's session, as the window had it.
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>
#include <functional>

#include "check_dlg.h"
#include "design_results.h"
#include "gui_test_support.h"
#include "impulsor_dlg.h"
#include "sweep_dlg.h"
#include "tooltip_ctrl.h"

namespace impulsor::ui::test {
namespace {

constexpr int kAutomatic = 1, kRefine = 8;
constexpr int kCoreList = 1046, kTurns = 1092, kD11 = 1027, kN11 = 1097;

void clickMenu(CImpulsorDlg& window, QAction* action) {
  QMenuBar* bar = window.menuBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action).center());
}

class RefineWindow : public MainWindowTest {
 public:
  using MainWindowTest::click;

 protected:
  // The session as the window has it, after "Уточненный расчет" with its own boxes.
  std::unique_ptr<ImpulsorSession> refinedCopy() {
    auto copy = std::make_unique<ImpulsorSession>(window().session(), copyBoxes);
    copy->refine();
    return copy;
  }
  CCheckDlg& openCheck() {
    clickMenu(window(), window().checkAction());
    EXPECT_NE(window().checkWindow(), nullptr);
    return *window().checkWindow();
  }
  // The comparison's row with this title (a winding's lines are its children).
  static const QTreeWidgetItem* comparedRow(const CCheckDlg& check, const QString& title) {
    const QList<QTreeWidgetItem*> rows =
        check.comparison()->findItems(title, Qt::MatchExactly | Qt::MatchRecursive);
    return rows.isEmpty() ? nullptr : rows.front();
  }

  ScriptedBoxes copyBoxes;
};

struct Trigger {
  const char* name;
  std::function<void(RefineWindow&, CImpulsorDlg&)> run;
};
void PrintTo(const Trigger& t, std::ostream* out) { *out << t.name; }

class RefineCommand : public RefineWindow, public ::testing::WithParamInterface<Trigger> {};

TEST_P(RefineCommand, ShowsTheSessionsRefinedDesign) {
  open();
  // The start-up design, on the remembered core with one core in the stack, passes the check
  // (check_dlg_test), so the smallest core that passes is no larger than it.
  ASSERT_TRUE(window().session().design().core.has_value());
  const StackOfCores shownCore = *window().session().design().core;
  ASSERT_EQ(shownCore.count, 1);
  const auto expected = refinedCopy();
  GetParam().run(*this, window());

  EXPECT_EQ(shown(kCoreList).toStdString(), expected->inputs().core);
  EXPECT_EQ(shown(kTurns).toStdString(), expected->inputs().w11);
  EXPECT_EQ(shown(ctl::kEfficiency).toStdString(), expected->results().text(ctl::kEfficiency));
  EXPECT_EQ(window().session().design().efficiency_percent, expected->design().efficiency_percent);
  EXPECT_EQ(boxes.shown.size(), copyBoxes.shown.size()) << boxes.lastText();

  const auto& comparison = window().session().refineComparison();
  ASSERT_TRUE(comparison.has_value());
  EXPECT_TRUE(comparison->passes);
  EXPECT_GT(comparison->candidates, 0);
  ASSERT_TRUE(comparison->refined.core.has_value());
  EXPECT_EQ(comparison->refined.core->count, 1);
  EXPECT_LE(comparison->refined.core->volume_mm3, shownCore.volume_mm3);
}

INSTANTIATE_TEST_SUITE_P(ButtonAndMenu, RefineCommand,
                         ::testing::Values(Trigger{"the button",
                                                   [](RefineWindow& test, CImpulsorDlg&) {
                                                     test.click(kRefine);
                                                   }},
                                           Trigger{"the menu command",
                                                   [](RefineWindow&, CImpulsorDlg& window) {
                                                     clickMenu(window, window.refineAction());
                                                   }}),
                         [](const auto& info) { return info.index == 0 ? "Button" : "Menu"; });

TEST_F(RefineWindow, TheButtonSaysWhatItDoes) {
  open();
  const auto* button = window().item<QPushButton>(kRefine);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "Уточненный расчет");
  EXPECT_EQ(window().refineAction()->text(), "Уточненный расчет");
  const QString tip = button->toolTip().simplified();
  for (const char* part : {"наименьший магнитопровод", "Проверк", "потерями", "Оптимизация"})
    EXPECT_TRUE(tip.contains(QString::fromUtf8(part))) << part << ": " << tip.toStdString();
  // Wrapped as the other long tips are.
  const QFontMetrics metrics(QToolTip::font());
  for (const QString& line : button->toolTip().split('\n'))
    EXPECT_LE(metrics.horizontalAdvance(line), CToolTipCtrl::kMaxWidth_px) << line.toStdString();
}

TEST_F(RefineWindow, TheCheckWindowComparesTheClassicAndTheRefinedDesign) {
  open();
  CCheckDlg& check = openCheck();
  ASSERT_EQ(check.tabs()->tabText(CCheckDlg::kComparisonTab), "Сравнение");
  EXPECT_TRUE(check.comparisonEmptyText().contains("после команды «Уточненный расчет»"))
      << check.comparisonEmptyText().toStdString();

  click(kRefine);
  ASSERT_TRUE(check.comparisonEmptyText().isEmpty()) << check.comparisonEmptyText().toStdString();
  const auto& comparison = window().session().refineComparison();
  ASSERT_TRUE(comparison.has_value());
  EXPECT_EQ(check.comparisonSummary()->text(),
            QStringLiteral("Проверено вариантов: %1; уточненный расчет проходит проверку.")
                .arg(comparison->candidates));

  // The refined column is what the main window now shows; the automatic one the classic design.
  const QTreeWidgetItem* core = comparedRow(check, "Магнитопровод");
  ASSERT_NE(core, nullptr);
  EXPECT_EQ(core->text(CCheckDlg::kAutomaticColumn).toStdString(), comparison->classic.core->name);
  EXPECT_EQ(core->text(CCheckDlg::kRefinedColumn), shown(kCoreList));
  const QTreeWidgetItem* turns = comparedRow(check, "Число витков первичной обмотки");
  ASSERT_NE(turns, nullptr);
  EXPECT_EQ(turns->text(CCheckDlg::kRefinedColumn), shown(kTurns));
  const QTreeWidgetItem* primary = comparedRow(check, "Первичная обмотка");
  ASSERT_NE(primary, nullptr);
  ASSERT_EQ(primary->childCount(), 2);  // the wire and the layers
  EXPECT_EQ(primary->child(0)->text(CCheckDlg::kRefinedColumn),
            shown(kD11) + " мм × " + shown(kN11));
  // Output 1 only: the defaults have one output.
  EXPECT_NE(comparedRow(check, "Первая вторичная обмотка"), nullptr);
  EXPECT_EQ(comparedRow(check, "Вторая вторичная обмотка"), nullptr);

  // Figures with their units, a temperature or the runaway, the verdicts in their colours.
  for (const char* title : {"Потери в обмотках", "Потери в магнитопроводе"}) {
    const QTreeWidgetItem* row = comparedRow(check, QString::fromUtf8(title));
    ASSERT_NE(row, nullptr) << title;
    for (const int column : {CCheckDlg::kAutomaticColumn, CCheckDlg::kRefinedColumn})
      EXPECT_TRUE(row->text(column).endsWith(" Вт")) << title << row->text(column).toStdString();
  }
  const QTreeWidgetItem* temperature = comparedRow(check, "Температура по тепловому балансу");
  ASSERT_NE(temperature, nullptr);
  const QString t = temperature->text(CCheckDlg::kRefinedColumn);
  EXPECT_TRUE(t.endsWith(" °C") || t == "тепловой разгон") << t.toStdString();
  EXPECT_NE(comparedRow(check, "Мощность ограничителя выброса"), nullptr);
  const QTreeWidgetItem* verdict = comparedRow(check, "Проверка");
  ASSERT_NE(verdict, nullptr);
  for (const int column : {CCheckDlg::kAutomaticColumn, CCheckDlg::kRefinedColumn}) {
    const QString text = verdict->text(column);
    const QColor colour = text == "не проходит" ? QColor(200, 0, 0)
                          : text == "внимание"  ? QColor(190, 120, 0)
                                                : QColor(0, 128, 0);
    EXPECT_TRUE(text == "в норме" || text == "внимание" || text == "не проходит")
        << text.toStdString();
    EXPECT_EQ(verdict->foreground(column).color(), colour) << column;
  }
  EXPECT_NE(verdict->text(CCheckDlg::kRefinedColumn), "не проходит");

  // The next computation is not the refined one: the comparison goes.
  click(kAutomatic);
  EXPECT_FALSE(window().session().refineComparison().has_value());
  EXPECT_TRUE(check.comparisonEmptyText().contains("Уточненный расчет"));
}

TEST_F(RefineWindow, ASweepRunsItAtEveryPoint) {
  open();
  clickMenu(window(), window().sweepAction());
  ASSERT_NE(window().sweepWindow(), nullptr);
  CSweepDlg& sweep = *window().sweepWindow();
  QComboBox* actions = sweep.actionChoice();
  ASSERT_EQ(actions->count(), 4);
  EXPECT_EQ(actions->itemText(CSweepDlg::kRefine), "Уточненный расчет");

  // Two frequencies; the second row, loaded, is the refined design of its inputs.
  const int input = sweep.inputChoice()->findData(QStringLiteral("F"));
  ASSERT_GE(input, 0);
  sweep.inputChoice()->setCurrentIndex(input);
  for (auto [edit, text] : {std::pair{sweep.fromEdit(), "100"}, std::pair{sweep.toEdit(), "120"},
                            std::pair{sweep.stepEdit(), "20"}}) {
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromUtf8(text));
  }
  actions->setCurrentIndex(CSweepDlg::kRefine);
  QSignalSpy finished(&sweep, &CSweepDlg::sweepFinished);
  QTest::mouseClick(sweep.runButton(), Qt::LeftButton);
  ASSERT_TRUE(finished.wait(120000)) << sweep.stateLabel()->text().toStdString();
  ASSERT_EQ(sweep.result().rows.size(), 2u);
  for (const SweepRow& row : sweep.result().rows) EXPECT_TRUE(row.designed) << row.message;

  auto expected = std::make_unique<ImpulsorSession>(window().session(), copyBoxes);
  expected->inputs().F = "120";
  expected->refine();
  sweep.loadRow(1);
  EXPECT_EQ(shown(kCoreList).toStdString(), expected->inputs().core);
  EXPECT_EQ(shown(kTurns).toStdString(), expected->inputs().w11);
  EXPECT_TRUE(window().session().refineComparison().has_value());
}

}  // namespace
}  // namespace impulsor::ui::test
