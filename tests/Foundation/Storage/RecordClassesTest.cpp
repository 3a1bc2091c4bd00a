/*
 * Checks how C++ types become record classes that the binary writer can store. A RecordLayout
 * specialization gives a type its name, library and fields; RecordClassOf builds the class from it
 * and tries to register it, and Find looks it up by library and name. A refused class still exists
 * as an object, but it reports that it is not registered and the writer rejects it. Tests that
 * look up a class register it in their own body, so they do not rely on another test having run.
 */
#include "Foundation/Storage/RecordClasses.h"

#include "Engine/Device/DeviceLog.h"
#include "Foundation/Storage/BinaryRecordWriter.h"
#include "Foundation/Storage/RecordFixtures.h"
#include "Foundation/Storage/StoredConvert.h"

#include <gtest/gtest.h>

namespace {

/// Takes the name of a registered fixture class.
struct Impostor {
    std::string itemId;
};

/// Names one member twice.
struct Doubled {
    std::int32_t a = 0;
    std::int32_t b = 0;
};

/// Takes the stored map's own class name.
struct Reserved {
    std::int32_t a = 0;
};

} // namespace

// The specializations stand outside the unnamed namespace because they must be declared in a scope
// that encloses the primary template, and ahead of the tests because they must come before their
// first use.
template <>
struct QuillmereGames::RecordLayout<Impostor> {
    static constexpr std::string_view Name = "StorageTests.InventoryEntry";
    static constexpr std::string_view Library = StorageFixtures::Library;
    static constexpr auto Fields = std::make_tuple(Field("itemId", &Impostor::itemId));
};

template <>
struct QuillmereGames::RecordLayout<Doubled> {
    static constexpr std::string_view Name = "StorageTests.Doubled";
    static constexpr std::string_view Library = StorageFixtures::Library;
    // Two different members share the stored name "a"; names must be unique within a class,
    // whatever they point to.
    static constexpr auto Fields = std::make_tuple(Field("a", &Doubled::a), Field("a", &Doubled::b));
};

template <>
struct QuillmereGames::RecordLayout<Reserved> {
    // Find returns nothing for this name in this library, so the refusal is for the name itself
    // and not for a clash with a registered fixture.
    static constexpr std::string_view Name = "QuillmereGames.StoredMap";
    static constexpr std::string_view Library = StorageFixtures::Library;
    static constexpr auto Fields = std::make_tuple(Field("a", &Reserved::a));
};

namespace {

using namespace QuillmereGames;
using StorageFixtures::InventoryEntry;
using StorageFixtures::InventoryPayload;
using StorageFixtures::Notification;
using StorageFixtures::Parser;

TEST(RecordClassesTest, ALayoutGivesTheClassItsMembersInOrder) {
    const RecordClass& notification = RecordClassOf<Notification>();
    EXPECT_EQ(notification.Name(), "StorageTests.Notification");
    EXPECT_EQ(notification.Library(), "Longshot.StorageTests.Engagement");
    EXPECT_TRUE(notification.IsRegistered());
    // Comparing vectors also compares order, so moving a field in the layout fails here. Members
    // that may be absent are declared as NullOr with the kind they hold.
    const std::vector<RecordMember> expected{
        {"Id", DeclaredType::Primitive(ValueKind::Int32)},
        {"Title", DeclaredType::String()},
        {"Subtitle", DeclaredType::String()},
        {"Body", DeclaredType::String()},
        {"SmallIcon", DeclaredType::String()},
        {"LargeIcon", DeclaredType::String()},
        {"ShowInForeground", DeclaredType::Primitive(ValueKind::Boolean)},
        {"DeliveryDate", DeclaredType::Primitive(ValueKind::DateTime)},
        {"RepeatInterval", DeclaredType::NullOr(ValueKind::TimeSpan)},
        {"DeliveryInterval", DeclaredType::NullOr(ValueKind::TimeSpan)},
        {"ExtraData", DeclaredType::String()},
    };
    EXPECT_EQ(notification.Members(), expected);
}

TEST(RecordClassesTest, RegisteringARecordRegistersTheRecordsItHolds) {
    RegisterRecordClass<InventoryPayload>();
    // This lookup has to come before RecordClassOf<InventoryEntry>(), which would register the
    // entry by itself and hide a payload that failed to do so.
    const RecordClass* entry = RecordClasses::Find(StorageFixtures::Library, "StorageTests.InventoryEntry");
    ASSERT_NE(entry, nullptr);
    // Equal addresses show that there is one class object per type.
    EXPECT_EQ(entry, &RecordClassOf<InventoryEntry>());
    EXPECT_EQ(RecordClassOf<InventoryPayload>().Members(),
              (std::vector<RecordMember>{{"items", DeclaredType::ArrayOf(DeclaredType::Record(*entry))}}));
}

TEST(RecordClassesTest, AnEnumerationIsARecordOfItsNumber) {
    EXPECT_EQ(RecordClassOf<Parser>().Members(),
              (std::vector<RecordMember>{{"value__", DeclaredType::Primitive(ValueKind::Int32)}}));
}

TEST(RecordClassesTest, FindsOnlyRegisteredNames) {
    RegisterRecordClass<InventoryPayload>();
    EXPECT_EQ(RecordClasses::Find(StorageFixtures::Library, "StorageTests.InventoryPayload"),
              &RecordClassOf<InventoryPayload>());
    // Library and name must both match: this miss changes only the library, the next only the
    // name.
    EXPECT_EQ(RecordClasses::Find("Another.Library", "StorageTests.InventoryPayload"), nullptr);
    EXPECT_EQ(RecordClasses::Find(StorageFixtures::Library, "StorageTests.Nothing"), nullptr);
}

TEST(RecordClassesTest, ASecondTypeUnderATakenNameIsRefusedAndNeverWritten) {
    // The first type to register keeps the name, so the rightful owner has to go first.
    RegisterRecordClass<InventoryEntry>();
    // The capture must exist before the class is built, because the refusal is logged at that
    // point.
    Engine::LogCapture log;
    const RecordClass& impostor = RecordClassOf<Impostor>();
    EXPECT_FALSE(impostor.IsRegistered());
    EXPECT_EQ(RecordClasses::Find(StorageFixtures::Library, "StorageTests.InventoryEntry"),
              &RecordClassOf<InventoryEntry>());
    EXPECT_TRUE(log.ContainsPart("\"StorageTests.InventoryEntry\" of \"Longshot.StorageTests\" cannot be stored"));

    // Making a stored value from the refused type still works; the error appears only when the map
    // is written.
    const StoredMap map{{"x", ToStoredValue(Impostor{"a"})}};
    EXPECT_EQ(BinaryRecordWriter::Write(map).Error(), BinaryRecordError::UnregisteredClass);
}

TEST(RecordClassesTest, MalformedLayoutsAreRefused) {
    // RecordClassOf attempts the registration, so the empty lookups below mean that it was
    // refused, not that it was not tried.
    EXPECT_FALSE(RecordClassOf<Doubled>().IsRegistered());
    EXPECT_FALSE(RecordClassOf<Reserved>().IsRegistered());
    EXPECT_EQ(RecordClasses::Find(StorageFixtures::Library, "StorageTests.Doubled"), nullptr);
    EXPECT_EQ(RecordClasses::Find(StorageFixtures::Library, "QuillmereGames.StoredMap"), nullptr);
}

} // namespace
