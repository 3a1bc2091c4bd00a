/*
 * Turns a player entering or leaving a trigger into messages to level objects. The two callbacks
 * drop colliders that fail IsPlayer and pass the matching list to Run.
 */
#include "Game/Levels/LinkAndTriggers.h"

#include "Engine/Core/Messages.h"
#include "Engine/Device/DeviceLog.h"
#include "Game/Levels/LevelPieces.h"

namespace Kestrine {

void OnTriggerEvents::Run(const std::vector<TriggerCall>& events) {
    // Copied: a call may change the trigger that holds the list.
    const std::vector<TriggerCall> calls = events;
    for (const TriggerCall& call : calls) {
        // An empty target is skipped silently. A live target for which SendMessage returns 0 is
        // logged, and the loop still goes on to the next call.
        if (call.target && Engine::SendMessage(call.target.Get(), call.method) == 0) {
            Engine::DeviceLog::Warning("[OnTriggerEvents] " + call.target->Name() + " has no " + call.method + ".");
        }
    }
}

void OnTriggerEvents::OnTriggerEnter(Engine::Collider* other) {
    if (IsPlayer(other)) {
        Run(OnEnterEvents);
    }
}

void OnTriggerEvents::OnTriggerExit(Engine::Collider* other) {
    if (IsPlayer(other)) {
        Run(OnLeaveEvents);
    }
}

} // namespace Kestrine
