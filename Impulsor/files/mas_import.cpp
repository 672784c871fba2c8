#include "mas_import.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "decimal_text.h"
#include "text_case.h"
#include "text_file.h"
#include "text_format.h"
#include "translation.h"
#include "output_windings.h"
#include "wire_table.h"

namespace impulsor {

namespace {

using nlohmann::json;
using i18n::translate;

// ---- numbers ----

// A number as an input field holds it: its shortest decimal form with a point, to twelve
// significant digits, so that what the document's arithmetic adds in the last digits (12.6 - 0.6
// = 11.999999999999998) does not reach the field.
std::string fieldText(double value) {
  char text[32];
  const auto [end, error] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::general, 12);
  return error == std::errc() ? std::string(text, end) : std::string();
}

// A figure of a message: "%.6g".
std::string figure(double value) {
  char text[32];
  const auto [end, error] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
  return error == std::errc() ? std::string(text, end) : std::string();
}

std::optional<double> number(const json& value) {
  if (!value.is_number()) return std::nullopt;
  const double x = value.get<double>();
  return std::isfinite(x) ? std::optional<double>(x) : std::nullopt;
}

const json* member(const json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

std::optional<double> numberAt(const json& object, const char* key) {
  const json* value = member(object, key);
  return value ? number(*value) : std::nullopt;
}

std::string textAt(const json& object, const char* key) {
  const json* value = member(object, key);
  return value && value->is_string() ? value->get<std::string>() : std::string();
}

// A dimension of the format: a number, or {nominal, minimum, maximum} of which the nominal, else
// the middle of the two limits, else the one limit given.
std::optional<double> dimension(const json& value) {
  if (const auto plain = number(value)) return plain;
  if (const auto nominal = numberAt(value, "nominal")) return nominal;
  const auto least = numberAt(value, "minimum"), most = numberAt(value, "maximum");
  if (least && most) return (*least + *most) / 2;
  return least ? least : most;
}

std::optional<MasRequirement> requirement(const json& value) {
  const auto nominal = dimension(value);
  if (!nominal) return std::nullopt;
  return MasRequirement{*nominal, numberAt(value, "minimum"), numberAt(value, "maximum")};
}

// A whole count as the format writes it ("numberTurns": 247, or 247.0), at least one.
std::optional<double> countAt(const json& object, const char* key) {
  const auto value = numberAt(object, key);
  if (!value || *value < 1 || *value != std::floor(*value) || *value > 1e9) return std::nullopt;
  return value;
}

// ---- signals ----

// The samples of a signal's waveform over one period: equidistant, or at the times given.
struct Samples {
  std::vector<double> data;
  std::vector<double> time;  // empty for equidistant samples
};

std::optional<Samples> samplesOf(const json& signal) {
  const json* waveform = member(signal, "waveform");
  const json* data = waveform ? member(*waveform, "data") : nullptr;
  if (!data || !data->is_array() || data->empty()) return std::nullopt;
  Samples s;
  for (const json& x : *data) {
    const auto value = number(x);
    if (!value) return std::nullopt;
    s.data.push_back(*value);
  }
  if (const json* time = member(*waveform, "time")) {
    if (!time->is_array() || time->size() != s.data.size()) return std::nullopt;
    for (const json& t : *time) {
      const auto value = number(t);
      if (!value) return std::nullopt;
      s.time.push_back(*value);
    }
  }
  return s;
}

// The mean over the period: of equidistant samples their average, of timed ones the area of the
// polyline through them over its span.
std::optional<double> meanOf(const Samples& s) {
  if (s.time.empty()) {
    double sum = 0;
    for (const double x : s.data) sum += x;
    return sum / static_cast<double>(s.data.size());
  }
  const double span = s.time.back() - s.time.front();
  if (!(span > 0)) return std::nullopt;
  double area = 0;
  for (std::size_t i = 1; i < s.data.size(); ++i)
    area += (s.data[i] + s.data[i - 1]) / 2 * (s.time[i] - s.time[i - 1]);
  return area / span;
}

// The processed description: label, peakToPeak, offset, dutyCycle (the share of the switch's
// on-time in the period, the same for every winding of a flyback), the peaks and the average.
// Its two-level ("rectangular") voltage with the mean `offset` holds offset + peakToPeak·(1 - D)
// during the on-time and offset - peakToPeak·D during the off-time; "secondaryRectangular" is a
// winding's voltage the other way round, positive while its output conducts. Its flyback
// currents are trapezoids that start at `offset` and rise or fall by peakToPeak: the primary's
// during the on-time, the output's ("flybackSecondary") during the off-time.
struct Processed {
  std::string label;
  std::optional<double> peakToPeak, offset, duty, peak, positivePeak, negativePeak, average;
};

std::optional<Processed> processedOf(const json* signal) {
  const json* p = signal ? member(*signal, "processed") : nullptr;
  if (!p || !p->is_object()) return std::nullopt;
  return Processed{textAt(*p, "label"),        numberAt(*p, "peakToPeak"),
                   numberAt(*p, "offset"),     numberAt(*p, "dutyCycle"),
                   numberAt(*p, "peak"),       numberAt(*p, "positivePeak"),
                   numberAt(*p, "negativePeak"), numberAt(*p, "average")};
}

bool isOutputsView(const Processed& p) { return p.label.starts_with("secondaryRectangular"); }

// The primary's voltage while the switch conducts (the winding's start positive): the processed
// positive peak, else the on-time level of a two-level voltage, else the highest sample, else
// the peak.
std::optional<double> onTimeVoltage(const json& excitation) {
  const json* voltage = member(excitation, "voltage");
  const auto p = processedOf(voltage);
  if (p && p->positivePeak) return p->positivePeak;
  if (p && p->peakToPeak && p->duty && p->label == "rectangular")
    return p->offset.value_or(0) + *p->peakToPeak * (1 - *p->duty);
  if (const auto s = voltage ? samplesOf(*voltage) : std::nullopt)
    return *std::max_element(s->data.begin(), s->data.end());
  return p ? p->peak : std::nullopt;
}

// The primary's mean current while the switch conducts: its mean over the period (the processed
// average, else the mean of the samples) over the on-time's share; else the middle of the
// processed trapezoid, offset + peakToPeak / 2.
std::optional<double> onTimeCurrent(const json& excitation) {
  const json* current = member(excitation, "current");
  const auto p = processedOf(current);
  if (p && p->duty && *p->duty > 0) {
    std::optional<double> mean = p->average;
    if (const auto s = current ? samplesOf(*current) : std::nullopt; !mean && s) mean = meanOf(*s);
    if (mean) return std::fabs(*mean) / *p->duty;
  }
  if (p && p->offset && p->peakToPeak && p->label.starts_with("flybackPrimary"))
    return *p->offset + *p->peakToPeak / 2;
  return std::nullopt;
}

// An output winding's voltage while its output conducts, as a magnitude: the processed peak on
// that side (the positive one seen from the output, the negative one seen from the primary),
// else the off-time level of a two-level voltage; else, of sampled voltage and current on the
// same instants, the mean magnitude of the voltage where the current flows (above a hundredth of
// its peak).
std::optional<double> conductionVoltage(const json& excitation) {
  const json* voltage = member(excitation, "voltage");
  if (const auto p = processedOf(voltage)) {
    const bool outputsView = isOutputsView(*p);
    if (outputsView && p->positivePeak) return p->positivePeak;
    if (!outputsView && p->negativePeak) return std::fabs(*p->negativePeak);
    if (p->peakToPeak && p->duty && (outputsView || p->label == "rectangular")) {
      const double offset = p->offset.value_or(0);
      return std::fabs(outputsView ? offset + *p->peakToPeak * *p->duty
                                   : offset - *p->peakToPeak * *p->duty);
    }
  }
  const json* current = member(excitation, "current");
  const auto v = voltage ? samplesOf(*voltage) : std::nullopt;
  const auto i = current ? samplesOf(*current) : std::nullopt;
  if (!v || !i || v->data.size() != i->data.size()) return std::nullopt;
  double peak = 0;
  for (const double x : i->data) peak = std::max(peak, std::fabs(x));
  double sum = 0;
  int count = 0;
  for (std::size_t k = 0; k < v->data.size(); ++k) {
    if (std::fabs(i->data[k]) <= peak / 100) continue;
    sum += std::fabs(v->data[k]);
    ++count;
  }
  return count > 0 ? std::optional<double>(sum / count) : std::nullopt;
}

// An output winding's mean current, which is the output's load current: a rectifier's
// capacitor carries no mean current. The processed average, else the mean of the samples, else
// the mean of the processed flyback trapezoid: (offset + peakToPeak / 2)·(1 - D).
std::optional<double> meanCurrent(const json& excitation) {
  const json* current = member(excitation, "current");
  const auto p = processedOf(current);
  if (p && p->average) return std::fabs(*p->average);
  if (const auto s = current ? samplesOf(*current) : std::nullopt) {
    if (const auto mean = meanOf(*s)) return std::fabs(*mean);
  }
  if (p && p->peakToPeak && p->offset && p->duty && p->label.starts_with("flybackSecondary"))
    return (*p->offset + *p->peakToPeak / 2) * (1 - *p->duty);
  return std::nullopt;
}

// ---- the document ----

// The place of a byte in the text, as an editor counts it: line and character from 1.
std::pair<int, int> lineAndColumn(std::string_view text, std::size_t at) {
  at = std::min(at, text.size());
  int line = 1, column = 1;
  for (std::size_t i = 0; i < at; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      ++column;
    }
  }
  return {line, column};
}

struct Refused {
  std::string reason;
};

MasImport refusal(const std::string& fileName, const std::string& reason) {
  MasImport r;
  r.refusal = formatText(
      translate("Документ MAS \"%s\" не загружен:\n%s.\nИсходные данные не изменены."),
      {fileName, reason});
  return r;
}

std::string windingName(const json& winding, std::size_t index) {
  const std::string name = textAt(winding, "name");
  return name.empty() ? formatText(translate("обмотка %d"), static_cast<int>(index + 1)) : name;
}

// The series whose name begins with `name` (ignoring case), or -1.
int seriesNamed(const std::vector<std::string>& series, const std::string& name) {
  return name.empty() ? -1 : findPrefixIgnoringCase(series, name);
}

// The core of the catalog named `name` (its whole name, ignoring case), or -1.
int coreNamed(const CoreCatalog& catalog, const std::string& name) {
  const std::u32string folded = foldCase(name);
  for (std::size_t i = 0; i < catalog.cores.size(); ++i) {
    if (!name.empty() && foldCase(catalog.cores[i].name) == folded) return static_cast<int>(i);
  }
  return -1;
}

// Three sizes in mm from a shape's name such as "T 27.7/14.1/11.9": its first three numbers.
std::optional<std::array<double, 3>> sizesInName(std::string_view name) {
  std::array<double, 3> sizes{};
  std::size_t found = 0;
  for (std::size_t i = 0; i < name.size() && found < 3;) {
    const char c = name[i];
    if (c >= '0' && c <= '9') {
      std::size_t end = i;
      while (end < name.size() && ((name[end] >= '0' && name[end] <= '9') || name[end] == '.'))
        ++end;
      sizes[found++] = leadingNumber(name.substr(i, end - i));
      i = end;
    } else {
      ++i;
    }
  }
  return found == 3 ? std::optional(sizes) : std::nullopt;
}

std::array<double, 3> nominalSizes(const CoreRecord& core) {
  const auto read = [](std::string text) {
    replaceCommas(text);
    return leadingNumber(text);
  };
  return {read(core.OD0), read(core.ID0), read(core.H0)};
}

std::string sizesText(const std::array<double, 3>& sizes) {
  return figure(sizes[0]) + " x " + figure(sizes[1]) + " x " + figure(sizes[2]);
}

// The core of the catalog with these nominal sizes (mm), else the nearest one by the sum of the
// squares of the relative differences; whether it is the same size.
std::pair<int, bool> matchCore(const CoreCatalog& catalog, const std::array<double, 3>& sizes) {
  int nearest = 0;
  double least = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < catalog.cores.size(); ++i) {
    const std::array<double, 3> own = nominalSizes(catalog.cores[i]);
    bool same = true;
    double distance = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      same = same && std::fabs(own[k] - sizes[k]) <= kMasSizeTolerance_mm;
      const double relative = (own[k] - sizes[k]) / std::max(std::fabs(sizes[k]), 1e-9);
      distance += relative * relative;
    }
    if (same) return {static_cast<int>(i), true};
    if (distance < least) {
      least = distance;
      nearest = static_cast<int>(i);
    }
  }
  return {nearest, false};
}

