// The identity corpus: thousands of user actions replayed on generated designs over every
// shipped series, on every numeric input set to a bad value, and on damaged series and design
// files. Each case writes everything the engineer could see, in the order it appears, into one
// text: every refresh of the window with all it then shows (result texts, inputs and selectors,
// tooltip, red marks, diameter spin positions, series and core lists with their selections,
// the last status, the enabled edits), every message box, the whole state after each action and
// the bytes of every file the case writes. identity_corpus.txt holds one line per case, its name
// and the FNV-1a hash of that text; a rework of the computation must leave every line as it is.
//
//   IMPULSOR_RECORD_CORPUS=1 impulsor_session_tests --gtest_filter='IdentityCorpus.*'
//       rewrites identity_corpus.txt from the code as it stands (only the groups that ran);
//   IMPULSOR_CORPUS_DUMP=<case name> impulsor_session_tests --gtest_filter='IdentityCorpus.*'
//       prints that case's text, to compare it with the one an earlier commit prints.
//
// The cases are the same on every run: fixed seeds, numbers written with "%.4g" (the tests never
// set a locale), no folder names, addresses or times in the texts. The random distributions of
// the standard library may draw differently with another compiler or library; the corpus is
// recorded with the one this project builds with (GCC 12, libstdc++ on Debian 12).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "design_file.h"
#include "golden_hashes.h"
#include "impulsor_session.h"
#include "random_converter.h"
#include "temp_folder.h"
#include "test_series.h"

namespace impulsor {
namespace {

namespace fs = std::filesystem;

const char* const kGolden = IMPULSOR_CORPUS_DIR "/identity_corpus.txt";
const std::vector<std::string> kGroups = {"design", "bad", "series", "designfile"};

using Files = std::map<std::string, std::string>;

using test::typedNumber;
const auto number = typedNumber;

// A case name without spaces.
std::string namePart(std::string text) {
  std::replace(text.begin(), text.end(), ' ', '_');
  return text;
}

// Everything the window shows at this moment.
void snapshot(const ImpulsorSession& s, std::string& out) {
  const DesignInputs& in = s.inputs();
  out += "  inputs";
  for (const InputKey& key : kInputKeys) {
    out += key.text ? "|" + std::string(key.name) + "=" + test::oneLine(in.*(key.text))
                    : "|" + std::string(key.name) + "=" + std::to_string(in.*(key.number));
  }
  out += "\n  results";
  // An empty text is left out: the set of controls is fixed, so nothing is lost.
  for (int id : kResultControls) {
    const std::string& text = s.results().text(id);
    if (!text.empty()) out += "|" + std::to_string(id) + "=" + test::oneLine(text);
  }
  out += "\n  tooltip " + test::oneLine(s.inductanceTooltip()) + "\n  red";
  for (int id : s.redMarks()) out += " " + std::to_string(id);
  out += "\n  spins";
  for (int position : s.diameterSpins()) out += " " + std::to_string(position);
  out += "\n  edits 1007=" + std::to_string(s.rdsEditEnabled()) +
         " 1008=" + std::to_string(s.unasEditEnabled());
  out += "\n  series " + std::to_string(s.seriesSelection());
  for (const std::string& name : s.seriesList()) out += "|" + test::oneLine(name);
  out += "\n  cores " + std::to_string(s.coreSelection()) + " " + std::to_string(s.currentCore());
  for (const std::string& name : s.coreList()) out += "|" + test::oneLine(name);
  out += "\n  status " + (s.lastStatus() ? std::to_string(static_cast<int>(*s.lastStatus())) : std::string("none"));
  out += "\n";
}

// The window and its message boxes, writing down what they are asked to show.
class Recorder final : public MessageBoxes, public SessionView {
 public:
  MessageAnswer show(std::string_view text, std::string_view caption,
                     MessageButtons buttons) override {
    dump += "box " + test::oneLine(caption) + ": " + test::oneLine(text) +
            (buttons == MessageButtons::OkCancel ? " [ok/cancel]\n" : "\n");
    return MessageAnswer::Ok;
  }
  void refresh() override {
    dump += "refresh\n";
    if (session) snapshot(*session, dump);
  }
  std::string dump;
  const ImpulsorSession* session = nullptr;
};

// The working folder of the cases, filled anew for each; the files a case writes or changes
// are written into its dump.
class Workspace {
 public:
  const fs::path& path() const { return folder_.path(); }

