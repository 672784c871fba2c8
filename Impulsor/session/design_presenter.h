// The one place where a design becomes what the window shows: the result texts in their printf
// formats, the unit switches (µH/mH, mΩ/Ω), the core line and the stack size.
#pragma once

#include "design.h"
#include "design_inputs.h"
#include "design_results.h"

#include <array>
#include <string_view>

#include <string>
#include <vector>

namespace impulsor {

// The primary turns and the strands of each winding as the optimization read them: its design
// shows its own inputs as the engineer typed them ("0247" stays "0247").
struct TypedCounts {
  std::string turns;
  std::array<std::string, 4> strands;
};

// The texts of the design as far as it is known. Everything a computation clears at its start
// is cleared here too; the core line and the stack size keep what they showed until a design
// takes a core, and the resistance unit what it showed until a resistance is known.
// The counts of an optimization's design show as typed: `typed` are the texts it read.
void presentDesign(const Design& design, const Carry& carry, const TypedCounts& typed,
                   DesignResults& results);

// The values a computation writes back into the input fields, as far as it got: the transistor
// drop, and the winding data the automatic design chose or the standard diameters the
// optimization took.
void writeBack(const Design& design, const Carry& carry, DesignInputs& inputs);

// The result controls drawn in red, ascending.
std::vector<int> redMarksOf(const OverLimits& over);

// The words of a message the computation raised (UTF-8), as its box shows them, in the program's
// language; `series` names the series of Notice::EmptySeries.
std::string noticeText(const DesignEvent& event, std::string_view series);

// One winding as the person who winds it reads it (the report's winding instructions), the
// figures in the window's formats, the words in the program's language; empty where the
// computation did not get there.
struct WindingInstruction {
  int winding = 0;  // 0 the primary, 1..3 the outputs
  std::string name;  // "Первичная", "Выход 1", ...
  std::string turns, diameter_mm, strands, layers, length_m;
  std::string resistance;  // with its unit: "2.458 Ом", "35.4 мОм"
  // Wire turns per layer, outside in, runs of equal layers shortened: "3 × 52 + 13"; a winding
  // that does not fit ends in ", не помещается".
  std::string turnsPerLayer;
  bool fits = true;
};

// The windings in the order they are laid; before the layout, the primary and the outputs that
// got turns.
std::vector<WindingInstruction> windingInstructions(const Design& design,
                                                    const TypedCounts& typed);

}  // namespace impulsor
