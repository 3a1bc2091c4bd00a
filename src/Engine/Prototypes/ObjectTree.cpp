/*
 * Turns an object-tree record from JSON into checked data, builds live objects from that data and
 * writes it back as JSON. Reading recurses through one TreeReader, which gathers the references
 * held in component fields; the object references are checked once the whole tree is known.
 * Building places the root, creates the objects below it, runs the component readers, and last
 * runs the calls those readers put off. Paths tie the steps together: the same lookup serves the
 * check while reading and the references while building. Faults found along the way surface as
 * TreeError with the place they occurred.
 */
#include "Engine/Prototypes/ObjectTree.h"

#include <array>
#include <unordered_map>
#include <utility>

#include <nlohmann/json.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/Object.h"
#include "Engine/Json/RecordFields.h"
#include "Engine/Prototypes/ComponentReaders.h"
#include "Engine/Prototypes/TreeFields.h"

namespace Engine {

namespace {

using Json = nlohmann::json;

constexpr std::string_view DefaultLayer = "Default";
constexpr std::array<std::string_view, 3> ReferenceKinds{"object", "path", "address"};

// The object part is written even when empty, so a fault in the root reads: Object tree "Level",
// object "": problem. Component and field appear only when known, in that order.
std::string Describe(const std::string& record, const std::string& object, const std::string& component,
                     const std::string& field, const std::string& problem) {
    std::string text = "Object tree \"" + record + "\"";
    text += ", object \"" + object + "\"";
    if (!component.empty()) {
        text += ", component \"" + component + "\"";
    }
    if (!field.empty()) {
        text += ", field \"" + field + "\"";
    }
    return text + ": " + problem;
}

// The root's path is empty and its own name is never part of a path, so a child of the root is
// "Stations" and a child of that is "Stations/Station 1".
std::string ChildPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

/// A field value of one of the reference forms: its kind, else none.
const std::string_view* ReferenceKind(const Json& value) {
    // Exactly one member is required: {"path": "A", "scale": 2} is an ordinary object, whose
    // members are then searched for references in their turn.
    if (!value.is_object() || value.size() != 1) {
        return nullptr;
    }
    for (const auto& kind : ReferenceKinds) {
        const auto it = value.find(std::string(kind));
        // A member with the right name but a value that is no string, such as {"object": 5}, does
        // not count as a reference here; it is left for the component's reader to judge.
        if (it != value.end() && it->is_string()) {
            return &kind;
        }
    }
    return nullptr;
}

// Walks a field value to any depth and notes where each reference sits. With a field "points"
// holding [{"object": "A"}, {"target": {"object": "B"}}], the noted fields are "points[0]" and
// "points[1].target".
void CollectReferences(const Json& value, const std::string& field, std::vector<TreeReference>& out) {
    if (const auto* kind = ReferenceKind(value)) {
        // The last case takes whatever is neither "object" nor "path", so a kind added to
        // ReferenceKinds needs a case of its own here or it would be noted as an address.
        const auto type = *kind == "object" ? TreeReference::Kind::Object
                          : *kind == "path" ? TreeReference::Kind::ResourcePath
                                            : TreeReference::Kind::Address;
        // ReferenceKind has made sure of a single string member, so the first member is the
        // target.
        out.push_back(TreeReference{type, value.begin()->get<std::string>(), field});
        return;
    }
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            CollectReferences(member, field + "." + key, out);
        }
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            CollectReferences(value[i], field + "[" + std::to_string(i) + "]", out);
        }
    }
}

// One reader serves one tree: the object count runs on through the whole recursion, and the record
// name goes into each error it raises.
class TreeReader {
public:
    explicit TreeReader(std::string record) : record_(std::move(record)) {}

