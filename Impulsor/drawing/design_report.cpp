#include "design_report.h"

#include <QChart>
#include <QDate>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QBuffer>
#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <vector>

#include "build_presenter.h"
#include "check_presenter.h"
#include "cross_section_painter.h"
#include "design_charts.h"
#include "design_pictures.h"
#include "design_presenter.h"
#include "number_format.h"
#include "text_format.h"
#include "text_file.h"
#include "translation.h"
#include "window_rows.h"

namespace impulsor::ui {

namespace {

// The page speaks the language of the run: every word passes through translate() where it is
// drawn; the window's words come marked from the session's tables (window_rows.h).
using i18n::N_;
using i18n::translate;

// The page in millimetres: A4 portrait, the tables in two columns, the pictures below them.
constexpr double kPageWidth_mm = 210, kPageHeight_mm = 297;
constexpr double kMargin_mm = 10;
constexpr double kLeftColumnWidth_mm = 92, kRightColumnWidth_mm = 94;
constexpr double kRightColumnX_mm = kPageWidth_mm - kMargin_mm - kRightColumnWidth_mm;
constexpr double kValueColumn_mm = 10, kUnitColumn_mm = 8;
constexpr double kRow_mm = 2.5, kHeading_mm = 4.2, kGap_mm = 1.5;
// The pictures need at least this much height to stay readable; otherwise they go onto a second
// page (only the tables of three outputs ever push them there).
constexpr double kMinPictureHeight_mm = 90, kMaxPictureHeight_mm = 62;
// Below that the three pictures stand side by side in one row at least this high.
constexpr double kMinPictureRow_mm = 42;
constexpr int kResolution_dpi = 1200;

constexpr double kTitle_pt = 11, kSubtitle_pt = 7.5, kHeading_pt = 8, kText_pt = 6.5;
// A little smaller than the tables' text, for the check, the winding instructions and the test
// values: an item on one line keeps the pictures on the page.
constexpr double kCheck_pt = 6;
// Red as the window marks over-limit values; dark enough to stay legible in black-and-white print.
const QColor kOverLimitColour(200, 0, 0);
const QColor kRuleColour(150, 150, 150);

QString qs(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A figure keeps its unit on its line: the space after a digit, before a word or a sign, does not
// break ("0.63 Вт", "10.6 %").
QString keepUnits(QString text) {
  static const QRegularExpression kSpaceAfterFigure(QStringLiteral("(?<=[0-9]) (?=[^ 0-9])"));
  return text.replace(kSpaceAfterFigure, QStringLiteral("\u00A0"));
}

QFont font(double points, bool bold = false) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

bool contains(const std::vector<int>& ids, int id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The painter in device units and the page in millimetres.
class Sheet {
 public:
  Sheet(QPainter& painter, double dotsPerMm) : p_(painter), dots_(dotsPerMm) {}

  QRectF rect(double x, double y, double w, double h) const {
    return {x * dots_, y * dots_, w * dots_, h * dots_};
  }
  double toMm(double dots) const { return dots / dots_; }

  void text(const QRectF& r, const QString& text, int flags, const QFont& f,
            const QColor& colour = Qt::black) {
    p_.setFont(f);
    p_.setPen(colour);
    p_.drawText(r, flags | Qt::TextSingleLine, text);
  }
  // A label that never runs into the values beside it.
  void label(const QRectF& r, const QString& text, const QFont& f) {
    const QFontMetricsF metrics(f, p_.device());
    this->text(r, metrics.elidedText(text, Qt::ElideRight, r.width()),
               Qt::AlignLeft | Qt::AlignVCenter, f);
  }
  // Wrapped text from the top of r; the height it took, in mm.
  double paragraph(const QRectF& r, const QString& text, const QFont& f,
                   const QColor& colour = Qt::black) {
    p_.setFont(f);
    p_.setPen(colour);
    QRectF used;
    p_.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, keepUnits(text), &used);
    return toMm(used.height());
  }
  // The height text takes wrapped to w mm, in mm.
  double wrappedHeight(double w, const QString& text, const QFont& f) const {
    const QFontMetricsF metrics(f, p_.device());
    return toMm(metrics
                    .boundingRect(QRectF(0, 0, w * dots_, 1e6), Qt::AlignLeft | Qt::TextWordWrap,
                                  keepUnits(text))
                    .height());
  }
  void rule(double x, double y, double w) {
    p_.setPen(QPen(kRuleColour, 0.15 * dots_));
    p_.drawLine(QPointF(x * dots_, y * dots_), QPointF((x + w) * dots_, y * dots_));
  }

  QPainter& painter() { return p_; }

 private:
  QPainter& p_;
  double dots_;
};

// One column of rows: a label, up to three values in columns (or one over all three), a unit.
class Table {
 public:
  Table(Sheet& sheet, double x, double y, double width)
      : s_(sheet), x_(x), y_(y), width_(width) {}

  double y() const { return y_; }
  void skip(double mm) { y_ += mm; }

  void heading(std::string_view title) {
    s_.text(s_.rect(x_, y_, width_, kHeading_mm), qs(translate(title)),
            Qt::AlignLeft | Qt::AlignBottom,
            font(kHeading_pt, true));
    y_ += kHeading_mm;
    s_.rule(x_, y_ + 0.2, width_);
    y_ += 0.6;
  }

  // The column titles over the value columns.
  void columns(std::string_view label, std::span<const std::string_view> titles) {
    std::vector<QString> texts;
    for (std::string_view title : titles) texts.push_back(qs(translate(title)).trimmed());
    row(qs(translate(label)), texts, QString(), {}, /*bold=*/true);
  }

  // One value stands right-aligned before the unit and may reach into the label's room when the
  // label leaves it free (the core line, the sizes); several stand in columns ending there.
  void row(const QString& label, const std::vector<QString>& values, const QString& unit,
           const std::vector<bool>& red = {}, bool bold = false) {
    const QFont f = font(kText_pt, bold);
    const double valuesRight = x_ + width_ - kUnitColumn_mm;
    const auto colour = [&](std::size_t i) {
      return i < red.size() && red[i] ? kOverLimitColour : QColor(Qt::black);
    };
    if (values.size() <= 1) {
      const QString value = values.empty() ? QString() : values[0];
      const QFontMetricsF metrics(f, s_.painter().device());
      const double valueWidth = s_.toMm(metrics.horizontalAdvance(value)) + 1;
      const double valueX = valuesRight - 0.8 - valueWidth;
      s_.label(s_.rect(x_, y_, valueX - x_ - 1, kRow_mm), label, f);
      s_.text(s_.rect(valueX, y_, valuesRight - 0.8 - valueX, kRow_mm), value,
              Qt::AlignRight | Qt::AlignVCenter, f, colour(0));
    } else {
      const double valuesX = valuesRight - static_cast<double>(values.size()) * kValueColumn_mm;
      s_.label(s_.rect(x_, y_, valuesX - x_ - 1, kRow_mm), label, f);
      for (std::size_t i = 0; i < values.size(); ++i) {
        s_.text(s_.rect(valuesX + static_cast<double>(i) * kValueColumn_mm, y_,
                        kValueColumn_mm - 0.8, kRow_mm),
                values[i], Qt::AlignRight | Qt::AlignVCenter, f, colour(i));
      }
    }
    s_.text(s_.rect(valuesRight + 0.8, y_, kUnitColumn_mm - 0.8, kRow_mm), unit,
            Qt::AlignLeft | Qt::AlignVCenter, f);
    y_ += kRow_mm;
  }

 private:
  Sheet& s_;
  double x_, y_, width_;
};

// ---- the inputs ------------------------------------------------------------------------------

QString inputText(const DesignInputs& inputs, std::string_view key) {
  const InputKey* k = findInputKey(key);
  return k && k->text ? qs(inputs.*(k->text)) : QString();
}

// The unit of an input row: the window's, or, where the window's row has none beside it, the
// field's own (the ambient temperature's °C); a ratio or a count has none.
QString inputUnit(const InputRow& row) {
  if (!row.unit.empty()) return qs(translate(row.unit));
  const InputKey* key = row.keys[1].empty() ? findInputKey(row.keys[0]) : nullptr;
  return key ? qs(translate(key->unit)) : QString();
}

void inputRows(Table& t, const DesignInputs& inputs, std::span<const InputRow> rows) {
  for (const InputRow& row : rows) {
    std::vector<QString> values;
    for (std::string_view key : row.keys) {
      if (!key.empty()) values.push_back(inputText(inputs, key));
    }
    t.row(qs(translate(row.label)), values, inputUnit(row));
  }
}

// A label as a row title, without the colon the window puts after it.
QString rowLabel(std::string_view label) {
  QString text = qs(translate(label));
  if (text.endsWith(QLatin1Char(':'))) text.chop(1);
  return text;
}

void inputsTable(Table& t, const ImpulsorSession& session) {
  const DesignInputs& in = session.inputs();
  t.heading(kInputsGroup);
  t.row(rowLabel(kSeriesLabel), {qs(in.series)}, {});
  t.row(rowLabel(kCoreLabel), {qs(in.core)}, {});
  inputRows(t, in, converterInputRows());
  t.row(qs(translate("Питание")),
        {in.setevoe == 1 ? QStringLiteral("AC") : QStringLiteral("DC")}, {});
  t.row(qs(translate("Транзистор")),
        {qs(in.rds == 1 ? translate("полевой") : translate("биполярный"))}, {});
  t.columns(kOutputsLabel, kOutputColumns);
  inputRows(t, in, outputInputRows());
  inputRows(t, in, automaticInputRows());
  t.skip(kGap_mm);
  constexpr std::array<std::string_view, 4> kWindingColumns = {N_("Перв."), "1.", "2.", "3."};
  t.columns(kOptimizationGroup, kWindingColumns);
  inputRows(t, in, optimizationInputRows());
  // The order is longer than a value: it stands on a line of its own under its label.
  const auto order = static_cast<std::size_t>(in.pri_sec);
  t.row(rowLabel(kWindingOrderLabel), {}, {});
  t.row({}, {order < kWindingOrders.size() ? qs(translate(kWindingOrders[order])) : QString()},
        {});
}

// ---- the results -----------------------------------------------------------------------------

// The page spells every unit one way: in Russian the tesla and the ampere in Cyrillic, as the
// other rows of the window write them, and the primary's wire diameter with its millimetres.
QString reportUnitText(QString unit) {
  if (unit == QStringLiteral("T") || unit == QStringLiteral("Т")) return qs(translate("Т"));
  if (unit == QStringLiteral("A") || unit == QStringLiteral("А")) return qs(translate("А"));
  return unit;
}

QString resultUnit(const ResultRow& row, const DesignResults& r) {
  if (row.ids[0] == ctl::kPrimaryDiameter) return qs(translate("мм"));
  return reportUnitText(qs(translate(row.unitId ? std::string_view(r.text(row.unitId)) : row.unit)));
}

// A label that carries its unit after a comma ("Ток потребления (по шине DC), A").
QString reportLabel(std::string_view label) {
  QString text = qs(translate(label));
  const qsizetype comma = text.lastIndexOf(QStringLiteral(", "));
  if (comma < 0) return text;
  return text.left(comma + 2) + reportUnitText(text.mid(comma + 2));
}

void resultRows(Table& t, const ImpulsorSession& session, std::span<const ResultRow> rows) {
  const DesignResults& r = session.results();
  const std::vector<int>& red = session.redMarks();
  for (const ResultRow& row : rows) {
    std::vector<QString> values;
    std::vector<bool> marked;
    for (int id : row.ids) {
      if (id == 0) continue;
      values.push_back(qs(r.text(id)));
      marked.push_back(contains(red, id));
    }
    // A row the computation did not reach says nothing; the outcome above says why.
    if (std::all_of(values.begin(), values.end(), [](const QString& v) { return v.isEmpty(); }))
      continue;
    t.row(reportLabel(row.label), values, resultUnit(row, r), marked);
  }
}

bool anyResult(const ImpulsorSession& session, std::span<const ResultRow> rows) {
  return std::any_of(rows.begin(), rows.end(), [&](const ResultRow& row) {
    return std::any_of(row.ids.begin(), row.ids.end(),
                       [&](int id) { return id != 0 && !session.results().text(id).empty(); });
  });
}

void summaryTable(Table& t, const ImpulsorSession& session) {
  t.heading(kResultsGroup);
  resultRows(t, session, summaryResultRows());
}

void detailedTable(Table& t, const ImpulsorSession& session) {
  t.heading(N_("Подробные результаты"));
  const auto detailed = detailedResultRows();
  if (!anyResult(session, detailed)) {
    t.row(qs(translate("Результатов нет: расчет остановлен до них.")), {}, {});
    return;
  }
  resultRows(t, session, detailed.subspan(0, 19));
  if (anyResult(session, detailed.subspan(19, 3))) {
    t.columns(kSupplyLabel, kSupplyColumns);
    resultRows(t, session, detailed.subspan(19, 3));
  }
  if (anyResult(session, detailed.subspan(22))) {
    t.skip(kGap_mm);
    t.columns(kOutputsLabel, kOutputColumns);
    resultRows(t, session, detailed.subspan(22));
  }
}

// ---- the winding instructions -----------------------------------------------------------------

double windingTable(Sheet& s, double y, const Design& d, const TypedCounts& typed) {
  struct Column {
    const char* title;
    double width_mm;
  };
  constexpr Column kColumns[] = {
      {N_("№"), 5},
      {N_("Обмотка"), 18},
      {N_("Витков"), 13},
      {N_("Провод, мм"), 18},
      {N_("Проводов"), 16},
      {N_("Слоев"), 12},
      {N_("Длина, м"), 14},
      {N_("Сопротивление"), 24},
      {N_("Проводов в слоях, снаружи внутрь"), 67}};
  Table heading(s, kMargin_mm, y, kPageWidth_mm - 2 * kMargin_mm);
  heading.heading(N_("Намотка: обмотки в порядке укладки"));
  y = heading.y();
  const std::vector<WindingInstruction> instructions = windingInstructions(d, typed);
  if (instructions.empty()) {
    s.text(s.rect(kMargin_mm, y, 150, kRow_mm), qs(translate("Обмотки не рассчитаны.")),
           Qt::AlignLeft | Qt::AlignVCenter, font(kText_pt));
    return y + kRow_mm;
  }
  const auto cells = [&](const std::array<QString, 9>& texts, bool bold, bool red) {
    double x = kMargin_mm;
    for (std::size_t c = 0; c < texts.size(); ++c) {
      const int align = c == 1 || c == 8 ? Qt::AlignLeft : Qt::AlignRight;
      const double pad = align == Qt::AlignRight ? 2 : 0;
      s.text(s.rect(x, y, kColumns[c].width_mm - pad, kRow_mm), texts[c],
             align | Qt::AlignVCenter, font(kText_pt, bold),
             red && c == 8 ? kOverLimitColour : QColor(Qt::black));
      x += kColumns[c].width_mm + (c == 7 ? 3 : 0);
    }
    y += kRow_mm;
  };
  std::array<QString, 9> titles;
  for (std::size_t c = 0; c < titles.size(); ++c) titles[c] = qs(translate(kColumns[c].title));
  cells(titles, true, false);
  for (std::size_t n = 0; n < instructions.size(); ++n) {
    const WindingInstruction& i = instructions[n];
    cells({QString::number(n + 1), qs(i.name), qs(i.turns), qs(i.diameter_mm), qs(i.strands),
           qs(i.layers), qs(i.length_m), qs(i.resistance), qs(i.turnsPerLayer)},
          false, !i.fits);
  }
  return y;
}

// ---- the winding instructions and the test values -----------------------------------------------

// A table whose cells wrap within their columns; each row as tall as its tallest cell.
struct GridRow {
  std::vector<QString> cells;
  bool bold = false;
  QColor colour = Qt::black;
};

double gridRowHeight(Sheet& s, std::span<const double> widths, const GridRow& row, double points) {
  double height = kRow_mm;
  for (std::size_t c = 0; c < row.cells.size() && c < widths.size(); ++c)
    height = std::max(height,
                      s.wrappedHeight(widths[c] - 1, row.cells[c], font(points, row.bold)) + 0.3);
  return height;
}

double grid(Sheet& s, double x, double y, std::span<const double> widths,
            std::span<const GridRow> rows, double points) {
  for (const GridRow& row : rows) {
    const double height = gridRowHeight(s, widths, row, points);
    double cx = x;
    for (std::size_t c = 0; c < row.cells.size() && c < widths.size(); ++c) {
      s.paragraph(s.rect(cx, y + 0.15, widths[c] - 1, height), row.cells[c],
                  font(points, row.bold), row.colour);
      cx += widths[c];
    }
    y += height;
  }
  return y;
}

// The cells in the language of the run: column titles marked here, texts the session presents.
std::vector<QString> cellsOf(std::initializer_list<std::string_view> texts) {
  std::vector<QString> cells;
  for (std::string_view t : texts) cells.push_back(qs(translate(t)));
  return cells;
}

constexpr std::array<double, 8> kBuildColumns_mm = {4, 29, 22, 20, 31, 30, 14, 40};

std::vector<GridRow> buildRows(const BuildText& build) {
  std::vector<GridRow> rows;
  rows.push_back({cellsOf({N_("№"), N_("Обмотка"), N_("Начало (•)"), N_("Конец"),
                           N_("Витки × жилы × провод"), N_("Провод в изоляции"),
                           N_("Отрезок жилы"), N_("Слои снаружи внутрь")}),
                  true});
  for (std::size_t n = 0; n < build.rows.size(); ++n) {
    const BuildRow& r = build.rows[n];
    rows.push_back({{QString::number(n + 1), qs(r.name), qs(r.start), qs(r.finish), qs(r.turns),
                     qs(r.wire), qs(r.cut), qs(r.layers)}});
    for (const std::string& remark : r.remarks)
      rows.push_back({{QString(), QString(), qs("! " + remark)}, false, kOverLimitColour});
  }
  return rows;
}

// Remarks run over the row's whole width after the name.
std::vector<double> buildWidths(const GridRow& row) {
  if (row.cells.size() == 3 && row.cells[0].isEmpty()) {
    double rest = 0;
    for (std::size_t c = 2; c < kBuildColumns_mm.size(); ++c) rest += kBuildColumns_mm[c];
    return {kBuildColumns_mm[0], kBuildColumns_mm[1], rest};
  }
  return {kBuildColumns_mm.begin(), kBuildColumns_mm.end()};
}

double buildTable(Sheet& s, double y, const BuildText& build) {
  Table heading(s, kMargin_mm, y, kPageWidth_mm - 2 * kMargin_mm);
  heading.heading(N_("Намотка: обмотки в порядке укладки, первая - на кольцо"));
  y = heading.y();
  for (const GridRow& row : buildRows(build)) {
    const std::vector<double> widths = buildWidths(row);
    y = grid(s, kMargin_mm, y, widths, std::span<const GridRow>(&row, 1), kCheck_pt);
  }
  // The notes as one paragraph: each starts a sentence of its own.
  QString notes;
  for (const std::string& note : build.notes)
    notes += (notes.isEmpty() ? QString() : QStringLiteral(" ")) + qs(note);
  const double width = kPageWidth_mm - 2 * kMargin_mm;
  y += s.paragraph(s.rect(kMargin_mm, y + 0.3, width, 30), notes, font(kCheck_pt)) + 0.3;
  return y;
}

// The test values beside a small schematic of the windings with their dots.
constexpr std::array<double, 4> kTestColumns_mm = {42, 46, 28, 44};
constexpr double kSchematicWidth_mm = 30;

std::vector<GridRow> testRows(const std::vector<TestRow>& tests) {
  std::vector<GridRow> rows;
  rows.push_back(
      {cellsOf({N_("Величина"), N_("Условия"), N_("Значение"), N_("Допуск")}), true});
  for (const TestRow& t : tests)
    rows.push_back({cellsOf({t.quantity, t.conditions, t.value, t.tolerance})});
  return rows;
}

// The primary on the left with its dot at the supply end (top); each output on the right with its
// dot at the return end (bottom): the flyback's opposite polarity, as the table's ends say.
void paintSchematic(Sheet& s, double x, double y, double w, double h, int outputs) {
  QPainter& p = s.painter();
  p.save();
  const QRectF box = s.rect(x, y, w, h);
  p.setPen(QPen(kRuleColour, 0));
  p.setBrush(Qt::NoBrush);
  p.drawRect(box);
  const double mm = box.width() / w;
  const QFont f = font(kText_pt - 0.5);
  p.setFont(f);
  const auto coil = [&](double cx, double top, double height, bool rightFacing) {
    p.setPen(QPen(Qt::black, 0.25 * mm));
    constexpr int kLoops = 4;
    const double loop = height / kLoops;
    for (int i = 0; i < kLoops; ++i) {
      const QRectF arc(cx - loop / 2, top + i * loop, loop, loop);
      p.drawArc(arc, rightFacing ? -90 * 16 : 90 * 16, 180 * 16);
    }
  };
  const auto dot = [&](double cx, double cy) {
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(cx, cy), 0.7 * mm, 0.7 * mm);
    p.setBrush(Qt::NoBrush);
  };
  const auto text = [&](double tx, double ty, const QString& t, int align) {
    p.setPen(Qt::black);
    p.drawText(QRectF(tx - 15 * mm, ty - 1.5 * mm, 30 * mm, 3 * mm), align | Qt::TextSingleLine, t);
  };
  const double top = box.top() + 4 * mm, height = box.height() - 8 * mm;
  const double primaryX = box.left() + w * 0.35 * mm;
  coil(primaryX, top, height, true);
  dot(primaryX - 2.2 * mm, top + 0.8 * mm);
  text(primaryX - 19 * mm, top, qs(translate("+ пит.")), Qt::AlignRight);
  text(primaryX - 19 * mm, top + height, qs(translate("ключ")), Qt::AlignRight);
  // The core between the windings.
  p.setPen(QPen(Qt::black, 0.2 * mm));
  const double coreX = box.left() + w * 0.5 * mm;
  p.drawLine(QPointF(coreX - 0.5 * mm, top), QPointF(coreX - 0.5 * mm, top + height));
  p.drawLine(QPointF(coreX + 0.5 * mm, top), QPointF(coreX + 0.5 * mm, top + height));
  const int n = std::max(outputs, 1);
  const double each = height / n;
  const double outputX = box.left() + w * 0.65 * mm;
  for (int o = 0; o < outputs; ++o) {
    const double oTop = top + o * each + (n > 1 ? 0.6 * mm : 0);
    const double oHeight = each - (n > 1 ? 1.2 * mm : 0);
    coil(outputX, oTop, oHeight, false);
    dot(outputX + 2.2 * mm, oTop + oHeight - 0.8 * mm);
    // One output: its ends named; several: each coil named by its output.
    if (outputs == 1) {
      text(outputX + 19 * mm, oTop, qs(translate("диод")), Qt::AlignLeft);
      text(outputX + 19 * mm, oTop + oHeight, qs(translate("общ.")), Qt::AlignLeft);
    } else {
      text(outputX + 19 * mm, oTop + oHeight / 2, qs(translate("вых. %1")).arg(o + 1),
           Qt::AlignLeft);
    }
  }
  p.restore();
}

double testsTable(Sheet& s, double y, const std::vector<TestRow>& tests, int outputs) {
  Table heading(s, kMargin_mm, y, kPageWidth_mm - 2 * kMargin_mm);
  heading.heading(N_("Контроль: значения для входного контроля"));
  y = heading.y();
  const double top = y;
  y = grid(s, kMargin_mm, y, kTestColumns_mm, testRows(tests), kCheck_pt);
  const double schematicX = kPageWidth_mm - kMargin_mm - kSchematicWidth_mm;
  paintSchematic(s, schematicX, top + 0.5, kSchematicWidth_mm, std::max(y - top - 1, 19.0),
                 outputs);
  return std::max(y, top + 20);
}

// ---- the engineering check ------------------------------------------------------------------

// The item, its verdict, the check's figure and the classic figure across the page's width.
constexpr std::array<double, 4> kCheckColumns_mm = {56, 16, 78, 40};

struct CheckRow {
  std::array<QString, 4> cells;
  std::optional<Verdict> verdict;
  bool bold = false;  // the column titles; regular items keep the block to a line each
  double height_mm = 0;  // the longest cell wrapped in its column
};

std::vector<CheckRow> checkRows(Sheet& s, const std::vector<CheckLine>& lines, bool details) {
  std::vector<CheckRow> rows;
  if (lines.empty()) return rows;
  rows.push_back({{qs(translate("Пункт")), qs(translate("Оценка")), qs(translate("Проверка")),
                   qs(translate("Классический расчет"))},
                  std::nullopt, /*bold=*/true});
  for (const CheckLine& line : lines) {
    if (line.detail && !details) continue;
    rows.push_back({{qs(line.title), line.verdict ? qs(verdictText(*line.verdict)) : QString(),
                     qs(line.figure), qs(line.classic)},
                    line.verdict});
  }
  for (CheckRow& row : rows) {
    row.height_mm = kRow_mm;
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
      const double h = s.wrappedHeight(kCheckColumns_mm[c] - 1, row.cells[c],
                                       font(kCheck_pt, row.bold));
      row.height_mm = std::max(row.height_mm, h + 0.3);
    }
  }
  return rows;
}

double checkRowsHeight(const std::vector<CheckRow>& rows) {
  double h = kHeading_mm + 0.6;
  for (const CheckRow& row : rows) h += row.height_mm;
  return h;
}

// The check under its summary; a failing verdict in the report's red. Each item's line holds
// what its verdict is read from; the detail lines are left out when they would push the pictures
// off the page, unless the pictures go to a page of their own anyway and the lines still fit on
// this one.
double checkTable(Sheet& s, double y, double bottom, const EngineeringCheck& check) {
  const std::vector<CheckLine> lines = presentCheck(check);
  std::vector<CheckRow> rows = checkRows(s, lines, /*details=*/true);
  const double room = bottom - y;
  const double withDetails = checkRowsHeight(rows);
  const double itemsOnly = checkRowsHeight(checkRows(s, lines, /*details=*/false));
  const bool details = room - withDetails >= kMinPictureHeight_mm ||
                       (room - itemsOnly < kMinPictureRow_mm && withDetails <= room);
  if (!details) rows = checkRows(s, lines, /*details=*/false);

  Table heading(s, kMargin_mm, y, kPageWidth_mm - 2 * kMargin_mm);
  heading.heading(checkSummary(check));
  y = heading.y();
  for (const CheckRow& row : rows) {
    double x = kMargin_mm;
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
      const QColor colour = c == 1 && row.verdict == Verdict::Fails ? kOverLimitColour
                                                                   : QColor(Qt::black);
      s.paragraph(s.rect(x, y + 0.15, kCheckColumns_mm[c] - 1, row.height_mm), row.cells[c],
                  font(kCheck_pt, row.bold), colour);
      x += kCheckColumns_mm[c];
    }
    y += row.height_mm;
  }
  return y;
}

