#pragma once
// Stand-in for the meta game's armory screen (see StandInScreen): what the level and the settings
// popup rely on. Opened in game (isOpenedInGame set before Open) it marks gameplay paused and shows
// over the level; closing it then restarts the level. Opening raises OnStoreOpened with the flag;
// closing raises OnStoreOpened(true) after the restart when it was opened in game, then always
// OnStoreClosed with the flag, and clears the settings popup's input flag. The four selection
// callbacks are raised by whoever makes an item current. The banner ad is not touched (the stand-in
// records the call instead). Its issue replaces it in place. Main thread only.

#include <string_view>

#include "Foundation/Modules/GameEvent.h"
#include "Meta/Screens/StandInScreen.h"

namespace Kestrine {

class ArmoryController : public StandInScreen<ArmoryController> {
public:
    static constexpr std::string_view ClassName = "ArmoryController";

    bool isOpenedInGame = false;

    void Open() override;
    void Close() override;

    static QuillmereGames::Utilities::GameEvent<bool>& OnStoreOpened();
    static QuillmereGames::Utilities::GameEvent<bool>& OnStoreClosed();
    static QuillmereGames::Utilities::GameEvent<>& OnWeaponSkinSelected();
    static QuillmereGames::Utilities::GameEvent<>& OnHatSelected();
    static QuillmereGames::Utilities::GameEvent<>& OnTopSelected();
    static QuillmereGames::Utilities::GameEvent<>& OnBottomSelected();
};

} // namespace Kestrine
