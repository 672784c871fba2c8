#include "cli_runner.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <functional>
#include <iostream>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "design_file.h"
#include "design_sweep.h"
#include "help.h"
#include "impulsor_session.h"
#include "text_format.h"
#include "program_version.h"
#include "report.h"
#include "spin_buttons.h"
#include "text_file.h"
#include "translation.h"

namespace impulsor::cli {

namespace {

using i18n::translate;

// A mistake on the command line is named in the words of its options, in English, as scripts
// have always read it, whatever the language; what the program says about its work (a report
// not written, a sweep stopped) is in the language of the run (--lang).
constexpr const char* kUsageLine =
    "usage: impulsor-cli [--dir DIR] [--ini] [ACTION]... [--format text|json]";
// A command that meant a sweep is shown the sweep's form instead.
constexpr const char* kSweepUsageLine =
    "usage: impulsor-cli [--dir DIR] [--ini] [ACTION]... --sweep KEY=FROM:TO:STEP "
    "[--sweep KEY=FROM:TO:STEP]\n"
    "                    [--then ACTION...] [--columns NAME,...|help] [--format csv|json]";
constexpr const char* kHelpHint = "impulsor-cli --help lists the actions, keys and codes";

// A mistake in the command line: the message names what is wrong.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// A file or folder that cannot be used.
struct CannotUse : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class RecordedBoxes final : public MessageBoxes {
 public:
  RecordedBoxes(std::ostream& err, bool echo) : err_(err), echo_(echo) {}

  MessageAnswer show(std::string_view text, std::string_view caption, MessageButtons) override {
    messages.push_back({std::string(caption), std::string(text)});
    if (echo_) err_ << caption << ": " << text << '\n';
    return MessageAnswer::Ok;
  }

  std::vector<ShownMessage> messages;

 private:
  std::ostream& err_;
  bool echo_;
};

using Action = std::function<void(ImpulsorSession&)>;

// A decimal integer with an optional sign, nullopt for anything else. A number too large for
// any count saturates instead of wrapping, so that it is refused as out of range.
std::optional<long long> parseInteger(std::string_view text) {
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('-')) return std::nullopt;
  }
  long long value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  if (ptr != end || text.empty()) return std::nullopt;
  if (error == std::errc::result_out_of_range)
    return text.starts_with('-') ? std::numeric_limits<long long>::min()
                                 : std::numeric_limits<long long>::max();
  if (error != std::errc()) return std::nullopt;
  return value;
}

// Why a typed value cannot be stored in a design file and read back the same, or nullopt.
std::optional<std::string> valueProblem(std::string_view value) {
  switch (inputTextProblem(value)) {
    case InputTextProblem::None:
      return std::nullopt;
    case InputTextProblem::TooLong:
      return "is too long (at most " + std::to_string(kMaxInputTextLength) + " characters)";
    case InputTextProblem::ControlCharacter:
      return std::string("holds a control character (line break, tab or the like)");
    case InputTextProblem::NotInCp1251:
      return std::string("holds a character Windows-1251 cannot store");
  }
  return std::nullopt;
}