// ---- the title and the outcome ----------------------------------------------------------------

QString coreTitle(const ImpulsorSession& session) {
  const Design& d = session.design();
  if (!d.core) {
    const std::string& chosen = session.inputs().core;
    return chosen.empty() ? qs(translate("Трансформатор: магнитопровод не выбран"))
                          : qs(translate("Трансформатор: магнитопровод %1")).arg(qs(chosen));
  }
  return qs(translate("Трансформатор: магнитопровод %1 (%2-%3-%4 мм), в пакете %5 шт."))
      .arg(qs(d.core->name), qs(d.core->OD0), qs(d.core->ID0), qs(d.core->H0))
      .arg(d.core->count);
}

// What the computation said: its messages, and for a design that stopped, that the page shows
// only what it got to. Whether to build it is the verdict's.
QStringList outcome(const ImpulsorSession& session) {
  QStringList lines;
  for (const std::string& message : session.messages()) lines << qs(message).replace('\n', ' ');
  if (!session.design().efficiency_percent)
    lines.prepend(qs(translate("Расчет не завершен: ниже - исходные данные и то, "
                               "что успело рассчитаться.")));
  return lines;
}

// ---- the pictures ----------------------------------------------------------------------------

// A chart lays out its texts in screen pixels; on the page one of them is this long, so that the
// chart keeps the proportions of a window a few hundred pixels wide and its texts stay legible.
constexpr double kChartPixel_mm = 0.17;
// Three pictures in one row are a third of the page wide: drawn finer, so that their titles and
// legends keep their figures whole.
constexpr double kNarrowChartPixel_mm = 0.12;

