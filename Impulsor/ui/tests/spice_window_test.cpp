// The circuit model in the window: "Экспорт SPICE..." on the menu bar writes the test bench or the
// transformer's subcircuit, as the picker's file type says, and says why when it cannot; the tab
// "Моделирование" of the pictures window runs the bench in ngspice and sets the simulated
// currents and figures beside the design's, and says why when there is nothing to run.
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QValueAxis>
#include <QtCharts/QXYSeries>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <cstdlib>
#include <optional>
#include <string>

#include "gui_test_support.h"
#include "impulsor_dlg.h"
#include "messages.h"
#include "pictures_dlg.h"
#include "spice_simulation.h"

namespace impulsor::ui::test {
namespace {

constexpr int kAutomatic = 1, kOptimize = 7, kF = 1004;

const char* const kBenchType = "Схема испытаний (*.cir)";
const char* const kModelType = "Модель трансформатора (*.cir)";

class SpiceWindow : public MainWindowTest {
 protected:
  // "Экспорт SPICE..." answered with this file and file type; what the picker proposed.
  QString exportSpice(const std::filesystem::path& file, const char* fileType = kBenchType) {
    QString proposed;
    ModalWatch watch([&](QWidget& modal) {
      auto* picker = qobject_cast<QFileDialog*>(&modal);
      ASSERT_NE(picker, nullptr);
      EXPECT_EQ(picker->nameFilters(), (QStringList{kBenchType, kModelType}));
      EXPECT_EQ(picker->selectedNameFilter(), kBenchType);
      proposed = picker->selectedFiles().value(0);
      picker->selectNameFilter(QString::fromUtf8(fileType));
      // The picker leaves a name being typed alone: the name edit gives up its focus first.
      if (QWidget* typing = picker->focusWidget()) typing->clearFocus();
      picker->selectFile(QString::fromStdString(file.string()));
      static_cast<QDialog*>(picker)->accept();  // QFileDialog's own accept is protected
    });
    window().spiceAction()->trigger();
    EXPECT_TRUE(watch.answered());
    return proposed;
  }

  CPicturesDlg& openSimulationTab() {
    QMenuBar* bar = window().menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {},
                      bar->actionGeometry(window().picturesAction()).center());
    CPicturesDlg* pictures = window().pictures();
    EXPECT_NE(pictures, nullptr);
    pictures->tabs()->setCurrentIndex(CPicturesDlg::kSimulation);
    return *pictures;
  }

  static QStringList seriesNames(CPicturesDlg& pictures) {
    QStringList names;
    for (QAbstractSeries* series : pictures.chartView(CPicturesDlg::kSimulation)->chart()->series())
      names << series->name();
    return names;
  }
};

// PATH set to an empty folder for the while: no ngspice to be found.
class NoNgspiceOnPath {
 public:
  NoNgspiceOnPath() : before_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    ::setenv("PATH", folder_.path().c_str(), 1);
  }
  ~NoNgspiceOnPath() { ::setenv("PATH", before_.c_str(), 1); }

 private:
  impulsor::test::TempFolder folder_;
  std::string before_;
};

