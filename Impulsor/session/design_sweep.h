// How a design moves with one or two inputs: the same actions run at every point of a grid of
// typed values, each point on its own copy of a start session, and a row of named numbers read
// from each point's design and its engineering check. The command line prints the rows as CSV
// or JSON; the window plots them.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "design.h"
#include "design_document.h"
#include "engineering_check.h"
#include "design_inputs.h"

namespace impulsor {

class ImpulsorSession;

// What a column reads of one point of a sweep: its document, and the engineering check of its
// design with the point's settings of the check, made when a column first asks for it.
class SweepPoint {
 public:
  explicit SweepPoint(const DesignDocument& document, const CheckSettings& settings = {})
      : document_(document), settings_(settings) {}
  const Design& design() const { return document_.design; }
  std::optional<Status> status() const { return document_.status; }
  const EngineeringCheck& check() const {
    if (!check_) check_ = checkDesign(document_.design, document_.series->material, settings_);
    return *check_;
  }

 private:
  const DesignDocument& document_;
  CheckSettings settings_;
  mutable std::optional<EngineeringCheck> check_;
};

// One swept input: a key of the design file (a numeric input field, as --set takes it) and the
// values from, from + step, ... up to to (inclusive, within a rounding tolerance). A step
// below zero walks down from a larger from.
struct SweepAxis {
  std::string key;
  double from = 0, to = 0, step = 0;

