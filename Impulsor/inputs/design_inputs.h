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
#include "translation.h"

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
  // The words below are Russian, as written (N_); translate() them where they are shown.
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
    {"series", &DesignInputs::series, nullptr, i18n::N_("Серия магнитопроводов:")},
    {"core", &DesignInputs::core, nullptr, i18n::N_("Выбор магнитопровода:")},
    {"Umin", &DesignInputs::Umin, nullptr, i18n::N_("Питание (мин.), В"), i18n::N_("В"),
     i18n::N_("В")},
    {"Unom", &DesignInputs::Unom, nullptr, i18n::N_("Питание (ном.), В"), i18n::N_("В"),
     i18n::N_("В")},
    {"Umax", &DesignInputs::Umax, nullptr, i18n::N_("Питание (макс.), В"), i18n::N_("В"),
     i18n::N_("В")},
    {"setevoe", nullptr, &DesignInputs::setevoe},
    {"F", &DesignInputs::F, nullptr, i18n::N_("Частота преобразования"), i18n::N_("кГц"),
     i18n::N_("кГц")},
    {"Umirror", &DesignInputs::Umirror, nullptr, i18n::N_("Отраженное напряжение"), i18n::N_("В"),
     i18n::N_("В")},
    {"Utrmax", &DesignInputs::Utrmax, nullptr, i18n::N_("Макс. допуст. напряжение на ключе"),
     i18n::N_("В"), i18n::N_("В")},
    {"j", &DesignInputs::j, nullptr, i18n::N_("Плотность тока"), i18n::N_("А/мм2"),
     i18n::N_("А/мм2")},
    {"Rds", &DesignInputs::Rds, nullptr, i18n::N_("Сопротивление канала Rds(on)"), i18n::N_("Ом"),
     i18n::N_("Ом")},
    {"Unas", &DesignInputs::Unas, nullptr, i18n::N_("Напряжение насыщения Uнас."), i18n::N_("В"),
     i18n::N_("В")},
    {"rds", nullptr, &DesignInputs::rds},
    {"Iccm", &DesignInputs::Iccm, nullptr, i18n::N_("Неразрывность тока, %"), "%", "%"},
    {"ko", &DesignInputs::ko, nullptr, i18n::N_("Коэффициент заполнения окна"), "",
     i18n::N_("доля окна")},
    {"stek", &DesignInputs::stek, nullptr, i18n::N_("Количество магнитопроводов  в пакете"), "",
     i18n::N_("шт."),
     /*digitsOnly=*/true},
    {"tamax", &DesignInputs::tamax, nullptr, i18n::N_("Макс. температура окружающей среды"), "°C",
     "°C"},
    {"tdmax", &DesignInputs::tdmax, nullptr, i18n::N_("Ожидаемая макс. температура, не более"),
     "°C", "°C"},
    {"Racdc", &DesignInputs::Racdc, nullptr, i18n::N_("Отношение сопротивлений Rac/Rdc, не более"),
     "", i18n::N_("отношение")},
    {"pri_sec", nullptr, &DesignInputs::pri_sec},
    {"U21", &DesignInputs::U21, nullptr, i18n::N_("Номинальное напряжение, В (выход 1)"),
     i18n::N_("В"), i18n::N_("В")},
    {"U22", &DesignInputs::U22, nullptr, i18n::N_("Номинальное напряжение, В (выход 2)"),
     i18n::N_("В"), i18n::N_("В")},
    {"U23", &DesignInputs::U23, nullptr, i18n::N_("Номинальное напряжение, В (выход 3)"),
     i18n::N_("В"), i18n::N_("В")},
    {"I21", &DesignInputs::I21, nullptr, i18n::N_("Номинальный ток, А (выход 1)"), i18n::N_("А"),
     i18n::N_("А")},
    {"I22", &DesignInputs::I22, nullptr, i18n::N_("Номинальный ток, А (выход 2)"), i18n::N_("А"),
     i18n::N_("А")},
    {"I23", &DesignInputs::I23, nullptr, i18n::N_("Номинальный ток, А (выход 3)"), i18n::N_("А"),
     i18n::N_("А")},
    {"Ud1", &DesignInputs::Ud1, nullptr, i18n::N_("Падение на диодах, В (выход 1)"), i18n::N_("В"),
     i18n::N_("В")},
    {"Ud2", &DesignInputs::Ud2, nullptr, i18n::N_("Падение на диодах, В (выход 2)"), i18n::N_("В"),
     i18n::N_("В")},
    {"Ud3", &DesignInputs::Ud3, nullptr, i18n::N_("Падение на диодах, В (выход 3)"), i18n::N_("В"),
     i18n::N_("В")},
    {"w11", &DesignInputs::w11, nullptr, i18n::N_("Число витков в первичной обмотке"), "",
     i18n::N_("витков"), true, 1098},
    {"d11", &DesignInputs::d11, nullptr, i18n::N_("Диаметр провода обмоток, мм (первичная)"),
     i18n::N_("мм"), i18n::N_("мм"), false, 1099},
    {"d21", &DesignInputs::d21, nullptr, i18n::N_("Диаметр провода обмоток, мм (выход 1)"),
     i18n::N_("мм"), i18n::N_("мм"), false, 1100},
    {"d22", &DesignInputs::d22, nullptr, i18n::N_("Диаметр провода обмоток, мм (выход 2)"),
     i18n::N_("мм"), i18n::N_("мм"), false, 1101},
    {"d23", &DesignInputs::d23, nullptr, i18n::N_("Диаметр провода обмоток, мм (выход 3)"),
     i18n::N_("мм"), i18n::N_("мм"), false, 1102},
    {"n11", &DesignInputs::n11, nullptr, i18n::N_("Число проводов в обмотках (первичная)"), "",
     i18n::N_("шт."), true, 1103},
    {"n21", &DesignInputs::n21, nullptr, i18n::N_("Число проводов в обмотках (выход 1)"), "",
     i18n::N_("шт."), true, 1105},
    {"n22", &DesignInputs::n22, nullptr, i18n::N_("Число проводов в обмотках (выход 2)"), "",
     i18n::N_("шт."), true, 1107},
    {"n23", &DesignInputs::n23, nullptr, i18n::N_("Число проводов в обмотках (выход 3)"), "",
     i18n::N_("шт."), true, 1109},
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
