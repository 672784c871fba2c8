// The engineering check, the build sheet and the simulation's comparison in English: on designs
// that pass, need attention, fail, stop, wind the primary in halves or run from the mains with
// three outputs, every text the engineer reads is English (no Cyrillic letter left), and the
// Russian texts come back unchanged when the program returns to Russian. The help on the methods
// keeps its sources and formulas in English and its Russian bytes as they always were.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "build_presenter.h"
#include "check_presenter.h"
#include "golden_hashes.h"
#include "in_english.h"
#include "shipped_program.h"
#include "spice_simulation.h"

namespace impulsor {
namespace {

// A simulation that found every figure 2 % above the design's, as ngspice would report it, so
// that the comparison's rows can be read without running ngspice.
Simulation simulatedBeside(const Design& d, const EngineeringCheck& check) {
  const auto near = [](const Quantity& q) {
    return q ? std::optional<double>(*q * 1.02) : std::nullopt;
  };
  Simulation s;
  for (std::size_t p = 0; p < 3; ++p) {
    SimulatedPoint& point = s.points[p];
    for (std::size_t o = 0; o < 3; ++o) {
      point.outputVoltage_V[o] = near(d.windings[o + 1].voltage_V);
      point.outputPeak_A[o] = near(d.windings[o + 1].peakCurrent_A);
      point.outputRms_A[o] = near(d.windings[o + 1].rmsCurrent_A);
    }
    point.primaryPeak_A = near(d.at[p].peakCurrent_A);
    point.primaryRms_A = near(d.windings[kPrimary].rmsCurrent_A);
    if (check.leakage) point.clampPower_W = near(check.leakage->toroidClampLoss_W);
  }
  return s;
}

// Every text the check window, the report and the build sheet show of the session's design, one
// to a line, with what each is.
std::string presented(const test::ShippedProgram& program) {
  const ImpulsorSession& session = program.session;
  const Design& d = session.design();
  const EngineeringCheck& check = session.check();
  std::string text = "summary: " + checkSummary(check) + "\n";
  for (const CheckLine& line : presentCheck(check)) {
    text += "check: " + line.title + " | " +
            (line.verdict ? std::string(verdictText(*line.verdict)) : "") + " | " + line.figure +
            " | " + line.classic + "\n";
  }
  const std::optional<BuildSheet> sheet = session.buildSheet();
  const VerdictLine verdict = buildVerdict(d, session.lastStatus(), check, sheet);
  text += "verdict: " + verdict.text + "\n";
  for (const std::string& figure : decidingFigures(d, check)) text += "figure: " + figure + "\n";
  if (sheet) {
    const BuildText build = presentBuild(*sheet, d);
    for (const BuildRow& r : build.rows) {
      text += "winding: " + r.name + " | " + r.start + " | " + r.finish + " | " + r.turns + " | " +
              r.wire + " | " + r.cut + " | " + r.layers + "\n";
      for (const std::string& remark : r.remarks) text += "remark: " + remark + "\n";
    }
    for (const std::string& note : build.notes) text += "note: " + note + "\n";
    for (const TestRow& t : presentTests(*sheet, d)) {
      text += "test: " + t.quantity + " | " + t.conditions + " | " + t.value + " | " + t.tolerance +
              "\n";
    }
  }
  for (const SimulationRow& row : simulationRows(d, check, simulatedBeside(d, check))) {
    text += "simulated: " + row.quantity + " | " + row.design + " | " + row.simulated + " | " +
            row.difference + "\n";
  }
  return text;
}

struct Scenario {
  const char* name;
  void (*act)(test::ShippedProgram&);
  const char* verdictStarts;       // the English verdict line's beginning
  std::vector<const char*> kinds;  // the kinds of lines the scenario must show
};

void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

const Scenario kScenarios[] = {
    {"the start-up design passes",
     [](test::ShippedProgram&) {},
     "Ready to build.",
     {"check: ", "winding: ", "test: ", "simulated: "}},
    {"the classic default design fails",
     [](test::ShippedProgram& p) { p.session.automaticSelection(); },
     "Do not build: ",
     {"check: ", "figure: ", "remark: ", "note: "}},
    {"the refined default design, its primary in halves",
     [](test::ShippedProgram& p) { p.session.refine(); },
     "Ready to build, but: ",
     {"check: ", "winding: ", "test: "}},
    {"a refused input stops the design",
     [](test::ShippedProgram& p) {
       p.set("F", "abc");
       p.session.automaticSelection();
     },
     "Do not build: input data not accepted.",
     {}},
    {"a winding that does not fit",
     [](test::ShippedProgram& p) {
       p.set("U21", "5");
       p.set("I21", "3");
       p.session.automaticSelection();
       for (int i = 0; i < 4; ++i) p.session.spinStep(1099, 1);
       for (int i = 0; i < 2; ++i) p.session.spinStep(1103, 1);
     },
     "Do not build: primary winding does not fit in the window.",
     {"figure: "}},
    {"the classic 150 W mains design",
     [](test::ShippedProgram& p) {
       p.mains150W();
       p.session.automaticSelection();
     },
     "Do not build: ",
     {"check: ", "test: "}},
    {"the refined 150 W mains design",
     [](test::ShippedProgram& p) {
       p.mains150W();
       p.session.refine();
     },
     "",
     {"check: ", "winding: ", "test: ", "simulated: "}},
    {"the classic mains design with three outputs",
     [](test::ShippedProgram& p) {
       p.mainsWithThreeOutputs();
       p.session.automaticSelection();
     },
     "",
     {"check: ", "winding: ", "test: ", "simulated: "}},
    {"the refined mains design with three outputs",
     [](test::ShippedProgram& p) {
       p.mainsWithThreeOutputs();
       p.session.refine();
     },
     "",
     {"check: ", "winding: ", "test: ", "simulated: "}},
};

class PresentedInEnglish : public ::testing::TestWithParam<Scenario> {};

// The same design presented in Russian, in English, and in Russian again: the English holds no
// Russian word, the Russian is the same before and after.
TEST_P(PresentedInEnglish, HoldsNoRussianAndRussianComesBack) {
  const Scenario& s = GetParam();
  test::ShippedProgram program;
  s.act(program);
  const std::string russian = presented(program);
  std::string english;
  {
    test::InEnglish language;
    ASSERT_TRUE(language.loaded());
    english = presented(program);
  }
  EXPECT_FALSE(test::hasCyrillic(english)) << test::cyrillicLines(english);
  EXPECT_NE(english, russian);
  for (const char* kind : s.kinds) {
    EXPECT_NE(english.find(std::string("\n") + kind), std::string::npos) << kind << "\n" << english;
  }
  const std::size_t verdict = english.find("verdict: ");
  ASSERT_NE(verdict, std::string::npos);
  EXPECT_EQ(english.compare(verdict + 9, std::string(s.verdictStarts).size(), s.verdictStarts), 0)
      << english.substr(verdict);
  EXPECT_EQ(presented(program), russian);
}

INSTANTIATE_TEST_SUITE_P(Designs, PresentedInEnglish, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::to_string(info.index); });

// The words the three verdicts and an empty check read in English; the runaway's words.
TEST(CheckInEnglish, VerdictsSummaryAndRunaway) {
  const EngineeringCheck nothing;
  test::InEnglish language;
  EXPECT_EQ(verdictText(Verdict::Ok), "pass");
  EXPECT_EQ(verdictText(Verdict::Attention), "attention");
  EXPECT_EQ(verdictText(Verdict::Fails), "fail");
  EXPECT_EQ(checkSummary(nothing), "Check: no design");
  EXPECT_EQ(checkTemperatureText(574.2, 125), "above 250 °C (thermal runaway)");
  EXPECT_EQ(checkTemperatureText(95.34, 125), "95.3 °C");
}

// The texts the shipped designs do not reach: every reason a computation stops for, the limits
// a complete design breaks, and a check with no spike margin, a runaway, a voltage the loss table
// lacks, secondaries that do not fit, and a spike that fits without a clamp.
TEST(CheckInEnglish, RareTextsAreEnglishToo) {
  test::InEnglish language;
  std::vector<std::string> texts;
  // Keeps every text of the design and its check; returns the verdict line.
  const auto add = [&](const Design& d, std::optional<Status> status,
                       const EngineeringCheck& check) {
    const VerdictLine verdict = buildVerdict(d, status, check, std::nullopt);
    texts.push_back(verdict.text);
    for (const CheckLine& line : presentCheck(check))
      texts.push_back(line.title + " | " + line.figure + " | " + line.classic);
    for (const std::string& figure : decidingFigures(d, check)) texts.push_back(figure);
    return verdict.text;
  };

  Design stopped;
  stopped.inputs.emplace();
  for (const Status status :
       {Status::PrimaryDoesNotFit, Status::Output1DoesNotFit, Status::Output3DoesNotFit,
        Status::TransistorDrop, Status::FieldTooHigh, Status::NoSecondaryTurn,
        Status::NoPrimaryTurn, Status::WindowOverfilled, Status::NoLossData, Status::InputRefused})
    add(stopped, status, {});
  add(stopped, std::nullopt, {});
  EXPECT_EQ(texts[2], "Do not build: output 3 winding does not fit in the window.");
  EXPECT_EQ(texts.back(), "Do not build: design not complete.");

  Design broken = stopped;
  broken.inputs->ko = 0.35;
  broken.inputs->tdmax = 125;
  broken.efficiency_percent = 90;
  broken.fillFactor = 0.41;
  broken.temperature_C = 131.4;
  broken.reflectedVoltage_V = 120;
  broken.overLimits = {true, {true, false, true}, true, true, true};
  EngineeringCheck check;
  CoreLossCheck& core = check.coreLoss.emplace();
  core.at[kAtUmin] = CoreLossAtVoltage{0.12, std::nullopt, std::nullopt};
  TemperatureCheck& t = check.temperature.emplace();
  t.limit_C = 125;
  t.clampLoss_W = 0;
  check.leakage.emplace();
  InsulationCheck& insulation = check.insulation.emplace();
  insulation.outerDiameter_mm[1] = 0.8;
  EXPECT_EQ(add(broken, Status::Complete, check),
            "Do not build: window fill factor 0.410 above the allowed 0.350; no switch voltage "
            "margin for the leakage inductance spike.");

  broken.overLimits.fillFactor = broken.overLimits.noSpikeAllowance = false;
  LeakageCheck& leakage = *check.leakage;
  leakage.toroidFitsWithoutClamp = true;
  leakage.toroidClampLoss_W = 0.02;
  EXPECT_EQ(add(broken, Status::Complete, check),
            "Ready to build, but: classic temperature estimate 131.4 °C above the allowed 125 °C; "
            "current density in the primary winding above the set value; current density in the "
            "output 1 winding above the set value; current density in the output 3 winding above "
            "the set value.");

  for (const std::string& text : texts) EXPECT_FALSE(test::hasCyrillic(text)) << text;
}

// What the simulation says when it has nothing to run, or no ngspice to run it with; neither
// needs ngspice.
TEST(SimulationInEnglish, ProblemsAreEnglish) {
  SpiceExport refused;
  refused.refusal = SpiceRefusal::NoDesign;
  const std::string russian = *simulate(refused, MagnetizingModel::Nonlinear).problem;
  {
    test::InEnglish language;
    const std::string problems[] = {*simulate(refused, MagnetizingModel::Nonlinear).problem,
                                    i18n::translate(kNoNgspiceText)};
    for (const std::string& problem : problems) {
      EXPECT_FALSE(test::hasCyrillic(problem)) << problem;
    }
    EXPECT_EQ(problems[0], "Nothing to simulate: the design is not complete.");
  }
  EXPECT_EQ(*simulate(refused, MagnetizingModel::Nonlinear).problem, russian);
  EXPECT_EQ(russian, "Моделировать нечего: расчет не завершен.");
}

// The help on the methods: its Russian bytes as the program has always shown them; in English no
// Russian word, and every author, title word and year of its sources, and its formulas, kept.
TEST(CheckMethods, EnglishKeepsTheSourcesAndRussianItsBytes) {
  const std::string russian = checkMethodsText();
  EXPECT_EQ(test::hex(test::fnv1a(russian)), "e6574b4202ae0565");
  std::string english;
  {
    test::InEnglish language;
    english = checkMethodsText();
  }
  EXPECT_FALSE(test::hasCyrillic(english)) << test::cyrillicLines(english);
  EXPECT_EQ(checkMethodsText(), russian);
  // The Latin words of the Russian text (authors, titles, journals, standards, symbols) and its
  // years all stand in the English one.
  const std::regex latin(R"(IEC \d+(-\d+)?|\b(19|20)\d\d\b|[A-Za-z][A-Za-z']+)");
  std::set<std::string> words;
  for (std::sregex_iterator i(russian.begin(), russian.end(), latin), end; i != end; ++i)
    words.insert(i->str());
  EXPECT_GT(words.size(), 60u);
  for (const std::string& word : words) {
    EXPECT_NE(english.find(word), std::string::npos) << word;
  }
  for (const char* formula : {"h = 0.886·d", "Δ = h·√η/δ", "ΔT = (P/A)^0.833", "ΔT = (P/S)^0.9",
                              "H = F/(2πr)", "Ls = 2W/I²", "Ipk·√(Ls/C)", "L0 = AL·N²",
                              "λ = L(H)·i", "0.017241 Ω·mm²/m", "α = 0.00393 1/K"}) {
    EXPECT_NE(english.find(formula), std::string::npos) << formula;
  }
}

}  // namespace
}  // namespace impulsor