  void reset(const Files& files) {
    for (const auto& entry : fs::directory_iterator(path())) fs::remove_all(entry.path());
    for (const auto& [name, bytes] : files) folder_.write(name, bytes);
    known_.clear();
    std::string ignored;
    changes(ignored);
  }

  // The files that appeared, changed or went since the last look, in the order of their names.
  // Every file is read anew each time: a time stamp may not tell two writes in one tick apart.
  void changes(std::string& dump) {
    std::map<std::string, std::optional<std::string>> now;
    for (const auto& entry : fs::directory_iterator(path())) {
      const std::string name = entry.path().filename().string();
      now[name] = entry.is_regular_file() ? std::optional(bytesOf(entry.path())) : std::nullopt;
    }
    for (const auto& [name, bytes] : now) {
      const auto before = known_.find(name);
      if (before != known_.end() && before->second == bytes) continue;
      if (bytes) {
        dump += "file " + test::oneLine(name) + " " + std::to_string(bytes->size()) + "\n" +
                test::fileBytes(*bytes) + "\n";
      } else {
        dump += "folder " + test::oneLine(name) + "\n";
      }
    }
    for (const auto& [name, bytes] : known_) {
      if (!now.count(name)) dump += "removed " + test::oneLine(name) + "\n";
    }
    known_ = std::move(now);
  }

 private:
  static std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(fs::file_size(file)), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
  }

  test::TempFolder folder_;
  std::map<std::string, std::optional<std::string>> known_;
};

// One case: a program on the workspace, its actions and its dump.
class Case {
 public:
  Case(Workspace& workspace, const Files& files) : workspace_(workspace) {
    workspace_.reset(files);
    open();
  }

  ImpulsorSession& s() { return *session_; }
  std::string& dump() { return recorder_.dump; }

  void act(const std::string& what, const std::function<void()>& action) {
    dump() += "> " + what + "\n";
    action();
    workspace_.changes(dump());
    dump() += "state\n";
    snapshot(s(), dump());
    ++actions;
  }
  void actReturning(const std::string& what, const std::function<bool()>& action) {
    act(what, [&] { dump() += action() ? "-> true\n" : "-> false\n"; });
  }

  // The program closed and started again on the same folder.
  void restart() {
    dump() += "> restart\n";
    open();
  }

  void startUp(bool readSettings = true) {
    act("start-up", [&] { s().startUp(readSettings); });
    act("timer", [&] { s().completeStartUp(); });
  }

  // The texts typed into the edits, copied into the inputs before the next action.
  void type(const std::string& key, const std::string& value) {
    act("type " + key + "=" + value, [&] { s().inputs().*(findInputKey(key)->text) = value; });
  }
  // A typed text whose edit has its own rule (Iccm, ko, tdmax).
  void edit(const std::string& key, const std::string& value) {
    act("edit " + key + "=" + value, [&] {
      s().inputs().*(findInputKey(key)->text) = value;
      s().inputEdited(key);
    });
  }
  void spin(int id, int direction) {
    act("spin " + std::to_string(id) + (direction > 0 ? " up" : " down"),
        [&] { s().spinStep(id, direction); });
  }

  int actions = 0;

 private:
  void open() {
    session_.reset();
    recorder_.session = nullptr;
    session_ = std::make_unique<ImpulsorSession>(workspace_.path(), recorder_);
    session_->setView(&recorder_);
    recorder_.session = session_.get();
  }

  Workspace& workspace_;
  Recorder recorder_;
  std::unique_ptr<ImpulsorSession> session_;
};

class IdentityCorpus : public ::testing::Test {
 protected:
  void check(const std::string& name, Case& c) {
    // The folder's name must never reach what the engineer sees.
    EXPECT_EQ(c.dump().find(workspace.path().filename().string()), std::string::npos) << name;
    corpus->check(name, c.dump());
    actions += c.actions;
  }
  void TearDown() override {
    corpus->finish();
    std::printf("%zu cases, %d actions\n", corpus->cases(), actions);
  }

