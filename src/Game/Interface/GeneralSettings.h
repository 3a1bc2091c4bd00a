#pragma once
// The game's tuning asset, loaded once by the resource path "GeneralSettings" and held, so that
// remote configuration's writes into the loaded object reach every reader. Without the asset every
// read logs "[GeneralSettings] General Settings file doesn't exist" and answers null (and tries
// again next time). Main thread only.

#include <memory>
#include <string_view>

namespace Kestrine {

struct GeneralSettingsSO;

class GeneralSettings {
public:
    static constexpr std::string_view ResourcePath = "GeneralSettings";
    static constexpr std::string_view MissingLine = "[GeneralSettings] General Settings file doesn't exist";

    static std::shared_ptr<GeneralSettingsSO> Settings();
};

} // namespace Kestrine
