#include "check_dlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "check_presenter.h"
#include "design_file.h"

namespace impulsor::ui {

namespace {

QString qs(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The check runs on a design that reached its results; before that there is nothing to judge.
constexpr const char* kNothingChecked =
    "Нет расчета: проверка выполняется после расчета трансформатора.";

// A capacitance the check does not take, in the program's words.
std::string refusedNodeCapacitance() {
  return "Емкость узла ключа должна быть от " + nodeCapacitanceText(kLeastNodeCapacitance_pF) +
         " до " + nodeCapacitanceText(kMostNodeCapacitance_pF) + " пФ.";
}

QTreeWidgetItem* lineItem(const CheckLine& line) {
  // The tree indents the detail lines itself.
  auto* item = new QTreeWidgetItem(QStringList{qs(line.title).trimmed(), QString(),
                                               qs(line.figure), qs(line.classic)});
  if (line.verdict) {
    item->setText(CCheckDlg::kVerdictColumn, qs(verdictText(*line.verdict)));
    item->setForeground(CCheckDlg::kVerdictColumn, CCheckDlg::verdictColour(*line.verdict));
    QFont bold = item->font(CCheckDlg::kTitleColumn);
    bold.setBold(true);
    item->setFont(CCheckDlg::kTitleColumn, bold);
    item->setFont(CCheckDlg::kVerdictColumn, bold);
  }
  return item;
}

}  // namespace

CCheckDlg::CCheckDlg(MessageBoxes& boxes, QWidget* parent)
    : QWidget(parent, Qt::Window),
      boxes_(boxes),
      capacitance_(new QLineEdit),
      summary_(new QLabel),
      tabs_(new QTabWidget),
      page_(new QStackedWidget),
      table_(new QTreeWidget),
      empty_(new QLabel),
      methods_(new QPlainTextEdit) {
  setWindowTitle(QStringLiteral("Проверка"));
  QFont bold = summary_->font();
  bold.setBold(true);
  summary_->setFont(bold);

  table_->setColumnCount(kColumnCount);
  table_->setHeaderLabels({QStringLiteral("Пункт"), QStringLiteral("Оценка"),
                           QStringLiteral("Проверка"), QStringLiteral("Классический расчет")});
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setItemsExpandable(false);
  table_->setRootIsDecorated(false);
  // Every column as wide as its texts: a cut figure would hide what the check found.
  table_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table_->header()->setStretchLastSection(true);

  empty_->setAlignment(Qt::AlignCenter);
  empty_->setWordWrap(true);
  page_->addWidget(table_);
  page_->addWidget(empty_);

  methods_->setReadOnly(true);
  methods_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  methods_->setPlainText(qs(kCheckMethodsText));

  tabs_->addTab(page_, QStringLiteral("Результаты"));
  tabs_->addTab(methods_, QStringLiteral("Методы"));

  auto* capacitanceLabel = new QLabel(QStringLiteral("Емкость узла ключа, пФ"));
  capacitanceLabel->setBuddy(capacitance_);
  const int digit = capacitance_->fontMetrics().horizontalAdvance(QLatin1Char('0'));
  capacitance_->setMaximumWidth(12 * digit);
  // Enter, or the focus leaving the edit (Qt emits it then only for a changed text).
  connect(capacitance_, &QLineEdit::editingFinished, this, &CCheckDlg::applyNodeCapacitance);
  auto* settings = new QHBoxLayout;
  settings->addWidget(capacitanceLabel);
  settings->addWidget(capacitance_);
  settings->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(summary_);
  layout->addLayout(settings);
  layout->addWidget(tabs_, 1);
  resize(820, 520);
  showCheck(EngineeringCheck{}, settings_);  // nothing computed yet
  showNodeCapacitance();
}

QColor CCheckDlg::verdictColour(Verdict verdict) {
  switch (verdict) {
    case Verdict::Ok: return {0, 128, 0};
    case Verdict::Attention: return {190, 120, 0};
    case Verdict::Fails: return {200, 0, 0};
  }
  return Qt::black;
}

void CCheckDlg::showCheck(const EngineeringCheck& check, const CheckSettings& settings) {
  // What the engineer is typing stays until it is taken or refused.
  if (settings != settings_) {
    settings_ = settings;
    showNodeCapacitance();
  }
  summary_->setText(qs(checkSummary(check)));
  if (const auto verdict = check.verdict()) {
    QPalette palette = summary_->palette();
    palette.setColor(QPalette::WindowText, verdictColour(*verdict));
    summary_->setPalette(palette);
  } else {
    summary_->setPalette(QPalette());
  }

  table_->clear();
  QTreeWidgetItem* owner = nullptr;
  for (const CheckLine& line : presentCheck(check)) {
    QTreeWidgetItem* item = lineItem(line);
    if (line.detail && owner) {
      owner->addChild(item);
    } else {
      table_->addTopLevelItem(item);
      owner = item;
    }
  }
  table_->expandAll();
  const bool nothing = table_->topLevelItemCount() == 0;
  empty_->setText(nothing ? QString::fromUtf8(kNothingChecked) : QString());
  page_->setCurrentWidget(nothing ? static_cast<QWidget*>(empty_) : table_);
  if (!nothing && !fitted_) fitToTable();
}

void CCheckDlg::fitToTable() {
  // Once, with the first check: wide enough for its columns, as far as the screen allows. Later
  // checks leave the size the engineer chose.
  fitted_ = true;
  QHeaderView* header = table_->header();
  header->setStretchLastSection(false);
  header->resizeSections(QHeaderView::ResizeToContents);
  const int columns = header->length() + 12;
  header->setStretchLastSection(true);
  const int chrome = width() - table_->viewport()->width() + table_->indentation();
  int wanted = columns + chrome;
  if (const QScreen* s = screen()) wanted = std::min(wanted, s->availableGeometry().width());
  if (wanted > width()) resize(wanted, height());
}

void CCheckDlg::showNodeCapacitance() {
  capacitance_->setText(qs(nodeCapacitanceText(settings_.nodeCapacitance_pF)));
}

void CCheckDlg::applyNodeCapacitance() {
  // The box takes the focus from the edit; what it refuses is already undone.
  if (refusing_) return;
  const std::optional<double> pF = nodeCapacitanceFromText(capacitance_->text().toStdString());
  if (!pF) {
    const QScopedValueRollback refusing(refusing_, true);
    showNodeCapacitance();
    boxes_.show(refusedNodeCapacitance(), msg::kWarning, MessageButtons::Ok);
    return;
  }
  if (*pF == settings_.nodeCapacitance_pF) {
    showNodeCapacitance();  // "100,0" is the 100 shown
    return;
  }
  emit nodeCapacitanceChanged(*pF);
}

QString CCheckDlg::emptyText() const {
  return page_->currentWidget() == empty_ ? empty_->text() : QString();
}

}  // namespace impulsor::ui
