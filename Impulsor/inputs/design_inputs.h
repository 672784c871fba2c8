// Every input of one transformer design, held as the text the engineer typed (UTF-8),
// plus the three selectors, and the numbers derived from the texts when a computation starts.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "decimal_text.h"
#include "design_request.h"

namespace impulsor {

struct DesignInputs {
  std::string series = "KVZN-TH cores";
  std::string core = "KVZN1845-TH";
  std::string Umin = "200", Unom = "300", Umax = "350";
  int setevoe = 0;  // 0 = DC bus, 1 = AC mains
  std::string F = "100";
  std::string Umirror = "120";
  std::string Utrmax = "600";
  std::string j = "5";
  std::string Rds = "3";
  std::string Unas = "1";
  int rds = 1;  // 0 = bipolar (Unas entered), 1 = field-effect (drop from Rds)
  std::string Iccm = "60";
  std::string ko = "0.4";
  std::string stek = "1";
  std::string tamax = "55";
  std::string tdmax = "125";
  std::string Racdc = "1,1";
  int pri_sec = 0;  // WindingOrder: 0 = primary wound first, 1 = secondaries first,
                    // 2 = the primary in halves with the secondaries between them
  std::string U21 = "12", U22, U23;
  std::string I21 = "2", I22, I23;
  std::string Ud1 = "0,6", Ud2, Ud3;
  std::string w11 = "247";
  std::string d11 = "0,25", d21 = "0,475", d22, d23;
  std::string n11 = "1", n21 = "3", n22, n23;