TEST_F(SpiceWindow, TheMenuWritesTheBenchOrTheSubcircuitAsTheFileTypeSays) {
  open();
  click(kAutomatic);
  boxes.shown.clear();
  const struct {
    const char* fileType;
    const char* name;
    bool bench;
  } cases[] = {{kBenchType, "bench.cir", true}, {kModelType, "model.cir", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = folder.path() / c.name;
    const QString proposed = exportSpice(file, c.fileType);
    // The design file's name, with ".cir" for its ".sav".
    std::filesystem::path expected = folder.path() / window().session().proposedDesignFileName();
    EXPECT_EQ(expected.extension(), ".sav");
    EXPECT_EQ(proposed.toStdString(), expected.replace_extension(".cir").string());
    EXPECT_TRUE(boxes.shown.empty()) << boxes.lastText();
    ASSERT_TRUE(folder.exists(c.name));
    const std::string text = impulsor::test::readAll(file);
    EXPECT_NE(text.find(".subckt IMPULSOR_XFMR"), std::string::npos);
    // Only the bench measures: the subcircuit alone is for a circuit of the engineer's own.
    EXPECT_EQ(text.find(".meas") != std::string::npos, c.bench);
    EXPECT_EQ(window().session().lastSpiceFile(), file);
  }
}

// A design that gives no model and a file that cannot be written: the window says so, with the
// session's words, and leaves no file.
TEST_F(SpiceWindow, AModelThatCannotBeWrittenIsSaidAndLeavesNoFile) {
  open();
  click(kAutomatic);
  exportSpice(folder.path() / "no such folder" / "model.cir");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown.back().caption, msg::kWarning);
  EXPECT_NE(boxes.lastText().find("model.cir"), std::string::npos) << boxes.lastText();
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "no such folder"));

  retype(kF, "abc");
  click(kAutomatic);
  ASSERT_EQ(boxes.shown.size(), 2u);  // the input's refusal
  exportSpice(folder.path() / "refused.cir");
  ASSERT_EQ(boxes.shown.size(), 3u);
  EXPECT_EQ(boxes.shown.back().caption, msg::kWarning);
  EXPECT_EQ(boxes.shown.back().buttons, MessageButtons::Ok);
  EXPECT_EQ(boxes.lastText().rfind("Модель SPICE не записана: ", 0), 0u) << boxes.lastText();
  EXPECT_FALSE(folder.exists("refused.cir"));
  EXPECT_FALSE(window().session().lastSpiceFile());
}

TEST_F(SpiceWindow, TheSimulationTabSetsNgspiceBesideTheDesignUntilTheNextComputation) {
  if (!ngspiceInstalled()) GTEST_SKIP() << "ngspice is not installed";
  open();
  CPicturesDlg& pictures = openSimulationTab();
  EXPECT_EQ(pictures.tabs()->tabText(CPicturesDlg::kSimulation), "Моделирование");
  QPushButton* button = pictures.simulateButton();
  EXPECT_EQ(button->text(), "Моделировать в ngspice");
  EXPECT_TRUE(button->isEnabled());
  const QString invitation = pictures.emptyText(CPicturesDlg::kSimulation);
  EXPECT_TRUE(invitation.contains("\"Моделировать в ngspice\"")) << invitation.toStdString();
  EXPECT_TRUE(pictures.simulationTable()->isHidden());

  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_TRUE(window().session().simulation().has_value());
  EXPECT_FALSE(window().session().simulation()->problem)
      << *window().session().simulation()->problem;
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);  // the wait cursor is gone
  EXPECT_TRUE(pictures.emptyText(CPicturesDlg::kSimulation).isEmpty())
      << pictures.emptyText(CPicturesDlg::kSimulation).toStdString();

  // The table: one row for each figure the bench measured, as the session words it.
  QTableWidget* table = pictures.simulationTable();
  EXPECT_FALSE(table->isHidden());
  QStringList headers;
  for (int column = 0; column < table->columnCount(); ++column)
    headers << table->horizontalHeaderItem(column)->text();
  EXPECT_EQ(headers, (QStringList{"Величина", "Расчет", "ngspice", "Разница"}));
  const auto rows = simulationRows(window().session().design(), window().session().check(),
                                   *window().session().simulation());
  ASSERT_EQ(table->rowCount(), static_cast<int>(rows.size()));
  int outputVoltage = -1;
  for (int r = 0; r < table->rowCount(); ++r) {
    if (table->item(r, 0)->text().startsWith("Выход 1: напряжение")) outputVoltage = r;
  }
  ASSERT_GE(outputVoltage, 0);
  const SimulationRow& row = rows[static_cast<std::size_t>(outputVoltage)];
  EXPECT_EQ(table->item(outputVoltage, 1)->text().toStdString(), row.design);
  EXPECT_EQ(table->item(outputVoltage, 2)->text().toStdString(), row.simulated);
  EXPECT_EQ(table->item(outputVoltage, 3)->text().toStdString(), row.difference);
  EXPECT_TRUE(table->item(outputVoltage, 2)->text().endsWith(" В"));
  EXPECT_TRUE(table->item(outputVoltage, 3)->text().endsWith(" %"));

  // The chart: the design's currents and the bench's, both over the same two periods.
  EXPECT_EQ(seriesNames(pictures), (QStringList{"Первичная, расчет", "Первичная, ngspice",
                                                "Выход 1, расчет", "Выход 1, ngspice"}));
  QChart* chart = pictures.chartView(CPicturesDlg::kSimulation)->chart();
  const double T = 1000 / window().session().design().inputs->F;  // µs
  for (QAbstractSeries* series : chart->series()) {
    SCOPED_TRACE(series->name().toStdString());
    const QList<QPointF> points = qobject_cast<QXYSeries*>(series)->points();
    ASSERT_GE(points.size(), 6);
    EXPECT_NEAR(points.front().x(), 0, T * 0.01);
    EXPECT_NEAR(points.back().x(), 2 * T, T * 0.01);
  }
  const auto* x = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).value(0));
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->titleText(), "t, мкс");
  EXPECT_TRUE(chart->title().contains("Umin")) << chart->title().toStdString();
  const QString saved = QString::fromStdString((folder.path() / "simulation.svg").string());
  EXPECT_TRUE(pictures.saveSvg(CPicturesDlg::kSimulation, saved));

  // The next computation is a new design: the tab is as it was before the simulation.
  click(kOptimize);
  EXPECT_FALSE(window().session().simulation().has_value());
  EXPECT_EQ(pictures.emptyText(CPicturesDlg::kSimulation), invitation);
  EXPECT_TRUE(pictures.simulationTable()->isHidden());
  EXPECT_EQ(pictures.simulationTable()->rowCount(), 0);
  EXPECT_TRUE(button->isEnabled());
}

