/*
 * Walks agents over the active navigation mesh and writes their positions to their transforms.
 * Enabled agents sit in one process-wide registry, and a single ticker calls Advance on each with
 * the frame's time. Place ties an agent to a mesh point and cuts its corridor to that one polygon,
 * so whoever wants to keep a path calls Replan afterwards. Advance then follows the straight
 * corners through the corridor, brakes near the end and hands over to link crossing. Polygon
 * references hold for one mesh at one revision, so every step compares both first.
 */
#include "Engine/Navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "Engine/Core/Object.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Math/Math.h"
#include "Engine/Navigation/NavMeshImpl.h"

namespace Engine {

namespace {

using Detail::NavCorner;
using Detail::NavCorridor;
using Detail::NavPoint;

/// Below this the agent counts as there (and as not moved by anyone else).
constexpr float kArrived = 1e-4f;
constexpr float kMovedFromOutside = 1e-3f;
constexpr int kMaxVisited = 16;

// One ticker serves all agents, and tickerAdded keeps a second enabled agent from adding another,
// which would step everyone twice a frame.
struct AgentRegistry {
    std::vector<NavMeshAgent*> agents; // in the order they were enabled
    bool tickerAdded = false;
};

// The reset handler is registered once, on first use. It clears tickerAdded along with the list,
// so the next agent enabled after a reset adds the ticker again.
AgentRegistry& Registry() {
    static AgentRegistry registry;
    static const bool registered = [] {
        ProcessState::Register("Engine::NavMeshAgent", [] { Registry() = AgentRegistry(); });
        return true;
    }();
    (void)registered;
    return registry;
}

void TickAgents() {
    const auto seconds = static_cast<float>(Time::DeltaTime());
    // Written as a negated test so that NaN is turned away along with zero; Advance divides by
    // this value.
    if (!(seconds > 0.0f)) {
        return;
    }
    // Stepping an agent runs no outside code, so the list cannot change under the loop.
    for (NavMeshAgent* agent : Registry().agents) {
        agent->Advance(seconds);
    }
}

// Sum of the segment lengths: corners (0,0,0), (3,0,0), (3,0,4) give 3 + 4 = 7. No corner or a
// single one gives 0.
float PolylineLength(const std::vector<NavCorner>& corners) {
    float length = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        length += glm::length(corners[i].position - corners[i - 1].position);
    }
    return length;
}

/// The corridor after a move through `visited` (Detour's start-moved merge): the polygons walked
/// through replace the corridor's head up to the furthest one they share.
void MergeCorridorStart(std::vector<dtPolyRef>& corridor, const dtPolyRef* visited, int visitedCount) {
    // Searches the corridor from its far end, so the match nearest the goal wins. Corridor A B C D
    // with visited A B C matches at C and becomes C D. A sidestep out of the corridor, A B C with
    // visited A X, matches at A and becomes X A B C, which leads back in.
    int furthestPath = -1;
    int furthestVisited = -1;
    for (int i = static_cast<int>(corridor.size()) - 1; i >= 0 && furthestPath < 0; --i) {
        for (int j = visitedCount - 1; j >= 0; --j) {
            if (corridor[static_cast<std::size_t>(i)] == visited[j]) {
                furthestPath = i;
                furthestVisited = j;
            }
        }
    }
    // Nothing shared: the corridor stays as it was.
    if (furthestPath < 0) {
        return;
    }
    std::vector<dtPolyRef> merged;
    merged.reserve(static_cast<std::size_t>(visitedCount - furthestVisited) + corridor.size());
    // Runs backwards because the last polygon visited is where the agent now stands, and that one
    // must head the corridor.
    for (int i = visitedCount - 1; i >= furthestVisited; --i) {
        merged.push_back(visited[i]);
    }
    // visited[furthestVisited] == corridor[furthestPath]: keep the corridor after it.
    merged.insert(merged.end(), corridor.begin() + furthestPath + 1, corridor.end());
    corridor = std::move(merged);
}

} // namespace

