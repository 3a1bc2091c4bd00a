#pragma once
// The closed list of record classes a store may hold. A module that keeps its own records in a
// store describes each record type once, by specialising RecordLayout, and registers it at its
// launch entry (RegisterRecordClass<T>(), StoredConvert.h), before any store that may hold the
// record is opened: the reader builds a record only for a class found here by library and class
// name, with exactly the registered members, and refuses every other class.
//
//     struct InventoryEntry { std::string itemId; std::int32_t quantity = 0; };
//     template <> struct QuillmereGames::RecordLayout<InventoryEntry> {
//         static constexpr std::string_view Name = "QuillmereGames.TuckeryModule.Models.InventoryEntry";
//         static constexpr std::string_view Library = "QuillmereGames.TuckeryModule";
//         static constexpr auto Fields = std::make_tuple(Field("itemId", &InventoryEntry::itemId),
//                                                        Field("quantity", &InventoryEntry::quantity));
//     };
//
// An enumeration needs Name and Library only; it is kept as a record with one member "value__"
// holding its number. Member types are those of StoredConvert.h (primitives, std::string,
// StoredDateTime, StoredTimeSpan, std::optional, std::vector, std::map with string keys,
// StoredValue, other registered records). A layout must not contain itself.
//
// Registered classes live for the whole process and are never reset: they describe code, not
// state, and registering the same type again changes nothing.

#include "Foundation/Storage/StoredValue.h"

#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace QuillmereGames {

/// Specialised by the module that owns a record type (see above).
template <typename T>
struct RecordLayout;

template <typename T, typename F>
struct RecordField {
    std::string_view name;
    F T::*member;
};

template <typename T, typename F>
constexpr RecordField<T, F> Field(std::string_view name, F T::*member) {
    return {name, member};
}

struct RecordMember {
    std::string name;
    DeclaredType type;
    friend bool operator==(const RecordMember&, const RecordMember&) = default;
};

class RecordClass {
public:
    RecordClass(std::string name, std::string library, std::vector<RecordMember> members);

    const std::string& Name() const { return name_; }
    const std::string& Library() const { return library_; }
    const std::vector<RecordMember>& Members() const { return members_; }
    /// False for a class whose names or members are malformed or whose library and class name
    /// were taken by another type first: such a class is never written nor read.
    bool IsRegistered() const { return registered_; }

private:
    friend class RecordClasses;

    std::string name_;
    std::string library_;
    std::vector<RecordMember> members_;
    bool registered_ = false;
};

class RecordClasses {
public:
    /// Adds the class of `type` once and returns it; a second call for the same type returns the
    /// first class unchanged. A malformed layout or a name already taken is logged to the device
    /// log, and the class returned is not registered. Thread-safe.
    static const RecordClass& Add(std::type_index type, std::string name, std::string library,
                                  std::vector<RecordMember> members);
    /// The registered class of that library and name, or null. Thread-safe.
    static const RecordClass* Find(std::string_view library, std::string_view name);
};

} // namespace QuillmereGames
