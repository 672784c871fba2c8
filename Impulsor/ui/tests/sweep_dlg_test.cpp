// The sweep window "Зависимость", opened from the menu bar: it sweeps one input of the main
// window in a worker thread, shows the rows as a table and a plot with gaps where a point has
// no design, stops on "Отмена", loads a row into the main window and saves the table as CSV.
// A sweep of a million points shows at once: the table reads the rows, the plot draws the
// extremes of each column of the range. A row loads with the request that computed it, onto the
// inputs the sweep started from.
#include "sweep_dlg.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <ostream>

#include "gui_test_support.h"
#include "impulsor_dlg.h"
#include "made_up_sweep.h"
#include "sweep_chart.h"

namespace impulsor::ui::test {
namespace {

constexpr int kF = 1004, kCore = 1033, kUmirror = 1005, kU21 = 1012, kTurns = 1092;
constexpr int kNext = 6, kCoreList = 1046, kSeriesList = 1111;

class SweepWindow : public MainWindowTest {
 protected:
  CSweepDlg& openSweep() {
    open();
    QMenuBar* bar = window().menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {},
                      bar->actionGeometry(window().sweepAction()).center());
    EXPECT_NE(window().sweepWindow(), nullptr);
    return *window().sweepWindow();
  }
  // Fills in the range of an input as the engineer types it.
  static void ask(CSweepDlg& sweep, const QString& key, const QString& from, const QString& to,
                  const QString& step) {
    const int index = sweep.inputChoice()->findData(key);
    ASSERT_GE(index, 0) << key.toStdString();
    sweep.inputChoice()->setCurrentIndex(index);
    for (auto [edit, text] : {std::pair{sweep.fromEdit(), from}, std::pair{sweep.toEdit(), to},
                              std::pair{sweep.stepEdit(), step}}) {
      edit->selectAll();
      QTest::keyClicks(edit, text);
    }
  }
  // "Рассчитать", then the wait for the end of the sweep.
  static void runToEnd(CSweepDlg& sweep, int timeout_ms = 30000) {
    QSignalSpy finished(&sweep, &CSweepDlg::sweepFinished);
    QTest::mouseClick(sweep.runButton(), Qt::LeftButton);
    ASSERT_TRUE(sweep.isRunning()) << sweep.stateLabel()->text().toStdString();
    ASSERT_TRUE(finished.wait(timeout_ms));
    EXPECT_FALSE(sweep.isRunning());
  }
  static QString cellText(CSweepDlg& sweep, int row, int column) {
    const QAbstractItemModel* model = sweep.table()->model();
    return model->data(model->index(row, column)).toString();
  }
  // The plotted points of each result and the line pieces between them.
  struct Plot {
    std::vector<QScatterSeries*> points;
    int lines = 0;
  };
  static Plot plot(CSweepDlg& sweep) {
    Plot p;
    for (QAbstractSeries* series : sweep.chartView()->chart()->series()) {
      if (auto* dots = qobject_cast<QScatterSeries*>(series)) p.points.push_back(dots);
      if (qobject_cast<QLineSeries*>(series) && !qobject_cast<QScatterSeries*>(series)) ++p.lines;
    }
    return p;
  }
  // A click on the row's first cell, as the engineer picks a row.
  static void clickRow(CSweepDlg& sweep, int r) {
    QTableView* table = sweep.table();
    const QRect cell = table->visualRect(table->model()->index(r, CSweepDlg::kValueColumn));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
  }
  // Every column of a sweep's row read again from the main window's session; the swept field
  // (the frequency unless named) shows the row's value.
  void expectMainWindowShows(const CSweepDlg& sweep, std::size_t r, int field = kF) {
    const SweepResult& result = sweep.result();
    const SweepRow& row = result.rows[r];
    SCOPED_TRACE(row.typed.front());
    EXPECT_EQ(shown(field).toStdString(), row.typed.front());
    // An optimization gives no status: its row keeps the one its start had.
    if (row.status) {
      EXPECT_EQ(window().session().lastStatus(), row.status);
    }
    for (std::size_t c = 0; c < result.columns.size(); ++c) {
      SCOPED_TRACE(result.columns[c]);
      EXPECT_EQ(findSweepColumn(result.columns[c])->read(SweepPoint(window().session().document())), row.cells[c]);
    }
    ASSERT_TRUE(std::holds_alternative<std::string>(row.cells.front()));  // the core
    EXPECT_TRUE(shown(kCore).contains(QString::fromStdString(std::get<std::string>(row.cells[0]))))
        << shown(kCore).toStdString();
  }
};

TEST_F(SweepWindow, OpensFromTheMenuWithARangeAroundTheCurrentValue) {
  CSweepDlg& sweep = openSweep();
  EXPECT_TRUE(sweep.isVisible());
  EXPECT_FALSE(sweep.isModal());
  EXPECT_EQ(sweep.windowTitle(), "Зависимость");
  // The inputs carry the main window's labels; the first is the frequency, now 100 кГц.
  EXPECT_EQ(sweep.inputChoice()->currentData().toString(), "F");
  EXPECT_EQ(sweep.inputChoice()->currentText(), "Частота преобразования, кГц");
  // ±50 % in 20 steps.
  EXPECT_EQ(sweep.fromEdit()->text(), "50");
  EXPECT_EQ(sweep.toEdit()->text(), "150");
  EXPECT_EQ(sweep.stepEdit()->text(), "5");
  // A count proposes whole numbers: 247 turns give 123..371 in steps of 12.
  sweep.inputChoice()->setCurrentIndex(sweep.inputChoice()->findData("w11"));
  EXPECT_EQ(sweep.fromEdit()->text(), "123");
  EXPECT_EQ(sweep.toEdit()->text(), "371");
  EXPECT_EQ(sweep.stepEdit()->text(), "12");
  // A row of several fields names each field by its key.
  EXPECT_EQ(sweep.inputChoice()->itemText(sweep.inputChoice()->findData("Umin")),
            "Питание (мин., ном., макс.), В — Umin");
  EXPECT_FALSE(sweep.saveButton()->isEnabled());  // nothing computed yet
  EXPECT_FALSE(sweep.cancelButton()->isEnabled());
}

TEST_F(SweepWindow, ASweepFillsTheTableAndOneCurvePerResult) {
  CSweepDlg& sweep = openSweep();
  ask(sweep, "F", "60", "100", "10");
  runToEnd(sweep);
  const SweepResult& result = sweep.result();
  ASSERT_EQ(result.rows.size(), 5u);
  EXPECT_FALSE(result.cancelled);
  EXPECT_EQ(result.columns, (std::vector<std::string>{"core", "efficiency", "temperature_C",
                                                      "fillFactor", "totalLoss_W"}));
  EXPECT_EQ(sweep.table()->model()->rowCount(), 5);
  EXPECT_EQ(sweep.table()->model()->columnCount(), CSweepDlg::kFirstResultColumn + 5);
  const char* const values[] = {"60", "70", "80", "90", "100"};
  for (int r = 0; r < 5; ++r) {
    EXPECT_EQ(cellText(sweep, r, CSweepDlg::kValueColumn), values[r]);
    EXPECT_EQ(cellText(sweep, r, CSweepDlg::kStatusColumn), "0: расчет выполнен");
    EXPECT_FALSE(cellText(sweep, r, CSweepDlg::kFirstResultColumn).isEmpty());  // the core
  }
  // The core is a text and has no curve; each number has its points, on one unbroken line.
  const Plot p = plot(sweep);
  ASSERT_EQ(p.points.size(), 4u);
  for (QScatterSeries* points : p.points) {
    SCOPED_TRACE(points->name().toStdString());
    EXPECT_EQ(points->count(), 5);
    EXPECT_EQ(points->at(2).x(), 80);
  }
  EXPECT_EQ(p.lines, 4);
  QStringList names;
  for (QScatterSeries* points : p.points) names << points->name();
  EXPECT_TRUE(names.contains("Температура обмоток, °C")) << names.join("; ").toStdString();
  EXPECT_EQ(sweep.progressBar()->value(), sweep.progressBar()->maximum());
  EXPECT_TRUE(sweep.saveButton()->isEnabled());
  EXPECT_TRUE(sweep.runButton()->isEnabled());
}

TEST_F(SweepWindow, APointWithoutADesignKeepsItsRowAndIsNotPlotted) {
  CSweepDlg& sweep = openSweep();
  // The frequency must lie between 1 and 10000 кГц: -20 and 0 are refused, 20 and 40 designed.
  ask(sweep, "F", "-20", "40", "20");
  runToEnd(sweep);
  ASSERT_EQ(sweep.result().rows.size(), 4u);
  for (int r : {0, 1}) {
    EXPECT_EQ(cellText(sweep, r, CSweepDlg::kStatusColumn), "нет расчета");
    EXPECT_TRUE(cellText(sweep, r, CSweepDlg::kMessageColumn).contains("Недопустимое значение"))
        << cellText(sweep, r, CSweepDlg::kMessageColumn).toStdString();
    // The core stays the one chosen; no number of a design it did not get.
    for (int c = CSweepDlg::kFirstResultColumn + 1; c < CSweepDlg::kFirstResultColumn + 5; ++c)
      EXPECT_TRUE(cellText(sweep, r, c).isEmpty()) << c;
  }
  EXPECT_EQ(cellText(sweep, 2, CSweepDlg::kStatusColumn), "0: расчет выполнен");
  // Each curve starts at the first designed point.
  const Plot p = plot(sweep);
  ASSERT_EQ(p.points.size(), 4u);
  for (QScatterSeries* points : p.points) {
    ASSERT_EQ(points->count(), 2);
    EXPECT_EQ(points->at(0).x(), 20);
  }
  EXPECT_EQ(p.lines, 4);
  EXPECT_TRUE(sweep.stateLabel()->text().contains("Без результата: 2"))
      << sweep.stateLabel()->text().toStdString();
}

TEST_F(SweepWindow, CancelStopsALongSweepAndTheWindowStaysUsable) {
  CSweepDlg& sweep = openSweep();
  ask(sweep, "F", "50", "150", "0.001");  // 100 001 points
  QSignalSpy finished(&sweep, &CSweepDlg::sweepFinished);
  QTest::mouseClick(sweep.runButton(), Qt::LeftButton);
  ASSERT_TRUE(sweep.isRunning());
  EXPECT_FALSE(sweep.runButton()->isEnabled());
  EXPECT_TRUE(sweep.cancelButton()->isEnabled());
  // The window answers while the worker computes: the progress moves.
  ASSERT_TRUE(waitFor([&] { return sweep.progressBar()->value() > 0; }, 30000));
  QTest::mouseClick(sweep.cancelButton(), Qt::LeftButton);
  ASSERT_TRUE(finished.wait(30000));
  const SweepResult& result = sweep.result();
  EXPECT_TRUE(result.cancelled);
  EXPECT_EQ(result.total, 100001u);
  EXPECT_GT(result.rows.size(), 0u);
  EXPECT_LT(result.rows.size(), result.total);
  EXPECT_EQ(sweep.table()->model()->rowCount(), static_cast<int>(result.rows.size()));
  EXPECT_TRUE(sweep.stateLabel()->text().startsWith("Расчет остановлен"))
      << sweep.stateLabel()->text().toStdString();
  // The window and the main window go on working.
  EXPECT_TRUE(sweep.runButton()->isEnabled());
  EXPECT_FALSE(sweep.cancelButton()->isEnabled());
  ask(sweep, "Umirror", "100", "120", "10");
  runToEnd(sweep);
  EXPECT_EQ(sweep.result().rows.size(), 3u);
  EXPECT_FALSE(sweep.result().cancelled);
}

TEST_F(SweepWindow, ClosingTheWindowStopsASweep) {
  CSweepDlg& sweep = openSweep();
  ask(sweep, "F", "50", "150", "0.001");
  QSignalSpy finished(&sweep, &CSweepDlg::sweepFinished);
  QTest::mouseClick(sweep.runButton(), Qt::LeftButton);
  ASSERT_TRUE(sweep.isRunning());
  sweep.close();
  ASSERT_TRUE(finished.wait(30000));
  EXPECT_TRUE(sweep.result().cancelled);
  // And a window closed with a sweep running leaves no worker behind.
  QTest::mouseClick(window().menuBar(), Qt::LeftButton, {},
                    window().menuBar()->actionGeometry(window().sweepAction()).center());
  QTest::mouseClick(sweep.runButton(), Qt::LeftButton);
  ASSERT_TRUE(sweep.isRunning());
  closeWindow();  // the windows go, the worker is stopped and waited for
}

TEST_F(SweepWindow, AClickedRowIsTheDesignOfTheMainWindow) {
  CSweepDlg& sweep = openSweep();
  ask(sweep, "F", "60", "100", "10");
  runToEnd(sweep);
  // In an order where each load starts from another's design.
  for (const int r : {2, 4, 0}) {
    QTableView* table = sweep.table();
    const QRect cell = table->visualRect(table->model()->index(r, CSweepDlg::kValueColumn));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    expectMainWindowShows(sweep, static_cast<std::size_t>(r));
  }
  // A point of the plot loads its row too.
  emit plot(sweep).points.front()->clicked(QPointF(70, 0));
  expectMainWindowShows(sweep, 1);
  EXPECT_TRUE(boxes.shown.empty()) << boxes.lastText();
}

TEST_F(SweepWindow, TheChosenActionRunsAtEveryPoint) {
  CSweepDlg& sweep = openSweep();
  // The optimization keeps the typed turns of the core shown: more turns, a different design.
  ask(sweep, "w11", "200", "300", "50");
  sweep.actionChoice()->setCurrentIndex(CSweepDlg::kOptimization);
  runToEnd(sweep);
  ASSERT_EQ(sweep.result().rows.size(), 3u);
  const QString core = cellText(sweep, 0, CSweepDlg::kFirstResultColumn);
  for (int r = 0; r < 3; ++r) EXPECT_EQ(cellText(sweep, r, CSweepDlg::kFirstResultColumn), core);
  // An optimization gives no status, yet each of its designs is there, in the table and the plot.
  for (int r = 0; r < 3; ++r)
    EXPECT_EQ(cellText(sweep, r, CSweepDlg::kStatusColumn), "расчет выполнен");
  const Plot p = plot(sweep);
  ASSERT_EQ(p.points.size(), 4u);
  for (QScatterSeries* points : p.points) EXPECT_EQ(points->count(), 3);
  EXPECT_FALSE(sweep.stateLabel()->text().contains("Без результата"))
      << sweep.stateLabel()->text().toStdString();
  QTableView* table = sweep.table();
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                    table->visualRect(table->model()->index(2, 0)).center());
  EXPECT_EQ(shown(1092), "300");
  EXPECT_EQ(findSweepColumn("primaryTurns")->read(SweepPoint(window().session().document())), SweepCell(300.0));
}

