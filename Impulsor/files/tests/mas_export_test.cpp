// The MAS export of the program's designs: the document's magnetic, requirements and results
// against the design it comes from; every winding's current, sampled, against the design's RMS
// and peak currents at Umin, Unom and Umax; the file, written whole in UTF-8; and the designs and
// series that give no document. The document's structure against the format is checked by the
// ctest impulsor_mas_schema (tests/validate_mas_export.py).
#include "mas_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "in_english.h"
#include "operating_point.h"
#include "output_windings.h"
#include "session_fixture.h"
#include "shipped_program.h"
#include "temp_folder.h"

namespace impulsor {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Converter {
  const char* name;
  void (*make)(test::ShippedProgram&);
};

void PrintTo(const Converter& c, std::ostream* os) { *os << c.name; }

const Converter kDesigns[] = {
    // The optimization the program starts with.
    {"default", [](test::ShippedProgram&) {}},
    {"default refined", [](test::ShippedProgram& p) { p.session.refine(); }},
    {"mains 150 W",
     [](test::ShippedProgram& p) {
       p.mains150W();
       p.session.refine();
     }},
    {"mains, three outputs",
     [](test::ShippedProgram& p) {
       p.mainsWithThreeOutputs();
       p.session.refine();
     }},
    // No current left in the core at Umin: at every bus voltage the core empties before the
    // period ends.
    {"discontinuous",
     [](test::ShippedProgram& p) {
       p.set("Iccm", "0");
       p.session.automaticSelection();
     }},
};

// The series writes its nominal sizes as texts.
double metres(const std::string& nominal_mm) { return std::stod(nominal_mm) / 1000; }

class MasExportOfDesign : public ::testing::TestWithParam<Converter> {
 protected:
  void SetUp() override {
    GetParam().make(program);
    ASSERT_TRUE(program.session.design().efficiency_percent) << "the design did not finish";
    const fs::path file = folder.path() / "design.json";
    const auto problem = program.session.exportMas(file);
    ASSERT_FALSE(problem) << *problem;
    text = test::readAll(file);
    document = json::parse(text);
  }

