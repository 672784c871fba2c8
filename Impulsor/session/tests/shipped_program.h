// The program on the shipped series as it starts without a settings file, its message boxes
// recorded, and the engineer typing into a field.
#pragma once

#include <string>

#include "design_inputs.h"
#include "impulsor_session.h"
#include "recording_boxes.h"

namespace impulsor::test {

struct ShippedProgram {
  RecordingBoxes boxes;
  ImpulsorSession session{IMPULSOR_DATA_DIR, boxes};
  ShippedProgram() {
    session.startUp(/*readSettings=*/false);
    session.completeStartUp();
  }
  void set(const std::string& key, const std::string& value) {
    session.inputs().*(findInputKey(key)->text) = value;
    session.inputEdited(key);
  }
};

}  // namespace impulsor::test
