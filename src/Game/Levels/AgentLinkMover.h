#pragma once
// Carries the character's navigation agent across navigation links itself, so that each crossing
// can look like its jump record says: walked at the agent's speed, thrown along a parabola, moved
// along the record's curve, or put straight at the far end. Every crossing raises OnLinkStart before
// it moves and OnLinkEnd once the agent walks on, each with the link's jump record (the defaults
// for a link without one). Lives on the agent's object; main thread only.

#include <cstdint>

#include "Engine/Animation/AnimationCurve.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Foundation/Modules/GameEvent.h"
#include "Game/Levels/JumpData.h"

namespace Engine {
class NavMeshAgent;
} // namespace Engine

namespace Kestrine {

enum class OffMeshLinkMoveMethod : std::int32_t { Teleport = 0, NormalSpeed = 1, Parabola = 2, Curve = 3 };

class AgentLinkMover : public Engine::Component {
public:
    OffMeshLinkMoveMethod m_Method = OffMeshLinkMoveMethod::Parabola;
    Engine::AnimationCurve m_Curve;
    float _duration = 0.5f;
    float _height = 2.0f;
    float _max = 1.0f;

    QuillmereGames::Utilities::GameEvent<JumpData> OnLinkStart;
    QuillmereGames::Utilities::GameEvent<JumpData> OnLinkEnd;

    static OffMeshLinkMoveMethod MethodFor(JumpType jumpType);

protected:
    void Start() override;

private:
    Engine::Routine Traverse();
    Engine::Routine Cross(Engine::NavMeshAgent* agent);
    Engine::Routine NormalSpeed(Engine::Handle<Engine::NavMeshAgent> agent, glm::vec3 end);
    Engine::Routine Parabola(Engine::Handle<Engine::NavMeshAgent> agent, glm::vec3 start, glm::vec3 end);
    Engine::Routine Curve(Engine::Handle<Engine::NavMeshAgent> agent, glm::vec3 start, glm::vec3 end);
};

} // namespace Kestrine
