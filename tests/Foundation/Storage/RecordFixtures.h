/*
 * Pairs plain structs with RecordLayout specializations that give each type a stored name and a
 * library, and each struct a tuple tying field names to member pointers. InventoryPayload holds
 * InventoryEntry items, and Everything holds an entry, a list of entries and an enumeration, so
 * conversion has to work through nested types. The defaulted equality operators compare member by
 * member, which lets a test check a value read back against the one it stored. RegisterAll passes
 * the three outer record types to RegisterRecordClass.
 */
#pragma once
// Record types shaped like those the store's owners keep (inventory payload and entries,
// scheduled notifications, a cached enumeration value), plus one record with a member of every
// declarable kind. Registered under test names so they never meet the owners' own classes.

#include "Foundation/Storage/StoredConvert.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace StorageFixtures {

// Used by each layout here except Notification's, which names a library of its own.
inline constexpr std::string_view Library = "Longshot.StorageTests";

struct InventoryEntry {
    std::string itemId;
    std::int32_t quantity = 0;
    friend bool operator==(const InventoryEntry&, const InventoryEntry&) = default;
};

struct InventoryPayload {
    std::vector<InventoryEntry> items;
    friend bool operator==(const InventoryPayload&, const InventoryPayload&) = default;
};

// The two optional time spans keep "not set" apart from a span of zero.
struct Notification {
    std::int32_t Id = 0;
    std::string Title;
    std::string Subtitle;
    std::string Body;
    std::string SmallIcon;
    std::string LargeIcon;
    bool ShowInForeground = false;
    QuillmereGames::StoredDateTime DeliveryDate;
    std::optional<QuillmereGames::StoredTimeSpan> RepeatInterval;
    std::optional<QuillmereGames::StoredTimeSpan> DeliveryInterval;
    std::string ExtraData;
    friend bool operator==(const Notification&, const Notification&) = default;
};

// A Parser value is stored with kind Record, not as a bare Int32, so it needs a layout too.
enum class Parser : std::int32_t { None = 0, JSON = 1 };

// Equality uses == on the float and double members, so a NaN in single, number or gaps makes a
// record unequal to its own copy. The StoredValue members compare floats by bits instead.
struct Everything {
    bool flag = false;
    std::int32_t int32 = 0;
    std::int64_t int64 = 0;
    std::uint64_t uint64 = 0;
    float single = 0;
    double number = 0;
    QuillmereGames::StoredDateTime when;
    QuillmereGames::StoredTimeSpan span;
    std::string text;
    std::optional<std::int32_t> maybe;
    std::vector<std::int32_t> numbers;
    std::vector<std::string> words;
    // Each item may be empty by itself: in {1.5, nullopt, 2.5} the middle one is no value, which
    // differs from 0.0.
    std::vector<std::optional<double>> gaps;
    std::vector<QuillmereGames::StoredValue> anything;
    std::map<std::string, bool> consent;
    InventoryEntry entry;
    std::vector<InventoryEntry> entries;
    Parser parser = Parser::None;
    QuillmereGames::StoredValue any;
    friend bool operator==(const Everything&, const Everything&) = default;
};

} // namespace StorageFixtures

// Stands at global scope because a template of QuillmereGames cannot be specialized inside
// StorageFixtures. It must be declared before any code that would instantiate the layout for this
// type.
template <>
struct QuillmereGames::RecordLayout<StorageFixtures::InventoryEntry> {
    static constexpr std::string_view Name = "StorageTests.InventoryEntry";
    static constexpr std::string_view Library = StorageFixtures::Library;
    // The string is the name a stored record offers the member by, as in Member("itemId").
    // Renaming the C++ member leaves that name as it is.
    static constexpr auto Fields = std::make_tuple(Field("itemId", &StorageFixtures::InventoryEntry::itemId),
                                                   Field("quantity", &StorageFixtures::InventoryEntry::quantity));
};

template <>
struct QuillmereGames::RecordLayout<StorageFixtures::InventoryPayload> {
    static constexpr std::string_view Name = "StorageTests.InventoryPayload";
    static constexpr std::string_view Library = StorageFixtures::Library;
    static constexpr auto Fields = std::make_tuple(Field("items", &StorageFixtures::InventoryPayload::items));
};

template <>
struct QuillmereGames::RecordLayout<StorageFixtures::Notification> {
    using N = StorageFixtures::Notification;
    static constexpr std::string_view Name = "StorageTests.Notification";
    static constexpr std::string_view Library = "Longshot.StorageTests.Engagement";
    static constexpr auto Fields =
        std::make_tuple(Field("Id", &N::Id), Field("Title", &N::Title), Field("Subtitle", &N::Subtitle),
                        Field("Body", &N::Body), Field("SmallIcon", &N::SmallIcon), Field("LargeIcon", &N::LargeIcon),
                        Field("ShowInForeground", &N::ShowInForeground), Field("DeliveryDate", &N::DeliveryDate),
                        Field("RepeatInterval", &N::RepeatInterval), Field("DeliveryInterval", &N::DeliveryInterval),
                        Field("ExtraData", &N::ExtraData));
};

// An enumeration has no members to list, so its layout has a name and a library but no Fields.
template <>
struct QuillmereGames::RecordLayout<StorageFixtures::Parser> {
    static constexpr std::string_view Name = "StorageTests.Parser";
    static constexpr std::string_view Library = StorageFixtures::Library;
};

template <>
struct QuillmereGames::RecordLayout<StorageFixtures::Everything> {
    using E = StorageFixtures::Everything;
    static constexpr std::string_view Name = "StorageTests.Everything";
    static constexpr std::string_view Library = StorageFixtures::Library;
    // Nothing ties this tuple to the struct: a new member of Everything that is left out here
    // still compiles, yet takes part in the struct's equality.
    static constexpr auto Fields = std::make_tuple(
        Field("flag", &E::flag), Field("int32", &E::int32), Field("int64", &E::int64), Field("uint64", &E::uint64),
        Field("single", &E::single), Field("number", &E::number), Field("when", &E::when), Field("span", &E::span),
        Field("text", &E::text), Field("maybe", &E::maybe), Field("numbers", &E::numbers), Field("words", &E::words),
        Field("gaps", &E::gaps), Field("anything", &E::anything), Field("consent", &E::consent),
        Field("entry", &E::entry), Field("entries", &E::entries), Field("parser", &E::parser), Field("any", &E::any));
};

namespace StorageFixtures {

/// Registers every fixture class, as an owner's launch entry would.
inline void RegisterAll() {
    // InventoryEntry and Parser are not named here; they occur as member types of InventoryPayload
    // and Everything.
    QuillmereGames::RegisterRecordClass<InventoryPayload>();
    QuillmereGames::RegisterRecordClass<Notification>();
    QuillmereGames::RegisterRecordClass<Everything>();
}

} // namespace StorageFixtures
