#pragma once
// What lets one AppLovin ad object hold back the loading of another: while blocked, a request to
// load is remembered instead of carried out, however often it comes; unblocking carries out the one
// remembered request. Main thread only.

namespace QuillmereGames::LumaraModule::Services::Applovin::Abstraction {

class IApplovinAd {
public:
    virtual ~IApplovinAd() = default;

    virtual void BlockLoad() = 0;
    virtual void UnblockLoad() = 0;
};

} // namespace QuillmereGames::LumaraModule::Services::Applovin::Abstraction
