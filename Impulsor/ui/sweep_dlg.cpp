#include "sweep_dlg.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QScatterSeries>
#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>

#include "impulsor_session.h"
#include "message_boxes.h"
#include "sweep_chart.h"
#include "text_file.h"
#include "translation.h"
#include "window_rows.h"

namespace impulsor::ui {

namespace {

using i18n::N_;
using i18n::translate;

QString qs(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// What every point runs, in the order of CSweepDlg::PointAction.
const char* const kActions[] = {N_("Автоматический выбор магнитопровода и его расчет"),
                                N_("Расчет выбранного магнитопровода"), N_("Старт оптимизации"),
                                N_("Уточненный расчет")};

// What the state line says while nothing else is to be said.
const char* const kClickToLoad =
    N_("Щелчок по строке таблицы или по точке графика переносит расчет в главное окно.");

// The sweep's copy of the main window's state answers its boxes itself: no point shows a box.
class QuietBoxes final : public MessageBoxes {
 public:
  MessageAnswer show(std::string_view, std::string_view, MessageButtons) override {
    return MessageAnswer::Ok;
  }
};

// The numeric inputs in the order the window shows them, each with its label.
struct SweptInput {
  std::string key;
  QString title;
};

std::vector<SweptInput> sweptInputs() {
  const std::vector<std::string> keys = sweepKeys();
  std::vector<SweptInput> inputs;
  for (const auto rows :
       {converterInputRows(), outputInputRows(), automaticInputRows(), optimizationInputRows()}) {
    for (const InputRow& row : rows) {
      const int count = static_cast<int>(
          std::count_if(row.keys.begin(), row.keys.end(), [](auto k) { return !k.empty(); }));
      for (const std::string_view key : row.keys) {
        if (key.empty() || std::find(keys.begin(), keys.end(), key) == keys.end()) continue;
        QString title = qs(translate(row.label));
        if (!row.unit.empty()) title += QStringLiteral(", ") + qs(translate(row.unit));
        // A row of several fields names the field by its key, as the design file does.
        if (count > 1) title += QStringLiteral(" — ") + qs(key);
        inputs.push_back({std::string(key), title});
      }
    }
  }
  return inputs;
}

// The title of a swept input, as the list names it now; empty for a key it does not list.
QString inputTitle(const std::string& key) {
  for (const SweptInput& input : sweptInputs()) {
    if (input.key == key) return input.title;
  }
  return {};
}

// "100" and "0,45" as the engineer types them; nullopt when the text is no number.
std::optional<double> parseNumber(QString text) {
  text = text.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double value = text.toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

QString numberText(double value) { return QString::number(value, 'g', 6); }

// What the status of a point means for its design.
QString statusText(const SweepRow& row) {
  const std::optional<Status>& status = row.status;
  // An optimization gives no status: its design is there or not.
  if (!status) return qs(row.designed ? translate("расчет выполнен") : translate("нет расчета"));
  const QString code = QString::number(static_cast<int>(*status));
  if (*status == Status::Complete) return qs(translate("%1: расчет выполнен")).arg(code);
  if (isDesigned(*status)) return qs(translate("%1: выполнен, предел превышен")).arg(code);
  return qs(translate("%1: расчет не выполнен")).arg(code);
}

// What a point runs after its value is typed. The recalculation names the core the sweep started
// on, so that a row loads onto that core whichever the main window shows since.
SweepAction pointAction(CSweepDlg::PointAction action, int core) {
  switch (action) {
    case CSweepDlg::kRecalculateCore:
      return [core](ImpulsorSession& s) { s.chooseCore(core); };
    case CSweepDlg::kOptimization:
      return [](ImpulsorSession& s) { s.optimize(); };
    case CSweepDlg::kRefine:
      return [](ImpulsorSession& s) { s.refine(); };
    default:
      return [](ImpulsorSession& s) { s.automaticSelection(); };
  }
}

QString inputText(const DesignInputs& inputs, const InputKey& key) {
  return key.text ? qs(inputs.*(key.text)) : QString::number(inputs.*(key.number));
}

// The inputs the engineer changed (now differs from before) that a load replaces by the sweep's
// (now differs from start), as "U21 = 12 (было 15)"; the swept keys get the row's value anyway.
QStringList replacedInputs(const DesignInputs& before, const DesignInputs& now,
                           const DesignInputs& start, const SweepRequest& request) {
  QStringList replaced;
  for (const InputKey& key : kInputKeys) {
    const auto swept = [&key](const SweepAxis& axis) { return axis.key == key.name; };
    if (std::any_of(request.axes.begin(), request.axes.end(), swept)) continue;
    const QString was = inputText(now, key);
    if (was == inputText(before, key) || was == inputText(start, key)) continue;
    replaced << qs(translate("%1 = %2 (было %3)")).arg(qs(key.name), inputText(start, key), was);
  }
  return replaced;
}

}  // namespace

// The rows of a sweep as a table: the value typed, the status, the first message, the columns.
class SweepTableModel final : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  void show(const SweepResult* result, const QString& valueTitle) {
    beginResetModel();
    result_ = result;
    valueTitle_ = valueTitle;
    columns_.clear();
    if (result_) {
      for (const std::string& name : result_->columns) columns_.push_back(findSweepColumn(name));
    }
    endResetModel();
  }

  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() || !result_ ? 0 : static_cast<int>(result_->rows.size());
  }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() || !result_
               ? 0
               : CSweepDlg::kFirstResultColumn + static_cast<int>(columns_.size());
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!result_ || !index.isValid()) return {};
    const SweepRow& row = result_->rows[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    if (role == Qt::TextAlignmentRole) {
      const bool text = column == CSweepDlg::kMessageColumn || column == CSweepDlg::kStatusColumn ||
                        (column >= CSweepDlg::kFirstResultColumn && columns_[cell(column)] &&
                         columns_[cell(column)]->unit.empty());
      return QVariant::fromValue(Qt::AlignVCenter | (text ? Qt::AlignLeft : Qt::AlignRight));
    }
    if (role == Qt::ForegroundRole && column == CSweepDlg::kStatusColumn && !row.designed)
      return QColor(0xb0, 0x00, 0x20);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    switch (column) {
      case CSweepDlg::kValueColumn:
        return qs(row.typed.empty() ? "" : row.typed.front());
      case CSweepDlg::kStatusColumn:
        return statusText(row);
      case CSweepDlg::kMessageColumn: {
        // A message of several lines reads as one in its cell; its tip keeps the lines.
        const QString message = qs(row.message);
        return role == Qt::ToolTipRole
                   ? message
                   : QString(message).replace(QLatin1Char('\n'), QLatin1Char(' '));
      }
      default:
        break;
    }
    const SweepCell& value = row.cells[cell(column)];
    if (const double* number = std::get_if<double>(&value)) return numberText(*number);
    if (const std::string* text = std::get_if<std::string>(&value)) return qs(*text);
    return {};
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation == Qt::Vertical)
      return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    switch (section) {
      case CSweepDlg::kValueColumn:
        return valueTitle_;
      case CSweepDlg::kStatusColumn:
        return qs(translate("Состояние"));
      case CSweepDlg::kMessageColumn:
        return qs(translate("Сообщение"));
      default:
        break;
    }
    const SweepColumn* column = columns_[cell(section)];
    if (!column) return {};
    // The header names the column as the CSV does; its tip says what it is.
    if (role == Qt::ToolTipRole) return sweepColumnTitle(*column);
    const QString unit = sweepUnit(column->unit);
    return qs(column->name) + (unit.isEmpty() ? QString() : QStringLiteral(", ") + unit);
  }

 private:
  static std::size_t cell(int column) {
    return static_cast<std::size_t>(column - CSweepDlg::kFirstResultColumn);
  }

  const SweepResult* result_ = nullptr;
  QString valueTitle_;
  std::vector<const SweepColumn*> columns_;
};

