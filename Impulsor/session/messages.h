// The messages a computation raises to the engineer (UTF-8). The session shows each in a box
// under its caption.
#pragma once

namespace impulsor::msg {

inline constexpr const char* kPrimaryDoesNotFit = "Не удалось намотать первичную обмотку.";
inline constexpr const char* kOutput1DoesNotFit = "Не удалось намотать первую вторичную обмотку.";
inline constexpr const char* kOutput2DoesNotFit = "Не удалось намотать вторую вторичную обмотку.";
inline constexpr const char* kOutput3DoesNotFit = "Не удалось намотать третью вторичную обмотку.";

inline constexpr const char* kTransistorDropBody =
    "Падение на транзисторе слишком велико.\nНеправильно выбран транзистор.\n"
    "Велико сопротивление канала\nили напряжение насыщения.";
inline constexpr const char* kTransistorDrop =
    "Расчеты прерваны.\nПадение на транзисторе слишком велико.\nНеправильно выбран транзистор.\n"
    "Велико сопротивление канала\nили напряжение насыщения.";
inline constexpr const char* kFieldTooHigh =
    "Расчеты прерваны.\nПревышена напряженность магнитного поля, допустимая для данного "
    "типоразмера магнитопровода.\n1. Выберите сердечник большего размера.\n2. Увеличьте число "
    "магнитопроводов в пакете.";
inline constexpr const char* kNoLossData =
    "Не удалось рассчитать потери в магнитопроводе.\nНет данных по потерям или потери слишком "
    "велики";
inline constexpr const char* kNoSecondaryTurn =
    "Расчеты прерваны.\nПри таком коэффициенте трансформации на первую вторичную обмотку не "
    "приходится ни одного витка.\nУменьшите отраженное напряжение или выберите сердечник "
    "большего размера.";
inline constexpr const char* kNoPrimaryTurn =
    "Расчеты прерваны.\nНа первичную обмотку этого магнитопровода не приходится ни одного "
    "витка.\nВыберите сердечник меньшего размера или увеличьте отраженное напряжение.";

inline constexpr const char* kNoCoreFits =
    "Не удалось подобрать типоразмер магнитопровода, удовлетворяющий заданным исходным "
    "данным.\nУвеличьте число магнитопроводов в пакете.";
inline constexpr const char* kLargestSize = "Уже выбран максимальный типоразмер из имеющихся.";
inline constexpr const char* kSmallestSize = "Уже выбран минимальный типоразмер из имеющихся.";
// %s: the series name.
inline constexpr const char* kEmptySeries =
    "Расчеты невозможны.\nВ серии магнитопроводов \"%s\" нет ни одного магнитопровода.";

}  // namespace impulsor::msg
