/*
 * Checks a banner object that holds several unit banners and keeps one of them selected, over a
 * simulated AppLovin SDK. Initialize starts a routine that polls first after 5 s and then every 10
 * s by default, moving the selection to the best-paying loaded banner, or away from it once it has
 * been shown for the force-switch interval. Unit banners are shared by id, so a test can load them
 * first and let the object find them. Time moves only as the tests advance it, and the results are
 * read from the selection, the SDK's banners, the events and the log lines.
 */
#include "Ads/Applovin/MultipleBannerAd.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Ads/AdDTO.h"
#include "Ads/Applovin/ApplovinAdTestSupport.h"
#include "Ads/Applovin/UnitBannerAd.h"
#include "Foundation/Logging/LogManager.h"

namespace LongshotTests::Ads {
namespace {

using Platform::AppLovin::BannerEvent;
using Platform::AppLovin::LoadAnswer;
using QuillmereGames::LumaraModule::AdDTO;
using QuillmereGames::LumaraModule::Services::Applovin::MultipleBannerAd;
using QuillmereGames::LumaraModule::Services::Applovin::UnitBannerAd;

constexpr const char* Tag = "[MULTIBANNERAD] ";

// The selection routine is followed through its log lines, so the global level is set to Debug for
// these tests.
class MultipleBannerAdTest : public ApplovinAdFixture {
protected:
    void SetUp() override {
        ApplovinAdFixture::SetUp();
        QuillmereGames::Logging::LogManager::GlobalLevel(QuillmereGames::Logging::LogLevel::Debug);
    }

    /// The member of `id`, initialised and loaded with an ad paying `revenue`, before the object
    /// exists (as the facade's banners are).
    std::shared_ptr<UnitBannerAd> LoadedMember(const std::string& id, double revenue) {
        // New hands out the shared banner of this id. The object under test later gets the same
        // one, already loaded, even if the caller drops the returned pointer.
        auto banner = UnitBannerAd::New(id);
        banner->Initialize();
        sdk->ScriptLoad(id, LoadAnswer::Loaded(Ad("AppLovin", revenue)));
        banner->Load();
        EXPECT_TRUE(sdk->WaitForCallbacks());
        // A step of 0.125 s is exact in binary, as are the other times used here, so sums such as
        // 4.875 + 0.125 land precisely on a poll.
        Advance(0.125);
        EXPECT_TRUE(banner->IsLoaded()) << id;
        return banner;
    }

