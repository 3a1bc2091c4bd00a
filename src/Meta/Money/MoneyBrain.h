#pragma once
// Stand-in for the money service until the meta game is built: a balance for the run (nothing is
// saved), OnMoneyChanged after each change, every call recorded (see StandInCalls). Its issue
// replaces it in place.

#include "Foundation/Modules/GameEvent.h"

namespace Kestrine {

class MoneyBrain {
public:
    static QuillmereGames::Utilities::GameEvent<> OnMoneyChanged;

    static void Initialize();
    static float CurrentMoney();
    static void ChangeMoney(float changeAmount);
};

} // namespace Kestrine