void drawChart(Sheet& s, const QRectF& target, QChart& chart, const PictureState& state,
               double pixel_mm) {
  QPainter& painter = s.painter();
  painter.save();
  if (state.empty) {
    paintEmptyState(painter, target, state.emptyText);
  } else {
    const double scale = target.width() / s.toMm(target.width()) * pixel_mm;
    painter.translate(target.topLeft());
    painter.scale(scale, scale);
    // Half a page is too narrow for the legend in one row under the plot: the entries would be
    // cut off before their figures (the RMS currents, the permeability kept). Beside the plot,
    // one entry per line, they are read whole.
    chart.legend()->setAlignment(Qt::AlignRight);
    QFont legendFont = chart.legend()->font();
    legendFont.setPointSizeF(legendFont.pointSizeF() * 0.85);
    chart.legend()->setFont(legendFont);
    paintChart(painter, QRectF(0, 0, target.width() / scale, target.height() / scale), chart);
  }
  painter.restore();
  painter.setPen(QPen(kRuleColour, 0));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(target);
}

// The cross-section over the whole width (its legend beside it), the permeability curve and the
// currents at Umin side by side below.
void pictures(Sheet& s, double y, double height, const ImpulsorSession& session) {
  const Design& d = session.design();
  const double width = kPageWidth_mm - 2 * kMargin_mm;
  // Short of room, one row: the cross-section with its legend, then the two charts.
  const bool oneRow = height < kMinPictureHeight_mm;
  const double rowHeight = oneRow ? height : (height - 2) / 2;
  const double crossSectionWidth = oneRow ? width * 0.33 : width;
  const double pixel_mm = oneRow ? kNarrowChartPixel_mm : kChartPixel_mm;
  const QRectF crossSection = s.rect(kMargin_mm, y, crossSectionWidth, rowHeight);
  // Drawn at the scale of the charts, so that its legend reads at the size of theirs.
  s.painter().save();
  const double scale = crossSection.width() / s.toMm(crossSection.width()) * pixel_mm;
  s.painter().translate(crossSection.topLeft());
  s.painter().scale(scale, scale);
  paintCrossSection(s.painter(),
                    QRectF(0, 0, crossSection.width() / scale, crossSection.height() / scale),
                    crossSectionPicture(d));
  s.painter().restore();
  s.painter().setPen(QPen(kRuleColour, 0));
  s.painter().drawRect(crossSection);

  const double plotX = oneRow ? kMargin_mm + crossSectionWidth + 2 : kMargin_mm;
  const double plotY = oneRow ? y : y + rowHeight + 2;
  const double plotWidth = (width - (plotX - kMargin_mm) - 2) / 2;
  const PermeabilityPicture permeability = permeabilityPicture(d, session.catalog().material);
  const std::unique_ptr<QChart> permeabilityPlot(permeabilityChart(permeability));
  drawChart(s, s.rect(plotX, plotY, plotWidth, rowHeight), *permeabilityPlot, permeability,
            pixel_mm);
  const WaveformPicture waveforms = waveformPicture(d, kAtUmin);
  const std::unique_ptr<QChart> waveformPlot(waveformChart(waveforms));
  drawChart(s, s.rect(plotX + plotWidth + 2, plotY, plotWidth, rowHeight), *waveformPlot,
            waveforms, pixel_mm);
}

