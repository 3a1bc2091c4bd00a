#pragma once
// Configuration assets that hold the texts of several languages at once, for helpers that read
// them directly (BasicLocalizeHelper). RawDataStore is imported from language sheets (see
// DataUtility) while the app's content is prepared.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "UI/Localization/DataUtility.h"

namespace QuillmereGames::Localization {

class BaseDataStore {
public:
    virtual ~BaseDataStore() = default;

    /// Key -> language code -> text; may be empty.
    DataStoreMap Data;
};

class RawDataStore : public BaseDataStore {
public:
    static constexpr std::string_view ClassName = "RawDataStore";

    /// The sheets it is imported from, separated by commas: paths relative to the content folder.
    std::string importPaths;

    /// The non-empty parts of importPaths, in order.
    std::vector<std::string> ImportPaths() const;
    /// With at least one path: Data is emptied and every sheet is read in order (tab-separated,
    /// all languages of the module's configuration); a key of an earlier sheet is reported and
    /// skipped. A path that would leave the content folder is reported and skipped. Without a
    /// path, Data stays as it is.
    void Import();
    /// The same with a given configuration.
    void Import(const LanguageConfig& config);
    /// Data becomes empty.
    void Delete();
};

/// {"Data": {key: {code: text}}}.
void from_json(const nlohmann::json& json, BaseDataStore& store);
void to_json(nlohmann::json& json, const BaseDataStore& store);
/// The same with "importPaths".
void from_json(const nlohmann::json& json, RawDataStore& store);
void to_json(nlohmann::json& json, const RawDataStore& store);

} // namespace QuillmereGames::Localization
