// The messages a computation raises to the engineer (UTF-8), as written in Russian: the session
// shows each in the program's language (noticeText translates it) in a box under its caption.
#pragma once

#include "translation.h"

namespace impulsor::msg {

inline constexpr const char* kPrimaryDoesNotFit =
    i18n::N_("Не удалось намотать первичную обмотку.");
inline constexpr const char* kOutput1DoesNotFit =
    i18n::N_("Не удалось намотать первую вторичную обмотку.");
inline constexpr const char* kOutput2DoesNotFit =
    i18n::N_("Не удалось намотать вторую вторичную обмотку.");
inline constexpr const char* kOutput3DoesNotFit =
    i18n::N_("Не удалось намотать третью вторичную обмотку.");

inline constexpr const char* kTransistorDropBody = i18n::N_(
    "Падение на транзисторе слишком велико.\nНеправильно выбран транзистор.\n"
    "Велико сопротивление канала\nили напряжение насыщения.");
inline constexpr const char* kTransistorDrop = i18n::N_(
    "Расчеты прерваны.\nПадение на транзисторе слишком велико.\nНеправильно выбран транзистор.\n"
    "Велико сопротивление канала\nили напряжение насыщения.");
inline constexpr const char* kFieldTooHigh = i18n::N_(
    "Расчеты прерваны.\nПревышена напряженность магнитного поля, допустимая для данного "
    "типоразмера магнитопровода.\n1. Выберите сердечник большего размера.\n2. Увеличьте число "
    "магнитопроводов в пакете.");
inline constexpr const char* kNoLossData = i18n::N_(
    "Не удалось рассчитать потери в магнитопроводе.\nНет данных по потерям или потери слишком "
    "велики");
inline constexpr const char* kNoSecondaryTurn = i18n::N_(
    "Расчеты прерваны.\nПри таком коэффициенте трансформации на первую вторичную обмотку не "
    "приходится ни одного витка.\nУменьшите отраженное напряжение или выберите сердечник "
    "большего размера.");
inline constexpr const char* kNoPrimaryTurn = i18n::N_(
    "Расчеты прерваны.\nНа первичную обмотку этого магнитопровода не приходится ни одного "
    "витка.\nВыберите сердечник меньшего размера или увеличьте отраженное напряжение.");

inline constexpr const char* kNoCoreFits = i18n::N_(
    "Не удалось подобрать типоразмер магнитопровода, удовлетворяющий заданным исходным "
    "данным.\nУвеличьте число магнитопроводов в пакете.");
inline constexpr const char* kLargestSize =
    i18n::N_("Уже выбран максимальный типоразмер из имеющихся.");
inline constexpr const char* kSmallestSize =
    i18n::N_("Уже выбран минимальный типоразмер из имеющихся.");
// %s: the series name.
inline constexpr const char* kEmptySeries =
    i18n::N_("Расчеты невозможны.\nВ серии магнитопроводов \"%s\" нет ни одного магнитопровода.");

}  // namespace impulsor::msg
