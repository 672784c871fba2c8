// The pictures window "Графики", opened from the menu bar: it shows the design on the main
// window, follows each computation, says why when there is nothing to draw, and saves every
// picture as SVG and PNG.
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QXYSeries>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>

#include "gui_test_support.h"
#include "impulsor_dlg.h"
#include "pictures_dlg.h"

namespace impulsor::ui::test {
namespace {

constexpr int kF = 1004, kN11 = 1097, kOptimize = 7;

class PicturesWindow : public MainWindowTest {
 protected:
  CPicturesDlg& openPictures() {
    open();
    QMenuBar* bar = window().menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {},
                      bar->actionGeometry(window().picturesAction()).center());
    EXPECT_NE(window().pictures(), nullptr);
    return *window().pictures();
  }
  // Every picture saved as SVG and PNG into the test's folder: both files readable.
  void expectEverySaved(CPicturesDlg& pictures) {
    for (int tab = 0; tab < CPicturesDlg::kTabCount; ++tab) {
      SCOPED_TRACE(tab);
      const QString base =
          QString::fromStdString((folder.path() / ("picture" + std::to_string(tab))).string());
      ASSERT_TRUE(pictures.saveSvg(tab, base + ".svg"));
      QFile svg(base + ".svg");
      ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
      const QByteArray text = svg.readAll();
      EXPECT_TRUE(text.startsWith("<?xml")) << text.left(40).toStdString();
      EXPECT_TRUE(text.contains("<svg"));
      ASSERT_TRUE(pictures.savePng(tab, base + ".png"));
      QImage image(base + ".png");
      ASSERT_FALSE(image.isNull());
      EXPECT_EQ(image.width(), 2 * CPicturesDlg::kSavedWidth);
      EXPECT_EQ(image.height(), 2 * CPicturesDlg::kSavedHeight);
    }
  }
  static int seriesCount(CPicturesDlg& pictures, int tab) {
    return static_cast<int>(pictures.chartView(tab)->chart()->series().size());
  }
};

const int kPlots[] = {CPicturesDlg::kPermeability, CPicturesDlg::kFluxDensity,
                      CPicturesDlg::kWaveforms, CPicturesDlg::kCoreLoss};

TEST_F(PicturesWindow, OpensBesideTheMainWindowWithEveryPictureOfTheDesign) {
  CPicturesDlg& pictures = openPictures();
  EXPECT_TRUE(pictures.isVisible());
  EXPECT_FALSE(pictures.isModal());
  EXPECT_EQ(pictures.windowTitle(), "Графики");
  EXPECT_EQ(pictures.tabs()->count(), CPicturesDlg::kTabCount);
  for (int tab : kPlots) {
    SCOPED_TRACE(tab);
    EXPECT_TRUE(pictures.emptyText(tab).isEmpty()) << pictures.emptyText(tab).toStdString();
    EXPECT_GE(seriesCount(pictures, tab), 2);
    EXPECT_FALSE(pictures.chartView(tab)->chart()->axes().isEmpty());
  }
  EXPECT_TRUE(pictures.emptyText(CPicturesDlg::kCrossSection).isEmpty());
  EXPECT_FALSE(pictures.crossSection().windings.empty());
  // The mouse over a curve reads its point out in the axes' own units.
  auto* curve = qobject_cast<QXYSeries*>(
      pictures.chartView(CPicturesDlg::kPermeability)->chart()->series().first());
  ASSERT_NE(curve, nullptr);
  emit curve->hovered(QPointF(12.5, 97.25), true);
  EXPECT_EQ(pictures.readout(), "H = 12.5 Э, µ/µi = 97.25 %");
  // The main window keeps working beside it.
  EXPECT_TRUE(window().isEnabled());
  expectEverySaved(pictures);
}

TEST_F(PicturesWindow, TheVoltageChoiceRedrawsTheCurrents) {
  CPicturesDlg& pictures = openPictures();
  const QString atUmin = pictures.chartView(CPicturesDlg::kWaveforms)->chart()->title();
  EXPECT_TRUE(atUmin.contains("Umin")) << atUmin.toStdString();
  pictures.voltageChoice()->setCurrentIndex(kAtUmax);
  const QString atUmax = pictures.chartView(CPicturesDlg::kWaveforms)->chart()->title();
  EXPECT_TRUE(atUmax.contains("Umax")) << atUmax.toStdString();
  EXPECT_GE(seriesCount(pictures, CPicturesDlg::kWaveforms), 2);  // primary and output 1
}

TEST_F(PicturesWindow, ARefusedInputEmptiesEveryPictureAndSaysWhy) {
  CPicturesDlg& pictures = openPictures();
  retype(kF, "abc");
  click(kOptimize);
  ASSERT_EQ(boxes.shown.size(), 1u);  // the refusal
  for (int tab = 0; tab < CPicturesDlg::kTabCount; ++tab) {
    SCOPED_TRACE(tab);
    EXPECT_TRUE(pictures.emptyText(tab).startsWith("Нет расчета: "))
        << pictures.emptyText(tab).toStdString();
  }
  for (int tab : kPlots) EXPECT_EQ(seriesCount(pictures, tab), 0) << tab;
  // An empty picture still saves, as its reason.
  expectEverySaved(pictures);
  // The next design brings the pictures back at once.
  retype(kF, "100");
  click(kOptimize);
  for (int tab : kPlots) EXPECT_TRUE(pictures.emptyText(tab).isEmpty()) << tab;
}

TEST_F(PicturesWindow, AnOverfilledWindowShowsTheWindingThatDoesNotFit) {
  CPicturesDlg& pictures = openPictures();
  retype(kN11, "1000");
  click(kOptimize);
  const CrossSectionPicture& section = pictures.crossSection();
  ASSERT_FALSE(section.empty);
  bool overflows = false;
  for (const WindingPicture& w : section.windings) overflows |= !w.fits && w.overflowTurns > 0;
  EXPECT_TRUE(overflows);
  // The magnetics were designed before the windings were laid.
  EXPECT_TRUE(pictures.emptyText(CPicturesDlg::kPermeability).isEmpty());
  pictures.tabs()->setCurrentIndex(CPicturesDlg::kCrossSection);
  expectEverySaved(pictures);
}

}  // namespace
}  // namespace impulsor::ui::test
