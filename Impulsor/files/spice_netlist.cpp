/*
 * Writes the transformer as a SPICE subcircuit and wraps it in a bench netlist that simulates
 * three copies of the converter (A, B, C at Umin, Unom, Umax) side by side in one transient run,
 * then saves the text. spiceSubcircuit starts with comment lines in the program's language. It
 * then writes the winding resistances, the leakage, a linear or flux-driven magnetizing branch, a
 * core-loss resistor and an ideal transformer of controlled sources for each output. spiceBench
 * embeds that subcircuit and adds, for each point, a bus, a switch, an RCD clamp and the output
 * rectifiers and loads, then the .tran and .meas lines. The public bench* functions build the
 * names of those measurements and sense sources. writeSpiceFile turns every line end into CR LF
 * and encodes the text as CP1251 before writing.
 */
#include "spice_netlist.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "text_file.h"
#include "text_format.h"
#include "translation.h"

namespace impulsor {

namespace {

using i18n::N_;
using i18n::translate;

// A number as SPICE reads it, whatever the machine's locale: "0.0038413", "1e-06".
std::string num(double value) {
  // Eight significant digits in to_chars' general form, which ignores the locale; if the
  // conversion reports an error the number is written as "0".
  char text[32];
  const auto [end, error] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::general, 8);
  return error == std::errc() ? std::string(text, end) : std::string("0");
}

// The same figure for a person, rounded.
std::string shown(double value, int decimals) {
  // Fixed notation with `decimals` places; if the conversion reports an error the result is empty.
  char text[64];
  const auto [end, error] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  return error == std::errc() ? std::string(text, end) : std::string();
}

// The bench's diodes: a soft knee the simulator steps through easily, its drop at the mean
// current made up to the design's by a source in series.
constexpr double kDiodeSaturationCurrent_A = 1e-6;
// Used only to turn the diode model's exponential law into a knee voltage at a given current.
constexpr double kThermalVoltage_V = 0.025852;  // kT/q at 27 °C, the simulator's temperature

// Index p (0..2) selects a point's name and letter; the letter suffixes every node and element of
// that point, so the three circuits never share a node except ground.
const char* kPointNames[3] = {"Umin", "Unom", "Umax"};
const char kPointLetters[3] = {'A', 'B', 'C'};

// Pins in the order of t.windings with the primary skipped; the .subckt line and the bench's XT_
// instance must list their nodes in this same order.
std::string windingPins(const SpiceTransformer& t) {
  std::string pins = "P1 P2";
  for (const SpiceWinding& w : t.windings) {
    if (w.winding == kPrimary) continue;
    const std::string n = std::to_string(w.winding);
    pins += " S" + n + "A S" + n + "B";
  }
  return pins;
}

// A winding's resistance from `from` to `to`: DC at temperature, then the AC ladder.
void resistances(std::ostream& out, const SpiceWinding& w, const std::string& name,
                 const std::string& from, const std::string& to) {
  // With a ladder, the DC resistor runs to an inner node "<name>r", and the R||L pair runs from it
  // to `to`; without one, a single DC resistor joins `from` and `to`.
  if (w.ladderResistance_ohm > 0) {
    out << "R" << name << "DC " << from << ' ' << name << "r " << num(w.resistance_ohm) << '\n';
    out << "R" << name << "AC " << name << "r " << to << ' ' << num(w.ladderResistance_ohm)
        << '\n';
    out << "L" << name << "AC " << name << "r " << to << ' ' << num(w.ladderInductance_H) << '\n';
  } else {
    out << "R" << name << "DC " << from << ' ' << to << ' ' << num(w.resistance_ohm) << '\n';
  }
}

// The comments are for people and follow the program's language; the circuit never does.
std::string windingName(int winding) {
  // The primary gets its own word; any other winding is named "выход n" after its winding number.
  return winding == kPrimary ? std::string(translate("первичная"))
                             : formatText(translate("выход %s"), {std::to_string(winding)});
}

// One comment line: "* ", the sentence with its figures, the line's end.
void comment(std::ostream& out, const char* format,
             std::initializer_list<std::string_view> values = {}) {
  // The format is translated first, then the values are put into its %s places.
  out << "* " << formatText(translate(format), values) << '\n';
}

}  // namespace

