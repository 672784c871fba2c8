/*
 * Runs a grid of one or two swept input fields from a starting session and reads chosen result
 * columns at each point. checkSweepRequest validates the axes, grid size and column names.
 * streamSweep then hands grid indices to worker threads. runPoint builds a session from the start,
 * types the point's values into the fields and runs the requested actions, or the automatic
 * selection when none are given. A ReorderWindow passes the finished rows to the sink in grid
 * order, and runSweep collects them into one table. loadSweepRow replays a single row in a live
 * session from a recorded SweepStart.
 */
#include "design_sweep.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <mutex>
#include <thread>

#include "design_inputs.h"
#include "impulsor_session.h"
#include "si_units.h"
#include "translation.h"

namespace impulsor {

namespace {

// ---- reading a point ----

SweepCell number(const Quantity& value, ToSI toSI = {}) {
  // An unknown or non-finite quantity gives an empty cell, and so does a conversion whose SI
  // result is not finite.
  if (!value || !std::isfinite(*value)) return {};
  const double si = toSI(*value);
  if (!std::isfinite(si)) return {};
  return si;
}

SweepCell number(double value, ToSI toSI = {}) { return number(Quantity(value), toSI); }

using Reader = std::function<SweepCell(const SweepPoint&)>;

// A number of the design.
template <typename Get>
Reader fromDesign(Get get, ToSI toSI = {}) {
  // The getter and the conversion are captured by value, so the reader stays valid after the
  // column list is built.
  return [get, toSI](const SweepPoint& s) { return number(get(s.design()), toSI); };
}

// A number of an item of the check; nothing when the design did not reach that item.
template <typename Item, typename Get>
Reader fromCheck(std::optional<Item> EngineeringCheck::*item, Get get, ToSI toSI = {}) {
  // The member pointer selects one optional item of the check. A design that did not reach it
  // gives an empty cell.
  return [item, get, toSI](const SweepPoint& s) -> SweepCell {
    const auto& it = s.check().*item;
    if (!it) return {};
    return number(get(*it), toSI);
  };
}

using i18n::N_;

// The descriptions of one winding's columns, each a whole sentence for the catalog.
struct WindingWords {
  const char *turns, *bareDiameter, *strands, *layers, *currentDensity, *copperLoss;
};
constexpr WindingWords kPrimaryWords = {
    N_("Число витков первичной обмотки (N1)"),
    N_("Диаметр провода первичной обмотки без изоляции"),
    N_("Число жил провода первичной обмотки"),
    N_("Число слоев первичной обмотки"),
    N_("Плотность тока первичной обмотки"),
    N_("Потери в меди первичной обмотки")};
constexpr WindingWords kOutput1Words = {
    N_("Число витков обмотки 1"),      N_("Диаметр провода обмотки 1 без изоляции"),
    N_("Число жил провода обмотки 1"), N_("Число слоев обмотки 1"),
    N_("Плотность тока обмотки 1"),    N_("Потери в меди обмотки 1")};

// Adds six columns for winding w, named prefix plus a fixed suffix, for example "primaryTurns".
// The diameter goes from mm to m and the current density from A/mm² to A/m².
void addWinding(std::vector<SweepColumn>& columns, int w, const std::string& prefix,
                const WindingWords& words) {
  const auto at = static_cast<std::size_t>(w);
  // Builds a getter for one Quantity member of the winding at index w.
  const auto field = [at](Quantity WindingDesign::*member) {
    return [at, member](const Design& d) { return d.windings[at].*member; };
  };
  columns.push_back({prefix + "Turns", "1", words.turns, fromDesign(field(&WindingDesign::turns))});
  columns.push_back({prefix + "BareDiameter_m", "m", words.bareDiameter,
                     fromDesign(field(&WindingDesign::bareDiameter_mm), kFromMillimetres)});
  columns.push_back({prefix + "Strands", "1", words.strands,
                     fromDesign(field(&WindingDesign::strands))});
  columns.push_back({prefix + "Layers", "1", words.layers,
                     fromDesign(field(&WindingDesign::layers))});
  columns.push_back({prefix + "CurrentDensity_A_per_m2", "A/m²", words.currentDensity,
                     fromDesign(field(&WindingDesign::currentDensity_A_per_mm2),
                                kFromAmperesPerSquareMillimetre)});
  columns.push_back({prefix + "CopperLoss_W", "W", words.copperLoss,
                     fromDesign(field(&WindingDesign::copperLoss_W))});
}

// The order here is the order sweepColumns lists. The names are what --columns and
// defaultSweepColumns refer to.
std::vector<SweepColumn> makeColumns() {
  std::vector<SweepColumn> c;
  c.push_back({"core", "", N_("Магнитопровод, на котором получен расчет"),
               [](const SweepPoint& s) -> SweepCell {
                 const auto& core = s.design().core;
                 if (!core) return {};
                 return core->name;
               }});
  c.push_back({"stackCount", "1", N_("Число магнитопроводов в пакете"),
               [](const SweepPoint& s) -> SweepCell {
                 const auto& core = s.design().core;
                 if (!core) return {};
                 return static_cast<double>(core->count);
               }});
  // Column code is the integer value of the point's status. It is also the only column runPoint
  // still fills after a failed action.
  c.push_back({"status", "1", N_("Код завершения расчета (0 - расчет выполнен полностью)"),
               [](const SweepPoint& s) -> SweepCell {
                 if (!s.status()) return {};
                 return static_cast<double>(static_cast<int>(*s.status()));
               }});
  c.push_back({"efficiency", "1", N_("КПД трансформатора, доля единицы"),
               fromDesign([](const Design& d) { return d.efficiency_percent; }, kFromPercent)});
  c.push_back({"temperature_C", "°C", N_("Температура обмоток"),
               fromDesign([](const Design& d) { return d.temperature_C; })});
  c.push_back({"temperatureRise_K", "K", N_("Перегрев обмоток над окружающей средой"),
               fromDesign([](const Design& d) { return d.temperatureRise_K; })});
  c.push_back({"fillFactor", "1", N_("Коэффициент заполнения окна медью"),
               fromDesign([](const Design& d) { return d.fillFactor; })});
  c.push_back({"copperLoss_W", "W", N_("Потери в меди"),
               fromDesign([](const Design& d) { return d.copperLoss_W; })});
  c.push_back({"coreLoss_W", "W", N_("Потери в магнитопроводе"),
               fromDesign([](const Design& d) { return d.coreLoss_W; })});
  c.push_back({"totalLoss_W", "W", N_("Суммарные потери"),
               fromDesign([](const Design& d) { return d.totalLoss_W; })});
  c.push_back({"loadPower_W", "W", N_("Мощность нагрузки"),
               fromDesign([](const Design& d) { return d.loadPower_W; })});
  c.push_back({"inductance_H", "H", N_("Индуктивность первичной обмотки"),
               fromDesign([](const Design& d) { return d.L_uH; }, kFromMicrohenries)});
  c.push_back({"inductanceMax_H", "H", N_("Наибольшая индуктивность, которую допускает режим"),
               fromDesign([](const Design& d) { return d.Lmax_uH; }, kFromMicrohenries)});
  c.push_back({"turnsRatio", "1", N_("Коэффициент трансформации N1/N21"),
               fromDesign([](const Design& d) { return d.turnsRatio; })});
  c.push_back({"fluxDensityPeak_T", "T", N_("Наибольшая индукция в магнитопроводе (Bmax)"),
               fromDesign([](const Design& d) { return d.Bmax_T; })});
  c.push_back({"fluxDensityAc_T", "T", N_("Амплитуда переменной индукции при Umin (Bac)"),
               fromDesign([](const Design& d) { return d.Bac_T; })});
  c.push_back({"fieldPeak_A_per_m", "A/m", N_("Наибольшая напряженность поля (H)"),
               fromDesign([](const Design& d) { return d.fieldPeak_Oe; }, kFromOersteds)});
  c.push_back({"permeabilityKept", "1", N_("Доля начальной проницаемости при пиковом токе"),
               fromDesign([](const Design& d) { return d.permeabilityKept; })});
  addWinding(c, 0, "primary", kPrimaryWords);
  addWinding(c, 1, "output1", kOutput1Words);
  c.push_back({"outerDiameter_m", "m", N_("Наружный диаметр трансформатора"),
               fromDesign([](const Design& d) { return d.outerDiameter_mm; }, kFromMillimetres)});
  c.push_back({"outerHeight_m", "m", N_("Высота трансформатора"),
               fromDesign([](const Design& d) { return d.outerHeight_mm; }, kFromMillimetres)});
  c.push_back({"reflectedVoltage_V", "V", N_("Отраженное напряжение"),
               fromDesign([](const Design& d) { return d.reflectedVoltage_V; })});
  c.push_back({"spikeAllowance_V", "V", N_("Запас напряжения ключа на выброс"),
               fromDesign([](const Design& d) { return d.spikeAllowance_V; })});
  c.push_back({"peakCurrent_A", "A", N_("Пиковый ток ключа при Umin"),
               fromDesign([](const Design& d) { return d.peakCurrent_A; })});
  c.push_back({"dutyAtUmin", "1", N_("Коэффициент заполнения при Umin"),
               fromDesign([](const Design& d) { return d.at[kAtUmin].duty; })});
  // The engineering check's headline numbers.
  c.push_back({"verdict", "", N_("Итог проверки: ok, attention или fails"),
               [](const SweepPoint& s) -> SweepCell {
                 // A check without a verdict gives an empty cell; otherwise the verdict's key
                 // text.
                 const auto verdict = s.check().verdict();
                 if (!verdict) return {};
                 return std::string(verdictKey(*verdict));
               }});
  c.push_back({"checkCopperLoss_W", "W", N_("Проверка: потери в меди с эффектом близости"),
               fromCheck(&EngineeringCheck::proximity,
                         [](const ProximityCheck& p) { return p.copperLoss_W; })});
  c.push_back({"proximityLossRatio", "1",
               N_("Проверка: наибольшее отношение потерь обмотки с эффектом близости к расчетным"),
               fromCheck(&EngineeringCheck::proximity,
                         [](const ProximityCheck& p) { return p.largestFactor; })});
  c.push_back({"checkCoreLoss_W", "W",
               N_("Проверка: наибольшие потери в магнитопроводе (Umin, Unom, Umax)"),
               fromCheck(&EngineeringCheck::coreLoss,
                         [](const CoreLossCheck& l) { return l.worstLoss_W; })});
  c.push_back({"checkTotalLoss_W", "W", N_("Проверка: суммарные потери"),
               fromCheck(&EngineeringCheck::temperature,
                         [](const TemperatureCheck& t) { return t.totalLoss_W; })});
  c.push_back({"checkTemperature_C", "°C", N_("Проверка: температура обмоток"),
               fromCheck(&EngineeringCheck::temperature,
                         [](const TemperatureCheck& t) { return t.temperature_C; })});
  c.push_back({"toroidTemperature_C", "°C", N_("Проверка: температура по правилу для тороидов"),
               fromCheck(&EngineeringCheck::temperature,
                         [](const TemperatureCheck& t) { return t.toroidTemperature_C; })});
  c.push_back({"leakageInductance_H", "H", N_("Проверка: индуктивность рассеяния"),
               fromCheck(&EngineeringCheck::leakage,
                         [](const LeakageCheck& l) { return l.leakage_uH; }, kFromMicrohenries)});
  c.push_back({"spike_V", "V", N_("Проверка: выброс напряжения без ограничителя при Umax"),
               fromCheck(&EngineeringCheck::leakage,
                         [](const LeakageCheck& l) { return l.spike_V; })});
  c.push_back({"clampLoss_W", "W", N_("Проверка: потери в ограничителе выброса"),
               fromCheck(&EngineeringCheck::leakage,
                         [](const LeakageCheck& l) { return l.clampLoss_W; })});
  return c;
}

// ---- the checks before a sweep ----

const InputKey* sweepKey(std::string_view key) {
  // Only input keys with a text field qualify, and series and core are excluded even though they
  // are inputs.
  const InputKey* k = findInputKey(key);
  if (!k || !k->text || key == "series" || key == "core") return nullptr;
  return k;
}

// Whole means integral and not negative: 3.0 passes, while 2.5 and -1 fail.
bool isWhole(double value) { return value >= 0 && std::floor(value) == value; }

// The size of a grid too large to run: exact while a double counts exactly, then to three
// digits ("about 1e+300").
std::string pointsText(double points) {
  if (!std::isfinite(points)) return "more than 1e+308";
  // Up to 2^53 every integer is exact in a double, so the count prints in full. Larger counts
  // print to three significant digits.
  if (points <= 9007199254740992.0) return sweepValueText(points);  // 2^53
  char text[32];
  std::snprintf(text, sizeof text, "about %.3g", points);
  return text;
}

// ---- one point ----

// The point's own boxes: they answer every box with OK, as the command line does, and keep the
// first text shown.
class FirstMessage final : public MessageBoxes {
 public:
  MessageAnswer show(std::string_view text, std::string_view, MessageButtons) override {
    // Only the first text is kept. Every box is answered Ok, so a point never stops to wait for an
    // answer.
    if (!seen) first.assign(text);
    seen = true;
    return MessageAnswer::Ok;
  }
  std::string first;
  bool seen = false;
};

std::vector<const SweepColumn*> columnsOf(const SweepRequest& request) {
  const auto& names = request.columns.empty() ? defaultSweepColumns() : request.columns;
  std::vector<const SweepColumn*> columns;
  // An unknown name gives nullptr here. checkSweepRequest rejects unknown names before any point
  // runs.
  for (const auto& name : names) columns.push_back(findSweepColumn(name));
  return columns;
}

// The values of the point at a grid index: the first axis is the outer one.
std::vector<double> valuesAt(const SweepRequest& request, std::size_t index) {
  std::vector<double> values(request.axes.size());
  // The index is read as a mixed-radix number, with the last axis varying fastest. For counts 3
  // and 4, index 7 gives position 7 % 4 = 3 on the second axis and 7 / 4 = 1 on the first.
  for (std::size_t a = request.axes.size(); a-- > 0;) {
    const std::size_t n = request.axes[a].count();
    values[a] = request.axes[a].value(index % n);
    index /= n;
  }
  return values;
}

SweepRow runPoint(const ImpulsorSession& start, const SweepRequest& request,
                  const std::vector<const SweepColumn*>& columns, std::size_t index) {
  SweepRow row;
  row.index = index;
  row.values = valuesAt(request, index);
  for (double v : row.values) row.typed.push_back(sweepValueText(v));
  FirstMessage boxes;
  // Each point gets its own session built from the start with its own boxes, so points on
  // different threads share no session state.
  ImpulsorSession point(start, boxes);
  std::string failure;
  // A failing action is caught: its message becomes the row's message, and "?" is used when the
  // exception is not a std::exception.
  try {
    applySweepPoint(point, request, row.values);
  } catch (const std::exception& e) {
    failure = e.what();
  } catch (...) {
    failure = "?";
  }
  row.status = point.lastStatus();
  row.actionFailed = !failure.empty();
  // A status judges the design by its limits; without one (an optimization) the design is
  // finished when it reached its efficiency.
  row.designed = !row.actionFailed && (row.status ? isDesigned(*row.status)
                                                  : point.design().efficiency_percent.has_value());
  row.message = row.actionFailed ? failure : boxes.first;
  row.cells.reserve(columns.size());
  // After a failed action the point still shows a design, but one its actions did not ask for
  // (the start's, or the one before the action that failed).
  const SweepColumn* status = findSweepColumn("status");
  const SweepPoint read(point.document(), point.checkSettings());
  // After a failed action only the status column is read, and every other cell stays empty.
  for (const SweepColumn* column : columns)
    row.cells.push_back(row.actionFailed && column != status ? SweepCell{} : column->read(read));
  return row;
}

// The rows done out of grid order wait here for the rows before them and go to the sink in
// grid order. A point is begun only when its row has a place, so however long one point takes,
// the others run at most the window's length ahead of it and the rows held stay that few.
class ReorderWindow {
 public:
  // total is the grid's point count, and length is how many rows may wait to be given at once.
  ReorderWindow(std::size_t total, std::size_t length, const SweepRowSink& sink)
      : slots_(length), total_(total), sink_(sink) {}