// The row of the wire table nearest to a diameter in mm.
int nearestWire(double d_mm) {
  int row = 0;
  for (int r = 1; r < kWireCount; ++r) {
    if (std::fabs(kWireTable[static_cast<std::size_t>(r)].d - d_mm) <
        std::fabs(kWireTable[static_cast<std::size_t>(row)].d - d_mm))
      row = r;
  }
  return row;
}

std::string& outputText(DesignInputs& in, std::string DesignInputs::*const (&fields)[3], int output) {
  return in.*fields[output - 1];
}

constexpr std::string DesignInputs::*kVoltages[3] = {&DesignInputs::U21, &DesignInputs::U22,
                                                     &DesignInputs::U23};
constexpr std::string DesignInputs::*kCurrents[3] = {&DesignInputs::I21, &DesignInputs::I22,
                                                     &DesignInputs::I23};
constexpr std::string DesignInputs::*kDrops[3] = {&DesignInputs::Ud1, &DesignInputs::Ud2,
                                                  &DesignInputs::Ud3};

class Reader {
 public:
  Reader(const std::string& fileName, const DesignInputs& current, const MasSeries& series)
      : fileName_(fileName), series_(series), wasMains_(current.setevoe == 1) {
    result_.inputs = current;
  }

  MasImport read(std::string_view text) {
    json document;
    try {
      document = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
      const auto [line, column] = lineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0);
      return refusal(fileName_,
                     formatText(translate("это не JSON: ошибка в строке %d, столбце %d"), line,
                                column));
    } catch (const json::exception&) {
      // The only other way the text can fail: a number beyond any double (1e400).
      return refusal(fileName_, translate("в нем слишком большое число"));
    }
    try {
      readDocument(document);
    } catch (const Refused& r) {
      return refusal(fileName_, r.reason);
    }
    return std::move(result_);
  }

 private:
  [[noreturn]] static void refuse(std::string reason) { throw Refused{std::move(reason)}; }

  void note(std::string line) { result_.notTaken.push_back(std::move(line)); }

  void readDocument(const json& document) {
    const json* magnetic = member(document, "magnetic");
    const json* core = magnetic ? member(*magnetic, "core") : nullptr;
    const json* coreFunction = core ? member(*core, "functionalDescription") : nullptr;
    if (!coreFunction || !coreFunction->is_object())
      refuse(translate("в нем нет магнитного компонента с магнитопроводом (magnetic.core)"));
    const std::string type = textAt(*coreFunction, "type");
    if (type != "toroidal")
      refuse(formatText(translate("магнитопровод не кольцевой (type \"%s\"), а программа "
                                  "рассчитывает только кольца"),
                        {type}));
    const json* coil = member(*magnetic, "coil");
    const json* windings = coil ? member(*coil, "functionalDescription") : nullptr;
    if (!windings || !windings->is_array() || windings->empty())
      refuse(translate("в нем нет обмоток (magnetic.coil.functionalDescription)"));
    for (std::size_t i = 0; i < windings->size(); ++i) {
      if (!countAt((*windings)[i], "numberTurns"))
        refuse(formatText(translate("у обмотки %d не задано число витков (numberTurns)"),
                          static_cast<int>(i + 1)));
    }
    if (windings->size() < 2)
      refuse(translate("в нем нет выходной обмотки: кроме первичной, нужна хотя бы одна"));
    const json* inputs = member(document, "inputs");
    const json* points = inputs ? member(*inputs, "operatingPoints") : nullptr;
    if (!points || !points->is_array() || points->empty())
      refuse(translate("в нем нет рабочих точек (inputs.operatingPoints)"));

    readCore(*core, *coreFunction);
    readWindings(*windings);
    readOperatingPoints(*points);
    readRequirements(*inputs);
  }

  // ---- the core ----

  void readCore(const json& core, const json& function) {
    const json* material = member(function, "material");
    const std::string materialName =
        material ? (material->is_string() ? material->get<std::string>() : textAt(*material, "name"))
                 : std::string();
    const json* shape = member(function, "shape");
    const std::string shapeName =
        shape ? (shape->is_string() ? shape->get<std::string>() : textAt(*shape, "name"))
              : std::string();
    const std::string coreName = textAt(core, "name");

    // The series: the one the material names, else the one holding a core of the name the
    // document gives, else the series in use.
    std::string chosen;
    if (const int named = seriesNamed(series_.names, materialName); named >= 0) {
      chosen = series_.names[static_cast<std::size_t>(named)];
    } else {
      for (const std::string& name : {coreName, shapeName}) {
        if (name.empty() || !chosen.empty()) continue;
        for (const std::string& s : series_.names) {
          const auto catalog = series_.load(s);
          if (catalog && coreNamed(*catalog, name) >= 0) {
            chosen = s;
            break;
          }
        }
      }
      if (chosen.empty()) chosen = result_.inputs.series;
      if (!materialName.empty())
        note(formatText(translate("Материал \"%s\" не найден среди серий магнитопроводов: взята "
                                  "серия \"%s\"."),
                        {materialName, chosen}));
    }
    const auto catalog = series_.load(chosen);
    if (!catalog || catalog->empty())
      refuse(formatText(translate("серия магнитопроводов \"%s\" не читается или в ней нет "
                                  "магнитопроводов"),
                        {chosen}));

    // The core: by its sizes, or by the name of its shape.
    std::optional<std::array<double, 3>> sizes;
    int named = -1;
    if (shape && shape->is_object()) {
      const json* dimensions = member(*shape, "dimensions");
      std::array<double, 3> mm{};
      std::string missing;
      const char* letters[3] = {"A", "B", "C"};
      for (std::size_t k = 0; k < 3; ++k) {
        const json* value = dimensions ? member(*dimensions, letters[k]) : nullptr;
        const auto metres = value ? dimension(*value) : std::nullopt;
        if (metres && *metres > 0) {
          mm[k] = *metres * 1000;
        } else {
          missing += std::string(missing.empty() ? "" : ", ") + letters[k];
        }
      }
      if (!missing.empty())
        refuse(formatText(translate("у кольца не заданы размеры %s (shape.dimensions, в метрах)"),
                          {missing}));
      sizes = mm;
    } else if (!shapeName.empty()) {
      named = coreNamed(*catalog, shapeName);
      if (named < 0) sizes = sizesInName(shapeName);
      if (named < 0 && !sizes)
        refuse(formatText(translate("форма магнитопровода задана именем \"%s\", по которому "
                                    "размеры кольца не найти"),
                          {shapeName}));
    } else {
      refuse(translate("у кольца не заданы размеры A, B, C (shape.dimensions, в метрах)"));
    }
    int index = named;
    if (sizes) {
      const auto [found, same] = matchCore(*catalog, *sizes);
      index = found;
      if (!same) {
        const CoreRecord& taken = catalog->cores[static_cast<std::size_t>(found)];
        note(formatText(translate("Магнитопровода %s мм (D x d x h) нет в серии \"%s\": взят "
                                  "ближайший, %s (%s мм)."),
                        {sizesText(*sizes), chosen, taken.name, sizesText(nominalSizes(taken))}));
      }
    }
    DesignInputs& in = result_.inputs;
    in.series = chosen;
    in.core = catalog->cores[static_cast<std::size_t>(index)].name;
    const auto stacks = countAt(function, "numberStacks");
    in.stek = fieldText(stacks.value_or(1));
  }

  // ---- the windings ----

  void readWindings(const json& windings) {
    primary_ = 0;
    for (std::size_t i = 0; i < windings.size(); ++i) {
      if (textAt(windings[i], "isolationSide") == "primary") {
        primary_ = i;
        break;
      }
    }
    std::string leftOut;
    for (std::size_t i = 0; i < windings.size(); ++i) {
      if (i == primary_) continue;
      if (outputs_.size() < 3) {
        outputs_.push_back(i);
      } else {
        leftOut += (leftOut.empty() ? "" : ", ") + windingName(windings[i], i);
      }
    }
    if (!leftOut.empty())
      note(formatText(translate("Обмотки сверх трех выходов не взяты: %s."), {leftOut}));

    DesignInputs& in = result_.inputs;
    in.w11 = fieldText(*countAt(windings[primary_], "numberTurns"));
    readWire(windings[primary_], primary_, 0);
    for (std::size_t k = 0; k < outputs_.size(); ++k) {
      const json& w = windings[outputs_[k]];
      result_.outputTurns[k] = countAt(w, "numberTurns");
      readWire(w, outputs_[k], static_cast<int>(k + 1));
    }
    // Outputs the document does not have are not designed.
    for (int output = static_cast<int>(outputs_.size()) + 1; output <= 3; ++output) {
      outputText(in, kVoltages, output).clear();
      outputText(in, kCurrents, output).clear();
      outputText(in, kDrops, output).clear();
      diameterText(in, output).clear();
      strandsText(in, output).clear();
    }
  }

  void readWire(const json& winding, std::size_t index, int field) {
    DesignInputs& in = result_.inputs;
    strandsText(in, field) = fieldText(countAt(winding, "numberParallels").value_or(1));
    const std::string name = windingName(winding, index);
    const json* wire = member(winding, "wire");
    const auto notTaken = [&](const std::string& why) {
      note(formatText(translate("Провод обмотки \"%s\" не взят (%s): диаметр провода остался "
                                "прежним."),
                      {name, why}));
    };
    if (!wire || wire->is_string()) {
      notTaken(wire ? formatText(translate("задан только именем \"%s\""), {wire->get<std::string>()})
                    : std::string(translate("не задан")));
      return;
    }
    const std::string type = textAt(*wire, "type");
    if (!type.empty() && type != "round") {
      notTaken(formatText(translate("сечение не круглое: %s"), {type}));
      return;
    }
    const json* conducting = member(*wire, "conductingDiameter");
    const auto metres = conducting ? dimension(*conducting) : std::nullopt;
    if (!metres || !(*metres > 0)) {
      notTaken(translate("не задан диаметр по меди (conductingDiameter)"));
      return;
    }
    const double d = *metres * 1000;
    const double standard = kWireTable[static_cast<std::size_t>(nearestWire(d))].d;
    diameterText(in, field) = fieldText(standard);
    if (std::fabs(standard - d) > kMasWireTolerance_mm)
      note(formatText(translate("Провод обмотки \"%s\" диаметром %s мм заменен ближайшим из "
                                "таблицы проводов: %s мм."),
                      {name, figure(d), fieldText(standard)}));
  }

  // ---- the operating points ----

  const json* excitation(const json& point, std::size_t winding) const {
    const json* excitations = member(point, "excitationsPerWinding");
    if (!excitations || !excitations->is_array() || winding >= excitations->size()) return nullptr;
    return &(*excitations)[winding];
  }

  // The drop of the design's own switch, which the document does not describe: the bipolar
  // transistor's saturation voltage, or the field-effect transistor's channel resistance times
  // the primary's mean current while it conducts.
  double switchDrop(const std::optional<double>& onTimeCurrent_A) const {
    const DesignInputs& in = result_.inputs;
    std::string text = in.rds == 1 ? in.Rds : in.Unas;
    replaceCommas(text);
    if (in.rds != 1) return leadingNumber(text);
    return onTimeCurrent_A ? leadingNumber(text) * *onTimeCurrent_A : 0.0;
  }

  void readOperatingPoints(const json& points) {
    DesignInputs& in = result_.inputs;
    // The primary's on-time voltage at each point, lowest first: the bus less the switch's drop.
    struct Supply {
      double onTime_V;
      std::size_t point;
      std::optional<double> current_A;
      bool operator<(const Supply& other) const { return onTime_V < other.onTime_V; }
    };
    std::vector<Supply> supply;
    std::optional<double> ambient;
    for (std::size_t p = 0; p < points.size(); ++p) {
      if (const json* e = excitation(points[p], primary_)) {
        if (const auto u = onTimeVoltage(*e); u && *u > 0)
          supply.push_back({*u, p, onTimeCurrent(*e)});
      }
      if (const json* conditions = member(points[p], "conditions")) {
        if (const auto t = numberAt(*conditions, "ambientTemperature"))
          ambient = std::max(ambient.value_or(*t), *t);
      }
    }
    std::stable_sort(supply.begin(), supply.end());
    const std::size_t median = supply.empty() ? 0 : supply[(supply.size() - 1) / 2].point;
    if (!supply.empty()) {
      // The design takes the drop it computes at the lowest voltage at every point.
      const double drop = switchDrop(supply.front().current_A);
      in.setevoe = 0;
      in.Umin = fieldText(supply.front().onTime_V + drop);
      in.Unom = fieldText(supply[(supply.size() - 1) / 2].onTime_V + drop);
      in.Umax = fieldText(supply.back().onTime_V + drop);
    }
    supplyFromPoints_ = !supply.empty();
    if (ambient) in.tamax = fieldText(*ambient);

    // The frequency and the outputs at the median point.
    const json& point = points[median];
    std::optional<double> frequency;
    if (const json* e = excitation(point, primary_)) frequency = numberAt(*e, "frequency");
    for (std::size_t w = 0; !frequency && w <= outputs_.size(); ++w) {
      const json* e = excitation(point, w);
      if (e) frequency = numberAt(*e, "frequency");
    }
    if (frequency && *frequency > 0) {
      in.F = fieldText(*frequency / 1000);
    } else {
      note(translate("Частота не взята: в рабочих точках она не задана."));
    }
    for (std::size_t k = 0; k < outputs_.size(); ++k) {
      const int output = static_cast<int>(k + 1);
      const json* e = excitation(point, outputs_[k]);
      // An output without its own diode drop takes that of output 1.
      std::string& drop = outputText(in, kDrops, output);
      if (drop.empty() && !in.Ud1.empty()) {
        drop = in.Ud1;
        note(formatText(translate("Падение на диоде выхода %d взято, как у выхода 1: %s В."),
                        output, drop));
      }
      // The winding carries the output's voltage and its rectifier's drop while it conducts.
      if (const auto winding = e ? conductionVoltage(*e) : std::nullopt) {
        outputText(in, kVoltages, output) = fieldText(*winding - decimal(drop));
      } else {
        note(formatText(translate("Напряжение выхода %d не взято: в рабочих точках нет "
                                  "напряжения его обмотки."),
                        output));
      }
      if (const auto current = e ? meanCurrent(*e) : std::nullopt) {
        outputText(in, kCurrents, output) = fieldText(*current);
      } else {
        note(formatText(translate("Ток выхода %d не взят: в рабочих точках нет тока его "
                                  "обмотки."),
                        output));
      }
    }
    keepOutputTurns();
  }

  static double decimal(std::string text) {
    replaceCommas(text);
    return leadingNumber(text);
  }

  // Outputs 2 and 3 take the whole turns their voltage needs over output 1's (outputTurns), so
  // a voltage the document's turns give exactly must not come out a hair above it: where the
  // last digit written would add a turn, it is written a hair below.
  void keepOutputTurns() {
    DesignInputs& in = result_.inputs;
    const auto& turns = result_.outputTurns;
    if (!turns[0]) return;
    for (int output = 2; output <= static_cast<int>(outputs_.size()); ++output) {
      const auto i = static_cast<std::size_t>(output - 1);
      std::string& text = outputText(in, kVoltages, output);
      if (!turns[i] || text.empty()) continue;
      double voltage = decimal(text);
      for (int attempt = 0; attempt < 3; ++attempt) {
        ParsedInputs parsed;
        for (int m = 1; m <= 3; ++m) {
          const auto j = static_cast<std::size_t>(m - 1);
          parsed.U2[j] = m == output ? voltage : decimal(outputText(in, kVoltages, m));
          parsed.Ud[j] = decimal(outputText(in, kDrops, m));
        }
        if (outputTurns(parsed, *turns[0]).turns[i] != *turns[i] + 1) break;
        voltage -= std::fabs(voltage) * 1e-11;
        text = fieldText(voltage);
        voltage = decimal(text);
      }
    }
  }

  // ---- the requirements ----

  void readRequirements(const json& inputs) {
    const json* requirements = member(inputs, "designRequirements");
    const json* inductance = requirements ? member(*requirements, "magnetizingInductance") : nullptr;
    if (inductance) result_.magnetizingInductance_H = requirement(*inductance);
    // AC mains, where the document says what mains the transformer is connected to.
    const json* insulation = requirements ? member(*requirements, "insulation") : nullptr;
    const json* mains = insulation ? member(*insulation, "mainSupplyVoltage") : nullptr;
    const auto nominal = mains ? dimension(*mains) : std::nullopt;
    if (nominal && *nominal > 0) {
      DesignInputs& in = result_.inputs;
      in.setevoe = 1;
      in.Umin = fieldText(numberAt(*mains, "minimum").value_or(*nominal));
      in.Unom = fieldText(*nominal);
      in.Umax = fieldText(numberAt(*mains, "maximum").value_or(*nominal));
    } else if (!supplyFromPoints_) {
      note(translate("Напряжение питания не взято: в рабочих точках нет напряжения первичной "
                     "обмотки."));
    } else if (wasMains_) {
      note(translate("Питание взято как постоянное напряжение: документ не называет сеть "
                     "(insulation.mainSupplyVoltage)."));
    }
  }

  const std::string& fileName_;
  const MasSeries& series_;
  MasImport result_;
  std::size_t primary_ = 0;
  std::vector<std::size_t> outputs_;
  bool supplyFromPoints_ = false;
  bool wasMains_;
};

}  // namespace

