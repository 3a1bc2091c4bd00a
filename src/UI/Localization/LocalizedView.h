#pragma once
// The general-purpose localized view: a table, set up on the template, binds keys to rich-text
// labels, and every key lives in an observable text (Subject<std::string>) that any code may
// subscribe to. On its first enable the view takes the localization module's main service as its
// localizer and binds each label of the table, which shows its text at once. On a language change
// every key whose text exists in the new language gets it (subscribers hear only real changes); a
// key without text there keeps its old text. Labels of the table take the language's special font.
//
//     auto* view = object->AddComponent<LocalizedView>();   // on an inactive template object
//     view->localizedTexts.push_back({"InGame_Level", label});
//     view->Set("Greeting", [](bool init, const std::string& text) { ... });
//
// Reports: Set with a key already there warns key + " already exists." (the first stays);
// Subscribe and Unsubscribe with an unknown key log the error key + " does not exist."; Remove
// with one warns key + " does not exist.". Main thread only.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Handle.h"
#include "Engine/UI/RichLabel.h"
#include "Foundation/Modules/Subject.h"
#include "UI/Localization/LocalizedViewBase.h"

namespace QuillmereGames::Localization {

class LocalizedView : public LocalizedViewBase {
public:
    using SubscriptionCallback = Utilities::Subject<std::string>::SubscriptionCallback;

    /// Key and label pairs, bound in this order on the first enable.
    std::vector<std::pair<std::string, Engine::Handle<Engine::RichLabel>>> localizedTexts;

    /// Adds `key` with the localizer's text (empty when it has none) and subscribes `callback`, if
    /// given, which hears the text at once.
    void Set(const std::string& key, const SubscriptionCallback& callback = {});
    void Subscribe(const std::string& key, const SubscriptionCallback& callback);
    void Unsubscribe(const std::string& key, const SubscriptionCallback& callback);
    /// Drops the key with its subject: its subscribers are no longer called.
    void Remove(const std::string& key);

    bool HasKey(const std::string& key) const { return Find(key) != nullptr; }
    /// The key's current text; empty for an unknown key.
    std::string Text(const std::string& key) const;

protected:
    void Initialize() override;
    void OnLanguageChange() override;
    void OnFontChange(const std::string& newFont) override;

    /// The localizer, else the module's main service (kept from then on).
    ILocalizeHelper* Localizer();

    // Shared so that a subscriber may remove a key while it hears its text.
    std::vector<std::pair<std::string, std::shared_ptr<Utilities::Subject<std::string>>>> subjects;

private:
    Utilities::Subject<std::string>* Find(const std::string& key) const;
    void TakeMainService();
};

} // namespace QuillmereGames::Localization
