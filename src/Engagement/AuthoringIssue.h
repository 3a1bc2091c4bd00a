#pragma once
// One finding of a template's authoring check: what an editor would show when the template is
// edited. The shipped templates are checked by the tests; the game itself never runs the checks.

#include <string>
#include <vector>

namespace QuillmereGames::Engagement {

struct AuthoringIssue {
    enum class Severity { Warning, Error };
    Severity severity = Severity::Error;
    std::string message;

    friend bool operator==(const AuthoringIssue&, const AuthoringIssue&) = default;
};

using AuthoringIssues = std::vector<AuthoringIssue>;

} // namespace QuillmereGames::Engagement
