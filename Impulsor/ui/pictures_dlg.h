// The pictures window "Графики": the permeability and flux-density curves, the currents over a
// period, the specific core loss and the winding cross-section of the design on the main
// window, one tab each, and the design checked by the circuit simulator ngspice. It is not
// modal: the main window hands it every design as soon as it is shown, and each picture follows
// at once. Each picture can be saved as SVG and as PNG.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

#include "design_pictures.h"
#include "spice_simulation.h"

class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QPainter;
class QPushButton;
class QRectF;
class QStackedWidget;
class QTabWidget;
class QTableWidget;

namespace impulsor::ui {

class CPicturesDlg final : public QWidget {
  Q_OBJECT

 public:
  enum Tab {
    kPermeability,
    kFluxDensity,
    kWaveforms,
    kCoreLoss,
    kCrossSection,
    kSimulation,
    kTabCount
  };
  // The size a picture is saved at, in pixels (a PNG twice as many).
  static constexpr int kSavedWidth = 900, kSavedHeight = 600;

  explicit CPicturesDlg(QWidget* parent = nullptr);

  // The window's own texts in the language of the moment: title, tabs, buttons, lists and the
  // comparison's headers. The pictures and what the tabs say follow the next showDesign and
  // showSimulation.
  void retranslate();

  // The pictures of this design; material: the series the design was computed with.
  void showDesign(const Design& design, const MaterialData& material);
  // The tab "Моделирование": the session's simulation of this design (none until the engineer
  // asks for one, and none again after the next computation) and the rows comparing it with the
  // design. Without ngspice, or without the currents of a design, it says why and its button
  // stays disabled.
  void showSimulation(const Design& design, const std::optional<Simulation>& simulation,
                      const std::vector<SimulationRow>& rows);

  QTabWidget* tabs() const { return tabs_; }
  // The chart view of a plot's tab; nullptr for the cross-section.
  QChartView* chartView(int tab) const;
  // What a tab says instead of its picture; empty when the picture is drawn.
  QString emptyText(int tab) const;
  QComboBox* voltageChoice() const { return voltage_; }
  QPushButton* saveSvgButton() const { return saveSvg_; }
  QPushButton* savePngButton() const { return savePng_; }
  QPushButton* simulateButton() const { return simulate_; }
  QTableWidget* simulationTable() const { return simulationTable_; }
  // The value under the mouse on the current plot.
  QString readout() const;
  const CrossSectionPicture& crossSection() const { return crossSection_; }

  // The picture of a tab into a file; false when it could not be written.
  bool saveSvg(int tab, const QString& path) const;
  bool savePng(int tab, const QString& path) const;

 signals:
  // "Моделировать в ngspice": the main window runs the simulation and shows the result here.
  void simulateRequested();

 private:
  // A plot's page: its chart, or the text saying why there is none.
  QStackedWidget* plotPage(int tab);
  void buildPlotTab(int tab);
  void buildSimulationTab();
  void showPlots();
  void showPlot(int tab, QChart* chart, const PictureState& state);
  // A new chart of a tab's picture (the caller owns it); nullptr for the cross-section.
  QChart* newChart(int tab) const;
  const PictureState& state(int tab) const;
  void paintPicture(QPainter& painter, const QRectF& target, int tab) const;
  void showHovered(const QPointF& point, bool over, QChart* chart);
  void save(bool svg);

  QTabWidget* tabs_;
  std::array<QStackedWidget*, kTabCount> pages_{};
  std::array<QChartView*, kTabCount> views_{};
  std::array<QLabel*, kTabCount> empty_{};
  QWidget* crossSectionView_ = nullptr;
  QComboBox* voltage_;
  QLabel* currentsLabel_;
  QLabel* readout_;
  QPushButton* saveSvg_;
  QPushButton* savePng_;
  QPushButton* simulate_ = nullptr;
  QTableWidget* simulationTable_ = nullptr;

  PermeabilityPicture permeability_;
  FluxDensityPicture fluxDensity_;
  std::array<WaveformPicture, 3> waveforms_;
  CoreLossPicture coreLoss_;
  CrossSectionPicture crossSection_;
  // The design's waveforms at Umin the simulation is drawn over, and the simulation when shown.
  WaveformPicture simulatedDesign_;
  std::optional<Simulation> simulation_;
  PictureState simulationState_;
  std::string coreName_;
};

}  // namespace impulsor::ui