  // The number of grid values; 0 when the step cannot reach to (0, or the wrong sign). A grid
  // beyond any a sweep runs counts as 1e15.
  std::size_t count() const;
  // The same number however large the grid (about 1e+300 for a step of 1e-300 over 1), for
  // the refusal that names it; +infinity past the largest double.
  double size() const;
  // The i-th value, from + i·step, as a person writes it: the decimal of as many decimals as
  // from and step have ("-59.999", "0.1", "0", never 0.0999999999999999 or 5.55e-17).
  double value(std::size_t i) const;
};

// The text a value is typed into its field as: the shortest decimal that reads back the same
// number, with a point ("100", "0.45", "1e-05").
std::string sweepValueText(double value);

// A cell of the table: nothing (the design did not get that far), a number in SI units, or a
// text (the core's name, the check's verdict). Never a NaN or an infinity.
using SweepCell = std::variant<std::monostate, double, std::string>;

// A named number of a point. The name carries its SI unit as a suffix, as in the design member
// of the command line's JSON (temperature_C, totalLoss_W, inductance_H); a name without a
// suffix is a ratio or a count.
struct SweepColumn {
  std::string name;
  std::string unit;         // for headers and axes: "°C", "W", "H", "1" for a ratio, "" for text
  // For the lists the engineer chooses from: written in Russian and marked for the catalog;
  // shown as translate(description), in the program's language.
  std::string description;
  std::function<SweepCell(const SweepPoint& point)> read;
};

// Every column, in the order --columns help lists them.
const std::vector<SweepColumn>& sweepColumns();
// nullptr when no column has that name.
const SweepColumn* findSweepColumn(std::string_view name);
// core, status, efficiency, temperature_C, fillFactor, totalLoss_W.
const std::vector<std::string>& defaultSweepColumns();

// The keys a sweep can type into: the numeric input fields, in the order of the design file.
std::vector<std::string> sweepKeys();

// The actions run at each point after its values are typed.
using SweepAction = std::function<void(ImpulsorSession&)>;

struct SweepRequest {
  std::vector<SweepAxis> axes;  // one, or two for their product (the first axis outer)
  std::vector<SweepAction> then;  // empty: the automatic selection
  std::vector<std::string> columns;  // empty: defaultSweepColumns()
  unsigned threads = 0;              // 0: as many as the machine has
};

// A sweep that cannot run as asked; the text says why, in the command line's words.
struct SweepUsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The largest grid a sweep runs.
inline constexpr std::size_t kMaxSweepPoints = 1'000'000;

// Throws SweepUsageError for a key that is not a numeric input, an unknown column, a step of 0
// or of the wrong sign, a fraction typed into a digits-only field, no axis or more than two,
// or a grid over kMaxSweepPoints points.
void checkSweepRequest(const SweepRequest& request);

// One point of the grid.
struct SweepRow {
  std::size_t index = 0;             // in the grid: outer value × inner count + inner value
  std::vector<double> values;        // one per axis
  std::vector<std::string> typed;    // the texts typed, one per axis
  std::optional<Status> status;      // of the last action that gave one
  std::string message;               // the first message the point showed, or empty
  std::vector<SweepCell> cells;      // one per column of the request
  // An action of the point threw: the message is its text, and every cell but the status is
  // empty, since the design the point shows is not the one its actions asked for.
  bool actionFailed = false;
  // The point's actions gave a design, within the engineer's limits or over them: what a plot
  // shows. By the status where an action gave one; an optimization gives none, and its design
  // counts when it reached its efficiency.
  bool designed = false;
};

// What a sweep's table is made of before any point runs.
struct SweepTable {
  std::vector<std::string> keys;     // the swept keys, one per axis
  std::vector<std::string> columns;  // the column names, as read
  std::size_t total = 0;             // points in the grid
};

// Checks the request (checkSweepRequest) and that the start lets every swept field be typed
// into; throws SweepUsageError. The table's header can be written before the run.
SweepTable sweepTable(const ImpulsorSession& start, const SweepRequest& request);

struct SweepResult {
  std::vector<std::string> keys;     // the swept keys, one per axis
  std::vector<std::string> columns;  // the column names, as read
  std::size_t total = 0;             // points in the grid
  // The points computed, in grid order whatever the threads did; a cancelled sweep lacks the
  // points it did not reach.
  std::vector<SweepRow> rows;
  bool cancelled = false;
};

// Called with the points done so far and the grid's size, at most about every hundredth of the
// grid and once at the end. It is called from the worker threads (one at a time), so whoever
// shows it must pass it to its own thread.
using SweepProgress = std::function<void(std::size_t done, std::size_t total)>;

// Types the values of one point into the session (each as --set KEY=<its text> would) and runs
// the request's actions.
void applySweepPoint(ImpulsorSession& session, const SweepRequest& request,
                     std::span<const double> values);

// Where a sweep started: the inputs, the series and the core of the session it copied, kept
// with its result so that a row loads as it was computed, whatever was done since.
struct SweepStart {
  DesignInputs inputs;
  int series = -1;  // chosen in the series list
  int core = -1;    // current in that series
};
SweepStart sweepStartOf(const ImpulsorSession& session);

// Loads a row of a finished sweep into the session: the start's inputs, its series chosen again
// where another one was chosen since, its core first where the actions work on the core shown
// (onStartCore: an optimization), then the row's values and the actions, as applySweepPoint.
// False, with the session's inputs as they were, when the start's series no longer loads.
bool loadSweepRow(ImpulsorSession& session, const SweepStart& start, const SweepRequest& request,
                  bool onStartCore, std::span<const double> values);

// Takes each row in grid order as soon as the rows before it are done. It is called from the
// worker threads, one call at a time; while it runs, the threads compute at most a short
// stretch of the grid ahead of it, so a slow reader holds the sweep back instead of rows piling
// up in memory.
using SweepRowSink = std::function<void(SweepRow&& row)>;

struct SweepEnd {
  std::size_t rows = 0;    // rows given to the sink: the first rows of the grid
  bool cancelled = false;  // the cancel flag stopped the sweep before the grid's end
};

// Runs every point of the grid on its own copy of start (start itself is not touched), reads
// the columns and gives the rows to the sink in grid order, holding at most a few hundred rows
// however large the grid. The request is checked first (sweepTable). The cancel flag is read
// between points; the points already begun are finished and given, so a cancelled sweep still
// gives an unbroken beginning of the grid. An action that throws fails its point (its row's
// actionFailed), and the sweep goes on.
SweepEnd streamSweep(const ImpulsorSession& start, const SweepRequest& request,
                     const SweepRowSink& sink, const SweepProgress& progress = {},
                     const std::atomic<bool>* cancel = nullptr);

// The whole table at once: streamSweep's rows collected.
SweepResult runSweep(const ImpulsorSession& start, const SweepRequest& request,
                     const SweepProgress& progress = {},
                     const std::atomic<bool>* cancel = nullptr);

// The table as CSV (UTF-8, LF): a header of the swept keys, the column names and "message",
// then one line per row. Numbers in the shortest form that reads back, with a point; texts
// quoted when they hold a comma, a quote or a line break; an empty cell for nothing. A text
// that a spreadsheet would take for a formula (beginning with =, +, -, @, a tab or a carriage
// return) gets a leading ' and quotes, so it opens as the text it is. The header is the same in
// every language: it names the keys and columns as --set, --columns and the JSON do, so a
// spreadsheet or a script reads any table alike; the messages in the rows are for the engineer
// and come in the program's language.
std::string sweepCsv(const SweepResult& result);
// The same, a piece at a time for a table written as it is computed: the header line, then a
// line per row; each ends with its line break.
std::string sweepCsvHeader(const SweepTable& table);
std::string sweepCsvLine(const SweepRow& row);

}  // namespace impulsor
