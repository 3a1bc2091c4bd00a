/*
 * Runs one endless routine per component that watches the agent and, when it stands on a
 * navigation link, crosses the link in place of the agent's own traversal. Start launches
 * Traverse, which awaits Cross, which in turn awaits one movement routine, so two crossings cannot
 * overlap. Cross copies the jump record into the member fields first, and Parabola and Curve read
 * their timing and shape from there. Each wait lasts at least a frame, so the agent is kept in a
 * handle and looked up again after it.
 */
#include "Game/Levels/AgentLinkMover.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Math.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Game/Levels/LinkAndTriggers.h"

namespace Kestrine {

namespace {

/// The jump record of the link the agent stands on; the record's defaults for a link without one.
JumpData JumpDataOf(const Engine::OffMeshLinkData& link) {
    Engine::Component* owner = link.owner.Get();
    const AgentJump* jump = owner != nullptr ? owner->GetComponent<AgentJump>() : nullptr;
    if (jump != nullptr) {
        // A failed load falls through to the defaults below, whose Walk type makes the agent cross
        // at its own speed.
        if (auto record = Engine::Assets::Load<JumpData>(jump->jumpData.path)) {
            return *record;
        }
    }
    return JumpData{};
}

float FrameTime() {
    return static_cast<float>(Engine::Time::DeltaTime());
}

} // namespace

OffMeshLinkMoveMethod AgentLinkMover::MethodFor(JumpType jumpType) {
    switch (jumpType) {
    case JumpType::Walk:
    case JumpType::Rolling:
        return OffMeshLinkMoveMethod::NormalSpeed;
    case JumpType::Fly:
    case JumpType::Climb:
        return OffMeshLinkMoveMethod::Curve;
    case JumpType::Teleport:
        return OffMeshLinkMoveMethod::Teleport;
    case JumpType::Jump:
    case JumpType::Fall:
    case JumpType::Hurdle:
    case JumpType::Diving:
        return OffMeshLinkMoveMethod::Parabola;
    }
    // Reached only by a value outside the enumerators, which an enum with a fixed underlying type
    // can hold. Without a default label, a compiler with switch warnings on can point out an
    // enumerator that has no case.
    return OffMeshLinkMoveMethod::Parabola;
}

void AgentLinkMover::Start() {
    StartRoutine(Traverse());
}

Engine::Routine AgentLinkMover::Traverse() {
    auto* agent = GetComponent<Engine::NavMeshAgent>();
    if (agent == nullptr) {
        co_return;
    }
    // Otherwise the agent would move itself over the link while Cross also sets its position.
    agent->autoTraverseOffMeshLink = false;
    const Engine::Handle<Engine::NavMeshAgent> held(agent);
    // Ends with the component: a routine never outlives its owner.
    while (true) {
        Engine::NavMeshAgent* current = held.Get();
        if (current == nullptr) {
            co_return;
        }
        if (current->IsActiveAndEnabled() && current->IsOnOffMeshLink()) {
            // Awaited, so the link is not looked at again until this crossing has ended.
            co_await Cross(current);
        }
        co_await Engine::NextFrame{};
    }
}

Engine::Routine AgentLinkMover::Cross(Engine::NavMeshAgent* agent) {
    const Engine::OffMeshLinkData link = agent->CurrentOffMeshLinkData();
    const JumpData jumpData = JumpDataOf(link);
    // The fields must be set before OnLinkStart is raised and before a movement routine starts:
    // listeners can read them, and Parabola and Curve take no record of their own.
    m_Method = MethodFor(jumpData.jumpType);
    m_Curve = jumpData.jumpCurve;
    _duration = jumpData.duration;
    _height = jumpData.height;
    _max = jumpData.max;
    OnLinkStart.Raise(jumpData);

    const Engine::Handle<Engine::NavMeshAgent> held(agent);
    const glm::vec3 start = agent->GetTransform()->Position();
    // The agent's position lies baseOffset above the surface, so the target is raised as well: an
    // end point at height 3 with an offset of 0.5 gives 3.5.
    const glm::vec3 end = link.endPos + Engine::Math::Up * agent->baseOffset;
    switch (m_Method) {
    case OffMeshLinkMoveMethod::NormalSpeed:
        co_await NormalSpeed(held, end);
        break;
    case OffMeshLinkMoveMethod::Parabola:
        co_await Parabola(held, start, end);
        break;
    case OffMeshLinkMoveMethod::Curve:
        co_await Curve(held, start, end);
        break;
    // No movement of its own: the step to the far end is left to CompleteOffMeshLink below.
    case OffMeshLinkMoveMethod::Teleport:
        break;
    }
    if (Engine::NavMeshAgent* current = held.Get()) {
        current->CompleteOffMeshLink();
    }
    // Raised even when the agent disappeared during the crossing, so listeners that saw the start
    // also get the end.
    OnLinkEnd.Raise(jumpData);
}

Engine::Routine AgentLinkMover::NormalSpeed(Engine::Handle<Engine::NavMeshAgent> agent, glm::vec3 end) {
    while (Engine::NavMeshAgent* current = agent.Get()) {
        Engine::Transform* transform = current->GetTransform();
        // The exact comparison relies on MoveTowards landing on the end point itself, not merely
        // near it. The speed is read again each frame, so a change takes effect in mid-crossing.
        if (transform->Position() == end) {
            co_return;
        }
        transform->SetPosition(Engine::Math::MoveTowards(transform->Position(), end, current->speed * FrameTime()));
        co_await Engine::NextFrame{};
    }
}

Engine::Routine AgentLinkMover::Parabola(Engine::Handle<Engine::NavMeshAgent> agent, glm::vec3 start, glm::vec3 end) {
    const float step = _duration > 0.0f ? 1.0f / _duration : 0.0f;
    float t = 0.0f;
    while (t < 1.0f) {
        Engine::NavMeshAgent* current = agent.Get();
        if (current == nullptr) {
            co_return;
        }
        // The factor 4 makes _height the peak: with a height of 2, t = 0.25 gives 1.5, t = 0.5
        // gives 2, and both ends give 0. It is added to the straight line from start to end, so
        // the ends may differ in height.
        const float height = _height * 4.0f * (t - t * t);
        current->GetTransform()->SetPosition(Engine::Math::Lerp(start, end, t) + Engine::Math::Up * height);
        // A zero duration crosses in one frame instead of never.
        t = step > 0.0f ? t + FrameTime() * step : 1.0f;
        co_await Engine::NextFrame{};
    }
}

Engine::Routine AgentLinkMover::Curve(Engine::Handle<Engine::NavMeshAgent> agent, glm::vec3 start, glm::vec3 end) {
    const float step = _duration > 0.0f ? 1.0f / _duration : 0.0f;
    float t = 0.0f;
    while (t < 1.0f) {
        Engine::NavMeshAgent* current = agent.Get();
        if (current == nullptr) {
            co_return;
        }
        // The agent is moved only while t is below _max, then keeps its last position until t
        // reaches 1. With a duration of 0.5 s and a _max of 0.8 it moves for about 0.4 s and waits
        // 0.1 s. The curve's value is used directly as the height; _height plays no part.
        if (t < _max) {
            current->GetTransform()->SetPosition(Engine::Math::Lerp(start, end, t) + Engine::Math::Up * m_Curve.Evaluate(t));
        }
        // A duration of zero or less gives a step of 0, which ends the loop after a single pass.
        t = step > 0.0f ? t + FrameTime() * step : 1.0f;
        co_await Engine::NextFrame{};
    }
}

} // namespace Kestrine
