#include "check_dlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "build_presenter.h"
#include "check_presenter.h"
#include "design_file.h"
#include "number_format.h"
#include "translation.h"

namespace impulsor::ui {

namespace {

using i18n::N_;
using i18n::translate;

QString qs(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// A text of a printf format, translated whole, and the texts (%s) it places.
template <typename... Texts>
std::string printed(const char* format, const Texts&... texts) {
  return QString::asprintf(format, std::string(texts).c_str()...).toStdString();
}

// The check runs on a design that reached its results; before that there is nothing to judge.
constexpr const char* kNothingChecked =
    N_("Нет расчета: проверка выполняется после расчета трансформатора.");

// A capacitance the check does not take, in the program's words.
std::string refusedNodeCapacitance() {
  return printed(translate("Емкость узла ключа должна быть от %s до %s пФ."),
                 nodeCapacitanceText(kLeastNodeCapacitance_pF),
                 nodeCapacitanceText(kMostNodeCapacitance_pF));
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

// The comparison is made by "Уточненный расчет" and lasts until the next computation.
constexpr const char* kNothingCompared = N_(
    "Сравнение автоматического расчета с уточненным появится после команды «Уточненный расчет».");

// One line of a design's column in the comparison; the two columns have the same titles.
struct ComparedLine {
  std::string title;
  std::string figure;
  std::optional<Verdict> verdict;  // the check's line only
  bool detail = false;
};

std::string withUnit(const Quantity& value, int decimals, const char* unit) {
  return value ? formatFixed(*value, decimals) + " " + unit : kNotANumberText;
}
std::string count(const Quantity& value) {
  return value ? formatFixed(*value, 0) : kNotANumberText;
}

// The temperature of the heat balance, the best estimate of the check's item 3.
std::string balanceTemperature(const EngineeringCheck& check) {
  if (!check.temperature) return kNotANumberText;
  const auto& balance = check.temperature->balanceTemperature_C;
  return balance ? withUnit(balance, 1, "°C") : std::string(translate("тепловой разгон"));
}

// The clamp the best estimate of the leakage asks for, as the check's item 4 says it.
std::string clampLoss(const EngineeringCheck& check) {
  if (!check.leakage) return kNotANumberText;
  const LeakageCheck& l = *check.leakage;
  if (!l.toroidClampLoss_W) return translate("нет запаса на выброс");
  if (l.toroidFitsWithoutClamp) return translate("не нужен");
  return withUnit(l.toroidClampLoss_W, 2, translate("Вт"));
}

// One design's column: the core, the windings named in `windings` (the wire as diameter ×
// strands, the layers), the losses, the check's temperature and clamp, and its verdict.
std::vector<ComparedLine> comparedColumn(const Design& d, const EngineeringCheck& check,
                                         const std::array<bool, 4>& windings) {
  constexpr const char* kWindingNames[4] = {N_("Первичная обмотка"), N_("Первая вторичная обмотка"),
                                            N_("Вторая вторичная обмотка"),
                                            N_("Третья вторичная обмотка")};
  std::vector<ComparedLine> lines;
  const auto add = [&lines](std::string title, std::string figure, bool detail = false) {
    lines.push_back({std::move(title), std::move(figure), std::nullopt, detail});
  };
  add(translate("Магнитопровод"), d.core ? d.core->name : kNotANumberText);
  add(translate("Число магнитопроводов в пакете"),
      d.core ? formatInt(d.core->count) : kNotANumberText);
  add(translate("Число витков первичной обмотки"), count(d.windings[kPrimary].turns));
  for (std::size_t i = 0; i < windings.size(); ++i) {
    if (!windings[i]) continue;
    const WindingDesign& w = d.windings[i];
    add(translate(kWindingNames[i]), "");
    add(translate("провод, диаметр × число проводов"),
        w.bareDiameter_mm && w.strands
            ? printed(translate("%s мм × %s"), formatDiameter(*w.bareDiameter_mm), count(w.strands))
            : std::string(kNotANumberText),
        true);
    add(translate("число слоев"), w.layers ? formatFixed(*w.layers, 3) : kNotANumberText, true);
  }
  add(translate("Потери в обмотках"), withUnit(d.copperLoss_W, 3, translate("Вт")));
  add(translate("Потери в магнитопроводе"), withUnit(d.coreLoss_W, 3, translate("Вт")));
  add(translate("КПД трансформатора"), withUnit(d.efficiency_percent, 2, "%"));
  add(translate("Температура по тепловому балансу"), balanceTemperature(check));
  add(translate("Мощность ограничителя выброса"), clampLoss(check));
  const std::optional<Verdict> verdict = check.verdict();
  add(translate("Проверка"),
      verdict ? std::string(verdictText(*verdict)) : std::string(translate("нет расчета")));
  lines.back().verdict = verdict;
  return lines;
}

void setComparedFigure(QTreeWidgetItem& item, int column, const ComparedLine& line) {
  item.setText(column, qs(line.figure));
  if (!line.verdict) return;
  item.setForeground(column, CCheckDlg::verdictColour(*line.verdict));
  QFont bold = item.font(column);
  bold.setBold(true);
  item.setFont(column, bold);
}

// How many designs the search checked, and what it found.
QString comparisonSummaryText(const CCheckDlg::Comparison& c) {
  const QString found =
      c.passes ? qs(translate("уточненный расчет проходит проверку."))
               : qs(translate("ни один не проходит проверку, показан ближайший к ней."));
  return qs(translate("Проверено вариантов: %1; ")).arg(c.candidates) + found;
}

// What the build tab says while the design has no windings laid.
constexpr const char* kNothingLaid = N_("Намотка появится, когда обмотки будут уложены.");

// The winding instructions' settings typed on the build tab: the key in kSettingKeys, the edit's
// label, and the words that name the value when it is refused.
struct SettingEdit {
  std::string_view key;
  const char* label;
  const char* refusedName;
};
constexpr SettingEdit kLeadEdit{"Lead", N_("Выводы, мм"), N_("Длина выводов")};
constexpr SettingEdit kTapeEdit{"Tape", N_("Лента, мм"), N_("Толщина ленты")};

const SettingEdit& settingEdit(std::string_view key) {
  return key == kLeadEdit.key ? kLeadEdit : kTapeEdit;
}

const SettingKey& settingKey(std::string_view key) {
  const SettingKey* setting = findSettingKey(key);
  Q_ASSERT(setting);
  return *setting;
}

// A setting the winding instructions do not take, in the program's words: "Длина выводов - число
// от 0 до 1000 мм.".
std::string refusedSetting(std::string_view key) {
  const SettingKey& setting = settingKey(key);
  return printed(translate("%s - число от %s до %s мм."), translate(settingEdit(key).refusedName),
                 settingText(setting.least), settingText(setting.most));
}

// A table of the build tab, which scrolls as a whole: as tall as its rows, so that none is hidden,
// and scrolled sideways on its own when its columns are wider than the tab. Every column is as
// wide as its texts, as in the other tabs.
class FittedTree final : public QTreeWidget {
 public:
  explicit FittedTree(const QStringList& headers) {
    setColumnCount(static_cast<int>(headers.size()));
    setHeaderLabels(headers);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemsExpandable(false);
    setRootIsDecorated(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // New texts resize the columns, and the scroll bar under them may come or go.
    connect(header(), &QHeaderView::sectionResized, this, [this] { fit(); });
  }

  QSize sizeHint() const override {
    const int frame = 2 * frameWidth();
    const int scrollBar = wide() ? horizontalScrollBar()->sizeHint().height() : 0;
    int rows = header()->isHidden() ? 0 : header()->sizeHint().height();
    for (QTreeWidgetItemIterator it(const_cast<FittedTree*>(this)); *it; ++it)
      rows += rowHeight(indexFromItem(*it));
    return {contentsWidth() + frame, rows + frame + scrollBar};
  }
  QSize minimumSizeHint() const override {
    return {QTreeWidget::minimumSizeHint().width(), sizeHint().height()};
  }

  // After the rows changed: the height follows them. The last column is stretched, as in the
  // other tabs, only while the columns leave room for it: stretched in a table wider than the tab
  // it would be cut to what is left.
  void fit() {
    wide_ = wide();
    header()->setStretchLastSection(!wide_);
    updateGeometry();
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QTreeWidget::resizeEvent(event);
    if (wide() != wide_) fit();
  }

 private:
  // The columns as wide as their texts, whatever the last one is stretched to.
  int contentsWidth() const {
    int width = 0;
    for (int c = 0; c < columnCount(); ++c)
      width += std::max(sizeHintForColumn(c), header()->sectionSizeHint(c));
    return width;
  }
  bool wide() const { return contentsWidth() > width() - 2 * frameWidth(); }

  bool wide_ = false;
};

QLabel* wrappedLabel() {
  auto* label = new QLabel;
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

QLabel* heading() {
  auto* label = new QLabel;
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  return label;
}

QString joinedLines(const std::vector<std::string>& lines) {
  QStringList texts;
  for (const std::string& line : lines) texts << qs(line);
  return texts.join(QLatin1Char('\n'));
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
      methods_(new QPlainTextEdit),
      comparisonPage_(new QStackedWidget),
      compared_(new QWidget),
      comparisonSummary_(new QLabel),
      comparison_(new QTreeWidget),
      comparisonEmpty_(new QLabel),
      leadLength_(new QLineEdit),
      tape_(new QLineEdit),
      buildVerdict_(wrappedLabel()),
      decidingFigures_(wrappedLabel()),
      build_(new QWidget),
      // The headers, as every text of the window's own, come with retranslate.
      windings_(new FittedTree(QStringList(kWindingColumnCount, QString()))),
      buildNotes_(wrappedLabel()),
      tests_(new FittedTree(QStringList(kTestColumnCount, QString()))),
      buildEmpty_(wrappedLabel()) {
  capacitanceLabel_ = new QLabel;
  leadLabel_ = new QLabel;
  tapeLabel_ = new QLabel;
  windingsHeading_ = heading();
  testsHeading_ = heading();
  QFont bold = summary_->font();
  bold.setBold(true);
  summary_->setFont(bold);

  table_->setColumnCount(kColumnCount);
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

  comparison_->setColumnCount(kComparedCount);
  comparison_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  comparison_->setSelectionMode(QAbstractItemView::SingleSelection);
  comparison_->setItemsExpandable(false);
  comparison_->setRootIsDecorated(false);
  comparison_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  comparison_->header()->setStretchLastSection(true);
  comparisonSummary_->setWordWrap(true);
  auto* compared = new QVBoxLayout(compared_);
  compared->setContentsMargins(0, 0, 0, 0);
  compared->addWidget(comparisonSummary_);
  compared->addWidget(comparison_, 1);
  comparisonEmpty_->setAlignment(Qt::AlignCenter);
  comparisonEmpty_->setWordWrap(true);
  comparisonPage_->addWidget(compared_);
  comparisonPage_->addWidget(comparisonEmpty_);

  // The build tab: its settings over what scrolls, the verdict, the windings and the tests.
  buildVerdict_->setFont(bold);
  auto* build = new QVBoxLayout(build_);
  build->setContentsMargins(0, 0, 0, 0);
  build->addWidget(windingsHeading_);
  build->addWidget(windings_);
  build->addWidget(buildNotes_);
  build->addWidget(testsHeading_);
  build->addWidget(tests_);
  auto* scrolled = new QWidget;
  auto* content = new QVBoxLayout(scrolled);
  content->addWidget(buildVerdict_);
  content->addWidget(decidingFigures_);
  content->addWidget(build_);
  content->addWidget(buildEmpty_);
  content->addStretch(1);
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(scrolled);
  const int digit = capacitance_->fontMetrics().horizontalAdvance(QLatin1Char('0'));
  auto* buildSettings = new QHBoxLayout;
  for (const auto& [label, edit, setting] : {std::tuple{leadLabel_, leadLength_, &kLeadEdit},
                                             std::tuple{tapeLabel_, tape_, &kTapeEdit}}) {
    label->setBuddy(edit);
    edit->setMaximumWidth(12 * digit);
    // As the capacitance: Enter, or the focus leaving the edit with a changed text.
    connect(edit, &QLineEdit::editingFinished, this,
            [this, edit, key = setting->key] { applySetting(edit, key); });
    buildSettings->addWidget(label);
    buildSettings->addWidget(edit);
  }
  buildSettings->addStretch(1);
  auto* buildTab = new QWidget;
  auto* buildPage = new QVBoxLayout(buildTab);
  buildPage->addLayout(buildSettings);
  buildPage->addWidget(scroll, 1);

  // In the order of Tab.
  tabs_->addTab(page_, QString());
  tabs_->addTab(buildTab, QString());
  tabs_->addTab(comparisonPage_, QString());
  tabs_->addTab(methods_, QString());

  capacitanceLabel_->setBuddy(capacitance_);
  capacitance_->setMaximumWidth(12 * digit);
  // Enter, or the focus leaving the edit (Qt emits it then only for a changed text).
  connect(capacitance_, &QLineEdit::editingFinished, this, &CCheckDlg::applyNodeCapacitance);
  auto* settings = new QHBoxLayout;
  settings->addWidget(capacitanceLabel_);
  settings->addWidget(capacitance_);
  settings->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(summary_);
  layout->addLayout(settings);
  layout->addWidget(tabs_, 1);
  retranslate();
  resize(820, 520);
  showCheck(EngineeringCheck{}, settings_);  // nothing computed yet
  showComparison(std::nullopt);
  showBuild(Design{}, std::nullopt, EngineeringCheck{}, std::nullopt);
  showNodeCapacitance();
  showSetting(leadLength_, kLeadEdit.key);
  showSetting(tape_, kTapeEdit.key);
}

void CCheckDlg::retranslate() {
  const auto texts = [](std::initializer_list<const char*> originals) {
    QStringList shown;
    for (const char* original : originals) shown << qs(translate(original));
    return shown;
  };
  setWindowTitle(qs(translate("Проверка")));
  table_->setHeaderLabels(
      texts({N_("Пункт"), N_("Оценка"), N_("Проверка"), N_("Классический расчет")}));
  comparison_->setHeaderLabels(
      texts({N_("Величина"), N_("Автоматический расчет"), N_("Уточненный расчет")}));
  windings_->setHeaderLabels(
      texts({"№", N_("Обмотка"), N_("Начало (•)"), N_("Конец"), N_("Витки × жилы × провод"),
             N_("Провод в изоляции"), N_("Отрезок на жилу"), N_("Слои снаружи внутрь")}));
  tests_->setHeaderLabels(texts({N_("Величина"), N_("Условия"), N_("Значение"), N_("Допуск")}));
  windingsHeading_->setText(
      qs(translate("Намотка: обмотки в порядке укладки, первая - на кольцо")));
  testsHeading_->setText(qs(translate("Контроль")));
  leadLabel_->setText(qs(translate(kLeadEdit.label)));
  tapeLabel_->setText(qs(translate(kTapeEdit.label)));
  capacitanceLabel_->setText(qs(translate("Емкость узла ключа, пФ")));
  const std::pair<Tab, const char*> tabs[] = {{kItemsTab, N_("Результаты")},
                                              {kBuildTab, N_("Намотка и контроль")},
                                              {kComparisonTab, N_("Сравнение")},
                                              {kMethodsTab, N_("Методы")}};
  for (const auto& [tab, title] : tabs) tabs_->setTabText(tab, qs(translate(title)));
  // The session's help on the check, made in the language of the moment.
  methods_->setPlainText(qs(checkMethodsText()));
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
    showSetting(leadLength_, kLeadEdit.key);
    showSetting(tape_, kTapeEdit.key);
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
  empty_->setText(nothing ? qs(translate(kNothingChecked)) : QString());
  page_->setCurrentWidget(nothing ? static_cast<QWidget*>(empty_) : table_);
  if (!nothing && !fitted_) fitToTable();
}

void CCheckDlg::showComparison(const std::optional<Comparison>& comparison) {
  comparison_->clear();
  if (!comparison) {
    comparisonSummary_->clear();
    comparisonEmpty_->setText(qs(translate(kNothingCompared)));
    comparisonPage_->setCurrentWidget(comparisonEmpty_);
    return;
  }
  comparisonSummary_->setText(comparisonSummaryText(*comparison));
  const Comparison& c = *comparison;
  std::array<bool, 4> windings{};
  for (std::size_t i = 0; i < windings.size(); ++i)
    windings[i] = c.classic.windings[i].turns || c.refined.windings[i].turns;
  const std::vector<ComparedLine> classic = comparedColumn(c.classic, c.classicCheck, windings);
  const std::vector<ComparedLine> refined = comparedColumn(c.refined, c.refinedCheck, windings);
  QTreeWidgetItem* owner = nullptr;
  for (std::size_t k = 0; k < classic.size(); ++k) {
    auto* item = new QTreeWidgetItem(QStringList{qs(classic[k].title)});
    setComparedFigure(*item, kAutomaticColumn, classic[k]);
    setComparedFigure(*item, kRefinedColumn, refined[k]);
    if (classic[k].detail && owner) {
      owner->addChild(item);
    } else {
      comparison_->addTopLevelItem(item);
      owner = item;
    }
  }
  comparison_->expandAll();
  comparisonEmpty_->clear();
  comparisonPage_->setCurrentWidget(compared_);
}

void CCheckDlg::showBuild(const Design& design, std::optional<Status> status,
                          const EngineeringCheck& check, const std::optional<BuildSheet>& sheet) {
  const VerdictLine verdict = impulsor::buildVerdict(design, status, check, sheet);
  buildVerdict_->setText(qs(verdict.text));
  if (verdict.verdict == BuildVerdict::DoNotBuild) {
    QPalette palette = buildVerdict_->palette();
    palette.setColor(QPalette::WindowText, verdictColour(Verdict::Fails));
    buildVerdict_->setPalette(palette);
  } else {
    buildVerdict_->setPalette(QPalette());
  }
  const std::vector<std::string> figures = impulsor::decidingFigures(design, check);
  decidingFigures_->setText(joinedLines(figures));
  decidingFigures_->setVisible(!figures.empty());

  windings_->clear();
  tests_->clear();
  if (!sheet) {
    buildNotes_->clear();
    buildEmpty_->setText(qs(translate(kNothingLaid)));
    build_->hide();
    buildEmpty_->show();
    return;
  }
  const BuildText text = presentBuild(*sheet, design);
  for (std::size_t n = 0; n < text.rows.size(); ++n) {
    const BuildRow& row = text.rows[n];
    auto* item = new QTreeWidgetItem(QStringList{QString::number(n + 1), qs(row.name),
                                                 qs(row.start), qs(row.finish), qs(row.turns),
                                                 qs(row.wire), qs(row.cut), qs(row.layers)});
    windings_->addTopLevelItem(item);
    // A remark is read with its winding: under it, across the whole row, marked as the text
    // report marks it.
    for (const std::string& remark : row.remarks) {
      auto* line = new QTreeWidgetItem(QStringList{QStringLiteral("! ") + qs(remark)});
      line->setForeground(kLayNumberColumn, verdictColour(Verdict::Attention));
      item->addChild(line);
      line->setFirstColumnSpanned(true);
    }
  }
  windings_->expandAll();
  buildNotes_->setText(joinedLines(text.notes));
  for (const TestRow& row : presentTests(*sheet, design))
    tests_->addTopLevelItem(new QTreeWidgetItem(
        QStringList{qs(row.quantity), qs(row.conditions), qs(row.value), qs(row.tolerance)}));
  static_cast<FittedTree*>(windings_)->fit();
  static_cast<FittedTree*>(tests_)->fit();
  buildEmpty_->clear();
  buildEmpty_->hide();
  build_->show();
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
    boxes_.show(refusedNodeCapacitance(), translate(msg::kWarning), MessageButtons::Ok);
    return;
  }
  if (*pF == settings_.nodeCapacitance_pF) {
    showNodeCapacitance();  // "100,0" is the 100 shown
    return;
  }
  emit nodeCapacitanceChanged(*pF);
}

void CCheckDlg::showSetting(QLineEdit* edit, std::string_view key) {
  edit->setText(qs(settingText(settings_.*settingKey(key).member)));
}

void CCheckDlg::applySetting(QLineEdit* edit, std::string_view key) {
  // As the capacitance: what the box refuses is already undone when it takes the focus.
  if (refusing_) return;
  const SettingKey& setting = settingKey(key);
  const std::optional<double> value = settingFromText(setting, edit->text().toStdString());
  if (!value) {
    const QScopedValueRollback refusing(refusing_, true);
    showSetting(edit, key);
    boxes_.show(refusedSetting(key), translate(msg::kWarning), MessageButtons::Ok);
    return;
  }
  if (*value == settings_.*setting.member) {
    showSetting(edit, key);  // "50,0" is the 50 shown
    return;
  }
  CheckSettings settings = settings_;
  settings.*setting.member = *value;
  emit checkSettingsChanged(settings);
}

QString CCheckDlg::buildEmptyText() const {
  return buildEmpty_->isHidden() ? QString() : buildEmpty_->text();
}

QString CCheckDlg::emptyText() const {
  return page_->currentWidget() == empty_ ? empty_->text() : QString();
}

QString CCheckDlg::comparisonEmptyText() const {
  return comparisonPage_->currentWidget() == comparisonEmpty_ ? comparisonEmpty_->text()
                                                              : QString();
}

}  // namespace impulsor::ui
