// The member "design" of the command line's JSON: the last design as named numbers in SI units,
// with the inputs as numbers and the status, as impulsor-design.schema.json describes it.
// The engine keeps the units of its formulas (µH, mm, Oe, kHz, A/mm², percent); the
// conversion to SI happens here on the way out, with the factors of si_units.h that a sweep's
// columns use too.
#pragma once

#include <nlohmann/json.hpp>

#include "engineering_check.h"
#include "impulsor_session.h"
#include "si_units.h"

namespace impulsor::cli {

nlohmann::ordered_json designJson(const ImpulsorSession& session);

// The member "check": the engineering check of the last design in the same units, each item
// with its verdict as a key ("ok", "attention", "fails") and as the window's words, as
// impulsor-check.schema.json describes it. An item the design did not reach is null.
nlohmann::ordered_json checkJson(const EngineeringCheck& check);

// The members "build" and "tests": the verdict whether to build the transformer, the winding
// instructions (each winding as it is laid, its ends, cut length and layers in whole turns, the
// tape) and the inspection's test values with their bands, in SI units. null before the windings
// are laid, save the verdict, which every design has.
nlohmann::ordered_json buildJson(const ImpulsorSession& session);
nlohmann::ordered_json testsJson(const ImpulsorSession& session);

// The member "simulation", after --simulate: the bench's steady state beside the design, each
// row with both figures in SI units and their difference; or why there is none.
nlohmann::ordered_json simulationJson(const ImpulsorSession& session);

}  // namespace impulsor::cli
