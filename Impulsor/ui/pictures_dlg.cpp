/*
 * The pictures window's widgets and how its pictures get drawn and saved. The constructor builds
 * six tabs in the order of Tab: four chart pages, the cross-section widget and the simulation
 * page. plotPage registers each chart page in pages_, views_ and empty_ by its tab index.
 * showDesign and showSimulation store the picture states; showPlot then swaps a fresh chart from
 * newChart into the tab's view, or turns the page to its text. Saving does not use the views:
 * paintPicture draws the chosen tab again, with its own chart, into an SVG generator or an image.
 */
#include "pictures_dlg.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QSvgGenerator>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QXYSeries>
#include <iterator>
#include <memory>

#include "cross_section_painter.h"
#include "design_charts.h"
#include "message_boxes.h"
#include "translation.h"

namespace impulsor::ui {

namespace {

using i18n::N_;
using i18n::translate;

QString qs(const char* utf8) { return QString::fromUtf8(utf8); }

// The tabs' titles, in the order of CPicturesDlg::Tab.
const char* const kTabTitles[] = {
    N_("Проницаемость"),       N_("Индукция"),        N_("Токи"),
    N_("Потери в сердечнике"), N_("Сечение обмоток"), N_("Моделирование")};
static_assert(std::size(kTabTitles) == CPicturesDlg::kTabCount);

// The file names the save picker proposes, after the core: what each picture shows.
const char* const kFileNames[] = {N_("проницаемость"), N_("индукция"), N_("токи"),
                                  N_("потери"),        N_("сечение"),  N_("моделирование")};

// The entries of the currents' list, in the order kAtUmin, kAtUnom, kAtUmax.
const char* const kVoltages[] = {N_("при Umin"), N_("при Unom"), N_("при Umax")};

// What the tab "Моделирование" says before the engineer asks for a simulation.
const char* const kNotSimulated =
    N_("Нажмите \"Моделировать в ngspice\": схема испытаний с моделью трансформатора будет "
       "рассчитана при Umin, Unom и Umax, и ее напряжения и токи встанут рядом с расчетными.");

// The comparison's columns: the quantity, the design's figure, the simulated one, the difference.
const char* const kSimulationColumns[] = {N_("Величина"), N_("Расчет"), "ngspice", N_("Разница")};

// Holds a reference to the dialog's crossSection_, not a copy, so update() after showDesign
// assigns that member repaints the new picture.
class CrossSectionView final : public QWidget {
 public:
  explicit CrossSectionView(const CrossSectionPicture& picture) : picture_(picture) {
    setMinimumSize(320, 240);
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    paintCrossSection(painter, QRectF(rect()), picture_);
  }