// What ties the agent to one mesh. The point, its polygon and the corridor mean something only
// while placed is true and the mesh still has the stored revision.
struct NavMeshAgent::State {
    std::shared_ptr<NavMesh> mesh; // the mesh the agent stands on
    std::uint64_t revision = 0;
    bool placed = false;
    NavPoint at;
    // Polygons from the one under the agent to the one the path ends in; just the agent's own
    // after a placement.
    std::vector<dtPolyRef> corridor;
    glm::vec3 target{0.0f}; // the path's end
    glm::vec3 asked{0.0f};  // the projected destination, kept to path again when the mesh changes
    // The mesh point last written to the transform, without baseOffset; a transform that no longer
    // matches it was moved by someone else.
    glm::vec3 written{0.0f};
    // True while the agent carries itself over link_. A valid link_ with this false means it waits
    // for CompleteOffMeshLink.
    bool crossing = false;
    // A placement that failed is not tried again until the active mesh changes.
    const NavMesh* triedMesh = nullptr;
    // Part of the same check as triedMesh: a link added to that very mesh raises its revision and
    // so allows another try.
    std::uint64_t triedRevision = 0;
};

NavMeshAgent::NavMeshAgent() : state_(std::make_unique<State>()) {}
NavMeshAgent::~NavMeshAgent() = default;

// Gate for calls that need a placed agent: logs an error under the given call name and returns
// false, and the caller then falls back to a neutral result.
bool NavMeshAgent::Usable(const char* call) const {
    if (IsActiveAndEnabled() && state_->placed) {
        return true;
    }
    DeviceLog::Write(LogType::Error,
                     fmt::format("\"{}\" can only be called on an active agent that has been placed on a NavMesh "
                                 "('{}').",
                                 call, Name()),
                     "NavMeshAgent", Name());
    return false;
}

// Puts the agent on the mesh point nearest `near` and moves the transform there. On failure the
// previous placement stays untouched, so callers that must not keep it clear placed themselves.
// hasPath_ is left alone, though the old corridor is gone on success.
bool NavMeshAgent::Place(glm::vec3 near) {
    State& s = *state_;
    auto mesh = NavMesh::Active();
    // Noted before the search, so that a failure counts as tried too.
    s.triedMesh = mesh.get();
    s.triedRevision = mesh ? mesh->Revision() : 0;
    NavPoint found;
    if (!mesh || !mesh->GetImpl().FindNearestGrowing(near, NavMesh::FarSearchDistance, found)) {
        return false;
    }
    s.mesh = std::move(mesh);
    s.revision = s.mesh->Revision();
    s.placed = true;
    s.at = found;
    s.corridor.assign(1, found.ref);
    WriteTransform(true);
    return true;
}

// Paths from the current point to `asked`. The destination is looked up again because its polygon
// may belong to an earlier revision. The target becomes the corridor's end, which for a partial
// path is short of `asked`.
bool NavMeshAgent::Replan() {
    State& s = *state_;
    const NavMesh::Impl& mesh = s.mesh->GetImpl();
    NavPoint end;
    NavCorridor corridor;
    if (!mesh.FindNearestGrowing(s.asked, NavMesh::FarSearchDistance, end) ||
        !mesh.FindCorridor(s.at, end, corridor)) {
        hasPath_ = false;
        remaining_ = 0.0f;
        return false;
    }
    s.corridor = std::move(corridor.polys);
    s.target = corridor.end;
    partial_ = corridor.partial;
    hasPath_ = true;
    // Measured right away, so RemainingDistance is correct before the next step.
    remaining_ = PolylineLength(mesh.StraightPath(s.at.position, s.target, s.corridor));
    return true;
}

bool NavMeshAgent::SetDestination(glm::vec3 target) {
    if (!Usable("SetDestination")) {
        return false;
    }
    State& s = *state_;
    NavPoint end;
    // No mesh near the target: returns before anything changes, and the agent keeps its present
    // path.
    if (!s.mesh->GetImpl().FindNearestGrowing(target, NavMesh::FarSearchDistance, end)) {
        return false;
    }
    const glm::vec3 previous = s.asked;
    s.asked = end.position;
    if (!Replan()) {
        s.asked = previous;
        return false;
    }
    return true;
}

// With a path this is its reachable end, not the point asked for; otherwise the agent's own
// position.
glm::vec3 NavMeshAgent::Destination() const {
    if (hasPath_) {
        return state_->target;
    }
    if (state_->placed) {
        return state_->at.position;
    }
    return GetTransform()->Position();
}

