// "Импорт MAS..." on the shipped program: a refused document changes nothing; a document the
// program exported gives back, imported onto other inputs, the design it was exported from.
#include <gtest/gtest.h>

#include <iomanip>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "in_english.h"
#include "mas_export.h"
#include "mas_import.h"
#include "shipped_program.h"
#include "temp_folder.h"

namespace impulsor {
namespace {

using nlohmann::json;

// The design's figures: the core and stack, L, and each winding's turns, wire, strands and
// losses, the losses and the temperature, to nine significant digits.
std::string figures(const Design& d) {
  // Each figure is printed as a named line at nine significant digits, so two designs compare as
  // one string and any difference shows as a text diff.
  std::ostringstream out;
  out << std::setprecision(9);
  // An absent quantity prints as -1, so a figure present in one design and absent in the other
  // still differs.
  const auto q = [&out](const char* name, const Quantity& value) {
    out << name << ' ' << value.value_or(-1) << '\n';
  };
  // The core is named with its stack count, or "none" when the design has no core.
  out << "core " << (d.core ? d.core->name + " x" + std::to_string(d.core->count) : "none")
      << '\n';
  q("L_uH", d.L_uH);
  q("Lmax_uH", d.Lmax_uH);
  // Every entry of windings is printed, unused ones included, so their absent figures must match
  // too.
  for (const WindingDesign& w : d.windings) {
    q("turns", w.turns);
    // The wire is compared by its row rather than by its diameter.
    out << "wire " << w.wireRow.value_or(-1) << '\n';
    q("strands", w.strands);
    q("copper_W", w.copperLoss_W);
  }
  q("copperLoss_W", d.copperLoss_W);
  q("coreLoss_W", d.coreLoss_W);
  q("totalLoss_W", d.totalLoss_W);
  q("efficiency_percent", d.efficiency_percent);
  q("temperature_C", d.temperature_C);
  return out.str();
}

// What the document gives, typed otherwise.
void scramble(DesignInputs& in) {
  // Every field set here must be overwritten by the import, or the equality checks after importMas
  // fail.
  in.core = "KVZN1800-TH";
  in.stek = "3";
  in.w11 = "11";
  in.F = "55";
  in.Umin = "100";
  in.Unom = "110";
  in.Umax = "120";
  in.tamax = "20";
  in.U21 = "7";
  in.I21 = "0.5";
  // diameterText and strandsText are assigned through, so they give references into the inputs;
  // all four windings are scrambled.
  for (int w = 0; w < 4; ++w) {
    diameterText(in, w) = "1";
    strandsText(in, w) = "7";
  }
}

// One round trip: a label, how the exported design is made, and the exact boxes the import must
// show.
struct RoundTrip {
  const char* design;
  void (*make)(test::ShippedProgram&);
  std::vector<std::string> messages;  // shown by the import
};

TEST(MasImportSession, GivesBackTheDesignTheDocumentWasExportedFrom) {
  const test::TempFolder folder;
  // The first two trips expect no box; the third, from the mains, expects one warning that the
  // supply was taken as a DC voltage.
  const RoundTrip trips[] = {
      {"the default design", [](test::ShippedProgram&) {}, {}},
      {"the refined default", [](test::ShippedProgram& p) { p.session.refine(); }, {}},
      {"three outputs from the mains",
       [](test::ShippedProgram& p) {
         p.mainsWithThreeOutputs();
         p.session.automaticSelection();
         p.session.optimize();
       },
       {"Внимание!: Из документа MAS \"design.json\" не все взято как есть:\nПитание взято как "
        "постоянное напряжение: документ не называет сеть (insulation.mainSupplyVoltage)."}},
  };
  // Each trip builds a fresh exporting program and overwrites the same design.json.
  for (const RoundTrip& trip : trips) {
    test::ShippedProgram exported;
    trip.make(exported);
    // A present temperature is the sign that the design finished before it is exported.
    ASSERT_TRUE(exported.session.design().temperature_C) << trip.design;
    const auto file = folder.path() / "design.json";
    ASSERT_EQ(exported.session.exportMas(file), std::nullopt) << trip.design;

    // Another series in use, and every field the document gives typed otherwise.
    test::ShippedProgram imported;
    // The importing program starts on a different series, so the import has to switch the series
    // itself.
    imported.session.chooseSeries(
        findPrefixIgnoringCase(imported.session.seriesList(), "KVZNL-TH cores"));
    // The exported inputs are copied first, so fields the document does not give stay equal, and
    // only then are the fields it gives changed.
    imported.session.inputs() = exported.session.inputs();
    imported.session.inputs().series = "KVZNL-TH cores";
    scramble(imported.session.inputs());
    // Boxes shown while setting up are dropped, so only the import's boxes are compared.
    imported.boxes.shown.clear();
    ASSERT_TRUE(imported.session.importMas(file)) << trip.design;

    EXPECT_EQ(imported.boxes.shown, trip.messages) << trip.design;
    EXPECT_EQ(imported.session.design().kind, DesignKind::Optimization);
    // The imported design must match the exported one figure by figure, to nine digits.
    EXPECT_EQ(figures(imported.session.design()), figures(exported.session.design()))
        << trip.design;
    const DesignInputs& in = imported.session.inputs();
    const DesignInputs& from = exported.session.inputs();
    EXPECT_EQ(in.series, from.series) << trip.design;
    EXPECT_EQ(in.core, from.core) << trip.design;
    // Besides the core text, the session's current core index must point at the same core in the
    // new catalog.
    EXPECT_EQ(imported.session.catalog().cores[static_cast<std::size_t>(
                  imported.session.currentCore())].name,
              from.core);
    // Several texts are joined with spaces, so one expectation covers them all and prints them
    // together on failure.
    EXPECT_EQ(in.stek + " " + in.w11 + " " + in.F + " " + in.tamax + " " + in.I21,
              from.stek + " " + from.w11 + " " + from.F + " " + from.tamax + " " + from.I21)
        << trip.design;
    // For a mains design the import takes the supply as a DC voltage, as the third trip's message
    // says, so the voltage texts are compared only when setevoe was 0.
    if (from.setevoe == 0) {
      EXPECT_EQ(in.Umin + " " + in.Unom + " " + in.Umax + " " + in.U21,
                from.Umin + " " + from.Unom + " " + from.Umax + " " + from.U21)
          << trip.design;
    }
  }
}

// A document of the default design changed into one the import refuses.
struct Refused {
  const char* what;
  std::string (*text)(const std::string& exported);
  const char* says;
};

// The changed document is dumped compactly, so its layout need not match the exported file; only
// its content is changed.
std::string changed(const std::string& exported, void (*change)(json&)) {
  json doc = json::parse(exported);
  change(doc);
  return doc.dump();
}

TEST(MasImportSession, ARefusedDocumentSaysWhyAndChangesNothing) {
  const test::TempFolder folder;
  test::ShippedProgram program;
  const auto good = folder.path() / "good.json";
  ASSERT_EQ(program.session.exportMas(good), std::nullopt);
  const std::string exported = test::readAll(good);
  // What the engineer has open: another design than the document's.
  program.set("U21", "24");
  program.session.automaticSelection();
  // These snapshots, taken after the new design is made, are what every refusal must leave
  // untouched.
  const DesignInputs inputs = program.session.inputs();
  const Design design = program.session.design();
  const Carry carry = program.session.carry();
  // The texts the window shows (their numbers hold NaN where a text is "—").
  const auto shownTexts = [&program] {
    std::string texts;
    for (const int id : kResultControls) texts += program.session.results().text(id) + "\n";
    return texts;
  };
  const std::string results = shownTexts();
  const std::vector<std::string> messages = program.session.messages();

  // Each case breaks the default design's document in one way, and says holds the reason the box
  // must contain.
  const Refused refused[] = {
      {"broken JSON",
       [](const std::string& text) { return text.substr(0, text.size() / 2); }, "это не JSON"},
      {"not a toroid",
       [](const std::string& text) {
         return changed(text, [](json& doc) {
           doc["magnetic"]["core"]["functionalDescription"]["type"] = "twoPieceSet";
         });
       },
       "магнитопровод не кольцевой"},
      {"no windings",
       [](const std::string& text) {
         return changed(text, [](json& doc) {
           doc["magnetic"]["coil"]["functionalDescription"] = json::array();
         });
       },
       "в нем нет обмоток"},
      {"no operating point",
       [](const std::string& text) {
         return changed(text, [](json& doc) { doc["inputs"]["operatingPoints"] = json::array(); });
       },
       "в нем нет рабочих точек"},
      {"no magnetic",
       [](const std::string& text) {
         return changed(text, [](json& doc) { doc.erase("magnetic"); });
       },
       "в нем нет магнитного компонента"},
  };
  for (const Refused& r : refused) {
    // The same file is rewritten for each case, since each import is refused before the next case
    // starts.
    const auto file = folder.write("refused.json", r.text(exported));
    program.boxes.shown.clear();
    EXPECT_FALSE(program.session.importMas(file)) << r.what;
    // A refusal must show exactly one box.
    ASSERT_EQ(program.boxes.shown.size(), 1u) << r.what;
    EXPECT_NE(program.boxes.shown[0].find(r.says), std::string::npos) << program.boxes.shown[0];
    // Every refusal must also carry the sentence saying that the inputs were not changed.
    EXPECT_NE(program.boxes.shown[0].find("Исходные данные не изменены."), std::string::npos);
    // The inputs, design, carry, the results' texts and the messages are all compared against the
    // snapshots.
    EXPECT_EQ(program.session.inputs(), inputs) << r.what;
    EXPECT_EQ(program.session.design(), design) << r.what;
    EXPECT_EQ(program.session.carry(), carry) << r.what;
    EXPECT_EQ(shownTexts(), results) << r.what;
    EXPECT_EQ(program.session.messages(), messages) << r.what;
  }
}

TEST(MasImportSession, SaysWhatItCouldNotTakeInEnglish) {
  const test::TempFolder folder;
  test::ShippedProgram program;
  const auto file = folder.path() / "design.json";
  ASSERT_EQ(program.session.exportMas(file), std::nullopt);
  json doc = json::parse(test::readAll(file));
  // Entry 1 is the first output, since entry 0 is the primary.
  doc["magnetic"]["coil"]["functionalDescription"][1]["numberTurns"] = 3;
  // 0.00049 m is 0.49 mm, the value the message must show.
  doc["magnetic"]["coil"]["functionalDescription"][1]["wire"]["conductingDiameter"]["nominal"] =
      0.00049;
  // 1e-3 H is 1000 µH, the value the message must show.
  doc["inputs"]["designRequirements"]["magnetizingInductance"] = {{"nominal", 1e-3},
                                                                  {"maximum", 1.1e-3}};
  folder.write("design.json", doc.dump());
  // English is switched on only after the export and the edit, because only the import's message
  // must be in English.
  const test::InEnglish english;
  program.boxes.shown.clear();
  // The import still succeeds and reports in a single box what it did not take as it was.
  ASSERT_TRUE(program.session.importMas(file));
  ASSERT_EQ(program.boxes.shown.size(), 1u);
  const std::string& shown = program.boxes.shown[0];
  // On failure, cyrillicLines shows just the lines that still hold Russian text.
  EXPECT_FALSE(test::hasCyrillic(shown)) << test::cyrillicLines(shown);
  for (const char* says : {"Not everything in MAS document \"design.json\"", "0.49 mm",
                           "Turns of output 1: 3 in the document",
                           "Magnetizing inductance: 1000 µH in the document"})
    EXPECT_NE(shown.find(says), std::string::npos) << says << "\n" << shown;
}

}  // namespace
}  // namespace impulsor
