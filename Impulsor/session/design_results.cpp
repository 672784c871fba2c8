/*
 * Stores the main window's result texts and their numbers in fixed arrays indexed by control
 * identifier, and formats the values whose unit switches with magnitude. kResultControls collects
 * the 32 single controls and fifteen three-element rows (32 + 15 × 3 = 77) into one sorted list,
 * which clearForDesign and clearAll walk. The text functions choose decimals and unit by
 * thresholds on the value.
 */
#include "design_results.h"

#include <algorithm>

#include "number_format.h"
#include "text_format.h"
#include "translation.h"

namespace impulsor {

const std::array<int, 77> kResultControls = [] {
  std::array<int, 77> ids = {ctl::kCoreTitle,
                             ctl::kStackSize,
                             ctl::kTransformerSize,
                             ctl::kFillFactor,
                             ctl::kLoadPower,
                             ctl::kFieldPeak,
                             ctl::kFieldMean,
                             ctl::kBmax,
                             ctl::kBac,
                             ctl::kInductance,
                             ctl::kInductanceUnit,
                             ctl::kInductanceNoBias,
                             ctl::kInductanceNoBiasUnit,
                             ctl::kPrimaryTurns,
                             ctl::kPrimaryDiameter,
                             ctl::kPrimaryStrands,
                             ctl::kPrimaryLayers,
                             ctl::kPrimaryDensity,
                             ctl::kPrimaryLength,
                             ctl::kPrimaryResistance,
                             ctl::kPrimaryResistanceUnit,
                             ctl::kPrimaryRatio,
                             ctl::kPrimaryLoss,
                             ctl::kReflectedVoltage,
                             ctl::kSpikeAllowance,
                             ctl::kPeakCurrent,
                             ctl::kCopperLoss,
                             ctl::kCoreLoss,
                             ctl::kTotalLoss,
                             ctl::kEfficiency,
                             ctl::kTemperatureRise,
                             ctl::kTemperature};
  // The first 32 entries are the single controls listed above. The fifteen rows then fill the
  // remaining 45 places from index 32.
  std::size_t n = 32;
  for (const auto& row : {ctl::kInputCurrent, ctl::kDutyRatio, ctl::kContinuity, ctl::kOutTurns,
                          ctl::kOutVoltage, ctl::kOutDiameter, ctl::kOutStrands, ctl::kOutLayers,
                          ctl::kOutDensity, ctl::kOutLength, ctl::kOutResistance, ctl::kOutRatio,
                          ctl::kOutLoss, ctl::kOutReverseVoltage, ctl::kOutCapacitorCurrent}) {
    for (int id : row) ids[n++] = id;
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}();

// The slot is id − 1000 into 160-entry arrays. An omitted value stores NaN, so a text with no
// number behind it reads back as NaN.
void DesignResults::set(int id, std::string text, double value) {
  texts_[slot(id)] = std::move(text);
  values_[slot(id)] = value;
}

void DesignResults::clearForDesign() {
  for (int id : kResultControls) {
    // These three keep their text across designs. They change only when a later design writes
    // them.
    if (id == ctl::kCoreTitle || id == ctl::kStackSize || id == ctl::kPrimaryResistanceUnit)
      continue;
    set(id, std::string());
  }
}

void DesignResults::clearAll() {
  for (int id : kResultControls) set(id, std::string());
}

using i18n::translate;

// The switch to mH is at exactly 1000 µH. 1500 gives "1.500" mH, while 999.9 gives "999.900" µH.
ValueWithUnit inductanceText(double L_uH) {
  if (L_uH >= 1000) return {formatFixed(L_uH / 1000, 3), translate("мГн")};
  return {formatFixed(L_uH, 3), translate("мкГн")};
}

ValueWithUnit primaryResistanceText(double R) {
  // The decimals shrink as the value grows. 0.005 Ω gives "5.00" mΩ, 0.05 gives "50.0", 0.5 gives
  // "500", and 2.458 gives "2.458" Ω.
  if (R < 0.01) return {formatFixed(R * 1000, 2), translate("мОм")};
  if (R < 0.1) return {formatFixed(R * 1000, 1), translate("мОм")};
  if (R < 1) return {formatFixed(R * 1000, 0), translate("мОм")};
  return {formatFixed(R, 3), translate("Ом")};
}

// Same steps as the primary but never switching to Ω: 2.5 Ω gives "2500".
std::string outputResistanceText(double R) {
  if (R < 0.01) return formatFixed(R * 1000, 2);
  if (R < 0.1) return formatFixed(R * 1000, 1);
  return formatFixed(R * 1000, 0);
}

// From 1000 µH the tooltip shows mH to three decimals; below that, µH to one decimal.
std::string inductanceTooltip(double Lmax) {
  if (Lmax >= 1000) {
    return formatText(translate("Индуктивность первичной обмотки не более %s мГн"),
                      {formatFixed(Lmax / 1000, 3)});
  }
  return formatText(translate("Индуктивность первичной обмотки не более %s мкГн"),
                    {formatFixed(Lmax, 1)});
}

}  // namespace impulsor
