#pragma once
// Fills the consent prompt's labels in the player's language from the prompt's own data store: the
// greeting, the consent paragraph in which the privacy-policy and terms words are tappable links
// (link ids "privacy" and "terms"), and the confirm button's caption. Which paragraph and caption
// it shows follows UseNativeTexts of the consent configuration. A paragraph whose placeholders
// cannot be filled is logged and left unformatted; localized texts are never trusted as formats
// beyond the numbered placeholders. Main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "Engine/Core/Handle.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RichLabel.h"
#include "UI/Localization/BaseDataStore.h"
#include "UI/Localization/BasicLocalizeHelper.h"
#include "UI/Localization/LocalizedViewBase.h"

namespace QuillmereGames::DataUsageConsentModule {

class DataConsentLocalizedView final : public Localization::LocalizedViewBase {
public:
    struct Keys {
        static constexpr std::string_view ThanksForDownloading = "ThanksForDownloading";
        static constexpr std::string_view NativeConsentParagraph = "NativeConsentParagraph";
        static constexpr std::string_view DataConsentParagraph = "DataConsentParagraph";
        static constexpr std::string_view DataConsentCheck = "DataConsentCheck";
        static constexpr std::string_view DataConsentCheckPP = "DataConsentCheckPP";
        static constexpr std::string_view DataConsentCheckToS = "DataConsentCheckToS";
        static constexpr std::string_view ConfirmAndPlay = "ConfirmAndPlay";
        static constexpr std::string_view OK = "OK";
    };
    /// The rich-text form of a link: {0} the link id, {1} the visible word.
    static constexpr std::string_view highlightFormat = R"(<link="{0}"><color=#00C000><b>{1}</b></color></link>)";
    static constexpr std::string_view PrivacyLinkId = "privacy";
    static constexpr std::string_view TermsLinkId = "terms";
    /// The texts of the prompt's template.
    static constexpr std::string_view DataStorePath = "Config/Localization/DataConsentDataStore";

    std::shared_ptr<const Localization::BaseDataStore> dataStore;
    Engine::Handle<Engine::Label> ThanksForDownloadingText;
    Engine::Handle<Engine::RichLabel> DataConsentCheckText;
    Engine::Handle<Engine::Label> ConfirmAndPlayText;

    /// The template's authoring check: logs what is missing on the consent module's logger.
    void OnValidate() const;

    const std::string& DataConsentParagraphNew() const { return dataConsentParagraphNew; }

protected:
    void Initialize() override;
    void OnLanguageChange() override;
    void OnFontChange(const std::string& newFont) override;

private:
    void SetConsentCheckText();
    std::string Text(std::string_view key) const;

    std::unique_ptr<Localization::BasicLocalizeHelper> helper;
    std::string dataConsentCheckMainText;
    std::string dataConsentParagraph;
    std::string dataConsentParagraphNew;
    std::string dataConsentCheckPpPart = "Privacy Policy";
    std::string dataConsentCheckTosPart = "Terms of Service";
};

} // namespace QuillmereGames::DataUsageConsentModule
