#pragma once
// What a UI loader gives: the screen template to build a copy from, named by its prototype path
// (see Engine/Prototypes), or empty when there is none. UiType names the controller type a load is
// for: its short class name (the key and default template name) and its type.

#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "Foundation/Modules/TypeName.h"

namespace QuillmereGames::RavenskCore {

struct UiType {
    /// The class name without namespaces ("WinController"), or the class's ClassName constant.
    std::string name;
    std::type_index type = typeid(void);

    template <class TController>
    static UiType Of() {
        return UiType{Utilities::ClassNameOf<TController>(), std::type_index(typeid(TController))};
    }
};

struct UiTemplate {
    /// The prototype path; empty for no template.
    std::string path;

    bool Empty() const { return path.empty(); }
    explicit operator bool() const { return !Empty(); }
};

} // namespace QuillmereGames::RavenskCore
