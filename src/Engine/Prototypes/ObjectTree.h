#pragma once
// Object trees as authored records (level objects, terrains, animal models, ...). A tree record is
// read in two steps. ObjectTree::Read turns the JSON into checked data: every object's name, tag,
// layer (by name), active flag, local transform and children, every component as its type name with
// its fields, and every reference a field holds, to another object of the same tree (by path from
// the root) or to a record (by resource path or address). Nothing is created by reading, so a tree
// can be checked whose components have no reader in this program. Instantiating it goes through the
// prototype registry (Prototypes::Register with a tree): all objects are created under the inactive
// root, then every component is added and its fields set by the reader registered for its type
// (ComponentReaders), with references resolved, and only then is the root activated, so every Awake
// sees the whole tree with its references set. A tree that cannot be built (a type without a reader,
// a field its reader does not take, a bad value, a reference that resolves to nothing) fails with
// the record, object, component and field named, and nothing of it stays behind.
//
// JSON form of an object (every member but "name" may be left out, giving the value shown):
//     {"name": "Station 1", "tag": "Untagged", "layer": "Default", "active": true,
//      "position": [0, 0, 0], "rotation": [0, 0, 0] (Euler angles, degrees), "scale": [1, 1, 1],
//      "components": [{"type": "SphereCollider", "fields": {"radius": 0.5}}], "children": [...]}
// Every component takes "enabled" (true unless given). A reference is a field value of one of the forms {"object":
// "Stations/Station 1"} (path of names from the root, "" for the root itself), {"path": "AnimalData/AnimalData_Deer"}
// or
// {"address": "Level/Level 3"}.

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

namespace Engine {

class Object;

/// A tree record that cannot be read or built. Object() is the object's path from the root ("" for
/// the root), Component() the component's type name and Field() the field's name, each empty when
/// the fault is not inside one.
class TreeError : public std::runtime_error {
public:
    TreeError(std::string record, std::string object, std::string component, std::string field,
              const std::string& problem);
    const std::string& Record() const { return record_; }
    const std::string& Object() const { return object_; }
    const std::string& Component() const { return component_; }
    const std::string& Field() const { return field_; }
    const std::string& Problem() const { return problem_; }

private:
    std::string record_;
    std::string object_;
    std::string component_;
    std::string field_;
    std::string problem_;
};

struct TreeReference {
    enum class Kind { Object, ResourcePath, Address };
    Kind kind = Kind::Object;
    std::string target;
    /// The field that holds it ("follow", "points[2]").
    std::string field;
};

struct TreeComponent {
    std::string type;
    /// The fields as authored (a JSON object); references inside are the forms above.
    std::shared_ptr<const nlohmann::json> fields;
    std::vector<TreeReference> references;
};

struct TreeObject {
    std::string name;
    std::string tag;
    std::string layer;
    bool active = true;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
    glm::vec3 scale{1.0f};
    std::vector<TreeComponent> components;
    std::vector<TreeObject> children;
};

class ObjectTree {
public:
    static constexpr std::size_t MaxObjects = 20000;

    /// Reads and checks `json`, the record named `record`: the form above, layer names that the
    /// layer table knows, names without "/", and object references that name exactly one object of
    /// the tree. Throws TreeError.
    static ObjectTree Read(const nlohmann::json& json, std::string record);

    const std::string& Record() const { return record_; }
    const TreeObject& Root() const { return root_; }
    /// The object at `path` from the root ("" is the root), or null when none or several match.
    const TreeObject* Find(std::string_view path) const;
    /// Calls `visit` for every object with its path, parents before children.
    void ForEach(const std::function<void(const std::string& path, const TreeObject&)>& visit) const;

    /// Builds the tree into `root` (inactive, as the prototype registry gives it): names and places
    /// it as the record's root, creates the objects below it, then adds the components. Throws
    /// TreeError; the caller destroys `root` then.
    void Build(Object& root) const;

    /// The JSON form of the tree (what Read reads; members at their defaults are left out).
    nlohmann::json ToJson() const;

private:
    std::string record_;
    TreeObject root_;
};

} // namespace Engine
