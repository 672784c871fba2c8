// Design files ("*.sav") and the settings file "Impulsor.ini": section "[INI_DATA]" and the
// 38 key lines "key\t= value" with CR LF, in Windows-1251. The settings file alone may carry,
// after them, the settings of the check the engineer changed from their defaults (the line
// "Cnode\t= 220": the switch node's capacitance in pF), and last the language the engineer chose
// in the window's menu ("Language\t= en").
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "design_inputs.h"
#include "engineering_check.h"
#include "language.h"

namespace impulsor {

inline constexpr std::size_t kDesignFileLimit = 10000;  // bytes; a readable file is shorter
inline constexpr const char* kSettingsFileName = "Impulsor.ini";

// The file's bytes for these inputs.
std::string designFileBytes(const DesignInputs& inputs);

// The first text a design file could not give back as it is (too long, broken by a line end or
// a zero byte, or holding a character Windows-1251 does not have), said for the user; nullopt
// when every text reads back unchanged.
std::optional<std::string> unstorableText(const DesignInputs& inputs);

// Writes the file so that a failed write leaves the previous file intact (temporary file
// beside it, then rename); inputs with an unstorable text are not written. Returns the message
// for the user on failure.
std::optional<std::string> writeDesignFile(const std::filesystem::path& path,
                                           const DesignInputs& inputs);

enum class DesignFileStatus { Ok, CannotOpen, TooLarge, Damaged };

struct DesignFileRead {
  DesignFileStatus status = DesignFileStatus::Ok;
  DesignInputs inputs;  // valid only with Ok
  std::string message;  // for the user when status is not Ok (names the file), in the
                        // program's language; the file's bytes never depend on it
};

// Parses the bytes of a design file into a fresh record (every key missing from the file
// gives an empty text or 0). Damaged when a value has no CR after it or a key has no '='.
DesignFileRead parseDesignFile(std::string_view bytes, const std::string& fileName);
DesignFileRead readDesignFile(const std::filesystem::path& path);

// ---- the settings file ----

// The key of the switch node's capacitance in the settings file; never in a design file.
inline constexpr std::string_view kNodeCapacitanceKey = "Cnode";

// Whether the check takes this capacitance of the switch node, in pF: from
// kLeastNodeCapacitance_pF to kMostNodeCapacitance_pF, both included.
bool acceptableNodeCapacitance(double pF);
// The capacitance a typed or stored text gives, in pF: a decimal number (a comma reads as a
// point, spaces around it ignored) that acceptableNodeCapacitance takes; nullopt for anything
// else, "abc", "220 пФ" and "nan" among them.
std::optional<double> nodeCapacitanceFromText(std::string_view text);
// The shortest text that gives the same capacitance back, with a point: "100", "220", "47.5".
std::string nodeCapacitanceText(double pF);

// The settings kept in the settings file beside the inputs, in the order they are written:
// the switch node's capacitance in pF, the length of each winding's leads in mm, the insulating
// tape's thickness in mm. A stored or typed value outside its range is refused.
struct SettingKey {
  std::string_view key;
  double CheckSettings::*member;
  double least, most;
};
inline constexpr std::array<SettingKey, 3> kSettingKeys = {{
    {kNodeCapacitanceKey, &CheckSettings::nodeCapacitance_pF, kLeastNodeCapacitance_pF,
     kMostNodeCapacitance_pF},
    {"Lead", &CheckSettings::leadLength_mm, kLeastLeadLength_mm, kMostLeadLength_mm},
    {"Tape", &CheckSettings::tape_mm, kLeastTape_mm, kMostTape_mm},
}};
const SettingKey* findSettingKey(std::string_view key);
// The value a typed or stored text gives for the setting, as nodeCapacitanceFromText reads one.
std::optional<double> settingFromText(const SettingKey& setting, std::string_view text);
// The shortest text that gives the same value back, with a point: "50", "0.055".
std::string settingText(double value);

// The key of the language the engineer chose in the window's menu: "ru" or "en". A file without
// it leaves the language to the environment.
inline constexpr std::string_view kLanguageKey = "Language";

// The settings file's bytes: those of a design file of the inputs, then a line for each setting
// of the check that differs from its default, then the language when the engineer chose one.
// With the defaults and no language they are designFileBytes'.
std::string settingsFileBytes(const DesignInputs& inputs, const CheckSettings& settings,
                              std::optional<i18n::Language> language = std::nullopt);
// Writes them as writeDesignFile writes a design file; the message for the user on failure.
std::optional<std::string> writeSettingsFile(const std::filesystem::path& path,
                                             const DesignInputs& inputs,
                                             const CheckSettings& settings,
                                             std::optional<i18n::Language> language = std::nullopt);

struct SettingsFileRead {
  DesignFileRead design;  // the inputs, read as from a design file
  // What the file sets, each setting found at the start of its line; the default where the file
  // is not Ok or gives no acceptable value (a bad setting does not damage the file).
  CheckSettings check;
  // The language the file names; nothing where it names none, names one the program does not
  // speak, or is not Ok.
  std::optional<i18n::Language> language;
};
SettingsFileRead parseSettingsFile(std::string_view bytes, const std::string& fileName);
SettingsFileRead readSettingsFile(const std::filesystem::path& path);

// The name the Save button proposes: core + F + "kHz, " + Umin + "V, (" + Umirror + "V)"
// + ", U2kVxI2kA" for each output with a voltage text, points turned into commas, ".sav".
std::string defaultDesignFileName(const DesignInputs& inputs);

// The save flow appends ".sav" when the name does not contain it anywhere.
std::string withSavExtension(std::string name);

}  // namespace impulsor
