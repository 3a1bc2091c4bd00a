/*
 * Runs the encrypted key-value store through whole life cycles: setting values, saving, reopening,
 * and damaging what is kept on disk. The parameterized tests run once over preferences and once
 * over files, going through the fixture's helpers and branching on the kind only where names, log
 * lines or failure steps differ. Tests reopen an id to compare the stored form with the map in
 * memory. The pass phrase, the fault hook and the preference store are process-wide, so a test
 * that changes them must keep its order: set up the condition, act, clear it, then look at the
 * result. The closing tests cover what belongs to one kind alone, such as file locations, accepted
 * ids and the shape of the stored text.
 */
#include "Foundation/Storage/Cofferly.h"

#include "CofferlyTestSupport.h"
#include "Engine/Storage/StorageFaults.h"
#include "Foundation/Storage/CofferlyPersistentPath.h"
#include "Foundation/Storage/CofferlyPlayerPrefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <map>

namespace QuillmereGames::CofferlyTesting {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The parameter comes in through WithParamInterface and not TestWithParam, because the fixture
// base already brings in the googletest Test class and a second copy would make the class
// ambiguous.
class CofferlyTest : public CofferlyFixture, public ::testing::WithParamInterface<StoreKind> {
protected:
    StoreKind Kind() const { return GetParam(); }
    // Opens with autosave off, so a reopened store writes nothing until Save is called. The
    // handler captures the address of `errors`, so the ErrorLog has to outlive the store's use of
    // it.
    std::shared_ptr<Cofferly> Reopen(const std::string& id, ErrorLog* errors = nullptr) {
        return Open(Kind(), id, errors != nullptr ? errors->Handler() : CofferlyErrorHandler{});
    }
};

const TestEntry sampleEntry{"skin_desert", 3, {"weapon", "rare"}};

// The keys and types here pair with those in ExpectEveryType; a new value type needs a line in
// both, or its conversion back is never checked.
void FillWithEveryType(Cofferly& store) {
    store.Set("bool", true);
    // The lowest 32-bit value is spelled as a subtraction because 2147483648 does not fit a 32-bit
    // int and would be given a wider type before the minus applies.
    store.Set("int32", std::int32_t{-2147483647 - 1});
    store.Set("int64", std::int64_t{-9'000'000'000'000});
    // Lies above the signed 64-bit range, so a round trip through a signed number with a range
    // check would fail here.
    store.Set("uint64", std::numeric_limits<std::uint64_t>::max());
    store.Set("single", 0.25f);
    store.Set("double", -1234.5678);
    store.Set("dateTime", StoredDateTime{637'000'000'000'000'000, StoredDateTimeKind::Utc});
    store.Set("timeSpan", StoredTimeSpan{-36'000'000'000});
    store.Set("string", "Ünïcödé text");
    store.Set("emptyString", std::string());
    store.Set("ints", std::vector<std::int32_t>{1, -2, 3});
    store.Set("strings", std::vector<std::string>{"a", "", "c"});
    store.Set("counts", std::map<std::string, std::int64_t>{{"deer", 4}, {"bear", 1}});
    store.Set("entry", sampleEntry);
    // The second entry has a zero quantity and no tags, so fields left at their defaults must
    // survive next to filled ones.
    store.Set("entries", std::vector<TestEntry>{sampleEntry, TestEntry{"outfit", 0, {}}});
    // Blue is the third enumerator but has the value 7, so storing its position instead of its
    // value would show up when read back.
    store.Set("color", TestColor::Blue);
    store.Set("optionalSet", std::optional<double>(2.5));
    store.Set("optionalEmpty", std::optional<double>());
    store.Set("null", StoredValue());
}

// Reads each key with the type it was written as, since any other type throws. Where a default is
// passed it differs from the stored value, so falling back to the default by mistake fails the
// check.
void ExpectEveryType(const Cofferly& store) {
    EXPECT_EQ(store.Get<bool>("bool"), true);
    EXPECT_EQ(store.Get<std::int32_t>("int32"), -2147483647 - 1);
    EXPECT_EQ(store.Get<std::int64_t>("int64"), -9'000'000'000'000);
    EXPECT_EQ(store.Get<std::uint64_t>("uint64"), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(store.Get<float>("single"), 0.25f);
    EXPECT_EQ(store.Get<double>("double"), -1234.5678);
    EXPECT_EQ(store.Get<StoredDateTime>("dateTime"),
              (StoredDateTime{637'000'000'000'000'000, StoredDateTimeKind::Utc}));
    EXPECT_EQ(store.Get<StoredTimeSpan>("timeSpan"), StoredTimeSpan{-36'000'000'000});
    EXPECT_EQ(store.Get<std::string>("string"), "Ünïcödé text");
    EXPECT_EQ(store.Get("emptyString", "default"), "");
    EXPECT_EQ(store.Get<std::vector<std::int32_t>>("ints"), (std::vector<std::int32_t>{1, -2, 3}));
    EXPECT_EQ(store.Get<std::vector<std::string>>("strings"), (std::vector<std::string>{"a", "", "c"}));
    EXPECT_EQ((store.Get<std::map<std::string, std::int64_t>>("counts")),
              (std::map<std::string, std::int64_t>{{"deer", 4}, {"bear", 1}}));
    EXPECT_EQ(store.Get<TestEntry>("entry"), sampleEntry);
    EXPECT_EQ(store.Get<std::vector<TestEntry>>("entries"),
              (std::vector<TestEntry>{sampleEntry, TestEntry{"outfit", 0, {}}}));
    EXPECT_EQ(store.Get<TestColor>("color"), TestColor::Blue);
    EXPECT_EQ(store.Get<std::optional<double>>("optionalSet"), std::optional<double>(2.5));
    // A stored empty optional counts as present: the result is nullopt and not the 9.0 offered as
    // default.
    EXPECT_EQ(store.Get<std::optional<double>>("optionalEmpty", 9.0), std::nullopt);
    EXPECT_TRUE(store.Get<StoredValue>("null").IsNull());
    // A stored empty value of a type that can be empty reads as empty, not as the default.
    EXPECT_EQ(store.Get<std::string>("null", "default"), "");
    EXPECT_EQ(store.Get<std::vector<std::int32_t>>("null", {5}), std::vector<std::int32_t>{});
}

// Equality of the two maps shows that the stored form lost nothing; the typed reads then show that
// the reopened values also convert back to the caller's types. Either check alone would leave the
// other half untested.
TEST_P(CofferlyTest, EveryValueTypeReadsBackUnderItsKeyAndType) {
    auto store = Open(Kind(), "everyType");
    FillWithEveryType(*store);
    ASSERT_TRUE(store->Save());

    ErrorLog errors;
    auto reopened = Reopen("everyType", &errors);
    EXPECT_TRUE(errors.errors.empty());
    EXPECT_EQ(reopened->storedValues, store->storedValues);
    ExpectEveryType(*reopened);
}

// A key that is present with another type throws even when a default is given, because a default
// stands in only for an absent key. The type decides, not the range: 4 would fit an Int32 and is
// still refused.
TEST_P(CofferlyTest, ReadingAnotherTypeThanStoredIsAnErrorOfTheCaller) {
    auto store = Open(Kind(), "types");
    store->Set("Level", std::uint64_t{4});
    store->Set("name", "hunter");
    EXPECT_THROW(store->Get<std::int32_t>("Level"), CofferlyTypeMismatch);
    EXPECT_THROW(store->Get<std::int64_t>("Level", 1), CofferlyTypeMismatch);
    EXPECT_THROW(store->Get<bool>("name"), CofferlyTypeMismatch);
    EXPECT_THROW(store->Get<TestEntry>("name"), CofferlyTypeMismatch);
    // EXPECT_THROW drops the exception, so the call is repeated to look at its text, which names
    // the store id, the key, the stored type and the requested type.
    try {
        store->Get<std::int32_t>("Level");
    } catch (const CofferlyTypeMismatch& error) {
        EXPECT_STREQ(error.what(), "Cofferly \"types\": the value of \"Level\" is UInt64, not Int32");
    }
    // The refused reads leave the value as it was, still readable under its own type.
    EXPECT_EQ(store->Get<std::uint64_t>("Level"), 4u);
}

// Without an explicit default the result is a value-initialized object: 0 for a number, an empty
// TestEntry for a record. Reads never insert, so the map is still empty before the first Set.
// Setting Level to 2 and then to 3 leaves one entry holding 3.
TEST_P(CofferlyTest, AbsentKeyGivesTheDefaultWithoutAddingIt) {
    auto store = Open(Kind(), "defaults");
    EXPECT_EQ(store->Get<std::uint64_t>("Level", 1), 1u);
    EXPECT_EQ(store->Get<std::int32_t>("missing"), 0);
    EXPECT_EQ(store->Get("AppVersion", "1.2.0"), "1.2.0");
    EXPECT_EQ(store->Get<TestEntry>("entry"), TestEntry{});
    EXPECT_FALSE(store->Has("Level"));
    EXPECT_TRUE(store->storedValues.empty());
    store->Set("Level", std::uint64_t{2});
    store->Set("Level", std::uint64_t{3});
    EXPECT_TRUE(store->Has("Level"));
    EXPECT_EQ(store->storedValues.size(), 1u);
    EXPECT_EQ(store->Get<std::uint64_t>("Level", 1), 3u);
}

TEST_P(CofferlyTest, AutoSaveWritesTheStoredFormBeforeSetReturns) {
    auto store = Open(Kind(), "auto", {}, true);
    // Opening with autosave on writes nothing by itself; the first stored form appears with the
    // first Set.
    EXPECT_FALSE(Stored(Kind(), "auto").has_value());
    store->Set("FirstSession", false);
    ASSERT_TRUE(Stored(Kind(), "auto").has_value());
    // A crash right after Set loses nothing: the preference store is committed, the file replaced.
    Engine::Preferences::Close();
    EXPECT_EQ(Reopen("auto")->Get<bool>("FirstSession", true), false);
}

TEST_P(CofferlyTest, WithoutAutoSaveOnlySaveWrites) {
    auto store = Open(Kind(), "manual");
    store->Set("FirstSession", false);
    EXPECT_FALSE(Stored(Kind(), "manual").has_value());
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(Reopen("manual")->Get<bool>("FirstSession", true), false);
}

// Save writes the whole map and not a list of changes. Erasing "a" from the public map is
// therefore enough to drop it from the stored form, while "b" is written again.
TEST_P(CofferlyTest, OwnersRemoveKeysFromTheMapAndTheNextSaveWritesThat) {
    auto store = Open(Kind(), "remove");
    store->Set("a", 1);
    store->Set("b", 2);
    ASSERT_TRUE(store->Save());
    store->storedValues.erase("a");
    ASSERT_TRUE(store->Save());
    auto reopened = Reopen("remove");
    EXPECT_FALSE(reopened->Has("a"));
    EXPECT_EQ(reopened->Get<std::int32_t>("b"), 2);
}

// The encrypted form depends on a salt and an iv as well as on the map, so equal maps do not give
// equal bytes. Comparing stored forms therefore cannot tell whether a map has changed.
TEST_P(CofferlyTest, TwoSavesOfOneMapDifferAndBothOpenToIt) {
    auto store = Open(Kind(), "twice");
    FillWithEveryType(*store);
    ASSERT_TRUE(store->Save());
    const auto first = Stored(Kind(), "twice");
    ASSERT_TRUE(store->Save());
    const auto second = Stored(Kind(), "twice");
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);

    for (const auto& form : {*first, *second}) {
        // The second save has already replaced the first form, so each one is put back in turn to
        // be opened.
        PutStored(Kind(), "twice", form);
        ErrorLog errors;
        EXPECT_EQ(Reopen("twice", &errors)->storedValues, store->storedValues);
        EXPECT_TRUE(errors.errors.empty());
    }
}

TEST_P(CofferlyTest, ZeroBytesAfterTheMessageAreIgnored) {
    StoredMap map{{"Level", StoredValue(std::uint64_t{7})}, {"AppVersion", StoredValue("1.3.0")}};
    Bytes message = CofferlyUtils::Serialize(map);
    // The writer's whole buffer: a message followed by zero bytes, then the cipher's padding (which
    // decryption turns into zero bytes as well).
    for (const std::size_t zeros : {std::size_t{0}, std::size_t{1}, std::size_t{32}, std::size_t{100}}) {
        Bytes plain = message;
        // The counts cover no extra zeros, a single one, 32, which is the multiple the stored
        // form's length is held to, and 100, which is three times 32 and 4 more. The reader must
        // find the end of the message by itself in each case.
        plain.resize(message.size() + zeros, 0);
        const auto storedForm = Encryptor::Encrypt(std::span<const std::uint8_t>(plain));
        ASSERT_TRUE(storedForm.Ok());
        PutStored(Kind(), "padded", AsStored(Kind(), storedForm.Value()));
        ErrorLog errors;
        EXPECT_EQ(Reopen("padded", &errors)->storedValues, map) << zeros;
        EXPECT_TRUE(errors.errors.empty());
    }
}

// Absence is a normal first run and not an error, so the handler stays silent. The log is compared
// as a whole list, which means an additional line at opening fails the test. That check comes
// before the second opening, whose lines would join the same capture.
TEST_P(CofferlyTest, NothingStoredOpensEmptyWithoutAnError) {
    Engine::LogCapture log;
    ErrorLog errors;
    auto store = Open(Kind(), "fresh", errors.Handler());
    EXPECT_TRUE(store->storedValues.empty());
    EXPECT_TRUE(errors.errors.empty());
    EXPECT_EQ(store->Id(), "fresh");
    if (Kind() == StoreKind::Prefs) {
        EXPECT_EQ(log.Messages(), std::vector<std::string>{"Cofferly : No save file found. Creating new one."});
    } else {
        EXPECT_EQ(log.Messages(),
                  std::vector<std::string>{"Cofferly> Path: " + CofferlyUtils::GetPersistentPath("fresh")});
    }
    // An empty file or empty preference text is nothing stored as well.
    PutStored(Kind(), "fresh", "");
    EXPECT_TRUE(Reopen("fresh", &errors)->storedValues.empty());
    EXPECT_TRUE(errors.errors.empty());
}

// The form is built by a function and not held as data, because it depends on the store kind and,
// for some rows, on the pass phrase that SetUp installs. The table itself is initialized before
// any test has run.
struct Unreadable {
    const char* name;
    std::function<std::string(StoreKind)> make;
};

// Encrypts under a given phrase without touching the process-wide one, so a test can plant a store
// the current phrase cannot open. The arrays fix the salt and iv to a few leading values followed
// by zeros, so nothing random enters the form.
std::string FormWithPhrase(StoreKind kind, const char* phrase) {
    StoredMap map{{"Level", StoredValue(std::uint64_t{9})}};
    const Bytes message = CofferlyUtils::Serialize(map);
    const std::array<std::uint8_t, 32> salt{1, 2, 3};
    const std::array<std::uint8_t, 32> iv{4, 5, 6};
    const auto form = Encryptor::EncryptWith(phrase, message, salt, iv);
    return AsStored(kind, form.Value());
}

// The rows fail at different depths of reading. A stored form starts with 32 bytes of salt and 32
// of iv, so 63 bytes is one short and 64 leaves no cipher text. 64 + 33 leaves 33 bytes, one more
// than a 32-byte block. The wrong phrase has a proper shape but the wrong key, and the last row
// decrypts correctly to bytes that are no record message.
const Unreadable unreadableForms[] = {
    {"NotBase64OrGarbage", [](StoreKind) { return std::string("@@ not a stored form @@"); }},
    {"ShorterThan64Bytes", [](StoreKind kind) { return AsStored(kind, Bytes(63, 0x5a)); }},
    {"SaltAndIvOnly", [](StoreKind kind) { return AsStored(kind, Bytes(64, 0x11)); }},
    {"NotWholeBlocks", [](StoreKind kind) { return AsStored(kind, Bytes(64 + 33, 0x22)); }},
    {"AnotherPassPhrase", [](StoreKind kind) { return FormWithPhrase(kind, otherPhrase); }},
    {"NotARecordMessage",
     [](StoreKind kind) {
         const Bytes plain(40, 0x07);
         return AsStored(kind, Encryptor::Encrypt(std::span<const std::uint8_t>(plain)).Value());
     }},
};

TEST_P(CofferlyTest, UnreadableStoredFormOpensEmptyReportsOnceAndIsKeptAside) {
    for (const auto& unreadable : unreadableForms) {
        SCOPED_TRACE(unreadable.name);
        // A separate id for each form keeps the aside copies apart, so each is expected under the
        // first aside name.
        const std::string id = std::string("damaged") + unreadable.name;
        const std::string raw = unreadable.make(Kind());
        PutStored(Kind(), id, raw);

        // The capture starts after the damaged form is planted, so the lines counted below come
        // from opening the store.
        Engine::LogCapture log;
        ErrorLog errors;
        auto store = Reopen(id, &errors);
        EXPECT_TRUE(store->storedValues.empty());
        EXPECT_EQ(errors.errors, std::vector<CofferlyError>{CofferlyError::CorruptedFile});
        const auto lines = log.Messages();
        // Lines are counted by prefix because the rest of the text varies with the kind of damage,
        // and opening may log other lines too.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& line) {
                                    return line.starts_with("Error raised at deserialization process ");
                                }),
                  1);
        EXPECT_EQ(log.Messages(Engine::LogType::Error),
                  std::vector<std::string>{"Cofferly> Unreadable store kept aside as " + CorruptCopyName(Kind(), id)});
        EXPECT_EQ(CorruptCopy(Kind(), id), raw);
        EXPECT_EQ(Stored(Kind(), id), raw) << "opening alone overwrites nothing";

        // The next save replaces the damaged form; the aside copy stays as it was.
        store->Set("Level", std::uint64_t{1});
        ASSERT_TRUE(store->Save());
        EXPECT_EQ(Reopen(id)->Get<std::uint64_t>("Level"), 1u);
        EXPECT_EQ(CorruptCopy(Kind(), id), raw);
    }
}

// The pass phrase switched between runs: each run finds the form the other wrote unreadable. Every
// such form is kept, each under a name of its own, and a later run still finds them all.
TEST_P(CofferlyTest, EachUnreadableFormIsKeptAsideUnderANameOfItsOwn) {
    // Run 0 finds nothing stored. Run 1 uses the other phrase, cannot read form 0 and moves it to
    // aside name 1. Run 2 is back to the first phrase, cannot read form 1 and moves it to name 2.
    const std::vector<std::string> runs = {testPhrase, otherPhrase, testPhrase};
    std::vector<std::string> formsWritten;
    for (std::size_t run = 0; run < runs.size(); ++run) {
        SCOPED_TRACE(run);
        // Closing the preferences stands for the end of a process, so the next run starts from
        // what was committed.
        Engine::Preferences::Close();
        Encryptor::SetKeyPhrase(runs[run]);
        Engine::LogCapture log;
        auto store = Reopen("switched");
        std::vector<std::string> expectedLines;
        // The run's index doubles as the number of the aside copy it makes, which is why run 0
        // expects no error line.
        if (run > 0) {
            expectedLines.push_back("Cofferly> Unreadable store kept aside as " +
                                    CorruptCopyName(Kind(), "switched", static_cast<int>(run)));
        }
        EXPECT_EQ(log.Messages(Engine::LogType::Error), expectedLines);
        store->Set("run", static_cast<std::int32_t>(run));
        ASSERT_TRUE(store->Save());
        // Taken right after the save, because the next run's save replaces the form in this place.
        formsWritten.push_back(*Stored(Kind(), "switched"));
    }

    // A fourth run, with the phrase of the last: its own form reads, and both earlier forms are
    // aside, whole and in order.
    Engine::Preferences::Close();
    Engine::LogCapture log;
    EXPECT_EQ(Reopen("switched")->Get<std::int32_t>("run"), 2);
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
    EXPECT_EQ(CorruptCopy(Kind(), "switched", 1), formsWritten[0]);
    EXPECT_EQ(CorruptCopy(Kind(), "switched", 2), formsWritten[1]);
    EXPECT_EQ(CorruptCopy(Kind(), "switched", 3), std::nullopt);
    // Each copy still reads with the phrase that wrote it.
    for (int run = 0; run < 2; ++run) {
        // The phrase must be switched before decoding, since Decode takes none as an argument.
        // Runs count from 0 and aside names from 1, hence run + 1. A preference copy is Base64
        // text and goes through the text overload; a file copy is raw bytes.
        Encryptor::SetKeyPhrase(runs[static_cast<std::size_t>(run)]);
        const std::string copy = CorruptCopy(Kind(), "switched", run + 1).value_or("");
        const auto decoded = Kind() == StoreKind::Prefs
                                 ? CofferlyUtils::Decode(std::string_view(copy))
                                 : CofferlyUtils::Decode(std::span<const std::uint8_t>(
                                       reinterpret_cast<const std::uint8_t*>(copy.data()), copy.size()));
        EXPECT_EQ(decoded.map, (StoredMap{{"run", StoredValue(std::int32_t{run})}})) << decoded.error;
    }
}

// The aside names run out at a bound: the next unreadable form is not kept aside, and so the store
// is not overwritten either.
TEST_P(CofferlyTest, WhenEveryAsideNameIsTakenTheUnreadableFormStaysInPlace) {
    // Takes the names from 1 up to and including MaxCopies. With even one left free the copy would
    // succeed and the store could be overwritten.
    for (int n = 1; n <= Engine::KeptAside::MaxCopies; ++n) {
        if (Kind() == StoreKind::Prefs) {
            ASSERT_TRUE(Engine::Preferences::SetString(CorruptCopyName(Kind(), "full", n), "earlier copy"));
        } else {
            ASSERT_TRUE(
                Engine::Files::WriteAtomic(CorruptCopyName(Kind(), "full", n), std::string_view("earlier copy")));
        }
    }
    PutStored(Kind(), "full", "garbage that cannot be read");
    Engine::LogCapture log;
    auto store = Reopen("full");
    EXPECT_TRUE(log.Contains("Cofferly> The unreadable store \"full\" could not be kept aside, so it will not be "
                             "overwritten until it is: cannot keep the unreadable store aside as " +
                             CorruptCopyName(Kind(), "full") + ": every aside name from " +
                             CorruptCopyName(Kind(), "full") + " to " +
                             CorruptCopyName(Kind(), "full", Engine::KeptAside::MaxCopies) + " is taken"));
    store->Set("Level", std::uint64_t{2});
    // Save refuses while the unreadable form has no aside copy, so Level 2 exists only in memory.
    EXPECT_FALSE(store->Save());
    // Drops the open preference state, so that the checks below see what is really kept.
    Engine::Preferences::Close();
    EXPECT_EQ(Stored(Kind(), "full"), "garbage that cannot be read");
    for (int n = 1; n <= Engine::KeptAside::MaxCopies; ++n) {
        ASSERT_EQ(CorruptCopy(Kind(), "full", n), "earlier copy") << n;
    }
}

// The phrase is not checked on its own; a wrong one shows when the decrypted padding makes no
// sense. The fixed salt and iv in FormWithPhrase matter here, because with random ones a garbled
// block could now and then end in padding that looks valid.
TEST_P(CofferlyTest, WrongPassPhraseIsReportedWithTheCiphersReason) {
    PutStored(Kind(), "foreign", FormWithPhrase(Kind(), otherPhrase));
    Engine::LogCapture log;
    Reopen("foreign");
    EXPECT_TRUE(log.Contains("Error raised at deserialization process Padding is invalid and cannot be removed."));
}

TEST_P(CofferlyTest, SaveInterruptedBeforeItsLastStepLeavesThePreviousStoreReadable) {
    auto store = Open(Kind(), "interrupted");
    store->Set("Level", std::uint64_t{5});
    ASSERT_TRUE(store->Save());
    const auto previous = Stored(Kind(), "interrupted");

    // Between writing the new form and putting it in place: the rename of the file, the commit of
    // the preference transaction.
    const auto failing =
        Kind() == StoreKind::Prefs ? Engine::StorageStep::PreferenceCommit : Engine::StorageStep::Rename;
    // Fails just the last step, so everything before it has already been done when the save breaks
    // off. The lambda refers to the local `failing`, so the hook must be cleared before this test
    // ends.
    Engine::StorageFaults::Set([&](Engine::StorageStep step, const std::filesystem::path&) { return step == failing; });
    ErrorLog errors;
    // The store was opened without a handler; replacing the callback on the open store is enough
    // for later errors to reach this log.
    store->ErrorCallback = errors.Handler();
    store->Set("Level", std::uint64_t{6});
    Engine::LogCapture log;
    EXPECT_FALSE(store->Save());
    // A failed storage step is reported as Unknown, while data that cannot be encoded or decoded
    // is reported as CorruptedFile.
    EXPECT_EQ(errors.errors, std::vector<CofferlyError>{CofferlyError::Unknown});
    const std::string kindName = Kind() == StoreKind::Prefs ? "CofferlyPlayerPrefs" : "CofferlyPersistentPath";
    EXPECT_TRUE(log.ContainsPart(kindName + ".Save() operation raised an error. "));
    Engine::StorageFaults::Clear();

    // What a restart finds: the previous form, whole.
    Engine::Preferences::Close();
    EXPECT_EQ(Stored(Kind(), "interrupted"), previous);
    ErrorLog reopenErrors;
    EXPECT_EQ(Reopen("interrupted", &reopenErrors)->Get<std::uint64_t>("Level"), 5u);
    EXPECT_TRUE(reopenErrors.errors.empty());
    if (Kind() == StoreKind::File) {
        // The listing must hold the store's file alone, so an interrupted save may not leave its
        // temporary file behind.
        EXPECT_EQ(Engine::Files::List(data->Path()), std::vector<std::string>{"interrupted.cofferly"});
    }
}

// Set accepts the text unchecked, and only Save notices that 0xff can never occur in UTF-8. The
// refusal comes while serializing, before anything is written, so the previous form is untouched
// and the error is CorruptedFile.
TEST_P(CofferlyTest, MapTheWriterRefusesIsNotSavedAndThePreviousFormStays) {
    auto store = Open(Kind(), "refused");
    store->Set("name", "ok");
    ASSERT_TRUE(store->Save());
    const auto previous = Stored(Kind(), "refused");

    ErrorLog errors;
    store->ErrorCallback = errors.Handler();
    store->Set("name", std::string("\xff\xfe not UTF-8"));
    Engine::LogCapture log;
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(errors.errors, std::vector<CofferlyError>{CofferlyError::CorruptedFile});
    EXPECT_EQ(log.Messages().size(), 1u);
    EXPECT_TRUE(log.Messages()[0].starts_with("Error raised at serialization process "));
    EXPECT_EQ(Stored(Kind(), "refused"), previous);
}

TEST_P(CofferlyTest, UnreadableFormIsNeverOverwrittenBeforeItIsKeptAside) {
    PutStored(Kind(), "guarded", "garbage that cannot be read");
    const bool prefs = Kind() == StoreKind::Prefs;
    // For files only paths ending in .corrupt fail, so the store's own file could still be written
    // and a refused save shows the guard at work. For preferences the step cannot be told apart by
    // key, so every preference write fails.
    Engine::StorageFaults::Set([&](Engine::StorageStep step, const std::filesystem::path& file) {
        return prefs ? step == Engine::StorageStep::PreferenceWrite : file.string().ends_with(".corrupt");
    });
    Engine::LogCapture log;
    ErrorLog errors;
    auto store = Reopen("guarded", &errors);
    EXPECT_TRUE(log.ContainsPart("could not be kept aside"));

    store->Set("Level", std::uint64_t{2});
    EXPECT_FALSE(store->Save());
    // The first error comes from opening the garbage, the second from the save that refused to
    // replace it.
    EXPECT_EQ(errors.errors, (std::vector<CofferlyError>{CofferlyError::CorruptedFile, CofferlyError::Unknown}));
    Engine::StorageFaults::Clear();
    Engine::Preferences::Close();
    EXPECT_EQ(Stored(Kind(), "guarded"), "garbage that cannot be read");

    // Once the copy can be made, the save makes it first and then writes.
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(CorruptCopy(Kind(), "guarded"), "garbage that cannot be read");
    EXPECT_EQ(Reopen("guarded")->Get<std::uint64_t>("Level"), 2u);
}

// The exception is caught during opening and its text logged, so the caller still gets a usable
// empty store.
TEST_P(CofferlyTest, AnErrorHandlerThatThrowsDoesNotStopTheOpening) {
    PutStored(Kind(), "throwing", "garbage");
    Engine::LogCapture log;
    auto store = Open(Kind(), "throwing", [](CofferlyError) { throw std::runtime_error("handler failed"); });
    EXPECT_TRUE(store->storedValues.empty());
    EXPECT_TRUE(log.Contains("handler failed"));
}

TEST_P(CofferlyTest, ThePassPhraseIsASettingReadAgainByTheNextRun) {
    // Clears the phrase and the data folder that SetUp installed. The folder has to be set again
    // before anything is opened, and the HasKeyPhrase check proves that the phrase used below does
    // not come from the fixture.
    Engine::ProcessState::ResetAll();
    Engine::DataFolder::SetPath(data->Path());
    ASSERT_FALSE(Encryptor::HasKeyPhrase());
    Engine::LogCapture log;
    auto store = Open(Kind(), "settings");
    store->Set("Level", std::uint64_t{12});
    ASSERT_TRUE(store->Save());
    // No phrase was set, yet the save worked: using the store has left a settings file in the data
    // folder.
    EXPECT_TRUE(Engine::Files::IsFile(data->Path() / "store-settings.json"));

    // The next run: a fresh process state reads the same phrase from the settings file.
    Engine::ProcessState::ResetAll();
    Engine::DataFolder::SetPath(data->Path());
    ErrorLog errors;
    EXPECT_EQ(Reopen("settings", &errors)->Get<std::uint64_t>("Level"), 12u);
    EXPECT_TRUE(errors.errors.empty());
    EXPECT_TRUE(log.ContainsPart("<redacted>"));
}

// Without a phrase the good stored form cannot be read, so the store opens empty although Level 8
// is still kept. A save at that point would lose it, but encryption fails for the same reason and
// nothing is written.
TEST_P(CofferlyTest, AnUnusablePassPhraseSettingNeverOverwritesTheStore) {
    auto store = Open(Kind(), "guardedBySetting");
    store->Set("Level", std::uint64_t{8});
    ASSERT_TRUE(store->Save());
    const auto previous = Stored(Kind(), "guardedBySetting");

    Engine::ProcessState::ResetAll();
    Engine::DataFolder::SetPath(data->Path());
    // The broken settings go in after the reset and before the reopening, so that the phrase is
    // looked up in them and not taken from the earlier state.
    ASSERT_TRUE(Engine::Files::WriteAtomic(data->Path() / "store-settings.json", std::string_view("{ broken")));
    Engine::LogCapture log;
    ErrorLog errors;
    auto reopened = Reopen("guardedBySetting", &errors);
    EXPECT_TRUE(reopened->storedValues.empty());
    EXPECT_TRUE(log.Contains("Error raised at deserialization process No pass phrase is configured for the "
                             "encrypted store."));
    reopened->Set("Level", std::uint64_t{1});
    EXPECT_FALSE(reopened->Save());
    EXPECT_TRUE(log.Contains("Error raised at serialization process No pass phrase is configured for the encrypted "
                             "store."));
    // One error from opening and one from saving, both CorruptedFile because both fail around the
    // cipher and not in storage.
    EXPECT_EQ(errors.errors, (std::vector<CofferlyError>{CofferlyError::CorruptedFile, CofferlyError::CorruptedFile}));
    EXPECT_EQ(Stored(Kind(), "guardedBySetting"), previous);
}

// Goes through a failed decryption, an aside copy and a save, then searches each captured line for
// both phrases. The result of Save is ignored, since only the log matters here.
TEST_P(CofferlyTest, NoLineEverShowsThePassPhrase) {
    Engine::LogCapture log;
    PutStored(Kind(), "secret", FormWithPhrase(Kind(), otherPhrase));
    auto store = Reopen("secret");
    store->Set("Level", std::uint64_t{1});
    store->Save();
    for (const auto& line : log.Messages()) {
        EXPECT_EQ(line.find(testPhrase), std::string::npos) << line;
        EXPECT_EQ(line.find(otherPhrase), std::string::npos) << line;
    }
}

// Runs each TEST_P of the suite once per kind, with Prefs or File as the name suffix. A new
// StoreKind is not tested until it is added to this list. googletest requires the suffixes to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(BothKinds, CofferlyTest, ::testing::Values(StoreKind::Prefs, StoreKind::File),
                         [](const auto& info) { return Name(info.param); });

// Tests that concern one kind of store need no parameter, so they use the plain fixture.
class CofferlyPlacesTest : public CofferlyFixture {};

TEST_F(CofferlyPlacesTest, PreferenceStoreIsOneTextUnderTheId) {
    auto store = Cofferly::PlayerPrefs("com.fernhollow.longshot_playerData", {}, false);
    EXPECT_NE(dynamic_cast<CofferlyPlayerPrefs*>(store.get()), nullptr);
    store->Set("Level", std::uint64_t{3});
    ASSERT_TRUE(store->Save());
    const std::string text = Engine::Preferences::GetString("com.fernhollow.longshot_playerData");
    const auto storedForm = Base64::Decode(text);
    ASSERT_TRUE(storedForm.Ok());
    // Salt and iv take 32 bytes each and the cipher text at least one 32-byte block, which gives
    // the minimum of 96 and a length that is a multiple of 32.
    EXPECT_EQ(storedForm.Value().size() % 32, 0u);
    EXPECT_GE(storedForm.Value().size(), 96u);
    EXPECT_EQ(CofferlyUtils::Decode(std::span<const std::uint8_t>(storedForm.Value())).map, store->storedValues);
}

TEST_F(CofferlyPlacesTest, FileStoreIsTheStoredFormInTheDataFolder) {
    auto store = Cofferly::PersistentPath("playerData", {}, false);
    auto* file = dynamic_cast<CofferlyPersistentPath*>(store.get());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->Path(), (data->Path() / "playerData.cofferly").string());
    store->Set("Level", std::uint64_t{3});
    ASSERT_TRUE(store->Save());
    // The file holds the encrypted bytes as they are, without the Base64 step of the preference
    // store, so they go straight to Decode.
    const auto bytes = Engine::Files::ReadAllBytes(data->Path() / "playerData.cofferly");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(CofferlyUtils::Decode(std::span<const std::uint8_t>(*bytes)).map, store->storedValues);
}

// An id becomes a file name, so it is refused when it is empty or holds a separator of either
// style, two dots in a row, a space, a colon, a control character or a non-ASCII letter. Single
// dots pass, even a leading one, as the accepted ids show. The explicit length in "a\0b" matters:
// without it the string would end at the zero and only "a" would be tried.
TEST_F(CofferlyPlacesTest, FileIdsThatAreNotPlainNamesNeverBecomePaths) {
    const std::vector<std::string> unsafe = {"",    "..",   "../playerData",        "a/b",    "/etc/passwd", "a\\b",
                                             "a b", "x..y", std::string("a\0b", 3), "ümlaut", "name:stream", "tab\tid"};
    for (const auto& id : unsafe) {
        Engine::LogCapture log;
        EXPECT_THROW(Cofferly::PersistentPath(id, {}, false), CofferlyOpenError) << id;
        // The async form throws from the call itself; the caller does not have to wait for a
        // result to learn that the id is bad.
        EXPECT_THROW(Cofferly::PersistentPathAsync(id, {}, false), CofferlyOpenError) << id;
        EXPECT_THROW(CofferlyUtils::GetPersistentPath(id), std::invalid_argument) << id;
        // The two openings log one error each, while GetPersistentPath throws without logging one.
        EXPECT_EQ(log.Messages(Engine::LogType::Error).size(), 2u) << id;
    }
    EXPECT_TRUE(Engine::Files::List(data->Path()).empty());
    // This is where "../playerData" would have ended up, one level above the data folder.
    EXPECT_FALSE(Engine::Files::Exists(data->Path().parent_path() / "playerData.cofferly"));

    for (const std::string id : {"playerData", "com.fernhollow.longshot_playerData", "Belvin-2", ".hidden"}) {
        EXPECT_NO_THROW(Cofferly::PersistentPath(id, {}, false)) << id;
    }
}

TEST_F(CofferlyPlacesTest, AFileThatExistsButCannotBeReadIsNotOpenedEmpty) {
    // A folder under the store's file name exists but cannot be read as a file, which forces the
    // failure without relying on permissions. Opening it as empty would treat data that was never
    // read as absent, so the open throws instead.
    std::filesystem::create_directories(data->Path() / "blocked.cofferly");
    Engine::LogCapture log;
    EXPECT_THROW(Cofferly::PersistentPath("blocked", {}, false), CofferlyOpenError);
    const auto errors = log.Messages(Engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("Cofferly> The store is not opened: ")) << errors[0];
    EXPECT_TRUE(Engine::Files::IsFolder(data->Path() / "blocked.cofferly"));
}

TEST_F(CofferlyPlacesTest, PreferenceIdsAreOnlyKeys) {
    // Any text names a preference, since it is a bound parameter and never a path.
    auto store = Cofferly::PlayerPrefs("../not a path'; DROP TABLE prefs; --", {}, false);
    store->Set("a", 1);
    ASSERT_TRUE(store->Save());
    // A second opening must find the value under exactly the same text, quote and semicolons
    // included.
    EXPECT_EQ(Cofferly::PlayerPrefs("../not a path'; DROP TABLE prefs; --", {}, false)->Get<std::int32_t>("a"), 1);
}

// Pins the numeric values as well as the names, so putting a new enumerator ahead of CorruptedFile
// fails here.
TEST(CofferlyErrorTest, NamesAndNumbers) {
    EXPECT_EQ(static_cast<std::int32_t>(CofferlyError::Unknown), 0);
    EXPECT_EQ(static_cast<std::int32_t>(CofferlyError::CorruptedFile), 1);
    EXPECT_EQ(ToString(CofferlyError::Unknown), "Unknown");
    EXPECT_EQ(ToString(CofferlyError::CorruptedFile), "CorruptedFile");
}

} // namespace
} // namespace QuillmereGames::CofferlyTesting