  // The next grid index to compute, once its row has a place; nullopt at the grid's end and
  // once the cancel flag is up.
  std::optional<std::size_t> take(const std::atomic<bool>* cancel) {
    std::unique_lock lock(mutex_);
    // Waits until the next index would land in a slot no ungiven row holds, that is next_ < given_
    // + length. With length 256 and 10 rows given, indices up to 265 may begin.
    room_.wait(lock, [&] { return next_ >= total_ || next_ < given_ + slots_.size(); });
    // Cancel is checked after the wait. A cancel marks the window stopped, so end() can report
    // that the grid was not finished.
    if (cancel && cancel->load(std::memory_order_relaxed)) {
      stopped_ = true;
      return std::nullopt;
    }
    if (next_ >= total_) return std::nullopt;
    return next_++;
  }

  // Files a row and gives the sink every row that is now next in order. One thread gives at a
  // time; the others file their rows meanwhile and go on computing.
  void put(SweepRow&& row) {
    std::unique_lock lock(mutex_);
    // Slot index % length is free, because take hands out an index only inside the window.
    slots_[row.index % slots_.size()] = std::move(row);
    // Another thread is already giving. Its loop re-reads the next slot under the lock, so it will
    // pick up this row too.
    if (giving_) return;
    giving_ = true;
    for (auto* slot = &slots_[given_ % slots_.size()]; *slot;
         slot = &slots_[given_ % slots_.size()]) {
      SweepRow next = std::move(**slot);
      slot->reset();
      ++given_;
      // The lock is released while the sink runs, so other threads can file rows and take indices
      // meanwhile. The notify wakes any take waiting on the window that has just moved.
      lock.unlock();
      room_.notify_all();
      sink_(std::move(next));
      lock.lock();
    }
    giving_ = false;
  }

