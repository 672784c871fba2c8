#include "check_presenter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "number_format.h"

namespace impulsor {

std::string_view verdictText(Verdict verdict) {
  switch (verdict) {
    case Verdict::Ok:
      return "в норме";
    case Verdict::Attention:
      return "внимание";
    case Verdict::Fails:
      return "не проходит";
  }
  return {};
}

namespace {

// The windings in the words of the program's messages.
constexpr const char* kWindingNames[4] = {"первичная", "первая вторичная", "вторая вторичная",
                                          "третья вторичная"};
constexpr const char* kVoltageNames[3] = {"Umin", "Unom", "Umax"};

// A figure with its unit; the dash alone when the arithmetic gave no finite number.
std::string withUnit(double value, int decimals, const char* unit) {
  if (!std::isfinite(value)) return kNotANumberText;
  return formatFixed(value, decimals) + " " + unit;
}
std::string watts(double W) { return withUnit(W, 2, "Вт"); }
std::string celsius(double C) { return withUnit(C, 1, "°C"); }
std::string percent(double share) { return withUnit(share * 100, 1, "%"); }
std::string signedPercent(double p) { return (p > 0 ? "+" : "") + withUnit(p, 1, "%"); }
std::string millimetres(double mm) { return withUnit(mm, 2, "мм"); }

// A resistance as the window shows one: mΩ below 1 Ω, Ω from there on.
std::string ohms(double R) {
  if (std::isfinite(R) && std::abs(R) < 1) return withUnit(R * 1000, 1, "мОм");
  return withUnit(R, 3, "Ом");
}

CheckLine item(std::string title, Verdict verdict, std::string figure, std::string classic) {
  return CheckLine{std::move(title), verdict, std::move(figure), std::move(classic), false};
}

CheckLine detail(const std::string& title, std::string figure, std::string classic = {}) {
  return CheckLine{"   " + title, std::nullopt, std::move(figure), std::move(classic), true};
}

void proximityLines(const ProximityCheck& c, std::vector<CheckLine>& lines) {
  double largestFr = 1, largestClassic = 1;
  for (const auto& w : c.windings) {
    if (!w) continue;
    largestFr = std::max(largestFr, w->factor);
    largestClassic = std::max(largestClassic, w->classicFactor);
  }
  lines.push_back(item("1. Эффект близости (Dowell)", c.verdict,
                       "Fr до " + formatFixed(largestFr, 2) + ", потери в меди " +
                           watts(c.copperLoss_W),
                       "Rac/Rdc до " + formatFixed(largestClassic, 2) + ", " +
                           watts(c.classicCopperLoss_W)));
  for (std::size_t i = 0; i < c.windings.size(); ++i) {
    const auto& w = c.windings[i];
    if (!w) continue;
    lines.push_back(detail(std::string(kWindingNames[i]) + " обмотка",
                           "Fr " + formatFixed(w->factor, 2) + ", " + watts(w->copperLoss_W) +
                               " (в " + formatFixed(w->lossRatio, 1) + " раза; слоев " +
                               formatFixed(w->layers, 1) + ", Δ " +
                               formatFixed(w->penetration, 2) + ", гармоник " +
                               formatInt(w->harmonics) + ")",
                           "Rac/Rdc " + formatFixed(w->classicFactor, 2) + ", " +
                               watts(w->classicCopperLoss_W)));
  }
}

void coreLossLines(const CoreLossCheck& c, std::vector<CheckLine>& lines) {
  lines.push_back(item("2. Потери в сердечнике при Umin, Unom, Umax", c.verdict,
                       "наибольшие при " + std::string(kVoltageNames[c.worst]) + ": " +
                           watts(c.worstLoss_W),
                       "при Umin: " + watts(c.classicLoss_W)));
  for (std::size_t v = 0; v < c.at.size(); ++v) {
    const auto& at = c.at[v];
    if (!at) continue;
    std::string figure = "Bm " + withUnit(at->Bac_T, 3, "Тл") + ", ";
    figure += at->coreLoss_W ? watts(*at->coreLoss_W) : "нет в таблице потерь";
    lines.push_back(detail(std::string("при ") + kVoltageNames[v], figure));
  }
}

void temperatureLines(const TemperatureCheck& t, std::vector<CheckLine>& lines) {
  const double hottest = std::max(t.temperature_C, t.toroidTemperature_C);
  lines.push_back(item("3. Температура по сумме потерь", t.verdict,
                       checkTemperatureText(hottest, t.limit_C) + " при пределе " +
                           withUnit(t.limit_C, 0, "°C"),
                       celsius(t.classicTemperature_C)));
  lines.push_back(detail("по правилу программы (P/S)^0.9",
                         checkTemperatureText(t.temperature_C, t.limit_C) + ", потери " +
                             watts(t.totalLoss_W),
                         celsius(t.classicTemperature_C)));
  lines.push_back(detail("по правилу для торов (P/A)^0.833",
                         checkTemperatureText(t.toroidTemperature_C, t.limit_C)));
}

void leakageLines(const LeakageCheck& l, std::vector<CheckLine>& lines) {
  const std::string allowance = "запас " + withUnit(l.allowance_V, 0, "В");
  lines.push_back(item("4. Индуктивность рассеяния (McLyman)", l.verdict,
                       withUnit(l.leakage_uH, 2, "мкГн") + " (" + percent(l.leakageShare) +
                           " от L)",
                       ""));
  lines.push_back(detail("энергия за период при Umin", withUnit(l.energy_uJ, 1, "мкДж")));
  lines.push_back(detail("выброс без ограничителя при Umax",
                         withUnit(l.spike_V, 0, "В") + " на " +
                             withUnit(l.nodeCapacitance_pF, 0, "пФ") +
                             (l.fitsWithoutClamp ? ", в запасе" : ", больше запаса"),
                         allowance));
  lines.push_back(detail("мощность ограничителя",
                         l.clampLoss_W ? watts(*l.clampLoss_W) + " (" +
                                             percent(l.clampLossShare) + " от нагрузки)"
                                       : "нет запаса на выброс",
                         allowance));
}

void copperLines(const CopperConstantsCheck& c, std::vector<CheckLine>& lines) {
  lines.push_back(item("5. Медь по IEC 60028", c.verdict,
                       "потери в меди " + watts(c.copperLoss_W) + " (" +
                           signedPercent(c.difference_percent) + ")",
                       watts(c.classicCopperLoss_W)));
  for (std::size_t i = 0; i < c.windings.size(); ++i) {
    const auto& w = c.windings[i];
    if (!w) continue;
    lines.push_back(detail(std::string(kWindingNames[i]) + " обмотка",
                           "R20 " + ohms(w->resistance_ohm) + ", " + watts(w->copperLoss_W),
                           "R20 " + ohms(w->classicResistance_ohm) + ", " +
                               watts(w->classicCopperLoss_W)));
  }
}

void insulationLines(const InsulationCheck& c, std::vector<CheckLine>& lines) {
  std::string figure = c.fits ? "укладывается" : "не укладывается";
  if (c.freeHoleDiameter_mm) figure += ", свободное отверстие " + millimetres(*c.freeHoleDiameter_mm);
  figure += ", заполнение по наружному диаметру " + formatFixed(c.outerFill, 3);
  std::string classic;
  if (c.classicFreeHoleDiameter_mm)
    classic = "отверстие " + millimetres(*c.classicFreeHoleDiameter_mm) + ", ";
  classic += "заполнение " + formatFixed(c.classicOuterFill, 3);
  lines.push_back(item("6. Тройная изоляция вторичных обмоток", c.verdict, figure, classic));
  for (std::size_t i = 1; i < c.outerDiameter_mm.size(); ++i) {
    if (!c.outerDiameter_mm[i]) continue;
    lines.push_back(detail(std::string(kWindingNames[i]) + " обмотка",
                           "провод в изоляции " + millimetres(*c.outerDiameter_mm[i])));
  }
}

}  // namespace

std::string checkTemperatureText(double temperature_C, double limit_C) {
  if (std::isfinite(temperature_C) && limit_C > 0 && temperature_C > 2 * limit_C)
    return "выше " + withUnit(2 * limit_C, 0, "°C") + " (тепловой разгон)";
  return celsius(temperature_C);
}

std::vector<CheckLine> presentCheck(const EngineeringCheck& check) {
  std::vector<CheckLine> lines;
  if (check.proximity) proximityLines(*check.proximity, lines);
  if (check.coreLoss) coreLossLines(*check.coreLoss, lines);
  if (check.temperature) temperatureLines(*check.temperature, lines);
  if (check.leakage) leakageLines(*check.leakage, lines);
  if (check.copper) copperLines(*check.copper, lines);
  if (check.insulation) insulationLines(*check.insulation, lines);
  return lines;
}

std::string checkSummary(const EngineeringCheck& check) {
  const std::optional<Verdict> verdict = check.verdict();
  if (!verdict) return "Проверка: нет расчета";
  return "Проверка: " + std::string(verdictText(*verdict));
}

const char* const kCheckMethodsText =
    "Проверка\n"
    "\n"
    "После каждого расчета программа дает второе мнение о трансформаторе. Расчетными остаются "
    "классические цифры; Проверка их не меняет, а ставит свои рядом с ними. Каждый пункт "
    "получает оценку: «в норме», «внимание» или «не проходит».\n"
    "\n"
    "1. Эффект близости. Rac/Rdc каждой обмотки считается по Dowell (P. L. Dowell, Effects of "
    "eddy currents in transformer windings, Proc. IEE, 1966) по ее настоящим слоям. Круглый "
    "провод заменяется эквивалентной фольгой h = 0,886·d с коэффициентом заполнения слоя. "
    "Расчет идет по гармоникам Фурье ее собственного тока при Umin, пока в остатке не меньше "
    "1 % квадрата действующего тока. Рядом стоит классический Rac/Rdc, учитывающий только "
    "поверхностный эффект в одном проводе.\n"
    "\n"
    "2. Потери в сердечнике при Umin, Unom и Umax. Таблица потерь серии, размах индукции "
    "L·ΔI/(N1·Ae) при каждом напряжении; называется худший случай.\n"
    "\n"
    "3. Температура по сумме пунктов 1 и 2: по правилу программы ΔT = (P/S)^0,9 и по "
    "распространенному эмпирическому правилу для торов ΔT = (P/A)^0,833 (P в мВт, S и A в "
    "см²) против tdmax. Медь нагревается вместе с обмоткой, поэтому потери пересчитываются "
    "пять раз, как в самом расчете. Если потери в меди растут с температурой быстрее, чем "
    "отводится тепло, эта последовательность не сходится; тогда температура выше двух tdmax "
    "показывается словами «тепловой разгон»: ее цифра означала бы не настоящую температуру, "
    "а то, что обмотка не придет к равновесию.\n"
    "\n"
    "4. Индуктивность рассеяния слоистых обмоток: W. T. McLyman, Transformer and Inductor "
    "Design Handbook, 3-е изд., 2004, гл. 17. С ней даются энергия ½·Ls·Ipk², мощность "
    "ограничителя при F и выброс на емкость узла 100 пФ против запаса на выброс "
    "(«Выброс напряжения на ключе от Ls не более»).\n"
    "\n"
    "5. Медь по IEC 60028 (1925): 0,017241 Ом·мм²/м, α = 0,00393 1/К, рядом с классическими "
    "0,0175 и 0,00428.\n"
    "\n"
    "6. Только для сети: вторичные обмотки из провода с тройной изоляцией (IEC 62368-1, 2018, "
    "прил. J), толще на 0,2 мм, укладываются заново.\n";

}  // namespace impulsor