// Each name is a prefix, the point's letter, then the output's winding number where there is one:
// benchOutputVoltage(1, 2) gives "vout_B2".
std::string benchOutputVoltage(int p, int o) {
  return std::string("vout_") + kPointLetters[p] + std::to_string(o);
}
std::string benchPrimaryPeak(int p) { return std::string("ipkp_") + kPointLetters[p]; }
std::string benchPrimaryRms(int p) { return std::string("irmsp_") + kPointLetters[p]; }
std::string benchOutputPeak(int p, int o) {
  return std::string("ipks_") + kPointLetters[p] + std::to_string(o);
}
std::string benchOutputRms(int p, int o) {
  return std::string("irmss_") + kPointLetters[p] + std::to_string(o);
}
std::string benchClampCurrent(int p) { return std::string("icl_") + kPointLetters[p]; }
std::string benchClampPower(int p) { return std::string("pcl_") + kPointLetters[p]; }
std::string benchPrimarySense(int p) { return std::string("VPRI_") + kPointLetters[p]; }
std::string benchOutputSense(int p, int o) {
  return std::string("VUD_") + kPointLetters[p] + std::to_string(o);
}

std::string spiceSubcircuit(const SpiceTransformer& t, MagnetizingModel model) {
  std::ostringstream out;
  comment(out, N_("Impulsor: модель трансформатора обратноходового преобразователя"));
  comment(out, N_("Магнитопровод %s, в пакете %s шт.; F = %s кГц; температура обмоток %s °C"),
          {t.coreName, std::to_string(t.stack), shown(t.frequency_Hz / 1000, 0),
           shown(t.temperature_C, 1)});
  comment(out,
          N_("Единицы: Гн, Ом, В, А, с, Ф, В·с. Выводы: %s - начало и конец первичной, затем "
             "каждого выхода; начало - вывод с точкой."),
          {windingPins(t)});
  comment(out,
          N_("L при подмагничивании %s А (пик тока ключа при Umin): %s Гн; L0: %s Гн; рассеяние "
             "(оценка Проверки, приведено к первичной): %s Гн"),
          {shown(t.biasCurrent_A, 3), num(t.inductance_H), num(t.inductanceAtZero_H),
           num(t.leakage_H)});
  for (const SpiceWinding& w : t.windings) {
    comment(out, N_("%s: %s вит., R при %s °C %s Ом, Fr %s"),
            {windingName(w.winding), shown(w.turns, 0), shown(t.temperature_C, 1),
             num(w.resistance_ohm), shown(w.effectiveRacRdc, 2)});
  }
  comment(out, model == MagnetizingModel::Nonlinear
                   ? N_("Намагничивание: нелинейное, ток от потокосцепления по кривой µ(H) серии "
                        "на частоте F (pwl() в ngspice; в LTspice - table()).")
                   : N_("Намагничивание: линейная индуктивность L при подмагничивании."));
  comment(out,
          N_("Потери в магнитопроводе %s Вт при Umin - резистор RCORE; при других напряжениях - "
             "приближенно."),
          {shown(t.coreLoss_W, 3)});
  comment(out,
          N_("Добавочное сопротивление переменному току - звено R||L: на частоте F дает "
             "(Fr - 1)·Rdc."));
  // LAM0 defaults to 0; the bench passes each point's starting flux linkage, which becomes CPHI's
  // initial voltage.
  out << ".subckt " << kSpiceSubcircuitName << ' ' << windingPins(t) << " PARAMS: LAM0=0\n";
  // The first winding is taken as the primary: the dropped resistances start at P1, and every
  // output's ratio divides by its turns.
  const SpiceWinding& primary = t.windings.front();
  resistances(out, primary, "P", "P1", "pl");
  out << "LLK pl m " << num(t.leakage_H) << '\n';
  if (model == MagnetizingModel::Nonlinear) {
    // V(phi) = ∫V(m, P2)dt: the flux linkage, integrated on a capacitor of 1 F; the resistor
    // across it only gives the node a DC path.
    out << "GPHI 0 phi m P2 1\n";
    out << "CPHI phi 0 1 IC={LAM0}\n";
    out << "RPHI phi 0 1e12\n";
    // The table gives current for positive flux linkage only; sgn() mirrors it, so negative flux
    // draws the opposite current.
    out << "BM m P2 I=sgn(V(phi))*pwl(abs(V(phi))";
    for (const MagnetizingPoint& p : t.magnetizing)
      out << ",\n+ " << num(p.fluxLinkage_Vs) << ',' << num(p.current_A);
    out << ")\n";
  } else {
    out << "LM m P2 " << num(t.inductance_H) << '\n';
  }
  // Written only for a positive resistance; it sits across the magnetizing branch, so its loss
  // follows the square of the winding voltage.
  if (t.coreLossResistance_ohm > 0) out << "RCORE m P2 " << num(t.coreLossResistance_ohm) << '\n';
  // Each output: its voltage a·V(m, P2) at the start, a = Nk/N1, and a·I(output) drawn on the
  // primary side: an ideal transformer of controlled sources.
  for (const SpiceWinding& w : t.windings) {
    if (w.winding == kPrimary) continue;
    const std::string n = std::to_string(w.winding);
    // Example: 10 output turns over 40 primary turns give 0.25. E sets the winding voltage, VS is
    // a zero-volt source that senses the winding current, and F reflects that current times the
    // ratio into the primary.
    const std::string ratio = num(w.turns / primary.turns);
    out << "E" << n << " e" << n << " S" << n << "B m P2 " << ratio << '\n';
    out << "VS" << n << " e" << n << " s" << n << " 0\n";
    out << "F" << n << " m P2 VS" << n << ' ' << ratio << '\n';
    resistances(out, w, "S" + n, "s" + n, "S" + n + "A");
  }
  out << ".ends " << kSpiceSubcircuitName << '\n';
  return out.str();
}

