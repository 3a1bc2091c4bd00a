#pragma once
// Readers of object-tree components by type name: each adds its component to an object of a tree
// being built and sets the fields the record gives (see ObjectTree). The engine's own components
// have their readers from the start; the game registers the readers of its components at launch.
// A reader takes its fields through TreeFields, which refuses a field it was not asked for, a
// value of the wrong kind and a reference that resolves to nothing, naming the field. Process
// state: the test reset leaves the engine's readers. Main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Object;
class TreeFields;

class ComponentReaders {
public:
    using Reader = std::function<void(Object& object, TreeFields& fields)>;

    /// Registers (or replaces) the reader of `type`.
    static void Register(std::string type, Reader read);
    static bool Has(std::string_view type);
    /// The reader of `type`, or null.
    static const Reader* Find(std::string_view type);
    static std::vector<std::string> Types();
};

} // namespace Engine