TEST_F(SweepWindow, ALongSweepShowsEveryRowAndTheExtremesOfEachColumnOfItsRange) {
  CSweepDlg& sweep = openSweep();
  constexpr std::size_t kRows = 200000, kSpike = 123457;
  ask(sweep, "F", "50", "149.9995", "0.0005");  // the results chosen are the made-up columns
  SweepResult rows = madeUpSweep(kRows, kSpike);
  ASSERT_TRUE(sweep.showRows(std::move(rows))) << sweep.stateLabel()->text().toStdString();
  // The table has every row, the last one too.
  ASSERT_EQ(sweep.table()->model()->rowCount(), static_cast<int>(kRows));
  EXPECT_EQ(cellText(sweep, static_cast<int>(kRows) - 1, CSweepDlg::kValueColumn), "149.9995");
  EXPECT_EQ(cellText(sweep, static_cast<int>(kRows) / 4, CSweepDlg::kStatusColumn), "нет расчета");
  // The tenth of the range without a design and the single point.
  EXPECT_TRUE(sweep.stateLabel()->text().startsWith(
      "Рассчитано точек: 200000. Без результата: 20001 (на графике пропуски)."))
      << sweep.stateLabel()->text().toStdString();
  // Each curve: at most the lowest and the highest point of each column, the spike among them,
  // broken where a tenth of the range has no design but not at the single point without one.
  const Plot p = plot(sweep);
  ASSERT_EQ(p.points.size(), 4u);
  for (QScatterSeries* points : p.points) {
    SCOPED_TRACE(points->name().toStdString());
    EXPECT_LE(points->count(), static_cast<int>(2 * kPlottedColumns));
    EXPECT_GE(points->count(), static_cast<int>(kPlottedColumns * 8 / 10));
  }
  EXPECT_EQ(p.lines, 8);
  QScatterSeries* efficiency = p.points.front();
  ASSERT_EQ(efficiency->name(), sweepColumnTitle(*findSweepColumn("efficiency")));
  const QList<QPointF> drawn = efficiency->points();
  const auto top = std::max_element(drawn.begin(), drawn.end(),
                                    [](QPointF a, QPointF b) { return a.y() < b.y(); });
  EXPECT_EQ(top->y(), 0.99);
  EXPECT_EQ(top->x(), sweep.result().rows[kSpike].values.front());
  // The view draws it.
  EXPECT_FALSE(sweep.grab().isNull());
  // A click on the spike loads its row.
  emit efficiency->clicked(*top);
  EXPECT_TRUE(sweep.table()->selectionModel()->isRowSelected(static_cast<int>(kSpike)));
  EXPECT_EQ(shown(kF).toStdString(), sweep.result().rows[kSpike].typed.front());
}

