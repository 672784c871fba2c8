#include "help.h"

#include <algorithm>
#include <array>
#include <span>
#include <sstream>
#include <string_view>
#include <utility>

#include "design.h"
#include "design_file.h"
#include "design_sweep.h"
#include "impulsor_session.h"
#include "text_format.h"
#include "spin_buttons.h"
#include "text_columns.h"
#include "text_file.h"
#include "translation.h"
#include "window_rows.h"

namespace impulsor::cli {

namespace {

using i18n::N_;
using i18n::translate;

// The help in the language of the run: each text is translated whole where it is printed; the
// tables keep their texts marked (N_) and are translated row by row. The widths of the columns
// are the Russian help's; a longer translation widens its column rather than run into the next.

// One entry of a two-column list; the lines of a longer description stay in the second column.
void line(std::ostream& out, std::string_view first, std::size_t width, std::string_view rest) {
  first = translate(first);
  rest = translate(rest);
  width = std::max(width, displayWidth(first) + 1);
  out << "  " << padded(first, width);
  for (std::size_t start = 0;;) {
    const std::size_t end = rest.find('\n', start);
    out << rest.substr(start, end - start) << '\n';
    if (end == std::string_view::npos) break;
    out << std::string(width + 2, ' ');
    start = end + 1;
  }
}

void options(std::ostream& out) {
  out << translate("Вызов:\n"
                   "  impulsor-cli [--dir ПАПКА] [--ini] [ДЕЙСТВИЕ]... [--format text|json]\n"
                   "  impulsor-cli --help | -h\n"
                   "  impulsor-cli --version\n\n"
                   "Параметры:\n");
  line(out, N_("--dir ПАПКА"), 26,
       N_("папка программы: файлы серий \"*.txt\", файлы расчета \"*.sav\",\n"
          "Impulsor.ini (по умолчанию: у установленной программы - папка\n"
          "~/Konstel/Impulsor, созданная при первом запуске; иначе текущая)"));
  line(out, "--ini", 26,
       N_("начать с исходных данных и емкости узла ключа из Impulsor.ini, как\n"
          "программа при запуске (без него - с исходных данных по умолчанию)"));
  line(out, "--format text|json", 26,
       N_("вывод: отчет в виде окна (text, по умолчанию) или один объект JSON"));
  line(out, "--lang ru|en", 26,
       N_("язык всего, что программа пишет для человека: ru - русский,\n"
          "en - английский (ключи и значения JSON в design и check - те же);\n"
          "без него - язык окружения (LANGUAGE, LC_ALL, LC_MESSAGES, LANG),\n"
          "а без языка окружения или в локали C - русский"));
  line(out, "--help, -h", 26, N_("эта справка"));
  line(out, "--version", 26, N_("версия программы"));
}

void actions(std::ostream& out) {
  out << translate(
      "\nДействия выполняются по порядку, каждое как кнопка, поле, список или стрелка окна:\n");
  constexpr std::pair<std::string_view, std::string_view> kActions[] = {
      {N_("--set КЛЮЧ=ЗНАЧЕНИЕ"), N_("ввести значение в поле (ключи ниже)")},
      {"--supply dc|ac", N_("питание: постоянное напряжение (DC) или сеть переменного тока (AC)")},
      {"--transistor bipolar|fet",
       N_("ключ: биполярный транзистор (задано Uнас.)\nили полевой (задано Rds(on))")},
      {"--order 0|1|2",
       N_("последовательность намотки:\n0 - первичная обмотка, затем вторичные; 1 - наоборот;\n"
          "2 - половина первичной, вторичные, вторая половина первичной")},
      {N_("--series ИМЯ"), N_("выбрать серию магнитопроводов (имя файла серии без \".txt\")")},
      {N_("--core ИМЯ"),
       N_("выбрать и рассчитать магнитопровод: первый в списке, имя которого\n"
          "начинается с ИМЯ (регистр букв не важен)")},
      {"--auto", N_("\"Автоматический выбор магнитопровода и его расчет\"")},
      {"--recalc", N_("рассчитать выбранный магнитопровод заново")},
      {"--next", N_("\"Следующий размер\"")},
      {"--prev", N_("\"Предыдущий размер\"")},
      {"--optimize", N_("\"Старт оптимизации\"")},
      {"--refine",
       N_("\"Уточненный расчет\": наименьший магнитопровод, на котором проходит\n"
          "Проверка, и на нем обмотки с наименьшими потерями; записывается в поля\n"
          "оптимизации")},
      {N_("--spin ID:ШАГИ"), N_("нажать стрелку ID ШАГИ раз (стрелки ниже)")},
      {N_("--load ФАЙЛ"), N_("\"Загрузить\" файл расчета")},
      {N_("--save ФАЙЛ"), N_("\"Сохранить\" файл расчета (\".sav\" дописывается, если его нет в имени)")},
      {"--save-ini", N_("записать Impulsor.ini, как при выходе из программы")},
      {N_("--report ФАЙЛ"),
       N_("записать отчет о расчете в PDF: страница A4 с исходными данными,\n"
          "результатами, намоткой обмоток и рисунками (имя без папки - в папке\n"
          "программы, как у файла расчета; \".pdf\" дописывается, если имя им\n"
          "не кончается; прежний файл заменяется только записанным целиком,\n"
          "ссылка, папка или канал с этим именем не заменяются)")},
      {N_("--spice ФАЙЛ"),
       N_("записать модель трансформатора для SPICE (.subckt: нелинейная\n"
          "индуктивность намагничивания, рассеяние, сопротивления обмоток, потери\n"
          "в магнитопроводе; выводы - начало и конец первичной, затем выходов)")},
      {N_("--spice-bench ФАЙЛ"),
       N_("записать схему испытаний: модель и обратноходовый преобразователь при\n"
          "Umin, Unom и Umax с ограничителем, нагрузками и строками .meas")},
      {"--spice-linear", N_("моделировать намагничивание линейной индуктивностью L при подмагничивании")},
      {"--simulate",
       N_("рассчитать схему испытаний в ngspice и показать расчет рядом с моделью\n"
          "(нужен пакет ngspice)")},
      {N_("--mas ФАЙЛ"),
       N_("записать расчет в открытом формате MAS (JSON, UTF-8) для других программ\n"
          "расчета магнитных компонентов: магнитопровод и его материал, обмотки,\n"
          "требования, токи и напряжения обмоток при Umin, Unom и Umax, результаты")},
      {N_("--mas-import ФАЙЛ"),
       N_("\"Импорт MAS...\": взять из документа MAS кольцо (его размер в серии или\n"
          "ближайший), пакет, витки первичной, провода и жилы обмоток, частоту,\n"
          "питание и выходы, затем \"Старт оптимизации\"; что не взято - в сообщении")},
  };
  for (const auto& [action, what] : kActions) line(out, action, 26, what);
}

void setKeys(std::ostream& out) {
  out << translate("\nКлючи --set (ключи файла расчета, Cnode, Lead и Tape), единицы и поля окна:\n");
  // The field's label and the values it takes come from the session, in the language of the run;
  // the unit column is as wide as its widest entry needs.
  std::size_t measureWidth = 11;
  for (const InputKey& key : kInputKeys)
    measureWidth = std::max(measureWidth, displayWidth(translate(key.measure)) + 2);
  const std::string indent(2 + 9 + measureWidth, ' ');
  for (const InputKey& key : kInputKeys) {
    if (!key.text || key.name == "series" || key.name == "core") continue;
    std::string label(translate(ImpulsorSession::inputLabel(key.name)));
    if (ImpulsorSession::isDigitsOnly(key.name)) label += translate("; только цифры");
    if (key.name == "Rds") label += translate("; только при --transistor fet");
    if (key.name == "Unas") label += translate("; только при --transistor bipolar");
    out << "  " << padded(key.name, 9) << padded(translate(key.measure), measureWidth) << label
        << '\n';
    std::string range = translate("допустимо: ") + ImpulsorSession::inputRange(key.name);
    if (key.name == "U21") range += translate("; 0 - выхода нет");
    if (key.name == "U22" || key.name == "U23") range += translate("; пусто или 0 - выхода нет");
    if (key.name.starts_with("I2") || key.name.starts_with("Ud"))
      range += translate("; у выхода без напряжения - пусто или от 0");
    if (key.name[0] == 'd') range += translate("; пусто - самый тонкий провод");
    out << indent << range << '\n';
  }
  // A setting of the check rather than a field of the design.
  out << "  " << padded(kNodeCapacitanceKey, 9) << padded(translate("пФ"), measureWidth)
      << translate("Емкость узла ключа, пФ") << '\n'
      << indent
      << formatText(translate("допустимо: от %s до %s пФ; по умолчанию %s; хранится в "
                              "Impulsor.ini, не в файле расчета"),
                    nodeCapacitanceText(kLeastNodeCapacitance_pF),
                    nodeCapacitanceText(kMostNodeCapacitance_pF),
                    nodeCapacitanceText(kDefaultNodeCapacitance_pF))
      << '\n';
  // The winding instructions' settings, kept in the same place.
  out << "  " << padded("Lead", 9) << padded(translate("мм"), measureWidth)
      << translate("Длина выводов обмоток, мм") << '\n'
      << indent
      << formatText(translate("допустимо: от %s до %s мм; по умолчанию %s; хранится в "
                              "Impulsor.ini"),
                    settingText(kLeastLeadLength_mm), settingText(kMostLeadLength_mm),
                    settingText(kDefaultLeadLength_mm))
      << '\n';
  out << "  " << padded("Tape", 9) << padded(translate("мм"), measureWidth)
      << translate("Толщина изоляционной ленты, мм") << '\n'
      << indent
      << formatText(translate("допустимо: от %s до %s мм; по умолчанию %s; хранится в "
                              "Impulsor.ini"),
                    settingText(kLeastTape_mm), settingText(kMostTape_mm),
                    settingText(kDefaultTape_mm))
      << '\n';
  out << translate("Текст, в начале которого нет числа, и пустое обязательное поле не "
                   "принимаются:\nрасчет не выполняется, сообщение называет поле. Должно быть "
                   "Umin <= Unom <= Umax.\n");
  out << formatText(translate("Значение: не длиннее %d знаков, без управляющих символов (перевод "
                              "строки, табуляция и т. п.),\nтолько символы, которые есть в "
                              "кодировке Windows-1251.\nДесятичный разделитель - точка или "
                              "запятая.\nПри --supply ac напряжения Umin, Unom, Umax - "
                              "действующие напряжения сети.\n"),
                    static_cast<int>(kMaxInputTextLength));
}

void spins(std::ostream& out) {
  out << translate("\nСтрелки --spin ID:ШАГИ: ШАГИ - число нажатий, плюс - вверх, минус - вниз, "
                   "0 - ни одного.\nПосле каждого нажатия выполняется оптимизация, как в окне.\n");
  std::size_t whatWidth = 36;
  for (const SpinButton& spin : kSpinButtons)
    whatWidth = std::max(whatWidth, displayWidth(translate(spin.what)) + 2);
  for (const SpinButton& spin : kSpinButtons) {
    out << "  " << spin.id << "  " << padded(spin.key, 5)
        << padded(translate(spin.what), whatWidth)
        << formatText(translate("диапазон %d-%d, ШАГИ от -%d до %d"), spin.low, spin.high,
                      spin.span(), spin.span())
        << '\n';
  }
  out << formatText(translate("Стрелка диаметра переходит к соседнему стандартному проводу "
                              "(строка таблицы проводов %d-%d)\nи задает обмотке нужное ему число "
                              "проводов. У края диапазона нажатие ничего не меняет,\nно "
                              "оптимизация все равно выполняется.\n"),
                    kRowLow, kRowHigh);
}

void resultRows(std::ostream& out, std::span<const ResultRow> rows, std::string_view columns) {
  for (const ResultRow& row : rows) {
    std::string ids;
    for (int id : row.ids) {
      if (id != 0) ids += (ids.empty() ? "" : " ") + std::to_string(id);
    }
    // The window's label and unit, which the session's tables keep marked for translation.
    std::string label(translate(row.label));
    if (!row.unit.empty()) label += ", " + std::string(translate(row.unit));
    if (row.unitId != 0) label += formatText(translate(" (единица - в %d)"), row.unitId);
    if (row.ids[1] != 0) label += translate(columns);
    line(out, ids, 18, label);
  }
}

void json(std::ostream& out) {
  out << translate("\nJSON (--format json), члены объекта по порядку:\n");
  constexpr std::pair<std::string_view, std::string_view> kMembers[] = {
      {"inputs",
       N_("все исходные данные по ключам файла расчета: тексты полей;\n"
          "setevoe, rds, pri_sec - числа")},
      {"results", N_("тексты результатов по номерам элементов окна (ниже)")},
      {"tooltip1040", N_("подсказка к индуктивности: наибольшая допустимая индуктивность")},
      {"red", N_("номера результатов выше допустимого (в окне - красным)")},
      {"spins", N_("положения стрелок диаметра 1099-1102: строки таблицы проводов")},
      {"status", N_("итог последнего автоматического расчета (коды ниже); null - его не было")},
      {"series_list", N_("серии магнитопроводов (файлы \"*.txt\" папки)")},
      {"series_index", N_("выбранная серия в series_list, -1 - никакая")},
      {"cores", N_("магнитопроводы загруженной серии")},
      {"core_index", N_("текущий магнитопровод в cores, -1 - серия пуста")},
      {"enabled", N_("доступны ли поля 1007 (Rds) и 1008 (Uнас.): true или false")},
      {"messages", N_("показанные сообщения по порядку: [{\"caption\", \"text\"}]")},
      {"design",
       N_("последний расчет числами с именами в единицах СИ (температуры - в °C,\n"
          "доли - от 1), исходные данные числами и status; null - величина не\n"
          "рассчитана. Схема: impulsor-design.schema.json рядом с программой\n"
          "(у установленной - в share/impulsor)")},
      {"check",
       N_("Проверка последнего расчета в тех же единицах: по пунктам verdict\n"
          "(ok, attention, fails) и verdictText (в норме, внимание, не\n"
          "проходит), их цифры и цифры расчета рядом; null - пункт не\n"
          "проверен. Схема: $defs/check в impulsor-design.schema.json")},
  };
  for (const auto& [member, what] : kMembers) line(out, member, 14, what);

  out << translate("\nНомера результатов (results):\n");
  resultRows(out, summaryResultRows(), "");
  const auto detailed = detailedResultRows();
  resultRows(out, detailed.subspan(0, 19), "");
  resultRows(out, detailed.subspan(19, 3), N_("; питание мин., ном., макс."));
  resultRows(out, detailed.subspan(22), N_("; выходы 1, 2, 3"));
}

void sweeps(std::ostream& out) {
  out << translate(
      "\nЗависимость (--sweep): расчет повторяется для каждого значения поля и печатается\n"
      "таблицей, строка на значение:\n"
      "  impulsor-cli [--dir ПАПКА] [ДЕЙСТВИЕ]... --sweep КЛЮЧ=ОТ:ДО:ШАГ [--sweep КЛЮЧ2=...]\n"
      "               [--then ДЕЙСТВИЕ...] [--columns ИМЯ,...|help] [--format csv|json]\n");
  line(out, N_("ДЕЙСТВИЕ до --sweep"), 26, N_("задают исходное состояние"));
  line(out, N_("--sweep КЛЮЧ=ОТ:ДО:ШАГ"), 26,
       formatText(translate("поле (ключ --set с числом) и его значения ОТ, ОТ+ШАГ, ... до ДО\n"
                            "включительно, в единицах поля, десятичная точка; ШАГ меньше нуля -\n"
                            "от большего к меньшему. Второй --sweep - все сочетания, первый\n"
                            "ключ внешний. Не больше %d точек"),
                  static_cast<int>(kMaxSweepPoints)));
  line(out, N_("--then ДЕЙСТВИЕ..."), 26,
       N_("действия в каждой точке после ввода значения (по умолчанию --auto);\n"
          "--save, --save-ini и --report здесь не допускаются"));
  line(out, N_("--columns ИМЯ,..."), 26,
       N_("столбцы таблицы (по умолчанию core, status, efficiency,\n"
          "temperature_C, fillFactor, totalLoss_W); --columns help - их список"));
  line(out, "--format csv|json", 26,
       N_("CSV (по умолчанию): заголовок - ключи, имена столбцов и message;\n"
          "JSON - массив объектов с теми же именами. Текст, который начинается\n"
          "с =, +, -, @, табуляции или возврата каретки, CSV пишет в кавычках\n"
          "с ' впереди, чтобы электронная таблица не приняла его за формулу"));
  out << translate("Каждая точка считается от исходного состояния в своей копии, точки делятся между\n"
         "ядрами процессора, порядок строк - порядок значений. Значение вводится в поле как\n"
         "--set КЛЮЧ=<кратчайшая запись числа>. Числа - в единицах СИ, названных в имени\n"
         "столбца (temperature_C - °C, totalLoss_W - Вт; без единицы - доля или число).\n"
         "Точка, где расчет не выполнен, остается в таблице: ее status и первое сообщение\n"
         "(message); пустая ячейка - величина не рассчитана.\n"
         "Точка, где не выполнено действие после --then (нет такой серии, сердечника, файла),\n"
         "остается в таблице с пустыми ячейками, кроме status, и текстом ошибки в message;\n"
         "тогда код завершения 1, а в stderr - число таких точек и первая из них.\n"
         "Строки печатаются по мере расчета, память не растет с числом точек. Ctrl-C (SIGINT)\n"
         "или SIGTERM останавливает расчет: напечатанные строки целые, массив JSON закрыт,\n"
         "код завершения 130 или 143.\n");
}

void codes(std::ostream& out) {
  out << translate("\nКоды status:\n");
  constexpr std::pair<std::string_view, std::string_view> kStatus[] = {
      {"0", N_("расчет выполнен полностью")},
      {"1", N_("не удалось намотать первичную обмотку")},
      {"2, 3, 4", N_("не удалось намотать первую, вторую, третью вторичную обмотку")},
      {"8", N_("ожидаемая температура выше допустимой")},
      {"10", N_("падение на транзисторе слишком велико")},
      {"11", N_("превышена напряженность магнитного поля, допустимая для типоразмера")},
      {"12", N_("на первую вторичную обмотку не приходится ни одного витка")},
      {"13", N_("на первичную обмотку не приходится ни одного витка")},
      {"16", N_("коэффициент заполнения окна выше допустимого")},
      {"32", N_("нет данных по потерям в магнитопроводе или потери слишком велики")},
  };
  for (const auto& [code, what] : kStatus) line(out, code, 9, what);
  out << translate("Автоматический расчет выполняют --auto, --core, --recalc, --next, --prev, "
                   "--order и --series.\n");

  out << translate("\nКоды завершения:\n");
  line(out, "0", 3,
       N_("действия выполнены, отчет напечатан (сообщения программы идут в stderr\n"
          "в виде \"заголовок: текст\", в JSON - в messages)"));
  line(out, "1", 3,
       N_("папку нельзя открыть (отчета нет), или файл не загружен, не сохранен\n"
          "или отчет PDF не записан (причина в stderr):\n"
          "напечатан отчет о том, что окно показывает после неудачи;\n"
          "следующие действия не выполняются; при --sweep - действие после --then\n"
          "не выполнено хотя бы в одной точке (таблица напечатана)"));
  line(out, "2", 3, N_("ошибка в командной строке: ее описание в stderr, отчета нет"));
  line(out, "130, 143", 10,
       N_("расчет зависимости (--sweep) остановлен сигналом SIGINT (Ctrl-C)\n"
          "или SIGTERM: напечатано начало таблицы"));
}

}  // namespace

std::string helpText() {
  std::ostringstream out;
  out << translate("impulsor-cli - расчет трансформатора обратноходового преобразователя без окна: "
                   "повторяет\nдействия инженера в главном окне и печатает то, что окно после них "
                   "показывает.\n\n");
  options(out);
  actions(out);
  setKeys(out);
  spins(out);
  json(out);
  sweeps(out);
  codes(out);
  return out.str();
}

std::string sweepColumnsHelp() {
  std::ostringstream out;
  out << translate("Столбцы зависимости (--columns ИМЯ,...), единицы СИ и смысл:\n");
  // The descriptions are the session's, kept marked for translation where they are written.
  const std::size_t unitWidth = std::max<std::size_t>(7, displayWidth(translate("текст")) + 2);
  for (const SweepColumn& column : sweepColumns()) {
    const std::string unit = column.unit.empty() ? translate("текст") : column.unit;
    out << "  " << padded(column.name, 32) << padded(unit, unitWidth)
        << translate(std::string_view(column.description)) << '\n';
  }
  out << translate("По умолчанию:");
  for (const auto& name : defaultSweepColumns()) out << ' ' << name;
  out << translate("\nПоследний столбец таблицы всегда message - первое сообщение точки.\n");
  return out.str();
}

}  // namespace impulsor::cli
