#pragma once
// The demo win screen's data: the gold shown and the level number in the title, both integers.

#include "UI/Framework/BaseModel.h"

namespace QuillmereGames::RavenskCore::Demo {

class DemoWinModel : public BaseModel {
public:
    static constexpr const char* Gold = "Gold";
    static constexpr const char* LevelNo = "LevelNo";

protected:
    /// Gold 100, level 0.
    void Initialize() override {
        Set(Gold, 100);
        Set(LevelNo, 0);
    }
};

} // namespace QuillmereGames::RavenskCore::Demo