Action setAction(const std::string& assignment) {
  const auto eq = assignment.find('=');
  if (eq == std::string::npos)
    throw UsageError("--set needs KEY=VALUE, got \"" + assignment + "\"");
  const std::string key = assignment.substr(0, eq);
  const std::string value = assignment.substr(eq + 1);
  // The switch node's capacitance is a setting of the check, not a field of the design.
  if (key == kNodeCapacitanceKey) {
    const std::optional<double> pF = nodeCapacitanceFromText(value);
    if (!pF)
      throw UsageError("--set: " + key + " is the switch node's capacitance in pF, a number from " +
                       nodeCapacitanceText(kLeastNodeCapacitance_pF) + " to " +
                       nodeCapacitanceText(kMostNodeCapacitance_pF) + ", got \"" + value + "\"");
    return [pF = *pF](ImpulsorSession& s) { s.setNodeCapacitance(pF); };
  }
  // So are the winding instructions' leads and tape.
  if (const SettingKey* setting = findSettingKey(key)) {
    const std::optional<double> number = settingFromText(*setting, value);
    if (!number)
      throw UsageError("--set: " + key + " is a length in mm, a number from " +
                       settingText(setting->least) + " to " + settingText(setting->most) +
                       ", got \"" + value + "\"");
    return [setting, number = *number](ImpulsorSession& s) {
      CheckSettings settings = s.checkSettings();
      settings.*setting->member = number;
      s.setCheckSettings(settings);
    };
  }
  const InputKey* k = findInputKey(key);
  if (!k || !k->text || key == "series" || key == "core")
    throw UsageError("--set: \"" + key + "\" is not an input field");
  // Such a value would be written into the design file as typed and come back different, or
  // make the file one the program refuses to read.
  if (const auto problem = valueProblem(value))
    throw UsageError("--set: the value of " + key + " " + *problem);
  if (ImpulsorSession::isDigitsOnly(key) &&
      value.find_first_not_of("0123456789") != std::string::npos)
    throw UsageError("--set: the field " + key + " accepts digits only, got \"" + value + "\"");
  return [k, key, value](ImpulsorSession& s) {
    if (!s.isEditable(key))
      throw UsageError("--set: the field " + key + " is disabled for this transistor kind");
    s.inputs().*(k->text) = value;
    s.inputEdited(key);
  };
}

Action spinAction(const std::string& argument) {
  const auto colon = argument.find(':');
  const std::string_view text(argument);
  const auto id = colon == std::string::npos ? std::nullopt : parseInteger(text.substr(0, colon));
  const auto steps =
      colon == std::string::npos ? std::nullopt : parseInteger(text.substr(colon + 1));
  const SpinButton* spin = id && *id > 0 && *id <= std::numeric_limits<int>::max()
                               ? findSpinButton(static_cast<int>(*id))
                               : nullptr;
  if (!spin || !steps)
    throw UsageError("--spin needs ID:STEPS with a spin button ID, got \"" + argument + "\"");
  // More clicks than from one end of the range to the other change nothing more; they would
  // only repeat the last design (and its messages) over and over.
  if (*steps < -spin->span() || *steps > spin->span())
    throw UsageError("--spin " + std::to_string(spin->id) + ": STEPS must lie between -" +
                     std::to_string(spin->span()) + " and " + std::to_string(spin->span()) +
                     " (the range is " + std::to_string(spin->low) + " to " +
                     std::to_string(spin->high) + "), got \"" +
                     std::string(text.substr(colon + 1)) + "\"");
  return [id = spin->id, steps = static_cast<int>(*steps)](ImpulsorSession& s) {
    const int direction = steps < 0 ? -1 : 1;
    for (int k = 0; k < std::abs(steps); ++k) s.spinStep(id, direction);
  };
}

Action seriesAction(const std::string& name) {
  return [name](ImpulsorSession& s) {
    const auto& list = s.seriesList();
    const auto it = std::find(list.begin(), list.end(), name);
    if (it == list.end()) throw UsageError("--series: no series \"" + name + "\" in the list");
    s.chooseSeries(static_cast<int>(it - list.begin()));
  };
}

Action coreAction(const std::string& name) {
  return [name](ImpulsorSession& s) {
    const int index = findPrefixIgnoringCase(s.coreList(), name);
    if (index < 0) throw UsageError("--core: no core beginning with \"" + name + "\"");
    s.chooseCore(index);
  };
}

Action choice(
    const std::string& option, const std::string& value,
    std::initializer_list<std::pair<const char*, std::function<void(ImpulsorSession&)>>> choices) {
  for (const auto& [word, action] : choices) {
    if (value == word) return action;
  }
  throw UsageError(option + ": unknown choice \"" + value + "\"");
}

struct Command {
  std::optional<std::filesystem::path> dir;
  bool readSettings = false;
  bool json = false;
  bool csv = false;
  bool help = false;
  bool version = false;
  bool columnsHelp = false;
  std::vector<Action> actions;
  // A sweep: its axes, the actions at every point (after --then) and the columns.
  std::vector<SweepAxis> sweep;
  bool then = false;
  std::vector<Action> thenActions;
  std::vector<std::string> columns;
  // --spice-linear anywhere on the line: every SPICE export and simulation of the run takes the
  // linear magnetizing inductance.
  std::shared_ptr<bool> linearSpice = std::make_shared<bool>(false);
};