  test::ShippedProgram program;
  test::TempFolder folder;
  std::string text;
  json document;
};

// The magnetic is the design's: the core of its nominal size, the stack, every winding's turns,
// strands and wire; what it was designed to; and its results.
TEST_P(MasExportOfDesign, HoldsTheDesignsMagneticRequirementsAndResults) {
  const Design& d = program.session.design();
  const StackOfCores& stack = *d.core;
  const json& core = document["magnetic"]["core"];
  EXPECT_EQ(core["name"], stack.name);
  const json& functional = core["functionalDescription"];
  EXPECT_EQ(functional["type"], "toroidal");
  EXPECT_EQ(functional["gapping"], json::array());
  EXPECT_EQ(functional["numberStacks"], stack.count);
  const json& shape = functional["shape"];
  EXPECT_EQ(shape["family"], "t");
  EXPECT_DOUBLE_EQ(shape["dimensions"]["A"].get<double>(), metres(stack.OD0));
  EXPECT_DOUBLE_EQ(shape["dimensions"]["B"].get<double>(), metres(stack.ID0));
  EXPECT_DOUBLE_EQ(shape["dimensions"]["C"].get<double>(), metres(stack.H0));
  const json& material = functional["material"];
  EXPECT_EQ(material["name"], *program.session.document().seriesName);
  EXPECT_EQ(material["material"], "powder");
  EXPECT_DOUBLE_EQ(material["permeability"]["initial"]["value"].get<double>(),
                   stack.initialPermeability);
  EXPECT_DOUBLE_EQ(material["density"].get<double>(), program.session.catalog().material.ro * 1000);

  const json& coil = document["magnetic"]["coil"]["functionalDescription"];
  std::vector<int> windings;
  for (int w = 0; w < 4; ++w) {
    if (w == kPrimary || d.windings[static_cast<std::size_t>(w)].voltage_V) windings.push_back(w);
  }
  ASSERT_EQ(coil.size(), windings.size());
  const json& ratios = document["inputs"]["designRequirements"]["turnsRatios"];
  ASSERT_EQ(ratios.size(), windings.size() - 1);
  for (std::size_t i = 0; i < windings.size(); ++i) {
    const WindingDesign& w = d.windings[static_cast<std::size_t>(windings[i])];
    SCOPED_TRACE(coil[i]["name"].get<std::string>());
    EXPECT_EQ(coil[i]["numberTurns"], static_cast<long long>(*w.turns));
    EXPECT_EQ(coil[i]["numberParallels"], static_cast<long long>(*w.strands));
    EXPECT_EQ(coil[i]["isolationSide"], i == 0 ? "primary" : "secondary");
    const json& wire = coil[i]["wire"];
    EXPECT_EQ(wire["type"], "round");
    EXPECT_DOUBLE_EQ(wire["conductingDiameter"]["nominal"].get<double>(),
                     *w.bareDiameter_mm / 1000);
    ASSERT_TRUE(w.laid);
    EXPECT_DOUBLE_EQ(wire["outerDiameter"]["nominal"].get<double>(),
                     w.laid->insulatedDiameter_mm / 1000);
    if (i > 0) {
      EXPECT_DOUBLE_EQ(ratios[i - 1]["nominal"].get<double>(),
                       *d.windings[kPrimary].turns / *w.turns);
    }
  }
  const json& inductance = document["inputs"]["designRequirements"]["magnetizingInductance"];
  EXPECT_DOUBLE_EQ(inductance["nominal"].get<double>(), *d.L_uH * 1e-6);
  EXPECT_DOUBLE_EQ(inductance["maximum"].get<double>(), *d.Lmax_uH * 1e-6);

  ASSERT_EQ(document["outputs"].size(), 1u);
  const json& results = document["outputs"][0];
  EXPECT_DOUBLE_EQ(results["coreLosses"]["coreLosses"].get<double>(), *d.coreLoss_W);
  EXPECT_DOUBLE_EQ(results["windingLosses"]["windingLosses"].get<double>(), *d.copperLoss_W);
  EXPECT_DOUBLE_EQ(results["temperature"]["maximumTemperature"].get<double>(), *d.temperature_C);
  double perWinding = 0;
  for (const json& w : results["windingLosses"]["windingLossesPerWinding"]) {
    perWinding += w["ohmicLosses"]["losses"].get<double>() +
                  w["skinEffectLosses"]["lossesPerHarmonic"][0].get<double>();
  }
  EXPECT_NEAR(perWinding, *d.copperLoss_W, 1e-9 * *d.copperLoss_W);
}

struct Sampled {
  double rms = 0, mean = 0, highest = 0;
  double step = 0;  // the largest change between neighbouring samples that are both above zero
};

Sampled sampled(const json& data) {
  Sampled s;
  double square = 0;
  const std::size_t n = data.size();
  for (std::size_t i = 0; i < n; ++i) {
    const double x = data[i].get<double>(), next = data[(i + 1) % n].get<double>();
    square += x * x;
    s.mean += x;
    s.highest = std::max(s.highest, x);
    if (x > 0 && next > 0) s.step = std::max(s.step, std::fabs(next - x));
  }
  s.rms = std::sqrt(square / static_cast<double>(n));
  s.mean /= static_cast<double>(n);
  return s;
}

// The samples of every winding's current at Umin, Unom and Umax give the design's currents. Of N
// samples from t = 0 (a left Riemann sum), the mean square is the waveform's within
// TV(i²)/N = 2·peak²/N (its variation over a period: the jump onto the ramp, the ramp and the
// jump off it), so the RMS within 2·peak²/(N·RMS); the mean within TV(i)/N = 2·peak/N; the
// largest sample is the peak or short of it by less than one step along the ramp.
// The design's figures: at Umin its windings' RMS and peak currents; at every point the switch's
// peak current and its trapezoid's RMS, and each output's mean current, the load's; at Unom and
// Umax each output's RMS and peak by the design's own formulas. Where the core empties before the
// period ends, the outputs conduct only until it has (the flux balance, checked with the
// voltages below), above the design's figures, which take the whole off-time: there the samples
// are held to the document's own processed values and the load current.
TEST_P(MasExportOfDesign, TheCurrentsSamplesGiveTheDesignsRmsAndPeakCurrents) {
  const Design& d = program.session.design();
  const ParsedInputs& in = *d.inputs;
  const json& points = document["inputs"]["operatingPoints"];
  ASSERT_EQ(points.size(), 3u);
  double worst = 0;  // the largest RMS difference, as a share of its bound
  int discontinuousOutputs = 0;
  for (std::size_t p = 0; p < 3; ++p) {
    const OperatingPointAt& at = d.at[p];
    const double D = *at.duty, k = *at.continuity;
    const json& excitations = points[p]["excitationsPerWinding"];
    const std::size_t windings = document["magnetic"]["coil"]["functionalDescription"].size();
    ASSERT_EQ(excitations.size(), windings);
    for (std::size_t i = 0; i < windings; ++i) {
      const int w = i == 0 ? kPrimary : static_cast<int>(i);
      SCOPED_TRACE(points[p]["name"].get<std::string>() + ", " +
                   excitations[i]["name"].get<std::string>());
      const json& current = excitations[i]["current"];
      const json& data = current["waveform"]["data"];
      ASSERT_EQ(data.size(), static_cast<std::size_t>(kMasSamples));
      double rms = 0, peak = 0;
      std::optional<double> mean;
      const bool discontinuous = current["processed"]["label"] == "flybackSecondaryWithDeadtime";
      if (discontinuous) {
        ++discontinuousOutputs;
        rms = current["processed"]["rms"].get<double>();
        peak = current["processed"]["peak"].get<double>();
      } else if (p == kAtUmin) {
        rms = *d.windings[static_cast<std::size_t>(w)].rmsCurrent_A;
        peak = *d.windings[static_cast<std::size_t>(w)].peakCurrent_A;
      } else if (w == kPrimary) {
        peak = *at.peakCurrent_A;
        rms = peak * std::sqrt(D) * trapezoidRmsFactor(k);
      } else {
        const OutputCurrents o = outputCurrents(in.I2[static_cast<std::size_t>(w - 1)], D, k);
        rms = o.Irms;
        peak = o.I2pk;
      }
      if (w != kPrimary) mean = in.I2[static_cast<std::size_t>(w - 1)];
      const Sampled s = sampled(data);
      const double N = kMasSamples;
      const double bound = 2 * peak * peak / (N * rms);
      EXPECT_NEAR(s.rms, rms, bound);
      worst = std::max(worst, std::fabs(s.rms - rms) / bound);
      EXPECT_LE(s.highest, peak * (1 + 1e-12));
      EXPECT_GE(s.highest, peak - s.step * (1 + 1e-9));
      EXPECT_LT(s.step, peak / 10);  // a step along the ramp, not a jump
      if (mean) {
        EXPECT_NEAR(s.mean, *mean, 2 * peak / N);
      }
      // The processed values are the waveform's own, exactly.
      EXPECT_NEAR(current["processed"]["rms"].get<double>(), rms, 1e-9 * rms);
      EXPECT_NEAR(current["processed"]["peak"].get<double>(), peak, 1e-9 * peak);
      if (mean) {
        EXPECT_NEAR(current["processed"]["average"].get<double>(), *mean, 1e-9 * *mean);
      }
      EXPECT_DOUBLE_EQ(current["processed"]["dutyCycle"].get<double>(), D);
    }
  }
  EXPECT_LT(worst, 1);
  // The design without current left in the core at Umin is the one whose core empties.
  EXPECT_EQ(discontinuousOutputs > 0, std::string(GetParam().name) == "discontinuous");
}

// Every winding's voltage: the primary takes the bus less the switch's drop during the on-time and
// the reflected voltage after it; an output, its output voltage and its diode's drop while it
// conducts (the reflected voltage turned back by whole turns), and the bus turned back, reversed,
// while the switch does. The core's flux comes back where it started every period: the primary's
// mean voltage is zero, its samples' mean within TV(v)/N = 2·(on + reflected)/N.
TEST_P(MasExportOfDesign, TheVoltagesAreTheBusAndTheReflectedVoltage) {
  const Design& d = program.session.design();
  const ParsedInputs& in = *d.inputs;
  const double drop = d.transistorDrop_V ? *d.transistorDrop_V : in.Unas;
  const Supply supply = supplyOf(in);
  const double bus[3] = {supply.Ue, supply.Unom, supply.Umax};
  const json& points = document["inputs"]["operatingPoints"];
  for (std::size_t p = 0; p < 3; ++p) {
    const json& excitations = points[p]["excitationsPerWinding"];
    for (std::size_t i = 0; i < excitations.size(); ++i) {
      SCOPED_TRACE(points[p]["name"].get<std::string>() + ", " +
                   excitations[i]["name"].get<std::string>());
      const json& processed = excitations[i]["voltage"]["processed"];
      const double N1 = *d.windings[kPrimary].turns;
      if (i == 0) {
        EXPECT_NEAR(processed["positivePeak"].get<double>(), bus[p] - drop, 1e-9 * bus[p]);
        EXPECT_NEAR(processed["negativePeak"].get<double>(), -*d.reflectedVoltage_V, 1e-9 * bus[p]);
        EXPECT_NEAR(processed["average"].get<double>(), 0, 1e-9 * bus[p]);
        const json& data = excitations[i]["voltage"]["waveform"]["data"];
        EXPECT_NEAR(sampled(data).mean, 0,
                    2 * (bus[p] - drop + *d.reflectedVoltage_V) / kMasSamples);
      } else {
        const WindingDesign& w = d.windings[i];
        const double output = *w.voltage_V + in.Ud[i - 1];
        EXPECT_NEAR(processed["positivePeak"].get<double>(), output, 1e-9 * output);
        EXPECT_NEAR(processed["negativePeak"].get<double>(), -(bus[p] - drop) * *w.turns / N1,
                    1e-9 * bus[p]);
      }
    }
  }
}

// The document is data: the same bytes in English.
TEST_P(MasExportOfDesign, IsTheSameInEnglish) {
  test::InEnglish english;
  const fs::path file = folder.path() / "english.json";
  ASSERT_FALSE(program.session.exportMas(file));
  EXPECT_EQ(test::readAll(file), text);
}

INSTANTIATE_TEST_SUITE_P(Designs, MasExportOfDesign, ::testing::ValuesIn(kDesigns),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           std::replace_if(
                               name.begin(), name.end(), [](char c) { return !std::isalnum(c); },
                               '_');
                           return name;
                         });