TEST_F(SweepWindow, AnOldRowClickedWhileASweepRunsLoadsWithItsOwnRequest) {
  CSweepDlg& sweep = openSweep();
  ask(sweep, "F", "60", "100", "10");
  runToEnd(sweep);
  // A long sweep of the reflected voltage; the table still shows the frequency's rows.
  ask(sweep, "Umirror", "100", "140", "0.0001");
  QSignalSpy finished(&sweep, &CSweepDlg::sweepFinished);
  QTest::mouseClick(sweep.runButton(), Qt::LeftButton);
  ASSERT_TRUE(sweep.isRunning());
  for (const int r : {1, 3}) {
    clickRow(sweep, r);
    EXPECT_EQ(shown(kUmirror), "120");  // as the frequency's sweep started from it
    expectMainWindowShows(sweep, static_cast<std::size_t>(r));
  }
  EXPECT_EQ(sweep.request().axes.front().key, "F");
  QTest::mouseClick(sweep.cancelButton(), Qt::LeftButton);
  ASSERT_TRUE(finished.wait(30000));
  // Now the reflected voltage's rows are shown, and they load as that sweep computed them.
  ASSERT_EQ(sweep.result().keys, std::vector<std::string>{"Umirror"});
  ASSERT_FALSE(sweep.result().rows.empty());
  EXPECT_EQ(sweep.request().axes.front().key, "Umirror");
  clickRow(sweep, 0);
  expectMainWindowShows(sweep, 0, kUmirror);
  EXPECT_EQ(shown(kF), "100");  // the main window's frequency when that sweep started
  EXPECT_TRUE(sweep.stateLabel()->text().contains("F = 100 (было 90)"))
      << sweep.stateLabel()->text().toStdString();
}

