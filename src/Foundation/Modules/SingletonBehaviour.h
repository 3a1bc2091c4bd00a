#pragma once
// A component with one instance per process: on first use it takes a live T already in the
// loaded scenes, or creates an object "[" + class name + "]" carrying a new T and kept across
// scene loads. Once the application quits, or any T is destroyed, the type is shutting down: a
// first use from then on gives null with the warning "<class name> has already destroyed,
// returning null.". The first resolution is kept for the process; a destroyed instance reads as
// null. Main thread only.
//
//     class AudioBrain : public Utilities::SingletonBehaviour<AudioBrain> {
//     public:
//         static constexpr std::string_view ClassName = "AudioBrain";
//     };
//
// A T that overrides OnApplicationQuit or OnDestroy calls the base's version too.

#include "Engine/Core/Component.h"
#include "Foundation/Modules/SceneSingleton.h"

namespace QuillmereGames::Utilities {

template <class T>
class SingletonBehaviour : public Engine::Component {
public:
    /// The instance, or null (shutting down, or destroyed).
    static T* Instance() { return Detail::ResolveSceneSingleton<T>(); }
    static bool IsShuttingDown() { return Detail::IsShuttingDown<T>(); }

protected:
    SingletonBehaviour() = default;

    void OnApplicationQuit() override { Detail::MarkShuttingDown<T>(); }
    void OnDestroy() override { Detail::MarkShuttingDown<T>(); }
};

} // namespace QuillmereGames::Utilities
