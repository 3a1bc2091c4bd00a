/*
 * Keeps a list of keys, each with an observable text, and fills them from the localizer. The first
 * enable takes the main service and turns the label table into keys whose subscribers write to the
 * labels. A language change then pushes new texts through the same subjects, so labels and other
 * subscribers are served alike. Fonts bypass the subjects and go straight to the labels.
 */
#include "UI/Localization/LocalizedView.h"

#include <algorithm>

#include "Engine/Device/DeviceLog.h"
#include "Foundation/Modules/LifetimeGuard.h"
#include "UI/Localization/Polyglen.h"

namespace QuillmereGames::Localization {

// A linear search; Set keeps keys unique, so the first match is the only one. The pointer is
// borrowed and lasts only as long as some shared_ptr to the subject.
Utilities::Subject<std::string>* LocalizedView::Find(const std::string& key) const {
    for (const auto& [name, subject] : subjects) {
        if (name == key) {
            return subject.get();
        }
    }
    return nullptr;
}

void LocalizedView::TakeMainService() {
    Polyglen* module = Polyglen::Instance();
    if (module != nullptr) {
        // The service is kept with the module's lifetime, so GetLocalizer gives null once the
        // module has gone.
        SetLocalizer(module->MainService(), module->GetLifetime());
    } else {
        SetLocalizer(nullptr);
    }
}

ILocalizeHelper* LocalizedView::Localizer() {
    // While no localizer is found, each call tries again, so a service that appears after the
    // first enable is still picked up.
    if (GetLocalizer() == nullptr) {
        TakeMainService();
    }
    return GetLocalizer();
}

void LocalizedView::Initialize() {
    TakeMainService();
    for (const auto& entry : localizedTexts) {
        // Named copies, not structured bindings: clang 14 cannot capture a binding.
        const auto& key = entry.first;
        auto label = entry.second;
        // The label's handle is captured by value and resolved at each text, so a label that no
        // longer resolves is skipped.
        Set(key, SubscriptionCallback([label](bool, const std::string& text) {
                     if (Engine::RichLabel* target = label.Get()) {
                         target->text = text;
                     }
                 }).BoundTo(Utilities::LifetimeGuard(GetLifetime())));
    }
}

void LocalizedView::Set(const std::string& key, const SubscriptionCallback& callback) {
    if (Find(key) != nullptr) {
        Engine::DeviceLog::Warning(key + " already exists.");
        return;
    }
    ILocalizeHelper* helper = Localizer();
    // The subject gets its text before the callback is subscribed, so the first thing the callback
    // hears is the localized text. Without a localizer it starts empty.
    subjects.emplace_back(key, std::make_shared<Utilities::Subject<std::string>>(
                                   helper != nullptr ? helper->Get(key, "") : std::string()));
    if (callback) {
        Subscribe(key, callback);
    }
}

void LocalizedView::Subscribe(const std::string& key, const SubscriptionCallback& callback) {
    if (auto* subject = Find(key)) {
        subject->Subscribe(callback);
    } else {
        Engine::DeviceLog::Error(key + " does not exist.");
    }
}

void LocalizedView::Unsubscribe(const std::string& key, const SubscriptionCallback& callback) {
    if (auto* subject = Find(key)) {
        subject->Unsubscribe(callback);
    } else {
        Engine::DeviceLog::Error(key + " does not exist.");
    }
}

void LocalizedView::Remove(const std::string& key) {
    const auto found = std::find_if(subjects.begin(), subjects.end(), [&](const auto& entry) { return entry.first == key; });
    if (found == subjects.end()) {
        Engine::DeviceLog::Warning(key + " does not exist.");
        return;
    }
    // Drops only the list's share of the subject; the copy held by a running OnLanguageChange
    // keeps it alive until that loop ends.
    subjects.erase(found);
}

std::string LocalizedView::Text(const std::string& key) const {
    const auto* subject = Find(key);
    return subject != nullptr ? subject->Value() : std::string();
}

void LocalizedView::OnLanguageChange() {
    ILocalizeHelper* helper = Localizer();
    if (helper == nullptr) {
        return;
    }
    // On a copy: a subscriber may add or remove keys while it hears its text.
    const auto current = subjects;
    for (const auto& [key, subject] : current) {
        std::string text;
        // Skips a key removed since the copy was made, and one removed and added again, whose
        // subject is a different object.
        if (Find(key) == subject.get() && helper->TryGet(key, text)) {
            subject->Value(text);
        }
    }
}

void LocalizedView::OnFontChange(const std::string& newFont) {
    for (const auto& [key, label] : localizedTexts) {
        if (Engine::RichLabel* target = label.Get()) {
            target->font = newFont;
        }
    }
}

} // namespace QuillmereGames::Localization
