#pragma once
// The routine host for code that is not an engine object: a process-wide engine object kept across
// scene changes on which such code runs its timed routines (Coroutines::Extensions::Start). Its
// routines end with it. Main thread only.

#include <string_view>

#include "Foundation/Modules/SingletonBehaviour.h"

namespace QuillmereGames {

class CoroutineManager : public Utilities::SingletonBehaviour<CoroutineManager> {
public:
    static constexpr std::string_view ClassName = "CoroutineManager";
};

} // namespace QuillmereGames