 private:
  const CrossSectionPicture& picture_;
};

// "H, Э" and 12.3 give "H = 12.30 Э": the axis's own name and unit.
QString axisReading(const QAbstractAxis* axis, double value) {
  const QString title = axis ? axis->titleText() : QString();
  // With no ", " in the title, "H" and 12.3 give "H = 12.3"; with no axis at all the reading is "
  // = 12.3".
  const qsizetype comma = title.indexOf(QStringLiteral(", "));
  const QString number = QString::number(value, 'g', 4);
  if (comma < 0) return title + QStringLiteral(" = ") + number;
  return title.left(comma) + QStringLiteral(" = ") + number + QLatin1Char(' ') +
         title.mid(comma + 2);
}

}  // namespace

CPicturesDlg::CPicturesDlg(QWidget* parent)
    : QWidget(parent, Qt::Window),
      tabs_(new QTabWidget),
      voltage_(new QComboBox),
      currentsLabel_(new QLabel),
      readout_(new QLabel),
      saveSvg_(new QPushButton),
      savePng_(new QPushButton) {
  // The controls are made without texts; retranslate gives them theirs, then and at every
  // change of the language.
  buildPlotTab(kPermeability);
  buildPlotTab(kFluxDensity);
  buildPlotTab(kWaveforms);
  buildPlotTab(kCoreLoss);
  crossSectionView_ = new CrossSectionView(crossSection_);
  tabs_->addTab(crossSectionView_, QString());
  buildSimulationTab();

  // Three blank entries, one per voltage, whose texts retranslate fills; an entry's index is the
  // index into waveforms_ that state and newChart read.
  for (std::size_t k = 0; k < std::size(kVoltages); ++k) voltage_->addItem(QString());
  // Needs simulate_ and simulationTable_, so it can only run after buildSimulationTab.
  retranslate();
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(currentsLabel_);
  bottom->addWidget(voltage_);
  bottom->addWidget(readout_, 1);
  bottom->addWidget(saveSvg_);
  bottom->addWidget(savePng_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_, 1);
  layout->addLayout(bottom);
  resize(820, 600);

  // Only the currents' chart depends on the choice, but showPlots rebuilds all four plots.
  connect(voltage_, &QComboBox::currentIndexChanged, this, [this] { showPlots(); });
  connect(tabs_, &QTabWidget::currentChanged, this, [this] { readout_->clear(); });
  connect(saveSvg_, &QPushButton::clicked, this, [this] { save(true); });
  connect(savePng_, &QPushButton::clicked, this, [this] { save(false); });
  connect(simulate_, &QPushButton::clicked, this, &CPicturesDlg::simulateRequested);
  // With an empty design each picture gets its own empty text, so every page shows text, not a
  // chart, until the main window sends a design.
  showDesign(Design{}, MaterialData{});  // nothing computed yet
  showSimulation(Design{}, std::nullopt, {});
}

// Index 0 of the page is the chart and index 1 the text, as showPlot's setCurrentIndex expects.
// The cross-section tab never gets a page here, so its slots in the three arrays stay null.
QStackedWidget* CPicturesDlg::plotPage(int tab) {
  auto* page = new QStackedWidget;
  auto* view = new QChartView;
  view->setRenderHint(QPainter::Antialiasing);
  auto* empty = new QLabel;
  empty->setAlignment(Qt::AlignCenter);
  empty->setWordWrap(true);
  empty->setAutoFillBackground(true);
  empty->setPalette(QPalette(Qt::white));
  page->addWidget(view);
  page->addWidget(empty);
  pages_[static_cast<std::size_t>(tab)] = page;
  views_[static_cast<std::size_t>(tab)] = view;
  empty_[static_cast<std::size_t>(tab)] = empty;
  return page;
}

void CPicturesDlg::retranslate() {
  setWindowTitle(qs(translate("Графики")));
  // kTabTitles is indexed by Tab, which the static_assert ties to kTabCount.
  for (int tab = 0; tab < kTabCount; ++tab) tabs_->setTabText(tab, qs(translate(kTabTitles[tab])));
  for (int k = 0; k < voltage_->count(); ++k) voltage_->setItemText(k, qs(translate(kVoltages[k])));
  currentsLabel_->setText(qs(translate("Токи:")));
  saveSvg_->setText(qs(translate("Сохранить SVG...")));
  savePng_->setText(qs(translate("Сохранить PNG...")));
  simulate_->setText(qs(translate("Моделировать в ngspice")));
  QStringList headers;
  for (const char* column : kSimulationColumns) headers << qs(translate(column));
  simulationTable_->setHorizontalHeaderLabels(headers);
}

void CPicturesDlg::buildPlotTab(int tab) { tabs_->addTab(plotPage(tab), QString()); }

void CPicturesDlg::buildSimulationTab() {
  simulate_ = new QPushButton;
  // The column count comes from kSimulationColumns, so retranslate's headers and showSimulation's
  // four texts per row line up with it.
  simulationTable_ = new QTableWidget(0, static_cast<int>(std::size(kSimulationColumns)));
  simulationTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  simulationTable_->verticalHeader()->hide();
  simulationTable_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  simulationTable_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  for (int column = 1; column < simulationTable_->columnCount(); ++column)
    simulationTable_->horizontalHeader()->setSectionResizeMode(column,
                                                               QHeaderView::ResizeToContents);
  auto* top = new QHBoxLayout;
  top->addWidget(simulate_);
  top->addStretch(1);
  // The table is hidden while there is nothing to compare: the text takes its room.
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(top);
  // The chart takes three parts of the page's spare height, the table two.
  layout->addWidget(plotPage(kSimulation), 3);
  layout->addWidget(simulationTable_, 2);
  tabs_->addTab(page, QString());
}

QChartView* CPicturesDlg::chartView(int tab) const {
  // views_ holds null at kCrossSection anyway; this check makes that answer explicit.
  return tab == kCrossSection ? nullptr : views_[static_cast<std::size_t>(tab)];
}

const PictureState& CPicturesDlg::state(int tab) const {
  switch (tab) {
    case kPermeability: return permeability_;
    case kFluxDensity: return fluxDensity_;
    // The constructor fills the list with three entries, so the index is one of kAtUmin, kAtUnom,
    // kAtUmax.
    case kWaveforms: return waveforms_[static_cast<std::size_t>(voltage_->currentIndex())];
    case kCoreLoss: return coreLoss_;
    case kSimulation: return simulationState_;
    default: return crossSection_;
  }
}

QString CPicturesDlg::emptyText(int tab) const {
  const PictureState& s = state(tab);
  return s.empty ? QString::fromStdString(s.emptyText) : QString();
}

QString CPicturesDlg::readout() const { return readout_->text(); }

// All pictures are computed at once, so a tab shows the new design whether or not it is current.
// The core's name is kept for the proposed file names and the SVG description.
void CPicturesDlg::showDesign(const Design& design, const MaterialData& material) {
  permeability_ = permeabilityPicture(design, material);
  fluxDensity_ = fluxDensityPicture(design, material);
  for (int at : {kAtUmin, kAtUnom, kAtUmax})
    waveforms_[static_cast<std::size_t>(at)] = waveformPicture(design, at);
  coreLoss_ = coreLossPicture(design, material);
  crossSection_ = crossSectionPicture(design);
  coreName_ = design.core ? design.core->name : std::string();
  showPlots();
  crossSectionView_->update();
}

// Each call builds a new chart; the views and paintPicture each own the one they get. The
// simulation chart draws the design's currents at Umin, over the simulated ones, or over empty
// waveforms when there is no simulation.
QChart* CPicturesDlg::newChart(int tab) const {
  switch (tab) {
    case kPermeability: return permeabilityChart(permeability_);
    case kFluxDensity: return fluxDensityChart(fluxDensity_);
    case kWaveforms:
      return waveformChart(waveforms_[static_cast<std::size_t>(voltage_->currentIndex())]);
    case kCoreLoss: return coreLossChart(coreLoss_);
    case kSimulation:
      return simulationChart(simulatedDesign_,
                             simulation_ ? simulation_->atUmin : SimulatedWaveforms{});
    default: return nullptr;
  }
}

// The checks run in order, so the first reason wins: a design without currents is reported before
// a missing ngspice. For example, without ngspice and with a design lacking currents, the tab
// shows the design's own text.
void CPicturesDlg::showSimulation(const Design& design,
                                  const std::optional<Simulation>& simulation,
                                  const std::vector<SimulationRow>& rows) {
  simulatedDesign_ = waveformPicture(design, kAtUmin);
  simulation_.reset();
  // ngspice is looked for at every design: it may have been installed while the program runs.
  const bool installed = ngspiceInstalled();
  simulate_->setEnabled(installed && !simulatedDesign_.empty);
  // Only the last branch below marks the state drawn and keeps the simulation.
  simulationState_ = PictureState{};
  if (simulatedDesign_.empty)
    simulationState_.emptyText = simulatedDesign_.emptyText;
  else if (!installed)
    simulationState_.emptyText = translate(kNoNgspiceText);
  else if (!simulation)
    simulationState_.emptyText = translate(kNotSimulated);
  else if (simulation->problem)
    simulationState_.emptyText = *simulation->problem;
  else {
    simulationState_.empty = false;
    simulation_ = simulation;
  }
  // The chart is drawn before the table, so even a page with no simulation gets its text.
  showPlot(kSimulation, newChart(kSimulation), simulationState_);

  // Rows from an earlier simulation are dropped before the table is hidden or filled again.
  simulationTable_->setRowCount(0);
  if (simulationState_.empty) {
    simulationTable_->hide();
    return;
  }
  simulationTable_->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < simulationTable_->rowCount(); ++r) {
    const SimulationRow& row = rows[static_cast<std::size_t>(r)];
    // One pointer per column, in the order of kSimulationColumns.
    const std::string* texts[] = {&row.quantity, &row.design, &row.simulated, &row.difference};
    for (int column = 0; column < simulationTable_->columnCount(); ++column) {
      auto* cell = new QTableWidgetItem(QString::fromStdString(*texts[column]));
      // The figures are right-aligned; the quantity's name in column 0 keeps the default.
      if (column > 0) cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      simulationTable_->setItem(r, column, cell);
    }
  }
  simulationTable_->show();
}