MasImport readMasDocument(std::string_view text, const std::string& fileName,
                          const DesignInputs& current, const MasSeries& series) {
  return Reader(fileName, current, series).read(text);
}

MasImport readMasFile(const std::filesystem::path& path, const DesignInputs& current,
                      const MasSeries& series) {
  const std::string name = path.filename().string();
  const FileBytes file = readFileBytes(path, kMasFileLimit);
  switch (file.status) {
    case ReadStatus::CannotOpen:
      return refusal(name, translate("не удалось открыть файл"));
    case ReadStatus::TooLarge:
      return refusal(name, formatText(translate("файл слишком велик (%s байт и более)"),
                                      {std::to_string(kMasFileLimit)}));
    case ReadStatus::Ok:
      break;
  }
  return readMasDocument(file.bytes, name, current, series);
}

std::string masNotTakenMessage(const std::string& fileName, const std::vector<std::string>& lines) {
  if (lines.empty()) return {};
  std::string text = formatText(translate("Из документа MAS \"%s\" не все взято как есть:"),
                                {fileName});
  for (const std::string& line : lines) text += "\n" + line;
  return text;
}

std::vector<std::string> masDesignDifferences(const MasImport& imported,
                                              const std::array<std::optional<double>, 3>& designTurns,
                                              std::optional<double> inductance_uH) {
  std::vector<std::string> lines;
  for (std::size_t k = 0; k < 3; ++k) {
    const auto& written = imported.outputTurns[k];
    if (!written || !designTurns[k] || *designTurns[k] == *written) continue;
    lines.push_back(formatText(translate("Витков выхода %d в документе %s, расчет дает %s: их "
                                         "число следует из витков первичной обмотки и "
                                         "отраженного напряжения."),
                               static_cast<int>(k + 1), fieldText(*written),
                               fieldText(*designTurns[k])));
  }
  if (const auto& L = imported.magnetizingInductance_H; L && inductance_uH) {
    const double design = *inductance_uH * 1e-6;
    constexpr double kNone = std::numeric_limits<double>::infinity();
    // Near the nominal, or anywhere within the limits the document gives.
    const bool within =
        std::fabs(design - L->nominal) <= kMasInductanceTolerance * std::fabs(L->nominal) ||
        ((L->minimum || L->maximum) && design >= L->minimum.value_or(-kNone) &&
         design <= L->maximum.value_or(kNone));
    if (!within)
      lines.push_back(formatText(translate("Индуктивность намагничивания в документе %s мкГн, "
                                           "расчет дает %s мкГн."),
                                 {figure(L->nominal * 1e6), figure(*inductance_uH)}));
  }
  return lines;
}

}  // namespace impulsor
