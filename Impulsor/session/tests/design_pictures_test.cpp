// The numbers behind the pictures against the design they picture, on the test series: the
// marks read the engine's curves at the design's own quantities, the waveforms integrate to
// the design's RMS currents, and the cross-section holds exactly the layout's layers.
#include "design_pictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "core_loss.h"
#include "design_presenter.h"
#include "number_format.h"
#include "permeability.h"
#include "session_fixture.h"

namespace impulsor {
namespace {

class DesignPictures : public StartedSession {
 protected:
  const Design& design() { return session->design(); }
  const MaterialData& material() { return session->catalog().material; }
  // Two outputs, so the waveforms hold two secondaries.
  void designTwoOutputs() {
    in().U22 = "5";
    in().I22 = "1";
    in().Ud2 = "0.6";
    session->recalculateCurrentCore();
    ASSERT_TRUE(isDesigned(*session->lastStatus()));
  }
};

// √(1/T ∫ i² dt) of the samples, by the trapezoid rule over each interval; a jump is two
// samples at the same instant and adds nothing.
double sampledRms(const std::vector<PlotPoint>& points, double period) {
  double integral = 0;
  for (std::size_t n = 1; n < points.size(); ++n) {
    const PlotPoint& a = points[n - 1];
    const PlotPoint& b = points[n];
    integral += (b.x - a.x) * (a.y * a.y + b.y * b.y) / 2;
  }
  return std::sqrt(integral / period);
}

TEST_F(DesignPictures, PermeabilityMarksReadTheSeriesCurveAtTheDesignsFields) {
  // The start-up design is an optimization, which leaves no status of an automatic design: it
  // is finished when it reached its efficiency.
  const Design& d = design();
  ASSERT_TRUE(d.efficiency_percent);
  const PermeabilityPicture p = permeabilityPicture(d, material());
  ASSERT_FALSE(p.empty);
  ASSERT_EQ(p.marks.size(), 3u);
  const double F = d.inputs->F;
  const double fields[] = {*d.fieldPeak_Oe, *d.fieldMean_Oe, material().Hmax};
  for (std::size_t n = 0; n < 3; ++n) {
    EXPECT_DOUBLE_EQ(p.marks[n].x, fields[n]) << n;
    EXPECT_DOUBLE_EQ(p.marks[n].y, 100 * relativePermeability(material(), fields[n], F)) << n;
  }
  // The share kept at the peak field is the design's to the tenth of a percent shown.
  EXPECT_NEAR(p.marks[0].y, 100 * *d.permeabilityKept, 0.05);
  EXPECT_EQ(p.marks[2].label, "Hmax " + formatFixed(material().Hmax, 2) + " Э: " +
                                 formatFixed(p.marks[2].y, 1) + " %");
  EXPECT_EQ(p.curve.front().x, 0);
  EXPECT_DOUBLE_EQ(p.curve.back().x, material().Hmax);
  // The series' own points up to Hmax, on the curve.
  ASSERT_FALSE(p.tablePoints.empty());
  for (std::size_t n = 0; n < p.tablePoints.size(); ++n) {
    EXPECT_EQ(p.tablePoints[n].x, material().muH[n].x);
    EXPECT_DOUBLE_EQ(p.tablePoints[n].y, 100 * relativePermeability(material(), p.tablePoints[n].x, F));
  }
}

TEST_F(DesignPictures, FluxDensityEndsAtBmaxWithTheSwingBelowIt) {
  const Design& d = design();
  const FluxDensityPicture p = fluxDensityPicture(d, material());
  ASSERT_FALSE(p.empty);
  EXPECT_DOUBLE_EQ(p.working.x, *d.fieldPeak_Oe);
  EXPECT_DOUBLE_EQ(p.working.y, *d.Bmax_T);
  EXPECT_DOUBLE_EQ(p.curve.back().y, *d.Bmax_T);
  for (std::size_t n = 1; n < p.curve.size(); ++n) EXPECT_GE(p.curve[n].y, p.curve[n - 1].y);
  EXPECT_DOUBLE_EQ(p.swingHigh_T - p.swingLow_T, 2 * *d.Bac_T);
  ASSERT_FALSE(p.swing.empty());
  EXPECT_GE(p.swing.front().y, p.swingLow_T);
  EXPECT_DOUBLE_EQ(p.swing.back().y, *d.Bmax_T);
}

TEST_F(DesignPictures, WaveformsAtUminIntegrateToTheDesignsRmsCurrents) {
  designTwoOutputs();
  const Design& d = design();
  const WaveformPicture p = waveformPicture(d, kAtUmin);
  ASSERT_FALSE(p.empty);
  EXPECT_DOUBLE_EQ(p.period_us, 1000 / d.inputs->F);
  ASSERT_EQ(p.traces.size(), 3u);  // the primary and outputs 1 and 2
  for (const CurveTrace& trace : p.traces) {
    SCOPED_TRACE(trace.name);
    const double designed = *d.windings[static_cast<std::size_t>(trace.winding)].rmsCurrent_A;
    EXPECT_NEAR(sampledRms(trace.points, p.period_us), designed, designed * 1e-4);
    EXPECT_NEAR(trace.rms_A, designed, designed * 1e-12);
    EXPECT_EQ(trace.points.front().x, 0);
    EXPECT_DOUBLE_EQ(trace.points.back().x, p.period_us);
  }
  EXPECT_EQ(p.traces[0].winding, 0);
  EXPECT_EQ(p.traces[1].winding, 1);
  EXPECT_EQ(p.traces[2].winding, 2);
}

TEST_F(DesignPictures, EachBusVoltageDrawsItsOwnDutyPeakAndValley) {
  const Design& d = design();
  for (int at : {kAtUmin, kAtUnom, kAtUmax}) {
    SCOPED_TRACE(at);
    const OperatingPointAt& op = d.at[static_cast<std::size_t>(at)];
    const WaveformPicture p = waveformPicture(d, at);
    ASSERT_FALSE(p.empty);
    const std::vector<PlotPoint>& primary = p.traces[0].points;
    double peak = 0, onTime = 0;
    for (const PlotPoint& q : primary) {
      if (q.y > peak) {
        peak = q.y;
        onTime = q.x;
      }
    }
    EXPECT_DOUBLE_EQ(peak, *op.peakCurrent_A);
    EXPECT_NEAR(onTime, *op.duty * p.period_us, 1e-9);
    // The on-time starts from the valley k·Ipk.
    EXPECT_DOUBLE_EQ(primary[1].y, *op.continuity * *op.peakCurrent_A);
    // The secondary carries the load current on average.
    const std::vector<PlotPoint>& secondary = p.traces[1].points;
    double charge = 0;
    for (std::size_t n = 1; n < secondary.size(); ++n)
      charge += (secondary[n].x - secondary[n - 1].x) * (secondary[n].y + secondary[n - 1].y) / 2;
    EXPECT_NEAR(charge / p.period_us, d.inputs->I2[0], 1e-9);
  }
}

TEST_F(DesignPictures, LossWorkingPointIsTheDesignsSpecificLoss) {
  const Design& d = design();
  const CoreLossPicture p = coreLossPicture(d, material());
  ASSERT_FALSE(p.empty);
  EXPECT_DOUBLE_EQ(p.working.x, *d.Bac_T);
  EXPECT_DOUBLE_EQ(p.working.y, *d.specificCoreLoss_W_per_kg);
  EXPECT_DOUBLE_EQ(p.working.y, *specificCoreLoss(material(), d.inputs->F, *d.Bac_T));
  // The table's own rows at or on either side of the design's frequency.
  ASSERT_FALSE(p.table.empty());
  EXPECT_LE(p.table.front().F_kHz, d.inputs->F);
  EXPECT_GE(p.table.back().F_kHz, d.inputs->F);
  for (const LossTableRow& row : p.table) EXPECT_GE(row.points.size(), 2u);
  ASSERT_GE(p.curve.size(), 2u);
  EXPECT_DOUBLE_EQ(p.curve.front().x, material().loss[0][1]);
}

TEST_F(DesignPictures, AFrequencyOfTheTableShowsThatRowAlone) {
  in().F = "1000";  // the table's last row
  session->recalculateCurrentCore();
  const CoreLossPicture p = coreLossPicture(design(), material());
  ASSERT_FALSE(p.empty);
  ASSERT_EQ(p.table.size(), 1u);
  EXPECT_EQ(p.table[0].F_kHz, 1000);
  EXPECT_EQ(p.table[0].points.size(), 2u);  // B_10 and B_1000 mT, 100 W/kg each
  EXPECT_DOUBLE_EQ(p.table[0].points[1].x, 1.0);
  EXPECT_DOUBLE_EQ(p.table[0].points[1].y, 100);
}

TEST_F(DesignPictures, CrossSectionHoldsExactlyTheLayoutsLayers) {
  designTwoOutputs();
  const Design& d = design();
  const CrossSectionPicture p = crossSectionPicture(d);
  ASSERT_FALSE(p.empty);
  ASSERT_EQ(p.windings.size(), d.layOrder.size());
  for (std::size_t n = 0; n < p.windings.size(); ++n) {
    const WindingPicture& w = p.windings[n];
    SCOPED_TRACE(w.name);
    EXPECT_EQ(w.winding, d.layOrder[n]);
    const LaidWinding& laid = *d.windings[static_cast<std::size_t>(w.winding)].laid;
    ASSERT_EQ(w.layers.size(), laid.turnsPerLayer.size());
    long long turns = 0;
    for (std::size_t s = 0; s < w.layers.size(); ++s) {
      EXPECT_EQ(w.layers[s].turns, laid.turnsPerLayer[s]);
      // Layer s + 1 lies one pitch further in on each side.
      EXPECT_DOUBLE_EQ(w.layers[s].outerDiameter_mm,
                       laid.startDiameter_mm - 2 * laid.pitch_mm * static_cast<double>(s));
      EXPECT_NEAR(w.layers[s].outerDiameter_mm - w.layers[s].innerDiameter_mm,
                  2 * laid.pitch_mm, 1e-12);
      turns += w.layers[s].turns;
    }
    EXPECT_EQ(turns, laid.wireTurns);
    EXPECT_TRUE(w.fits);
    EXPECT_EQ(w.overflowTurns, 0);
  }
  EXPECT_DOUBLE_EQ(p.freeHoleDiameter_mm, *d.freeHoleDiameter_mm);
  EXPECT_DOUBLE_EQ(p.outerDiameter_mm, *d.outerDiameter_mm);
  EXPECT_DOUBLE_EQ(p.outerHeight_mm, *d.outerHeight_mm);
  EXPECT_DOUBLE_EQ(p.coreOD_mm, d.core->OD_mm);
}

// The primary wound in halves is drawn as two sections with the output between them, each
// holding its own share of the turns, and the report's winding table lists the same sections.
TEST_F(DesignPictures, PrimaryInHalvesIsDrawnAsTwoSectionsRoundTheOutput) {
  in().pri_sec = kPrimaryInHalves;
  session->recalculateCurrentCore();
  ASSERT_TRUE(isDesigned(*session->lastStatus()));
  const Design& d = design();
  const CrossSectionPicture p = crossSectionPicture(d);
  ASSERT_FALSE(p.empty);
  ASSERT_EQ(p.windings.size(), 3u);
  const WindingPicture& first = p.windings[0];
  const WindingPicture& output = p.windings[1];
  const WindingPicture& second = p.windings[2];
  EXPECT_EQ(first.winding, kPrimary);
  EXPECT_EQ(output.winding, kOutput1);
  EXPECT_EQ(second.winding, kPrimary);
  EXPECT_EQ(first.name, "Первичная, 1-я половина");
  EXPECT_EQ(second.name, "Первичная, 2-я половина");
  const auto turnsOf = [](const WindingPicture& w) {
    long long turns = 0;
    for (const LayerPicture& layer : w.layers) turns += layer.turns;
    return turns;
  };
  const auto N1 = static_cast<long long>(*d.windings[kPrimary].turns);
  const auto strands = static_cast<long long>(*d.windings[kPrimary].strands);
  EXPECT_EQ(turnsOf(first), (N1 + 1) / 2 * strands);  // the larger half first
  EXPECT_EQ(turnsOf(second), N1 / 2 * strands);
  // Outside in: each starts within the last layer of the one before, never outside it.
  EXPECT_LE(output.layers.front().outerDiameter_mm, first.layers.back().outerDiameter_mm);
  EXPECT_GT(output.layers.front().outerDiameter_mm, first.layers.back().innerDiameter_mm);
  EXPECT_LE(second.layers.front().outerDiameter_mm, output.layers.back().outerDiameter_mm);
  EXPECT_GT(second.layers.front().outerDiameter_mm, output.layers.back().innerDiameter_mm);

  const std::vector<WindingInstruction> table = windingInstructions(d, {});
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[0].name, "Первичная, 1-я половина");
  EXPECT_EQ(table[1].name, "Выход 1");
  EXPECT_EQ(table[2].name, "Первичная, 2-я половина");
  EXPECT_EQ(table[0].turns, std::to_string((N1 + 1) / 2));
  EXPECT_EQ(table[2].turns, std::to_string(N1 / 2));
  // The winding's own layers are the sections' sum.
  const std::vector<WindingSection>& sections = d.windings[kPrimary].sections;
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_DOUBLE_EQ(*d.windings[kPrimary].layers, *sections[0].layers + *sections[1].layers);
  EXPECT_DOUBLE_EQ(*d.windings[kPrimary].resistance_ohm,
                   *sections[0].resistance_ohm + *sections[1].resistance_ohm);
  EXPECT_EQ(table[0].layers, formatFixed(*sections[0].layers, 3));
}

TEST_F(DesignPictures, AWindingThatDoesNotFitOverflowsByTheTurnsLeftOver) {
  in().n11 = "1000";  // a thousand strands of the primary cannot pass the hole
  session->optimize();
  const Design& d = design();
  ASSERT_TRUE(d.windings[0].laid);
  const CrossSectionPicture p = crossSectionPicture(d);
  ASSERT_FALSE(p.empty);
  const WindingPicture& primary = p.windings.back();
  EXPECT_EQ(primary.winding, 0);
  EXPECT_FALSE(primary.fits);
  const LaidWinding& laid = *d.windings[0].laid;
  const long long layered =
      std::accumulate(laid.turnsPerLayer.begin(), laid.turnsPerLayer.end(), 0LL);
  EXPECT_EQ(primary.overflowTurns, laid.wireTurns - layered);
  EXPECT_GT(primary.overflowTurns, 0);
  ASSERT_EQ(primary.layers.size(), laid.turnsPerLayer.size());
  // The pictures of the magnetics stand: the design got past them.
  EXPECT_FALSE(permeabilityPicture(d, material()).empty);
}

TEST_F(DesignPictures, ARefusedInputLeavesEveryPictureEmptyWithItsReason) {
  in().F = "abc";
  session->recalculateCurrentCore();
  ASSERT_EQ(boxes.shown.size(), 1u);  // the refusal
  const Design& d = design();
  ASSERT_FALSE(d.inputs);
  const PictureState states[] = {permeabilityPicture(d, material()),
                                 fluxDensityPicture(d, material()), waveformPicture(d, kAtUnom),
                                 coreLossPicture(d, material()), crossSectionPicture(d)};
  for (const PictureState& state : states) {
    EXPECT_TRUE(state.empty);
    EXPECT_EQ(state.emptyText.rfind("Нет расчета: ", 0), 0u) << state.emptyText;
  }
}

}  // namespace
}  // namespace impulsor
