/*
 * Turns a type's mangled name into a short class name by demangling it, cutting off the qualifiers
 * and keeping the result per type. A lookup tries the kept names first; on a miss it demangles,
 * strips and stores. One mutex guards the kept names, so lookups may come from several threads.
 */
#include "Foundation/Modules/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <mutex>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace QuillmereGames::Utilities {

namespace {

std::string Demangle(const char* mangled) {
    int status = 0;
    // __cxa_demangle allocates with malloc, so the buffer is released with free, not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

bool IsNamePart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

} // namespace

// For "a::Module<b::Lumara>" the first "::" removes "a"; the second removes "b" and stops at "<",
// giving "Module<Lumara>".
std::string StripQualifiers(std::string_view name) {
    constexpr std::string_view anonymous = "(anonymous namespace)::";
    std::string out;
    out.reserve(name.size());
    std::size_t i = 0;
    while (i < name.size()) {
        // Tested before "::" because the removal below stops at ")" and would leave this marker in
        // the output.
        if (name.substr(i, anonymous.size()) == anonymous) {
            i += anonymous.size();
            continue;
        }
        if (name.substr(i, 2) == "::") {
            // Drop the qualifier just written: everything back to the last character that is not
            // part of a name.
            while (!out.empty() && IsNamePart(out.back())) {
                out.pop_back();
            }
            i += 2;
            continue;
        }
        out += name[i];
        ++i;
    }
    return out;
}

std::string TypeName(const std::type_info& type) {
    // Demangling allocates; the names of the few classes that log are kept.
    static std::mutex mutex;
    static std::unordered_map<std::type_index, std::string> names;
    {
        std::lock_guard lock(mutex);
        if (auto it = names.find(std::type_index(type)); it != names.end()) {
            return it->second;
        }
    }
    auto name = StripQualifiers(Demangle(type.name()));
    // The lock was free during demangling, so another thread may have stored the name already;
    // emplace then keeps that entry.
    std::lock_guard lock(mutex);
    return names.emplace(std::type_index(type), std::move(name)).first->second;
}

} // namespace QuillmereGames::Utilities
