// The program on the shipped series as it starts without a settings file, its message boxes
// recorded, and the engineer typing into a field.
#pragma once

#include <string>
#include <utility>
#include <vector>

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
  void set(const std::vector<std::pair<std::string, std::string>>& inputs) {
    for (const auto& [key, value] : inputs) set(key, value);
  }
  // The 150 W mains converter at 80 kHz with one 48 V output, whose classic design the check
  // rejects for its temperature and its clamp.
  void mains150W() {
    session.clickSupplyAc();
    set({{"F", "80"}, {"Umin", "200"}, {"Unom", "230"}, {"Umax", "253"}, {"Umirror", "120"},
         {"Utrmax", "650"}, {"Rds", "0.5"}, {"U21", "48"}, {"I21", "3.1"}, {"Ud1", "0.8"}});
  }
  // A mains converter at 80 kHz with three outputs: 24 V 2 A, 12 V 1.5 A, 5 V 2 A.
  void mainsWithThreeOutputs() {
    session.clickSupplyAc();
    set({{"F", "80"}, {"Umin", "200"}, {"Unom", "230"}, {"Umax", "253"}, {"Utrmax", "650"},
         {"Rds", "0.5"}, {"U21", "24"}, {"I21", "2"}, {"U22", "12"}, {"I22", "1.5"},
         {"U23", "5"}, {"I23", "2"}, {"Ud1", "0.8"}, {"Ud2", "0.6"}, {"Ud3", "0.5"}});
  }
};

}  // namespace impulsor::test
