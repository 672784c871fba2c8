#include "spice_simulation.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "number_format.h"
#include "text_format.h"
#include "translation.h"

extern char** environ;

namespace impulsor {

namespace fs = std::filesystem;
using i18n::N_;
using i18n::translate;

const char* const kNoNgspiceText =
    N_("Для моделирования нужна программа ngspice: установите пакет \"ngspice\" "
       "(apt-get install ngspice).");

namespace {

// A bench that has not finished by then is stopped: the simulator found no way through.
constexpr auto kLongestRun = std::chrono::seconds(120);

// Runs argv with stdout and stderr to /dev/null; its exit status, or -1 when it could not be run
// or ran too long.
int run(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  const auto deadline = std::chrono::steady_clock::now() + kLongestRun;
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0) return -1;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string slurp(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// "vout_a1             =  1.180000e+01 ...": every measurement the log reports, by its name
// in lower case.
std::vector<std::pair<std::string, double>> measurements(const std::string& log) {
  static const std::regex line(R"(^\s*([A-Za-z_][A-Za-z0-9_]*)\s*=\s*([-+0-9.eE]+))");
  std::vector<std::pair<std::string, double>> found;
  std::istringstream in(log);
  for (std::string text; std::getline(in, text);) {
    std::smatch m;
    if (!std::regex_search(text, m, line)) continue;
    std::string name = m[1];
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    char* end = nullptr;
    const double value = std::strtod(m[2].str().c_str(), &end);
    if (std::isfinite(value)) found.emplace_back(name, value);
  }
  return found;
}

std::optional<double> measured(const std::vector<std::pair<std::string, double>>& all,
                               const std::string& name) {
  std::string lower = name;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const auto& [key, value] : all) {
    if (key == lower) return value;
  }
  return std::nullopt;
}

class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "impulsor-spice-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TemporaryFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string percentDifference(double design, double simulated) {
  if (!(std::abs(design) > 0)) return kNotANumberText;
  const double p = (simulated - design) / design * 100;
  return (p > 0 ? "+" : "") + withUnit(p, 1, "%");
}

}  // namespace

bool ngspiceInstalled() {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    if (!folder.empty() && access((fs::path(folder) / kNgspice).c_str(), X_OK) == 0) return true;
  }
  return false;
}

Simulation simulate(const SpiceExport& model, MagnetizingModel magnetizing) {
  Simulation s;
  if (model.refusal) {
    s.problem = translate("Моделировать нечего: расчет не завершен.");
    return s;
  }
  if (!ngspiceInstalled()) {
    s.problem = translate(kNoNgspiceText);
    return s;
  }
  const TemporaryFolder folder;
  if (folder.path().empty()) {
    s.problem = translate("Моделирование не выполнено: не удалось создать временную папку.");
    return s;
  }
  const fs::path deck = folder.path() / "bench.cir", log = folder.path() / "bench.log",
                 waves = folder.path() / "waves.txt";
  // The bench as exported, with the commands that run it and write the currents at Umin.
  std::string text = spiceBench(model, magnetizing);
  text.erase(text.rfind(".end"));
  text += ".control\nset wr_singlescale\nset wr_vecnames\nrun\nwrdata " + waves.string() +
          " i(" + benchPrimarySense(kAtUmin) + ")";
  for (const BenchOutput& o : model.bench.outputs)
    text += " i(" + benchOutputSense(kAtUmin, o.winding) + ")";
  text += "\nquit\n.endc\n.end\n";
  if (const auto problem = writeSpiceFile(deck, text)) {
    s.problem = *problem;
    return s;
  }
  const int status = run({kNgspice, "-b", "-o", log.string(), deck.string()});
  const auto all = measurements(slurp(log));
  if (status != 0 || all.empty()) {
    s.problem = formatText(
        translate("Моделирование не выполнено: ngspice не рассчитал схему (код %d)."), status);
    return s;
  }
  for (int p = 0; p < 3; ++p) {
    SimulatedPoint& point = s.points[static_cast<std::size_t>(p)];
    for (const BenchOutput& o : model.bench.outputs) {
      const auto i = static_cast<std::size_t>(o.winding - 1);
      point.outputVoltage_V[i] = measured(all, benchOutputVoltage(p, o.winding));
      point.outputPeak_A[i] = measured(all, benchOutputPeak(p, o.winding));
      point.outputRms_A[i] = measured(all, benchOutputRms(p, o.winding));
    }
    point.primaryPeak_A = measured(all, benchPrimaryPeak(p));
    point.primaryRms_A = measured(all, benchPrimaryRms(p));
    point.clampPower_W = measured(all, benchClampPower(p));
  }
  // The last two periods of the currents at Umin.
  const double T = 1 / model.bench.frequency_Hz;
  const double from = (model.bench.cycles - 2) * T;
  std::istringstream rows(slurp(waves));
  std::string header;
  std::getline(rows, header);
  for (std::string row; std::getline(rows, row);) {
    std::istringstream numbers(row);
    double t = 0, primary = 0;
    if (!(numbers >> t >> primary) || t < from - T * 1e-6) continue;
    s.atUmin.time_s.push_back(t - from);
    s.atUmin.primary_A.push_back(primary);
    for (const BenchOutput& o : model.bench.outputs) {
      double current = 0;
      numbers >> current;
      s.atUmin.outputs_A[static_cast<std::size_t>(o.winding - 1)].push_back(current);
    }
  }
  return s;
}

