/*
 * Turns a design, its engineering check and its build sheet into display text: a verdict line, the
 * deciding figures, the winding table with its notes, and the rows of test values. buildVerdict
 * sorts findings into two lists, reasons against building and remarks, and the verdict follows
 * from which list is non-empty, with reasons against taking precedence. It reads the check through
 * presentCheck, so the verdict quotes the same titles and figures as the check window. Every
 * string is translated when the function runs. Units are marked with N_ and passed to withUnit,
 * which shows them in the current language. Small helpers format winding names, turn counts, layer
 * plans and tolerance bands.
 */
#include "build_presenter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "check_presenter.h"
#include "number_format.h"
#include "text_format.h"
#include "translation.h"
#include "window_rows.h"

namespace impulsor {

using i18n::N_;
using i18n::translate;

namespace {

// A primary wound in halves takes its name from kPrimaryHalfNames, indexed by section, so section
// must be a valid index there. An unsplit primary is just "Первичная", and any other winding is
// named as an output numbered by its winding index.
std::string windingName(int winding, int section, bool inHalves) {
  if (winding == kPrimary)
    return std::string(inHalves ? translate(kPrimaryHalfNames[static_cast<std::size_t>(section)])
                                : translate("Первичная"));
  return formatText(translate("Выход %d"), winding);
}

// The test value of a winding's resistance, by the winding.
std::string resistanceOf(int winding) {
  return winding == kPrimary ? translate("Сопротивление первичной обмотки")
                             : formatText(translate("Сопротивление обмотки выхода %d"), winding);
}

// Why a winding could not be laid, by the winding.
std::string doesNotFit(int winding) {
  return winding == kPrimary ? translate("первичная обмотка не помещается в окне")
                             : formatText(translate("обмотка выхода %d не помещается в окне"),
                                          winding);
}

// Units go to withUnit as the Russian writes them, marked for the catalog: withUnit shows them
// in the program's language.
std::string inductanceText(double uH) {
  // From 1000 µH upward the value is shown in mH with three decimals, so 1077 µH becomes 1.077
  // мГн. Below 10 µH it gets two decimals, otherwise one. A non-finite value fails the isfinite
  // test and stays in µH.
  if (std::isfinite(uH) && uH >= 1000) return withUnit(uH / 1000, 3, N_("мГн"));
  return withUnit(uH, uH < 10 ? 2 : 1, N_("мкГн"));
}

// "194 вит.": a count of turns, or a plan of them.
std::string turnsText(const std::string& turns) { return formatText(translate("%s вит."), turns); }
// The count is rounded to whole turns by formatting with zero decimals before the "вит." suffix is
// added.
std::string turnsText(double turns) { return turnsText(formatFixed(turns, 0)); }

// The item's title without its number: "Температура по сумме потерь".
std::string itemName(const std::string& title) {
  // A number prefix is stripped only when ". " starts within the first four characters. "3.
  // Температура по сумме потерь" loses its "3. ", while a title whose first ". " comes later is
  // kept whole.
  const auto dot = title.find(". ");
  return dot != std::string::npos && dot < 4 ? title.substr(dot + 2) : title;
}

// Why a computation stopped before a design, in words.
std::string stoppedBecause(Status status) {
  // Each status that stops a computation maps to its reason in words. Complete and TooHot are not
  // stopping reasons here, so they fall through to the generic "not finished" text.
  switch (status) {
    case Status::PrimaryDoesNotFit:
    case Status::Output1DoesNotFit:
    case Status::Output2DoesNotFit:
    case Status::Output3DoesNotFit:
      // This relies on the four DoesNotFit statuses being declared consecutively in winding order.
      // The offset from PrimaryDoesNotFit is then the winding index that doesNotFit names: 0 for
      // the primary, 1 to 3 for the outputs.
      return doesNotFit(static_cast<int>(status) - static_cast<int>(Status::PrimaryDoesNotFit));
    case Status::TransistorDrop:
      return translate("падение напряжения на ключе слишком велико");
    case Status::FieldTooHigh:
      return translate("напряженность поля выше допустимой для материала");
    case Status::NoSecondaryTurn:
      return translate("на вторичную обмотку не приходится целого витка");
    case Status::NoPrimaryTurn:
      return translate("на первичную обмотку не приходится целого витка");
    case Status::NoLossData:
      return translate("нет данных о потерях в магнитопроводе");
    case Status::InputRefused:
      return translate("исходные данные не приняты");
    case Status::WindowOverfilled:
      return translate("обмотки не помещаются в окне");
    case Status::Complete:
    case Status::TooHot:
      break;
  }
  return translate("расчет не завершен");
}

// Names the lead a winding starts or ends on, as the build table prints it. A value outside the
// listed terminals yields an empty string.
std::string terminalText(Terminal terminal) {
  switch (terminal) {
    case Terminal::Supply:
      return translate("+ питания");
    case Terminal::Switch:
      return translate("ключ");
    case Terminal::NextHalf:
      return translate("к 2-й половине");
    case Terminal::PreviousHalf:
      return translate("от 1-й половины");
    case Terminal::OutputReturn:
      return translate("общий провод");
    case Terminal::Rectifier:
      return translate("анод диода");
  }
  return {};
}

// Whole turns per layer, runs of equal layers shortened: "2 × 52 + 13 вит.".
std::string layerPlan(const std::vector<int>& turns) {
  // Only adjacent equal layers merge into a run. {52, 52, 13} gives "2 × 52 + 13", then the turns
  // suffix, while {52, 13, 52} gives "52 + 13 + 52".
  std::string text;
  for (std::size_t i = 0; i < turns.size();) {
    std::size_t run = 1;
    while (i + run < turns.size() && turns[i + run] == turns[i]) ++run;
    if (!text.empty()) text += " + ";
    text += run > 1 ? std::to_string(run) + " × " + std::to_string(turns[i])
                    : std::to_string(turns[i]);
    i += run;
  }
  return turnsText(text);
}

// The enamel's thermal class (IEC 60317) that covers the engineer's temperature limit; the check
// fails a design whose winding gets hotter than that.
int thermalClass(const Design& d) {
  // With no inputs the limit is 0, which picks the lowest class, 130. A limit of 140 °C picks 155,
  // and any limit above 200 °C picks 220.
  const double limit = d.inputs ? d.inputs->tdmax : 0;
  for (const int c : {130, 155, 180, 200}) {
    if (limit <= c) return c;
  }
  return 220;
}

// The band in one unit when both bounds share it, "4.432 ... 5.203 мГн"; each bound with its own
// unit when the band crosses from one to the next, "920.2 мкГн ... 1.077 мГн".
std::string band(const Band& b, std::string (*text)(double)) {
  // The unit is taken as the text after each string's last space. So text must put its unit last,
  // after a space, for the comparison and the trimming to work.
  const std::string least = text(b.least);
  const std::string most = text(b.most);
  const auto unitOf = [](const std::string& t) { return t.substr(t.rfind(' ') + 1); };
  if (unitOf(least) != unitOf(most)) return least + " ... " + most;
  // With a shared unit, only the lower bound loses its unit. The upper bound keeps it, so the unit
  // appears once at the end.
  return least.substr(0, least.rfind(' ')) + " ... " + most;
}

// A share of 0.08 prints as "±8 %": the value is multiplied by 100 and rounded to a whole percent.
std::string percentOf(double share) { return "±" + formatFixed(share * 100, 0) + " %"; }

}  // namespace

// These keys are fixed ASCII, independent of the program's language. A value outside the enum
// yields an empty view.
std::string_view buildVerdictKey(BuildVerdict verdict) {
  switch (verdict) {
    case BuildVerdict::Build:
      return "build";
    case BuildVerdict::BuildWithRemarks:
      return "remarks";
    case BuildVerdict::DoNotBuild:
      return "doNotBuild";
  }
  return {};
}

// Reasons against building go to "against" and reservations go to "remarks". A single entry in
// "against" makes the verdict DoNotBuild, whatever the remarks say.
VerdictLine buildVerdict(const Design& d, std::optional<Status> status,
                         const EngineeringCheck& check, const std::optional<BuildSheet>& sheet) {
  VerdictLine v;
  std::vector<std::string> against, remarks;
  // Without an efficiency there is no finished design. Exactly one reason is then chosen, in
  // priority order: inputs not accepted, then the first winding whose layout did not fit, then the
  // computation's status, then a generic "not finished".
  if (!d.efficiency_percent) {
    // A design keeps the inputs as numbers once the computation took them; a winding the layout
    // could not place is the reason whichever computation laid it.
    std::optional<std::string> reason;
    if (!d.inputs) reason = translate("исходные данные не приняты");
    // The loop also stops as soon as a reason has been found, so only the lowest-numbered winding
    // that does not fit is reported.
    for (int w = 0; w < 4 && !reason; ++w) {
      const WindingDesign& winding = d.windings[static_cast<std::size_t>(w)];
      if (winding.laid && !winding.laid->fits) reason = doesNotFit(w);
    }
    if (!reason) reason = status ? stoppedBecause(*status) : translate("расчет не завершен");
    against.push_back(*reason);
  } else {
    // The overfilled window is reported only when the fill factor value itself is present, since
    // its figure is quoted in the reason.
    if (d.overLimits.fillFactor && present(d.fillFactor))
      against.push_back(formatText(translate("коэффициент заполнения окна %s выше допустимого %s"),
                                   formatFixed(*d.fillFactor, 3), formatFixed(d.inputs->ko, 3)));
    if (d.overLimits.noSpikeAllowance)
      against.push_back(
          translate("нет запаса напряжения ключа на выброс от индуктивности рассеяния"));
    for (const CheckLine& line : presentCheck(check)) {
      // Detail lines carry no verdict and are skipped, along with lines judged Ok. A Fails verdict
      // goes against building, and every other verdict becomes a remark.
      if (line.detail || !line.verdict || *line.verdict == Verdict::Ok) continue;
      const std::string reason = itemName(line.title) + " - " + line.figure;
      (*line.verdict == Verdict::Fails ? against : remarks).push_back(reason);
    }
    const bool checkTemperatureFails =
        check.temperature && check.temperature->verdict == Verdict::Fails;
    // The classic temperature remark is added only when the check's own temperature item has not
    // already failed. This keeps the same overheating from being reported twice, once as a reason
    // against and once as a remark.
    if (d.overLimits.temperature && !checkTemperatureFails && present(d.temperature_C))
      remarks.push_back(
          formatText(translate("классическая оценка температуры %s выше допустимой %s"),
                     withUnit(*d.temperature_C, 1, "°C"), withUnit(d.inputs->tdmax, 0, "°C")));
    if (d.overLimits.primaryDensity)
      remarks.push_back(translate("плотность тока в первичной обмотке выше заданной"));
    // The density flags are indexed 0 to 2 but named as outputs 1 to 3.
    for (int o = 0; o < 3; ++o) {
      if (d.overLimits.outputDensity[static_cast<std::size_t>(o)])
        remarks.push_back(
            formatText(translate("плотность тока в обмотке выхода %d выше заданной"), o + 1));
    }
    // Only the first sheet winding that does not fit adds a reason; the break keeps further ones
    // from repeating it.
    if (sheet) {
      for (const WindingBuild& b : sheet->windings) {
        if (!b.fits) {
          against.push_back(
              formatText(translate("%s: целые витки с изоляцией не помещаются в окне"),
                         windingName(b.winding, b.section, b.inHalves)));
          break;
        }
      }
    }
  }
  // Reasons against replace the remarks entirely, so a DoNotBuild line never lists the remarks.
  if (!against.empty()) {
    v.verdict = BuildVerdict::DoNotBuild;
    v.reasons = against;
  } else if (!remarks.empty()) {
    v.verdict = BuildVerdict::BuildWithRemarks;
    v.reasons = remarks;
  } else {
    v.verdict = BuildVerdict::Build;
  }
  std::string joined;
  // Reasons are joined with "; ". Two remarks a and b give the text "Можно изготавливать, но: a;
  // b.".
  for (const std::string& r : v.reasons) joined += (joined.empty() ? "" : "; ") + r;
  switch (v.verdict) {
    case BuildVerdict::Build:
      v.text = translate("Можно изготавливать.");
      break;
    case BuildVerdict::BuildWithRemarks:
      v.text = formatText(translate("Можно изготавливать, но: %s."), joined);
      break;
    case BuildVerdict::DoNotBuild:
      v.text = formatText(translate("Не изготавливать: %s."), joined);
      break;
  }
  return v;
}

// Each figure is added only when the data behind it is present, so a stopped design can yield
// fewer lines or none.
std::vector<std::string> decidingFigures(const Design& d, const EngineeringCheck& check) {
  std::vector<std::string> figures;
  const WindingDesign& p = d.windings[kPrimary];
  if (present(d.L_uH) && present(p.turns)) {
    // Turns are numbered N1 for the primary and N2 to N4 for outputs 1 to 3, which is why the name
    // uses o + 1. Example: "L = 1.077 мГн, N1 = 194 вит., N2 = 12 вит.".
    std::string turns = "N1 = " + turnsText(*p.turns);
    for (int o = 1; o <= 3; ++o) {
      const WindingDesign& w = d.windings[static_cast<std::size_t>(o)];
      if (present(w.turns)) turns += ", N" + std::to_string(o + 1) + " = " + turnsText(*w.turns);
    }
    figures.push_back("L = " + inductanceText(*d.L_uH) + ", " + turns);
  }
  // The switch's peak current comes first. Each output with a peak current is then appended
  // through the same "%s, выхода %d %s" pattern, so the line grows one output at a time.
  if (present(d.peakCurrent_A)) {
    const char* amperes = N_("А");
    std::string currents = formatText(translate("Пиковый ток: ключа %s"),
                                      withUnit(*d.peakCurrent_A, 3, amperes));
    for (int o = 1; o <= 3; ++o) {
      const WindingDesign& w = d.windings[static_cast<std::size_t>(o)];
      if (present(w.peakCurrent_A))
        currents = formatText(translate("%s, выхода %d %s"), currents, o,
                              withUnit(*w.peakCurrent_A, 3, amperes));
    }
    figures.push_back(formatText(translate("%s (при Umin)"), currents));
  }
  // Three clamp cases, checked in this order. If the spike fits the allowance, no clamp is needed.
  // If a clamp loss is known, the clamp voltage is the reflected voltage plus the allowance.
  // Otherwise there is no voltage allowance at all.
  if (check.leakage && present(d.reflectedVoltage_V)) {
    const LeakageCheck& l = *check.leakage;
    const char* volts = N_("В");
    if (l.toroidFitsWithoutClamp) {
      figures.push_back(
          formatText(translate("Ограничитель: выброс %s помещается в запас %s и без него"),
                     withUnit(l.toroidSpike_V, 0, volts), withUnit(l.allowance_V, 0, volts)));
    } else if (l.toroidClampLoss_W) {
      figures.push_back(formatText(translate("Ограничитель: напряжение %s, мощность %s"),
                                   withUnit(*d.reflectedVoltage_V + l.allowance_V, 0, volts),
                                   withUnit(*l.toroidClampLoss_W, 2, N_("Вт"))));
    } else {
      figures.push_back(translate("Ограничитель: нет запаса напряжения ключа"));
    }
  }
  // Only windings the proximity check computed appear. The primary is named "первичная" and
  // outputs by their winding index, and the whole line is dropped when none is present.
  if (check.proximity) {
    std::string fr;
    for (int w = 0; w < 4; ++w) {
      const auto& item = check.proximity->windings[static_cast<std::size_t>(w)];
      if (!item) continue;
      const std::string factor = formatFixed(item->toroidFactor, 2);
      fr += (fr.empty() ? "" : ", ") +
            (w == kPrimary ? formatText(translate("первичная %s"), factor)
                           : formatText(translate("выход %d %s"), w, factor));
    }
    if (!fr.empty())
      figures.push_back(formatText(translate("Rac/Rdc (Fr) с учетом близости: %s"), fr));
  }
  if (check.temperature) {
    const TemperatureCheck& t = *check.temperature;
    // A missing balance temperature means no thermal equilibrium was found, so "thermal runaway"
    // is shown instead of a number.
    std::string temperature = formatText(
        translate("Температура по проверке: %s при пределе %s"),
        t.balanceTemperature_C ? checkTemperatureText(*t.balanceTemperature_C, t.limit_C)
                               : std::string(translate("тепловой разгон")),
        withUnit(t.limit_C, 0, "°C"));
    // The efficiency with the clamp is appended only when positive. A zero value leaves the
    // temperature line alone.
    if (t.efficiencyWithClamp_percent > 0)
      temperature = formatText(translate("%s; КПД с ограничителем %s"), temperature,
                               withUnit(t.efficiencyWithClamp_percent, 1, "%"));
    figures.push_back(temperature);
  }
  return figures;
}

// Rows follow the sheet's winding order, the order they are laid. The enamel class is computed
// once from the design's temperature limit and printed on every enamelled row.
BuildText presentBuild(const BuildSheet& sheet, const Design& d) {
  BuildText text;
  const int heatClass = thermalClass(d);
  bool partial = false, triple = false;
  for (const WindingBuild& b : sheet.windings) {
    BuildRow row;
    row.name = windingName(b.winding, b.section, b.inHalves);
    row.start = "• " + terminalText(b.start);
    row.finish = terminalText(b.finish);
    // Reads as turns × strands × bare diameter, for example "194 вит. × 1 × 0.25 мм".
    row.turns = turnsText(b.turns) + " × " + std::to_string(b.strands) + " × " +
                formatDiameter(b.bareDiameter_mm) + " " + translate("мм");
    row.wire = b.tripleInsulated
                   ? formatText(translate("%s мм, тройная изоляция"),
                                formatDiameter(b.insulatedDiameter_mm))
                   : formatText(translate("%s мм, эмаль, кл. %d"),
                                formatDiameter(b.insulatedDiameter_mm), heatClass);
    row.cut = withUnit(b.cutLength_m, 3, N_("м"));
    // A winding with no layer plan shows a dash instead of a plan.
    row.layers = b.turnsPerLayer.empty() ? std::string("—") : layerPlan(b.turnsPerLayer);
    if (!b.fits) row.remarks.push_back(translate("целые витки с изоляцией не помещаются в окне"));
    if (b.bundlesSplit)
      row.remarks.push_back(translate("в расчете жилы витка переходят в следующий слой; мотайте "
                                      "целыми витками по плану"));
    if (b.loneLastTurn)
      row.remarks.push_back(formatText(translate("последний слой - %s: распределите по всей "
                                                 "окружности"),
                                       turnsText(b.lastLayerTurns)));
    // These flags collect across all windings. A partial last layer anywhere, or triple-insulated
    // wire on any winding, adds the matching note under the table once.
    partial = partial || b.lastLayerTurns > 0;
    triple = triple || b.tripleInsulated;
    text.rows.push_back(std::move(row));
  }
  const char* millimetres = N_("мм");
  text.notes.push_back(translate(
      "Все обмотки мотаются в одну сторону: провод входит в отверстие сверху, кольцо "
      "поворачивается по часовой стрелке (вид сверху). Начала обмоток (•) - одноименные выводы: "
      "начало первичной - к плюсу питания, начала выходов - к их общему проводу."));
  text.notes.push_back(
      formatText(translate("Длина отрезка - на один провод (жилу) с выводами по %s с каждого "
                           "конца."),
                 withUnit(sheet.leadLength_mm, 0, millimetres)));
  std::string tape =
      formatText(translate("Изоляция: по слою ленты толщиной %s между слоями, между обмотками и "
                           "поверх последней, всего %d слоев; край кольца - его покрытие."),
                 withUnit(sheet.tape_mm, 3, millimetres), sheet.tapeWraps);
  // The free hole is appended to the tape note only when the sheet knows it.
  if (sheet.freeHoleWithTape_mm)
    tape = formatText(translate("%s Отверстие после намотки с изоляцией: %s."), tape,
                      withUnit(*sheet.freeHoleWithTape_mm, 1, millimetres));
  text.notes.push_back(tape);
  if (partial)
    text.notes.push_back(translate("Неполный слой укладывайте равномерно по всей окружности."));
  if (triple)
    text.notes.push_back(translate(
        "Выходы - провод с тройной изоляцией (IEC 62368-1, прил. J): "
        "усиленная изоляция от сети; лента между обмотками - функциональная."));
  return text;
}

// Rows come in a fixed order. L0 and polarity always appear. Biased L appears only with a positive
// nominal, leakage and hipot only when present, then one resistance row per winding and one ratio
// row per eligible output.
std::vector<TestRow> presentTests(const BuildSheet& sheet, const Design& d) {
  const TestValues& t = sheet.tests;
  const char* kilohertz = N_("кГц");
  std::vector<TestRow> rows;
  rows.push_back(
      {translate("Индуктивность первичной L0"),
       formatText(translate("%s, до %s, без смещения"),
                  withUnit(t.L0Frequency_kHz, 0, kilohertz),
                  withUnit(t.L0Voltage_V, 2, N_("В"))),
       inductanceText(t.L0_uH.nominal),
       formatText(translate("%s (допуск AL): %s"), percentOf(kAlTolerance),
                  band(t.L0_uH, inductanceText))});
  // A non-positive nominal means no biased inductance was given, so the row is left out.
  if (t.L_uH.nominal > 0)
    rows.push_back({translate("Индуктивность первичной L"),
                    formatText(translate("%s, подмагничивание %s"),
                               withUnit(t.LFrequency_kHz, 0, kilohertz),
                               withUnit(t.biasCurrent_A, 3, N_("А"))),
                    inductanceText(t.L_uH.nominal),
                    percentOf(kBiasedInductanceTolerance) + ": " + band(t.L_uH, inductanceText)});
  // The leakage tolerance is shown as an upper bound only, with the estimate's percentage beside
  // it.
  if (t.leakage_uH)
    rows.push_back({translate("Индуктивность рассеяния"),
                    formatText(translate("выходы замкнуты, %s"),
                               withUnit(t.LFrequency_kHz, 0, kilohertz)),
                    inductanceText(t.leakage_uH->nominal),
                    formatText(translate("не более %s (оценка %s)"),
                               inductanceText(t.leakage_uH->most),
                               percentOf(kLeakageTolerance))});
  for (const WindingResistanceTest& r : t.resistances)
    rows.push_back({resistanceOf(r.winding), translate("20 °C, с выводами"),
                    resistanceText(r.resistance_ohm.nominal),
                    percentOf(kResistanceTolerance) + ": " +
                        band(r.resistance_ohm, resistanceText)});
  // A primary without turns gives N1 = 0 in the ratio rows.
  const double N1 = d.windings[kPrimary].turns.value_or(0);
  std::size_t ratio = 0;
  // The ratio index advances only for outputs with turns and a wire row, and the loop stops when
  // turnsRatios runs out. So the k-th ratio is paired with the k-th such output, and the sheet
  // must list its ratios in that same order.
  for (int o = 1; o <= 3 && ratio < t.turnsRatios.size(); ++o) {
    const WindingDesign& w = d.windings[static_cast<std::size_t>(o)];
    if (!present(w.turns) || !w.wireRow) continue;
    rows.push_back({formatText(translate("Коэф. трансформации N1/N%d"), o + 1),
                    formatText(translate("по напряжениям, %s"),
                               withUnit(kTestFrequency_kHz, 0, kilohertz)),
                    formatFixed(N1, 0) + " : " + formatFixed(*w.turns, 0) + " = " +
                        formatFixed(t.turnsRatios[ratio++], 3),
                    "±1 %"});
  }
  rows.push_back({translate("Полярность"), translate("импульс + на начало первичной (•)"),
                  translate("+ на выходах (•)"), "—"});
  if (t.hipot)
    rows.push_back({translate("Прочность изоляции перв. - вых."),
                    formatText(translate("%s, %s, выходы соединены вместе"),
                               withUnit(t.hipot->frequency_Hz, 0, N_("Гц")),
                               withUnit(t.hipot->duration_s, 0, N_("с"))),
                    formatText(translate("%s (действующее)"),
                               withUnit(t.hipot->voltage_V, 0, N_("В"))),
                    translate("без пробоя (IEC 62368-1:2018, 5.4.9)")});
  return rows;
}

}  // namespace impulsor