// A number of FROM:TO:STEP: a decimal with a point, as std::from_chars reads it, or nullopt.
std::optional<double> parseNumber(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || ptr != end || error != std::errc() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

SweepAxis sweepAxis(const std::string& argument) {
  const auto eq = argument.find('=');
  const auto bad = [&] {
    return UsageError("--sweep needs KEY=FROM:TO:STEP with numbers (a point for decimals), got \"" +
                      argument + "\"");
  };
  if (eq == std::string::npos) throw bad();
  SweepAxis axis;
  axis.key = argument.substr(0, eq);
  const std::string_view range = std::string_view(argument).substr(eq + 1);
  const auto first = range.find(':');
  const auto second = first == std::string_view::npos ? first : range.find(':', first + 1);
  if (second == std::string_view::npos || range.find(':', second + 1) != std::string_view::npos)
    throw bad();
  const auto from = parseNumber(range.substr(0, first));
  const auto to = parseNumber(range.substr(first + 1, second - first - 1));
  const auto step = parseNumber(range.substr(second + 1));
  if (!from || !to || !step) throw bad();
  axis.from = *from;
  axis.to = *to;
  axis.step = *step;
  return axis;
}

std::vector<std::string> columnList(const std::string& list) {
  std::vector<std::string> names;
  std::size_t start = 0;
  for (;;) {
    const auto comma = list.find(',', start);
    names.push_back(list.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  for (const auto& name : names) {
    if (name.empty()) throw UsageError("--columns needs NAME,... without empty names");
  }
  return names;
}

const std::string& fileName(const std::string& option, const std::string& name) {
  if (name.empty()) throw UsageError(option + " needs a file name");
  return name;
}

Action reportAction(const std::string& file, const ReportWriter& writeReport) {
  return [file, &writeReport](ImpulsorSession& s) {
    // Like a design file, a relative name lies in the program's folder.
    const std::filesystem::path path = s.folder() / file;
    if (!writeReport)
      throw CannotUse(formatText(
          translate("Отчет \"%s\" не записан: программа собрана без окна и не рисует отчеты PDF."),
          file));
    if (const auto problem = writeReport(s, path)) throw CannotUse(*problem);
  };
}

Command parse(const std::vector<std::string>& args, const ReportWriter& writeReport) {
  Command command;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Every point of a sweep runs on its own copy of the session at the same time as others:
    // nothing it does may write a file they share.
    if (command.then && (a == "--save" || a == "--save-ini" || a == "--report" ||
                         a == "--spice" || a == "--spice-bench" || a == "--simulate" ||
                         a == "--mas"))
      throw UsageError(a + " cannot run at every point of a sweep; put it before --sweep");
    // Actions before --sweep set up the start; after --then they run at every point.
    const auto add = [&](Action action) {
      if (command.then) {
        command.thenActions.push_back(std::move(action));
      } else if (!command.sweep.empty()) {
        throw UsageError("the actions of every point of a sweep follow --then, got \"" + a +
                         "\" after --sweep");
      } else {
        command.actions.push_back(std::move(action));
      }
    };
    const auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError(a + " needs a value");
      return args[++i];
    };
    if (a == "--lang") {
      value();  // chosen before the line is read (chooseLanguage)
    } else if (a == "--help" || a == "-h") {
      // Whoever asks for the help gets it, whatever follows.
      command.help = true;
      return command;
    } else if (a == "--version") {
      command.version = true;
      return command;
    } else if (a == "--dir")
      command.dir = value();
    else if (a == "--ini")
      command.readSettings = true;
    else if (a == "--format") {
      const std::string& format = value();
      if (format != "text" && format != "json" && format != "csv")
        throw UsageError("--format is text or json");
      command.json = format == "json";
      command.csv = format == "csv";
    } else if (a == "--sweep") {
      if (command.then) throw UsageError("--sweep comes before --then");
      command.sweep.push_back(sweepAxis(value()));
    } else if (a == "--then") {
      if (command.sweep.empty()) throw UsageError("--then follows --sweep");
      if (command.then) throw UsageError("--then is given twice");
      command.then = true;
    } else if (a == "--columns") {
      const std::string& list = value();
      if (list == "help") {
        // Like --help: the list, whatever else the command says.
        command.columnsHelp = true;
        return command;
      }
      command.columns = columnList(list);
    } else if (a == "--set")
      add(setAction(value()));
    else if (a == "--supply")
      add(choice(a, value(),
                                       {{"dc", [](ImpulsorSession& s) { s.clickSupplyDc(); }},
                                        {"ac", [](ImpulsorSession& s) { s.clickSupplyAc(); }}}));
    else if (a == "--transistor")
      add(
          choice(a, value(),
                 {{"bipolar", [](ImpulsorSession& s) { s.clickBipolar(); }},
                  {"fet", [](ImpulsorSession& s) { s.clickFieldEffect(); }}}));
    else if (a == "--order")
      add(
          choice(a, value(),
                 {{"0", [](ImpulsorSession& s) { s.chooseWindingOrder(0); }},
                  {"1", [](ImpulsorSession& s) { s.chooseWindingOrder(1); }},
                  {"2", [](ImpulsorSession& s) { s.chooseWindingOrder(2); }}}));
    else if (a == "--series")
      add(seriesAction(value()));
    else if (a == "--core")
      add(coreAction(value()));
    else if (a == "--auto")
      add([](ImpulsorSession& s) { s.automaticSelection(); });
    else if (a == "--recalc")
      add([](ImpulsorSession& s) { s.recalculateCurrentCore(); });
    else if (a == "--next")
      add([](ImpulsorSession& s) { s.nextSize(); });
    else if (a == "--prev")
      add([](ImpulsorSession& s) { s.previousSize(); });
    else if (a == "--optimize")
      add([](ImpulsorSession& s) { s.optimize(); });
    else if (a == "--refine")
      add([](ImpulsorSession& s) { s.refine(); });
    else if (a == "--spin")
      add(spinAction(value()));
    else if (a == "--load") {
      add([file = fileName(a, value())](ImpulsorSession& s) {
        if (!s.loadDesign(file)) throw CannotUse("cannot load \"" + file + "\"");
      });
    } else if (a == "--save") {
      add([file = fileName(a, value())](ImpulsorSession& s) {
        if (!s.saveDesign(file)) throw CannotUse("cannot save \"" + file + "\"");
      });
    } else if (a == "--report") {
      add(reportAction(fileName(a, value()), writeReport));
    } else if (a == "--spice" || a == "--spice-bench") {
      add([file = fileName(a, value()), bench = a == "--spice-bench",
           linear = command.linearSpice](ImpulsorSession& s) {
        const MagnetizingModel model =
            *linear ? MagnetizingModel::Linear : MagnetizingModel::Nonlinear;
        if (const auto problem = s.exportSpice(s.folder() / file, bench, model))
          throw CannotUse(*problem);
      });
    } else if (a == "--mas") {
      add([file = fileName(a, value())](ImpulsorSession& s) {
        // Like a design file, a relative name lies in the program's folder.
        if (const auto problem = s.exportMas(s.folder() / file)) throw CannotUse(*problem);
      });
    } else if (a == "--mas-import") {
      add([file = fileName(a, value())](ImpulsorSession& s) {
        // Like a design file, a relative name lies in the program's folder.
        if (!s.importMas(s.folder() / file)) throw CannotUse("cannot import \"" + file + "\"");
      });
    } else if (a == "--spice-linear") {
      *command.linearSpice = true;
    } else if (a == "--simulate") {
      add([linear = command.linearSpice](ImpulsorSession& s) {
        const MagnetizingModel model =
            *linear ? MagnetizingModel::Linear : MagnetizingModel::Nonlinear;
        if (const auto& problem = s.simulateDesign(model).problem) throw CannotUse(*problem);
      });
    } else if (a == "--save-ini") {
      add([](ImpulsorSession& s) {
        if (!s.exit()) throw CannotUse("cannot write Impulsor.ini");
      });
    } else {
      throw UsageError("unknown argument \"" + a + "\"");
    }
  }
  if (command.sweep.empty()) {
    if (command.csv) throw UsageError("--format csv is the table of a sweep; it needs --sweep");
    if (!command.columns.empty()) throw UsageError("--columns needs --sweep");
  } else {
    if (!command.json) command.csv = true;  // a sweep's table is CSV unless JSON is asked for
    SweepRequest request;
    request.axes = command.sweep;
    request.columns = command.columns;
    try {
      checkSweepRequest(request);
    } catch (const SweepUsageError& e) {
      throw UsageError(e.what());
    }
  }
  return command;
}

// ---- sweeps ----

// One row as JSON: an object with the names of the CSV's header, in its order; a value typed is
// a number, an empty cell null.
nlohmann::ordered_json rowJson(const SweepTable& table, const SweepRow& row) {
  using nlohmann::ordered_json;
  // A whole number (a status, a count of turns) is written as one.
  const auto number = [](double v) -> ordered_json {
    if (std::floor(v) == v && std::fabs(v) < 9007199254740992.0) return static_cast<long long>(v);
    return v;
  };
  ordered_json j = ordered_json::object();
  for (std::size_t a = 0; a < table.keys.size(); ++a) j[table.keys[a]] = number(row.values[a]);
  for (std::size_t c = 0; c < table.columns.size(); ++c) {
    const SweepCell& cell = row.cells[c];
    if (const double* v = std::get_if<double>(&cell))
      j[table.columns[c]] = number(*v);
    else if (const std::string* t = std::get_if<std::string>(&cell))
      j[table.columns[c]] = *t;
    else
      j[table.columns[c]] = nullptr;
  }
  j["message"] = row.message.empty() ? ordered_json() : ordered_json(row.message);
  return j;
}

// The table written as its rows come, so that nothing waits for the whole grid: CSV a line at a
// time, JSON an array laid out as a whole array dumped with an indent of 2 would be. end()
// closes the array, so a sweep stopped half-way still leaves a document that parses.
class TableWriter {
 public:
  TableWriter(std::ostream& out, bool json, SweepTable table)
      : out_(out), json_(json), table_(std::move(table)) {
    if (!json_) out_ << sweepCsvHeader(table_);
  }

  void row(const SweepRow& row) {
    if (!json_) {
      out_ << sweepCsvLine(row);
      return;
    }
    out_ << (rows_ == 0 ? "[\n  " : ",\n  ");
    // Strings are escaped onto one line, so every line break is the layout's.
    for (const char c : rowJson(table_, row).dump(2)) {
      out_ << c;
      if (c == '\n') out_ << "  ";
    }
    ++rows_;
  }

  void end() {
    if (json_) out_ << (rows_ == 0 ? "[]\n" : "\n]\n");
    out_ << std::flush;
  }

  const SweepTable& table() const { return table_; }

 private:
  std::ostream& out_;
  const bool json_;
  const SweepTable table_;
  std::size_t rows_ = 0;
};

// The points whose actions failed: how many, and the first in grid order with its message.
class FailedPoints {
 public:
  void count(const SweepTable& table, const SweepRow& row) {
    if (!row.actionFailed) return;
    if (failed_++ > 0) return;
    for (std::size_t a = 0; a < table.keys.size() && a < row.typed.size(); ++a)
      first_ += (a ? ", " : "") + table.keys[a] + "=" + row.typed[a];
    std::string message = row.message;
    std::replace(message.begin(), message.end(), '\n', ' ');
    first_ += ": " + message;
  }

  // One line for standard error, or nothing when every action ran.
  std::string summary(std::size_t points) const {
    if (failed_ == 0) return {};
    return "impulsor-cli: " +
           formatText(translate("действия точек зависимости не выполнены, точек: %d из %d; "
                                "первая - %s"),
                      static_cast<int>(failed_), static_cast<int>(points), first_) +
           "\n";
  }

  bool any() const { return failed_ > 0; }

 private:
  std::size_t failed_ = 0;
  std::string first_;
};

// Ctrl-C (SIGINT) or SIGTERM stops a sweep between points instead of ending the program, so that
// the rows written stay whole, the JSON array is closed and the progress bar is cleared. The
// handlers are set only while the sweep runs; a signal the program was started to ignore (a
// sweep in the background of a script) stays ignored, and a second signal ends the program at
// once, as it would without them.
std::atomic<bool> sweepInterrupted{false};
volatile std::sig_atomic_t sweepSignal = 0;
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

extern "C" void interruptSweep(int signal) {
  sweepSignal = signal;
  sweepInterrupted.store(true, std::memory_order_relaxed);
}

class SweepInterrupts {
 public:
  SweepInterrupts() {
    sweepInterrupted = false;
    sweepSignal = 0;
    for (std::size_t k = 0; k < std::size(kSignals); ++k) {
      struct sigaction action {};
      action.sa_handler = interruptSweep;
      sigemptyset(&action.sa_mask);
      action.sa_flags = SA_RESTART | SA_RESETHAND;
      ::sigaction(kSignals[k], nullptr, &old_[k]);
      if (old_[k].sa_handler != SIG_IGN) ::sigaction(kSignals[k], &action, nullptr);
    }
  }
  ~SweepInterrupts() {
    for (std::size_t k = 0; k < std::size(kSignals); ++k)
      ::sigaction(kSignals[k], &old_[k], nullptr);
  }
  SweepInterrupts(const SweepInterrupts&) = delete;
  SweepInterrupts& operator=(const SweepInterrupts&) = delete;

  const std::atomic<bool>* flag() const { return &sweepInterrupted; }
  // The signal that stopped the sweep, 0 when none did.
  int signal() const { return sweepInterrupted ? static_cast<int>(sweepSignal) : 0; }

 private:
  static constexpr int kSignals[] = {SIGINT, SIGTERM};
  struct sigaction old_[std::size(kSignals)]{};
};

// A bar with the time left, redrawn on one line of a terminal once the sweep has taken longer
// than a second; a pipe or a file gets nothing.
class ProgressBar {
 public:
  explicit ProgressBar(std::ostream& err) : err_(err) {}
  ~ProgressBar() {
    if (drawn_) err_ << "\r\033[K" << std::flush;
  }

  // Called by the sweep's threads one at a time.
  void operator()(std::size_t done, std::size_t total) {
    using namespace std::chrono;
    const double elapsed = duration<double>(steady_clock::now() - start_).count();
    if (elapsed < 1 || done == 0 || done >= total) return;
    constexpr int kWidth = 30;
    const auto filled = static_cast<int>(kWidth * done / total);
    const double left = elapsed * static_cast<double>(total - done) / static_cast<double>(done);
    err_ << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
         << std::string(static_cast<std::size_t>(kWidth - filled), '.') << "] "
         << formatText(translate("%d %%  %d из %d, осталось около %d с"),
                       static_cast<int>(100 * done / total), static_cast<int>(done),
                       static_cast<int>(total), static_cast<int>(std::min(std::ceil(left), 1e9)))
         << "\033[K" << std::flush;
    drawn_ = true;
  }

 private:
  std::ostream& err_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  bool drawn_ = false;
};

// --lang ru|en: the language of everything the command writes for a person. It is chosen before
// the rest of the line is read, so that a mistake anywhere on it is told in that language; the
// last --lang counts. Without one the process keeps the language it started in (the
// environment's). A code the program does not know is refused in the language in force.
std::optional<std::string> chooseLanguage(const std::vector<std::string>& args) {
  std::optional<i18n::Language> asked;
  std::optional<std::string> unknown;
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] != "--lang") continue;
    const std::string& code = args[++i];
    if (const auto language = i18n::languageFromCode(code))
      asked = language;
    else if (!unknown)
      unknown = code;
  }
  if (asked && *asked != i18n::currentLanguage()) i18n::startInLanguage(asked);
  if (!unknown) return std::nullopt;
  return formatText(translate("--lang: язык - ru (русский) или en (английский), получено \"%s\""),
                    *unknown);
}