// What the engineer does in the main window between the sweep and the click on a row, and
// what the sweep window then says it put back.
struct RowLoad {
  const char* name;
  const char *key, *from, *to, *step;
  CSweepDlg::PointAction action;
  int field;  // of the swept key in the main window
  enum Hand { kNothing, kType, kChoose, kClick } hand;
  int id;                // the control the hand works
  const char* what;      // the text typed, or the entry chosen
  const char* replaced;  // in the state line; empty when nothing the engineer typed is replaced
};

void PrintTo(const RowLoad& c, std::ostream* os) { *os << c.name; }

class ARowLoadsOntoTheSweepsStart : public SweepWindow,
                                    public ::testing::WithParamInterface<RowLoad> {};

TEST_P(ARowLoadsOntoTheSweepsStart, AndSaysWhatItReplaced) {
  const RowLoad& c = GetParam();
  CSweepDlg& sweep = openSweep();
  ask(sweep, c.key, c.from, c.to, c.step);
  sweep.actionChoice()->setCurrentIndex(c.action);
  runToEnd(sweep);
  ASSERT_EQ(sweep.result().rows.size(), 3u);
  const CSweepDlg::Origin& start = sweep.origin();
  EXPECT_EQ(start.inputs.core, "KVZN1845-TH");  // the start-up design's
  switch (c.hand) {
    case RowLoad::kType:
      retype(c.id, QString::fromUtf8(c.what));
      break;
    case RowLoad::kChoose:
      ASSERT_TRUE(items(c.id).contains(c.what)) << c.what;
      choose(c.id, static_cast<int>(items(c.id).indexOf(c.what)));
      ASSERT_EQ(shown(c.id), c.what);
      break;
    case RowLoad::kClick:
      click(c.id);
      break;
    case RowLoad::kNothing:
      break;
  }
  clickRow(sweep, 2);
  expectMainWindowShows(sweep, 2, c.field);
  // The main window holds the sweep's inputs, but for the row's value and what its design wrote.
  const ImpulsorSession& main = window().session();
  EXPECT_EQ(main.inputs().series, start.inputs.series);
  EXPECT_EQ(main.inputs().U21, start.inputs.U21);
  EXPECT_EQ(main.inputs().Umirror, start.inputs.Umirror);
  if (c.action != CSweepDlg::kAutomaticSelection) {
    EXPECT_EQ(main.currentCore(), start.core);
  }
  const QString state = sweep.stateLabel()->text();
  EXPECT_TRUE(state.startsWith(
      QStringLiteral("Строка 3 (%1 = %2) перенесена в главное окно.").arg(c.key, c.to)))
      << state.toStdString();
  if (*c.replaced) {
    EXPECT_TRUE(state.contains(QStringLiteral(" Данные главного окна, измененные после расчета "
                                              "зависимости, заменены исходными данными расчета: ") +
                               QString::fromUtf8(c.replaced)))
        << state.toStdString();
  } else {
    EXPECT_FALSE(state.contains("заменены")) << state.toStdString();
  }
  // The next row loads from there without a word: nothing was typed since.
  clickRow(sweep, 0);
  expectMainWindowShows(sweep, 0, c.field);
  EXPECT_FALSE(sweep.stateLabel()->text().contains("заменены"))
      << sweep.stateLabel()->text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    SweepWindow, ARowLoadsOntoTheSweepsStart,
    ::testing::Values(RowLoad{"NothingChanged", "F", "60", "80", "10",
                              CSweepDlg::kAutomaticSelection, kF, RowLoad::kNothing, 0, "", ""},
                      RowLoad{"AnOutputVoltageTyped", "F", "60", "80", "10",
                              CSweepDlg::kAutomaticSelection, kF, RowLoad::kType, kU21, "15",
                              "U21 = 12 (было 15)."},
                      RowLoad{"TheReflectedVoltageTyped", "F", "60", "80", "10",
                              CSweepDlg::kAutomaticSelection, kF, RowLoad::kType, kUmirror, "25",
                              "Umirror = 120 (было 25)."},
                      // The row's value replaces it anyway.
                      RowLoad{"TheSweptFieldTyped", "F", "60", "80", "10",
                              CSweepDlg::kAutomaticSelection, kF, RowLoad::kType, kF, "25", ""},
                      RowLoad{"AnotherSeriesChosen", "F", "60", "80", "10",
                              CSweepDlg::kAutomaticSelection, kF, RowLoad::kChoose, kSeriesList,
                              "KVZM-TH cores", "series = KVZN-TH cores (было KVZM-TH cores)"},
                      // The list goes by size: the next after KVZN1845-TH is KVZN1855-TH.
                      RowLoad{"TheNextSizeAfterARecalculation", "F", "60", "80", "10",
                              CSweepDlg::kRecalculateCore, kF, RowLoad::kClick, kNext, "",
                              "core = KVZN1845-TH (было KVZN1855-TH)"},
                      RowLoad{"AnotherCoreBeforeAnOptimization", "w11", "200", "300", "50",
                              CSweepDlg::kOptimization, kTurns, RowLoad::kChoose, kCoreList,
                              "KVZN1830-TH", "core = KVZN1845-TH (было KVZN1830-TH)"}),
    [](const ::testing::TestParamInfo<RowLoad>& info) { return std::string(info.param.name); });

