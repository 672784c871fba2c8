#include "pictures_dlg.h"

#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QXYSeries>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QSvgGenerator>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

#include "cross_section_painter.h"
#include "design_charts.h"
#include "message_boxes.h"

namespace impulsor::ui {

namespace {

// The file names the save picker proposes, after the core: what each picture shows.
const char* const kFileNames[] = {"проницаемость", "индукция", "токи", "потери", "сечение"};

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
      readout_(new QLabel),
      saveSvg_(new QPushButton(QStringLiteral("Сохранить SVG..."))),
      savePng_(new QPushButton(QStringLiteral("Сохранить PNG..."))) {
  setWindowTitle(QStringLiteral("Графики"));
  buildPlotTab(kPermeability, QStringLiteral("Проницаемость"));
  buildPlotTab(kFluxDensity, QStringLiteral("Индукция"));
  buildPlotTab(kWaveforms, QStringLiteral("Токи"));
  buildPlotTab(kCoreLoss, QStringLiteral("Потери в сердечнике"));
  crossSectionView_ = new CrossSectionView(crossSection_);
  tabs_->addTab(crossSectionView_, QStringLiteral("Сечение обмоток"));

  voltage_->addItems({QStringLiteral("при Umin"), QStringLiteral("при Unom"),
                      QStringLiteral("при Umax")});
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(new QLabel(QStringLiteral("Токи:")));
  bottom->addWidget(voltage_);
  bottom->addWidget(readout_, 1);
  bottom->addWidget(saveSvg_);
  bottom->addWidget(savePng_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_, 1);
  layout->addLayout(bottom);
  resize(820, 600);

  connect(voltage_, &QComboBox::currentIndexChanged, this, [this] { showPlots(); });
  connect(tabs_, &QTabWidget::currentChanged, this, [this] { readout_->clear(); });
  connect(saveSvg_, &QPushButton::clicked, this, [this] { save(true); });
  connect(savePng_, &QPushButton::clicked, this, [this] { save(false); });
  showDesign(Design{}, MaterialData{});  // nothing computed yet
}

void CPicturesDlg::buildPlotTab(int tab, const QString& title) {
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
  tabs_->addTab(page, title);
}

QChartView* CPicturesDlg::chartView(int tab) const {
  return tab == kCrossSection ? nullptr : views_[static_cast<std::size_t>(tab)];
}

const PictureState& CPicturesDlg::state(int tab) const {
  switch (tab) {
    case kPermeability: return permeability_;
    case kFluxDensity: return fluxDensity_;
    case kWaveforms: return waveforms_[static_cast<std::size_t>(voltage_->currentIndex())];
    case kCoreLoss: return coreLoss_;
    default: return crossSection_;
  }
}

QString CPicturesDlg::emptyText(int tab) const {
  const PictureState& s = state(tab);
  return s.empty ? QString::fromStdString(s.emptyText) : QString();
}

QString CPicturesDlg::readout() const { return readout_->text(); }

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

QChart* CPicturesDlg::newChart(int tab) const {
  switch (tab) {
    case kPermeability: return permeabilityChart(permeability_);
    case kFluxDensity: return fluxDensityChart(fluxDensity_);
    case kWaveforms:
      return waveformChart(waveforms_[static_cast<std::size_t>(voltage_->currentIndex())]);
    case kCoreLoss: return coreLossChart(coreLoss_);
    default: return nullptr;
  }
}

void CPicturesDlg::showPlots() {
  readout_->clear();
  for (int tab : {kPermeability, kFluxDensity, kWaveforms, kCoreLoss})
    showPlot(tab, newChart(tab), state(tab));
}

void CPicturesDlg::showPlot(int tab, QChart* chart, const PictureState& s) {
  QChartView* view = views_[static_cast<std::size_t>(tab)];
  QChart* old = view->chart();
  view->setChart(chart);  // the view takes the new chart; the old one is ours to delete
  delete old;
  for (QAbstractSeries* series : chart->series()) {
    if (auto* xy = qobject_cast<QXYSeries*>(series)) {
      connect(xy, &QXYSeries::hovered, this,
              [this, chart](const QPointF& point, bool over) { showHovered(point, over, chart); });
    }
  }
  empty_[static_cast<std::size_t>(tab)]->setText(QString::fromStdString(s.emptyText));
  pages_[static_cast<std::size_t>(tab)]->setCurrentIndex(s.empty ? 1 : 0);
}

void CPicturesDlg::showHovered(const QPointF& point, bool over, QChart* chart) {
  if (!over) return;
  const auto x = chart->axes(Qt::Horizontal);
  const auto y = chart->axes(Qt::Vertical);
  readout_->setText(axisReading(x.isEmpty() ? nullptr : x.first(), point.x()) +
                    QStringLiteral(", ") +
                    axisReading(y.isEmpty() ? nullptr : y.first(), point.y()));
}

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
  svg.setViewBox(QRect(0, 0, kSavedWidth, kSavedHeight));
  svg.setTitle(tabs_->tabText(tab));
  svg.setDescription(QStringLiteral("Impulsor: ") + QString::fromStdString(coreName_));
  QPainter painter;
  if (!painter.begin(&svg)) return false;
  paintPicture(painter, QRectF(0, 0, kSavedWidth, kSavedHeight), tab);
  return painter.end();
}

bool CPicturesDlg::savePng(int tab, const QString& path) const {
  // Twice the pixels of the SVG, with the same layout, for print.
  QImage image(kSavedWidth * 2, kSavedHeight * 2, QImage::Format_RGB32);
  image.setDevicePixelRatio(2);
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
  if (!proposed.isEmpty()) proposed += QLatin1Char(' ');
  proposed += QString::fromUtf8(kFileNames[tab]) + extension;
  const QString path = QFileDialog::getSaveFileName(
      this, svg ? QStringLiteral("Сохранить SVG") : QStringLiteral("Сохранить PNG"), proposed,
      svg ? QStringLiteral("Рисунок SVG (*.svg)") : QStringLiteral("Рисунок PNG (*.png)"));
  if (path.isEmpty()) return;
  if (!(svg ? saveSvg(tab, path) : savePng(tab, path)))
    QMessageBox::warning(this, QString::fromUtf8(msg::kWarning),
                         QStringLiteral("Не удалось записать файл \"%1\"").arg(path));
}

}  // namespace impulsor::ui
