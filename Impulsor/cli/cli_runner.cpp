#include "cli_runner.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>

#include "help.h"
#include "impulsor_session.h"
#include "program_version.h"
#include "report.h"
#include "spin_buttons.h"
#include "text_file.h"

namespace impulsor::cli {

namespace {

constexpr const char* kUsageLine =
    "usage: impulsor-cli [--dir DIR] [--ini] [ACTION]... [--format text|json]";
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
  bool help = false;
  bool version = false;
  std::vector<Action> actions;
};

const std::string& fileName(const std::string& option, const std::string& name) {
  if (name.empty()) throw UsageError(option + " needs a file name");
  return name;
}

Action reportAction(const std::string& file, const ReportWriter& writeReport) {
  return [file, &writeReport](ImpulsorSession& s) {
    // Like a design file, a relative name lies in the program's folder.
    const std::filesystem::path path = s.folder() / file;
    if (!writeReport)
      throw CannotUse("Отчет \"" + file +
                      "\" не записан: программа собрана без окна и не рисует отчеты PDF.");
    if (const auto problem = writeReport(s, path)) throw CannotUse(*problem);
  };
}

Command parse(const std::vector<std::string>& args, const ReportWriter& writeReport) {
  Command command;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError(a + " needs a value");
      return args[++i];
    };
    if (a == "--help" || a == "-h") {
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
      if (format != "text" && format != "json") throw UsageError("--format is text or json");
      command.json = format == "json";
    } else if (a == "--set")
      command.actions.push_back(setAction(value()));
    else if (a == "--supply")
      command.actions.push_back(choice(a, value(),
                                       {{"dc", [](ImpulsorSession& s) { s.clickSupplyDc(); }},
                                        {"ac", [](ImpulsorSession& s) { s.clickSupplyAc(); }}}));
    else if (a == "--transistor")
      command.actions.push_back(
          choice(a, value(),
                 {{"bipolar", [](ImpulsorSession& s) { s.clickBipolar(); }},
                  {"fet", [](ImpulsorSession& s) { s.clickFieldEffect(); }}}));
    else if (a == "--order")
      command.actions.push_back(
          choice(a, value(),
                 {{"0", [](ImpulsorSession& s) { s.chooseWindingOrder(0); }},
                  {"1", [](ImpulsorSession& s) { s.chooseWindingOrder(1); }}}));
    else if (a == "--series")
      command.actions.push_back(seriesAction(value()));
    else if (a == "--core")
      command.actions.push_back(coreAction(value()));
    else if (a == "--auto")
      command.actions.push_back([](ImpulsorSession& s) { s.automaticSelection(); });
    else if (a == "--recalc")
      command.actions.push_back([](ImpulsorSession& s) { s.recalculateCurrentCore(); });
    else if (a == "--next")
      command.actions.push_back([](ImpulsorSession& s) { s.nextSize(); });
    else if (a == "--prev")
      command.actions.push_back([](ImpulsorSession& s) { s.previousSize(); });
    else if (a == "--optimize")
      command.actions.push_back([](ImpulsorSession& s) { s.optimize(); });
    else if (a == "--spin")
      command.actions.push_back(spinAction(value()));
    else if (a == "--load") {
      command.actions.push_back([file = fileName(a, value())](ImpulsorSession& s) {
        if (!s.loadDesign(file)) throw CannotUse("cannot load \"" + file + "\"");
      });
    } else if (a == "--save") {
      command.actions.push_back([file = fileName(a, value())](ImpulsorSession& s) {
        if (!s.saveDesign(file)) throw CannotUse("cannot save \"" + file + "\"");
      });
    } else if (a == "--report") {
      command.actions.push_back(reportAction(fileName(a, value()), writeReport));
    } else if (a == "--save-ini") {
      command.actions.push_back([](ImpulsorSession& s) {
        if (!s.exit()) throw CannotUse("cannot write Impulsor.ini");
      });
    } else {
      throw UsageError("unknown argument \"" + a + "\"");
    }
  }
  return command;
}

}  // namespace

std::optional<std::filesystem::path> currentFolder(std::ostream&) { return "."; }

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        const DefaultFolder& defaultFolder, const ReportWriter& writeReport) {
  Command command;
  try {
    command = parse(args, writeReport);
  } catch (const UsageError& e) {
    err << "impulsor-cli: " << e.what() << '\n' << kUsageLine << '\n' << kHelpHint << '\n';
    return kUsage;
  }
  if (command.help) {
    out << helpText();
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
  RecordedBoxes boxes(err, /*echo=*/!command.json);
  ImpulsorSession session(*command.dir, boxes);
  int exitCode = kOk;
  try {
    session.startUp(command.readSettings);
    session.completeStartUp();
    for (const Action& action : command.actions) action(session);
  } catch (const UsageError& e) {
    err << "impulsor-cli: " << e.what() << '\n';
    return kUsage;
  } catch (const CannotUse& e) {
    // The window stays as it was after the failed file; a script sees that state and the
    // message, and no later action runs on a design it did not mean.
    err << "impulsor-cli: " << e.what() << '\n';
    exitCode = kCannotUse;
  }
  out << (command.json ? jsonReport(session, boxes.messages) : textReport(session));
  return exitCode;
}

}  // namespace impulsor::cli