void printUsageError(std::ostream& err, const std::vector<std::string>& args,
                     const std::string& problem) {
  const bool sweep = std::any_of(args.begin(), args.end(), [](const std::string& a) {
    return a == "--sweep" || a == "--then" || a == "--columns";
  });
  err << "impulsor-cli: " << problem << '\n'
      << (sweep ? kSweepUsageLine : kUsageLine) << '\n'
      << kHelpHint << '\n';
}

bool isTerminal(const std::ostream& err) { return &err == &std::cerr && ::isatty(STDERR_FILENO); }

// The rows go out in grid order as they are done; the memory a sweep holds does not grow with
// its grid.
int printSweep(const Command& command, ImpulsorSession& start, std::ostream& out,
               std::ostream& err) {
  SweepRequest request;
  request.axes = command.sweep;
  request.columns = command.columns;
  request.then.assign(command.thenActions.begin(), command.thenActions.end());
  // Set before the header is written: whatever the program has written, a signal finds it
  // ready to stop cleanly.
  SweepInterrupts interrupts;
  std::optional<TableWriter> table;
  try {
    table.emplace(out, command.json, sweepTable(start, request));
  } catch (const SweepUsageError& e) {
    err << "impulsor-cli: " << e.what() << '\n';
    return kUsage;
  }
  FailedPoints failed;
  const SweepRowSink sink = [&](SweepRow&& row) {
    failed.count(table->table(), row);
    table->row(row);
  };
  SweepEnd end;
  {
    std::optional<ProgressBar> bar;
    if (isTerminal(err)) bar.emplace(err);
    end = streamSweep(start, request, sink, bar ? SweepProgress(std::ref(*bar)) : SweepProgress(),
                      interrupts.flag());
  }  // the bar's line is cleared here, before anything else is said
  table->end();
  const std::size_t total = table->table().total;
  err << failed.summary(total);
  if (end.cancelled) {
    err << "impulsor-cli: "
        << formatText(translate("расчет зависимости прерван сигналом %s, напечатано точек: %d "
                                "из %d"),
                      interrupts.signal() == SIGTERM ? "SIGTERM" : "SIGINT",
                      static_cast<int>(end.rows), static_cast<int>(total))
        << '\n';
    return kInterrupted + interrupts.signal();
  }
  return failed.any() ? kCannotUse : kOk;
}
}  // namespace

