#pragma once
// A localization service over a fixed table of texts, installed as Polyglen's main service, for
// tests of the game's interface texts.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "UI/Localization/ILocalizeService.h"
#include "UI/Localization/Polyglen.h"

class InterfaceTexts : public QuillmereGames::Localization::ILocalizeService {
public:
    explicit InterfaceTexts(std::map<std::string, std::string, std::less<>> texts) : texts_(std::move(texts)) {}

    /// Installs a service with `texts`; false when there is no localization module.
    static bool Install(std::map<std::string, std::string, std::less<>> texts) {
        auto* polyglen = QuillmereGames::Localization::Polyglen::Instance();
        if (polyglen == nullptr) {
            return false;
        }
        polyglen->MainService(std::make_shared<InterfaceTexts>(std::move(texts)));
        return true;
    }

    std::string ActiveLanguage() const override { return "en"; }
    void InitializeDefault() override {}
    void Change(const std::string&) override {}
    void ChangeBySystemLanguage(Engine::SystemLanguage) override {}
    std::string Get(std::string_view key, std::string_view fallback) const override {
        auto found = texts_.find(key);
        return found != texts_.end() ? found->second : std::string(fallback);
    }
    bool TryGet(std::string_view key, std::string& value) const override {
        auto found = texts_.find(key);
        value = found != texts_.end() ? found->second : std::string();
        return found != texts_.end();
    }
    void InvokeLanguageChangeWhenReady() override {}

private:
    std::map<std::string, std::string, std::less<>> texts_;
};
