/*
 * Builds the rows of the engineering check for the check window and the reports. Each section that
 * is present adds one numbered item line with its verdict, its figure and the classic figure for
 * comparison. Indented detail lines without a verdict follow it. presentCheck calls the sections
 * in a fixed order, 1 to 6, skipping absent ones, and buildVerdict reads these same lines, keeping
 * the item lines and ignoring the details. The file also caps runaway temperatures in text,
 * condenses the overall verdict into one summary line, and assembles the help on the check method.
 * Titles are marked with N_ and translated when the lines are built.
 */
#include "check_presenter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "number_format.h"
#include "text_format.h"
#include "translation.h"

namespace impulsor {

using i18n::N_;
using i18n::translate;

// Translated at call time, so the word follows the current language. A value outside the enum
// yields an empty view.
std::string_view verdictText(Verdict verdict) {
  switch (verdict) {
    case Verdict::Ok:
      return translate("в норме");
    case Verdict::Attention:
      return translate("внимание");
    case Verdict::Fails:
      return translate("не проходит");
  }
  return {};
}

namespace {

// The windings in the words of the program's messages.
constexpr const char* kWindingNames[4] = {N_("первичная обмотка"), N_("первая вторичная обмотка"),
                                          N_("вторая вторичная обмотка"),
                                          N_("третья вторичная обмотка")};
// The index order Umin, Unom, Umax is the order of the core loss check's worst index and of its
// per-voltage entries. These names are symbols and are not translated.
constexpr const char* kVoltageNames[3] = {"Umin", "Unom", "Umax"};

// Units go to withUnit as the Russian writes them, marked for the catalog: withUnit shows them
// in the program's language.
std::string watts(double W) { return withUnit(W, 2, N_("Вт")); }
// Temperatures get one decimal. Every value here is passed to withUnit with a fixed number of
// decimals per quantity.
std::string celsius(double C) { return withUnit(C, 1, "°C"); }
// A share is a fraction. 0.04 is multiplied by 100 and shown as a percent with one decimal.
std::string percent(double share) { return withUnit(share * 100, 1, "%"); }
// Only positive differences get an explicit plus. Zero gets no sign, and a negative keeps whatever
// sign withUnit prints.
std::string signedPercent(double p) { return (p > 0 ? "+" : "") + withUnit(p, 1, "%"); }
std::string millimetres(double mm) { return withUnit(mm, 2, N_("мм")); }
// Volts are rounded to whole numbers, microhenries keep two decimals.
std::string volts(double V) { return withUnit(V, 0, N_("В")); }
std::string microhenries(double uH) { return withUnit(uH, 2, N_("мкГн")); }

// Resistances go through the shared resistanceText, so the check and the test rows format ohms
// alike.
std::string ohms(double R) { return resistanceText(R); }

// Item lines translate their N_-marked title here and carry a verdict. The false flag marks them
// as item lines, which buildVerdict reads for its reasons.
CheckLine item(const char* title, Verdict verdict, std::string figure, std::string classic) {
  return CheckLine{translate(title), verdict, std::move(figure), std::move(classic), false};
}

// Detail titles are indented three spaces and carry no verdict. The true flag lets buildVerdict
// skip them. A title that already starts with three spaces ends up indented six, one level deeper.
CheckLine detail(const std::string& title, std::string figure, std::string classic = {}) {
  return CheckLine{"   " + title, std::nullopt, std::move(figure), std::move(classic), true};
}

// Indices 0 to 3 map to the primary and the three secondaries, so only those four values are
// valid.
std::string windingTitle(std::size_t winding) { return translate(kWindingNames[winding]); }

void proximityLines(const ProximityCheck& c, std::vector<CheckLine>& lines) {
  // The item's line carries what its verdict is read from: every winding's factor.
  std::string factors;
  // Starting at 1 keeps the reported classic Rac/Rdc from going below 1, even when no winding is
  // present. The toroid factors are joined as "Fr 1.23 / 1.05".
  double largestClassic = 1;
  for (const auto& w : c.windings) {
    if (!w) continue;
    factors += (factors.empty() ? "Fr " : " / ") + formatFixed(w->toroidFactor, 2);
    largestClassic = std::max(largestClassic, w->classicFactor);
  }
  lines.push_back(item(N_("1. Эффект близости на торе (Dowell)"), c.verdict,
                       formatText(translate("%s, потери в меди %s"), factors,
                                  watts(c.toroidCopperLoss_W)),
                       formatText(translate("Rac/Rdc до %s, %s"), formatFixed(largestClassic, 2),
                                  watts(c.classicCopperLoss_W))));
  // Each present winding gets up to three lines: the toroid figure with the classic one beside it,
  // a deeper line for the whole-turn figure at 20 °C, and a warning when strands of one turn sit
  // in different layers.
  for (std::size_t i = 0; i < c.windings.size(); ++i) {
    const auto& w = c.windings[i];
    if (!w) continue;
    lines.push_back(detail(windingTitle(i),
                           formatText(translate("Fr %s, %s (слоев %s, гармоник %s)"),
                                      formatFixed(w->toroidFactor, 2),
                                      watts(w->toroidCopperLoss_W), formatFixed(w->layers, 1),
                                      formatInt(w->toroidHarmonics)),
                           "Rac/Rdc " + formatFixed(w->classicFactor, 2) + ", " +
                               watts(w->classicCopperLoss_W)));
    lines.push_back(detail(std::string("   ") + translate("по всему витку при 20 °C, без фронтов"),
                           "Fr " + formatFixed(w->factor, 2) + ", " + watts(w->copperLoss_W) +
                               " (Δ " + formatFixed(w->penetration, 2) + ")"));
    if (w->splitTurns > 0) {
      lines.push_back(
          detail(std::string("   ") +
                     translate("жилы одного витка в разных слоях: токи делятся неравномерно"),
                 formatText(translate("%d витк."), w->splitTurns)));
    }
  }
}

void coreLossLines(const CoreLossCheck& c, std::vector<CheckLine>& lines) {
  // The worst voltage index selects both the name and the loss in the item's figure. The classic
  // comparison is the loss at Umin alone.
  lines.push_back(item(N_("2. Потери в сердечнике при Umin, Unom, Umax"), c.verdict,
                       formatText(translate("наибольшие при %s: %s"), kVoltageNames[c.worst],
                                  watts(c.worstLoss_W)),
                       formatText(translate("при Umin: %s"), watts(c.classicLoss_W))));
  for (std::size_t v = 0; v < c.at.size(); ++v) {
    const auto& at = c.at[v];
    if (!at) continue;
    // A voltage whose loss the series' table cannot supply shows "not in the loss table" instead
    // of a figure. The flux swing is still shown.
    const std::string loss =
        at->coreLoss_W ? watts(*at->coreLoss_W) : std::string(translate("нет в таблице потерь"));
    lines.push_back(detail(formatText(translate("при %s"), kVoltageNames[v]),
                           "Bm " + withUnit(at->Bac_T, 3, N_("Тл")) + ", " + loss));
  }
}

void temperatureLines(const TemperatureCheck& t, std::vector<CheckLine>& lines) {
  // No balance temperature means no thermal equilibrium was found, shown as runaway. The same text
  // is reused in the item line and in the surface detail.
  const std::string balance = t.balanceTemperature_C
                                  ? celsius(*t.balanceTemperature_C)
                                  : std::string(translate("тепловой разгон"));
  lines.push_back(item(N_("3. Температура по сумме потерь"), t.verdict,
                       formatText(translate("%s при пределе %s"), balance,
                                  withUnit(t.limit_C, 0, "°C")),
                       celsius(t.classicTemperature_C)));
  lines.push_back(detail(formatText(translate("конвекция и излучение с поверхности %s"),
                                    withUnit(t.woundSurface_cm2, 1, N_("см²"))),
                         formatText(translate("%s, потери в трансформаторе %s"), balance,
                                    watts(t.transformerLoss_W))));
  // The toroid rule on the wound surface is listed only when it was computed.
  if (t.woundRuleTemperature_C) {
    lines.push_back(detail(translate("по правилу для торов (P/A)^0.833 на той же поверхности"),
                           checkTemperatureText(*t.woundRuleTemperature_C, t.limit_C)));
  }
  lines.push_back(
      detail(translate("КПД трансформатора"), withUnit(t.efficiency_percent, 2, "%")));
  // A clamp loss of zero or less means no clamp is needed, so the efficiency with the clamp is
  // shown only when there is a loss.
  lines.push_back(
      detail(translate("с ограничителем выброса (он вне трансформатора и его не греет)"),
             t.clampLoss_W > 0 ? formatText(translate("%s, ограничитель %s"),
                                            withUnit(t.efficiencyWithClamp_percent, 2, "%"),
                                            watts(t.clampLoss_W))
                               : std::string(translate("ограничитель не нужен"))));
  lines.push_back(detail(translate("по правилу программы (P/S)^0.9, без эффекта близости на торе"),
                         formatText(translate("%s, потери %s"),
                                    checkTemperatureText(t.temperature_C, t.limit_C),
                                    watts(t.totalLoss_W)),
                         celsius(t.classicTemperature_C)));
  lines.push_back(detail(translate("по правилу для торов (P/A)^0.833 на поверхности расчета"),
                         checkTemperatureText(t.toroidTemperature_C, t.limit_C)));
}

// The allowance text is built once and reused as the classic column of the spike and clamp
// details.
void leakageLines(const LeakageCheck& l, std::vector<CheckLine>& lines) {
  const std::string allowance = formatText(translate("запас %s"), volts(l.allowance_V));
  const std::string clampShare =
      l.toroidClampLoss_W ? watts(*l.toroidClampLoss_W) : std::string();
  // The item's line carries what its verdict is read from: the clamp's share of the load.
  const std::string clamp =
      !l.toroidClampLoss_W       ? std::string(translate("нет запаса на выброс"))
      : l.toroidFitsWithoutClamp ? std::string(translate("ограничитель не нужен"))
                                 : formatText(translate("ограничитель %s (%s)"), clampShare,
                                              percent(l.toroidClampLossShare));
  lines.push_back(item(N_("4. Индуктивность рассеяния на торе"), l.verdict,
                       formatText(translate("%s (%s от L), %s"),
                                  microhenries(l.toroidLeakage_uH),
                                  percent(l.toroidLeakageShare), clamp),
                       ""));
  lines.push_back(detail(translate("по McLyman для слоистых обмоток"),
                         formatText(translate("%s (%s от L)"), microhenries(l.leakage_uH),
                                    percent(l.leakageShare))));
  lines.push_back(detail(translate("энергия за период при Umin"),
                         withUnit(l.toroidEnergy_uJ, 1, N_("мкДж"))));
  // The wording depends on whether the spike fits the allowance. The node capacitance is printed
  // so the spike figure can be traced to it.
  lines.push_back(detail(translate("выброс без ограничителя при Umax"),
                         formatText(l.toroidFitsWithoutClamp ? translate("%s на %s, в запасе")
                                                             : translate("%s на %s, больше запаса"),
                                    volts(l.toroidSpike_V),
                                    withUnit(l.nodeCapacitance_pF, 0, N_("пФ"))),
                         allowance));
  lines.push_back(detail(translate("мощность ограничителя"),
                         l.toroidClampLoss_W
                             ? formatText(translate("%s (%s от нагрузки)"), clampShare,
                                          percent(l.toroidClampLossShare))
                             : std::string(translate("нет запаса на выброс")),
                         allowance));
  // Times are kept in microseconds and shown in nanoseconds, so 0.25 µs prints as 250 нс.
  lines.push_back(detail(translate("передача тока при выключении / включении"),
                         withUnit(l.turnOffTime_us * 1000, 0, N_("нс")) + " / " +
                             withUnit(l.turnOnTime_us * 1000, 0, N_("нс"))));
}

void copperLines(const CopperConstantsCheck& c, std::vector<CheckLine>& lines) {
  // The item quotes the copper loss and its signed percentage difference. The classic column holds
  // the classic copper loss alone.
  lines.push_back(item(N_("5. Медь по IEC 60028"), c.verdict,
                       formatText(translate("потери в меди %s (%s)"), watts(c.copperLoss_W),
                                  signedPercent(c.difference_percent)),
                       watts(c.classicCopperLoss_W)));
  // One detail per present winding: resistance at 20 °C and copper loss by the check, with the
  // classic pair beside them.
  for (std::size_t i = 0; i < c.windings.size(); ++i) {
    const auto& w = c.windings[i];
    if (!w) continue;
    lines.push_back(detail(windingTitle(i),
                           "R20 " + ohms(w->resistance_ohm) + ", " + watts(w->copperLoss_W),
                           "R20 " + ohms(w->classicResistance_ohm) + ", " +
                               watts(w->classicCopperLoss_W)));
  }
}

void insulationLines(const InsulationCheck& c, std::vector<CheckLine>& lines) {
  // The figure is built in steps. First whether the windings fit, then the free hole when known,
  // then the fill by outer diameter.
  std::string figure = c.fits ? translate("укладывается") : translate("не укладывается");
  if (c.freeHoleDiameter_mm)
    figure = formatText(translate("%s, свободное отверстие %s"), figure,
                        millimetres(*c.freeHoleDiameter_mm));
  figure = formatText(translate("%s, заполнение по наружному диаметру %s"), figure,
                      percent(c.outerFill));
  // The classic figure mentions a hole only when a classic free hole is known; otherwise it gives
  // only the fill.
  const std::string classic =
      c.classicFreeHoleDiameter_mm
          ? formatText(translate("отверстие %s, заполнение %s"),
                       millimetres(*c.classicFreeHoleDiameter_mm), percent(c.classicOuterFill))
          : formatText(translate("заполнение %s"), percent(c.classicOuterFill));
  lines.push_back(item(N_("6. Тройная изоляция вторичных обмоток"), c.verdict, figure, classic));
  // The loop starts at 1, so the primary is never listed. Only secondaries that have an insulated
  // diameter get a line.
  for (std::size_t i = 1; i < c.outerDiameter_mm.size(); ++i) {
    if (!c.outerDiameter_mm[i]) continue;
    lines.push_back(detail(windingTitle(i), formatText(translate("провод в изоляции %s"),
                                                       millimetres(*c.outerDiameter_mm[i]))));
  }
}

// The help on the check, a paragraph to an entry, so that each is translated on its own.
constexpr const char* kCheckMethods[] = {
    N_("Проверка"),
    N_("После каждого расчета программа дает второе мнение о трансформаторе. Расчетными остаются "
    "классические цифры; Проверка их не меняет, а ставит свои рядом с ними. Ее цифры - лучшая "
    "оценка для обмоток на торе; рядом, для сравнения, даются учебные формулы для слоистых "
    "обмоток на каркасе. Каждый пункт получает оценку: «в норме», «внимание» или «не "
    "проходит». «Не проходит» ставится только за то, за что инженер сам отверг бы "
    "трансформатор: температура выше tdmax (или тепловой разгон), ограничитель выброса "
    "забирает больше 8 % мощности нагрузки (или запаса на выброс нет совсем), обмотка не "
    "укладывается."),
    N_("1. Эффект близости на торе. Rac/Rdc каждой обмотки по Dowell (P. L. Dowell, Effects of "
    "eddy currents in transformer windings, Proc. IEE 113(8), 1966): круглый провод - "
    "эквивалентная фольга h = 0,886·d, множитель слоя Δ = h·√η/δ. На торе виток лежит в "
    "отверстии, на двух торцах и снаружи, и коэффициент заполнения слоя η у каждой части свой: "
    "витки слоя расходятся по окружности 2πr, и вместе с ними в 1/r слабеет поле рассеяния. "
    "Поэтому η берется на радиусе каждой части (на торцах - по квадратуре Гаусса-Лежандра "
    "вдоль радиуса), а потери - по длине частей. Глубина проникновения δ - у меди IEC при "
    "температуре обмотки из пункта 3 (Fr считается при температуре окружающей среды и при "
    "tdmax и между ними берется по прямой). Ток - со своими фронтами: при выключении ключа "
    "индуктивность рассеяния передает ток Ipk выходам за время Ls·Ipk/(Uc - Uотр), при "
    "включении (если ток не прерывается) забирает k·Ipk обратно за Ls·k·Ipk/(U + Uотр). "
    "Гармоники Фурье этого тока складываются, пока неучтенный остаток квадрата действующего "
    "тока не станет меньше 0,1 %; остаток берется с коэффициентом следующей гармоники. "
    "Свыше Fr = 2 - «внимание»: обмотка греется как при плотности тока в 1,4 раза больше "
    "заданной, а годится ли это, решает температура. Если жилы одного витка легли в разные "
    "слои, сказано и это: токи в них делятся неравномерно. Учебная цифра рядом - Dowell по "
    "всему витку с заполнением отверстия, при 20 °C, с мгновенными фронтами."),
    N_("2. Потери в сердечнике при Umin, Unom и Umax. Таблица потерь серии, размах индукции "
    "L·ΔI/(N1·Ae) при каждом напряжении; называется худший случай, он и идет в пункт 3."),
    N_("3. Температура. Тепловой баланс намотанного тора: его наружный цилиндр, торцы и стенка "
    "оставшегося отверстия (отверстие - в той доле, которая видна снаружи), естественная "
    "конвекция (S. W. Churchill, H. H. S. Chu, Int. J. Heat Mass Transfer 18, 1975, для "
    "стенок; J. R. Lloyd, W. R. Moran, J. Heat Transfer 96, 1974, для торцов) и излучение с "
    "коэффициентом 0,9 (A. Van den Bossche, V. C. Valchev, Inductors and Transformers for "
    "Power Electronics, 2005). Сопротивление меди и глубина проникновения берутся при "
    "достигнутой температуре, и баланс решается до сходимости (0,01 К). Если потери растут "
    "с температурой быстрее, чем поверхность отдает тепло, равновесия нет: это «тепловой "
    "разгон». Вторая цифра - эмпирическое правило для торов ΔT = (P/A)^0,833 (P в мВт, A в "
    "см²) на той же поверхности; если выше предела только оно, ставится «внимание». Ограничитель "
    "выброса (пункт 4) стоит вне трансформатора и его не греет, но его мощность входит в КПД: "
    "показаны КПД трансформатора без него и вместе с ним. Для сравнения даются и учебные "
    "правила на поверхности расчета: правило программы ΔT = (P/S)^0,9 и (P/A)^0,833 с "
    "потерями учебной цифры пункта 1."),
    N_("4. Индуктивность рассеяния на торе - по энергии поля рассеяния. Поле между обмотками на "
    "торе окружное: по закону полного тока H = F/(2πr), где F - ампер-витки внутри радиуса r. "
    "Энергия ½μ0H² складывается по настоящим слоям раскладки в отверстии, на торцах, снаружи и "
    "на ребрах сердечника, неполный последний слой - по своему заполнению; Ls = 2W/I². Для "
    "тонкой однослойной обмотки это сводится к формуле W. T. McLyman (Transformer and Inductor "
    "Design Handbook, 3-е изд., 2004, гл. 17) с шириной b = le, которая дана рядом. С Ls "
    "даются энергия ½·Ls·Ipk², выброс Ipk·√(Ls/C) на емкость узла ключа C (задается в окне "
    "Проверки, по умолчанию 100 пФ - выходная емкость ключа на 600-800 В; у низковольтных "
    "ключей она в 3-10 раз больше) против запаса на выброс и мощность ограничителя, который "
    "держит ключ на пределе: (½·Ls·Ipk² - ½·C·ΔU²)·F·Uc/(Uc - Uотр), где ½·C·ΔU² - энергия, "
    "которая уходит на заряд емкости узла на запас ΔU до уровня ограничения (C. Basso, "
    "Switch-Mode Power Supplies: SPICE Simulations and Practical Designs, 2008, гл. 7; в "
    "классическом расчете этой поправки нет). До 4 % мощности нагрузки - в норме, "
    "до 8 % - «внимание», больше - «не проходит»."),
    N_("5. Медь по IEC 60028 (1925): 0,017241 Ом·мм²/м, α = 0,00393 1/К, рядом с классическими "
    "0,0175 и 0,00428."),
    N_("6. Только для сети: вторичные обмотки из провода с тройной изоляцией (IEC 62368-1, 2018, "
    "прил. J), толще на 0,2 мм, укладываются заново."),
    N_("7. Уточненный расчет перебирает на выбранной серии кольца от меньшего к большему, начиная "
    "с кольца на два типоразмера меньше выбранного автоматическим расчетом (на меньших не "
    "помещается нужная индуктивность), с заданным пакетом, а где ни одно кольцо с ним не "
    "проходит - с пакетом до 3 колец. На каждом кольце - число "
    "витков первичной обмотки по рабочей точке и на виток-два больше или меньше, где это "
    "закрывает слой; провод и число жил каждой обмотки в пределах плотности тока j, от одного "
    "толстого провода до жгута из жил тоньше глубины проникновения; три последовательности "
    "намотки. Каждый вариант - обычная оптимизация, которую оценивает Проверка. Выбирается "
    "наименьшее кольцо, на котором ни один пункт не «не проходит», заполнение не больше "
    "заданного, а жилы одного витка лежат в одном слое; из таких - вариант с наименьшими "
    "суммарными потерями: медь по Dowell при температуре обмотки, наибольшие потери в "
    "сердечнике в диапазоне питания и мощность ограничителя."),
    N_("8. Намотка и контроль в отчете. Витки укладываются заново целыми жгутами, с лентой между "
    "слоями и обмотками; отрезок - длина жилы по расчету и два вывода. Класс нагревостойкости "
    "эмали - по IEC 60317, не ниже допустимой температуры. L0 = AL·N² с допуском AL ±8 % "
    "(обычный допуск порошковых колец; в файле серии его нет), на 10 кГц при индукции 10 мТл; "
    "L под током - ±15 % (допуск AL и разброс спада проницаемости); рассеяние - оценка п. 4, "
    "до +30 %; сопротивление при 20 °C - медь по IEC 60028, ±10 % (допуск диаметра провода по "
    "IEC 60317-0-1 и длины витка). Для сети - испытание изоляции первичная - выходы 3000 В "
    "действующего, 50 Гц, 60 с (усиленная изоляция, IEC 62368-1:2018, 5.4.9)."),
    N_("9. Модель для SPICE. Индуктивность намагничивания - ток по потокосцеплению λ = L(H)·i с "
    "той же µ(H) на частоте F, что и в расчете (λ - интеграл напряжения на конденсаторе 1 Ф); "
    "рассеяние - по п. 4; сопротивления - при температуре расчета, добавка переменному току - "
    "звено R||L с изломом на F/3, дающее на F (Fr - 1)·Rdc; потери в магнитопроводе - резистор "
    "с потерями расчета при Umin (резистор растет с квадратом напряжения, сердечник - примерно со "
    "степенью 2,5 размаха индукции: при других напряжениях - оценка). Испытательная схема - без "
    "обратной связи, со скважностью расчета; ограничитель RCD с резистором по оценке Проверки."),
    N_("Чего модели не учитывают: потери от близости в обмотке без тока, лежащей в поле другой; "
    "неравномерное распределение тока между жилами; емкости обмоток; нагрев от соседних "
    "деталей и обдув."),
};

}  // namespace

// Above twice the limit, a finite temperature is shown as the capped bound with a runaway note.
// With a 120 °C limit, 300 °C reads "выше 240 °C (тепловой разгон)". A non-finite temperature, or
// a limit of zero or less, falls through to the plain value.
std::string checkTemperatureText(double temperature_C, double limit_C) {
  if (std::isfinite(temperature_C) && limit_C > 0 && temperature_C > 2 * limit_C)
    return formatText(translate("выше %s (тепловой разгон)"), withUnit(2 * limit_C, 0, "°C"));
  return celsius(temperature_C);
}

// Sections are added in their numbered order. An absent section adds nothing, and an empty check
// yields no lines.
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

// With no overall verdict from the check, the summary says no computation was made. Otherwise it
// names the verdict in words.
std::string checkSummary(const EngineeringCheck& check) {
  const std::optional<Verdict> verdict = check.verdict();
  if (!verdict) return translate("Проверка: нет расчета");
  return formatText(translate("Проверка: %s"), std::string(verdictText(*verdict)));
}

// Paragraphs are translated one by one and separated by blank lines, and the text ends with a
// single newline.
std::string checkMethodsText() {
  std::string text;
  for (const char* paragraph : kCheckMethods) {
    if (!text.empty()) text += "\n\n";
    text += translate(paragraph);
  }
  return text + "\n";
}

}  // namespace impulsor
