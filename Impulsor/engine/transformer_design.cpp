#include "transformer_design.h"

#include <charconv>

#include "automatic_design.h"
#include "design_context.h"

namespace impulsor {

namespace {

// The computation reads its inputs as the window's texts; a number written in its shortest
// round-trip form reads back as exactly the same double.
std::string exactText(double value) {
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

DesignInputs asTexts(const ParsedInputs& in) {
  DesignInputs t;
  t.Umin = exactText(in.Umin);
  t.Unom = exactText(in.Unom);
  t.Umax = exactText(in.Umax);
  t.F = exactText(in.F);
  t.Umirror = exactText(in.Umirror);
  t.Utrmax = exactText(in.Utrmax);
  t.Rds = exactText(in.Rds);
  t.Unas = exactText(in.Unas);
  t.j = exactText(in.j);
  t.ko = exactText(in.ko);
  t.Racdc = exactText(in.Racdc);
  t.tamax = exactText(in.tamax);
  t.tdmax = exactText(in.tdmax);
  t.Iccm = exactText(in.continuity * 100);
  t.stek = std::to_string(in.stek);
  std::string* U2[] = {&t.U21, &t.U22, &t.U23};
  std::string* I2[] = {&t.I21, &t.I22, &t.I23};
  std::string* Ud[] = {&t.Ud1, &t.Ud2, &t.Ud3};
  for (std::size_t m = 0; m < 3; ++m) {
    *U2[m] = exactText(in.U2[m]);
    *I2[m] = exactText(in.I2[m]);
    *Ud[m] = exactText(in.Ud[m]);
  }
  t.setevoe = in.setevoe;
  t.rds = in.rds;
  t.pri_sec = in.pri_sec;
  return t;
}

}  // namespace

DesignOutcome designOnCore(const ParsedInputs& inputs, const CoreRecord& core,
                           const MaterialData& material) {
  DesignInputs texts = asTexts(inputs);
  DesignOutcome outcome;
  DesignState state;
  DesignContext c{texts, outcome.design, &core, material, state};
  if (const std::optional<Status> status = recalculate(c)) outcome.status = *status;
  // The automatic design replaces no diameter: every message it raises is its own words.
  for (const DesignEvent& e : outcome.design.events) {
    if (e.kind == DesignEvent::Kind::Message) outcome.messages.push_back(e.message);
  }
  return outcome;
}

}  // namespace impulsor
