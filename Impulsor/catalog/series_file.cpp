#include "series_file.h"

#include "constants.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "decimal_text.h"
#include "lookup_value.h"
#include "permeability.h"
#include "series_reader.h"
#include "text_file.h"
#include "text_format.h"
#include "text_index.h"
#include "translation.h"

namespace impulsor {

namespace {

constexpr double kMilli = 1000.0;  // flux densities are written in mT and kept in T

constexpr std::string_view kEndHeader = "END";
constexpr std::string_view kFileStart = "";  // an empty anchor is found at the first byte
constexpr std::string_view kFieldAnchor = "H, Oersteads";
constexpr std::string_view kFrequencyAnchor = "Frequencies, kHz";
constexpr std::string_view kFrequencyFactorAnchor = "Relative mu vs H";
constexpr std::string_view kFluxAnchor = "Flux density";
constexpr std::string_view kLossFrequencyAnchor = "Frequencies";
constexpr std::string_view kConstantsAnchor = "Others";

constexpr int kMaxFluxColumns = kLossColumns - 1;
constexpr int kMaxLossRows = kLossRows - 1;

// Thrown inside this file only: the reading stops at the first damage and the parse
// returns the reason.
struct Damaged {
  std::string problem;
};

using i18n::N_;
using i18n::translate;

// The damage said in the program's language: a whole sentence (marked with N_ where it is
// written) whose "%s" take the keys, values and names.
Damaged damaged(const char* format, std::initializer_list<std::string_view> values) {
  return {formatText(translate(format), values)};
}

std::string indexed(std::string_view key, int index) {
  char digits[12];
  const char* const end = std::to_chars(digits, digits + sizeof digits, index).ptr;
  std::string text;
  text.reserve(key.size() + static_cast<std::size_t>(end - digits));
  return text.append(key).append(digits, static_cast<std::size_t>(end - digits));
}

// The values of a series file, several hundred, each looked up from the file's start. The index
// finds a key without reading the text again, and the place of the last anchor is kept, because
// a core's, a table's or a loss row's values are looked up from one anchor in turn.
class SeriesValues {
 public:
  SeriesValues(std::string_view text, ValueSearch search) : text_(text) {
    if (search == ValueSearch::Indexed) index_.emplace(text);
  }

  ValueBytes operator()(std::string_view anchor, std::string_view key) {
    if (!index_) {
      return findValueBytes(text_, anchor, key, [this](std::string_view needle, std::size_t from) {
        return text_.find(needle, from);
      });
    }
    if (anchor != lastAnchor_) lastAnchor_ = anchor, lastAnchorAt_ = index_->find(anchor, 0);
    if (lastAnchorAt_ == std::string_view::npos) return {};
    return findValueBytesAfter(
        text_, lastAnchorAt_, key,
        [this](std::string_view needle, std::size_t from) { return index_->find(needle, from); });
  }

