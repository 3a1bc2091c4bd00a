/*
 * Keeps the process-wide list of record classes, looked up by C++ type or by class and library
 * name. Add checks a layout and files it under its type, and under its name only when the layout
 * is sound and the name free. Find searches by name alone, so refused classes stay invisible to
 * it. Both work under one mutex and hand out addresses that stay valid, since entries are never
 * removed.
 */
#include "Foundation/Storage/RecordClasses.h"

#include "Engine/Device/DeviceLog.h"
#include "Foundation/Storage/BinaryRecordFormat.h"

#include <fmt/format.h>

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <utility>

namespace QuillmereGames {

namespace {

// byType owns the classes and byName merely points into it. Each class sits behind a unique_ptr,
// so its address does not depend on how the map stores its entries.
struct Registry {
    std::mutex mutex;
    std::map<std::type_index, std::unique_ptr<RecordClass>> byType;
    std::map<std::pair<std::string, std::string>, const RecordClass*, std::less<>> byName;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

bool IsGoodName(std::string_view name) {
    return !name.empty() && name.size() <= 1024 && BinaryRecordFormat::IsValidUtf8(name);
}

/// Why the layout cannot be written and read back, or empty when it can.
std::string LayoutProblem(const std::string& name, const std::string& library,
                          const std::vector<RecordMember>& members) {
    if (!IsGoodName(name) || !IsGoodName(library)) {
        return "its class or library name is empty, too long or not UTF-8";
    }
    // The map class name and the array suffix belong to the format itself; a record using them
    // could not be told from a map or an array.
    if (name == BinaryRecordFormat::MapClassName || name.ends_with(BinaryRecordFormat::ArraySuffix)) {
        return "its class name is reserved";
    }
    // Holds views into the names in `members`, which outlives the set. insert() reports false for
    // a name already present, which catches duplicates.
    std::set<std::string_view> seen;
    for (const RecordMember& member : members) {
        if (!IsGoodName(member.name) || !seen.insert(member.name).second) {
            return fmt::format("member \"{}\" is unnamed, malformed or named twice", member.name);
        }
        const DeclaredType& type = member.type;
        // The element kind counts only for arrays: an array of records needs a class pointer just
        // as a single record does, while an array of primitives needs a valid primitive kind.
        const bool needsClass = type.kind == DeclaredKind::Record ||
                                (type.kind == DeclaredKind::Array && type.element == DeclaredKind::Record);
        if (needsClass && type.record == nullptr) {
            return fmt::format("member \"{}\" names no record class", member.name);
        }
        const bool needsPrimitive = type.kind == DeclaredKind::Primitive ||
                                    (type.kind == DeclaredKind::Array && type.element == DeclaredKind::Primitive);
        if (needsPrimitive && !IsPrimitive(type.primitive)) {
            return fmt::format("member \"{}\" is of no primitive kind", member.name);
        }
    }
    return {};
}

} // namespace

RecordClass::RecordClass(std::string name, std::string library, std::vector<RecordMember> members)
    : name_(std::move(name)), library_(std::move(library)), members_(std::move(members)) {}

const RecordClass& RecordClasses::Add(std::type_index type, std::string name, std::string library,
                                      std::vector<RecordMember> members) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    // A known type returns at once, even if it was refused earlier, so its problem is logged once
    // and the new arguments are ignored.
    if (auto found = registry.byType.find(type); found != registry.byType.end()) {
        return *found->second;
    }
    auto recordClass = std::make_unique<RecordClass>(std::move(name), std::move(library), std::move(members));
    const RecordClass& result = *recordClass;
    // The parameters have been moved from by now, so names and members are read back through
    // `result`.
    std::string problem = LayoutProblem(result.Name(), result.Library(), result.Members());
    auto key = std::make_pair(result.Name(), result.Library());
    if (problem.empty() && registry.byName.contains(key)) {
        problem = "another type has that name already";
    }
    if (problem.empty()) {
        recordClass->registered_ = true;
        registry.byName.emplace(std::move(key), &result);
    } else {
        Engine::DeviceLog::Error(fmt::format("Record class \"{}\" of \"{}\" cannot be stored: {}", result.Name(),
                                             result.Library(), problem));
    }
    // Refused classes are stored too, as the caller receives a reference that must outlive this
    // call. Moving the unique_ptr leaves the object, and so `result`, in place.
    registry.byType.emplace(type, std::move(recordClass));
    return result;
}

const RecordClass* RecordClasses::Find(std::string_view library, std::string_view name) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    // The key order is class name, then library, the reverse of this method's parameters; it must
    // match the pair built in Add.
    auto found = registry.byName.find(std::make_pair(std::string(name), std::string(library)));
    return found != registry.byName.end() ? found->second : nullptr;
}

} // namespace QuillmereGames
