#pragma once
// Names of HTTP status codes, as the platform's networking library spells them (NotFound,
// InternalServerError, ...), and the success range.

#include <string>

namespace Engine {

/// True for 200..299.
constexpr bool IsSuccessStatus(long status) {
    return status >= 200 && status <= 299;
}

/// The name of a status code ("OK", "NotFound"); the number as text for a code without a name.
std::string HttpStatusName(long status);

} // namespace Engine