struct BadRequest {
  const char *from, *to, *step;
  const char* reason;
};

TEST_F(SweepWindow, ARequestThatCannotRunSaysWhyAndStartsNothing) {
  CSweepDlg& sweep = openSweep();
  const BadRequest cases[] = {
      {"50", "150", "0", "Шаг не может быть равен нулю"},
      {"150", "50", "5", "Шагом 5 не дойти от 150 до 50"},
      {"50", "abc", "5", "Введите число в поле «до»"},
      {"0", "2000", "0.001", "Точек в диапазоне: 2000001, допустимо не более 1000000"},
      {"1", "2", "1e-300", "Точек в диапазоне: около 1e+300, допустимо не более 1000000"},
  };
  for (const BadRequest& c : cases) {
    SCOPED_TRACE(c.reason);
    ask(sweep, "F", c.from, c.to, c.step);
    QTest::mouseClick(sweep.runButton(), Qt::LeftButton);
    EXPECT_FALSE(sweep.isRunning());
    EXPECT_EQ(sweep.stateLabel()->text(), QString::fromUtf8(c.reason));
  }
  ask(sweep, "stek", "1", "2", "0.5");
  QTest::mouseClick(sweep.runButton(), Qt::LeftButton);
  EXPECT_EQ(sweep.stateLabel()->text(),
            "Поле «Количество магнитопроводов  в пакете» принимает только целые числа: от, до "
            "и шаг должны быть целыми, не меньше 0");
  // No result chosen.
  ask(sweep, "F", "50", "150", "50");
  for (int i = 0; i < sweep.resultList()->count(); ++i)
    sweep.resultList()->item(i)->setCheckState(Qt::Unchecked);
  QTest::mouseClick(sweep.runButton(), Qt::LeftButton);
  EXPECT_FALSE(sweep.isRunning());
  EXPECT_EQ(sweep.stateLabel()->text(), "Выберите хотя бы один результат");
}