    TreeObject ReadObject(const Json& json, const std::string& parentPath, bool isRoot) {
        if (!json.is_object()) {
            // The object's own name is not known yet at this point, so the faults up to the name
            // check are reported at the parent's path.
            Fail(parentPath, "", "", "an object must be a JSON object, found " + RecordDetail::KindOf(json));
        }
        // Counted before the children are read, so a record that is too large stops at object
        // 20001 instead of being read to its end. The limit is for the whole tree, not for one
        // level.
        if (++count_ > ObjectTree::MaxObjects) {
            Fail(parentPath, "", "", "more than " + std::to_string(ObjectTree::MaxObjects) + " objects");
        }
        TreeObject object;
        const auto name = json.find("name");
        // Paths are split at "/", so a child named "a/b" could never be found: the lookup would
        // search for "b" below "a".
        if (name == json.end() || !name->is_string() || name->get_ref<const std::string&>().empty() ||
            name->get_ref<const std::string&>().find('/') != std::string::npos) {
            Fail(parentPath, "", "name", "every object needs a name without \"/\"");
        }
        object.name = name->get<std::string>();
        // Needed before the loop below: nlohmann::json keeps members sorted by key, so "children"
        // and "components" come up before "name", and both need this path.
        const std::string path = isRoot ? std::string() : ChildPath(parentPath, object.name);
        // Set before the members are read, so that one left out keeps its default. ObjectJson
        // leaves out the same values and must change together with these.
        object.tag = std::string(Object::Untagged);
        object.layer = std::string(DefaultLayer);
        for (const auto& [key, value] : json.items()) {
            try {
                // Already read above; the empty branch keeps the name from being refused as an
                // unknown member.
                if (key == "name") {
                } else if (key == "tag") {
                    RecordDetail::ReadValue(value, object.tag);
                } else if (key == "layer") {
                    RecordDetail::ReadValue(value, object.layer);
                    if (Layers::NameToLayer(object.layer) < 0) {
                        throw RecordError("", "no layer is named \"" + object.layer + "\"");
                    }
                } else if (key == "active") {
                    RecordDetail::ReadValue(value, object.active);
                } else if (key == "position") {
                    RecordDetail::ReadValue(value, object.position);
                } else if (key == "rotation") {
                    RecordDetail::ReadValue(value, object.rotation);
                } else if (key == "scale") {
                    RecordDetail::ReadValue(value, object.scale);
                } else if (key == "components") {
                    ReadComponents(value, path, object);
                } else if (key == "children") {
                    if (!value.is_array()) {
                        throw RecordError("", "expected an array, found " + RecordDetail::KindOf(value));
                    }
                    for (const Json& child : value) {
                        // A fault inside the child arrives as a TreeError, which the catch below
                        // does not take, so it keeps the child's deeper path.
                        object.children.push_back(ReadObject(child, path, false));
                    }
                } else {
                    throw RecordError("", "no such member of an object");
                }
            } catch (const RecordError& error) {
                // What is caught here knows at most a place inside the member, such as "[2].type",
                // so the member's name is added before the error gets the object's path.
                Fail(path, "", error.Within(key).Field(), error.Problem());
            }
        }
        return object;
    }

    [[noreturn]] void Fail(const std::string& object, const std::string& component, const std::string& field,
                           const std::string& problem) const {
        throw TreeError(record_, object, component, field, problem);
    }

private:
    // Faults found before an entry's type is known are thrown as RecordError with the entry's
    // index, and ReadObject adds the object's path. Once the type is known, Fail names the
    // component itself.
    void ReadComponents(const Json& value, const std::string& path, TreeObject& object) {
        if (!value.is_array()) {
            throw RecordError("", "expected an array, found " + RecordDetail::KindOf(value));
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            const Json& entry = value[i];
            const std::string where = "[" + std::to_string(i) + "]";
            if (!entry.is_object()) {
                throw RecordError(where, "a component must be a JSON object");
            }
            const auto type = entry.find("type");
            if (type == entry.end() || !type->is_string() || type->get_ref<const std::string&>().empty()) {
                throw RecordError(where + ".type", "every component needs a type name");
            }
            TreeComponent component;
            component.type = type->get<std::string>();
            // Stays an empty object when the entry has no "fields", so the reader of such a
            // component still gets an object to ask.
            Json fields = Json::object();
            for (const auto& [key, member] : entry.items()) {
                if (key == "fields") {
                    if (!member.is_object()) {
                        Fail(path, component.type, "fields",
                             "expected an object, found " + RecordDetail::KindOf(member));
                    }
                    fields = member;
                } else if (key != "type") {
                    Fail(path, component.type, key, "no such member of a component");
                }
            }
            // The references are only listed here for the later check; the fields keep them as
            // authored, and the component's reader resolves them when the tree is built.
            for (const auto& [key, member] : fields.items()) {
                CollectReferences(member, key, component.references);
            }
            // Shared and constant, so copies of the tree use the same fields without copying the
            // JSON.
            component.fields = std::make_shared<const Json>(std::move(fields));
            object.components.push_back(std::move(component));
        }
    }

    std::string record_;
    std::size_t count_ = 0;
};

