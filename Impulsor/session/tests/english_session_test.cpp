// The session in English: everything it hands the window and the command line (the rows'
// words, the result texts and units, the tooltip, the messages and their captions, the winding
// instructions, the pictures' words, the inputs' labels and ranges, the sweep's column
// descriptions) holds no Russian word, while the data (series and core names, numbers) stay as
// they are; and what the program writes for other programs (the design file, the sweep's CSV
// header, the SPICE circuit) does not change with the language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "design_pictures.h"
#include "design_presenter.h"
#include "design_sweep.h"
#include "in_english.h"
#include "input_checks.h"
#include "message_boxes.h"
#include "session_fixture.h"
#include "shipped_program.h"
#include "spice_netlist.h"
#include "window_rows.h"

namespace impulsor {
namespace {

using i18n::translate;

// Every text of the window's tables and headings, as the window shows them now.
void addWindowWords(std::vector<std::string>& texts) {
  for (const auto rows : {converterInputRows(), outputInputRows(), automaticInputRows(),
                          optimizationInputRows()}) {
    for (const InputRow& row : rows) {
      texts.emplace_back(translate(row.label));
      texts.emplace_back(translate(row.unit));
    }
  }
  for (const auto rows : {detailedResultRows(), summaryResultRows()}) {
    for (const ResultRow& row : rows) {
      texts.emplace_back(translate(row.label));
      texts.emplace_back(translate(row.unit));
    }
  }
  for (const std::string_view word :
       {kWindowTitle, kInputsGroup, kResultsGroup, kOptimizationGroup, kAutomaticGroup,
        kOutputsHeading, kOutputsLabel, kSupplyLabel, kPrimaryColumn, kSeriesLabel, kCoreLabel,
        kWindingOrderLabel})
    texts.emplace_back(translate(word));
  for (const std::string_view word : kSupplyColumns) texts.emplace_back(translate(word));
  for (const std::string_view word : kWindingOrders) texts.emplace_back(translate(word));
  for (const InputKey& key : kInputKeys) {
    texts.emplace_back(ImpulsorSession::inputLabel(key.name));
    texts.emplace_back(translate(key.unit));
    texts.emplace_back(translate(key.measure));
    if (key.text && key.name != "series" && key.name != "core")
      texts.push_back(ImpulsorSession::inputRange(key.name));
  }
  for (const SweepColumn& column : sweepColumns()) {
    texts.emplace_back(translate(column.description));
    texts.push_back(column.unit);
  }
}

// Everything the session shows of its design: results, tooltip, messages with their captions,
// the winding instructions and every picture's words.
void addDesignWords(const test::ShippedProgram& p, std::vector<std::string>& texts) {
  const ImpulsorSession& s = p.session;
  for (int id : kResultControls) texts.push_back(s.results().text(id));
  texts.push_back(s.inductanceTooltip());
  for (const std::string& m : s.messages()) texts.push_back(m);
  for (const std::string& shown : p.boxes.shown) texts.push_back(shown);
  for (const WindingInstruction& w : windingInstructions(s.design(), s.typedCounts())) {
    for (const std::string* text : {&w.name, &w.turns, &w.diameter_mm, &w.strands, &w.layers,
                                    &w.length_m, &w.resistance, &w.turnsPerLayer})
      texts.push_back(*text);
  }
  const Design& d = s.design();
  const MaterialData& m = s.catalog().material;
  const PermeabilityPicture permeability = permeabilityPicture(d, m);
  texts.push_back(permeability.emptyText);
  for (const PlotMark& mark : permeability.marks) texts.push_back(mark.label);
  const FluxDensityPicture flux = fluxDensityPicture(d, m);
  for (const std::string* text : {&flux.emptyText, &flux.working.label, &flux.swingLabel})
    texts.push_back(*text);
  for (int at : {kAtUmin, kAtUnom, kAtUmax}) {
    const WaveformPicture waves = waveformPicture(d, at);
    texts.push_back(waves.emptyText);
    texts.push_back(waves.title);
    for (const CurveTrace& trace : waves.traces) texts.push_back(trace.name);
  }
  const CoreLossPicture loss = coreLossPicture(d, m);
  texts.push_back(loss.emptyText);
  texts.push_back(loss.working.label);
  const CrossSectionPicture section = crossSectionPicture(d);
  texts.push_back(section.emptyText);
  texts.push_back(section.sizeLabel);
  for (const WindingPicture& w : section.windings) {
    texts.push_back(w.name);
    texts.push_back(w.legend);
  }
}

std::string joined(const std::vector<std::string>& texts) {
  std::string all;
  for (const std::string& text : texts) all += text + "\n";
  return all;
}

struct EnglishCase {
  const char* what;
  std::function<void(test::ShippedProgram&)> act;
  // A text that must be among those shown: the case did reach what it is about.
  const char* shows;
};

void PrintTo(const EnglishCase& c, std::ostream* os) { *os << c.what; }

class EnglishSession : public ::testing::TestWithParam<EnglishCase> {};

TEST_P(EnglishSession, ShowsNoRussianWordButTheData) {
  const test::InEnglish english;
  test::ShippedProgram p;
  GetParam().act(p);
  std::vector<std::string> texts;
  addWindowWords(texts);
  addDesignWords(p, texts);
  const std::string all = joined(texts);
  EXPECT_EQ(test::cyrillicLines(all), "") << GetParam().what;
  EXPECT_NE(all.find(GetParam().shows), std::string::npos) << all;
}

INSTANTIATE_TEST_SUITE_P(
    Designs, EnglishSession,
    ::testing::Values(
        EnglishCase{"the default design", [](test::ShippedProgram&) {}, "1 × KVZN1845-TH ("},
        EnglishCase{"the 150 W mains converter",
                    [](test::ShippedProgram& p) {
                      p.mains150W();
                      p.session.automaticSelection();
                    },
                    "Primary winding inductance at most"},
        EnglishCase{"three outputs, the primary wound in halves",
                    [](test::ShippedProgram& p) {
                      p.mainsWithThreeOutputs();
                      p.session.chooseWindingOrder(kPrimaryInHalves);
                    },
                    "Primary, 2nd half: "},
        EnglishCase{"a refused computation",
                    [](test::ShippedProgram& p) {
                      p.set("F", "abc");
                      p.session.optimize();
                      // Nothing to model: the export says why, as the window's box would.
                      const auto why = p.session.exportSpice("never-written.cir", true,
                                                             MagnetizingModel::Nonlinear);
                      ASSERT_TRUE(why);
                      p.boxes.shown.push_back(*why);
                    },
                    "Warning!: The design was not computed.\nInvalid value \"abc\" in the field "
                    "\"Switching frequency\".\nEnter a number"},
        EnglishCase{"a computation stopped by the field strength",
                    [](test::ShippedProgram& p) {
                      p.set("I21", "30");
                      p.session.optimize();
                    },
                    "Design stopped.\n"},
        EnglishCase{"the largest size asked to grow",
                    [](test::ShippedProgram& p) {
                      p.session.chooseCore(p.session.catalog().lastCore());
                      p.session.nextSize();
                    },
                    "The largest core size"}));

// Every message a computation can raise, in its English words: the series and the diameters are
// data and stay as they are.
TEST(EnglishMessages, EveryNoticeIsTranslatedAroundItsData) {
  const test::InEnglish english;
  for (int n = 0; n <= static_cast<int>(Notice::DiameterReplaced); ++n) {
    const auto notice = static_cast<Notice>(n);
    std::vector<DesignEvent> events;
    if (notice == Notice::DiameterReplaced) {
      for (int w = 0; w < 4; ++w) events.push_back(DesignEvent::replaced({w, 0.48, 0.475}));
    } else {
      events.push_back(DesignEvent::said(notice));
    }
    for (const DesignEvent& event : events) {
      const std::string text = noticeText(event, "KVZS-TH cores");
      EXPECT_FALSE(test::hasCyrillic(text)) << n << ": " << text;
      if (notice == Notice::EmptySeries) {
        EXPECT_NE(text.find("\"KVZS-TH cores\""), text.npos) << text;
      }
      if (notice == Notice::DiameterReplaced) {
        EXPECT_NE(text.find("0.480"), text.npos) << text;
        EXPECT_NE(text.find("0.475"), text.npos) << text;
      }
    }
  }
  // The caption every one of them is shown under.
  EXPECT_STREQ(translate(msg::kWarning), "Warning!");
}

// What the program writes for other programs reads the same whatever language wrote it; only
// the netlist's comments, which are for people, follow the language.
TEST(EnglishFiles, TheSweepHeaderAndTheCircuitDoNotChangeWithTheLanguage) {
  test::ShippedProgram p;
  const SweepTable table{{"F"}, defaultSweepColumns(), 1};
  const std::string russianHeader = sweepCsvHeader(table);
  const std::string russianNetlist =
      spiceBench(p.session.spiceModel(), MagnetizingModel::Nonlinear);
  const test::InEnglish english;
  EXPECT_EQ(sweepCsvHeader(table), russianHeader);
  const std::string englishNetlist =
      spiceBench(p.session.spiceModel(), MagnetizingModel::Nonlinear);
  EXPECT_EQ(test::cyrillicLines(englishNetlist), "");

  const auto lines = [](const std::string& text) {
    std::vector<std::string> circuit, comments;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
      (line.starts_with("*") ? comments : circuit).push_back(line);
    return std::pair{circuit, comments};
  };
  const auto [russianCircuit, russianComments] = lines(russianNetlist);
  const auto [englishCircuit, englishComments] = lines(englishNetlist);
  EXPECT_EQ(englishCircuit, russianCircuit);
  ASSERT_EQ(englishComments.size(), russianComments.size());
  EXPECT_NE(englishComments, russianComments);
}

class EnglishDesignFile : public StartedSession {};

// The design saved in English is the file saved in Russian, byte for byte, and each loads in
// the other language to the same figures.
TEST_F(EnglishDesignFile, IsTheRussianFileAndLoadsInEitherLanguageToTheSameFigures) {
  in().U22 = "5";
  in().I22 = "1";
  in().Ud2 = "0,6";
  session->automaticSelection();
  session->optimize();  // as the loads design it: from the fields the selection wrote back
  ASSERT_TRUE(session->saveDesign("russian"));
  {
    const test::InEnglish english;
    ASSERT_TRUE(session->saveDesign("english"));
  }
  ASSERT_EQ(read("english.sav"), read("russian.sav"));

  const auto figures = [](const ImpulsorSession& s) {
    std::vector<double> values;
    for (int id : kResultControls) values.push_back(s.results().value(id));
    return values;
  };
  const auto sameFigures = [](const std::vector<double>& a, const std::vector<double>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t n = 0; n < a.size(); ++n) {
      if (std::isnan(a[n]) && std::isnan(b[n])) continue;
      EXPECT_EQ(a[n], b[n]) << kResultControls[n];
    }
  };
  const std::vector<double> saved = figures(*session);
  ASSERT_GT(std::count_if(saved.begin(), saved.end(), [](double v) { return std::isfinite(v); }),
            50);  // output 3 is absent

  ImpulsorSession russian(folder, boxes);
  russian.startUp(false);
  ASSERT_TRUE(russian.loadDesign("english.sav"));
  sameFigures(figures(russian), saved);

  boxes.shown.clear();
  const test::InEnglish english;
  ImpulsorSession inEnglish(folder, boxes);
  inEnglish.startUp(false);
  ASSERT_TRUE(inEnglish.loadDesign("russian.sav"));
  sameFigures(figures(inEnglish), saved);
  EXPECT_EQ(test::cyrillicLines(joined(boxes.shown)), "");
}

}  // namespace
}  // namespace impulsor