 private:
  std::string_view text_;
  std::optional<TextIndex> index_;
  std::string lastAnchor_;        // the last anchor looked up, and where it was found
  std::size_t lastAnchorAt_ = 0;  // "" is found at the start
};

// Where a value stands, after its key in a message: " у магнитопровода ...", " в строке ..." or
// nothing; put together only for a message.
struct Where {
  const char* format = nullptr;  // its "%s" takes the name; nullptr: nowhere in particular
  std::string_view rawName;      // as the file has it (Windows-1251)
  std::string text() const {
    return format ? formatText(translate(format), {cp1251ToUtf8(rawName)}) : std::string();
  }
};

// The lookup of one value's bytes; a damaged value ends the reading.
std::string_view lookup(SeriesValues& values, std::string_view anchor, std::string_view key,
                        const Where& where = {}) {
  const ValueBytes found = values(anchor, key);
  if (found.status == LookupStatus::NoEquals) {
    throw damaged(N_("после ключа %s%s нет знака \"=\""), {cp1251ToUtf8(key), where.text()});
  }
  if (found.status == LookupStatus::NoCarriageReturn) {
    throw damaged(N_("значение ключа %s%s не завершено переводом строки"),
                  {cp1251ToUtf8(key), where.text()});
  }
  return found.bytes;
}

// The number a value begins with, as leadingNumber reads the value; the text is put together
// only when a comma has to become a point.
double numberOf(std::string_view bytes) {
  return std::find(bytes.begin(), bytes.end(), ',') == bytes.end()
             ? leadingNumber(bytes)
             : leadingNumber(valueFromBytes(bytes));
}

// A value's text in UTF-8, as the catalog and the messages hold it.
std::string utf8Value(std::string_view bytes) { return cp1251ToUtf8(valueFromBytes(bytes)); }

// ---- Ranges of the values -----------------------------------------------------------------

// The ranges a value of a series file must lie in, bounds included: every real powder toroid
// and material lies well inside them, while a figure outside is a typing error or a damaged
// file whose designs would show absurd sizes, losses and temperatures.
struct Range {
  double low, high;
  const char* text;  // the same bounds for the message, with their unit (translated where said)
};

constexpr Range kOuterDiameter{1, 500, N_("от 1 до 500 мм")};
constexpr Range kHeight{0.5, 300, N_("от 0.5 до 300 мм")};
constexpr Range kPathLength{1, 2000, N_("от 1 до 2000 мм")};
constexpr Range kSection{0.1, 50000, N_("от 0.1 до 50000 мм2")};
constexpr Range kInductanceFactor{0.0001, 100, N_("от 0.0001 до 100 мкГн")};
constexpr Range kFieldStrength{0, 100000, N_("от 0 до 100000 Э")};
constexpr Range kPermeabilityFactor{0, 10, N_("от 0 до 10")};
// A bias only lowers a powder core's permeability: the factor of a field strength is a share of
// the initial permeability.
constexpr Range kFieldPermeabilityFactor{0, 1, N_("от 0 до 1 (доля начальной проницаемости)")};
constexpr Range kFrequency{0, 100000, N_("от 0 до 100000 кГц")};
constexpr Range kFluxDensity{0, 5000, N_("от 0 до 5000 мТл")};  // as written, in mT
constexpr Range kSpecificLoss{0.000001, 10000000,
                              N_("от 0.000001 до 10000000 Вт/кг (0 — нет данных)")};
constexpr Range kDensity{1, 20, N_("от 1 до 20 г/см3")};
constexpr Range kFieldLimit{1, 100000, N_("от 1 до 100000 Э")};
constexpr Range kTemperatureLimit{50, 400, N_("от 50 до 400 °C")};

bool within(double value, const Range& range) { return range.low <= value && value <= range.high; }


// ---- Core list ----------------------------------------------------------------------------

struct CoreTexts {  // the bytes of the numeric fields, for the checks' messages
  std::string_view OD, ID, OH, le, Ae, AL;
};

void requirePositive(const CoreRecord& core, std::string_view key, std::string_view text,
                     double value) {
  if (text.empty())
    throw damaged(N_("у магнитопровода %s не задано значение %s"), {core.name, key});
  if (std::isfinite(value) && value > 0) return;
  const std::string shown = std::string(key) + " = " + utf8Value(text);
  if (!std::isfinite(value)) {
    throw damaged(N_("у магнитопровода %s значение %s не является числом"), {core.name, shown});
  }
  throw damaged(N_("у магнитопровода %s значение %s должно быть больше нуля"), {core.name, shown});
}

void requireWithin(const CoreRecord& core, std::string_view key, std::string_view text,
                   double value, const Range& range) {
  if (!within(value, range)) {
    throw damaged(N_("у магнитопровода %s значение %s = %s вне пределов %s"),
                  {core.name, key, utf8Value(text), translate(range.text)});
  }
}

void checkCore(const CoreRecord& core, const CoreTexts& texts) {
  requirePositive(core, "OD", texts.OD, core.OD);
  requirePositive(core, "ID", texts.ID, core.ID);
  requirePositive(core, "OH", texts.OH, core.OH);
  requirePositive(core, "le", texts.le, core.le);
  requirePositive(core, "Ae", texts.Ae, core.Ae);
  requirePositive(core, "AL", texts.AL, core.AL);
  if (core.OD <= core.ID) {
    throw damaged(
        N_("у магнитопровода %s наружный диаметр OD = %s не больше внутреннего ID = %s"),
        {core.name, utf8Value(texts.OD), utf8Value(texts.ID)});
  }
  // ID lies between zero and OD, checked above.
  requireWithin(core, "OD", texts.OD, core.OD, kOuterDiameter);
  requireWithin(core, "OH", texts.OH, core.OH, kHeight);
  requireWithin(core, "le", texts.le, core.le, kPathLength);
  requireWithin(core, "Ae", texts.Ae, core.Ae, kSection);
  requireWithin(core, "AL", texts.AL, core.AL, kInductanceFactor);
  // The section lies inside the ring (less where the edges are rounded); a larger one is a ring
  // with hardly any wall, or a typing error, and would give a core that exists only on paper.
  const double ringSection = (core.OD - core.ID) / 2 * core.OH;
  if (core.Ae > ringSection) {
    char ring[32];
    std::snprintf(ring, sizeof ring, "%.4g", ringSection);
    throw damaged(
        N_("у магнитопровода %s сечение Ae = %s мм2 больше сечения кольца (OD - ID) / 2 * OH = "
           "%s мм2"),
        {core.name, utf8Value(texts.Ae), ring});
  }
}

// The fields of one core, each found by its first occurrence after the core's name.
CoreRecord readCore(SeriesValues& values, std::string_view rawName) {
  CoreRecord core;
  core.name = cp1251ToUtf8(rawName);
  const Where where{N_(" у магнитопровода %s"), rawName};
  CoreTexts texts;
  texts.OD = lookup(values, rawName, "OD", where);
  texts.ID = lookup(values, rawName, "ID", where);
  texts.OH = lookup(values, rawName, "OH", where);
  core.OD0 = utf8Value(lookup(values, rawName, "OD0", where));
  core.ID0 = utf8Value(lookup(values, rawName, "ID0", where));
  core.H0 = utf8Value(lookup(values, rawName, "H0", where));
  texts.le = lookup(values, rawName, "le", where);
  texts.Ae = lookup(values, rawName, "Ae", where);
  texts.AL = lookup(values, rawName, "AL", where);
  core.OD = numberOf(texts.OD);
  core.ID = numberOf(texts.ID);
  core.OH = numberOf(texts.OH);
  core.le = numberOf(texts.le);
  core.Ae = numberOf(texts.Ae);
  core.Wa = core.ID * core.ID * kPi * 0.25;
  core.AL = numberOf(texts.AL);
  checkCore(core, texts);
  return core;
}

// Every "[name]" up to the header "[END]" is a core.
std::vector<CoreRecord> readCores(std::string_view text, SeriesValues& values) {
  std::vector<CoreRecord> cores;
  for (std::size_t at = 0;;) {
    const auto open = text.find('[', at);
    if (open == std::string_view::npos) break;
    const auto close = text.find(']', open + 1);
    if (close == std::string_view::npos) {
      throw damaged(N_("заголовок \"%s\" не закрыт скобкой \"]\""),
                    {cp1251ToUtf8(text.substr(open, 40))});
    }
    const auto name = text.substr(open + 1, close - open - 1);
    at = close;
    if (name == kEndHeader) break;
    if (static_cast<int>(cores.size()) == kMaxCores) {
      throw damaged(N_("в файле больше %s магнитопроводов"), {std::to_string(kMaxCores)});
    }
    cores.push_back(readCore(values, name));
  }
  return cores;
}

double sortKey(const CoreRecord& core) { return core.AL * core.le * core.le; }

// This exchange sort, not a standard sort: cores with equal keys must come out in the
// order the catalog has always shown them.
void sortCores(std::vector<CoreRecord>& cores) {
  for (std::size_t i = 0; i < cores.size(); ++i) {
    for (std::size_t j = i + 1; j < cores.size(); ++j) {
      if (sortKey(cores[i]) > sortKey(cores[j])) std::swap(cores[i], cores[j]);
    }
  }
}

// ---- Material data ------------------------------------------------------------------------

// A number of the material data with its key and text; checked only when the series has cores,
// because only a design reads the tables.
class MaterialReader {
 public:
  MaterialReader(SeriesValues& values, bool check) : values_(values), check_(check) {}