  Workspace workspace;
  std::unique_ptr<test::GoldenCorpus> corpus;
  int actions = 0;
};

// ---- generated designs on every shipped series ------------------------------------------------

Files shippedFolder() {
  Files files;
  for (const auto& entry : fs::directory_iterator(IMPULSOR_DATA_DIR)) {
    if (entry.path().extension() == ".txt")
      files[entry.path().filename().string()] = test::readAll(entry.path());
  }
  return files;
}

// Inputs an engineer might try: 1 to 3 outputs, mostly sound values, now and then one at the
// edge of what the program accepts.
void randomInputs(std::mt19937& rng, DesignInputs& in) {
  auto uniform = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(rng);
  };
  auto chance = [&](double p) { return std::bernoulli_distribution(p)(rng); };
  auto integer = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rng);
  };
  test::randomConverter(rng, in);
  const int outputs = integer(1, 3);
  in.U21 = number(uniform(3, 48));
  in.I21 = number(uniform(0.1, 6));
  in.Ud1 = number(uniform(0.3, 1));
  in.U22 = outputs >= 2 ? number(uniform(3, 24)) : "";
  in.I22 = outputs >= 2 ? number(uniform(0.05, 2)) : "";
  in.Ud2 = outputs >= 2 ? number(uniform(0.3, 1)) : "";
  in.U23 = outputs >= 3 ? number(uniform(3, 24)) : "";
  in.I23 = outputs >= 3 ? number(uniform(0.05, 1)) : "";
  in.Ud3 = outputs >= 3 ? number(uniform(0.3, 1)) : "";
  if (chance(0.25)) {
    // Values at the edges keep Umin <= Unom <= Umax.
    static const std::vector<std::pair<std::string, std::string>> edges = {
        {"F", "20"},        {"F", "400"},      {"Iccm", "0"},   {"Iccm", "100"}, {"ko", "0.45"},
        {"ko", "0.1"},      {"j", "1"},        {"j", "20"},     {"stek", "3"},   {"tamax", "85"},
        {"Umirror", "20"},  {"Utrmax", "100"}, {"I21", "0"},    {"U21", "0.5"},  {"Umin", "1"},
        {"Racdc", "1"},     {"tdmax", "90"},   {"Ud1", "0"},    {"Rds", "0"},    {"Unas", "0"},
        {"Utrmax", "2000"}, {"Umirror", "1"},  {"U21", "1000"}, {"I21", "100"}};
    const auto& [key, value] = edges[static_cast<std::size_t>(integer(0, int(edges.size()) - 1))];
    in.*(findInputKey(key)->text) = value;
  }
}

