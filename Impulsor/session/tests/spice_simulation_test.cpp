// The circuit model of the design checked by the circuit simulator: the bench's steady state
// against the design's operating point, the nonlinear magnetizing inductance against the
// design's L and L0, and what a design that stopped exports. Runs ngspice (tools/install-deps.sh
// installs it); without it these tests are skipped.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "shipped_program.h"
#include "spice_netlist.h"
#include "spice_simulation.h"

namespace impulsor {
namespace {

namespace fs = std::filesystem;

struct Converter {
  const char* name;
  void (*set)(test::ShippedProgram&);
};

void bipolar(test::ShippedProgram& p) {
  p.session.clickBipolar();
  p.set("Unas", "1");
}

void PrintTo(const Converter& c, std::ostream* os) { *os << c.name; }

const Converter kConverters[] = {
    {"DC, one output, field-effect switch", [](test::ShippedProgram&) {}},
    {"DC, one output, bipolar switch", bipolar},
    {"mains 150 W, one output", [](test::ShippedProgram& p) { p.mains150W(); }},
    {"mains, three outputs", [](test::ShippedProgram& p) { p.mainsWithThreeOutputs(); }},
};

class SpiceBench : public ::testing::TestWithParam<Converter> {
 protected:
  void SetUp() override {
    if (!ngspiceInstalled()) GTEST_SKIP() << kNoNgspiceText;
  }
};

// The bench runs open loop at the design's duty, so what it settles at says how far the design's
// arithmetic is from the circuit it describes:
// - the outputs within 5 %: the duty counts the switch's drop, but neither the windings'
//   resistance nor the time the leakage takes to hand the current over to the outputs, which
//   the bench has; together they take up to 4 % at Umin, less at higher voltages;
// - each output's RMS current at Umin within 5 %: the same charge per period into the same load,
//   the waveform's shape changed only by the commutation and the ring after it;
// - the switch's peak and RMS current at most 15 % below the design's: the design sizes the
//   input for an efficiency of 90 %, the bench's losses are smaller; and at most 3 % above it:
//   the design's ripple takes L as the flux linkage over the peak current, while along the ramp
//   a biased powder core's incremental inductance is lower, so the current rises a little
//   faster near the peak (the 150 W mains design: +1 %);
// - the clamp at most 40 % below the check's and not above it by more than 10 %, both taken at
//   the same peak current (the check's energy at the design's Ipk scaled to the simulated one):
//   the check lets the whole leakage current fall into the clamp at (Uc − Uотр)/Ls, while in the
//   bench part of it rings back through the switch node and the outputs, and the RCD clamp
//   settles below Uc where it gets less (the check is on the safe side: 0 % to −35 % on these
//   designs).
TEST_P(SpiceBench, SettlesAtTheDesignsOperatingPoint) {
  test::ShippedProgram program;
  GetParam().set(program);
  program.session.refine();
  const Design& d = program.session.design();
  ASSERT_TRUE(d.efficiency_percent);
  const Simulation& s = program.session.simulateDesign(MagnetizingModel::Nonlinear);
  ASSERT_FALSE(s.problem) << *s.problem;
  for (int p = 0; p < 3; ++p) {
    SCOPED_TRACE(p);
    const SimulatedPoint& point = s.points[static_cast<std::size_t>(p)];
    for (int o = 1; o <= 3; ++o) {
      const WindingDesign& w = d.windings[static_cast<std::size_t>(o)];
      if (!w.voltage_V) continue;
      const auto& simulated = point.outputVoltage_V[static_cast<std::size_t>(o - 1)];
      ASSERT_TRUE(simulated) << o;
      EXPECT_NEAR(*simulated / *w.voltage_V, 1, 0.05) << "output " << o;
    }
    const double Ipk = *d.at[static_cast<std::size_t>(p)].peakCurrent_A;
    ASSERT_TRUE(point.primaryPeak_A);
    EXPECT_LE(*point.primaryPeak_A, Ipk * 1.03);
    EXPECT_GE(*point.primaryPeak_A, Ipk * 0.85);
  }
  const SimulatedPoint& atUmin = s.points[kAtUmin];
  const double Irms = *d.windings[kPrimary].rmsCurrent_A;
  EXPECT_LE(*atUmin.primaryRms_A, Irms * 1.03);
  EXPECT_GE(*atUmin.primaryRms_A, Irms * 0.85);
  for (int o = 1; o <= 3; ++o) {
    const WindingDesign& w = d.windings[static_cast<std::size_t>(o)];
    if (!w.voltage_V) continue;
    EXPECT_NEAR(*atUmin.outputRms_A[static_cast<std::size_t>(o - 1)] / *w.rmsCurrent_A, 1, 0.05)
        << "output " << o;
  }
  const LeakageCheck& leakage = *program.session.check().leakage;
  if (!leakage.toroidFitsWithoutClamp) {
    const double scale = std::pow(*atUmin.primaryPeak_A / *d.at[kAtUmin].peakCurrent_A, 2);
    ASSERT_TRUE(atUmin.clampPower_W);
    const double ratio = *atUmin.clampPower_W / (*leakage.toroidClampLoss_W * scale);
    EXPECT_GE(ratio, 0.6);
    EXPECT_LE(ratio, 1.1);
  }
  // The currents of the last two periods at Umin, for the pictures.
  EXPECT_GT(s.atUmin.time_s.size(), 100u);
  EXPECT_NEAR(s.atUmin.time_s.back(), 2 / (d.inputs->F * 1000), 1e-7);
  EXPECT_FALSE(simulationRows(d, program.session.check(), s).empty());
}

INSTANTIATE_TEST_SUITE_P(ShippedDesigns, SpiceBench, ::testing::ValuesIn(kConverters),
                         [](const auto& info) { return std::to_string(info.index); });

struct TemporaryFolder {
  fs::path path = fs::temp_directory_path() /
                  ("impulsor-spice-test-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  TemporaryFolder() {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TemporaryFolder() { fs::remove_all(path); }
};

std::string slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The subcircuit as exported loads by itself in ngspice through .include, and its nonlinear
// magnetizing inductance gives the design's L at the switch's peak current (the flux linkage over
// the current, read on the integrator inside) and L0 at a hundredth of it.
TEST(SpiceModel, TheExportedSubcircuitLoadsAloneAndGivesLAndL0) {
  if (!ngspiceInstalled()) GTEST_SKIP() << kNoNgspiceText;
  test::ShippedProgram program;
  program.session.refine();
  const Design& d = program.session.design();
  const TemporaryFolder folder;
  ASSERT_FALSE(program.session.exportSpice(folder.path / "model.cir", false,
                                           MagnetizingModel::Nonlinear));
  const double Ipk = *d.peakCurrent_A;
  std::ostringstream deck;
  deck << "* the model alone\n.include model.cir\n"
       << "VS a 0 PULSE(0 10 0 1n 1n 1 2)\nX1 a 0 0 s " << kSpiceSubcircuitName
       << "\nRS s 0 1e9\n.tran 1u 3m\n"
       << ".meas tran biased FIND v(x1.phi) WHEN i(VS)=" << -Ipk << '\n'
       << ".meas tran small FIND v(x1.phi) WHEN i(VS)=" << -Ipk / 100 << "\n.end\n";
  std::ofstream(folder.path / "deck.cir") << deck.str();
  const std::string command = "cd '" + folder.path.string() +
                              "' && ngspice -b -o deck.log deck.cir >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string log = slurp(folder.path / "deck.log");
  std::smatch biased, small;
  ASSERT_TRUE(std::regex_search(log, biased, std::regex(R"(biased\s*=\s*([-+0-9.eE]+))"))) << log;
  ASSERT_TRUE(std::regex_search(log, small, std::regex(R"(small\s*=\s*([-+0-9.eE]+))"))) << log;
  EXPECT_NEAR(std::stod(biased[1]) / Ipk / (*d.L_uH * 1e-6), 1, 0.02);
  EXPECT_NEAR(std::stod(small[1]) / (Ipk / 100) / (*d.L0_uH * 1e-6), 1, 0.02);
  EXPECT_EQ(log.find("rror"), std::string::npos) << log;
}

// The netlist holds standard elements and the one behavioural source; the pins are the primary's
// start and finish, then each output's; the linear variant has an inductor instead.
TEST(SpiceModel, UsesStandardElementsAndNamesItsPins) {
  test::ShippedProgram program;
  program.mainsWithThreeOutputs();
  program.session.refine();
  const SpiceExport e = program.session.spiceModel();
  ASSERT_FALSE(e.refusal);
  const std::string nonlinear = spiceSubcircuit(e.transformer, MagnetizingModel::Nonlinear);
  EXPECT_NE(nonlinear.find(".subckt IMPULSOR_XFMR P1 P2 S1A S1B S2A S2B S3A S3B PARAMS: LAM0=0\n"),
            std::string::npos);
  std::istringstream lines(spiceBench(e, MagnetizingModel::Nonlinear));
  int behavioural = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '*' || line[0] == '.' || line[0] == '+') continue;
    EXPECT_NE(std::string("RLCEFGVSDXB").find(line[0]), std::string::npos) << line;
    behavioural += line[0] == 'B';
  }
  EXPECT_EQ(behavioural, 1);
  const std::string linear = spiceSubcircuit(e.transformer, MagnetizingModel::Linear);
  EXPECT_NE(linear.find("\nLM m P2 "), std::string::npos);
  EXPECT_EQ(linear.find("\nBM "), std::string::npos);
}

// A design that stopped gives no model: the export says why and writes nothing, and so does
// the simulation.
TEST(SpiceModel, ADesignThatStoppedExportsNothingAndSaysWhy) {
  test::ShippedProgram program;
  program.set("F", "abc");
  program.session.automaticSelection();
  const TemporaryFolder folder;
  const auto problem =
      program.session.exportSpice(folder.path / "none.cir", true, MagnetizingModel::Nonlinear);
  ASSERT_TRUE(problem);
  EXPECT_EQ(*problem, "Модель SPICE не записана: расчет не завершен, моделировать нечего.");
  EXPECT_FALSE(fs::exists(folder.path / "none.cir"));
  EXPECT_TRUE(program.session.simulateDesign(MagnetizingModel::Nonlinear).problem);
}

}  // namespace
}  // namespace impulsor