  // The sweep counts as cancelled only if it stopped before every row was given.
  SweepEnd end() const { return {given_, stopped_ && given_ < total_}; }

 private:
  std::mutex mutex_;
  std::condition_variable room_;
  std::vector<std::optional<SweepRow>> slots_;  // the row of index i at i % length
  const std::size_t total_;
  const SweepRowSink& sink_;
  std::size_t next_ = 0;   // the next index to begin
  std::size_t given_ = 0;  // the next index to give
  bool giving_ = false;
  bool stopped_ = false;
};

// Enough for a point that takes a hundred times as long as the others on every thread.
std::size_t reorderLength(unsigned threads) { return std::max<std::size_t>(256, 64 * threads); }

}  // namespace

const std::vector<SweepColumn>& sweepColumns() {
  // Built once on the first call; a static local's initialization is thread-safe.
  static const std::vector<SweepColumn> columns = makeColumns();
  return columns;
}

const SweepColumn* findSweepColumn(std::string_view name) {
  const auto& columns = sweepColumns();
  const auto it = std::find_if(columns.begin(), columns.end(),
                               [name](const SweepColumn& c) { return c.name == name; });
  return it == columns.end() ? nullptr : &*it;
}

const std::vector<std::string>& defaultSweepColumns() {
  static const std::vector<std::string> names = {"core",       "status",     "efficiency",
                                                 "temperature_C", "fillFactor", "totalLoss_W"};
  return names;
}

std::vector<std::string> sweepKeys() {
  // Keys come in kInputKeys order, keeping only those sweepKey accepts.
  std::vector<std::string> keys;
  for (const InputKey& k : kInputKeys) {
    if (sweepKey(k.name)) keys.emplace_back(k.name);
  }
  return keys;
}

void checkSweepRequest(const SweepRequest& request) {
  // The checks run in a fixed order and each fails with a SweepUsageError naming the option. At
  // most two axes are allowed.
  if (request.axes.empty()) throw SweepUsageError("--sweep: no input to sweep");
  if (request.axes.size() > 2)
    throw SweepUsageError("--sweep: at most two inputs can be swept at once, got " +
                          std::to_string(request.axes.size()));
  double points = 1;
  for (const SweepAxis& axis : request.axes) {
    if (!sweepKey(axis.key))
      throw SweepUsageError("--sweep: \"" + axis.key + "\" is not a numeric input field");
    if (!std::isfinite(axis.from) || !std::isfinite(axis.to) || !std::isfinite(axis.step))
      throw SweepUsageError("--sweep " + axis.key + ": FROM, TO and STEP must be finite numbers");
    if (axis.step == 0) throw SweepUsageError("--sweep " + axis.key + ": the step must not be 0");
    if (axis.count() == 0)
      throw SweepUsageError("--sweep " + axis.key + ": a step of " + sweepValueText(axis.step) +
                            " never gets from " + sweepValueText(axis.from) + " to " +
                            sweepValueText(axis.to) + " (its sign is wrong)");
    // A digits-only field needs FROM, STEP and both the first and last grid values to be whole and
    // not negative.
    if (ImpulsorSession::isDigitsOnly(axis.key)) {
      const std::size_t n = axis.count();
      for (std::size_t i : {std::size_t{0}, n - 1}) {
        if (!isWhole(axis.from) || !isWhole(axis.step) || !isWhole(axis.value(i)))
          throw SweepUsageError("--sweep: the field " + axis.key +
                                " accepts digits only, so FROM, TO and STEP must be whole "
                                "numbers of 0 or more");
      }
    }
    // The product is taken in double, so a huge grid is compared against kMaxSweepPoints without
    // overflowing a size_t first.
    points *= axis.size();
  }
  // The same field on both axes is rejected.
  if (request.axes.size() == 2 && request.axes[0].key == request.axes[1].key)
    throw SweepUsageError("--sweep: " + request.axes[0].key + " is swept twice");
  if (points > static_cast<double>(kMaxSweepPoints))
    throw SweepUsageError("--sweep: the grid has " + pointsText(points) +
                          " points, more than the " + std::to_string(kMaxSweepPoints) +
                          " a sweep runs");
  for (const auto& name : request.columns) {
    if (!findSweepColumn(name))
      throw SweepUsageError("--columns: no column \"" + name +
                            "\" (--columns help lists them)");
  }
}

// Each value is typed into its field as text and then passed through inputEdited, as a typed edit
// would be. Only after all axes are typed are the actions run, or the automatic selection when
// none are given.
void applySweepPoint(ImpulsorSession& session, const SweepRequest& request,
                     std::span<const double> values) {
  for (std::size_t a = 0; a < request.axes.size() && a < values.size(); ++a) {
    const std::string& key = request.axes[a].key;
    const InputKey* k = sweepKey(key);
    if (!k) throw SweepUsageError("--sweep: \"" + key + "\" is not a numeric input field");
    // A field disabled in this session's state is an error for the point, and the actions do not
    // run.
    if (!session.isEditable(key))
      throw SweepUsageError("--sweep: the field " + key +
                            " is disabled for this transistor kind");
    // Typed as the engineer would type it: the field's text, then its edit rules.
    session.inputs().*(k->text) = sweepValueText(values[a]);
    session.inputEdited(key);
  }
  if (request.then.empty()) {
    session.automaticSelection();
  } else {
    for (const SweepAction& action : request.then) action(session);
  }
}

// Records the inputs, the series selection and the current core, which is what loadSweepRow needs
// to rebuild a row.
SweepStart sweepStartOf(const ImpulsorSession& session) {
  return {session.inputs(), session.seriesSelection(), session.currentCore()};
}

// Restores the start's inputs, re-chooses the series and, when onStartCore is set, the core, and
// then applies the row's values. It returns false, with the inputs as they were before the call,
// when the series cannot be chosen again.
bool loadSweepRow(ImpulsorSession& session, const SweepStart& start, const SweepRequest& request,
                  bool onStartCore, std::span<const double> values) {
  const DesignInputs typed = session.inputs();
  session.inputs() = start.inputs;
  if (session.seriesSelection() != start.series) {
    // The series is chosen again as the engineer would choose it in the list.
    session.chooseSeries(start.series);
    if (session.seriesSelection() != start.series) {
      session.inputs() = typed;  // nothing of the engineer's is lost for a row that did not load
      return false;
    }
    // Inputs are restored again after the series choice. Restoring them again after choosing the
    // core likewise discards the values that calculation wrote into the fields.
    session.inputs() = start.inputs;  // the choice of a series sets its temperature limit
  }
  if (onStartCore && session.currentCore() != start.core) {
    session.chooseCore(start.core);
    session.inputs() = start.inputs;  // that calculation wrote its turns and wires into the fields
  }
  applySweepPoint(session, request, values);
  return true;
}

SweepTable sweepTable(const ImpulsorSession& start, const SweepRequest& request) {
  // Validates the request and checks every swept field against the start, so a disabled field
  // fails once here rather than at every point.
  checkSweepRequest(request);
  // A field the start state disables stays disabled at every point.
  for (const SweepAxis& axis : request.axes) {
    if (!start.isEditable(axis.key))
      throw SweepUsageError("--sweep: the field " + axis.key +
                            " is disabled for this transistor kind");
  }
  SweepTable table;
  for (const SweepAxis& axis : request.axes) table.keys.push_back(axis.key);
  table.columns = request.columns.empty() ? defaultSweepColumns() : request.columns;
  table.total = 1;
  // total is the product of the axis counts, for example 3 × 4 = 12 rows.
  for (const SweepAxis& axis : request.axes) table.total *= axis.count();
  return table;
}

SweepEnd streamSweep(const ImpulsorSession& start, const SweepRequest& request,
                     const SweepRowSink& sink, const SweepProgress& progress,
                     const std::atomic<bool>* cancel) {
  const std::size_t total = sweepTable(start, request).total;
  const auto columns = columnsOf(request);
  // A thread count of 0 means hardware_concurrency. The result is clamped to between 1 and the
  // point count, so a hardware_concurrency of 0 still gives one thread.
  unsigned threads = request.threads ? request.threads : std::thread::hardware_concurrency();
  threads =
      static_cast<unsigned>(std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(1, total)));