std::string spiceBench(const SpiceExport& e, MagnetizingModel magnetizing) {
  const SpiceTransformer& t = e.transformer;
  const SpiceBench& b = e.bench;
  // One switching period; every time in the netlist (pulse width, window, step) is derived from
  // it.
  const double T = 1 / b.frequency_Hz;
  std::ostringstream out;
  comment(out,
          N_("Impulsor: испытательная схема обратноходового преобразователя при Umin, Unom и "
             "Umax"));
  comment(out,
          N_("Три схемы рядом (A, B, C) в одном расчете переходного процесса; скважность - из "
             "расчета, выходные конденсаторы заряжены с начала, измерения - за последние %s "
             "периодов из %s."),
          {std::to_string(b.measuredCycles), std::to_string(b.cycles)});
  comment(out,
          N_("Ограничитель RCD: конденсатор заряжен до %s В над шиной (отраженное напряжение и "
             "запас на выброс), резистор %s Ом берет оценку Проверки при этом напряжении; "
             "мощность ограничителя - pcl = R·icl²."),
          {shown(b.clampVoltage_V, 0), num(b.clampResistance_ohm)});
  out << spiceSubcircuit(t, magnetizing);
  out << ".model DSW D(Is=" << num(kDiodeSaturationCurrent_A) << " N=1)\n";
  // The clamp's diode: a little series resistance keeps the simulator from stepping through
  // picosecond pulses between the switch node and the clamp's capacitor.
  out << ".model DCL D(Is=1e-9 N=1 Rs=0.5)\n";
  // A switch with a saturation voltage, or without a positive Rds(on), is modelled as 1 mΩ in
  // series with a VSAT source of that voltage; otherwise the switch's Ron is the Rds(on). Vt=0.5
  // sits halfway up the 0–1 V gate pulse.
  const bool bipolar = b.saturationVoltage_V > 0 || b.switchResistance_ohm <= 0;
  out << ".model SWMOD SW(Ron=" << num(bipolar ? 1e-3 : b.switchResistance_ohm)
      << " Roff=1e8 Vt=0.5 Vh=0)\n";
  // The measurement window is the last measuredCycles periods: 200 cycles, 20 measured and T = 10
  // µs give from = 1.8 ms and to = 2 ms.
  const double from = (b.cycles - b.measuredCycles) * T, to = b.cycles * T;
  for (int p = 0; p < 3; ++p) {
    const BenchPoint& point = b.points[static_cast<std::size_t>(p)];
    const std::string x(1, kPointLetters[p]);
    comment(out, N_("%s: шина %s В, скважность %s"),
            {kPointNames[p], shown(point.busVoltage_V, 1), shown(point.duty, 4)});
    out << "VBUS_" << x << " bus" << x << " 0 " << num(point.busVoltage_V) << '\n';
    // A zero-volt source between the bus and the primary's start, so the .meas lines can read the
    // primary current.
    out << benchPrimarySense(p) << " bus" << x << " p" << x << " 0\n";
    out << "XT_" << x << " p" << x << " d" << x;
    for (const BenchOutput& o : b.outputs) out << " 0 a" << x << o.winding;
    out << ' ' << kSpiceSubcircuitName << " PARAMS: LAM0=" << num(point.startFlux_Vs) << '\n';
    // The width is duty·T less the two 1 ns edges, so the switch is on for duty·T: duty 0.4 and T
    // = 10 µs give a width of 3.998 µs.
    out << "VG_" << x << " g" << x << " 0 PULSE(0 1 0 1n 1n " << num(point.duty * T - 2e-9) << ' '
        << num(T) << ")\n";
    if (bipolar) {
      out << "SW_" << x << " d" << x << " q" << x << " g" << x << " 0 SWMOD\n";
      out << "VSAT_" << x << " q" << x << " 0 " << num(b.saturationVoltage_V) << '\n';
    } else {
      out << "SW_" << x << " d" << x << " 0 g" << x << " 0 SWMOD\n";
    }
    // The switch's body diode (a bipolar switch's free-wheeling diode): the ring after the
    // clamp never drives the node below the return.
    out << "DB_" << x << " 0 d" << x << " DSW\n";
    out << "CNODE_" << x << " d" << x << " 0 " << num(b.nodeCapacitance_F) << '\n';
    // Clamp path: diode from the switch node to c, capacitor from c to the bus, precharged to the
    // clamp voltage, and resistor from c back to the bus through VCL, which senses its current.
    out << "DCL_" << x << " d" << x << " c" << x << " DCL\n";
    out << "CCL_" << x << " c" << x << " bus" << x << ' ' << num(b.clampCapacitance_F)
        << " IC=" << num(b.clampVoltage_V) << '\n';
    out << "RCL_" << x << " c" << x << " r" << x << ' ' << num(b.clampResistance_ohm) << '\n';
    out << "VCL_" << x << " r" << x << " bus" << x << " 0\n";
    for (const BenchOutput& o : b.outputs) {
      const std::string n = x + std::to_string(o.winding);
      // The diode's own knee at its mean current while it conducts, taken off its drop source.
      const double knee =
          kThermalVoltage_V * std::log(o.current_A / (1 - point.duty) / kDiodeSaturationCurrent_A);
      out << "D_" << n << " a" << n << " k" << n << " DSW\n";
      out << benchOutputSense(p, o.winding) << " k" << n << " o" << n << ' '
          << num(std::max(o.diodeDrop_V - knee, 0.0)) << '\n';
      // Each output capacitor starts at its output's voltage; "uic" below makes the run start from
      // these initial conditions.
      out << "C_" << n << " o" << n << " 0 " << num(o.capacitance_F) << " IC=" << num(o.voltage_V)
          << '\n';
      out << "R_" << n << " o" << n << " 0 " << num(o.load_ohm) << '\n';
    }
  }
  // The arguments are the print step, the stop time, the time from which results are saved, and a
  // maximum internal step of one step per cycle's share.
  out << ".tran " << num(T / b.stepsPerCycle) << ' ' << num(to) << ' ' << num(from) << ' '
      << num(T / b.stepsPerCycle) << " uic\n";
  // Every measurement of every point uses the same window.
  const std::string window = " FROM=" + num(from) + " TO=" + num(to) + '\n';
  for (int p = 0; p < 3; ++p) {
    for (const BenchOutput& o : b.outputs) {
      const std::string n = std::string(1, kPointLetters[p]) + std::to_string(o.winding);
      out << ".meas tran " << benchOutputVoltage(p, o.winding) << " AVG v(o" << n << ")" << window;
      out << ".meas tran " << benchOutputPeak(p, o.winding) << " MAX i("
          << benchOutputSense(p, o.winding) << ")" << window;
      out << ".meas tran " << benchOutputRms(p, o.winding) << " RMS i("
          << benchOutputSense(p, o.winding) << ")" << window;
    }
    out << ".meas tran " << benchPrimaryPeak(p) << " MAX i(" << benchPrimarySense(p) << ")"
        << window;
    out << ".meas tran " << benchPrimaryRms(p) << " RMS i(" << benchPrimarySense(p) << ")"
        << window;
    out << ".meas tran " << benchClampCurrent(p) << " RMS i(VCL_" << kPointLetters[p] << ")"
        << window;
    // The clamp's power: its resistor's RMS current squared times the resistance.
    out << ".meas tran " << benchClampPower(p) << " PARAM='" << benchClampCurrent(p) << '*'
        << benchClampCurrent(p) << '*' << num(b.clampResistance_ohm) << "'\n";
  }
  out << ".end\n";
  return out.str();
}

std::optional<std::string> writeSpiceFile(const std::filesystem::path& path,
                                          const std::string& netlist) {
  // Each '\n' gains a '\r' in front of it, so the result is at most twice the netlist's length.
  // The text is then encoded as CP1251; a failed write returns a translated message naming the
  // path, and success returns nothing.
  std::string bytes;
  bytes.reserve(netlist.size() * 2);
  for (const char c : netlist) {
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  if (const auto reason = replaceFileBytes(path, utf8ToCp1251(bytes)))
    return formatText(translate("Не удалось сохранить файл \"%s\":\n%s"), {path.string(), *reason});
  return std::nullopt;
}

}  // namespace impulsor
