#pragma once
// The record of calls into the stand-ins of neighbouring subsystems not built yet (analytics
// catalogue, money, missions, end-of-level screens): each stand-in writes one line per call,
// "<Type>.<Operation>" followed by its arguments, so that callers can be checked for what they
// ask and in which order. Process state: the test reset empties it. Main thread only.

#include <string>
#include <vector>

namespace Kestrine {

class StandInCalls {
public:
    static void Record(std::string call);
    static const std::vector<std::string>& All();
    /// The calls that begin with `prefix`, in order.
    static std::vector<std::string> StartingWith(const std::string& prefix);
    static void Clear();
};

} // namespace Kestrine
