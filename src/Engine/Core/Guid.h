#pragma once
// Names that never repeat: random (version 4) GUIDs as text, from libcrypto's secure generator and
// not from the seeded game random, so that two runs with the same seed still get different names.
// Thread-safe.

#include <string>
#include <string_view>

namespace Engine {

class Guid {
public:
    /// A new GUID as 36 lower-case characters: 32 hexadecimal digits in groups of 8, 4, 4, 4 and 12,
    /// joined by hyphens, with the version-4 and variant bits set.
    static std::string NewText();
    /// Whether `text` has that form: 36 characters, hexadecimal digits (either case) in groups of
    /// 8, 4, 4, 4 and 12 joined by hyphens.
    static bool IsText(std::string_view text);
};

} // namespace Engine