  bool operator==(const DesignInputs&) const = default;
};

// One key of the design file: either a text field or one of the three selectors, and how the
// engineer meets it: the one table every face reads its fields from.
struct InputKey {
  std::string_view name;
  std::string DesignInputs::*text = nullptr;
  int DesignInputs::*number = nullptr;
  std::string_view label{};    // as the messages name the field, with its column where a row has several
  std::string_view unit{};     // as the window labels it; empty for ratios and counts
  std::string_view measure{};  // what the command line's help says the number is: its unit, or
                               // what a ratio or count counts
  bool digitsOnly = false;     // the window's edit takes digits only
  int spin = 0;                // the spin button beside its edit, 0 where there is none
};

// The winding-data texts of the primary (0) and outputs 1..3: d11, d21..d23 and n11, n21..n23.
std::string& diameterText(DesignInputs& inputs, int winding);
std::string& strandsText(DesignInputs& inputs, int winding);

// The 38 keys in the order of the design file.
inline constexpr std::array<InputKey, 38> kInputKeys = {{
    {"series", &DesignInputs::series, nullptr, "Серия магнитопроводов:"},
    {"core", &DesignInputs::core, nullptr, "Выбор магнитопровода:"},
    {"Umin", &DesignInputs::Umin, nullptr, "Питание (мин.), В", "В", "В"},
    {"Unom", &DesignInputs::Unom, nullptr, "Питание (ном.), В", "В", "В"},
    {"Umax", &DesignInputs::Umax, nullptr, "Питание (макс.), В", "В", "В"},
    {"setevoe", nullptr, &DesignInputs::setevoe},
    {"F", &DesignInputs::F, nullptr, "Частота преобразования", "кГц", "кГц"},
    {"Umirror", &DesignInputs::Umirror, nullptr, "Отраженное напряжение", "В", "В"},
    {"Utrmax", &DesignInputs::Utrmax, nullptr, "Макс. допуст. напряжение на ключе", "В", "В"},
    {"j", &DesignInputs::j, nullptr, "Плотность тока", "А/мм2", "А/мм2"},
    {"Rds", &DesignInputs::Rds, nullptr, "Сопротивление канала Rds(on)", "Ом", "Ом"},
    {"Unas", &DesignInputs::Unas, nullptr, "Напряжение насыщения Uнас.", "В", "В"},
    {"rds", nullptr, &DesignInputs::rds},
    {"Iccm", &DesignInputs::Iccm, nullptr, "Неразрывность тока, %", "%", "%"},
    {"ko", &DesignInputs::ko, nullptr, "Коэффициент заполнения окна", "", "доля окна"},
    {"stek", &DesignInputs::stek, nullptr, "Количество магнитопроводов  в пакете", "", "шт.",
     /*digitsOnly=*/true},
    {"tamax", &DesignInputs::tamax, nullptr, "Макс. температура окружающей среды", "°C", "°C"},
    {"tdmax", &DesignInputs::tdmax, nullptr, "Ожидаемая макс. температура, не более", "°C",
     "°C"},
    {"Racdc", &DesignInputs::Racdc, nullptr, "Отношение сопротивлений Rac/Rdc, не более", "",
     "отношение"},
    {"pri_sec", nullptr, &DesignInputs::pri_sec},
    {"U21", &DesignInputs::U21, nullptr, "Номинальное напряжение, В (выход 1)", "В", "В"},
    {"U22", &DesignInputs::U22, nullptr, "Номинальное напряжение, В (выход 2)", "В", "В"},
    {"U23", &DesignInputs::U23, nullptr, "Номинальное напряжение, В (выход 3)", "В", "В"},
    {"I21", &DesignInputs::I21, nullptr, "Номинальный ток, А (выход 1)", "А", "А"},
    {"I22", &DesignInputs::I22, nullptr, "Номинальный ток, А (выход 2)", "А", "А"},
    {"I23", &DesignInputs::I23, nullptr, "Номинальный ток, А (выход 3)", "А", "А"},
    {"Ud1", &DesignInputs::Ud1, nullptr, "Падение на диодах, В (выход 1)", "В", "В"},
    {"Ud2", &DesignInputs::Ud2, nullptr, "Падение на диодах, В (выход 2)", "В", "В"},
    {"Ud3", &DesignInputs::Ud3, nullptr, "Падение на диодах, В (выход 3)", "В", "В"},
    {"w11", &DesignInputs::w11, nullptr, "Число витков в первичной обмотке", "", "витков", true,
     1098},
    {"d11", &DesignInputs::d11, nullptr, "Диаметр провода обмоток, мм (первичная)", "мм", "мм",
     false, 1099},
    {"d21", &DesignInputs::d21, nullptr, "Диаметр провода обмоток, мм (выход 1)", "мм", "мм",
     false, 1100},
    {"d22", &DesignInputs::d22, nullptr, "Диаметр провода обмоток, мм (выход 2)", "мм", "мм",
     false, 1101},
    {"d23", &DesignInputs::d23, nullptr, "Диаметр провода обмоток, мм (выход 3)", "мм", "мм",
     false, 1102},
    {"n11", &DesignInputs::n11, nullptr, "Число проводов в обмотках (первичная)", "", "шт.", true,
     1103},
    {"n21", &DesignInputs::n21, nullptr, "Число проводов в обмотках (выход 1)", "", "шт.", true,
     1105},
    {"n22", &DesignInputs::n22, nullptr, "Число проводов в обмотках (выход 2)", "", "шт.", true,
     1107},
    {"n23", &DesignInputs::n23, nullptr, "Число проводов в обмотках (выход 3)", "", "шт.", true,
     1109},
}};

// The key whose edit has the spin button `id`; nullptr for any other control.
constexpr const InputKey* findSpinKey(int id) {
  for (const InputKey& key : kInputKeys) {
    if (key.spin != 0 && key.spin == id) return &key;
  }
  return nullptr;
}

// The spin button beside the edit of `name` (0 when it has none).
constexpr int spinOf(std::string_view name) {
  for (const InputKey& key : kInputKeys) {
    if (key.name == name) return key.spin;
  }
  return 0;
}

// nullptr when the name is not a key (keys are case-sensitive: rds and Rds differ).
const InputKey* findInputKey(std::string_view name);

// Rewrites the decimal commas of the numeric texts (the record keeps the rewritten text),
// sets an empty stack count to "1" and returns the numbers.
ParsedInputs parseInputs(DesignInputs& inputs);

// Radio "AC": AC mains with its default voltages, whatever they held.
void setSupplyAc(DesignInputs& inputs);
// Radio "DC": converts the mains voltages to bus voltages when the mode before the click was AC.
void setSupplyDc(DesignInputs& inputs, bool wasAc);

// Edit rules run on the user's own edits only.
void limitContinuity(DesignInputs& inputs);
void limitFillFactor(DesignInputs& inputs);
void limitMaxTemperature(DesignInputs& inputs, double seriesMaxTemperature);

}  // namespace impulsor
