#pragma once
// The privacy module's configuration asset, authored at "Config/PrivacyPolicyConfig"
// (content/Config/PrivacyPolicyConfig.json). No remote setting overrides it. A key the asset lacks
// keeps the default below; a key of the wrong type makes the whole asset read as missing. The
// texts are replaced in memory by the start-up downloads; every launch starts again from the asset.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Analytics/Privacy/RedirectMode.h"
#include "Analytics/Privacy/UrlRecord.h"
#include "Engine/Core/AsyncOperation.h"
#include "Foundation/Modules/ModuleConfig.h"

namespace QuillmereGames::PrivacyPolicyPopup {

class PrivacyPolicyConfig : public ModuleConfig {
public:
    static constexpr std::string_view ClassName = "PrivacyPolicyConfig";

    bool Enabled() const override { return enabled; }
    void Enabled(bool value) override { enabled = value; }
    /// The popup needs its texts downloaded, so only the popup mode needs the internet.
    bool InternetRequired() const override { return Mode == RedirectMode::InGamePopup; }
    /// Whether the authoring tool shows the popup fields.
    bool ShouldShowInGamePopupConfig() const { return Mode == RedirectMode::InGamePopup; }

    bool enabled = true;
    /// The privacy policy's web page.
    HtmlUrl privacyPolicyURL;
    /// The terms and conditions' web page.
    HtmlUrl termsAndConditionsURL;
    RedirectMode Mode = RedirectMode::InGamePopup;
    /// Seconds for downloading both texts at start-up.
    float fetchRequestTimeout = 2.5f;
    /// The privacy policy as a markdown file.
    MarkdownUrl privacyPolicyTextFetchURL;
    /// The terms and conditions as a markdown file.
    MarkdownUrl termsAndConditionsTextFetchURL;
    /// Markdown shown in the privacy popup.
    std::string privacyPolicyText;
    /// Markdown shown in the terms popup.
    std::string termsAndConditionsText;
    /// Popup template (a prototype path) for a screen that is not wider than tall.
    std::string portraitPrefab;
    /// Popup template for a screen wider than tall.
    std::string wideScreenPrefab;
    /// The system back button closes the popup.
    bool _androidSystemBackButtonEnabled = true;

    /// The four address records, web pages first.
    std::vector<UrlRecord*> Addresses();

    /// The authoring tool's check of every address record (UrlRecord::Validate), for a build step or
    /// a test: the HEAD requests sent (records whose check ended at once have none). The config must
    /// outlive them for the outcomes to land.
    std::vector<std::shared_ptr<Engine::WebRequest>> ValidateAddresses();
};

void from_json(const nlohmann::json& json, PrivacyPolicyConfig& config);

} // namespace QuillmereGames::PrivacyPolicyPopup