  MaterialData read() {
    MaterialData m;
    m.lastH = readFieldTable(m) - 1;
    m.lastF = readFrequencyTable(m) - 1;
    const auto cellKeys = readFluxDensities(m);
    m.nB = static_cast<int>(cellKeys.size());
    readLossRows(m, cellKeys);
    readConstants(m);
    m.fieldFactors = fieldFactorsOf(m);
    return m;
  }

 private:
  struct Value {
    std::string key;
    std::string_view bytes;  // in the file's text
    double number = 0;
    std::string text() const { return valueFromBytes(bytes); }
    std::string shown() const { return key + " = " + utf8Value(bytes); }
  };

  Value value(std::string_view anchor, std::string key, const Where& where = {}) {
    const std::string_view bytes = lookup(values_, anchor, key, where);
    Value v{std::move(key), bytes, numberOf(bytes)};
    if (check_ && !std::isfinite(v.number)) {
      throw damaged(N_("значение %s%s не является числом"), {v.shown(), where.text()});
    }
    return v;
  }

  void requireGiven(const Value& v) const {
    if (check_ && v.bytes.empty()) throw damaged(N_("не задано значение %s"), {v.key});
  }
  void requirePositive(const Value& v) const {
    requireGiven(v);
    if (check_ && !(v.number > 0)) {
      throw damaged(N_("значение %s должно быть больше нуля"), {v.shown()});
    }
  }
  void requireNotNegative(const Value& v, const Where& where = {}) const {
    if (check_ && v.number < 0) {
      throw damaged(N_("значение %s%s отрицательно"), {v.shown(), where.text()});
    }
  }
  void requireWithin(const Value& v, const Range& range, const Where& where = {}) const {
    if (check_ && !within(v.number, range))
      throw damaged(N_("значение %s%s вне пределов %s"),
                    {v.shown(), where.text(), translate(range.text)});
  }
  // The permeability and flux-density interpolations walk their tables in ascending order of
  // the argument and divide by the step between neighbours.
  void requireAscending(const Value& v, const Value& previous) const {
    if (check_ && !(v.number > previous.number)) {
      throw damaged(N_("значение %s не больше предыдущего %s"), {v.shown(), previous.shown()});
    }
  }
  // tooMany: the sentence, its "%s" the table's anchor and the limit.
  static void requireRoom(int index, int limit, std::string_view table, const char* tooMany) {
    if (index >= limit) throw damaged(tooMany, {table, std::to_string(limit)});
  }