    /// The object's lines, without the tag, in order.
    std::vector<std::string> MultiLines() const {
        std::vector<std::string> lines;
        for (const auto& line : AdapterLines()) {
            // Lines without the tag come from other classes and are left out. The level and the
            // tag are cut off the rest.
            if (const auto at = line.find(Tag); at != std::string::npos) {
                lines.push_back(line.substr(at + std::string(Tag).size()));
            }
        }
        return lines;
    }
    /// The object's lines written since `from` lines.
    std::vector<std::string> MultiLinesSince(std::size_t from) const {
        const auto lines = MultiLines();
        // The start is clamped to the number of lines, so a position past the end gives an empty
        // list.
        return {lines.begin() + static_cast<std::ptrdiff_t>(std::min(from, lines.size())), lines.end()};
    }
    int Count(const std::string& line) const {
        const auto lines = MultiLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    bool Visible(const std::string& id) const {
        const auto banner = sdk->Banner(id);
        // A banner that was not created in the SDK, or has been destroyed there, counts as not
        // visible.
        return banner.has_value() && banner->visible;
    }

    PartialScreenEvents heard;
};

// At 5 s B wins with 0.004 over 0.002, and at 15 s it has been shown for 10 s and stays. At 25 s
// it reaches 20 s and gives way to A, whose last show was at 0 s. At 35 s revenue brings B back,
// and the same cycle leads to A again at 55 s.
TEST_F(MultipleBannerAdTest, RevenueWinsAndABannerShownTwentySecondsGivesWayToTheOneShownLeastRecently) {
    const auto a = LoadedMember("A", 0.002);
    const auto b = LoadedMember("B", 0.004);
    MultipleBannerAd multi({"A", "B"}, {});
    multi.Initialize();
    multi.Show("level");
    // With no banner showing yet, the first member is selected, whatever it pays.
    ASSERT_EQ(multi.SelectedBanner(), a);

    struct Poll {
        double at;
        std::shared_ptr<UnitBannerAd> onScreen;
    };
    const std::vector<Poll> polls{{5.0, b}, {15.0, b}, {25.0, a}, {35.0, b}, {45.0, b}, {55.0, a}};
    double now = 0.0;
    auto previous = a;
    for (const auto& poll : polls) {
        // The clock stops one step short of the poll to check that nothing has changed, then takes
        // the last 0.125 s.
        Advance(poll.at - 0.125 - now);
        EXPECT_EQ(multi.SelectedBanner(), previous) << "nothing changes before the poll at " << poll.at;
        EXPECT_TRUE(previous->IsShowing()) << poll.at;
        Advance(0.125);
        previous = poll.onScreen;
        now = poll.at;
        EXPECT_EQ(multi.SelectedBanner(), poll.onScreen) << poll.at;
        EXPECT_TRUE(poll.onScreen->IsShowing()) << poll.at;
        const auto other = poll.onScreen == a ? b : a;
        EXPECT_FALSE(other->IsShowing()) << poll.at;
        EXPECT_TRUE(Visible(poll.onScreen->BannerUnitId)) << poll.at;
        EXPECT_FALSE(Visible(other->BannerUnitId)) << poll.at;
        EXPECT_EQ(sdk->Banner(poll.onScreen->BannerUnitId)->placement, "level") << "the last tag, at " << poll.at;
    }
}

TEST_F(MultipleBannerAdTest, EveryStepOfTheRoutineIsLogged) {
    LoadedMember("A", 0.002);
    LoadedMember("B", 0.004);
    MultipleBannerAd multi({"A", "B"}, {});
    // Lines written up to and including construction are skipped by remembering the count here.
    const auto start = MultiLines().size();
    multi.Initialize();
    multi.Show("level");
    Advance(5.0);
    EXPECT_EQ(MultiLinesSince(start), (std::vector<std::string>{
                                          "Initialize",
                                          "Start select banner routine with initial delay of 5 and poll interval of 10",
                                          "Show selected banner: A",
                                          "Initial select ad call",
                                          "Current banner ad unit is A, ecpm: 0.002",
                                          "Banner B, ecpm: 0.004, seconds since switch: 5",
                                          "Banner A, ecpm: 0.002, seconds since switch: 5",
                                          "Banner \"A\" (was showing: True) will be switched with \"B\"",
                                          "Hide \"A\" and show \"B\"",
                                          "Current banner switched to \"B\"",
                                          "Waiting 10 seconds...",
                                      }));

    Advance(10.0);
    const auto atFifteen = MultiLines().size();
    // The poll at 15 s writes six lines, so counting back six gives exactly that poll. The next
    // check starts where this one ends.
    EXPECT_EQ(MultiLinesSince(atFifteen - 6), (std::vector<std::string>{
                                                  "POLL!",
                                                  "Current banner ad unit is B, ecpm: 0.004",
                                                  "Banner B, ecpm: 0.004, seconds since switch: 10",
                                                  "Banner A, ecpm: 0.002, seconds since switch: 15",
                                                  "Current banner selected, skipping...",
                                                  "Waiting 10 seconds...",
                                              }));

    Advance(10.0);
    // A's 25 seconds run from its show at 0 s, not from when it was hidden at 5 s. Candidates are
    // listed with the higher revenue first.
    EXPECT_EQ(MultiLinesSince(atFifteen),
              (std::vector<std::string>{
                  "POLL!",
                  "Current banner ad unit is B, ecpm: 0.004",
                  "Banner B, ecpm: 0.004, seconds since switch: 20",
                  "Banner A, ecpm: 0.002, seconds since switch: 25",
                  "Banner B has been shown for over 20, forcing switch and selecting the ad that hasn't been shown "
                  "for the longest time...",
                  "Banner A was last shown 25 seconds ago. Selecting...",
                  "Banner \"B\" (was showing: True) will be switched with \"A\"",
                  "Hide \"B\" and show \"A\"",
                  "Current banner switched to \"A\"",
                  "Waiting 10 seconds...",
              }));
}

// B has no ad and is no candidate, so a forced switch finds only A. Hiding and showing it again
// restarts its time: shown at 0 s, it is at 15 s on the second poll and 25 s on the third, then
// reaches 20 s again at 45 s and 65 s.
TEST_F(MultipleBannerAdTest, ASingleLoadedBannerIsHiddenAndShownAgainAtEverySecondPoll) {
    const auto a = LoadedMember("A", 0.002);
    MultipleBannerAd multi({"A", "B"}, {});
    heard.Listen(multi);
    multi.Initialize();
    multi.Show("level");
    // The Shown event of the call above is dropped, so the loop sees what the polls themselves
    // cause.
    heard.events.clear();

    for (double at = 5.0; at <= 65.0; at += 10.0) {
        Advance(at == 5.0 ? 5.0 : 10.0);
        const bool forced = at == 25.0 || at == 45.0 || at == 65.0;
        EXPECT_EQ(heard.events, forced ? (std::vector<std::string>{"Hidden", "Shown"}) : std::vector<std::string>{})
            << at;
        EXPECT_TRUE(a->IsShowing()) << at;
        EXPECT_EQ(multi.SelectedBanner(), a) << at;
        heard.events.clear();
    }
    EXPECT_FALSE(UnitBannerAd::New("B")->IsShowing());
}

// A switch between hidden banners shows nothing and does not renew the time of the one selected. A
// was last shown at 1 s, so whenever it is the current best from 25 s on, it is overdue and B is
// taken. At the next poll A wins by revenue again, which gives B, A, B, A.
TEST_F(MultipleBannerAdTest, AHiddenSelectedBannerAlternatesWithoutShowingUntilTheNextShow) {
    const auto a = LoadedMember("A", 0.004);
    const auto b = LoadedMember("B", 0.002);
    MultipleBannerAd multi({"A", "B"}, {});
    heard.Listen(multi);
    multi.Initialize();
    // The delay puts the show at 1 s, so A's age at the polls is 4 s, 14 s and 24 s.
    Advance(1.0);
    multi.Show("menu");
    multi.Hide();
    heard.events.clear();

    Advance(14.0);
    EXPECT_EQ(multi.SelectedBanner(), a) << "the best, shown 14 s ago";
    const std::vector<std::shared_ptr<UnitBannerAd>> expected{b, a, b, a};
    for (std::size_t poll = 0; poll < expected.size(); ++poll) {
        Advance(10.0);
        EXPECT_EQ(multi.SelectedBanner(), expected[poll]) << "poll at " << 25 + 10 * poll;
    }
    EXPECT_TRUE(heard.events.empty());
    EXPECT_FALSE(a->IsShowing());
    EXPECT_FALSE(b->IsShowing());
    EXPECT_EQ(sdk->Calls("ShowBanner").size(), 1u) << "only the show at 1 s";

    Advance(10.0);
    // This is the poll at 65 s, one more turn of the alternation, so the Show below falls on the
    // banner that pays less.
    ASSERT_EQ(multi.SelectedBanner(), b);
    multi.Show("menu");
    EXPECT_TRUE(b->IsShowing());
    EXPECT_TRUE(Visible("B"));
    EXPECT_FALSE(a->IsShowing());
}

// Each Show restarts the time of the selected banner. With shows at 0, 4, 8 s and so on, A is at
// most 3 s old at any poll and does not come near the 20 s limit.
TEST_F(MultipleBannerAdTest, ShowEveryFewSecondsKeepsTheBestBannerFromAForcedSwitch) {
    const auto a = LoadedMember("A", 0.004);
    const auto b = LoadedMember("B", 0.002);
    MultipleBannerAd multi({"A", "B"}, {});
    multi.Initialize();
    for (int second = 0; second <= 60; second += 4) {
        multi.Show("level");
        Advance(4.0);
    }
    EXPECT_EQ(multi.SelectedBanner(), a);
    EXPECT_FALSE(b->IsShowing());
    // The loop runs for 16 × 4 = 64 s, which covers the polls at 5, 15, 25, 35, 45 and 55 s but
    // not the one at 65 s.
    EXPECT_EQ(Count("Current banner selected, skipping..."), 6);
    EXPECT_EQ(sdk->Calls("ShowBanner").size(), 16u) << "the Show calls alone";
}

struct ForceCase {
    float interval;
    const char* selectedAfterFirstPoll;
    const char* selectedAfterThirdPoll;
};

// A is shown at 1 s and the polls fall at 5, 15 and 25 s. With 0, A's 4 s are already enough: B at
// 5 s, A by revenue at 15 s, B at 25 s. With 20, A stays at 4 s and 14 s and gives way at 24 s.
// With 30 it is still selected at 24 s. So 0 means switching at once here, not switched off as for
// the fullscreen ads.
TEST_F(MultipleBannerAdTest, AZeroForceSwitchIntervalForcesASwitchAtEveryPollWhoseBestIsSelected) {
    const std::vector<ForceCase> cases{{0.0f, "B", "B"}, {20.0f, "A", "B"}, {30.0f, "A", "A"}};
    LoadedMember("A", 0.004);
    LoadedMember("B", 0.002);
    for (const auto& c : cases) {
        config->bannerForceSwitchInterval = c.interval;
        MultipleBannerAd multi({"A", "B"}, {});
        multi.Initialize();
        Advance(1.0);
        multi.Show("level");
        Advance(4.0);
        EXPECT_EQ(multi.SelectedBanner()->BannerUnitId, c.selectedAfterFirstPoll) << c.interval;
        Advance(20.0);
        EXPECT_EQ(multi.SelectedBanner()->BannerUnitId, c.selectedAfterThirdPoll) << c.interval;
        // The members outlive the object, and a new object selects a banner that is already
        // showing. Hiding it lets the next case start from A.
        multi.Hide();
    }
}

TEST_F(MultipleBannerAdTest, TheWaitsReadTheirSettingsAgainEachTime) {
    config->bannerInitialPollDelay = 2.0f;
    config->bannerRevenuePollInterval = 3.0f;
    MultipleBannerAd multi({"A"}, {});
    multi.Initialize();
    EXPECT_EQ(Count("Start select banner routine with initial delay of 2 and poll interval of 3"), 1);
    Advance(1.875);
    EXPECT_EQ(Count("Initial select ad call"), 0);
    Advance(0.125);
    EXPECT_EQ(Count("Initial select ad call"), 1);

    // The first 3 s wait has begun at 2 s, so the new value applies from the poll at 5 s on and
    // the next poll comes at 12 s.
    config->bannerRevenuePollInterval = 7.0f;
    Advance(3.0);
    EXPECT_EQ(Count("POLL!"), 1) << "the wait under way keeps its 3 s";
    EXPECT_EQ(Count("Waiting 7 seconds..."), 1);
    Advance(6.875);
    EXPECT_EQ(Count("POLL!"), 1);
    Advance(0.125);
    EXPECT_EQ(Count("POLL!"), 2);
}

TEST_F(MultipleBannerAdTest, WithoutMembersNothingIsSelectedAndEveryPollSkips) {
    MultipleBannerAd multi({}, {});
    EXPECT_EQ(multi.SelectedBanner(), nullptr);
    EXPECT_FALSE(multi.Enabled());
    EXPECT_FALSE(multi.IsLoaded());
    EXPECT_FALSE(multi.IsShowing());
    EXPECT_EQ(multi.Data(), nullptr);

    multi.Show("menu");
    // Show without a member logs one line and sends the SDK nothing, but the tag is still kept.
    EXPECT_EQ(MultiLines(), (std::vector<std::string>{"No banner selected"}));
    EXPECT_EQ(multi.CurrentAdTag(), "menu");
    EXPECT_TRUE(sdk->Calls().empty());

    multi.Initialize();
    Advance(5.0);
    const auto lines = MultiLines();
    // Counting back four from the end requires at least four lines, which the poll at 5 s has
    // written by now.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
              (std::vector<std::string>{"Initial select ad call", "No current banner!", "Empty selection, skip",
                                        "Waiting 10 seconds..."}));
}

// One construction: the raw ids, the banners showing beforehand, the member ids expected after
// trimming and removing duplicates, and the id expected to be selected.
struct SelectionCase {
    std::vector<std::string> ids;
    std::vector<std::string> showing;
    std::vector<std::string> members;
    const char* selected;
};

TEST_F(MultipleBannerAdTest, MembersAreTheDistinctTrimmedIdsAndTheSelectionIsTheFirstExistingBannerShowing) {
    const std::vector<SelectionCase> cases{
        {{" A", "A\t", "B "}, {}, {"A", "B"}, "A"},
        {{"A", "B"}, {"B"}, {"A", "B"}, "B"},
        {{"A", "B"}, {"A", "B"}, {"A", "B"}, "A"},
        {{"B", " A "}, {"A"}, {"B", "A"}, "A"},
    };
    const auto fast = LoadedMember("A", 0.01);
    const auto main = LoadedMember("B", 0.01);
    for (const auto& c : cases) {
        for (const auto& id : c.showing) {
            UnitBannerAd::New(id)->Show("");
        }
        // The second argument gives the existing banners, and its order decides between several
        // that are showing. In the last case the ids start with B, but A is the one showing and is
        // selected.
        MultipleBannerAd multi(c.ids, {fast, main});
        std::vector<std::string> members;
        for (const auto& banner : multi.Banners()) {
            members.push_back(banner->BannerUnitId);
            EXPECT_EQ(banner, UnitBannerAd::New(banner->BannerUnitId)) << "the shared member";
        }
        EXPECT_EQ(members, c.members);
        EXPECT_EQ(multi.SelectedBanner()->BannerUnitId, c.selected);
        fast->Hide();
        main->Hide();
    }
}

// The first member, A, is the selected one, so the object's state and error follow A, while B's
// events are still passed on.
TEST_F(MultipleBannerAdTest, EveryMembersEventButClicksIsRaisedAgainAndTheStateIsTheSelectedOnes) {
    MultipleBannerAd multi({"A", "B"}, {});
    heard.Listen(multi);
    multi.Initialize();
    sdk->ScriptLoad("A", LoadAnswer::Failed(204));
    sdk->ScriptLoad("B", LoadAnswer::Loaded(Ad("AppLovin", 0.003)));
    multi.BlockLoad();
    multi.Load();
    EXPECT_TRUE(multi.IsLoading()) << "blocking has no effect";
    EXPECT_TRUE(UnitBannerAd::New("B")->IsLoading());
    Settle();
    EXPECT_EQ(heard.Count("FailedToLoad"), 1);
    EXPECT_EQ(heard.Count("Error"), 1);
    EXPECT_EQ(heard.Count("Loaded"), 1) << "the unselected member's load";
    EXPECT_EQ(heard.Count("AdData"), 1);
    // B has loaded by now, but the selected A has failed.
    EXPECT_FALSE(multi.IsLoaded());
    EXPECT_EQ(multi.ErrorData(), UnitBannerAd::New("A")->ErrorData());

    sdk->RaiseBannerEvent("B", BannerEvent::RevenuePaid);
    sdk->RaiseBannerEvent("B", BannerEvent::Clicked);
    Settle();
    EXPECT_EQ(heard.Count("Revenue"), 1);
    EXPECT_EQ(heard.Count("Clicked"), 0);

    heard.events.clear();
    multi.UnblockLoad();
    EXPECT_TRUE(heard.events.empty());
    multi.Show("menu");
    multi.Hide();
    multi.Destroy();
    // Show and Hide go to the selected banner alone, while Destroy goes to both members and so
    // raises Destroyed twice.
    EXPECT_EQ(heard.events, (std::vector<std::string>{"Shown", "Hidden", "Destroyed", "Destroyed"}));
    EXPECT_TRUE(multi.IsDestroyed());
    Advance(5.0);
    EXPECT_EQ(Count("Empty selection, skip"), 1) << "destroyed members are not loaded";
}

TEST_F(MultipleBannerAdTest, DisposeHidesDestroysAndUnhooksEveryMember) {
    const auto a = LoadedMember("A", 0.01);
    const auto b = LoadedMember("B", 0.02);
    MultipleBannerAd multi({"A", "B"}, {});
    heard.Listen(multi);
    multi.Initialize();
    multi.Dispose();
    // The members are taken in turn, with Hidden and Destroyed of the first before those of the
    // second.
    EXPECT_EQ(heard.events, (std::vector<std::string>{"Hidden", "Destroyed", "Hidden", "Destroyed"}));
    EXPECT_TRUE(a->IsDestroyed() && b->IsDestroyed());
    EXPECT_FALSE(sdk->Banner("A").has_value());
    EXPECT_FALSE(sdk->Banner("B").has_value());
}

TEST_F(MultipleBannerAdTest, TheRoutineEndsWithTheObject) {
    auto multi =
        std::make_unique<MultipleBannerAd>(std::vector<std::string>{"A"}, std::vector<std::shared_ptr<UnitBannerAd>>{});
    multi->Initialize();
    // The object goes away during the initial 5 s wait, and the 30 s that follow cover several
    // polls that must not happen.
    multi.reset();
    Advance(30.0);
    EXPECT_EQ(Count("Initial select ad call"), 0);
    const auto a = LoadedMember("A", 0.01);
    // The shared banner still exists after the object. If the object's handlers were still
    // attached to it, this Show would call into a destroyed object.
    a->Show("");
    EXPECT_TRUE(a->IsShowing()) << "the member lives on without its old listener";
}

} // namespace
} // namespace LongshotTests::Ads