TEST_F(IdentityCorpus, GeneratedDesignsOnEveryShippedSeries) {
  corpus = std::make_unique<test::GoldenCorpus>(kGolden, "design");
  const Files shipped = shippedFolder();
  std::mt19937 rng(20261212);
  auto integer = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rng);
  };
  auto direction = [&] { return integer(0, 1) ? +1 : -1; };
  std::vector<std::string> seriesList;
  {
    Case probe(workspace, shipped);
    probe.s().startUp(false);
    seriesList = probe.s().seriesList();
  }
  ASSERT_EQ(seriesList.size(), 5u);
  constexpr int kDesignsPerSeries = 40;
  int completed = 0;
  for (int series = 0; series < static_cast<int>(seriesList.size()); ++series) {
    for (int design = 0; design < kDesignsPerSeries; ++design) {
      Case c(workspace, shipped);
      c.startUp();
      DesignInputs typed = c.s().inputs();
      randomInputs(rng, typed);
      c.act("type a design", [&] { c.s().inputs() = typed; });
      c.act("choose series " + std::to_string(series), [&] { c.s().chooseSeries(series); });
      c.act("automatic selection", [&] { c.s().automaticSelection(); });
      if (!c.s().results().text(ctl::kTemperature).empty()) ++completed;
      for (int k = integer(1, 3); k > 0; --k) c.spin(1098, direction());
      c.spin(ctl::kDiameterSpins[static_cast<std::size_t>(integer(0, 3))], direction());
      c.spin(std::array{1103, 1105, 1107, 1109}[static_cast<std::size_t>(integer(0, 3))],
             direction());
      c.act("optimize", [&] { c.s().optimize(); });
      if (integer(0, 1)) c.act("next size", [&] { c.s().nextSize(); });
      c.act("previous size", [&] { c.s().previousSize(); });
      c.act("next size", [&] { c.s().nextSize(); });
      const int core = integer(0, static_cast<int>(c.s().coreList().size()));  // one past: none
      c.act("choose core " + std::to_string(core), [&] { c.s().chooseCore(core); });
      c.act("recalculate", [&] { c.s().recalculateCurrentCore(); });
      const int order = 1 - c.s().inputs().pri_sec;
      c.act("winding order " + std::to_string(order), [&] { c.s().chooseWindingOrder(order); });
      // Both supply buttons, each followed by a selection; now and then DC on DC.
      const bool ac = c.s().inputs().setevoe == 1;
      for (const bool toAc : {!ac, ac}) {
        if (toAc)
          c.act("supply AC", [&] { c.s().clickSupplyAc(); });
        else
          c.act("supply DC", [&] { c.s().clickSupplyDc(); });
        c.act("automatic selection", [&] { c.s().automaticSelection(); });
      }
      if (integer(0, 3) == 0) c.act("supply DC", [&] { c.s().clickSupplyDc(); });
      if (c.s().inputs().rds == 1)
        c.act("bipolar", [&] { c.s().clickBipolar(); });
      else
        c.act("field effect", [&] { c.s().clickFieldEffect(); });
      c.act("optimize", [&] { c.s().optimize(); });
      static const std::vector<std::pair<std::string, std::string>> edits = {
          {"Iccm", "150"}, {"Iccm", "-5"},   {"Iccm", "35"},  {"ko", "0.9"},
          {"ko", "0,3"},   {"tdmax", "300"}, {"tdmax", "100"}};
      const auto& [key, value] = edits[static_cast<std::size_t>(integer(0, 6))];
      c.edit(key, value);
      c.act("recalculate", [&] { c.s().recalculateCurrentCore(); });
      const std::string name = c.s().proposedDesignFileName();
      c.actReturning("save " + name, [&] { return c.s().saveDesign(name); });
      c.type("U21", "99");
      c.actReturning("load " + withSavExtension(name),
                     [&] { return c.s().loadDesign(withSavExtension(name)); });
      c.actReturning("exit", [&] { return c.s().exit(); });
      c.restart();
      c.startUp();
      check("design/" + namePart(seriesList[static_cast<std::size_t>(series)]) + "/" +
                std::to_string(design),
            c);
    }
  }
  // The corpus is worth something only if many designs get through.
  std::printf("%d of %d generated designs completed\n", completed, 5 * kDesignsPerSeries);
  EXPECT_GT(completed, 100);
}

// ---- bad values in every numeric input ----------------------------------------------------------

// Two remembered designs on the test series: a bipolar transistor with one output, and a
// field-effect transistor on AC mains with three outputs, secondaries wound first.
DesignInputs rememberedDesign(bool threeOutputs) {
  DesignInputs in;
  in.series = "Test cores";
  in.core = "T20";
  if (!threeOutputs) {
    in.rds = 0;
    return in;
  }
  in.rds = 1;
  in.setevoe = 1;
  in.Umin = "100";
  in.Unom = "220";
  in.Umax = "264";
  in.pri_sec = 1;
  in.U22 = "5";
  in.I22 = "1";
  in.Ud2 = "0,4";
  in.U23 = "24";
  in.I23 = "0.2";
  in.Ud3 = "0.7";
  in.d22 = "0,3";
  in.n22 = "1";
  in.d23 = "0,2";
  in.n23 = "1";
  return in;
}

Files testFolder(const DesignInputs& remembered) {
  return {{"Test cores.txt", impulsor::testing::kTestSeries},
          {"ReadMe.txt", "help\r\n"},
          {kSettingsFileName, designFileBytes(remembered)}};
}

