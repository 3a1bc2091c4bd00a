/*
 * Maps component type names to functions that add a component to an object and fill it from a tree
 * record. Every built-in reader adds its component first and then reads fields by name, through
 * the component's setters, straight into its public fields, or by way of small local records for
 * nested data such as clips, signals and heightfields. Bad data that a reader detects itself is
 * raised as a RecordError naming the field. All lookups and registrations share one map behind
 * Registry(), which starts as the result of BuiltIn() and can be put back to it by the callback
 * handed to ProcessState.
 */
#include "Engine/Prototypes/ComponentReaders.h"

#include <map>
#include <memory>
#include <utility>

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Camera/Camera.h"
#include "Engine/Camera/VirtualCamera.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Effects/ParticleSystem.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Navigation/NavMeshLink.h"
#include "Engine/Paths/PathFollower.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Prototypes/TreeFields.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/Outline.h"
#include "Engine/Rendering/PostProcessing.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Terrain/Terrain.h"
#include "Engine/Terrain/TerrainData.h"
#include "Engine/Timeline/PlayableDirector.h"
#include "Engine/Timeline/Timeline.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"

namespace Engine {

namespace {

using Readers = std::map<std::string, ComponentReaders::Reader, std::less<>>;

/// Reads `name` and hands it to `set` when the record has it (for components with setters).
template <class T, class Set>
void ReadInto(TreeFields& fields, std::string_view name, T value, Set set) {
    // `value` is a by-value copy seeded with the component's current setting, and Read reports
    // whether the record held the field. When it did not, the setter is not called at all, so the
    // component keeps its own default and no side effect of the setter runs. `set` is used before
    // returning, which is why the callers' lambdas can capture by reference.
    if (fields.Read(name, value)) {
        set(value);
    }
}

// The part shared by the four collider readers. It needs only the base class, so a new collider
// type can call it before reading its own shape.
void ReadCollider(TreeFields& fields, Collider& collider) {
    ReadInto(fields, "isTrigger", collider.IsTrigger(), [&](bool trigger) { collider.SetIsTrigger(trigger); });
}

// Wraps an AnimationEvent so that it can be read like the other records: the event type has no
// field list here, and the wrapper supplies one. The finished event is moved out of the wrapper
// when the clip is built.
struct EventRecord {
    AnimationEvent event;
    // Lists the record's keys with the members they fill. Self is deduced, so the same list would
    // serve a const or a mutable record. The strings are the names looked for in the data, so
    // renaming one changes the format, while renaming a member does not.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("time", self.event.time);
        visit("functionName", self.event.functionName);
        visit("intParameter", self.event.intParameter);
        visit("floatParameter", self.event.floatParameter);
        visit("stringParameter", self.event.stringParameter);
    }
};

/// A clip as a tree holds it: a named length with its timed events.
struct ClipRecord {
    std::string name;
    float length = 0.0f;
    bool loop = false;
    // Nested records: each element is visited through EventRecord::Fields.
    std::vector<EventRecord> events;
    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("name", self.name);
        visit("length", self.length);
        visit("loop", self.loop);
        visit("events", self.events);
    }
};

// Holds just what AudioClip::Make takes, a name and a length; no sound data is read here.
struct AudioClipRecord {
    std::string name;
    float length = 0.0f;
    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("name", self.name);
        visit("length", self.length);
    }
};

// One timed name for a Timeline. The time is a double, like the duration passed to the Timeline
// constructor.
struct SignalRecord {
    double time = 0.0;
    std::string name;
    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("time", self.time);
        visit("name", self.name);
    }
};

/// The heightfield record a terrain names: rows along z of `resolution` samples each.
struct HeightfieldRecord {
    std::int32_t resolution = 0;
    float sizeX = 0.0f;
    float sizeZ = 0.0f;
    // Moved into TerrainData::Create, so it must not be read from the record after that call.
    // Whether the number of samples fits the resolution is left for Create to decide.
    std::vector<float> heights;
    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("resolution", self.resolution);
        visit("sizeX", self.sizeX);
        visit("sizeZ", self.sizeZ);
        visit("heights", self.heights);
    }
};

