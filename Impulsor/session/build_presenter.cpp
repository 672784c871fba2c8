#include "build_presenter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "check_presenter.h"
#include "number_format.h"
#include "window_rows.h"

namespace impulsor {

namespace {

std::string windingName(int winding, int section, bool inHalves) {
  if (winding == kPrimary)
    return inHalves ? std::string(kPrimaryHalfNames[static_cast<std::size_t>(section)])
                    : "Первичная";
  return "Выход " + std::to_string(winding);
}

// In the genitive, after "обмотка" or "сопротивление".
std::string windingOf(int winding) {
  return winding == kPrimary ? "первичной обмотки" : "обмотки выхода " + std::to_string(winding);
}

std::string inductanceText(double uH) {
  if (std::isfinite(uH) && uH >= 1000) return withUnit(uH / 1000, 3, "мГн");
  return withUnit(uH, uH < 10 ? 2 : 1, "мкГн");
}

std::string turnsText(double turns) { return formatFixed(turns, 0) + " вит."; }

// The item's title without its number: "Температура по сумме потерь".
std::string itemName(const std::string& title) {
  const auto dot = title.find(". ");
  return dot != std::string::npos && dot < 4 ? title.substr(dot + 2) : title;
}

// Why a computation stopped before a design, in words.
std::string stoppedBecause(Status status) {
  switch (status) {
    case Status::PrimaryDoesNotFit:
      return "первичная обмотка не помещается в окне";
    case Status::Output1DoesNotFit:
    case Status::Output2DoesNotFit:
    case Status::Output3DoesNotFit:
      return "обмотка выхода " +
             std::to_string(static_cast<int>(status) - static_cast<int>(Status::PrimaryDoesNotFit)) +
             " не помещается в окне";
    case Status::TransistorDrop:
      return "падение напряжения на ключе слишком велико";
    case Status::FieldTooHigh:
      return "напряженность поля выше допустимой для материала";
    case Status::NoSecondaryTurn:
      return "на вторичную обмотку не приходится целого витка";
    case Status::NoPrimaryTurn:
      return "на первичную обмотку не приходится целого витка";
    case Status::NoLossData:
      return "нет данных о потерях в магнитопроводе";
    case Status::InputRefused:
      return "исходные данные не приняты";
    case Status::WindowOverfilled:
      return "обмотки не помещаются в окне";
    case Status::Complete:
    case Status::TooHot:
      break;
  }
  return "расчет не завершен";
}

std::string terminalText(Terminal terminal) {
  switch (terminal) {
    case Terminal::Supply:
      return "+ питания";
    case Terminal::Switch:
      return "ключ";
    case Terminal::NextHalf:
      return "к 2-й половине";
    case Terminal::PreviousHalf:
      return "от 1-й половины";
    case Terminal::OutputReturn:
      return "общий провод";
    case Terminal::Rectifier:
      return "анод диода";
  }
  return {};
}

// Whole turns per layer, runs of equal layers shortened: "2 × 52 + 13 вит.".
std::string layerPlan(const std::vector<int>& turns) {
  std::string text;
  for (std::size_t i = 0; i < turns.size();) {
    std::size_t run = 1;
    while (i + run < turns.size() && turns[i + run] == turns[i]) ++run;
    if (!text.empty()) text += " + ";
    text += run > 1 ? std::to_string(run) + " × " + std::to_string(turns[i])
                    : std::to_string(turns[i]);
    i += run;
  }
  return text + " вит.";
}

// The enamel's thermal class (IEC 60317) that covers the engineer's temperature limit; the check
// fails a design whose winding gets hotter than that.
int thermalClass(const Design& d) {
  const double limit = d.inputs ? d.inputs->tdmax : 0;
  for (const int c : {130, 155, 180, 200}) {
    if (limit <= c) return c;
  }
  return 220;
}

// The band in the unit of its nominal value: "4.432 ... 5.203 мГн".
std::string band(const Band& b, std::string (*text)(double)) {
  const std::string nominal = text(b.nominal);
  const std::string unit = nominal.substr(nominal.rfind(' ') + 1);
  const auto number = [&](double value) {
    const std::string t = text(value);
    // A bound that falls into another unit than the nominal keeps its own.
    return t.substr(t.rfind(' ') + 1) == unit ? t.substr(0, t.rfind(' ')) : t;
  };
  return number(b.least) + " ... " + number(b.most) + " " + unit;
}

std::string percentOf(double share) { return "±" + formatFixed(share * 100, 0) + " %"; }

}  // namespace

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

VerdictLine buildVerdict(const Design& d, std::optional<Status> status,
                         const EngineeringCheck& check, const std::optional<BuildSheet>& sheet) {
  VerdictLine v;
  std::vector<std::string> against, remarks;
  if (!d.efficiency_percent) {
    // A design keeps the inputs as numbers once the computation took them; a winding the layout
    // could not place is the reason whichever computation laid it.
    std::optional<std::string> reason;
    if (!d.inputs) reason = "исходные данные не приняты";
    for (int w = 0; w < 4 && !reason; ++w) {
      const WindingDesign& winding = d.windings[static_cast<std::size_t>(w)];
      if (winding.laid && !winding.laid->fits)
        reason = (w == kPrimary ? std::string("первичная обмотка")
                                : "обмотка выхода " + std::to_string(w)) +
                 " не помещается в окне";
    }
    if (!reason) reason = status ? stoppedBecause(*status) : "расчет не завершен";
    against.push_back(*reason);
  } else {
    if (d.overLimits.fillFactor && present(d.fillFactor))
      against.push_back("коэффициент заполнения окна " + formatFixed(*d.fillFactor, 3) +
                        " выше допустимого " + formatFixed(d.inputs->ko, 3));
    if (d.overLimits.noSpikeAllowance)
      against.push_back("нет запаса напряжения ключа на выброс от индуктивности рассеяния");
    for (const CheckLine& line : presentCheck(check)) {
      if (line.detail || !line.verdict || *line.verdict == Verdict::Ok) continue;
      const std::string reason = itemName(line.title) + " - " + line.figure;
      (*line.verdict == Verdict::Fails ? against : remarks).push_back(reason);
    }
    const bool checkTemperatureFails =
        check.temperature && check.temperature->verdict == Verdict::Fails;
    if (d.overLimits.temperature && !checkTemperatureFails && present(d.temperature_C))
      remarks.push_back("классическая оценка температуры " + withUnit(*d.temperature_C, 1, "°C") +
                        " выше допустимой " + withUnit(d.inputs->tdmax, 0, "°C"));
    if (d.overLimits.primaryDensity)
      remarks.push_back("плотность тока в первичной обмотке выше заданной");
    for (int o = 0; o < 3; ++o) {
      if (d.overLimits.outputDensity[static_cast<std::size_t>(o)])
        remarks.push_back("плотность тока в обмотке выхода " + std::to_string(o + 1) +
                          " выше заданной");
    }
    if (sheet) {
      for (const WindingBuild& b : sheet->windings) {
        if (!b.fits) {
          against.push_back(windingName(b.winding, b.section, b.inHalves) +
                            ": целые витки с изоляцией не помещаются в окне");
          break;
        }
      }
    }
  }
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
  for (const std::string& r : v.reasons) joined += (joined.empty() ? "" : "; ") + r;
  switch (v.verdict) {
    case BuildVerdict::Build:
      v.text = "Можно изготавливать.";
      break;
    case BuildVerdict::BuildWithRemarks:
      v.text = "Можно изготавливать, но: " + joined + ".";
      break;
    case BuildVerdict::DoNotBuild:
      v.text = "Не изготавливать: " + joined + ".";
      break;
  }
  return v;
}

std::vector<std::string> decidingFigures(const Design& d, const EngineeringCheck& check) {
  std::vector<std::string> figures;
  const WindingDesign& p = d.windings[kPrimary];
  if (present(d.L_uH) && present(p.turns)) {
    std::string turns = "N1 = " + turnsText(*p.turns);
    for (int o = 1; o <= 3; ++o) {
      const WindingDesign& w = d.windings[static_cast<std::size_t>(o)];
      if (present(w.turns)) turns += ", N" + std::to_string(o + 1) + " = " + turnsText(*w.turns);
    }
    figures.push_back("L = " + inductanceText(*d.L_uH) + ", " + turns);
  }
  if (present(d.peakCurrent_A)) {
    std::string currents = "Пиковый ток: ключа " + withUnit(*d.peakCurrent_A, 3, "А");
    for (int o = 1; o <= 3; ++o) {
      const WindingDesign& w = d.windings[static_cast<std::size_t>(o)];
      if (present(w.peakCurrent_A))
        currents += ", выхода " + std::to_string(o) + " " + withUnit(*w.peakCurrent_A, 3, "А");
    }
    figures.push_back(currents + " (при Umin)");
  }
  if (check.leakage && present(d.reflectedVoltage_V)) {
    const LeakageCheck& l = *check.leakage;
    std::string clamp = "Ограничитель: ";
    if (l.toroidFitsWithoutClamp) {
      clamp += "выброс " + withUnit(l.toroidSpike_V, 0, "В") + " помещается в запас " +
               withUnit(l.allowance_V, 0, "В") + " и без него";
    } else if (l.toroidClampLoss_W) {
      clamp += "напряжение " + withUnit(*d.reflectedVoltage_V + l.allowance_V, 0, "В") +
               ", мощность " + withUnit(*l.toroidClampLoss_W, 2, "Вт");
    } else {
      clamp += "нет запаса напряжения ключа";
    }
    figures.push_back(clamp);
  }
  if (check.proximity) {
    std::string fr;
    for (int w = 0; w < 4; ++w) {
      const auto& item = check.proximity->windings[static_cast<std::size_t>(w)];
      if (!item) continue;
      fr += (fr.empty() ? "" : ", ") +
            (w == kPrimary ? std::string("первичная") : "выход " + std::to_string(w)) + " " +
            formatFixed(item->toroidFactor, 2);
    }
    if (!fr.empty()) figures.push_back("Rac/Rdc (Fr) с учетом близости: " + fr);
  }
  if (check.temperature) {
    const TemperatureCheck& t = *check.temperature;
    std::string temperature = "Температура по проверке: ";
    temperature += t.balanceTemperature_C
                       ? checkTemperatureText(*t.balanceTemperature_C, t.limit_C)
                       : std::string("тепловой разгон");
    temperature += " при пределе " + withUnit(t.limit_C, 0, "°C");
    if (t.efficiencyWithClamp_percent > 0)
      temperature += "; КПД с ограничителем " + withUnit(t.efficiencyWithClamp_percent, 1, "%");
    figures.push_back(temperature);
  }
  return figures;
}

BuildText presentBuild(const BuildSheet& sheet, const Design& d) {
  BuildText text;
  const int heatClass = thermalClass(d);
  bool partial = false, triple = false;
  for (const WindingBuild& b : sheet.windings) {
    BuildRow row;
    row.name = windingName(b.winding, b.section, b.inHalves);
    row.start = "• " + terminalText(b.start);
    row.finish = terminalText(b.finish);
    row.turns = turnsText(b.turns) + " × " + std::to_string(b.strands) + " × " +
                formatDiameter(b.bareDiameter_mm) + " мм";
    row.wire = formatDiameter(b.insulatedDiameter_mm) + " мм, " +
               (b.tripleInsulated ? std::string("тройная изоляция")
                                  : "эмаль, кл. " + std::to_string(heatClass));
    row.cut = withUnit(b.cutLength_m, 3, "м");
    row.layers = b.turnsPerLayer.empty() ? std::string("—") : layerPlan(b.turnsPerLayer);
    if (!b.fits) row.remarks.push_back("целые витки с изоляцией не помещаются в окне");
    if (b.bundlesSplit)
      row.remarks.push_back("в расчете жилы витка переходят в следующий слой; мотайте целыми "
                            "витками по плану");
    if (b.loneLastTurn)
      row.remarks.push_back("последний слой - " + turnsText(b.lastLayerTurns) +
                            ": распределите по всей окружности");
    partial = partial || b.lastLayerTurns > 0;
    triple = triple || b.tripleInsulated;
    text.rows.push_back(std::move(row));
  }
  text.notes.push_back(
      "Все обмотки мотаются в одну сторону: провод входит в отверстие сверху, кольцо "
      "поворачивается по часовой стрелке (вид сверху). Начала обмоток (•) - одноименные выводы: "
      "начало первичной - к плюсу питания, начала выходов - к их общему проводу.");
  text.notes.push_back("Длина отрезка - на один провод (жилу) с выводами по " +
                       withUnit(sheet.leadLength_mm, 0, "мм") + " с каждого конца.");
  std::string tape = "Изоляция: по слою ленты толщиной " + withUnit(sheet.tape_mm, 3, "мм") +
                     " между слоями, между обмотками и поверх последней, всего " +
                     std::to_string(sheet.tapeWraps) + " слоев; край кольца - его покрытие.";
  if (sheet.freeHoleWithTape_mm)
    tape += " Отверстие после намотки с изоляцией: " +
            withUnit(*sheet.freeHoleWithTape_mm, 1, "мм") + ".";
  text.notes.push_back(tape);
  if (partial) text.notes.push_back("Неполный слой укладывайте равномерно по всей окружности.");
  if (triple)
    text.notes.push_back("Выходы - провод с тройной изоляцией (IEC 62368-1, прил. J): "
                         "усиленная изоляция от сети; лента между обмотками - функциональная.");
  return text;
}

std::vector<TestRow> presentTests(const BuildSheet& sheet, const Design& d) {
  const TestValues& t = sheet.tests;
  std::vector<TestRow> rows;
  rows.push_back({"Индуктивность первичной L0",
                  withUnit(t.L0Frequency_kHz, 0, "кГц") + ", до " +
                      withUnit(t.L0Voltage_V, 2, "В") + ", без смещения",
                  inductanceText(t.L0_uH.nominal),
                  percentOf(kAlTolerance) + " (допуск AL): " + band(t.L0_uH, inductanceText)});
  if (t.L_uH.nominal > 0)
    rows.push_back({"Индуктивность первичной L",
                    withUnit(t.LFrequency_kHz, 0, "кГц") + ", подмагничивание " +
                        withUnit(t.biasCurrent_A, 3, "А"),
                    inductanceText(t.L_uH.nominal),
                    percentOf(kBiasedInductanceTolerance) + ": " + band(t.L_uH, inductanceText)});
  if (t.leakage_uH)
    rows.push_back({"Индуктивность рассеяния",
                    "выходы замкнуты, " + withUnit(t.LFrequency_kHz, 0, "кГц"),
                    inductanceText(t.leakage_uH->nominal),
                    "не более " + inductanceText(t.leakage_uH->most) + " (оценка " +
                        percentOf(kLeakageTolerance) + ")"});
  for (const WindingResistanceTest& r : t.resistances)
    rows.push_back({"Сопротивление " + windingOf(r.winding),
                    "20 °C, с выводами", resistanceText(r.resistance_ohm.nominal),
                    percentOf(kResistanceTolerance) + ": " +
                        band(r.resistance_ohm, resistanceText)});
  const double N1 = d.windings[kPrimary].turns.value_or(0);
  std::size_t ratio = 0;
  for (int o = 1; o <= 3 && ratio < t.turnsRatios.size(); ++o) {
    const WindingDesign& w = d.windings[static_cast<std::size_t>(o)];
    if (!present(w.turns) || !w.wireRow) continue;
    rows.push_back({"Коэф. трансформации N1/N" + std::to_string(o + 1),
                    "по напряжениям, " + withUnit(kTestFrequency_kHz, 0, "кГц"),
                    formatFixed(N1, 0) + " : " + formatFixed(*w.turns, 0) + " = " +
                        formatFixed(t.turnsRatios[ratio++], 3),
                    "±1 %"});
  }
  rows.push_back({"Полярность", "импульс + на начало первичной (•)", "+ на выходах (•)",
                  "—"});
  if (t.hipot)
    rows.push_back({"Прочность изоляции перв. - вых.",
                    withUnit(t.hipot->frequency_Hz, 0, "Гц") + ", " +
                        withUnit(t.hipot->duration_s, 0, "с") + ", выходы соединены вместе",
                    withUnit(t.hipot->voltage_V, 0, "В") + " (действующее)",
                    "без пробоя (IEC 62368-1:2018, 5.4.9)"});
  return rows;
}

}  // namespace impulsor