// What a running sweep owns: the worker reads and writes only this, never a widget.
struct CSweepDlg::Job {
  QuietBoxes boxes;
  std::optional<ImpulsorSession> start;
  Origin origin;
  std::atomic<bool> cancel{false};
  SweepResult result;
  std::string error;
};

CSweepDlg::CSweepDlg(StartState start, Perform perform, QWidget* parent)
    : QWidget(parent, Qt::Window),
      start_(std::move(start)),
      perform_(std::move(perform)),
      inputLabel_(new QLabel),
      rangeLabel_(new QLabel),
      fromLabel_(new QLabel),
      toLabel_(new QLabel),
      stepLabel_(new QLabel),
      actionLabel_(new QLabel),
      resultsLabel_(new QLabel),
      input_(new QComboBox),
      from_(new QLineEdit),
      to_(new QLineEdit),
      step_(new QLineEdit),
      results_(new QListWidget),
      action_(new QComboBox),
      run_(new QPushButton),
      cancel_(new QPushButton),
      save_(new QPushButton),
      progress_(new QProgressBar),
      state_(new QLabel),
      table_(new QTableView),
      chart_(new QChartView),
      model_(new SweepTableModel(this)) {
  // The controls' texts come with retranslate, at the end.
  for (const SweptInput& input : sweptInputs())
    input_->addItem(input.title, QString::fromStdString(input.key));
  const auto& defaults = defaultSweepColumns();
  for (const SweepColumn& column : sweepColumns()) {
    auto* item = new QListWidgetItem(results_);
    item->setData(Qt::UserRole, QString::fromStdString(column.name));
    item->setToolTip(qs(column.name));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // The table shows every point's status in a column of its own.
    const bool chosen = column.name != "status" &&
                        std::find(defaults.begin(), defaults.end(), column.name) != defaults.end();
    item->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
  }
  for (std::size_t k = 0; k < std::size(kActions); ++k) action_->addItem(QString());

  layOut();

  connect(input_, &QComboBox::currentIndexChanged, this, [this] { proposeRange(); });
  connect(run_, &QPushButton::clicked, this, [this] { run(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { cancel(); });
  connect(save_, &QPushButton::clicked, this, [this] { save(); });
  connect(table_, &QTableView::clicked, this,
          [this](const QModelIndex& index) { loadRow(index.row()); });

  setRunning(false);
  save_->setEnabled(false);
  progress_->setRange(0, 1);
  progress_->setValue(0);
  say([] { return qs(translate(kClickToLoad)); });
  proposeRange();
  retranslate();
}

void CSweepDlg::retranslate() {
  setWindowTitle(qs(translate("Зависимость")));
  inputLabel_->setText(qs(translate("Величина:")));
  rangeLabel_->setText(qs(translate("Диапазон:")));
  fromLabel_->setText(qs(translate("от")));
  toLabel_->setText(qs(translate("до")));
  stepLabel_->setText(qs(translate("шаг")));
  actionLabel_->setText(qs(translate("В каждой точке:")));
  resultsLabel_->setText(qs(translate("Результаты:")));
  run_->setText(qs(translate("Рассчитать")));
  cancel_->setText(qs(translate("Отмена")));
  save_->setText(qs(translate("Сохранить CSV...")));
  // The entries keep their places, so the choices stay as they are.
  const std::vector<SweptInput> inputs = sweptInputs();
  for (int i = 0; i < input_->count() && i < static_cast<int>(inputs.size()); ++i)
    input_->setItemText(i, inputs[static_cast<std::size_t>(i)].title);
  for (int i = 0; i < results_->count(); ++i) {
    QListWidgetItem* item = results_->item(i);
    if (const SweepColumn* column =
            findSweepColumn(item->data(Qt::UserRole).toString().toStdString()))
      item->setText(sweepColumnTitle(*column));
  }
  for (int i = 0; i < action_->count(); ++i)
    action_->setItemText(i, qs(translate(kActions[static_cast<std::size_t>(i)])));
  // The sweep shown names its input in the table and on the plot.
  if (!origin_.request.axes.empty()) {
    if (const QString title = inputTitle(origin_.request.axes.front().key); !title.isEmpty())
      origin_.title = title;
  }
  showResult();
  state_->setText(stateWords_());
}

void CSweepDlg::say(Words words) {
  stateWords_ = std::move(words);
  state_->setText(stateWords_());
}

void CSweepDlg::layOut() {
  auto* form = new QFormLayout;
  form->addRow(inputLabel_, input_);
  auto* range = new QHBoxLayout;
  range->addWidget(fromLabel_);
  range->addWidget(from_);
  range->addWidget(toLabel_);
  range->addWidget(to_);
  range->addWidget(stepLabel_);
  range->addWidget(step_);
  form->addRow(rangeLabel_, range);
  form->addRow(actionLabel_, action_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(run_);
  buttons->addWidget(cancel_);
  buttons->addWidget(progress_, 1);
  buttons->addWidget(save_);
  state_->setWordWrap(true);
  // Room for the longest thing it says, the inputs a loaded row replaced, beside the results.
  state_->setMinimumHeight(kStateLines * state_->fontMetrics().lineSpacing());
  auto* request = new QVBoxLayout;
  request->addLayout(form);
  request->addLayout(buttons);
  request->addWidget(state_);
  request->addStretch(1);
  // The results to choose beside the request, so that the plot and the table keep the height.
  auto* chosen = new QVBoxLayout;
  chosen->addWidget(resultsLabel_);
  chosen->addWidget(results_);
  results_->setFixedHeight(150);
  auto* top = new QHBoxLayout;
  top->addLayout(request, 3);
  top->addLayout(chosen, 2);

  chart_->setRenderHint(QPainter::Antialiasing);
  chart_->setMinimumHeight(260);
  table_->setModel(model_);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  table_->horizontalHeader()->setResizeContentsPrecision(50);
  auto* split = new QSplitter(Qt::Vertical);
  split->addWidget(chart_);
  split->addWidget(table_);
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 2);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(split, 1);
  resize(1000, 820);
}

CSweepDlg::~CSweepDlg() {
  // The worker must not outlive the window it reports to.
  if (thread_) {
    job_->cancel = true;
    thread_->wait();
    delete thread_;
  }
}

std::string CSweepDlg::chosenKey() const { return input_->currentData().toString().toStdString(); }

QString CSweepDlg::chosenTitle() const { return input_->currentText(); }

std::vector<std::string> CSweepDlg::chosenColumns() const {
  std::vector<std::string> columns;
  for (int i = 0; i < results_->count(); ++i) {
    const QListWidgetItem* item = results_->item(i);
    if (item->checkState() == Qt::Checked)
      columns.push_back(item->data(Qt::UserRole).toString().toStdString());
  }
  return columns;
}

void CSweepDlg::proposeRange() {
  const std::string key = chosenKey();
  const InputKey* k = findInputKey(key);
  if (!k || !k->text) return;
  const double value = parseNumber(qs(start_().inputs().*(k->text))).value_or(0);
  double from = 0, to = 1, step = 0.05;
  if (ImpulsorSession::isDigitsOnly(key)) {
    // A count: whole numbers, and at least one where there is one now.
    from = std::max(value >= 1 ? 1.0 : 0.0, std::floor(value * (1 - kProposedSpan)));
    to = std::max(from + 1, std::ceil(value * (1 + kProposedSpan)));
    step = std::max(1.0, std::round((to - from) / kProposedSteps));
  } else if (value != 0) {
    from = value * (1 - kProposedSpan);
    to = value * (1 + kProposedSpan);
    if (from > to) std::swap(from, to);
    step = (to - from) / kProposedSteps;
  }
  from_->setText(numberText(from));
  to_->setText(numberText(to));
  step_->setText(numberText(step));
}

bool CSweepDlg::makeRequest(SweepRequest& request, Words& problem) const {
  // Each reason is said again in a new language; the field is named as the list names it then.
  const std::string key = chosenKey();
  const auto field = [key] { return QStringLiteral("«") + inputTitle(key) + QStringLiteral("»"); };
  const auto from = parseNumber(from_->text());
  const auto to = parseNumber(to_->text());
  const auto step = parseNumber(step_->text());
  if (!from || !to || !step) {
    const char* which = !from ? N_("от") : !to ? N_("до") : N_("шаг");
    problem = [which] {
      return qs(translate("Введите число в поле «%1»")).arg(qs(translate(which)));
    };
    return false;
  }
  const SweepAxis axis{key, *from, *to, *step};
  if (*step == 0) {
    problem = [] { return qs(translate("Шаг не может быть равен нулю")); };
    return false;
  }
  if (axis.count() == 0) {
    problem = [from = *from, to = *to, step = *step] {
      return qs(translate("Шагом %1 не дойти от %2 до %3"))
          .arg(numberText(step), numberText(from), numberText(to));
    };
    return false;
  }
  if (axis.size() > static_cast<double>(kMaxSweepPoints)) {
    // The grid's own size, however large: exact while it reads as a whole number, then about.
    problem = [size = axis.size()] {
      const QString points = !std::isfinite(size) ? qs(translate("более 1e+308"))
                             : size < 1e15
                                 ? QString::number(size, 'f', 0)
                                 : qs(translate("около ")) + QString::number(size, 'g', 3);
      return qs(translate("Точек в диапазоне: %1, допустимо не более %2"))
          .arg(points, QString::number(static_cast<qulonglong>(kMaxSweepPoints)));
    };
    return false;
  }
  const auto whole = [](double v) { return v >= 0 && std::floor(v) == v; };
  if (ImpulsorSession::isDigitsOnly(key) && !(whole(*from) && whole(*to) && whole(*step))) {
    problem = [field] {
      return qs(translate("Поле %1 принимает только целые числа: от, до и шаг должны быть "
                          "целыми, не меньше 0"))
          .arg(field());
    };
    return false;
  }
  if (!start_().isEditable(key)) {
    problem = [field] {
      return qs(translate("Поле %1 недоступно при выбранном типе ключа")).arg(field());
    };
    return false;
  }
  request = SweepRequest{};
  request.axes = {axis};
  request.columns = chosenColumns();
  if (request.columns.empty()) {
    problem = [] { return qs(translate("Выберите хотя бы один результат")); };
    return false;
  }
  try {
    checkSweepRequest(request);
  } catch (const SweepUsageError& e) {
    // The window asks nothing the checks refuse.
    problem = [text = QString::fromUtf8(e.what())] { return text; };
    return false;
  }
  return true;
}

bool CSweepDlg::makeOrigin(Origin& origin, Words& problem) const {
  if (!makeRequest(origin.request, problem)) return false;
  const ImpulsorSession& start = start_();
  origin.action = static_cast<PointAction>(std::clamp(action_->currentIndex(), 0, int{kRefine}));
  origin.title = chosenTitle();
  static_cast<SweepStart&>(origin) = sweepStartOf(start);
  origin.request.then = {pointAction(origin.action, origin.core)};
  return true;
}

std::optional<CSweepDlg::Origin> CSweepDlg::askedOrigin() {
  Origin origin;
  Words problem;
  if (makeOrigin(origin, problem)) return origin;
  say(std::move(problem));
  return std::nullopt;
}

bool CSweepDlg::run() {
  if (thread_) return false;
  std::optional<Origin> origin = askedOrigin();
  if (!origin) return false;
  // The copy is taken here, in the window's thread: the main window may go on computing while
  // the sweep runs, and no point sees it. The sweep shown keeps its own request until this one
  // ends, so that its rows still load as they were computed.
  job_ = std::make_shared<Job>();
  job_->start.emplace(start_(), job_->boxes);
  job_->origin = std::move(*origin);

  const std::size_t total = job_->origin.request.axes.front().count();
  progress_->setRange(0, static_cast<int>(std::min<std::size_t>(total, INT_MAX)));
  progress_->setValue(0);
  say([total = static_cast<qulonglong>(total)] {
    return qs(translate("Расчет, точек: %1...")).arg(total);
  });
  setRunning(true);

  // The window waits for the worker before it goes, so the worker may post to it.
  thread_ = QThread::create([job = job_, this] {
    // Progress goes to the window's thread as an event; the worker touches no widget.
    const SweepProgress progress = [this](std::size_t done, std::size_t total) {
      QMetaObject::invokeMethod(
          this, [this, done, total] { showProgress(done, total); }, Qt::QueuedConnection);
    };
    try {
      job->result = runSweep(*job->start, job->origin.request, progress, &job->cancel);
    } catch (const std::exception& e) {
      job->error = e.what();
    }
  });
  connect(thread_, &QThread::finished, this, &CSweepDlg::finishSweep);
  thread_->start();
  return true;
}

void CSweepDlg::cancel() {
  if (!thread_) return;
  job_->cancel = true;
  cancel_->setEnabled(false);
  say([] { return qs(translate("Расчет останавливается...")); });
}

void CSweepDlg::setRunning(bool running) {
  for (QWidget* control :
       std::initializer_list<QWidget*>{input_, from_, to_, step_, results_, action_, run_})
    control->setEnabled(!running);
  cancel_->setEnabled(running);
  save_->setEnabled(!running && !result_.rows.empty());
}

void CSweepDlg::showProgress(std::size_t done, std::size_t total) {
  if (!thread_) return;
  progress_->setMaximum(static_cast<int>(std::min<std::size_t>(total, INT_MAX)));
  progress_->setValue(static_cast<int>(std::min<std::size_t>(done, INT_MAX)));
}

void CSweepDlg::finishSweep() {
  thread_->deleteLater();
  thread_ = nullptr;
  const std::shared_ptr<Job> job = std::move(job_);
  if (!job->error.empty()) {
    setRunning(false);
    say([error = QString::fromUtf8(job->error)] { return error; });
    emit sweepFinished();
    return;
  }
  showSweep(std::move(job->origin), std::move(job->result));
  setRunning(false);
  if (!result_.cancelled) progress_->setValue(progress_->maximum());
  emit sweepFinished();
}

bool CSweepDlg::showRows(SweepResult result) {
  if (thread_) return false;
  std::optional<Origin> origin = askedOrigin();
  if (!origin) return false;
  showSweep(std::move(*origin), std::move(result));
  setRunning(false);
  return true;
}

void CSweepDlg::showSweep(Origin origin, SweepResult result) {
  origin_ = std::move(origin);
  result_ = std::move(result);
  known_ = origin_.inputs;
  // Named as the list names its input now: the language may have changed while it ran.
  if (!origin_.request.axes.empty()) {
    if (const QString title = inputTitle(origin_.request.axes.front().key); !title.isEmpty())
      origin_.title = title;
  }
  showResult();
  const auto done = static_cast<qulonglong>(result_.rows.size());
  const auto total = static_cast<qulonglong>(result_.total);
  std::size_t failed = 0;
  for (const SweepRow& row : result_.rows) failed += !row.designed;
  say([done, total, failed = static_cast<qulonglong>(failed), cancelled = result_.cancelled] {
    QString text =
        cancelled
            ? qs(translate("Расчет остановлен, рассчитано точек: %1 из %2.")).arg(done).arg(total)
            : qs(translate("Рассчитано точек: %1.")).arg(done);
    if (failed) text += qs(translate(" Без результата: %1 (на графике пропуски).")).arg(failed);
    return text + QLatin1Char(' ') + qs(translate(kClickToLoad));
  });
}

void CSweepDlg::showResult() {
  model_->show(&result_, origin_.title);
  table_->resizeColumnsToContents();
  // The message column can be a whole sentence; it gets what is left.
  table_->horizontalHeader()->resizeSection(kMessageColumn,
                                            std::min(table_->columnWidth(kMessageColumn), 260));
  showChart();
}

void CSweepDlg::showChart() {
  QChart* chart = sweepChart(result_, origin_.title);
  QChart* old = chart_->chart();
  chart_->setChart(chart);  // the view takes the new chart; the old one is ours to delete
  delete old;
  for (QAbstractSeries* series : chart->series()) {
    if (auto* points = qobject_cast<QScatterSeries*>(series))
      connect(points, &QScatterSeries::clicked, this,
              [this](const QPointF& point) { loadNearest(point.x()); });
  }
}

void CSweepDlg::loadNearest(double value) {
  int best = -1;
  double distance = HUGE_VAL;
  for (std::size_t r = 0; r < result_.rows.size(); ++r) {
    const double d = std::fabs(result_.rows[r].values.front() - value);
    if (d < distance) best = static_cast<int>(r), distance = d;
  }
  if (best < 0) return;
  table_->selectRow(best);
  loadRow(best);
}

void CSweepDlg::loadRow(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= result_.rows.size()) return;
  const SweepRow& point = result_.rows[static_cast<std::size_t>(row)];
  QStringList replaced;
  bool loaded = true;
  // The main window loads the row itself, so it shows the design as if the engineer had typed
  // the sweep's inputs and the row's value there and pressed the sweep's button.
  try {
    perform_([&](ImpulsorSession& s) {
      replaced = replacedInputs(known_, s.inputs(), origin_.inputs, origin_.request);
      loaded = loadSweepRow(s, origin_, origin_.request, origin_.action == kOptimization,
                            point.values);
      known_ = s.inputs();
    });
  } catch (const SweepUsageError&) {
    QMessageBox::warning(
        this, qs(translate(msg::kWarning)),
        qs(translate("Поле «%1» недоступно при выбранном типе ключа")).arg(origin_.title));
    return;
  }
  if (!loaded) {
    say([series = qs(origin_.inputs.series)] {
      return qs(translate("Серия «%1», на которой рассчитана зависимость, не загружена: строка "
                          "не перенесена в главное окно"))
          .arg(series);
    });
    return;
  }
  // A row loaded after a computation with another series names every field it wrote; the first
  // few (the series, the core and the typed inputs come first) tell what happened.
  constexpr qsizetype kNamed = 4;
  const qsizetype more = std::max<qsizetype>(replaced.size() - kNamed, 0);
  replaced.resize(std::min(replaced.size(), kNamed));
  say([number = row + 1, key = qs(result_.keys.empty() ? "" : result_.keys.front()),
       value = qs(point.typed.empty() ? "" : point.typed.front()), replaced, more] {
    QString text =
        qs(translate("Строка %1 (%2 = %3) перенесена в главное окно.")).arg(number).arg(key, value);
    QStringList named = replaced;
    if (more > 0) named << qs(translate("и еще %1")).arg(more);
    if (!named.isEmpty())
      text += qs(translate(" Данные главного окна, измененные после расчета зависимости, заменены "
                           "исходными данными расчета: %1."))
                  .arg(named.join(QStringLiteral(", ")));
    return text;
  });
}

bool CSweepDlg::saveCsv(const QString& path) const {
  // On disk as every file of the program: Windows-1251 with CR LF, so that the table opens as
  // it should where the engineer's other files are made.
  std::string csv;
  for (const char c : utf8ToCp1251(sweepCsv(result_))) {
    if (c == '\n') csv += '\r';
    csv += c;
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(csv.data(), static_cast<qint64>(csv.size())) != static_cast<qint64>(csv.size())) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

void CSweepDlg::save() {
  const std::string key = result_.keys.empty() ? chosenKey() : result_.keys.front();
  const QString folder = QString::fromStdString(start_().folder().string());
  // The window's own name, and the key.
  const QString proposed = folder + QLatin1Char('/') + qs(translate("Зависимость")) +
                           QLatin1Char(' ') + QString::fromStdString(key) + QStringLiteral(".csv");
  const QString path = QFileDialog::getSaveFileName(this, qs(translate("Сохранить CSV")), proposed,
                                                    qs(translate("Таблица CSV (*.csv)")));
  if (path.isEmpty()) return;
  if (!saveCsv(path))
    QMessageBox::warning(this, qs(translate(msg::kWarning)),
                         qs(translate("Не удалось записать файл \"%1\"")).arg(path));
}

void CSweepDlg::closeEvent(QCloseEvent* event) {
  // A sweep nobody sees is stopped; what it computed stays for the next opening.
  cancel();
  QWidget::closeEvent(event);
}

}  // namespace impulsor::ui