// Whether bytes are UTF-8: each sequence its lead byte's length, no overlong or surrogate form
// checked beyond that (the text comes from a JSON writer).
bool isUtf8(const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    if (length == 0 || i + length > bytes.size()) return false;
    for (std::size_t j = 1; j < length; ++j) {
      if ((static_cast<unsigned char>(bytes[i + j]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

// A series with a Russian name (its file's name): the document names it in UTF-8, never in the
// program's Windows-1251; a second export replaces the first whole, and an export that cannot
// write leaves the file as it was and says so.
TEST(MasExportFile, IsUtf8AndReplacesTheOldFileOnlyWhole) {
  test::TempFolder folder;
  fs::copy_file(fs::path(IMPULSOR_DATA_DIR) / "KVZN-TH cores.txt",
                folder.path() / "Сендаст KVZN.txt");
  test::RecordingBoxes boxes;
  ImpulsorSession session(folder.path(), boxes);
  session.inputs().series = "Сендаст KVZN";
  session.startUp(/*readSettings=*/false);
  session.completeStartUp();
  ASSERT_EQ(session.document().seriesName, "Сендаст KVZN");
  ASSERT_TRUE(session.design().efficiency_percent);

  const fs::path file = folder.write("design.json", "old contents");
  fs::create_directory(folder.path() / "design.json.tmp");
  const auto failed = session.exportMas(file);
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->rfind("Не удалось сохранить файл \"" + file.string() + "\":\n", 0), 0u)
      << *failed;
  EXPECT_EQ(test::readAll(file), "old contents");

  fs::remove(folder.path() / "design.json.tmp");
  ASSERT_FALSE(session.exportMas(file));
  const std::string bytes = test::readAll(file);
  EXPECT_TRUE(isUtf8(bytes));
  EXPECT_NE(bytes.find("\"name\": \"Сендаст KVZN\""), std::string::npos);
  EXPECT_EQ(bytes.find('\r'), std::string::npos);
  EXPECT_EQ(bytes.back(), '\n');
  EXPECT_EQ(json::parse(bytes)["magnetic"]["core"]["functionalDescription"]["material"]["name"],
            "Сендаст KVZN");
  EXPECT_FALSE(fs::exists(folder.path() / "design.json.tmp"));
}

// A design that stopped, or a series whose material the format cannot describe, gives no
// document: the reason, in the program's language, and no file.
TEST(MasExportRefusal, SaysWhyAndWritesNothing) {
  {
    test::ShippedProgram program;
    program.set("F", "abc");
    program.session.optimize();
    ASSERT_FALSE(program.session.design().efficiency_percent);
    test::TempFolder folder;
    const fs::path file = folder.path() / "none.json";
    EXPECT_EQ(program.session.exportMas(file),
              "Документ MAS не записан: расчет не завершен, записывать нечего.");
    {
      test::InEnglish english;
      EXPECT_EQ(program.session.exportMas(file),
                "MAS document not written: the design is not complete, there is nothing to "
                "write.");
    }
    EXPECT_FALSE(fs::exists(file));
  }
}

// A curve the integral can be done by hand: µr = µi up to 10 Oe, then falling as (10 Oe / H)²,
// which reaches a tenth at H = 10·√10 Oe; ∫µr dH = 10 + 100·(1/10 - 1/(10·√10)) Oe, and
// B = µ0·µi·∫µr dH, 1 Oe of µ0·H being 0.1 mT.
TEST(MasSaturation, IsTheIntegralOfTheCurveUpToATenthOfTheInitialPermeability) {
  MaterialData material;
  material.muH[0] = {1, 1};
  material.muH[1] = {10, 1};
  material.muH[2] = {100, 0.01};
  material.lastH = 2;
  const double field_Oe = 10 * std::sqrt(10.0);
  const double integral_Oe = 10 + 100 * (1 / 10.0 - 1 / field_Oe);
  const std::optional<MasSaturation> saturation = masSaturation(material, 60);
  ASSERT_TRUE(saturation);
  EXPECT_NEAR(saturation->flux_T, 1e-4 * 60 * integral_Oe, 1e-3 * 1e-4 * 60 * integral_Oe);
  EXPECT_NEAR(saturation->field_A_per_m, field_Oe * 1000 / (4 * std::numbers::pi), 1.0);

  material.muH[2] = {100, 1};  // a curve that never falls: no saturation by this rule
  EXPECT_FALSE(masSaturation(material, 60));
}

// The test series keeps its permeability at every field: no saturation by the format's rule.
TEST_F(StartedSession, MasExportOfAMaterialWithoutSaturationIsRefused) {
  ASSERT_TRUE(session->design().efficiency_percent);
  const fs::path file = folder / "flat.json";
  EXPECT_EQ(session->exportMas(file),
            "Документ MAS не записан: проницаемость серии по ее кривой не спадает до 10 % "
            "начальной, насыщение материала неизвестно.");
  EXPECT_FALSE(fs::exists(file));
}

}  // namespace
}  // namespace impulsor