// ---- the page ---------------------------------------------------------------------------------

void paintReport(QPdfWriter& writer, QPainter& painter, const ImpulsorSession& session,
                 const std::string& version) {
  Sheet s(painter, writer.resolution() / 25.4);
  const double width = kPageWidth_mm - 2 * kMargin_mm;
  double y = kMargin_mm;
  s.text(s.rect(kMargin_mm, y, width, 6), coreTitle(session), Qt::AlignLeft | Qt::AlignVCenter,
         font(kTitle_pt, true));
  y += 6.5;
  s.text(s.rect(kMargin_mm, y, width, 3.5),
         qs(translate("Расчет трансформатора обратноходового преобразователя · %1 · Impulsor %2"))
             .arg(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")), qs(version)),
         Qt::AlignLeft | Qt::AlignVCenter, font(kSubtitle_pt));
  y += 4.5;
  const std::optional<BuildSheet> sheet = session.buildSheet();
  const VerdictLine verdict =
      buildVerdict(session.design(), session.lastStatus(), session.check(), sheet);
  y += s.paragraph(s.rect(kMargin_mm, y, width, 20), qs(verdict.text), font(kHeading_pt, true),
                   verdict.verdict == BuildVerdict::DoNotBuild ? kOverLimitColour
                                                               : QColor(Qt::black));
  // The deciding figures run on as one paragraph, separated by dots; a line breaks between two
  // figures only, so that each keeps its words with its numbers.
  QString figures;
  for (const std::string& figure : decidingFigures(session.design(), session.check()))
    figures += (figures.isEmpty() ? QString() : QStringLiteral("  ·  ")) +
               qs(figure).replace(QLatin1Char(' '), QChar(0x00A0));
  if (!figures.isEmpty())
    y += s.paragraph(s.rect(kMargin_mm, y, width, 20), figures, font(kSubtitle_pt - 0.5));
  for (const QString& line : outcome(session))
    y += s.paragraph(s.rect(kMargin_mm, y, width, 20), line, font(kSubtitle_pt, true),
                     session.design().efficiency_percent ? Qt::black : kOverLimitColour);
  y += kGap_mm;

  Table left(s, kMargin_mm, y, kLeftColumnWidth_mm);
  inputsTable(left, session);
  left.skip(kGap_mm);
  Table right(s, kRightColumnX_mm, y, kRightColumnWidth_mm);
  summaryTable(left, session);
  detailedTable(right, session);
  if (!session.redMarks().empty()) {
    left.skip(0.5);
    s.text(s.rect(kMargin_mm, left.y(), kLeftColumnWidth_mm, kRow_mm),
           qs(translate("Красным - значения выше допустимого.")),
           Qt::AlignLeft | Qt::AlignVCenter, font(kText_pt), kOverLimitColour);
    left.skip(kRow_mm);
  }
  y = std::max(left.y(), right.y()) + kGap_mm;
  const double bottom = kPageHeight_mm - kMargin_mm;
  if (sheet) {
    const BuildText build = presentBuild(*sheet, session.design());
    const std::vector<TestRow> tests = presentTests(*sheet, session.design());
    // The instructions and the test values stay on the first page; where they leave too little
    // room below for the check, they go onto the next page with the pictures.
    y = buildTable(s, y, build) + kGap_mm;
    y = testsTable(s, y, tests, static_cast<int>(std::count_if(
                                    sheet->windings.begin(), sheet->windings.end(),
                                    [](const WindingBuild& b) { return b.winding != kPrimary; }))) +
        kGap_mm;
  } else {
    y = windingTable(s, y, session.design(), session.typedCounts()) + 2 * kGap_mm;
  }
  // The circuit model written for this design, for whoever checks it in a simulator.
  if (session.lastSpiceFile()) {
    y += s.paragraph(s.rect(kMargin_mm, y, width, 10),
                     qs(translate("Модель для SPICE: ")) +
                         QString::fromStdString(session.lastSpiceFile()->filename().string()),
                     font(kCheck_pt)) +
         kGap_mm;
  }
  y = checkTable(s, y, bottom, session.check()) + 2 * kGap_mm;
  if (bottom - y < kMinPictureRow_mm) {
    writer.newPage();
    y = kMargin_mm;
  }
  pictures(s, y, std::min(bottom - y, 2 * kMaxPictureHeight_mm + 2), session);
}

// "Отчет "<file>" не записан: <why>." in the language of the run.
std::string notWritten(const std::filesystem::path& file, const std::string& why) {
  return formatText(translate("Отчет \"%s\" не записан: %s."), file.string(), why);
}

// Why the file could not be written, as far as the program can tell.
std::string cannotWrite(const std::filesystem::path& file, const std::string& reason) {
  std::string why;
  std::error_code ec;
  const auto folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  if (!std::filesystem::is_directory(folder, ec))
    why = formatText(translate("папки \"%s\" нет"), folder.string());
  else if (std::filesystem::is_directory(file, ec))
    why = translate("так называется папка");
  else
    why = formatText(translate("нет права записи в папку или нет места на диске (%s)"), reason);
  return notWritten(file, why);
}

// A report replaces only a report: a link would carry it to a file elsewhere, and a pipe, a
// device or a folder under the name is no file to put a page into.
std::optional<std::string> notAFileForTheReport(const std::filesystem::path& file) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::symlink_status(file, ec);
  if (ec || !std::filesystem::exists(status) || std::filesystem::is_regular_file(status))
    return std::nullopt;
  std::string why;
  if (std::filesystem::is_symlink(status))
    why = translate("так называется ссылка на другой файл");
  else if (std::filesystem::is_directory(status))
    why = translate("так называется папка");
  else
    why = translate("так называется не файл, а устройство или канал");
  return notWritten(file, why);
}