std::optional<std::filesystem::path> currentFolder(std::ostream&) { return "."; }

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        const DefaultFolder& defaultFolder, const ReportWriter& writeReport) {
  if (const auto problem = chooseLanguage(args)) {
    printUsageError(err, args, *problem);
    return kUsage;
  }
  Command command;
  try {
    command = parse(args, writeReport);
  } catch (const UsageError& e) {
    printUsageError(err, args, e.what());
    return kUsage;
  }
  if (command.help) {
    out << helpText();
    return kOk;
  }
  if (command.columnsHelp) {
    out << sweepColumnsHelp();
    return kOk;
  }
  if (command.version) {
    out << "impulsor-cli " << design_centre::kVersion << '\n';
    return kOk;
  }
  if (!command.dir) command.dir = defaultFolder(err);
  if (!command.dir) return kCannotUse;
  // The session opens every file in the folder it is given; the process's own working folder
  // stays where the caller left it.
  std::error_code ec;
  const auto status = std::filesystem::status(*command.dir, ec);
  if (!ec && !std::filesystem::is_directory(status))
    ec = std::make_error_code(std::filesystem::exists(status) ? std::errc::not_a_directory
                                                              : std::errc::no_such_file_or_directory);
  if (ec) {
    err << "impulsor-cli: cannot use the folder \"" << command.dir->string()
        << "\": " << ec.message() << '\n';
    return kCannotUse;
  }
  // A sweep's JSON holds only its rows: the start's messages go to stderr as in the text report.
  RecordedBoxes boxes(err, /*echo=*/!command.json || !command.sweep.empty());
  ImpulsorSession session(*command.dir, boxes);
  int exitCode = kOk;
  try {
    session.startUp(command.readSettings);
    session.completeStartUp();
    for (const Action& action : command.actions) action(session);
    if (!command.sweep.empty()) return printSweep(command, session, out, err);
  } catch (const UsageError& e) {
    err << "impulsor-cli: " << e.what() << '\n';
    return kUsage;
  } catch (const CannotUse& e) {
    // The window stays as it was after the failed file; a script sees that state and the
    // message, and no later action runs on a design it did not mean.
    err << "impulsor-cli: " << e.what() << '\n';
    exitCode = kCannotUse;
    // A sweep does not start from a state nobody meant.
    if (!command.sweep.empty()) return exitCode;
  }
  out << (command.json ? jsonReport(session, boxes.messages) : textReport(session));
  return exitCode;
}

}  // namespace impulsor::cli
