#include "design_inputs.h"

#include "constants.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>

namespace impulsor {


const InputKey* findInputKey(std::string_view name) {
  const auto it = std::find_if(kInputKeys.begin(), kInputKeys.end(),
                               [name](const InputKey& key) { return key.name == name; });
  return it == kInputKeys.end() ? nullptr : &*it;
}

std::string& diameterText(DesignInputs& in, int winding) {
  std::string* texts[4] = {&in.d11, &in.d21, &in.d22, &in.d23};
  return *texts[winding];
}

std::string& strandsText(DesignInputs& in, int winding) {
  std::string* texts[4] = {&in.n11, &in.n21, &in.n22, &in.n23};
  return *texts[winding];
}


namespace {

double parseDecimal(std::string& text) {
  replaceCommas(text);
  return leadingNumber(text);
}

}  // namespace

ParsedInputs parseInputs(DesignInputs& in) {
  ParsedInputs p;
  p.Umin = parseDecimal(in.Umin);
  p.Unom = parseDecimal(in.Unom);
  p.Umax = parseDecimal(in.Umax);
  p.F = parseDecimal(in.F);
  p.Umirror = parseDecimal(in.Umirror);
  p.Utrmax = parseDecimal(in.Utrmax);
  p.Rds = parseDecimal(in.Rds);
  p.Unas = parseDecimal(in.Unas);
  p.j = parseDecimal(in.j);
  p.ko = parseDecimal(in.ko);
  p.continuity = parseDecimal(in.Iccm) / 100.0;
  p.tamax = parseDecimal(in.tamax);
  p.tdmax = parseDecimal(in.tdmax);
  p.Racdc = parseDecimal(in.Racdc);
  p.U2 = {parseDecimal(in.U21), parseDecimal(in.U22), parseDecimal(in.U23)};
  p.I2 = {parseDecimal(in.I21), parseDecimal(in.I22), parseDecimal(in.I23)};
  p.Ud = {parseDecimal(in.Ud1), parseDecimal(in.Ud2), parseDecimal(in.Ud3)};
  if (in.stek.empty()) in.stek = "1";
  p.stek = leadingInteger(in.stek);
  p.w11 = leadingNumber(in.w11);
  p.d = {parseDecimal(in.d11), parseDecimal(in.d21), parseDecimal(in.d22), parseDecimal(in.d23)};
  p.strands = {leadingNumber(in.n11), leadingNumber(in.n21), leadingNumber(in.n22),
               leadingNumber(in.n23)};
  p.setevoe = in.setevoe;
  p.rds = in.rds;
  p.pri_sec = in.pri_sec;
  return p;
}

void setSupplyAc(DesignInputs& in) {
  in.setevoe = 1;
  in.Umin = "200";
  in.Unom = "230";
  in.Umax = "253";
}

namespace {

std::string mainsToBus(const std::string& text) {
  char buffer[64];
  const double bus = leadingNumber(text) * kMainsToBus;
  // A number too large to print in full is not a voltage anyone typed on purpose.
  if (!std::isfinite(bus) || std::fabs(bus) >= 1e15) return text;
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, bus, std::chars_format::fixed, 0);
  return std::string(buffer, result.ptr);
}

}  // namespace

void setSupplyDc(DesignInputs& in, bool wasAc) {
  if (!wasAc) return;
  in.setevoe = 0;
  in.Umin = mainsToBus(in.Umin);
  in.Unom = mainsToBus(in.Unom);
  in.Umax = mainsToBus(in.Umax);
}

namespace {

void limitText(std::string& text, double limit, const char* replacement) {
  std::string copy = text;
  replaceCommas(copy);
  if (leadingNumber(copy) > limit) text = replacement;
}

}  // namespace

void limitContinuity(DesignInputs& in) { limitText(in.Iccm, 70.0, "70"); }

void limitFillFactor(DesignInputs& in) { limitText(in.ko, 0.4, "0.4"); }

void limitMaxTemperature(DesignInputs& in, double seriesMaxTemperature) {
  const int typed = leadingInteger(in.tdmax);
  if (typed > seriesMaxTemperature) {
    char buffer[64];
    const double shown = std::isfinite(seriesMaxTemperature) ? seriesMaxTemperature : 0.0;
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, shown, std::chars_format::fixed, 0);
    in.tdmax.assign(buffer, result.ptr);
  }
}

}  // namespace impulsor