// Takes one name off the path per round. For "Stations/Station 1" the cut is at 8, "Stations" is
// looked up, and "Station 1" is left; the next round finds no "/", empties the path and ends the
// loop. An empty path gives the root at once.
const TreeObject* FindIn(const TreeObject& root, std::string_view path) {
    const TreeObject* at = &root;
    while (!path.empty()) {
        const auto cut = path.find('/');
        const std::string_view name = path.substr(0, cut);
        const TreeObject* found = nullptr;
        for (const TreeObject& child : at->children) {
            if (child.name == name) {
                // The search goes on after a match because a second sibling of the same name makes
                // the path ambiguous. Such siblings are allowed in a record as long as no object
                // reference leads through them.
                if (found != nullptr) {
                    return nullptr;
                }
                found = &child;
            }
        }
        if (found == nullptr) {
            return nullptr;
        }
        at = found;
        path = cut == std::string_view::npos ? std::string_view() : path.substr(cut + 1);
    }
    return at;
}

void Visit(const TreeObject& object, const std::string& path,
           const std::function<void(const std::string&, const TreeObject&)>& visit) {
    visit(path, object);
    for (const TreeObject& child : object.children) {
        Visit(child, ChildPath(path, child.name), visit);
    }
}

// The active flag is not applied here: Build sets it for the children, and the root's is left to
// whoever called Build. The layer is looked up first, so an unknown one throws before the target
// is changed.
void Place(Object& target, const TreeObject& source, const std::string& record, const std::string& path) {
    const int layer = Layers::NameToLayer(source.layer);
    if (layer < 0) {
        throw TreeError(record, path, "", "layer", "no layer is named \"" + source.layer + "\"");
    }
    target.SetName(source.name);
    target.SetTag(source.tag);
    target.SetLayer(layer);
    Transform& transform = target.GetTransform();
    transform.SetLocalPosition(source.position);
    transform.SetLocalEulerAngles(source.rotation);
    transform.SetLocalScale(source.scale);
}

// Counterpart of ReadObject: a member is left out exactly when it equals the default that reading
// would give it, so reading the result yields the same values.
Json ObjectJson(const TreeObject& object) {
    // nlohmann::json takes a list of pairs that start with a string as an object, so this is
    // {"name": ...} and not an array.
    Json json = {{"name", object.name}};
    if (object.tag != Object::Untagged) {
        json["tag"] = object.tag;
    }
    if (object.layer != DefaultLayer) {
        json["layer"] = object.layer;
    }
    if (!object.active) {
        json["active"] = false;
    }
    if (object.position != glm::vec3(0.0f)) {
        json["position"] = RecordDetail::WriteValue(object.position);
    }
    if (object.rotation != glm::vec3(0.0f)) {
        json["rotation"] = RecordDetail::WriteValue(object.rotation);
    }
    if (object.scale != glm::vec3(1.0f)) {
        json["scale"] = RecordDetail::WriteValue(object.scale);
    }
    if (!object.components.empty()) {
        Json components = Json::array();
        for (const TreeComponent& component : object.components) {
            Json entry = {{"type", component.type}};
            if (component.fields && !component.fields->empty()) {
                entry["fields"] = *component.fields;
            }
            components.push_back(std::move(entry));
        }
        json["components"] = std::move(components);
    }
    if (!object.children.empty()) {
        Json children = Json::array();
        for (const TreeObject& child : object.children) {
            children.push_back(ObjectJson(child));
        }
        json["children"] = std::move(children);
    }
    return json;
}

} // namespace

// The base class is initialized before the members, so Describe sees the strings before they are
// moved from.
TreeError::TreeError(std::string record, std::string object, std::string component, std::string field,
                     const std::string& problem)
    : std::runtime_error(Describe(record, object, component, field, problem)), record_(std::move(record)),
      object_(std::move(object)), component_(std::move(component)), field_(std::move(field)), problem_(problem) {}

ObjectTree ObjectTree::Read(const Json& json, std::string record) {
    ObjectTree tree;
    // The reader gets a copy of the name, because the original is moved into the tree below while
    // the reader may still have to report a fault.
    TreeReader reader(record);
    tree.root_ = reader.ReadObject(json, "", true);
    tree.record_ = std::move(record);
    // Done after the whole tree is read, since a reference may point to an object that comes later
    // in the record. Resource paths and addresses are not looked up here.
    tree.ForEach([&](const std::string& path, const TreeObject& object) {
        for (const TreeComponent& component : object.components) {
            for (const TreeReference& reference : component.references) {
                if (reference.kind == TreeReference::Kind::Object && tree.Find(reference.target) == nullptr) {
                    reader.Fail(path, component.type, reference.field,
                                "no single object of the tree at \"" + reference.target + "\"");
                }
            }
        }
    });
    return tree;
}

