// The spin buttons of the optimization group as the command line offers them: what each moves
// and the range its control keeps to. A run of STEPS arrow clicks longer than that range moves
// nothing more than the range does, so the command line refuses it instead of repeating the
// same design thousands of times.
#pragma once

#include <array>
#include <string_view>

#include "impulsor_session.h"
#include "translation.h"

namespace impulsor::cli {

struct SpinButton {
  int id;
  std::string_view key;   // the design-file key of the edit beside it
  std::string_view what;  // what one arrow click changes (marked; translated where shown)
  int low, high;          // the control's range
  // The most clicks that still change something: from one end of the range to the other.
  constexpr int span() const { return high - low; }
};

// Turns and strands: the edit holds the count itself. Diameters: the position is a row of the
// wire table, and a click also gives the winding the strands that row needs.
inline constexpr int kCountLow = ImpulsorSession::kCountSpinMin;
inline constexpr int kCountHigh = ImpulsorSession::kCountSpinMax;
inline constexpr int kRowLow = ImpulsorSession::kDiameterSpinMin;
inline constexpr int kRowHigh = ImpulsorSession::kDiameterSpinMax;

inline constexpr std::array<SpinButton, 9> kSpinButtons = {{
    {spinOf("w11"), "w11", i18n::N_("число витков первичной обмотки"), kCountLow, kCountHigh},
    {spinOf("d11"), "d11", i18n::N_("диаметр провода первичной обмотки"), kRowLow, kRowHigh},
    {spinOf("d21"), "d21", i18n::N_("диаметр провода выхода 1"), kRowLow, kRowHigh},
    {spinOf("d22"), "d22", i18n::N_("диаметр провода выхода 2"), kRowLow, kRowHigh},
    {spinOf("d23"), "d23", i18n::N_("диаметр провода выхода 3"), kRowLow, kRowHigh},
    {spinOf("n11"), "n11", i18n::N_("число проводов первичной обмотки"), kCountLow, kCountHigh},
    {spinOf("n21"), "n21", i18n::N_("число проводов выхода 1"), kCountLow, kCountHigh},
    {spinOf("n22"), "n22", i18n::N_("число проводов выхода 2"), kCountLow, kCountHigh},
    {spinOf("n23"), "n23", i18n::N_("число проводов выхода 3"), kCountLow, kCountHigh},
}};

constexpr const SpinButton* findSpinButton(int id) {
  for (const SpinButton& spin : kSpinButtons) {
    if (spin.id == id) return &spin;
  }
  return nullptr;
}

}  // namespace impulsor::cli