// Infinity for an unusable agent, so that a test for a small remaining distance does not take it
// for arrived.
float NavMeshAgent::RemainingDistance() const {
    if (!Usable("GetRemainingDistance")) {
        return std::numeric_limits<float>::infinity();
    }
    return hasPath_ ? remaining_ : 0.0f;
}

// The path is kept, so clearing the flag resumes it from zero speed. A link crossing under way is
// not halted, since Advance handles links before it looks at this flag.
void NavMeshAgent::SetIsStopped(bool stopped) {
    if (!Usable("isStopped")) {
        return;
    }
    stopped_ = stopped;
    if (stopped) {
        currentSpeed_ = 0.0f;
        velocity_ = glm::vec3(0.0f);
    }
}

void NavMeshAgent::DropPath() {
    hasPath_ = false;
    partial_ = false;
    remaining_ = 0.0f;
    currentSpeed_ = 0.0f;
    velocity_ = glm::vec3(0.0f);
}

void NavMeshAgent::ResetPath() {
    if (!Usable("ResetPath")) {
        return;
    }
    DropPath();
    state_->corridor.assign(1, state_->at.ref);
}

// Turns false as soon as another mesh is made active, before the agent has moved over to it in its
// next step.
bool NavMeshAgent::IsOnNavMesh() const {
    return IsActiveAndEnabled() && state_->placed && state_->mesh == NavMesh::Active();
}

// Needs only an enabled agent, not a placed one, so it can rescue an agent that found no mesh when
// enabled. The path and link are dropped only after Place succeeds.
bool NavMeshAgent::Warp(glm::vec3 position) {
    if (!IsActiveAndEnabled()) {
        // Called for its error message alone.
        Usable("Warp");
        return false;
    }
    if (!Place(position)) {
        return false;
    }
    DropPath();
    link_ = OffMeshLinkData();
    state_->crossing = false;
    return true;
}

// Ends a link whether the agent was waiting at it or crossing: it lands at the link's end and,
// having lost its corridor to Place, paths again to the same destination.
void NavMeshAgent::CompleteOffMeshLink() {
    if (!Usable("CompleteOffMeshLink") || !link_.valid) {
        return;
    }
    const glm::vec3 end = link_.endPos;
    link_ = OffMeshLinkData();
    state_->crossing = false;
    if (Place(end) && hasPath_) {
        Replan();
    }
}

void NavMeshAgent::OnEnable() {
    AgentRegistry& registry = Registry();
    // Registered even if the placement below fails, because Advance is what tries again once the
    // mesh changes.
    registry.agents.push_back(this);
    if (!registry.tickerAdded) {
        registry.tickerAdded = true;
        Runtime::AddTicker(TickPhase::Animation, "NavMeshAgent", [] { TickAgents(); });
    }
    Place(GetTransform()->Position() - glm::vec3(0.0f, baseOffset, 0.0f));
}

void NavMeshAgent::OnDisable() {
    auto& agents = Registry().agents;
    agents.erase(std::remove(agents.begin(), agents.end(), this), agents.end());
    *state_ = State();
    DropPath();
    link_ = OffMeshLinkData();
}

void NavMeshAgent::WriteTransform(bool moved) {
    if (!moved) {
        return;
    }
    state_->written = state_->at.position;
    GetTransform()->SetPosition(state_->at.position + glm::vec3(0.0f, baseOffset, 0.0f));
}

void NavMeshAgent::Turn(float seconds) {
    const glm::vec2 flat(velocity_.x, velocity_.z);
    if (!updateRotation || glm::length(flat) < 1e-3f) {
        return;
    }
    Transform& transform = *GetTransform();
    const float current = transform.EulerAngles().y;
    // Yaw 0 faces +z and 90 faces +x: velocity (1, 0, 0) gives atan2(1, 0) = 90 degrees.
    const float wanted = std::atan2(flat.x, flat.y) * Math::Rad2Deg;
    const float maxTurn = std::max(0.0f, angularSpeed) * seconds;
    const float turn = std::clamp(Math::DeltaAngle(current, wanted), -maxTurn, maxTurn);
    // Pitch and roll are set to zero, so a tilted object stands upright as soon as it turns.
    transform.SetRotation(Math::Euler(0.0f, current + turn, 0.0f));
}