// Nothing to run: without ngspice on PATH, or without a design, the button is disabled and the
// tab says why; a design again brings the button back.
TEST_F(SpiceWindow, NothingToSimulateDisablesTheButtonAndSaysWhy) {
  {
    const NoNgspiceOnPath noNgspice;
    open();
    CPicturesDlg& pictures = openSimulationTab();
    EXPECT_FALSE(pictures.simulateButton()->isEnabled());
    const QString text = pictures.emptyText(CPicturesDlg::kSimulation);
    EXPECT_EQ(text, QString::fromUtf8(kNoNgspiceText));
    EXPECT_TRUE(text.contains("пакет \"ngspice\"")) << text.toStdString();
    EXPECT_TRUE(pictures.simulationTable()->isHidden());
  }
  if (!ngspiceInstalled()) return;
  CPicturesDlg& pictures = *window().pictures();
  retype(kF, "abc");
  click(kOptimize);
  EXPECT_FALSE(pictures.simulateButton()->isEnabled());
  EXPECT_TRUE(pictures.emptyText(CPicturesDlg::kSimulation).startsWith("Нет расчета: "))
      << pictures.emptyText(CPicturesDlg::kSimulation).toStdString();
  retype(kF, "100");
  click(kOptimize);
  EXPECT_TRUE(pictures.simulateButton()->isEnabled());
}

// The README's picture of the tab after a simulation of the start-up design
// (tools/screenshot-simulation.sh).
TEST_F(SpiceWindow, Screenshot) {
  const QString output = qEnvironmentVariable("IMPULSOR_SIMULATION_SCREENSHOT");
  if (output.isEmpty()) GTEST_SKIP() << "IMPULSOR_SIMULATION_SCREENSHOT names no file";
  if (!ngspiceInstalled()) GTEST_SKIP() << "ngspice is not installed";
  open();
  CPicturesDlg& pictures = openSimulationTab();
  pictures.resize(1000, 820);
  QTest::mouseClick(pictures.simulateButton(), Qt::LeftButton);
  ASSERT_TRUE(window().session().simulation().has_value());
  QTest::qWait(200);  // the chart lays itself out
  ASSERT_TRUE(pictures.grab().save(output, "PNG"));
}

}  // namespace
}  // namespace impulsor::ui::test
