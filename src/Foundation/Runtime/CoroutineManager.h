#pragma once
// The routine host for code that is not an engine object: a process-wide engine object kept across
// scene changes on which such code runs its timed routines (Coroutines::Extensions::Start). Its
// routines end with it. Main thread only.

#include "Engine/Core/Component.h"

namespace QuillmereGames {

class CoroutineManager : public Engine::Component {};

} // namespace QuillmereGames