// One step, in a fixed order: renew the placement if the mesh changed, deal with a link, take over
// an outside move, then walk the path.
void NavMeshAgent::Advance(float seconds) {
    if (!IsActiveAndEnabled() || !(seconds > 0.0f) || !std::isfinite(seconds)) {
        return;
    }
    State& s = *state_;
    // The mesh changed under the agent (another mesh made active, or a link rebuilt a tile): its
    // polygons are void, so it finds its place again and paths anew.
    const auto active = NavMesh::Active();
    const bool meshChanged = s.placed && (active != s.mesh || s.mesh->Revision() != s.revision);
    const bool retry = !s.placed && active && (active.get() != s.triedMesh || active->Revision() != s.triedRevision);
    if (meshChanged || retry) {
        // Saved because hasPath_ is cleared before placing; if that fails, the agent is left
        // unplaced and without a path.
        const bool hadPath = hasPath_;
        const glm::vec3 from = s.placed ? s.at.position : GetTransform()->Position() - glm::vec3(0.0f, baseOffset, 0.0f);
        s.placed = false;
        s.mesh.reset();
        hasPath_ = false;
        if (!Place(from)) {
            velocity_ = glm::vec3(0.0f);
            return;
        }
        if (hadPath) {
            Replan();
        }
    }
    if (!s.placed) {
        return;
    }
    // Stays valid through the step: s.mesh is the active mesh here, so a later Place finds the
    // same one.
    const NavMesh::Impl& mesh = s.mesh->GetImpl();

    if (link_.valid) {
        // While waiting, the transform is neither written nor checked for outside moves, so other
        // code can carry the object across the link.
        if (!s.crossing) {
            velocity_ = glm::vec3(0.0f);
            return;
        }
        const glm::vec3 from = s.at.position;
        // Crosses in a straight line at full speed, off the mesh and without acceleration.
        const glm::vec3 to = Math::MoveTowards(from, link_.endPos, std::max(0.0f, speed) * seconds);
        s.at.position = to;
        velocity_ = (to - from) / seconds;
        remaining_ = std::max(0.0f, remaining_ - glm::length(to - from));
        WriteTransform(true);
        Turn(seconds);
        if (glm::length(link_.endPos - to) <= kArrived) {
            const glm::vec3 end = link_.endPos;
            link_ = OffMeshLinkData();
            s.crossing = false;
            if (Place(end) && hasPath_) {
                Replan();
            }
        }
        return;
    }

    // Someone else moved the object: the agent goes where it was put.
    const glm::vec3 placedAt = GetTransform()->Position() - glm::vec3(0.0f, baseOffset, 0.0f);
    // A changed baseOffset shows up here as well and places the agent again. If no mesh is found,
    // the object stays where it was put and the next step tries again.
    if (glm::length(placedAt - s.written) > kMovedFromOutside) {
        const bool hadPath = hasPath_;
        if (!Place(placedAt)) {
            return;
        }
        if (hadPath) {
            Replan();
        }
    }

    if (!hasPath_ || stopped_) {
        currentSpeed_ = 0.0f;
        velocity_ = glm::vec3(0.0f);
        return;
    }

    const std::vector<NavCorner> corners = mesh.StraightPath(s.at.position, s.target, s.corridor);
    if (corners.empty()) {
        Replan();
        velocity_ = glm::vec3(0.0f);
        return;
    }
    const float remaining = PolylineLength(corners);
    const float toStop = remaining - std::max(0.0f, stoppingDistance);
    // Close enough to stop. The path is kept, so a smaller stoppingDistance later sets the agent
    // moving again.
    if (toStop <= kArrived) {
        remaining_ = remaining;
        currentSpeed_ = 0.0f;
        velocity_ = glm::vec3(0.0f);
        return;
    }
    // Brakes so that it comes to rest at the stopping point: v^2 = 2 a d.
    const float accel = std::max(0.0f, acceleration);
    // With acceleration 8 and speed 3.5, 4 units to go allow sqrt(64) = 8, so speed rules; at 0.5
    // units sqrt(8), about 2.83, takes over and the agent slows.
    const float desired = std::min(std::max(0.0f, speed), std::sqrt(2.0f * accel * toStop));
    currentSpeed_ = Math::MoveTowards(currentSpeed_, desired, accel * seconds);
    float step = std::min(currentSpeed_ * seconds, toStop);

    const glm::vec3 start = s.at.position;
    float walked = 0.0f;
    std::size_t linkCorner = 0;
    // Corner 0 is the agent's own position. One step may pass several corners: a step of 1 with
    // the next corner 0.4 away leaves 0.6 for the one after.
    for (std::size_t i = 1; i < corners.size() && step > 0.0f; ++i) {
        const NavCorner& corner = corners[i];
        const float distance = glm::length(corner.position - s.at.position);
        // A corner at distance 0 always counts as reached, which keeps the division below from
        // dividing by zero.
        const bool reaches = step >= distance;
        const glm::vec3 goal =
            reaches ? corner.position : s.at.position + (corner.position - s.at.position) * (step / distance);
        const float startPos[3] = {s.at.position.x, s.at.position.y, s.at.position.z};
        const float endPos[3] = {goal.x, goal.y, goal.z};
        float result[3];
        dtPolyRef visited[kMaxVisited];
        int visitedCount = 0;
        if (dtStatusSucceed(mesh.query->moveAlongSurface(s.at.ref, startPos, endPos, &mesh.filter, result, visited,
                                                          &visitedCount, kMaxVisited)) &&
            visitedCount > 0) {
            MergeCorridorStart(s.corridor, visited, visitedCount);
            s.at.ref = visited[visitedCount - 1];
            s.at.position = glm::vec3(result[0], result[1], result[2]);
            // moveAlongSurface does not fit the height to the surface, so it is looked up
            // separately.
            s.at.position.y = mesh.HeightAt(s.at.ref, s.at.position);
        }
        // Counts distance along the corners, not what the surface move achieved; the next step
        // measures the remainder afresh.
        const float moved = reaches ? distance : step;
        walked += moved;
        step -= moved;
        // The walk ends at the link's start and the rest of the step is dropped. linkCorner 0 can
        // mean "none" because the loop starts at 1.
        if (reaches && (corner.flags & DT_STRAIGHTPATH_OFFMESH_CONNECTION) != 0) {
            linkCorner = i;
            break;
        }
        if (!reaches) {
            break;
        }
    }
    remaining_ = std::max(0.0f, remaining - walked);
    velocity_ = (s.at.position - start) / seconds;
    if (remaining_ - std::max(0.0f, stoppingDistance) <= kArrived) {
        currentSpeed_ = 0.0f;
    }
    WriteTransform(true);
    Turn(seconds);
    if (linkCorner != 0) {
        const dtPolyRef linkRef = corners[linkCorner].ref;
        const auto found = std::find(s.corridor.begin(), s.corridor.end(), linkRef);
        // Detour tells the direction of travel from the polygon before the link, so a two-way link
        // gets its start and end the right way round. If the corridor has none before it, the
        // agent's own polygon serves.
        const dtPolyRef before = found == s.corridor.begin() || found == s.corridor.end() ? s.at.ref : *(found - 1);
        float linkStart[3];
        float linkEnd[3];
        if (dtStatusFailed(mesh.mesh->getOffMeshConnectionPolyEndPoints(before, linkRef, linkStart, linkEnd))) {
            return;
        }
        link_.valid = true;
        link_.startPos = glm::vec3(linkStart[0], linkStart[1], linkStart[2]);
        link_.endPos = glm::vec3(linkEnd[0], linkEnd[1], linkEnd[2]);
        if (const OffMeshLinkSpec* spec = s.mesh->FindOffMeshLink(mesh.LinkIdOf(linkRef))) {
            link_.owner = spec->owner;
        }
        // The crossing itself begins with the next step. currentSpeed_ is kept for it, so the
        // agent walks on at that speed after landing.
        s.crossing = autoTraverseOffMeshLink;
        if (!s.crossing) {
            currentSpeed_ = 0.0f;
            velocity_ = glm::vec3(0.0f);
        }
    }
}

} // namespace Engine