// Follows the component's "data" reference to a heightfield and builds terrain data from it. Null
// means only that the reference is empty; a heightfield that cannot be used ends in a RecordError
// instead. Callers can therefore treat null as "leave the component without data".
std::shared_ptr<const TerrainData> ReadHeightfield(TreeFields& fields) {
    const std::string path = fields.PathReference("data");
    if (path.empty()) {
        return nullptr;
    }
    const auto json = Assets::FindJson(path);
    HeightfieldRecord record;
    try {
        ReadRecord(*json, record);
    } catch (const RecordError& error) {
        // The inner error speaks of a field inside the heightfield, which would mislead someone
        // looking at the component's record. It is thrown again under "data" with the path in
        // front, so a problem with "heights" still leads back to the component that named the
        // heightfield.
        throw RecordError("data", "the heightfield \"" + path + "\": " + error.what());
    }
    auto data = TerrainData::Create(record.resolution, record.sizeX, record.sizeZ, std::move(record.heights));
    // Here the fields were readable but Create refused them as a grid, so there is no inner error
    // to quote.
    if (!data) {
        throw RecordError("data", "the heightfield \"" + path + "\" is not a grid of its resolution");
    }
    return data;
}

// Builds a new map on every call instead of handing out a shared one, so it serves both the first
// use and the later reset. The outer lambdas capture nothing and work only on the object and
// fields passed in.
Readers BuiltIn() {
    Readers readers;
    readers["SphereCollider"] = [](Object& object, TreeFields& fields) {
        // The component is added before any field is read, here and in the readers below. If a
        // later read throws, the reader does not remove it again, so the object still carries a
        // partly filled component.
        auto* collider = object.AddComponent<SphereCollider>();
        ReadCollider(fields, *collider);
        ReadInto(fields, "center", collider->Center(), [&](glm::vec3 center) { collider->SetCenter(center); });
        ReadInto(fields, "radius", collider->Radius(), [&](float radius) { collider->SetRadius(radius); });
    };
    readers["BoxCollider"] = [](Object& object, TreeFields& fields) {
        auto* collider = object.AddComponent<BoxCollider>();
        ReadCollider(fields, *collider);
        ReadInto(fields, "center", collider->Center(), [&](glm::vec3 center) { collider->SetCenter(center); });
        ReadInto(fields, "size", collider->Size(), [&](glm::vec3 size) { collider->SetSize(size); });
    };
    readers["CapsuleCollider"] = [](Object& object, TreeFields& fields) {
        auto* collider = object.AddComponent<CapsuleCollider>();
        ReadCollider(fields, *collider);
        ReadInto(fields, "center", collider->Center(), [&](glm::vec3 center) { collider->SetCenter(center); });
        ReadInto(fields, "radius", collider->Radius(), [&](float radius) { collider->SetRadius(radius); });
        ReadInto(fields, "height", collider->Height(), [&](float height) { collider->SetHeight(height); });
        // The record calls this "direction" while the collider calls it its axis; the integer is
        // passed on unchanged.
        ReadInto(fields, "direction", collider->Axis(), [&](std::int32_t axis) { collider->SetAxis(axis); });
    };
    readers["TerrainCollider"] = [](Object& object, TreeFields& fields) {
        auto* collider = object.AddComponent<TerrainCollider>();
        ReadCollider(fields, *collider);
        // SetData is called only with real data, never with null. The Terrain reader does the same
        // and calls ReadHeightfield for itself, so a terrain and its collider must each name the
        // heightfield.
        if (auto data = ReadHeightfield(fields)) {
            collider->SetData(std::move(data));
        }
    };
    readers["Terrain"] = [](Object& object, TreeFields& fields) {
        auto* terrain = object.AddComponent<Terrain>();
        if (auto data = ReadHeightfield(fields)) {
            terrain->SetData(std::move(data));
        }
    };
    readers["Rigidbody"] = [](Object& object, TreeFields& fields) {
        auto* body = object.AddComponent<Rigidbody>();
        // SetMass refuses values that are not positive and finite, and logs an error. A record
        // with mass 0 therefore leaves the body at its default of 1, and reading goes on with the
        // next field.
        ReadInto(fields, "mass", body->Mass(), [&](float mass) { body->SetMass(mass); });
        ReadInto(fields, "isKinematic", body->IsKinematic(), [&](bool kinematic) { body->SetIsKinematic(kinematic); });
        ReadInto(fields, "useGravity", body->UseGravity(), [&](bool use) { body->SetUseGravity(use); });
    };
    readers["NavMeshAgent"] = [](Object& object, TreeFields& fields) {
        auto* agent = object.AddComponent<NavMeshAgent>();
        // These are public fields, so Read fills them in place and its result is not needed; no
        // setter sees or checks the values.
        fields.Read("speed", agent->speed);
        fields.Read("angularSpeed", agent->angularSpeed);
        fields.Read("acceleration", agent->acceleration);
        fields.Read("stoppingDistance", agent->stoppingDistance);
        fields.Read("baseOffset", agent->baseOffset);
        fields.Read("updateRotation", agent->updateRotation);
        fields.Read("autoTraverseOffMeshLink", agent->autoTraverseOffMeshLink);
    };
    readers["NavMeshLink"] = [](Object& object, TreeFields& fields) {
        auto* link = object.AddComponent<NavMeshLink>();
        fields.Read("startPoint", link->startPoint);
        fields.Read("endPoint", link->endPoint);
        fields.Read("width", link->width);
        fields.Read("bidirectional", link->bidirectional);
    };
    readers["AudioSource"] = [](Object& object, TreeFields& fields) {
        auto* source = object.AddComponent<AudioSource>();
        AudioClipRecord clip;
        // A clip is made only when the record has one; otherwise the source's clip is left as
        // AddComponent set it.
        if (fields.Read("clip", clip)) {
            source->clip = AudioClip::Make(clip.name, clip.length);
        }
        fields.Read("loop", source->loop);
        fields.Read("volume", source->volume);
        fields.Read("pitch", source->pitch);
        fields.Read("priority", source->priority);
        fields.Read("panStereo", source->panStereo);
        fields.Read("spatialBlend", source->spatialBlend);
        fields.Read("reverbZoneMix", source->reverbZoneMix);
        fields.Read("mute", source->mute);
    };
    readers["ParticleSystem"] = [](Object& object, TreeFields& fields) {
        auto* particles = object.AddComponent<ParticleSystem>();
        fields.Read("duration", particles->duration);
        fields.Read("particleCount", particles->particleCount);
        fields.Read("simulationSpeed", particles->simulationSpeed);
        fields.Read("useUnscaledTime", particles->useUnscaledTime);
        fields.Read("startColor", particles->startColor);
    };
    readers["Image"] = [](Object& object, TreeFields& fields) {
        auto* image = object.AddComponent<Image>();
        fields.Read("sprite", image->sprite);
        fields.Read("color", image->color);
        fields.Read("raycastTarget", image->raycastTarget);
        // The fill amount sits behind a setter, unlike the image's other fields, so it is read
        // into a local first, the same pattern as ReadInto.
        float fill = image->FillAmount();
        if (fields.Read("fillAmount", fill)) {
            image->SetFillAmount(fill);
        }
    };
    readers["CanvasGroup"] = [](Object& object, TreeFields& fields) {
        auto* group = object.AddComponent<CanvasGroup>();
        fields.Read("alpha", group->alpha);
    };
    readers["Renderer"] = [](Object& object, TreeFields& fields) {
        auto* renderer = object.AddComponent<Renderer>();
        std::vector<std::string> materials;
        if (fields.Read("materials", materials)) {
            for (auto& name : materials) {
                // Appended in record order, so the position in the list is the material's index.
                // Make is called once per entry, even when a name is repeated.
                renderer->sharedMaterials.push_back(Material::Make(std::move(name)));
            }
        }
    };
    readers["PostProcessing"] = [](Object& object, TreeFields& fields) {
        auto* post = object.AddComponent<PostProcessing>();
        // The settings are open-ended, so they are read as four maps from name to value, one for
        // each value type, instead of fixed fields. A group with no entries makes its loop below
        // do nothing.
        std::map<std::string, float> floats;
        std::map<std::string, bool> bools;
        std::map<std::string, Color> colors;
        std::map<std::string, glm::vec4> vectors;
        fields.Read("floats", floats);
        fields.Read("bools", bools);
        fields.Read("colors", colors);
        fields.Read("vectors", vectors);
        for (const auto& [name, value] : floats) {
            post->values.SetFloat(name, value);
        }
        for (const auto& [name, value] : bools) {
            post->values.SetBool(name, value);
        }
        for (const auto& [name, value] : colors) {
            post->values.SetColor(name, value);
        }
        for (const auto& [name, value] : vectors) {
            post->values.SetVector(name, value);
        }
    };
    readers["Outline"] = [](Object& object, TreeFields& fields) {
        auto* outline = object.AddComponent<Outline>();
        fields.Read("outlineWidth", outline->outlineWidth);
    };
    readers["Camera"] = [](Object& object, TreeFields& fields) {
        auto* camera = object.AddComponent<Camera>();
        fields.Read("fieldOfView", camera->fieldOfView);
        std::vector<std::string> layers;
        if (fields.Read("cullingMask", layers)) {
            // The mask is cleared only when the record has the field, so a missing field keeps the
            // camera's default while an empty list gives a mask of no layers. Names are then added
            // one by one: if two names resolve to layers 0 and 5, the mask goes from Nothing to
            // layer 0, then to layers 0 and 5.
            camera->cullingMask = LayerMask::Nothing();
            for (const auto& name : layers) {
                const int layer = Layers::NameToLayer(name);
                // A negative result means the name is unknown. It has to be caught before
                // LayerMask::Of, which expects a layer number.
                if (layer < 0) {
                    throw RecordError("cullingMask", "no layer is named \"" + name + "\"");
                }
                camera->cullingMask = camera->cullingMask | LayerMask::Of(layer);
            }
        }
    };
    readers["VirtualCamera"] = [](Object& object, TreeFields& fields) {
        auto* camera = object.AddComponent<VirtualCamera>();
        fields.Read("priority", camera->priority);
        fields.Read("fieldOfView", camera->fieldOfView);
        // A null reference leaves the handle as it was, so "follow" and "lookAt" can be given
        // independently.
        if (Object* follow = fields.ObjectReference("follow")) {
            camera->follow = ObjectHandle(follow);
        }
        if (Object* lookAt = fields.ObjectReference("lookAt")) {
            camera->lookAt = ObjectHandle(lookAt);
        }
    };
    readers["AnimationPlayer"] = [](Object& object, TreeFields& fields) {
        auto* player = object.AddComponent<AnimationPlayer>();
        std::vector<ClipRecord> clips;
        if (fields.Read("clips", clips)) {
            for (auto& record : clips) {
                auto clip = AnimationClip::Make(record.name, record.length, record.loop);
                for (auto& event : record.events) {
                    clip->AddEvent(std::move(event.event));
                }
                // Events are added first because this moves the clip pointer into the player's
                // list, leaving the local one empty.
                player->clips.push_back(std::move(clip));
            }
        }
        fields.Read("speed", player->speed);
    };
    readers["PathFollower"] = [](Object& object, TreeFields& fields) {
        auto* follower = object.AddComponent<PathFollower>();
        std::vector<glm::vec3> points;
        if (fields.Read("points", points)) {
            // The whole path is replaced, and only when the record has points.
            follower->path = Path(std::move(points));
        }
        fields.Read("speed", follower->speed);
        fields.Read("distanceTravelled", follower->distanceTravelled);
    };
    readers["PlayableDirector"] = [](Object& object, TreeFields& fields) {
        auto* director = object.AddComponent<PlayableDirector>();
        double duration = 0.0;
        std::vector<SignalRecord> signals;
        // Read into its own variable before the test below. Written directly as the left side of
        // the ||, a present duration would short-circuit the expression and the signals would
        // never be read.
        const bool hasDuration = fields.Read("duration", duration);
        if (fields.Read("signals", signals) || hasDuration) {
            // Either field is enough to make a timeline. With only a duration of 4 it lasts 4 and
            // has no signals; with only signals it is built with duration 0.0 and still receives
            // them. With neither, the director's timeline is left alone.
            auto timeline = std::make_shared<Timeline>(duration);
            for (auto& signal : signals) {
                timeline->AddSignal(signal.time, std::move(signal.name));
            }
            director->timeline = std::move(timeline);
        }
        fields.Read("playOnAwake", director->playOnAwake);
    };
    return readers;
}