  // Permeability against field strength; returns the number of points.
  int readFieldTable(MaterialData& m) {
    Value previous;
    for (int i = 0;; ++i) {
      Value h = value(kFieldAnchor, indexed("H", i));
      if (h.bytes.empty()) return i;
      requireRoom(i, kMaxFieldPoints, kFieldAnchor, N_("в таблице \"%s\" больше %s точки"));
      m.muH[i].x = h.number;
      const Value factor = value(kFileStart, indexed("mu_H", i));
      if (factor.bytes.empty()) return i;
      m.muH[i].factor = factor.number;
      requireNotNegative(h);
      requireWithin(h, kFieldStrength);
      if (i > 0) requireAscending(h, previous);
      requirePositive(factor);
      requireWithin(factor, kFieldPermeabilityFactor);
      previous = std::move(h);
    }
  }

  // Permeability against frequency; its frequencies also head the loss rows.
  int readFrequencyTable(MaterialData& m) {
    Value previous;
    for (int i = 0;; ++i) {
      Value f = value(kFrequencyAnchor, indexed("F", i));
      if (f.bytes.empty()) return i;
      requireRoom(i, kMaxFrequencyPoints, kFrequencyAnchor,
                  N_("в таблице \"%s\" больше %s точек"));
      m.muF[i].x = f.number;
      m.loss[i][0] = f.number;
      const Value factor = value(kFrequencyFactorAnchor, indexed("mu_F", i));
      if (factor.bytes.empty()) return i;
      m.muF[i].factor = factor.number;
      requirePositive(f);
      requireWithin(f, kFrequency);
      if (i > 0) requireAscending(f, previous);
      requirePositive(factor);
      requireWithin(factor, kPermeabilityFactor);
      previous = std::move(f);
    }
  }

  // The columns of the loss table; returns the keys of their cells, "B_" + the column's text.
  std::vector<std::string> readFluxDensities(MaterialData& m) {
    std::vector<std::string> cellKeys;
    Value previous;
    for (int j = 1;; ++j) {
      Value b = value(kFluxAnchor, indexed("B", j));
      if (b.bytes.empty()) return cellKeys;
      requireRoom(j - 1, kMaxFluxColumns, kFluxAnchor,
                  N_("в таблице \"%s\" больше %s значений"));
      m.loss[0][j] = b.number / kMilli;
      requirePositive(b);
      requireWithin(b, kFluxDensity);
      if (j > 1) requireAscending(b, previous);
      cellKeys.push_back("B_" + b.text());
      previous = std::move(b);
    }
  }