// The result points into this tree's own data, which lets Build use it as the key to the live
// object.
const TreeObject* ObjectTree::Find(std::string_view path) const {
    return FindIn(root_, path);
}

void ObjectTree::ForEach(const std::function<void(const std::string&, const TreeObject&)>& visit) const {
    Visit(root_, "", visit);
}

void ObjectTree::Build(Object& root) const {
    struct Built {
        const TreeObject* source;
        Object* object;
        std::string path;
    };
    std::vector<Built> built;
    Place(root, root_, record_, "");
    built.push_back({&root_, &root, ""});
    // Objects first, all of them, so that every reference finds its object when the components
    // are read.
    for (std::size_t i = 0; i < built.size(); ++i) {
        // A copy, because push_back below may move the vector's storage and would leave a
        // reference dangling.
        const Built parent = built[i];
        for (const TreeObject& child : parent.source->children) {
            const std::string path = ChildPath(parent.path, child.name);
            Object* object = Object::Create(child.name, parent.object);
            if (object == nullptr) {
                throw TreeError(record_, path, "", "", "the object could not be created");
            }
            Place(*object, child, record_, path);
            // Takes effect on the child's own flag only; while the root is inactive, nothing below
            // it is active in the scene.
            object->SetActive(child.active);
            built.push_back({&child, object, path});
        }
    }
    std::unordered_map<const TreeObject*, Object*> objects;
    for (const Built& entry : built) {
        objects.emplace(entry.source, entry.object);
    }
    const auto resolve = [&](std::string_view path) -> Object* {
        // Find gives null when no object or several match. Null is never a key of the map, so the
        // reference then resolves to null as well.
        const auto it = objects.find(Find(path));
        return it != objects.end() ? it->second : nullptr;
    };
    // References to components wait until every component exists; each remembers whose it is.
    struct Pending {
        // One past the component's last call in the deferred list. Components that defer 2, 0 and
        // 1 calls get the ends 2, 2 and 3. The pointers beside it lead into the built list and the
        // tree, which no longer change by then.
        std::size_t end;
        const std::string* path;
        const std::string* type;
    };
    TreeFields::Deferred deferred;
    std::vector<Pending> pending;
    for (const Built& entry : built) {
        for (const TreeComponent& component : entry.source->components) {
            const ComponentReaders::Reader* reader = ComponentReaders::Find(component.type);
            if (reader == nullptr) {
                throw TreeError(record_, entry.path, component.type, "", "no component of this type is known");
            }
            // The conditional yields a Json of its own in both cases, which lives until the end of
            // this round and so is gone when the deferred calls run.
            const Json& fields = component.fields ? *component.fields : Json::object();
            TreeFields taken(fields, resolve, &deferred);
            try {
                const std::size_t before = entry.object->ComponentCount();
                (*reader)(*entry.object, taken);
                // Every component can be authored switched off; the reader's own component is the
                // one it added last.
                bool enabled = true;
                // Read comes first in the condition so that "enabled" counts as taken even when
                // the reader added nothing. The count keeps the flag off a component that was
                // there before: from 2 to 3, index 2 gets it; from 2 to 2, none does.
                if (taken.Read("enabled", enabled) && entry.object->ComponentCount() > before) {
                    entry.object->GetComponentAt(entry.object->ComponentCount() - 1)->SetEnabled(enabled);
                }
                // Must follow every read, including that of "enabled", since it refuses the fields
                // nobody asked for.
                taken.Finish();
            } catch (const RecordError& error) {
                throw TreeError(record_, entry.path, component.type, error.Field(), error.Problem());
            } catch (const TreeError&) {
                // Already names its place; without this clause the next one would wrap it a second
                // time.
                throw;
            } catch (const std::exception& error) {
                throw TreeError(record_, entry.path, component.type, "", error.what());
            }
            pending.push_back({deferred.size(), &entry.path, &component.type});
        }
    }
    std::size_t owner = 0;
    for (std::size_t i = 0; i < deferred.size(); ++i) {
        // Skips components whose calls are all done, also those that deferred none. With the ends
        // 2, 2 and 3, calls 0 and 1 belong to the first component and call 2 to the third.
        while (pending[owner].end <= i) {
            ++owner;
        }
        try {
            deferred[i]();
        } catch (const RecordError& error) {
            throw TreeError(record_, *pending[owner].path, *pending[owner].type, error.Field(), error.Problem());
        }
    }
}

Json ObjectTree::ToJson() const {
    return ObjectJson(root_);
}

} // namespace Engine