  // Each point goes to the next free thread; the window puts the rows back in grid order.
  ReorderWindow window(total, reorderLength(threads), sink);
  std::atomic<std::size_t> done{0};
  std::mutex progressMutex;
  // Progress is reported about a hundred times: with 250 points it fires every 2nd point and at
  // the last. With fewer than 100 points it fires at every point.
  const std::size_t reportEvery = std::max<std::size_t>(1, total / 100);
  const auto work = [&] {
    while (const auto i = window.take(cancel)) {
      window.put(runPoint(start, request, columns, *i));
      // fetch_add returns the count before the add, hence the + 1.
      const std::size_t finished = done.fetch_add(1) + 1;
      if (progress && (finished % reportEvery == 0 || finished == total)) {
        // The mutex keeps progress calls from different threads from overlapping.
        const std::lock_guard lock(progressMutex);
        progress(finished, total);
      }
    }
  };
  // The calling thread also works, so threads − 1 jthreads are started. The vector's destructor
  // joins them before window.end() is read.
  if (threads == 1) {
    work();
  } else {
    std::vector<std::jthread> pool;
    pool.reserve(threads - 1);
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
  }  // the pool joins here
  return window.end();
}

SweepResult runSweep(const ImpulsorSession& start, const SweepRequest& request,
                     const SweepProgress& progress, const std::atomic<bool>* cancel) {
  SweepTable table = sweepTable(start, request);
  SweepResult result;
  result.keys = std::move(table.keys);
  result.columns = std::move(table.columns);
  result.total = table.total;
  // The rows arrive in grid order through the sink, so they are appended in index order. A
  // cancelled run holds only the rows given before the stop.
  result.rows.reserve(result.total);
  const SweepEnd end = streamSweep(
      start, request, [&result](SweepRow&& row) { result.rows.push_back(std::move(row)); },
      progress, cancel);
  result.cancelled = end.cancelled;
  return result;
}

}  // namespace impulsor