// The map is built on the first call, so Register also works from static initialisers in other
// source files, whatever order they run in. The reference is mutable because both Register and the
// reset write through it.
Readers& Registry() {
    static Readers readers = BuiltIn();
    return readers;
}

// Exists for its initialiser, which hands ProcessState a callback during static initialisation.
// The callback replaces the whole map, so readers added through Register disappear and overridden
// built-in ones come back; code that needs its own reader after that must register it again.
const bool registered = [] {
    ProcessState::Register("Engine::ComponentReaders", [] { Registry() = BuiltIn(); });
    return true;
}();

} // namespace

// Registering a name that is already present replaces its reader, built-in ones included, so the
// last call wins.
void ComponentReaders::Register(std::string type, Reader read) {
    Registry()[std::move(type)] = std::move(read);
}

bool ComponentReaders::Has(std::string_view type) {
    return Find(type) != nullptr;
}

// Returns null for an unknown type. The pointer leads into the map itself: adding other types
// leaves it valid, registering the same type again changes the reader it points to, and the
// ProcessState callback invalidates it. Look it up when needed instead of keeping it.
const ComponentReaders::Reader* ComponentReaders::Find(std::string_view type) {
    // The map's std::less<> comparator lets a string_view be looked up without building a
    // std::string. The match is exact, including case.
    const auto it = Registry().find(type);
    return it != Registry().end() ? &it->second : nullptr;
}

// Returns copies in the map's sorted order, not in order of registration, so the list stays usable
// when the registry changes later.
std::vector<std::string> ComponentReaders::Types() {
    std::vector<std::string> types;
    for (const auto& [type, reader] : Registry()) {
        types.push_back(type);
    }
    return types;
}

} // namespace Engine
