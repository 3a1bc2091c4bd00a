/*
 * Exercises the helpers that stand between a stored map in memory and its file on disk. A map is
 * serialized to a message, encrypted to salt, IV and ciphertext and, for the text form, encoded as
 * Base64; Decode undoes those steps in reverse. Serialize and Deserialize report failure by
 * throwing, while Decode returns a result with an error text and an empty map. The round trip
 * through Decode depends on a pass phrase being configured before the test body runs.
 */
#include "Foundation/Storage/CofferlyUtils.h"

#include "CofferlyTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace QuillmereGames::CofferlyTesting {
namespace {

using Bytes = std::vector<std::uint8_t>;

class CofferlyUtilsTest : public CofferlyFixture {};

TEST_F(CofferlyUtilsTest, PersistentPathIsTheDataFolderTheSeparatorTheIdAndTheExtension) {
    const std::string path = CofferlyUtils::GetPersistentPath("playerData");
    EXPECT_TRUE(path.ends_with("/playerData.cofferly")) << path;
    EXPECT_EQ(path, data->Path().string() + "/playerData.cofferly");
}

TEST_F(CofferlyUtilsTest, FileIdsAreLettersDigitsDotsUnderscoresAndHyphens) {
    // Single dots inside an id pass, but a lone dot or two in a row do not, so "a..b" fails
    // although each of its characters is allowed. Separators are refused because GetPersistentPath
    // turns the id into a file name. The last entry passes the length 4 so that the null stays in
    // the string; without it the id would end after three plain letters.
    const std::pair<std::string, bool> cases[] = {
        {"playerData", true},  {"com.fernhollow.longshot_playerData", true},
        {"Belvin-2", true},    {"a", true},
        {"", false},           {".", false},
        {"..", false},         {"a..b", false},
        {"../x", false},       {"a/b", false},
        {"a\\b", false},       {"/abs", false},
        {"with space", false}, {"semi;colon", false},
        {"ü", false},          {std::string("nul\0", 4), false},
    };
    for (const auto& [id, valid] : cases) {
        EXPECT_EQ(CofferlyUtils::IsValidFileId(id), valid) << id;
    }
}

TEST_F(CofferlyUtilsTest, ReadFromDiskTellsAMissingFileFromAnUnreadableOne) {
    EXPECT_TRUE(CofferlyUtils::ReadFromDisk((data->Path() / "missing.cofferly").string()).empty());
    const Bytes bytes{0, 1, 2, 255};
    ASSERT_TRUE(Engine::Files::WriteAtomic(data->Path() / "present", std::span<const std::uint8_t>(bytes)));
    EXPECT_EQ(CofferlyUtils::ReadFromDisk((data->Path() / "present").string()), bytes);
    // A folder exists but has no bytes to read, so it must throw: an empty result would make an
    // unreadable store look like one that was not written yet.
    std::filesystem::create_directories(data->Path() / "folder");
    EXPECT_THROW(CofferlyUtils::ReadFromDisk((data->Path() / "folder").string()), std::runtime_error);
}

TEST_F(CofferlyUtilsTest, SerializeAndDeserializeRoundTripMaps) {
    const StoredMap map{{"Level", StoredValue(std::uint64_t{3})}, {"entry", ToStoredValue(TestEntry{"id", 2, {"x"}})}};
    const Bytes message = CofferlyUtils::Serialize(map);
    EXPECT_EQ(CofferlyUtils::Deserialize<StoredMap>(message), map);

    const std::map<std::string, std::int32_t> counts{{"deer", 2}, {"boar", 5}};
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((CofferlyUtils::Deserialize<std::map<std::string, std::int32_t>>(CofferlyUtils::Serialize(counts))),
              counts);

    // The reader stops at the message end: what follows (the zeros of a decrypted buffer) is ignored.
    Bytes padded = message;
    padded.resize(padded.size() + 31, 0);
    EXPECT_EQ(CofferlyUtils::Deserialize<StoredMap>(padded), map);
}

TEST_F(CofferlyUtilsTest, SerializationFailuresAreRaisedToTheCaller) {
    EXPECT_THROW(CofferlyUtils::Serialize(std::int32_t{4}), CofferlySerializationError);
    // The bytes C0 AF are not valid UTF-8, so bad text is caught while writing and does not reach
    // a file.
    EXPECT_THROW(CofferlyUtils::Serialize(StoredMap{{"bad", StoredValue(std::string("\xc0\xaf"))}}),
                 CofferlySerializationError);
    EXPECT_THROW(CofferlyUtils::Deserialize<StoredMap>(Bytes{1, 2, 3}), CofferlySerializationError);
    EXPECT_THROW(CofferlyUtils::Deserialize<StoredMap>(Bytes{}), CofferlySerializationError);
    // This message is well formed, but its value is a string where the target map wants a number;
    // the mismatch raises an error instead of being converted.
    const Bytes strings = CofferlyUtils::Serialize(StoredMap{{"name", StoredValue("hunter")}});
    EXPECT_THROW((CofferlyUtils::Deserialize<std::map<std::string, std::int32_t>>(strings)),
                 CofferlySerializationError);
}

TEST_F(CofferlyUtilsTest, AddOrCreateAddsOnlyAbsentKeys) {
    StoredMap table;
    CofferlyUtils::AddOrCreate(table, "Level", std::uint64_t{1});
    // The key is already present, so the 9 is dropped and the table keeps 1.
    CofferlyUtils::AddOrCreate(table, "Level", std::uint64_t{9});
    CofferlyUtils::AddOrCreate(table, "name", std::string("x"));
    EXPECT_EQ(table, (StoredMap{{"Level", StoredValue(std::uint64_t{1})}, {"name", StoredValue("x")}}));
}

TEST_F(CofferlyUtilsTest, DecodeNamesWhyAStoredFormIsUnreadable) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Bytes garbage(96, 0x42);
    // The cases follow the order of the checks: Base64 first, then the 64 header bytes, then whole
    // 32-byte blocks. Ten bytes cannot hold a header; 70 leave 6 after it, which is not a whole
    // block.
    const Case cases[] = {
        {"not base64!", "The input is not a valid Base64 string."},
        {Base64::Encode(Bytes(10, 1)), "The encrypted data is shorter than its salt and initialisation vector."},
        {Base64::Encode(Bytes(70, 1)), "The length of the data to decrypt is not a whole number of cipher blocks."},
    };
    for (const auto& [text, error] : cases) {
        const auto decoded = CofferlyUtils::Decode(std::string_view(text));
        EXPECT_FALSE(decoded.Ok());
        EXPECT_EQ(decoded.error, error);
        EXPECT_TRUE(decoded.map.empty());
    }
    const StoredMap map{{"Level", StoredValue(std::uint64_t{3})}};
    const Bytes message = CofferlyUtils::Serialize(map);
    const auto storedForm = Encryptor::Encrypt(std::span<const std::uint8_t>(message));
    // The encoded text is a temporary that ends with this statement, so the result must not refer
    // to it.
    const auto decoded = CofferlyUtils::Decode(std::string_view(Base64::Encode(storedForm.Value())));
    EXPECT_TRUE(decoded.Ok());
    EXPECT_EQ(decoded.map, map);
}

TEST_F(CofferlyUtilsTest, WithoutAPhraseNothingDecodes) {
    Encryptor::SetKeyPhrase("");
    const StoredMap map{{"Level", StoredValue(std::uint64_t{3})}};
    const Bytes message = CofferlyUtils::Serialize(map);
    // EncryptWith takes its phrase as an argument and works while none is configured, so the
    // failure below comes from Decode alone.
    const auto storedForm = Encryptor::EncryptWith(testPhrase, message, Encryptor::Entropy{}, Encryptor::Entropy{});
    const auto decoded = CofferlyUtils::Decode(std::span<const std::uint8_t>(storedForm.Value()));
    EXPECT_EQ(decoded.error, "No pass phrase is configured for the encrypted store.");
}

} // namespace
} // namespace QuillmereGames::CofferlyTesting