std::vector<SimulationRow> simulationRows(const Design& d, const EngineeringCheck& check,
                                          const Simulation& simulation) {
  std::vector<SimulationRow> rows;
  if (simulation.problem) return rows;
  const auto add = [&](std::string quantity, const Quantity& design,
                       const std::optional<double>& simulated, int decimals, const char* unit) {
    if (!present(design) || !simulated) return;
    rows.push_back({std::move(quantity), withUnit(*design, decimals, unit),
                    withUnit(*simulated, decimals, unit), percentDifference(*design, *simulated),
                    *design, *simulated});
  };
  static const char* kPoints[3] = {"Umin", "Unom", "Umax"};
  // Units go to withUnit as the Russian writes them, marked for the catalog: withUnit shows them
  // in the program's language.
  const char* volts = N_("В");
  const char* amperes = N_("А");
  for (int p = 0; p < 3; ++p) {
    const SimulatedPoint& point = simulation.points[static_cast<std::size_t>(p)];
    for (int o = 1; o <= 3; ++o) {
      const auto i = static_cast<std::size_t>(o - 1);
      add(formatText(translate("Выход %d: напряжение, %s"), o, kPoints[p]),
          d.windings[static_cast<std::size_t>(o)].voltage_V, point.outputVoltage_V[i], 2, volts);
    }
    add(formatText(translate("Пиковый ток ключа, %s"), kPoints[p]),
        d.at[static_cast<std::size_t>(p)].peakCurrent_A, point.primaryPeak_A, 3, amperes);
  }
  const SimulatedPoint& atUmin = simulation.points[kAtUmin];
  add(translate("Действующий ток первичной, Umin"), d.windings[kPrimary].rmsCurrent_A,
      atUmin.primaryRms_A, 3, amperes);
  for (int o = 1; o <= 3; ++o) {
    const auto i = static_cast<std::size_t>(o - 1);
    const WindingDesign& w = d.windings[static_cast<std::size_t>(o)];
    add(formatText(translate("Выход %d: пиковый ток, Umin"), o), w.peakCurrent_A,
        atUmin.outputPeak_A[i], 3, amperes);
    add(formatText(translate("Выход %d: действующий ток, Umin"), o), w.rmsCurrent_A,
        atUmin.outputRms_A[i], 3, amperes);
  }
  if (check.leakage && !check.leakage->toroidFitsWithoutClamp)
    add(translate("Мощность ограничителя, Umin"), check.leakage->toroidClampLoss_W,
        atUmin.clampPower_W, 3, N_("Вт"));
  return rows;
}

}  // namespace impulsor
