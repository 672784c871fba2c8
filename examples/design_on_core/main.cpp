// A 12 V 2 A output from a 300 V bus, designed on one core of a series through the engine alone:
// numbers in, the design out as numbers.   design_on_core FOLDER [SERIES [CORE]]
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include <impulsor/series_file.h>
#include <impulsor/transformer_design.h>

// One quantity to the given decimals; a dash where the computation did not get that far.
static void show(const char* what, std::optional<double> value, int decimals, const char* unit) {
  if (value) std::printf("%-20s %.*f%s%s\n", what, decimals, *value, *unit ? " " : "", unit);
  else std::printf("%-20s -\n", what);
}

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: design_on_core FOLDER [SERIES [CORE]]\n");
    return 2;
  }
  const std::string series = argc > 2 ? argv[2] : "KVZN-TH cores";  // file "<series>.txt"
  const std::string coreName = argc > 3 ? argv[3] : "KVZN1845-TH";

  impulsor::CoreCatalog catalog;
  if (const auto problem = impulsor::loadSeries(argv[1], series, catalog)) {
    std::fprintf(stderr, "%s\n", problem->c_str());  // why the file cannot be read (UTF-8)
    return 1;
  }
  const auto core = std::find_if(catalog.cores.begin(), catalog.cores.end(),
                                 [&](const impulsor::CoreRecord& c) { return c.name == coreName; });
  if (core == catalog.cores.end()) {
    std::fprintf(stderr, "no core %s in %s\n", coreName.c_str(), series.c_str());
    return 1;
  }

  impulsor::ParsedInputs in;  // V, A, kHz, Ω, A/mm², °C
  in.setevoe = 0;             // a DC bus
  in.Umin = 200, in.Unom = 300, in.Umax = 350;
  in.F = 100;
  in.Umirror = 120;           // reflected voltage
  in.Utrmax = 600;            // the switch's rating
  in.rds = 1, in.Rds = 3;     // a field-effect switch and its on-resistance
  in.j = 5;                   // current density
  in.ko = 0.4;                // window fill
  in.continuity = 0.6;        // share of the peak current left at the end of the off-time
  in.stek = 1;                // cores in the stack
  in.tamax = 55, in.tdmax = 125;  // ambient, and the highest temperature allowed
  in.Racdc = 1.1;
  in.U2[0] = 12, in.I2[0] = 2, in.Ud[0] = 0.6;  // output 1 and its diode's drop

  const impulsor::DesignOutcome outcome = impulsor::designOnCore(in, *core, catalog.material);
  const impulsor::Design& d = outcome.design;
  std::printf("%-20s %d%s\n", "status", static_cast<int>(outcome.status),
              impulsor::isDesigned(outcome.status) ? " (designed)" : "");
  show("inductance", d.L_uH, 0, "µH");
  for (int w : {0, 1}) {  // the primary, output 1
    std::printf("%s\n", w == 0 ? "primary" : "output 1");
    show("  turns", d.windings[w].turns, 0, "");
    show("  wire", d.windings[w].bareDiameter_mm, 3, "mm");
    show("  strands", d.windings[w].strands, 0, "");
    show("  current density", d.windings[w].currentDensity_A_per_mm2, 2, "A/mm²");
  }
  show("copper loss", d.copperLoss_W, 3, "W");
  show("core loss", d.coreLoss_W, 3, "W");
  show("total loss", d.totalLoss_W, 3, "W");
  show("efficiency", d.efficiency_percent, 2, "%");
  show("temperature", d.temperature_C, 1, "°C");
  // What the program would say, as numbered notices (impulsor/design.h), and why inputs the
  // computation cannot use were refused: the key of the field, and the range it accepts.
  for (const impulsor::Notice notice : outcome.notices)
    std::printf("notice %d\n", static_cast<int>(notice));
  if (outcome.refusal) {
    const impulsor::InputRefusal& r = *outcome.refusal;
    std::printf("refused: %.*s = %g (accepted %g .. %g)\n", static_cast<int>(r.key.size()),
                r.key.data(), r.value, r.range.low, r.range.high);
  }
  return 0;
}
