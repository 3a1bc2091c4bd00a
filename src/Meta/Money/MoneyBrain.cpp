/*
 * Holds one running balance, which ChangeMoney adjusts and CurrentMoney reads. The balance is
 * updated before OnMoneyChanged is raised, and the event carries no amount, so a listener reads
 * the new total from CurrentMoney.
 */
#include "Meta/Money/MoneyBrain.h"

#include <fmt/format.h>

#include "Engine/Core/ProcessState.h"
#include "Meta/StandInCalls.h"

namespace Kestrine {

QuillmereGames::Utilities::GameEvent<> MoneyBrain::OnMoneyChanged;

namespace {

float& Balance() {
    static float balance = 0.0f;
    return balance;
}

const bool registered = [] {
    Engine::ProcessState::Register("Kestrine::MoneyBrain", [] {
        Balance() = 0.0f;
        MoneyBrain::OnMoneyChanged.Clear();
    });
    return true;
}();

} // namespace

void MoneyBrain::Initialize() {
    StandInCalls::Record("MoneyBrain.Initialize");
}

float MoneyBrain::CurrentMoney() {
    return Balance();
}

void MoneyBrain::ChangeMoney(float changeAmount) {
    StandInCalls::Record(fmt::format("MoneyBrain.ChangeMoney {}", changeAmount));
    // The amount is signed and added as given: 5 changed by -8 gives -3.
    Balance() += changeAmount;
    OnMoneyChanged.Raise();
}

} // namespace Kestrine