TEST_F(SweepWindow, TheTableSavesAsCsv) {
  CSweepDlg& sweep = openSweep();
  ask(sweep, "F", "60", "100", "10");
  runToEnd(sweep);
  const QString path = QString::fromStdString((folder.path() / "Зависимость F.csv").string());
  ASSERT_TRUE(sweep.saveCsv(path));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Windows-1251 with CR LF, as the program's other files.
  const QList<QByteArray> lines = file.readAll().split('\n');
  ASSERT_EQ(lines.size(), 7);  // the header, five rows and the end of the last line
  for (int n = 0; n < 6; ++n) EXPECT_TRUE(lines[n].endsWith('\r')) << n;
  EXPECT_EQ(lines[0], "F,core,efficiency,temperature_C,fillFactor,totalLoss_W,message\r");
  EXPECT_TRUE(lines[3].startsWith("80,")) << lines[3].toStdString();
  EXPECT_TRUE(lines[6].isEmpty());
  // A folder that is not there: nothing written, and the answer says so.
  EXPECT_FALSE(sweep.saveCsv(path + "/нет/Зависимость F.csv"));
}

// The picture of the window after a sweep, for docs/sweeps.md: tools/screenshot-sweep.sh runs this
// under a virtual display with IMPULSOR_SWEEP_SCREENSHOT naming the file.
TEST_F(SweepWindow, Screenshot) {
  const QString output = qEnvironmentVariable("IMPULSOR_SWEEP_SCREENSHOT");
  if (output.isEmpty()) GTEST_SKIP() << "IMPULSOR_SWEEP_SCREENSHOT names no file";
  CSweepDlg& sweep = openSweep();
  sweep.resize(1000, 860);
  ask(sweep, "F", "50", "150", "5");
  runToEnd(sweep);
  sweep.table()->selectRow(10);
  QTest::qWait(200);  // the chart lays itself out
  ASSERT_TRUE(sweep.grab().save(output, "PNG"));
}

}  // namespace
}  // namespace impulsor::ui::test