// The reading belongs to a chart about to be deleted. The cross-section repaints itself and the
// simulation tab is drawn by showSimulation, so only four tabs are rebuilt here.
void CPicturesDlg::showPlots() {
  readout_->clear();
  for (int tab : {kPermeability, kFluxDensity, kWaveforms, kCoreLoss})
    showPlot(tab, newChart(tab), state(tab));
}

void CPicturesDlg::showPlot(int tab, QChart* chart, const PictureState& s) {
  QChartView* view = views_[static_cast<std::size_t>(tab)];
  QChart* old = view->chart();
  // Deleting the old chart also ends its series' hover connections, so a reading never comes from
  // a chart no longer shown.
  view->setChart(chart);  // the view takes the new chart; the old one is ours to delete
  delete old;
  for (QAbstractSeries* series : chart->series()) {
    if (auto* xy = qobject_cast<QXYSeries*>(series)) {
      // The lambda keeps the chart so the reading uses that chart's own axes.
      connect(xy, &QXYSeries::hovered, this,
              [this, chart](const QPointF& point, bool over) { showHovered(point, over, chart); });
    }
  }
  empty_[static_cast<std::size_t>(tab)]->setText(QString::fromStdString(s.emptyText));
  // Page index 1 is the text, 0 the chart, as plotPage added them.
  pages_[static_cast<std::size_t>(tab)]->setCurrentIndex(s.empty ? 1 : 0);
}

