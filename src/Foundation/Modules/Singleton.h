#pragma once
// A plain object with one instance per process, created on first use by its parameterless
// constructor (exactly once, also under concurrent first reads). Keep the constructor private and
// befriend the base:
//     class Registry : public Utilities::Singleton<Registry> {
//         friend class Utilities::Singleton<Registry>;
//         Registry() = default;
//     };

#include <memory>

#include "Foundation/Modules/LazyInstance.h"

namespace QuillmereGames::Utilities {

template <class T>
class Singleton {
public:
    static T& Instance() {
        return LazyInstance<T>::Get([] { return std::unique_ptr<T>(new T()); });
    }

protected:
    Singleton() = default;
    ~Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;
};

} // namespace QuillmereGames::Utilities