TEST_F(IdentityCorpus, BadValueInEveryNumericInput) {
  corpus = std::make_unique<test::GoldenCorpus>(kGolden, "bad");
  const std::vector<std::pair<std::string, std::string>> values = {
      {"empty", ""},  {"0", "0"},     {"-1", "-1"},         {"1e300", "1e300"},
      {"abc", "abc"}, {"nan", "nan"}, {"1e-308", "1e-308"}, {"comma", ""}};
  for (const bool three : {false, true}) {
    const DesignInputs remembered = rememberedDesign(three);
    const Files files = testFolder(remembered);
    for (const InputKey& key : kInputKeys) {
      if (!key.text || key.name == "series" || key.name == "core") continue;
      for (auto [label, value] : values) {
        if (label == "comma") {
          // The remembered text with a decimal comma ("0.4" -> "0,4", "1" -> "1,0").
          value = remembered.*(key.text);
          if (value.empty()) value = "5";
          std::replace(value.begin(), value.end(), '.', ',');
          if (value.find(',') == std::string::npos) value += ",0";
        }
        for (const char* action : {"auto", "optimize", "recalc"}) {
          Case c(workspace, files);
          c.startUp();
          c.type(std::string(key.name), value);
          if (action == std::string("auto"))
            c.act("automatic selection", [&] { c.s().automaticSelection(); });
          else if (action == std::string("optimize"))
            c.act("optimize", [&] { c.s().optimize(); });
          else
            c.act("recalculate", [&] { c.s().recalculateCurrentCore(); });
          check(std::string("bad/") + (three ? "fet3/" : "bipolar1/") + std::string(key.name) +
                    "/" + label + "/" + action,
                c);
        }
      }
    }
  }
}

// ---- damaged series files -----------------------------------------------------------------------

// The lines of a file, each with its CR LF.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = text.find("\r\n"); i != std::string::npos; i = text.find("\r\n", start)) {
    lines.push_back(text.substr(start, i + 2 - start));
    start = i + 2;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line;
  return text;
}

// Damage as it happens to a text file, line by line: cut after the line or inside it, the line
// lost, its value replaced; then damage to the whole file.
std::vector<std::pair<std::string, std::string>> damaged(const std::string& whole,
                                                         const std::vector<std::string>& values) {
  std::vector<std::pair<std::string, std::string>> cases;
  const auto lines = linesOf(whole);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    const std::vector<std::string> before(lines.begin(), lines.begin() + long(i));
    const std::string head = joined(before);
    cases.push_back({"cut-after-" + n, head + lines[i]});
    if (lines[i].size() > 3)
      cases.push_back({"cut-inside-" + n, head + lines[i].substr(0, lines[i].size() - 3)});
    auto without = lines;
    without.erase(without.begin() + long(i));
    cases.push_back({"lost-" + n, joined(without)});
    const auto eq = lines[i].find('=');
    for (std::size_t v = 0; v < values.size() && eq != std::string::npos; ++v) {
      auto changed = lines;
      changed[i] = lines[i].substr(0, eq + 1) + " " + values[v] + "\r\n";
      cases.push_back({"value" + std::to_string(v) + "-" + n, joined(changed)});
    }
  }
  std::string lf = whole;
  lf.erase(std::remove(lf.begin(), lf.end(), '\r'), lf.end());
  std::string cr = whole;
  cr.erase(std::remove(cr.begin(), cr.end(), '\n'), cr.end());
  std::string zero = whole;
  zero.insert(whole.size() / 2, 1, '\0');
  std::string big = whole;
  big.append(100000, ' ');
  cases.push_back({"empty", ""});
  cases.push_back({"lf-only", lf});
  cases.push_back({"cr-only", cr});
  cases.push_back({"zero-byte", zero});
  cases.push_back({"too-big", big});
  cases.push_back({"doubled", whole + whole});
  cases.push_back({"no-last-line-end", whole.substr(0, whole.size() - 2)});
  cases.push_back({"tabs", [&] {
                     std::string t = whole;
                     for (std::size_t i; (i = t.find(" = ")) != std::string::npos;)
                       t.replace(i, 3, "\t=\t");
                     return t;
                   }()});
  cases.push_back({"cp1251-letters", "\xd4\xe0\xe9\xeb\r\n" + whole});  // "Файл"
  cases.push_back({"utf8-letters", "\xd0\xa4\xd0\xb0\xd0\xb9\xd0\xbb\r\n" + whole});
  return cases;
}

