// A MAS document read onto the inputs: what each part becomes, what could not be taken, and the
// documents refused with nothing taken. The documents are written here from the schema's
// definitions (MAS.json, magnetic/core.json, core/shape.json, magnetic/coil.json,
// wire/round.json, inputs/operatingPoint.json, inputs/operatingPointExcitation.json,
// inputs/designRequirements.json, utils.json).
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "in_english.h"
#include "mas_import.h"
#include "temp_folder.h"

namespace impulsor {
namespace {

using nlohmann::json;

CoreRecord ring(std::string name, const char* od, const char* id, const char* h) {
  CoreRecord core;
  core.name = std::move(name);
  core.OD0 = od;
  core.ID0 = id;
  core.H0 = h;
  return core;
}

// Two series of the same three sizes, their cores named by the series' letter; a third series
// that cannot be read.
MasSeries twoSeries() {
  MasSeries series;
  series.names = {"Alpha cores", "Beta cores", "Broken cores"};
  series.load = [](const std::string& name) -> std::shared_ptr<const CoreCatalog> {
    if (name == "Broken cores" || name.empty()) return nullptr;
    const std::string letter = name.substr(0, 1);
    auto catalog = std::make_shared<CoreCatalog>();
    catalog->cores = {ring(letter + "10", "10.3", "4.3", "3.8"),
                      ring(letter + "27", "27.7", "14.1", "11.9"),
                      ring(letter + "40", "40.8", "23.3", "15.4")};
    return catalog;
  };
  return series;
}

// The inputs before: three outputs, the series Alpha.
DesignInputs before() {
  DesignInputs in;
  in.series = "Alpha cores";
  in.core = "A10";
  in.U22 = "24";
  in.I22 = "1";
  in.U23 = "3";
  in.I23 = "1";
  in.Ud3 = "0.4";
  in.d23 = "0.3";
  in.n23 = "2";
  return in;
}

// A transformer on a Beta 27.7 x 14.1 x 11.9 ring, two in the stack: a primary of 95 turns and
// two outputs, at 300 V (the median point, its excitations processed), 200 V (the primary's
// voltage sampled) and 375 V (only its positive peak).
json document() {
  return json::parse(R"({
  "inputs": {
    "designRequirements": {
      "magnetizingInductance": {"nominal": 0.0012, "minimum": 0.00108, "maximum": 0.00132},
      "turnsRatios": [{"nominal": 11.875}, {"nominal": 23.75}]
    },
    "operatingPoints": [
      {"name": "Unom", "conditions": {"ambientTemperature": 40},
       "excitationsPerWinding": [
         {"frequency": 100000,
          "voltage": {"processed": {"label": "rectangular", "peakToPeak": 375, "offset": 0,
                                    "dutyCycle": 0.2}},
          "current": {"processed": {"label": "flybackPrimary", "peakToPeak": 1, "offset": 0.5,
                                    "dutyCycle": 0.2}}},
         {"frequency": 100000,
          "voltage": {"processed": {"label": "rectangular", "peakToPeak": 63, "offset": 0,
                                    "dutyCycle": 0.2}},
          "current": {"processed": {"label": "flybackSecondary", "peakToPeak": 3, "offset": 1,
                                    "dutyCycle": 0.2}}},
         {"frequency": 100000,
          "voltage": {"waveform": {"data": [-60, -60, 5.6, 5.6, 5.6, 5.6, 5.6, 5.6, 5.6, 5.6]}},
          "current": {"waveform": {"data": [0, 0, 3, 2.75, 2.5, 2.25, 2, 1.75, 1.5, 1.25]}}}
       ]},
      {"name": "Umin", "conditions": {"ambientTemperature": 25},
       "excitationsPerWinding": [
         {"frequency": 100000,
          "voltage": {"waveform": {"data": [200, 200, 200, -85, -85, -85, -85]}},
          "current": {"processed": {"label": "flybackPrimary", "peakToPeak": 1, "offset": 0.5,
                                    "dutyCycle": 0.3, "average": 0.3}}}
       ]},
      {"name": "Umax", "conditions": {"ambientTemperature": 45},
       "excitationsPerWinding": [
         {"frequency": 100000,
          "voltage": {"processed": {"label": "custom", "peak": 400, "offset": 0,
                                    "positivePeak": 375}},
          "current": {"processed": {"label": "flybackPrimary", "peakToPeak": 1, "offset": 0.5,
                                    "dutyCycle": 0.2}}}
       ]}
    ]
  },
  "magnetic": {
    "core": {
      "name": "Custom toroid",
      "functionalDescription": {
        "type": "toroidal",
        "material": {"name": "Beta cores", "permeability": {}},
        "shape": {"type": "custom", "family": "t",
                  "dimensions": {"A": {"nominal": 0.0277}, "B": 0.0141, "C": {"nominal": 0.0119}}},
        "gapping": [],
        "numberStacks": 2
      }
    },
    "coil": {
      "bobbin": "basic",
      "functionalDescription": [
        {"name": "Primary", "numberTurns": 95, "numberParallels": 2, "isolationSide": "primary",
         "wire": {"type": "round", "conductingDiameter": {"nominal": 0.00025},
                  "outerDiameter": {"nominal": 0.000301}}},
        {"name": "Secondary", "numberTurns": 8, "numberParallels": 3,
         "isolationSide": "secondary",
         "wire": {"type": "round", "conductingDiameter": 0.000475}},
        {"name": "Auxiliary", "numberTurns": 4, "numberParallels": 1,
         "isolationSide": "secondary",
         "wire": {"type": "round", "conductingDiameter": {"minimum": 0.00051, "maximum": 0.00053}}}
      ]
    }
  },
  "outputs": []
})");
}

// Every field as "key=text", for a failure to show.
std::string fields(const DesignInputs& in) {
  std::string text;
  for (const InputKey& key : kInputKeys) {
    text += std::string(key.name) + "=" +
            (key.text ? in.*key.text : std::to_string(in.*key.number)) + "\n";
  }
  return text;
}

MasImport imported(const json& doc, const DesignInputs& current = before()) {
  return readMasDocument(doc.dump(2), "design.json", current, twoSeries());
}

TEST(MasImport, TakesTheCoreTheWindingsAndTheOperatingPoints) {
  const MasImport r = imported(document());
  ASSERT_FALSE(r.refusal) << *r.refusal;
  DesignInputs expected = before();
  expected.series = "Beta cores";  // the material's
  expected.core = "B27";
  expected.stek = "2";
  expected.w11 = "95";
  expected.d11 = "0.25";
  expected.n11 = "2";
  expected.d21 = "0.475";
  expected.n21 = "3";
  expected.d22 = "0.53";  // the nearest of the table to 0.52
  expected.n22 = "1";
  // The primary's on-time voltages (the highest sample, 375·(1 - 0.2), the positive peak) and
  // the drop of the field-effect transistor of 3 Ohm at the lowest point: its mean current
  // while it conducts, 0.3 A / 0.3.
  expected.setevoe = 0;
  expected.Umin = "203";
  expected.Unom = "303";
  expected.Umax = "378";
  expected.F = "100";
  expected.tamax = "45";  // the hottest point
  // 63·0.2 less the diode's 0.6 V; (1 + 3/2)·(1 - 0.2).
  expected.U21 = "12";
  expected.I21 = "2";
  // The sampled voltage while the sampled current flows, less the drop taken from output 1;
  // the mean of the samples.
  expected.Ud2 = "0,6";
  expected.U22 = "5";
  expected.I22 = "1.7";
  // The third output is gone.
  expected.U23 = expected.I23 = expected.Ud3 = expected.d23 = expected.n23 = "";
  EXPECT_EQ(fields(r.inputs), fields(expected));
  EXPECT_EQ(r.notTaken,
            (std::vector<std::string>{
                "Провод обмотки \"Auxiliary\" диаметром 0.52 мм заменен ближайшим из таблицы "
                "проводов: 0.53 мм.",
                "Падение на диоде выхода 2 взято, как у выхода 1: 0,6 В."}));
  // A bipolar transistor drops its saturation voltage whatever the current.
  DesignInputs bipolar = before();
  bipolar.rds = 0;
  bipolar.Unas = "1,5";
  const MasImport b = imported(document(), bipolar);
  EXPECT_EQ(b.inputs.Umin + " " + b.inputs.Unom + " " + b.inputs.Umax, "201.5 301.5 376.5");
  // Mains before, a bus now: said.
  DesignInputs mains = before();
  mains.setevoe = 1;
  const MasImport m = imported(document(), mains);
  EXPECT_EQ(m.inputs.setevoe, 0);
  EXPECT_EQ(m.notTaken.back(), "Питание взято как постоянное напряжение: документ не называет "
                               "сеть (insulation.mainSupplyVoltage).");
  EXPECT_EQ(r.outputTurns[0], 8);
  EXPECT_EQ(r.outputTurns[1], 4);
  EXPECT_EQ(r.outputTurns[2], std::nullopt);
  ASSERT_TRUE(r.magnetizingInductance_H);
  EXPECT_DOUBLE_EQ(r.magnetizingInductance_H->nominal, 0.0012);
  EXPECT_EQ(r.magnetizingInductance_H->maximum, 0.00132);
}

struct Variant {
  const char* what;
  std::function<void(json&)> change;
  std::function<void(const DesignInputs&)> takes;  // beside the lines below
  std::vector<std::string> lines;
};

TEST(MasImport, SaysWhatItCouldNotTakeAsTheDocumentHasIt) {
  const std::string dropLine = "Падение на диоде выхода 2 взято, как у выхода 1: 0,6 В.";
  const std::string wireLine =
      "Провод обмотки \"Auxiliary\" диаметром 0.52 мм заменен ближайшим из таблицы проводов: "
      "0.53 мм.";
  const auto shape = [](json& doc) -> json& {
    return doc["magnetic"]["core"]["functionalDescription"]["shape"];
  };
  const auto winding = [](json& doc, int i) -> json& {
    return doc["magnetic"]["coil"]["functionalDescription"][static_cast<std::size_t>(i)];
  };
  const auto points = [](json& doc) -> json& { return doc["inputs"]["operatingPoints"]; };
  const Variant variants[] = {
      {"a ring of another size: the nearest core, both named",
       [&](json& doc) {
         shape(doc)["dimensions"] = {{"A", 0.027}, {"B", 0.014}, {"C", 0.0125}};
       },
       [](const DesignInputs& in) { EXPECT_EQ(in.core, "B27"); },
       {"Магнитопровода 27 x 14 x 12.5 мм (D x d x h) нет в серии \"Beta cores\": взят "
        "ближайший, B27 (27.7 x 14.1 x 11.9 мм).",
        wireLine, dropLine}},
      {"the actual sizes of a nominal size: the same core",
       [&](json& doc) {
         shape(doc)["dimensions"] = {{"A", 0.02769}, {"B", 0.0141}, {"C", 0.01194}};
       },
       [](const DesignInputs& in) { EXPECT_EQ(in.core, "B27"); }, {wireLine, dropLine}},
      {"a shape named as a core of the series",
       [&](json& doc) { shape(doc) = "b40"; },
       [](const DesignInputs& in) { EXPECT_EQ(in.core, "B40"); }, {wireLine, dropLine}},
      {"a shape named with its sizes",
       [&](json& doc) { shape(doc) = "T 10.3/4.3/3.8"; },
       [](const DesignInputs& in) { EXPECT_EQ(in.core, "B10"); }, {wireLine, dropLine}},
      {"a material no series bears: the series in use",
       [](json& doc) {
         doc["magnetic"]["core"]["functionalDescription"]["material"] = "Ferrite 3C90";
       },
       [](const DesignInputs& in) {
         EXPECT_EQ(in.series, "Alpha cores");
         EXPECT_EQ(in.core, "A27");
       },
       {"Материал \"Ferrite 3C90\" не найден среди серий магнитопроводов: взята серия "
        "\"Alpha cores\".",
        wireLine, dropLine}},
      {"no material: the series that holds a core of the document's name",
       [](json& doc) {
         doc["magnetic"]["core"]["functionalDescription"].erase("material");
         doc["magnetic"]["core"]["name"] = "B40";
       },
       [](const DesignInputs& in) {
         EXPECT_EQ(in.series, "Beta cores");
         EXPECT_EQ(in.core, "B27");  // the sizes choose the core
       },
       {wireLine, dropLine}},
      {"a wire given by its name",
       [&](json& doc) { winding(doc, 1)["wire"] = "Round 0.5 - Grade 1"; },
       [](const DesignInputs& in) {
         EXPECT_EQ(in.d21, before().d21);
         EXPECT_EQ(in.n21, "3");
       },
       {"Провод обмотки \"Secondary\" не взят (задан только именем \"Round 0.5 - Grade 1\"): "
        "диаметр провода остался прежним.",
        wireLine, dropLine}},
      {"a litz wire",
       [&](json& doc) { winding(doc, 1)["wire"] = {{"type", "litz"}, {"numberConductors", 20}}; },
       [](const DesignInputs& in) { EXPECT_EQ(in.d21, before().d21); },
       {"Провод обмотки \"Secondary\" не взят (сечение не круглое: litz): диаметр провода "
        "остался прежним.",
        wireLine, dropLine}},
      {"four outputs: the fourth is left out",
       [&](json& doc) {
         json extra = winding(doc, 2);
         extra["name"] = "Bias";
         doc["magnetic"]["coil"]["functionalDescription"].push_back(extra);
         extra.erase("name");
         doc["magnetic"]["coil"]["functionalDescription"].push_back(extra);
       },
       [](const DesignInputs& in) { EXPECT_EQ(in.d23, "0.53"); },
       {"Обмотки сверх трех выходов не взяты: обмотка 5.",
        wireLine,
        "Провод обмотки \"Bias\" диаметром 0.52 мм заменен ближайшим из таблицы проводов: "
        "0.53 мм.",
        dropLine,
        "Напряжение выхода 3 не взято: в рабочих точках нет напряжения его обмотки.",
        "Ток выхода 3 не взят: в рабочих точках нет тока его обмотки."}},
      {"the mains the transformer is connected to: AC",
       [](json& doc) {
         doc["inputs"]["designRequirements"]["insulation"]["mainSupplyVoltage"] = {
             {"minimum", 200}, {"nominal", 230}, {"maximum", 253}};
       },
       [](const DesignInputs& in) {
         EXPECT_EQ(in.setevoe, 1);
         EXPECT_EQ(in.Umin + " " + in.Unom + " " + in.Umax, "200 230 253");
       },
       {wireLine, dropLine}},
      {"no voltage of the primary and no frequency",
       [&](json& doc) {
         for (json& point : points(doc)) {
           point["excitationsPerWinding"][0].erase("voltage");
           for (json& e : point["excitationsPerWinding"]) e.erase("frequency");
         }
       },
       [](const DesignInputs& in) {
         EXPECT_EQ(in.Umin + " " + in.Unom + " " + in.Umax + " " + in.F, "200 300 350 100");
         EXPECT_EQ(in.U21, "12");  // the outputs from the first point
       },
       {wireLine, "Частота не взята: в рабочих точках она не задана.", dropLine,
        "Напряжение питания не взято: в рабочих точках нет напряжения первичной обмотки."}},
  };
  for (const Variant& v : variants) {
    json doc = document();
    v.change(doc);
    const MasImport r = imported(doc);
    ASSERT_FALSE(r.refusal) << v.what << ": " << *r.refusal;
    v.takes(r.inputs);
    EXPECT_EQ(r.notTaken, v.lines) << v.what;
  }
}

struct Refusal {
  const char* what;
  std::function<std::string()> text;
  const char* reason;
};

TEST(MasImport, RefusesADocumentItCannotTakeAndSaysWhy) {
  const auto changed = [](std::function<void(json&)> change) {
    return [change] {
      json doc = document();
      change(doc);
      return doc.dump(1);
    };
  };
  const auto function = [](json& doc) -> json& {
    return doc["magnetic"]["core"]["functionalDescription"];
  };
  const Refusal refusals[] = {
      {"broken JSON", [] { return std::string("{\n  \"magnetic\": {\n    \"core\": [1, 2,]\n"); },
       "это не JSON: ошибка в строке 3, столбце 19"},
      {"an empty file", [] { return std::string(); }, "это не JSON: ошибка в строке 1, столбце 1"},
      {"a number beyond any double", [] { return std::string("{\"magnetic\": 1e400}"); },
       "в нем слишком большое число"},
      {"not UTF-8", [] { return std::string("{\"magnetic\": \"\xff\"}"); },
       "это не JSON: ошибка в строке 1, столбце 15"},
      {"JSON, but no object", [] { return std::string("[1, 2, 3]"); },
       "в нем нет магнитного компонента с магнитопроводом (magnetic.core)"},
      {"no magnetic", changed([](json& doc) { doc.erase("magnetic"); }),
       "в нем нет магнитного компонента с магнитопроводом (magnetic.core)"},
      {"not a toroid", changed([&](json& doc) { function(doc)["type"] = "twoPieceSet"; }),
       "магнитопровод не кольцевой (type \"twoPieceSet\"), а программа рассчитывает только "
       "кольца"},
      {"no windings",
       changed([](json& doc) {
         doc["magnetic"]["coil"]["functionalDescription"] = json::array();
       }),
       "в нем нет обмоток (magnetic.coil.functionalDescription)"},
      {"a primary alone",
       changed([](json& doc) {
         doc["magnetic"]["coil"]["functionalDescription"].erase(1);
         doc["magnetic"]["coil"]["functionalDescription"].erase(1);
       }),
       "в нем нет выходной обмотки: кроме первичной, нужна хотя бы одна"},
      {"a winding without turns",
       changed([](json& doc) {
         doc["magnetic"]["coil"]["functionalDescription"][1]["numberTurns"] = 0;
       }),
       "у обмотки 2 не задано число витков (numberTurns)"},
      {"no operating point",
       changed([](json& doc) { doc["inputs"]["operatingPoints"] = json::array(); }),
       "в нем нет рабочих точек (inputs.operatingPoints)"},
      {"no inputs", changed([](json& doc) { doc.erase("inputs"); }),
       "в нем нет рабочих точек (inputs.operatingPoints)"},
      {"a shape without a height",
       changed([&](json& doc) { function(doc)["shape"]["dimensions"].erase("C"); }),
       "у кольца не заданы размеры C (shape.dimensions, в метрах)"},
      {"a shape without dimensions",
       changed([&](json& doc) { function(doc)["shape"].erase("dimensions"); }),
       "у кольца не заданы размеры A, B, C (shape.dimensions, в метрах)"},
      {"a shape named without sizes", changed([&](json& doc) { function(doc)["shape"] = "T 40"; }),
       "форма магнитопровода задана именем \"T 40\", по которому размеры кольца не найти"},
      {"a series that cannot be read",
       changed([&](json& doc) { function(doc)["material"] = "Broken cores"; }),
       "серия магнитопроводов \"Broken cores\" не читается или в ней нет магнитопроводов"},
  };
  for (const Refusal& r : refusals) {
    const MasImport read = readMasDocument(r.text(), "design.json", before(), twoSeries());
    ASSERT_TRUE(read.refusal) << r.what;
    EXPECT_EQ(*read.refusal, std::string("Документ MAS \"design.json\" не загружен:\n") +
                                 r.reason + ".\nИсходные данные не изменены.")
        << r.what;
    EXPECT_TRUE(read.notTaken.empty()) << r.what;
  }
}

TEST(MasImport, ReadsOnlyAFileItCanOpenAndOfAReasonableSize) {
  const test::TempFolder folder;
  const auto good = folder.write("good.json", document().dump());
  const MasImport read = readMasFile(good, before(), twoSeries());
  ASSERT_FALSE(read.refusal) << *read.refusal;
  EXPECT_EQ(read.inputs.core, "B27");

  EXPECT_EQ(readMasFile(folder.path() / "missing.json", before(), twoSeries()).refusal,
            "Документ MAS \"missing.json\" не загружен:\nне удалось открыть файл.\nИсходные "
            "данные не изменены.");
  const auto large = folder.write("large.json", std::string(kMasFileLimit, ' '));
  EXPECT_EQ(readMasFile(large, before(), twoSeries()).refusal,
            "Документ MAS \"large.json\" не загружен:\nфайл слишком велик (10000000 байт и "
            "более).\nИсходные данные не изменены.");
}

TEST(MasImport, ComparesWhatTheDesignComputedWithTheDocument) {
  const MasImport r = imported(document());
  // The turns the document has and an inductance inside its tolerance: nothing to say.
  EXPECT_TRUE(masDesignDifferences(r, {8, 4, std::nullopt}, 1300).empty());
  EXPECT_EQ(masDesignDifferences(r, {9, 4, std::nullopt}, 1400),
            (std::vector<std::string>{
                "Витков выхода 1 в документе 8, расчет дает 9: их число следует из витков "
                "первичной обмотки и отраженного напряжения.",
                "Индуктивность намагничивания в документе 1200 мкГн, расчет дает 1400 мкГн."}));
  // Without a tolerance, within a hundredth.
  json doc = document();
  doc["inputs"]["designRequirements"]["magnetizingInductance"] = 0.0012;
  const MasImport plain = imported(doc);
  EXPECT_TRUE(masDesignDifferences(plain, {8, 4, std::nullopt}, 1211).empty());
  EXPECT_EQ(masDesignDifferences(plain, {8, 4, std::nullopt}, 1213).size(), 1u);

  EXPECT_EQ(masNotTakenMessage("design.json", {}), "");
  EXPECT_EQ(masNotTakenMessage("design.json", {"Одно.", "Другое."}),
            "Из документа MAS \"design.json\" не все взято как есть:\nОдно.\nДругое.");
}

TEST(MasImportInEnglish, SaysEveryRefusalAndLineInEnglish) {
  const test::InEnglish english;
  json doc = document();
  doc["magnetic"]["core"]["functionalDescription"]["material"] = "Ferrite";
  doc["magnetic"]["core"]["functionalDescription"]["shape"]["dimensions"]["C"] = 0.0125;
  doc["magnetic"]["coil"]["functionalDescription"][1]["wire"] = "Round 0.5";
  doc["magnetic"]["coil"]["functionalDescription"][2]["wire"]["type"] = "foil";
  for (int i = 0; i < 2; ++i)
    doc["magnetic"]["coil"]["functionalDescription"].push_back(
        doc["magnetic"]["coil"]["functionalDescription"][1]);
  for (json& point : doc["inputs"]["operatingPoints"]) {
    for (json& e : point["excitationsPerWinding"]) e = json::object();
  }
  MasImport r = imported(doc);
  ASSERT_FALSE(r.refusal) << *r.refusal;
  r.outputTurns = {1, 1, 1};
  std::vector<std::string> lines = r.notTaken;
  for (const std::string& line : masDesignDifferences(r, {2, 2, 2}, 1)) lines.push_back(line);
  EXPECT_GE(lines.size(), 12u);
  const std::string message = masNotTakenMessage("design.json", lines);
  EXPECT_FALSE(test::hasCyrillic(message)) << test::cyrillicLines(message);
  EXPECT_NE(message.find("MAS document \"design.json\""), std::string::npos) << message;

  DesignInputs mains = before();
  mains.setevoe = 1;
  for (const std::string& line : imported(document(), mains).notTaken)
    EXPECT_FALSE(test::hasCyrillic(line)) << line;

  const test::TempFolder folder;
  std::vector<std::string> refusals = {
      *readMasFile(folder.path() / "missing.json", before(), twoSeries()).refusal,
      *readMasDocument("{", "a.json", before(), twoSeries()).refusal,
      *readMasDocument("{}", "a.json", before(), twoSeries()).refusal,
      *readMasDocument("[1e400]", "a.json", before(), twoSeries()).refusal,
      *readMasFile(folder.write("large.json", std::string(kMasFileLimit, ' ')), before(),
                   twoSeries())
           .refusal};
  const auto refusedWith = [&](std::function<void(json&)> change) {
    json changed = document();
    change(changed);
    refusals.push_back(*imported(changed).refusal);
  };
  refusedWith([](json& d) { d["magnetic"]["core"]["functionalDescription"]["type"] = "closedShape"; });
  refusedWith([](json& d) { d["magnetic"]["coil"]["functionalDescription"] = json::array(); });
  refusedWith([](json& d) { d["magnetic"]["coil"]["functionalDescription"].erase(1); d["magnetic"]["coil"]["functionalDescription"].erase(1); });
  refusedWith([](json& d) { d["magnetic"]["coil"]["functionalDescription"][0].erase("numberTurns"); });
  refusedWith([](json& d) { d["inputs"].erase("operatingPoints"); });
  refusedWith([](json& d) { d["magnetic"]["core"]["functionalDescription"]["shape"].erase("dimensions"); });
  refusedWith([](json& d) { d["magnetic"]["core"]["functionalDescription"]["shape"] = "X"; });
  refusedWith([](json& d) { d["magnetic"]["core"]["functionalDescription"].erase("shape"); });
  refusedWith([](json& d) { d["magnetic"]["core"]["functionalDescription"]["material"] = "Broken cores"; });
  for (const std::string& refusal : refusals)
    EXPECT_FALSE(test::hasCyrillic(refusal)) << refusal;
}

}  // namespace
}  // namespace impulsor