void CPicturesDlg::showHovered(const QPointF& point, bool over, QChart* chart) {
  // Leaving a point keeps the last reading on screen until another point or a tab change.
  if (!over) return;
  const auto x = chart->axes(Qt::Horizontal);
  const auto y = chart->axes(Qt::Vertical);
  readout_->setText(axisReading(x.isEmpty() ? nullptr : x.first(), point.x()) +
                    QStringLiteral(", ") +
                    axisReading(y.isEmpty() ? nullptr : y.first(), point.y()));
}

// Drawn again for each file: the chart is built for this painting alone and freed when it ends, so
// the chart on screen is left untouched.
void CPicturesDlg::paintPicture(QPainter& painter, const QRectF& target, int tab) const {
  if (tab == kCrossSection) {
    paintCrossSection(painter, target, crossSection_);
    return;
  }
  const PictureState& s = state(tab);
  if (s.empty) {
    paintEmptyState(painter, target, s.emptyText);
    return;
  }
  const std::unique_ptr<QChart> chart(newChart(tab));
  paintChart(painter, target, *chart);
}

bool CPicturesDlg::saveSvg(int tab, const QString& path) const {
  QSvgGenerator svg;
  svg.setFileName(path);
  svg.setSize(QSize(kSavedWidth, kSavedHeight));
  // A view box equal to the size gives the picture the same 900 by 600 coordinates as the target
  // rectangle.
  svg.setViewBox(QRect(0, 0, kSavedWidth, kSavedHeight));
  svg.setTitle(tabs_->tabText(tab));
  svg.setDescription(QStringLiteral("Impulsor: ") + QString::fromStdString(coreName_));
  QPainter painter;
  // begin fails when the generator cannot open its file; the caller then warns about the path.
  if (!painter.begin(&svg)) return false;
  paintPicture(painter, QRectF(0, 0, kSavedWidth, kSavedHeight), tab);
  return painter.end();
}

bool CPicturesDlg::savePng(int tab, const QString& path) const {
  // Twice the pixels of the SVG, with the same layout, for print.
  QImage image(kSavedWidth * 2, kSavedHeight * 2, QImage::Format_RGB32);
  // At ratio 2 the painter works in 900 by 600 logical units, which fill the 1800 by 1200 pixels,
  // so the layout matches the SVG.
  image.setDevicePixelRatio(2);
  // The image's pixels are not set when it is made; the fill gives the white background.
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paintPicture(painter, QRectF(0, 0, kSavedWidth, kSavedHeight), tab);
  }
  return image.save(path, "PNG");
}

void CPicturesDlg::save(bool svg) {
  const int tab = tabs_->currentIndex();
  const QString extension = svg ? QStringLiteral(".svg") : QStringLiteral(".png");
  QString proposed = QString::fromStdString(coreName_);
  // The core name is followed by a space only when there is one: a design with no core proposes
  // "индукция.png" on the induction tab.
  if (!proposed.isEmpty()) proposed += QLatin1Char(' ');
  proposed += qs(translate(kFileNames[tab])) + extension;
  const QString path = QFileDialog::getSaveFileName(
      this, svg ? qs(translate("Сохранить SVG")) : qs(translate("Сохранить PNG")), proposed,
      svg ? qs(translate("Рисунок SVG (*.svg)")) : qs(translate("Рисунок PNG (*.png)")));
  // An empty path means the picker was cancelled; nothing is written and nothing is said.
  if (path.isEmpty()) return;
  if (!(svg ? saveSvg(tab, path) : savePng(tab, path)))
    QMessageBox::warning(this, qs(translate(msg::kWarning)),
                         qs(translate("Не удалось записать файл \"%1\"")).arg(path));
}

}  // namespace impulsor::ui
