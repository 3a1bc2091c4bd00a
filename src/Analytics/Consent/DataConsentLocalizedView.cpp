/*
 * Loads the prompt's texts through a localizer built on the view's own data store and writes them
 * into whichever labels are set. A language change reloads each raw text and then calls
 * SetConsentCheckText, which builds the two links, fills the numbered placeholders and picks the
 * paragraph to show. The configuration is read again on each pass, and a missing configuration
 * selects the older texts.
 */
#include "Analytics/Consent/DataConsentLocalizedView.h"

#include <optional>
#include <stdexcept>

#include "Analytics/Consent/DataUsageConsentManager.h"
#include "Engine/Device/Device.h"
#include "Foundation/Modules/Format.h"

namespace QuillmereGames::DataUsageConsentModule {

namespace {

std::shared_ptr<Logging::ILog> ConsentLogger() {
    return DataUsageConsentManager::Instance().Logger();
}

} // namespace

void DataConsentLocalizedView::Initialize() {
    // The helper must exist before SetLocalizer, which receives a bare pointer to it; the view
    // keeps ownership in its helper member.
    helper = std::make_unique<Localization::BasicLocalizeHelper>(dataStore);
    helper->InitializeDefault();
    SetLocalizer(helper.get(), GetLifetime());
}

std::string DataConsentLocalizedView::Text(std::string_view key) const {
    const auto* localizer = GetLocalizer();
    // A key without a translation and a view without a localizer both give empty text, which
    // SetConsentCheckText takes as a sign that the texts are not there yet.
    return localizer != nullptr ? localizer->Get(key, "") : std::string();
}

void DataConsentLocalizedView::OnLanguageChange() {
    const auto config = DataUsageConsentManager::Config();
    const bool useNativeTexts = config != nullptr && config->UseNativeTexts;
    if (auto* label = ThanksForDownloadingText.Get()) {
        label->text = Text(Keys::ThanksForDownloading);
    }
    if (auto* label = ConfirmAndPlayText.Get()) {
        label->text = Text(useNativeTexts ? Keys::OK : Keys::ConfirmAndPlay);
    }
    // These members receive the raw translations again on each language change.
    // SetConsentCheckText overwrites dataConsentParagraphNew with its filled form, so the reload
    // has to come first, or text that is already filled would be formatted a second time.
    dataConsentCheckMainText = Text(Keys::DataConsentCheck);
    dataConsentCheckPpPart = Text(Keys::DataConsentCheckPP);
    dataConsentCheckTosPart = Text(Keys::DataConsentCheckToS);
    dataConsentParagraph = Text(Keys::DataConsentParagraph);
    dataConsentParagraphNew = Text(Keys::NativeConsentParagraph);
    SetConsentCheckText();
}

void DataConsentLocalizedView::SetConsentCheckText() {
    // With one of these four texts empty, the paragraph label keeps what it showed before. The
    // native paragraph is not part of this check.
    if (dataConsentCheckMainText.empty() || dataConsentCheckPpPart.empty() || dataConsentCheckTosPart.empty() ||
        dataConsentParagraph.empty()) {
        return;
    }
    const auto config = DataUsageConsentManager::Config();
    const bool useNativeTexts = config != nullptr && config->UseNativeTexts;
    const std::int32_t ageRestriction =
        config != nullptr ? config->AgeRestriction : DataUsageConsentConfig{}.AgeRestriction;
    const std::string privacyLink = Utilities::Format(highlightFormat, PrivacyLinkId, dataConsentCheckPpPart);
    const std::string termsLink = Utilities::Format(highlightFormat, TermsLinkId, dataConsentCheckTosPart);

    // A translation with a placeholder beyond the values given is shown as written rather than
    // half-filled, and reported once per text.
    const auto reportFormatError = [this](const std::string& why) {
        ConsentLogger()->Fatal("Format error in: " + dataConsentCheckMainText, std::runtime_error(why));
    };
    // Returns the filled text or, when filling fails, logs the failure and returns the text with
    // its placeholders still visible.
    const auto formatted = [&](const std::string& text, const auto&... args) {
        if (auto result = Utilities::TryFormat(text, args...)) {
            return *result;
        }
        reportFormatError("a placeholder of \"" + text + "\" cannot be filled");
        return text;
    };

    // Here {0} is the product name, {1} the privacy link and {2} the terms link. This runs
    // whichever paragraph is shown, so a broken native text is reported even when the older one is
    // in use.
    dataConsentParagraphNew = formatted(dataConsentParagraphNew, Engine::Device::ProductName(), privacyLink, termsLink);
    Engine::RichLabel* paragraph = DataConsentCheckText.Get();
    if (useNativeTexts) {
        if (paragraph == nullptr) {
            reportFormatError("DataConsentCheckText is missing");
            return;
        }
        paragraph->text = dataConsentParagraphNew;
        if (auto* caption = ConfirmAndPlayText.Get()) {
            caption->text = Text(Keys::OK);
        }
        return;
    }
    const std::string full = dataConsentParagraph + "\n\n" + dataConsentCheckMainText;
    // The older text numbers its values differently: {0} is the privacy link, {1} the terms link,
    // {2} the company name and {3} the age. Paragraph and check text are joined before formatting,
    // so both halves share this one numbering.
    const std::string text = formatted(full, privacyLink, termsLink, Engine::Device::CompanyName(), ageRestriction);
    if (paragraph == nullptr) {
        reportFormatError("DataConsentCheckText is missing");
        return;
    }
    paragraph->text = text;
    if (auto* caption = ConfirmAndPlayText.Get()) {
        caption->text = Text(Keys::ConfirmAndPlay);
    }
}

void DataConsentLocalizedView::OnFontChange(const std::string& newFont) {
    if (auto* label = ThanksForDownloadingText.Get()) {
        label->font = newFont;
    }
    if (auto* label = ConfirmAndPlayText.Get()) {
        label->font = newFont;
    }
    if (auto* label = DataConsentCheckText.Get()) {
        label->font = newFont;
    }
}

void DataConsentLocalizedView::OnValidate() const {
    const auto logger = ConsentLogger();
    if (dataStore == nullptr) {
        logger->Fatal("dataStore is needed for localization, cannot be null.");
    }
    if (ThanksForDownloadingText.Get() == nullptr) {
        logger->Warn("ThanksForDownloadingText is null.");
    }
    if (ConfirmAndPlayText.Get() == nullptr) {
        logger->Warn("ConfirmAndPlayText is null.");
    }
    if (DataConsentCheckText.Get() == nullptr) {
        logger->Fatal("DataConsentCheckText is needed for localization, cannot be null.");
    }
}

} // namespace QuillmereGames::DataUsageConsentModule
