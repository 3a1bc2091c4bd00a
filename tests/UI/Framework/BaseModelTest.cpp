/*
 * Pins down how a model stores values by key and tells subscribers about them. Callbacks are kept
 * from Subscribe on but run while the model is bound: once with init true when they attach, then
 * again for each real change. Unbind silences them without forgetting them, and the next Bind
 * replays the current values. The later tests cover the failures and how ModelValue compares and
 * converts, which decides what counts as a change.
 */
#include "UI/Framework/BaseModel.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Lifetime.h"
#include "Engine/Device/DeviceLog.h"

namespace {

using QuillmereGames::RavenskCore::BaseModel;
using QuillmereGames::RavenskCore::InvalidConversionError;
using QuillmereGames::RavenskCore::KeyNotFoundError;
using QuillmereGames::RavenskCore::ModelValue;
using Callback = BaseModel::SubscriptionCallback;

class CoinModel : public BaseModel {
public:
    int initializeRuns = 0;

protected:
    // Runs at the first use of the model, not in the base constructor, where C++ would not reach
    // this override. The counter shows that it runs once.
    void Initialize() override {
        ++initializeRuns;
        Set("Coins", 10);
        Set("Title", "Win");
    }
};

// Each call as "<init>:<value>".
struct Calls {
    std::vector<std::string> seen;
    // The callback keeps a pointer to this object, which must stay in place while the model can
    // still call it. As<int> throws for other types, so it fits int keys.
    Callback Recorder() {
        return [this](bool init, const ModelValue& value) {
            seen.push_back((init ? "init:" : "change:") + std::to_string(value.As<int>()));
        };
    }
};

TEST(BaseModelTest, InitializeDeclaresTheKeysOnceBeforeTheFirstUse) {
    CoinModel model;
    EXPECT_EQ(model.Get<int>("Coins"), 10);
    EXPECT_EQ(model.Get<std::string>("Title"), "Win");
    model.Set("Coins", 11);
    EXPECT_EQ(model.initializeRuns, 1);
}

TEST(BaseModelTest, ACallbackSubscribedWhileUnboundWaitsForBindAndSeesTheValueOfThatMoment) {
    CoinModel model;
    Calls calls;
    model.Subscribe("Coins", calls.Recorder());
    model.Set("Coins", 12);
    model.Set("Coins", 13);
    EXPECT_TRUE(calls.seen.empty());

    model.Bind();
    // The values 10 and 12 are never seen: Bind delivers the value it finds, as one initial call.
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"init:13"}));
}

TEST(BaseModelTest, WhileBoundACallbackRunsAtOnceAndOnEveryChangeUntilUnbind) {
    CoinModel model;
    model.Bind();
    Calls calls;
    // The model is already bound, so the callback runs inside Subscribe with the present value 10.
    model.Subscribe("Coins", calls.Recorder());
    model.Set("Coins", 20);
    model.Set("Coins", 20); // equal: silent
    model.Unbind();
    // Stored but not reported; the 30 appears as an initial value at the next Bind.
    model.Set("Coins", 30);
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"init:10", "change:20"}));

    model.Bind();
    EXPECT_EQ(calls.seen.back(), "init:30") << "the stored callback is replayed at the next Bind";
}

TEST(BaseModelTest, ASubscriptionMadeTwiceRunsTwiceAndUnsubscribeTakesOneAway) {
    CoinModel model;
    Calls calls;
    // One callback object is kept for all three calls, so that Unsubscribe can find the entry it
    // is meant to remove.
    const Callback callback = calls.Recorder();
    model.Subscribe("Coins", callback);
    model.Subscribe("Coins", callback);
    model.Bind();
    model.Set("Coins", 1);
    // Both initial calls come from Bind, both changes from the single Set.
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"init:10", "init:10", "change:1", "change:1"}));

    calls.seen.clear();
    model.Unsubscribe("Coins", callback);
    model.Set("Coins", 2);
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"change:2"}));
    EXPECT_EQ(model.SubscriptionCount("Coins"), 1u);
}

TEST(BaseModelTest, BindTwiceAttachesEachCallbackOnce) {
    CoinModel model;
    Calls calls;
    model.Subscribe("Coins", calls.Recorder());
    model.Bind();
    // A second Bind neither replays the value nor attaches again; otherwise the journal would show
    // init:10 or change:5 twice.
    model.Bind();
    model.Set("Coins", 5);
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"init:10", "change:5"}));
}

TEST(BaseModelTest, SetOnANewKeyWhileBoundAddsItSilentlyAndTakesSubscriptionsAfterwards) {
    CoinModel model;
    model.Bind();
    Calls calls;
    // Nobody can be listening yet, since subscribing to a key that does not exist is an error. The
    // later Subscribe therefore starts with init:3.
    model.Set("Gems", 3);
    EXPECT_TRUE(model.HasKey("Gems"));
    model.Subscribe("Gems", calls.Recorder());
    model.Set("Gems", 4);
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"init:3", "change:4"}));
}

