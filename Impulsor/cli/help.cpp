#include "help.h"

#include <array>
#include <span>
#include <sstream>
#include <string_view>
#include <utility>

#include "design.h"
#include "design_file.h"
#include "design_sweep.h"
#include "impulsor_session.h"
#include "spin_buttons.h"
#include "text_columns.h"
#include "text_file.h"
#include "window_rows.h"

namespace impulsor::cli {

namespace {

// One entry of a two-column list; the lines of a longer description stay in the second column.
void line(std::ostream& out, std::string_view first, std::size_t width, std::string_view rest) {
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
  out << "Вызов:\n"
         "  impulsor-cli [--dir ПАПКА] [--ini] [ДЕЙСТВИЕ]... [--format text|json]\n"
         "  impulsor-cli --help | -h\n"
         "  impulsor-cli --version\n\n"
         "Параметры:\n";
  line(out, "--dir ПАПКА", 26,
       "папка программы: файлы серий \"*.txt\", файлы расчета \"*.sav\",\n"
       "Impulsor.ini (по умолчанию: у установленной программы - папка\n"
       "~/Konstel/Impulsor, созданная при первом запуске; иначе текущая)");
  line(out, "--ini", 26,
       "начать с исходных данных и емкости узла ключа из Impulsor.ini, как\n"
       "программа при запуске (без него - с исходных данных по умолчанию)");
  line(out, "--format text|json", 26,
       "вывод: отчет в виде окна (text, по умолчанию) или один объект JSON");
  line(out, "--help, -h", 26, "эта справка");
  line(out, "--version", 26, "версия программы");
}

void actions(std::ostream& out) {
  out << "\nДействия выполняются по порядку, каждое как кнопка, поле, список или стрелка окна:\n";
  constexpr std::pair<std::string_view, std::string_view> kActions[] = {
      {"--set КЛЮЧ=ЗНАЧЕНИЕ", "ввести значение в поле (ключи ниже)"},
      {"--supply dc|ac", "питание: постоянное напряжение (DC) или сеть переменного тока (AC)"},
      {"--transistor bipolar|fet",
       "ключ: биполярный транзистор (задано Uнас.)\nили полевой (задано Rds(on))"},
      {"--order 0|1|2",
       "последовательность намотки:\n0 - первичная обмотка, затем вторичные; 1 - наоборот;\n"
       "2 - половина первичной, вторичные, вторая половина первичной"},
      {"--series ИМЯ", "выбрать серию магнитопроводов (имя файла серии без \".txt\")"},
      {"--core ИМЯ",
       "выбрать и рассчитать магнитопровод: первый в списке, имя которого\n"
       "начинается с ИМЯ (регистр букв не важен)"},
      {"--auto", "\"Автоматический выбор магнитопровода и его расчет\""},
      {"--recalc", "рассчитать выбранный магнитопровод заново"},
      {"--next", "\"Следующий размер\""},
      {"--prev", "\"Предыдущий размер\""},
      {"--optimize", "\"Старт оптимизации\""},
      {"--refine",
       "\"Уточненный расчет\": наименьший магнитопровод, на котором проходит\n"
       "Проверка, и на нем обмотки с наименьшими потерями; записывается в поля\n"
       "оптимизации"},
      {"--spin ID:ШАГИ", "нажать стрелку ID ШАГИ раз (стрелки ниже)"},
      {"--load ФАЙЛ", "\"Загрузить\" файл расчета"},
      {"--save ФАЙЛ", "\"Сохранить\" файл расчета (\".sav\" дописывается, если его нет в имени)"},
      {"--save-ini", "записать Impulsor.ini, как при выходе из программы"},
      {"--report ФАЙЛ",
       "записать отчет о расчете в PDF: страница A4 с исходными данными,\n"
       "результатами, намоткой обмоток и рисунками (имя без папки - в папке\n"
       "программы, как у файла расчета; \".pdf\" дописывается, если имя им\n"
       "не кончается; прежний файл заменяется только записанным целиком,\n"
       "ссылка, папка или канал с этим именем не заменяются)"},
      {"--spice ФАЙЛ",
       "записать модель трансформатора для SPICE (.subckt: нелинейная\n"
       "индуктивность намагничивания, рассеяние, сопротивления обмоток, потери\n"
       "в магнитопроводе; выводы - начало и конец первичной, затем выходов)"},
      {"--spice-bench ФАЙЛ",
       "записать схему испытаний: модель и обратноходовый преобразователь при\n"
       "Umin, Unom и Umax с ограничителем, нагрузками и строками .meas"},
      {"--spice-linear", "моделировать намагничивание линейной индуктивностью L при подмагничивании"},
      {"--simulate",
       "рассчитать схему испытаний в ngspice и показать расчет рядом с моделью\n"
       "(нужен пакет ngspice)"},
  };
  for (const auto& [action, what] : kActions) line(out, action, 26, what);
}

void setKeys(std::ostream& out) {
  out << "\nКлючи --set (ключи файла расчета, Cnode, Lead и Tape), единицы и поля окна:\n";
  for (const InputKey& key : kInputKeys) {
    if (!key.text || key.name == "series" || key.name == "core") continue;
    std::string label = ImpulsorSession::inputLabel(key.name);
    if (ImpulsorSession::isDigitsOnly(key.name)) label += "; только цифры";
    if (key.name == "Rds") label += "; только при --transistor fet";
    if (key.name == "Unas") label += "; только при --transistor bipolar";
    out << "  " << padded(key.name, 9) << padded(key.measure, 11) << label << '\n';
    std::string range = "допустимо: " + ImpulsorSession::inputRange(key.name);
    if (key.name == "U21") range += "; 0 - выхода нет";
    if (key.name == "U22" || key.name == "U23") range += "; пусто или 0 - выхода нет";
    if (key.name.starts_with("I2") || key.name.starts_with("Ud"))
      range += "; у выхода без напряжения - пусто или от 0";
    if (key.name[0] == 'd') range += "; пусто - самый тонкий провод";
    out << std::string(22, ' ') << range << '\n';
  }
  // A setting of the check rather than a field of the design.
  out << "  " << padded(kNodeCapacitanceKey, 9) << padded("пФ", 11) << "Емкость узла ключа, пФ\n"
      << std::string(22, ' ') << "допустимо: от " << nodeCapacitanceText(kLeastNodeCapacitance_pF)
      << " до " << nodeCapacitanceText(kMostNodeCapacitance_pF) << " пФ; по умолчанию "
      << nodeCapacitanceText(kDefaultNodeCapacitance_pF)
      << "; хранится в Impulsor.ini, не в файле расчета\n";
  // The winding instructions' settings, kept in the same place.
  out << "  " << padded("Lead", 9) << padded("мм", 11) << "Длина выводов обмоток, мм\n"
      << std::string(22, ' ') << "допустимо: от " << settingText(kLeastLeadLength_mm) << " до "
      << settingText(kMostLeadLength_mm) << " мм; по умолчанию "
      << settingText(kDefaultLeadLength_mm) << "; хранится в Impulsor.ini\n";
  out << "  " << padded("Tape", 9) << padded("мм", 11) << "Толщина изоляционной ленты, мм\n"
      << std::string(22, ' ') << "допустимо: от " << settingText(kLeastTape_mm) << " до "
      << settingText(kMostTape_mm) << " мм; по умолчанию " << settingText(kDefaultTape_mm)
      << "; хранится в Impulsor.ini\n";
  out << "Текст, в начале которого нет числа, и пустое обязательное поле не принимаются:\n"
         "расчет не выполняется, сообщение называет поле. Должно быть Umin <= Unom <= Umax.\n";
  out << "Значение: не длиннее " << kMaxInputTextLength
      << " знаков, без управляющих символов (перевод строки, табуляция и т. п.),\n"
         "только символы, которые есть в кодировке Windows-1251.\n"
         "Десятичный разделитель - точка или запятая.\n"
         "При --supply ac напряжения Umin, Unom, Umax - действующие напряжения сети.\n";
}

void spins(std::ostream& out) {
  out << "\nСтрелки --spin ID:ШАГИ: ШАГИ - число нажатий, плюс - вверх, минус - вниз, 0 - ни "
         "одного.\nПосле каждого нажатия выполняется оптимизация, как в окне.\n";
  for (const SpinButton& spin : kSpinButtons) {
    out << "  " << spin.id << "  " << padded(spin.key, 5) << padded(spin.what, 36) << "диапазон "
        << spin.low << "-" << spin.high << ", ШАГИ от -" << spin.span() << " до " << spin.span()
        << '\n';
  }
  out << "Стрелка диаметра переходит к соседнему стандартному проводу (строка таблицы проводов "
      << kRowLow << "-" << kRowHigh << ")\n";
  out << "и задает обмотке нужное ему число проводов. У края диапазона нажатие ничего не меняет,\n"
         "но оптимизация все равно выполняется.\n";
}

void resultRows(std::ostream& out, std::span<const ResultRow> rows, std::string_view columns) {
  for (const ResultRow& row : rows) {
    std::string ids;
    for (int id : row.ids) {
      if (id != 0) ids += (ids.empty() ? "" : " ") + std::to_string(id);
    }
    std::string label(row.label);
    if (!row.unit.empty()) label += ", " + std::string(row.unit);
    if (row.unitId != 0) label += " (единица - в " + std::to_string(row.unitId) + ")";
    if (row.ids[1] != 0) label += std::string(columns);
    line(out, ids, 18, label);
  }
}

void json(std::ostream& out) {
  out << "\nJSON (--format json), члены объекта по порядку:\n";
  constexpr std::pair<std::string_view, std::string_view> kMembers[] = {
      {"inputs",
       "все исходные данные по ключам файла расчета: тексты полей;\n"
       "setevoe, rds, pri_sec - числа"},
      {"results", "тексты результатов по номерам элементов окна (ниже)"},
      {"tooltip1040", "подсказка к индуктивности: наибольшая допустимая индуктивность"},
      {"red", "номера результатов выше допустимого (в окне - красным)"},
      {"spins", "положения стрелок диаметра 1099-1102: строки таблицы проводов"},
      {"status", "итог последнего автоматического расчета (коды ниже); null - его не было"},
      {"series_list", "серии магнитопроводов (файлы \"*.txt\" папки)"},
      {"series_index", "выбранная серия в series_list, -1 - никакая"},
      {"cores", "магнитопроводы загруженной серии"},
      {"core_index", "текущий магнитопровод в cores, -1 - серия пуста"},
      {"enabled", "доступны ли поля 1007 (Rds) и 1008 (Uнас.): true или false"},
      {"messages", "показанные сообщения по порядку: [{\"caption\", \"text\"}]"},
      {"design",
       "последний расчет числами с именами в единицах СИ (температуры - в °C,\n"
       "доли - от 1), исходные данные числами и status; null - величина не\n"
       "рассчитана. Схема: impulsor-design.schema.json рядом с программой\n"
       "(у установленной - в share/impulsor)"},
      {"check",
       "Проверка последнего расчета в тех же единицах: по пунктам verdict\n"
       "(ok, attention, fails) и verdictText (в норме, внимание, не\n"
       "проходит), их цифры и цифры расчета рядом; null - пункт не\n"
       "проверен. Схема: $defs/check в impulsor-design.schema.json"},
  };
  for (const auto& [member, what] : kMembers) line(out, member, 14, what);

  out << "\nНомера результатов (results):\n";
  resultRows(out, summaryResultRows(), "");
  const auto detailed = detailedResultRows();
  resultRows(out, detailed.subspan(0, 19), "");
  resultRows(out, detailed.subspan(19, 3), "; питание мин., ном., макс.");
  resultRows(out, detailed.subspan(22), "; выходы 1, 2, 3");
}

void sweeps(std::ostream& out) {
  out << "\nЗависимость (--sweep): расчет повторяется для каждого значения поля и печатается\n"
         "таблицей, строка на значение:\n"
         "  impulsor-cli [--dir ПАПКА] [ДЕЙСТВИЕ]... --sweep КЛЮЧ=ОТ:ДО:ШАГ [--sweep КЛЮЧ2=...]\n"
         "               [--then ДЕЙСТВИЕ...] [--columns ИМЯ,...|help] [--format csv|json]\n";
  line(out, "ДЕЙСТВИЕ до --sweep", 26, "задают исходное состояние");
  std::string grid =
      "поле (ключ --set с числом) и его значения ОТ, ОТ+ШАГ, ... до ДО\n"
      "включительно, в единицах поля, десятичная точка; ШАГ меньше нуля -\n"
      "от большего к меньшему. Второй --sweep - все сочетания, первый\n"
      "ключ внешний. Не больше ";
  grid += std::to_string(kMaxSweepPoints);
  grid += " точек";
  line(out, "--sweep КЛЮЧ=ОТ:ДО:ШАГ", 26, grid);
  line(out, "--then ДЕЙСТВИЕ...", 26,
       "действия в каждой точке после ввода значения (по умолчанию --auto);\n"
       "--save, --save-ini и --report здесь не допускаются");
  line(out, "--columns ИМЯ,...", 26,
       "столбцы таблицы (по умолчанию core, status, efficiency,\n"
       "temperature_C, fillFactor, totalLoss_W); --columns help - их список");
  line(out, "--format csv|json", 26,
       "CSV (по умолчанию): заголовок - ключи, имена столбцов и message;\n"
       "JSON - массив объектов с теми же именами. Текст, который начинается\n"
       "с =, +, -, @, табуляции или возврата каретки, CSV пишет в кавычках\n"
       "с ' впереди, чтобы электронная таблица не приняла его за формулу");
  out << "Каждая точка считается от исходного состояния в своей копии, точки делятся между\n"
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
         "код завершения 130 или 143.\n";
}

void codes(std::ostream& out) {
  out << "\nКоды status:\n";
  constexpr std::pair<std::string_view, std::string_view> kStatus[] = {
      {"0", "расчет выполнен полностью"},
      {"1", "не удалось намотать первичную обмотку"},
      {"2, 3, 4", "не удалось намотать первую, вторую, третью вторичную обмотку"},
      {"8", "ожидаемая температура выше допустимой"},
      {"10", "падение на транзисторе слишком велико"},
      {"11", "превышена напряженность магнитного поля, допустимая для типоразмера"},
      {"12", "на первую вторичную обмотку не приходится ни одного витка"},
      {"13", "на первичную обмотку не приходится ни одного витка"},
      {"16", "коэффициент заполнения окна выше допустимого"},
      {"32", "нет данных по потерям в магнитопроводе или потери слишком велики"},
  };
  for (const auto& [code, what] : kStatus) line(out, code, 9, what);
  out << "Автоматический расчет выполняют --auto, --core, --recalc, --next, --prev, --order и "
         "--series.\n";

  out << "\nКоды завершения:\n";
  line(out, "0", 3,
       "действия выполнены, отчет напечатан (сообщения программы идут в stderr\n"
       "в виде \"заголовок: текст\", в JSON - в messages)");
  line(out, "1", 3,
       "папку нельзя открыть (отчета нет), или файл не загружен, не сохранен\n"
       "или отчет PDF не записан (причина в stderr):\n"
       "напечатан отчет о том, что окно показывает после неудачи;\n"
       "следующие действия не выполняются; при --sweep - действие после --then\n"
       "не выполнено хотя бы в одной точке (таблица напечатана)");
  line(out, "2", 3, "ошибка в командной строке: ее описание в stderr, отчета нет");
  line(out, "130, 143", 10,
       "расчет зависимости (--sweep) остановлен сигналом SIGINT (Ctrl-C)\n"
       "или SIGTERM: напечатано начало таблицы");
}

}  // namespace

std::string helpText() {
  std::ostringstream out;
  out << "impulsor-cli - расчет трансформатора обратноходового преобразователя без окна: "
         "повторяет\nдействия инженера в главном окне и печатает то, что окно после них "
         "показывает.\n\n";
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
  out << "Столбцы зависимости (--columns ИМЯ,...), единицы СИ и смысл:\n";
  for (const SweepColumn& column : sweepColumns()) {
    const std::string unit = column.unit.empty() ? "текст" : column.unit;
    out << "  " << padded(column.name, 32) << padded(unit, 7) << column.description << '\n';
  }
  out << "По умолчанию:";
  for (const auto& name : defaultSweepColumns()) out << ' ' << name;
  out << "\nПоследний столбец таблицы всегда message - первое сообщение точки.\n";
  return out.str();
}

}  // namespace impulsor::cli
