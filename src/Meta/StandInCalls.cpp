#include "Meta/StandInCalls.h"

#include <utility>

#include "Engine/Core/ProcessState.h"

namespace Kestrine {

namespace {

// The function-local static is built on first use, so it is ready whichever file's initializers
// run first.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

const bool registered = [] {
    Engine::ProcessState::Register("Kestrine::StandInCalls", [] { Calls().clear(); });
    return true;
}();

} // namespace

void StandInCalls::Record(std::string call) {
    Calls().push_back(std::move(call));
}

// Returns the live list, which later calls change; StartingWith returns copies.
const std::vector<std::string>& StandInCalls::All() {
    return Calls();
}

std::vector<std::string> StandInCalls::StartingWith(const std::string& prefix) {
    std::vector<std::string> found;
    for (const auto& call : Calls()) {
        if (call.starts_with(prefix)) {
            found.push_back(call);
        }
    }
    return found;
}

void StandInCalls::Clear() {
    Calls().clear();
}

} // namespace Kestrine
