// What the automatic design and the optimization do alike with a stage's values: keep what the
// next stages read, and put what the engineer sees into the design. The stages themselves only
// compute; these are the one place each of their values is taken.
#pragma once

#include <optional>

#include "core_data.h"
#include "core_loss.h"
#include "design.h"
#include "computation.h"
#include "design_state.h"
#include "magnetics.h"
#include "output_windings.h"
#include "winding_layout.h"

namespace impulsor {

// The core of the stack (c.core), its values and the design's title.
void takeCore(Computation& c);

// The whole primary turns N1 and the turns ratio n they give.
void takePrimaryTurns(DesignState& s, Design& d, double N1, double n);

// The reflected voltage of the turns ratio, and the spike allowance it leaves.
void takeReflectedVoltage(DesignState& s, Design& d);

// The operating point at Umin, with the transistor drop it gives a field-effect transistor.
void takeUminPoint(DesignState& s, Design& d, const UminPoint& p);

// The refined inductance with its operating point and field.
void takeRefinement(DesignState& s, Design& d, const Refinement& r);

void takeFinalMagnetics(DesignState& s, Design& d, const MaterialData& material);

// Duty ratio, continuity, input and peak current at Umin, Umax and Unom.
void takeOperatingPoints(const DesignState& s, Design& d);

// False (the core loss shown empty) when the series gives no loss at the design's flux.
bool takeCoreLoss(DesignState& s, Design& d, const MaterialData& material);

// The primary's current density, currents and copper once its wire and strands are set.
void takePrimaryCurrent(DesignState& s, Design& d);

// The turns and actual voltages of outputs 2 and 3.
void takeOutputTurns(DesignState& s, const OutputTurns& turns);

// Output m's current density, currents, voltages and copper once its wire and strands are set.
void takeOutputWinding(DesignState& s, int m, Design& d, const OutputCurrents& currents);

// The load power of the actual output voltages.
double takeLoadPower(const DesignState& s, Design& d);

// The windings as laid: layers, lengths and resistances of those that fit. The primary's layers
// are shown once every winding has found its room.
void takeLayout(DesignState& s, Design& d, Carry& carry, const Layout& layout);

// The losses and temperature of a complete layout, and the wound size.
Thermal takeThermal(const DesignState& s, Design& d, const Layout& layout);

// The end both computations share: the design is shown with its currents, the windings are laid
// and, when every one fits, their losses, the temperature, the efficiency and the fill factor
// are taken; the design is shown again after the layout. The status of the winding that does
// not fit, or nothing when all fit.
// Without losses (a pass whose losses nobody sees, as the next pass computes them anew) a layout
// that fits ends there.
std::optional<Status> layOutWindings(Computation& c, double Pload, bool losses = true);

// Copper cross-section of a winding in the window, mm².
double copperArea(const WindingData& w);

}  // namespace impulsor