// The whole page as the bytes of a PDF file; nullopt when it could not be drawn.
std::optional<QByteArray> reportBytes(const ImpulsorSession& session, const std::string& version) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(kResolution_dpi);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    writer.setTitle(coreTitle(session));
    writer.setCreator(QStringLiteral("Impulsor ") + qs(version));
    QPainter painter;
    if (!painter.begin(&writer)) return std::nullopt;
    paintReport(writer, painter, session, version);
    if (!painter.end()) return std::nullopt;
  }
  return bytes;
}

}  // namespace

std::filesystem::path withPdfExtension(std::filesystem::path file) {
  if (!QString::fromStdString(file.filename().string()).endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
    file += ".pdf";
  return file;
}

std::optional<std::string> writeDesignReport(const ImpulsorSession& session,
                                             const std::filesystem::path& name,
                                             const std::string& version) {
  const std::filesystem::path file = withPdfExtension(name);
  if (auto problem = notAFileForTheReport(file)) return problem;
  // The page is drawn whole in memory and then written as one file, so that whatever stops the
  // writing (a full disk above all) is seen and leaves an older report of that name as it was.
  const std::optional<QByteArray> bytes = reportBytes(session, version);
  if (!bytes) return cannotWrite(file, translate("страницу нарисовать не удалось"));
  if (const auto reason = replaceFileBytes(file, std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size()))))
    return cannotWrite(file, *reason);
  return std::nullopt;
}

std::string proposedReportFileName(const ImpulsorSession& session) {
  // The design file's name ends in ".sav"; the report takes its stem, not "….sav.pdf".
  std::string name = session.proposedDesignFileName();
  if (name.ends_with(".sav")) name.resize(name.size() - 4);
  return name + ".pdf";
}

}  // namespace impulsor::ui
