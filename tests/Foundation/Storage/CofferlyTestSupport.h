#pragma once
// Shared pieces of the encrypted store's tests: a fresh data folder with the test pass phrase, both
// store kinds behind one opening function, and access to what each kind keeps on disk.

#include "Engine/Core/ProcessState.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Storage/DataFolder.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/KeptAside.h"
#include "Engine/Storage/Preferences.h"
#include "Foundation/Storage/Base64.h"
#include "Foundation/Storage/Cofferly.h"
#include "Foundation/Storage/CofferlyUtils.h"
#include "Foundation/Storage/Encryptor.h"
#include "Foundation/Storage/StoredConvert.h"
#include "Support/RuntimeFixture.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace QuillmereGames::CofferlyTesting {

inline constexpr const char* testPhrase =
    "StoreTestPhrase0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijkl";
inline constexpr const char* otherPhrase =
    "OtherTestPhrase0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijkl";

enum class StoreKind { Prefs, File };

inline std::string Name(StoreKind kind) {
    return kind == StoreKind::Prefs ? "Prefs" : "File";
}

/// What a store of `kind` keeps for the stored form `storedForm`: its Base64 text for preferences.
inline std::string AsStored(StoreKind kind, const std::vector<std::uint8_t>& storedForm) {
    return kind == StoreKind::Prefs ? Base64::Encode(storedForm) : std::string(storedForm.begin(), storedForm.end());
}

/// A record of the kind modules keep in their stores.
struct TestEntry {
    std::string itemId;
    std::int32_t quantity = 0;
    std::vector<std::string> tags;
    friend bool operator==(const TestEntry&, const TestEntry&) = default;
};

enum class TestColor : std::int32_t { Red = 0, Green = 1, Blue = 7 };

} // namespace QuillmereGames::CofferlyTesting

template <>
struct QuillmereGames::RecordLayout<QuillmereGames::CofferlyTesting::TestEntry> {
    using Entry = QuillmereGames::CofferlyTesting::TestEntry;
    static constexpr std::string_view Name = "QuillmereGames.Testing.TestEntry";
    static constexpr std::string_view Library = "QuillmereGames.Testing";
    static constexpr auto Fields = std::make_tuple(Field("itemId", &Entry::itemId), Field("quantity", &Entry::quantity),
                                                   Field("tags", &Entry::tags));
};

template <>
struct QuillmereGames::RecordLayout<QuillmereGames::CofferlyTesting::TestColor> {
    static constexpr std::string_view Name = "QuillmereGames.Testing.TestColor";
    static constexpr std::string_view Library = "QuillmereGames.Testing";
};

namespace QuillmereGames::CofferlyTesting {

/// Counts what a store reports to its error handler.
struct ErrorLog {
    std::vector<CofferlyError> errors;
    CofferlyErrorHandler Handler() {
        return [this](CofferlyError error) { errors.push_back(error); };
    }
};

class CofferlyFixture : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        data = std::make_unique<Testing::TempDataFolder>();
        Encryptor::SetKeyPhrase(testPhrase);
        RegisterRecordClass<TestEntry>();
        RegisterRecordClass<TestColor>();
    }
    void TearDown() override {
        data.reset();
        RuntimeFixture::TearDown();
    }

    static std::shared_ptr<Cofferly> Open(StoreKind kind, const std::string& id, CofferlyErrorHandler onError = {},
                                          bool autosave = false) {
        return kind == StoreKind::Prefs ? Cofferly::PlayerPrefs(id, std::move(onError), autosave)
                                        : Cofferly::PersistentPath(id, std::move(onError), autosave);
    }

    /// What the store keeps: the preference text, or the file's bytes; none when nothing is kept.
    static std::optional<std::string> Stored(StoreKind kind, const std::string& id) {
        if (kind == StoreKind::Prefs) {
            if (!Engine::Preferences::HasKey(id)) {
                return std::nullopt;
            }
            return Engine::Preferences::GetString(id);
        }
        return Engine::Files::ReadAll(CofferlyUtils::GetPersistentPath(id));
    }

    /// Puts `raw` where the store of `id` is kept, as if an earlier run had written it.
    static void PutStored(StoreKind kind, const std::string& id, const std::string& raw) {
        if (kind == StoreKind::Prefs) {
            ASSERT_TRUE(Engine::Preferences::SetString(id, raw));
            ASSERT_TRUE(Engine::Preferences::Save());
        } else {
            ASSERT_TRUE(Engine::Files::WriteAtomic(CofferlyUtils::GetPersistentPath(id), std::string_view(raw)));
        }
    }

    /// The name of the `n`-th aside copy of an unreadable store: the preference key, or the file.
    static std::string CorruptCopyName(StoreKind kind, const std::string& id, int n = 1) {
        return kind == StoreKind::Prefs ? Engine::KeptAside::Name(id + "_corrupt", n)
                                        : Engine::KeptAside::Name(CofferlyUtils::GetPersistentPath(id) + ".corrupt", n);
    }

    /// The `n`-th aside copy of an unreadable store, when there is one.
    static std::optional<std::string> CorruptCopy(StoreKind kind, const std::string& id, int n = 1) {
        const std::string name = CorruptCopyName(kind, id, n);
        if (kind == StoreKind::Prefs) {
            if (!Engine::Preferences::HasKey(name)) {
                return std::nullopt;
            }
            return Engine::Preferences::GetString(name);
        }
        return Engine::Files::ReadAll(name);
    }

    std::unique_ptr<Testing::TempDataFolder> data;
};

} // namespace QuillmereGames::CofferlyTesting