TEST_F(IdentityCorpus, DamagedSeriesFiles) {
  corpus = std::make_unique<test::GoldenCorpus>(kGolden, "series");
  const std::string series = impulsor::testing::kTestSeries;
  auto mutations = damaged(series, {"abc", "0", "-1", "1e300"});
  mutations.push_back({"unclosed-bracket", "[T40\r\nOD = 1\r\n"});
  {
    std::string cores;
    for (int i = 0; i < 101; ++i) {
      cores += "[C" + std::to_string(1000 + i) +
               "]\r\nOD = 40\r\nID = 24\r\nOH = 16\r\nOD0 = 40\r\n"
               "ID0 = 24\r\nH0 = 16\r\nle = 100\r\nAe = 120\r\nAL = 0.1\r\n";
    }
    mutations.push_back({"101-cores", cores + series.substr(series.find("[END]"))});
  }
  // A shipped series cut at every tenth line.
  const std::string shipped = test::readAll(fs::path(IMPULSOR_DATA_DIR) / "KVZN-TH cores.txt");
  const auto shippedLines = linesOf(shipped);
  for (std::size_t i = 0; i < shippedLines.size(); i += 10) {
    const std::vector<std::string> head(shippedLines.begin(), shippedLines.begin() + long(i + 1));
    mutations.push_back({"shipped-cut-after-" + std::to_string(i + 1), joined(head)});
  }
  for (const auto& [label, bytes] : mutations) {
    // Chosen from the list while the sound series is in use.
    DesignInputs remembered = rememberedDesign(false);
    Files files = testFolder(remembered);
    files["Other cores.txt"] = bytes;
    {
      Case c(workspace, files);
      c.startUp();
      c.act("choose series 0", [&] { c.s().chooseSeries(0); });
      c.act("optimize", [&] { c.s().optimize(); });
      c.act("next size", [&] { c.s().nextSize(); });
      c.act("choose series 1", [&] { c.s().chooseSeries(1); });
      check("series/chosen/" + label, c);
    }
    if (label.starts_with("shipped")) continue;
    // Remembered from the last session.
    remembered.series = "Other cores";
    files[kSettingsFileName] = designFileBytes(remembered);
    Case c(workspace, files);
    c.startUp();
    c.act("automatic selection", [&] { c.s().automaticSelection(); });
    c.act("choose series 1", [&] { c.s().chooseSeries(1); });
    c.act("choose series 0", [&] { c.s().chooseSeries(0); });
    check("series/remembered/" + label, c);
  }
}

// ---- damaged design files -----------------------------------------------------------------------

TEST_F(IdentityCorpus, DamagedDesignFiles) {
  corpus = std::make_unique<test::GoldenCorpus>(kGolden, "designfile");
  const std::string whole = designFileBytes(rememberedDesign(true));
  auto mutations = damaged(whole, {"abc", "", "7"});
  {
    std::string renamed = whole;
    renamed.replace(renamed.find("[INI_DATA]"), 10, "[ini_data]");
    mutations.push_back({"section-lower-case", renamed});
    mutations.push_back({"unknown-key", whole + "Foo\t= 1\r\n"});
    mutations.push_back({"key-twice", whole + "w11\t= 12\r\n"});
    std::string noEquals = whole;
    noEquals.replace(noEquals.find("F\t= "), 4, "F\t ");
    mutations.push_back({"no-equals", noEquals});
    mutations.push_back({"long-value", whole + "U22\t= " + std::string(300, '5') + "\r\n"});
  }
  const Files base = testFolder(rememberedDesign(false));
  for (const auto& [label, bytes] : mutations) {
    {
      Files files = base;
      files["damaged.sav"] = bytes;
      Case c(workspace, files);
      c.startUp();
      c.actReturning("load damaged.sav", [&] { return c.s().loadDesign("damaged.sav"); });
      c.act("optimize", [&] { c.s().optimize(); });
      c.actReturning("exit", [&] { return c.s().exit(); });
      check("designfile/loaded/" + label, c);
    }
    Files files = base;
    files[kSettingsFileName] = bytes;
    Case c(workspace, files);
    c.startUp();
    c.act("automatic selection", [&] { c.s().automaticSelection(); });
    c.actReturning("exit", [&] { return c.s().exit(); });
    check("designfile/settings/" + label, c);
  }
}

// Every line of the golden file belongs to a group one of the tests above replays.
TEST(IdentityCorpusFile, HoldsOnlyTheGroupsReplayed) {
  std::ifstream in(kGolden);
  int lines = 0;
  for (std::string line; std::getline(in, line); ++lines) {
    const std::string group = line.substr(0, line.find('/'));
    EXPECT_TRUE(std::find(kGroups.begin(), kGroups.end(), group) != kGroups.end())
        << "a line no test replays: " << line;
  }
  EXPECT_GT(lines, 0) << kGolden;
}

}  // namespace
}  // namespace impulsor