TEST(BaseModelTest, BindReplaysKeysInTheOrderTheyWereAdded) {
    BaseModel model;
    std::vector<std::string> order;
    // Neither sorted nor reversed: a model that sorted its keys would replay Alpha, Mid, Zeta.
    // Subscriptions need an existing key, so Set comes first.
    for (const char* key : {"Zeta", "Alpha", "Mid"}) {
        model.Set(key, 0);
        model.Subscribe(key, [&order, name = std::string(key)](bool, const ModelValue&) { order.push_back(name); });
    }
    model.Bind();
    EXPECT_EQ(order, (std::vector<std::string>{"Zeta", "Alpha", "Mid"}));
}

TEST(BaseModelTest, WrongSubscriptionsLogTheirErrorAndChangeNothing) {
    struct Case {
        const char* key;
        bool withCallback;
        bool subscribe;
        const char* line;
    };
    const Case cases[] = {
        {"Missing", true, true, "Cannot subscribe, Missing does not exist."},
        {"Missing", true, false, "Cannot unsubscribe, Missing does not exist."},
        {"Coins", false, true, "Callback cannot be null."},
        {"Coins", false, false, "Callback cannot be null."},
    };
    for (const Case& c : cases) {
        CoinModel model;
        Engine::LogCapture log;
        // A default-made Callback is the null one that the last two cases pass.
        const Callback callback = c.withCallback ? Callback([](bool, const ModelValue&) {}) : Callback();
        if (c.subscribe) {
            model.Subscribe(c.key, callback);
        } else {
            model.Unsubscribe(c.key, callback);
        }
        // Compares the whole list, so a second error line would fail the case too.
        EXPECT_EQ(log.Messages(Engine::LogType::Error), std::vector<std::string>{c.line}) << c.line;
        EXPECT_EQ(model.SubscriptionCount("Coins"), 0u);
        EXPECT_FALSE(model.HasKey("Missing"));
    }
}

TEST(BaseModelTest, GetFailsOnAnUnknownKeyAndOnAnotherType) {
    CoinModel model;
    EXPECT_THROW(model.Get("Missing"), KeyNotFoundError);
    // The stored type has to match exactly; even a widening from int to long is refused.
    EXPECT_THROW(model.Get<long>("Coins"), InvalidConversionError) << "an int is read as an int only";
    EXPECT_THROW(model.Get<int>("Title"), InvalidConversionError);
    EXPECT_EQ(model.Get("Coins").As<int>(), 10);
}

TEST(BaseModelTest, ACallbackWhoseOwnerHasGoneIsNotCalledAndIsDropped) {
    CoinModel model;
    int calls = 0;
    auto owner = std::make_unique<Engine::LifetimeSource>();
    // The token ties the callback to `owner`. The lambda refers to a local variable, which is the
    // kind of reference such a tie protects.
    model.Subscribe("Coins", Callback([&calls](bool, const ModelValue&) { ++calls; }).BoundTo(owner->Token()));
    model.Bind();
    EXPECT_EQ(calls, 1);
    owner->End();
    // Both this change and the Bind below would reach a live callback, so the count staying at 1
    // covers both paths.
    model.Set("Coins", 99);
    model.Unbind();
    model.Bind();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(model.SubscriptionCount("Coins"), 0u);
}

TEST(ModelValueTest, EqualityIsByTypeAndValue) {
    struct Opaque {
        int id;
    };
    // A type without == cannot be compared by content. The copies of this one value in the table
    // are equal, while a separate Opaque{1} is not, although its id is the same.
    const ModelValue opaque{Opaque{1}};
    // Plain == says NaN differs from itself, by which setting NaN again would count as a change
    // each time.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        ModelValue a;
        ModelValue b;
        bool equal;
        const char* what;
    };
    const Case cases[] = {
        {5, 5, true, "same int"},
        {5, 6, false, "other int"},
        {5, 5L, false, "int and long are different types"},
        {nan, nan, true, "NaN equals NaN, as a Subject compares"},
        {"abc", std::string("abc"), true, "texts are kept as std::string"},
        {ModelValue(), nullptr, true, "two empty values"},
        {ModelValue(), 0, false, "empty and zero"},
        {opaque, opaque, true, "copies of a value without =="},
        {opaque, Opaque{1}, false, "a value without == equals only its copies"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.what;
    }
}

TEST(ModelValueTest, AsFailsForAnotherTypeAndForEmpty) {
    const ModelValue text = "Win";
    EXPECT_EQ(text.As<std::string>(), "Win");
    // TryAs answers a wrong type with null where As throws, so it suits callers that only want to
    // ask.
    EXPECT_EQ(text.TryAs<int>(), nullptr);
    EXPECT_THROW(text.As<int>(), InvalidConversionError);
    // An empty value has no type, so reading it fails the same way instead of giving 0.
    EXPECT_THROW(ModelValue().As<int>(), InvalidConversionError);
    EXPECT_FALSE(ModelValue().HasValue());
}

} // namespace
