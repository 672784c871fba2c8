#include "design_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <system_error>
#include <utility>
#include <variant>

#include "lookup_value.h"
#include "text_file.h"
#include "text_format.h"
#include "translation.h"

namespace impulsor {

namespace {

using i18n::translate;

constexpr std::string_view kSection = "INI_DATA";

std::string quoted(const std::filesystem::path& path) {
  return "\"" + path.filename().string() + "\"";
}

// The value of a key on the line after the section that begins with it (spaces or tabs, then
// '='); nullopt when no line does.
std::optional<LookupResult> lookupAtLineStart(std::string_view text, std::string_view key) {
  const auto sectionAt = text.find(kSection);
  for (auto at = text.find(key, sectionAt); at != std::string_view::npos;
       at = text.find(key, at + 1)) {
    const bool lineStart = at > 0 && (text[at - 1] == '\n' || text[at - 1] == '\r');
    const auto equalsAt = text.find_first_not_of(" \t", at + key.size());
    if (lineStart && equalsAt != std::string_view::npos && text[equalsAt] == '=')
      return lookupValue(text.substr(at), key, key);
  }
  return std::nullopt;
}

// The value of a design key. The plain search from the section can find a key inside an
// earlier value (the key F inside a series name such as "KVZF-TH cores") and then take the next
// line's value; every file this program writes has each key at the start of its line, so that
// line is taken first. A file laid out otherwise is read by the plain search as before.
LookupResult lookupDesignValue(std::string_view text, std::string_view key) {
  if (auto found = lookupAtLineStart(text, key)) return std::move(*found);
  return lookupValue(text, kSection, key);
}

// The file's bytes, or what the user is told when it cannot be read.
std::variant<std::string, DesignFileRead> fileBytesOrProblem(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  FileBytes file = readFileBytes(path, kDesignFileLimit);
  switch (file.status) {
    case ReadStatus::CannotOpen:
      return DesignFileRead{DesignFileStatus::CannotOpen, DesignInputs{},
                            formatText(translate("Не удалось открыть файл \"%s\"."), {name})};
    case ReadStatus::TooLarge:
      return DesignFileRead{
          DesignFileStatus::TooLarge, DesignInputs{},
          formatText(translate("Файл \"%s\" слишком велик (10000 байт и более).\n"
                               "Данные не загружены."),
                     {name})};
    case ReadStatus::Ok:
      break;
  }
  return std::move(file.bytes);
}

std::optional<std::string> writeFile(const std::filesystem::path& path, const DesignInputs& inputs,
                                     const std::string& bytes) {
  // The previous file stays until the new one is complete: written beside it, then renamed.
  // What is written must read back as the same inputs.
  if (const auto reason = unstorableText(inputs))
    return formatText(translate("Не удалось сохранить файл %s:\n%s."), {quoted(path), *reason});
  if (const auto reason = replaceFileBytes(path, bytes))
    return formatText(translate("Не удалось сохранить файл %s:\n%s"), {quoted(path), *reason});
  return std::nullopt;
}

// Why this value cannot be kept as an input, or nullopt.
std::optional<std::string> valueProblem(const InputKey& key, const std::string& value) {
  if (key.text) {
    if (value.size() <= kMaxInputTextLength) return std::nullopt;
    return formatText(translate("значение ключа %s длиннее %s символов"),
                      {key.name, std::to_string(kMaxInputTextLength)});
  }
  // The selectors are choices between two radio buttons, or the entries of the winding-order
  // list; an empty value is the first choice, as a missing key is.
  if (value.empty()) return std::nullopt;
  const int choice = leadingInteger(value);
  const int last = key.number == &DesignInputs::pri_sec ? kWindingOrderCount - 1 : 1;
  if (startsWithInteger(value) && choice >= 0 && choice <= last) return std::nullopt;
  static_assert(kWindingOrderCount == 3, "the words name every winding order");
  const char* choices = last == 1 ? translate("0 или 1") : translate("0, 1 или 2");
  return formatText(translate("значение ключа %s должно быть %s, а не \"%s\""),
                    {key.name, choices, cp1251ToUtf8(value)});
}

}  // namespace

std::optional<std::string> unstorableText(const DesignInputs& inputs) {
  for (const InputKey& key : kInputKeys) {
    if (!key.text) continue;
    const std::string& text = inputs.*key.text;
    const std::string bytes = utf8ToCp1251(text);
    std::string reason;
    if (bytes.size() > kMaxInputTextLength)
      reason = formatText(translate("длиннее %s символов"), {std::to_string(kMaxInputTextLength)});
    else if (bytes.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
      reason = translate("содержит перевод строки");
    else if (cp1251ToUtf8(bytes) != text)
      reason = translate("содержит знаки, которых нет в кодировке Windows-1251");
    else
      continue;
    return formatText(translate("значение поля %s %s"), {key.name, reason});
  }
  return std::nullopt;
}

std::string designFileBytes(const DesignInputs& inputs) {
  std::string bytes = "[INI_DATA]\r\n";
  for (const InputKey& key : kInputKeys) {
    bytes += key.name;
    bytes += "\t= ";
    bytes += key.text ? utf8ToCp1251(inputs.*key.text) : std::to_string(inputs.*key.number);
    bytes += "\r\n";
  }
  return bytes;
}

std::optional<std::string> writeDesignFile(const std::filesystem::path& path,
                                           const DesignInputs& inputs) {
  return writeFile(path, inputs, designFileBytes(inputs));
}

DesignFileRead parseDesignFile(std::string_view bytes, const std::string& fileName) {
  const std::string_view text = bytes.substr(0, bytes.find('\0'));
  // Without its section this is no design file; reading it would empty every input.
  if (text.find(kSection) == std::string_view::npos) {
    return {DesignFileStatus::Damaged, DesignInputs{},
            formatText(translate("Файл \"%s\" не является файлом расчета:\nв нем нет раздела "
                                 "[%s].\nДанные не загружены."),
                       {fileName, kSection})};
  }
  DesignFileRead read;
  for (const InputKey& key : kInputKeys) {
    const LookupResult found = lookupDesignValue(text, key.name);
    std::optional<std::string> problem;
    if (found.status == LookupStatus::NoEquals)
      problem = formatText(translate("после ключа %s нет знака \"=\""), {key.name});
    else if (found.status == LookupStatus::NoCarriageReturn)
      problem =
          formatText(translate("значение ключа %s не завершено переводом строки"), {key.name});
    else
      problem = valueProblem(key, found.value);
    if (problem) {
      return {DesignFileStatus::Damaged, DesignInputs{},
              formatText(translate("Файл \"%s\" поврежден:\n%s.\nДанные не загружены."),
                         {fileName, *problem})};
    }
    // A key missing from the file empties its field: nothing of the defaults survives.
    if (key.text) {
      read.inputs.*key.text = cp1251ToUtf8(found.value);
    } else {
      read.inputs.*key.number = leadingInteger(found.value);
    }
  }
  return read;
}

DesignFileRead readDesignFile(const std::filesystem::path& path) {
  auto file = fileBytesOrProblem(path);
  if (auto* problem = std::get_if<DesignFileRead>(&file)) return std::move(*problem);
  return parseDesignFile(std::get<std::string>(file), path.filename().string());
}

// ---- the settings file ----

bool acceptableNodeCapacitance(double pF) {
  return pF >= kLeastNodeCapacitance_pF && pF <= kMostNodeCapacitance_pF;
}

const SettingKey* findSettingKey(std::string_view key) {
  for (const SettingKey& setting : kSettingKeys) {
    if (setting.key == key) return &setting;
  }
  return nullptr;
}

std::optional<double> settingFromText(const SettingKey& setting, std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  std::string number(text.substr(first, text.find_last_not_of(' ') - first + 1));
  std::replace(number.begin(), number.end(), ',', '.');
  const char* begin = number.data() + (number.starts_with('+') ? 1 : 0);
  const char* end = number.data() + number.size();
  double value = 0;
  const auto [stop, error] = std::from_chars(begin, end, value);
  // A NaN fails the range as well as the test of being a number.
  if (begin == end || stop != end || error != std::errc() ||
      !(value >= setting.least && value <= setting.most))
    return std::nullopt;
  return value;
}

std::optional<double> nodeCapacitanceFromText(std::string_view text) {
  return settingFromText(kSettingKeys[0], text);
}

std::string settingText(double value) {
  char text[64];
  const auto [end, error] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  return error == std::errc() ? std::string(text, end) : std::string();
}

std::string nodeCapacitanceText(double pF) { return settingText(pF); }

std::string settingsFileBytes(const DesignInputs& inputs, const CheckSettings& settings,
                              std::optional<i18n::Language> language) {
  std::string bytes = designFileBytes(inputs);
  // Only what the engineer changed: a settings file of the defaults stays a design file's bytes,
  // as every earlier version of the program wrote it.
  const CheckSettings defaults;
  for (const SettingKey& setting : kSettingKeys) {
    const double value = settings.*setting.member;
    if (value == defaults.*setting.member || !(value >= setting.least && value <= setting.most))
      continue;
    bytes += setting.key;
    bytes += "\t= " + settingText(value) + "\r\n";
  }
  // The language only once the engineer chose one: until then the environment's is taken.
  if (language) {
    bytes += kLanguageKey;
    bytes += "\t= ";
    bytes += i18n::languageCode(*language);
    bytes += "\r\n";
  }
  return bytes;
}

std::optional<std::string> writeSettingsFile(const std::filesystem::path& path,
                                             const DesignInputs& inputs,
                                             const CheckSettings& settings,
                                             std::optional<i18n::Language> language) {
  return writeFile(path, inputs, settingsFileBytes(inputs, settings, language));
}

SettingsFileRead parseSettingsFile(std::string_view bytes, const std::string& fileName) {
  SettingsFileRead read{parseDesignFile(bytes, fileName), CheckSettings{}, std::nullopt};
  // A damaged file gives nothing, as its message says.
  if (read.design.status != DesignFileStatus::Ok) return read;
  const std::string_view text = bytes.substr(0, bytes.find('\0'));
  // Found at a line start only: the plain search could find the key inside a value.
  for (const SettingKey& setting : kSettingKeys) {
    if (const auto found = lookupAtLineStart(text, setting.key);
        found && found->status == LookupStatus::Found) {
      if (const auto value = settingFromText(setting, found->value))
        read.check.*setting.member = *value;
    }
  }
  // A language the program does not speak is passed over, as a bad setting is.
  if (const auto found = lookupAtLineStart(text, kLanguageKey);
      found && found->status == LookupStatus::Found)
    read.language = i18n::languageFromCode(found->value);
  return read;
}

SettingsFileRead readSettingsFile(const std::filesystem::path& path) {
  auto file = fileBytesOrProblem(path);
  if (auto* problem = std::get_if<DesignFileRead>(&file))
    return {std::move(*problem), CheckSettings{}, std::nullopt};
  return parseSettingsFile(std::get<std::string>(file), path.filename().string());
}

std::string defaultDesignFileName(const DesignInputs& inputs) {
  std::string name =
      inputs.core + inputs.F + "kHz, " + inputs.Umin + "V, (" + inputs.Umirror + "V)";
  const std::array<std::pair<const std::string*, const std::string*>, 3> outputs = {{
      {&inputs.U21, &inputs.I21},
      {&inputs.U22, &inputs.I22},
      {&inputs.U23, &inputs.I23},
  }};
  for (const auto& [voltage, current] : outputs) {
    if (!voltage->empty()) name += ", " + *voltage + "Vx" + *current + "A";
  }
  // A point would start the file's extension.
  std::replace(name.begin(), name.end(), '.', ',');
  return name + ".sav";
}

std::string withSavExtension(std::string name) {
  if (name.find(".sav") == std::string::npos) name += ".sav";
  return name;
}

}  // namespace impulsor