  // Row i is found at "F_" + the text of its frequency, cell j at "B_" + column j's text.
  // The rows need not ascend: the plain search for "Frequencies" may land in the block
  // "Frequencies, kHz", and keys that one block lacks are found further on in the other, so a
  // sound file may step back here; the core-loss lookup copes with such a column.
  void readLossRows(MaterialData& m, const std::vector<std::string>& cellKeys) {
    for (int i = 1;; ++i) {
      const Value f = value(kLossFrequencyAnchor, indexed("F", i));
      if (f.bytes.empty()) return;
      requireRoom(i - 1, kMaxLossRows, "Frequencies", N_("в таблице \"%s\" больше %s частот"));
      m.loss[i][0] = f.number;
      requirePositive(f);
      requireWithin(f, kFrequency);
      const std::string rowAnchor = "F_" + f.text();
      const Where where{N_(" в строке \"%s\""), rowAnchor};
      std::optional<Value> lower;  // the filled cell of the next lower flux density
      for (std::size_t j = 0; j < cellKeys.size(); ++j) {
        // 0 is an empty cell of the table, not a bad value.
        Value cell = value(rowAnchor, cellKeys[j], where);
        m.loss[i][j + 1] = cell.number;
        requireNotNegative(cell, where);
        if (cell.number == 0) continue;
        requireWithin(cell, kSpecificLoss, where);
        // At one frequency the loss grows with the flux density; a row that falls is mistyped.
        if (check_ && lower && cell.number < lower->number) {
          throw damaged(N_("значение %s%s меньше, чем при меньшей индукции %s"),
                        {cell.shown(), where.text(), lower->shown()});
        }
        lower = std::move(cell);
      }
    }
  }

  void readConstants(MaterialData& m) {
    const Value ro = value(kConstantsAnchor, "ro");
    const Value hMax = value(kConstantsAnchor, "Hmax");
    const Value tMax = value(kConstantsAnchor, "tmax");
    requirePositive(ro);
    requireWithin(ro, kDensity);
    requirePositive(hMax);
    requireWithin(hMax, kFieldLimit);
    // The maximum-temperature entry takes this text and is limited to it: without it no
    // temperature would be allowed.
    requireGiven(tMax);
    requireWithin(tMax, kTemperatureLimit);
    m.ro = ro.number;
    m.Hmax = hMax.number;
    m.tmax = tMax.number;
    m.tmaxText = utf8Value(tMax.bytes);
  }

  SeriesValues& values_;
  bool check_;
};

std::string seriesMessage(const char* pattern, std::string_view fileName,
                          std::string_view problem = {}) {
  return formatText(translate(pattern), {fileName, problem});
}

}  // namespace

SeriesParse readSeries(std::string_view text, ValueSearch search) {
  SeriesValues values(text, search);
  try {
    CoreCatalog catalog;
    catalog.cores = readCores(text, values);
    sortCores(catalog.cores);
    catalog.material = MaterialReader(values, !catalog.cores.empty()).read();
    return {std::move(catalog), {}};
  } catch (const Damaged& damage) {
    return {std::nullopt, damage.problem};
  }
}

SeriesParse parseSeriesFile(std::string_view bytes) {
  return readSeries(bytes.substr(0, bytes.find('\0')), ValueSearch::Indexed);
}

std::optional<std::string> loadSeries(const std::filesystem::path& folder, std::string_view series,
                                      CoreCatalog& catalog) {
  const std::string fileName = std::string(series) + ".txt";
  // A series is a file of the working folder; a name from a design file that reaches into
  // another folder is not one.
  const bool inFolder = series.find_first_of("/\\") == std::string_view::npos;
  const FileBytes file = inFolder ? readFileBytes(folder / fileName, kSeriesFileLimit)
                                  : FileBytes{ReadStatus::CannotOpen, {}};
  if (file.status == ReadStatus::CannotOpen) {
    return seriesMessage(
        N_("Не найден файл серии магнитопроводов \"%s\".\nСерия не загружена."), fileName);
  }
  if (file.status == ReadStatus::TooLarge) {
    return seriesMessage(
        N_("Файл серии магнитопроводов \"%s\" слишком велик (100000 байт и более).\n"
           "Серия не загружена."),
        fileName);
  }
  SeriesParse parsed = parseSeriesFile(file.bytes);
  if (!parsed.catalog) {
    return seriesMessage(
        N_("Файл серии магнитопроводов \"%s\" поврежден:\n%s.\nСерия не загружена."), fileName,
        parsed.problem);
  }
  // The caller chooses the current core after every load.
  const int currentCore = catalog.currentCore;
  catalog = std::move(*parsed.catalog);
  catalog.currentCore = currentCore;
  return std::nullopt;
}

}  // namespace impulsor
