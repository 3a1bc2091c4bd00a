/*
 * Checks which addresses UrlOpener lets out, where it sends them and what it records. One table of
 * addresses runs through both Classify and OpenURL, and the records of UrlOpener and Browser and
 * the captured log are then compared with it. The second test shows that a runtime reset empties
 * the record.
 */
#include "Engine/Web/UrlOpener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Device/DeviceLog.h"
#include "Engine/Web/Browser.h"
#include "Support/RuntimeFixture.h"

namespace Engine {
namespace {

using Target = UrlOpener::Target;

class UrlOpenerTest : public RuntimeFixture {};

TEST_F(UrlOpenerTest, OpensHttpsAndTheStoresSchemesOnlyAndRecordsEveryRequest) {
    struct Case {
        std::string url;
        Target target;
    };
    const std::vector<Case> cases{
        {"https://play.google.com/store/apps/details?id=com.fernhollow.longshot", Target::Browser},
        {"market://details?id=com.fernhollow.longshot", Target::Store},
        {"itms-apps://apps.apple.com/app/id6400000000", Target::Store},
        {"http://play.google.com/store/apps/details?id=com.fernhollow.longshot", Target::Refused},
        {"http://127.0.0.1/page", Target::Refused},
        {"intent://scan/#Intent;scheme=zxing;end", Target::Refused},
        {"javascript:alert(1)", Target::Refused},
        {"JavaScript://https://example.com/%0Aalert(1)", Target::Refused},
        {"intent:#Intent;action=android.intent.action.VIEW;end", Target::Refused},
        {"file:promo.png", Target::Refused},
        {"data:text/html,<script>alert(1)</script>", Target::Refused},
        {"https:example.com", Target::Refused},
        {"file:///etc/passwd", Target::Refused},
        {"market://", Target::Refused},
        {"https://", Target::Refused},
        {"https://play.google.com/store apps", Target::Refused},
        {"market://details?id=a\nb", Target::Refused},
        {" https://play.google.com/", Target::Refused},
        {"HTTPS://play.google.com/", Target::Refused},
        {"", Target::Refused},
        {"https://example.com/" + std::string(UrlOpener::MaxLength, 'a'), Target::Refused},
    };
    // Must exist before the loop, since the lines checked at the end are written while OpenURL
    // runs.
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Classify only judges and leaves no record: after both calls for each address, Requests
        // holds one entry per case, not two.
        EXPECT_EQ(UrlOpener::Classify(c.url), c.target);
        EXPECT_EQ(UrlOpener::OpenURL(c.url), c.target != Target::Refused);
    }
    // Stops the test on a mismatch, because the loop below indexes Requests by the positions in
    // cases.
    ASSERT_EQ(UrlOpener::Requests().size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(UrlOpener::Requests()[i].url, cases[i].url);
        EXPECT_EQ(UrlOpener::Requests()[i].target, cases[i].target);
    }
    // Refused addresses appear in Requests but not here; the opened ones keep the order in which
    // they were asked for.
    EXPECT_EQ(UrlOpener::OpenedUrls(),
              (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.fernhollow.longshot",
                                        "market://details?id=com.fernhollow.longshot",
                                        "itms-apps://apps.apple.com/app/id6400000000"}));
    // Web pages go to the browser; store addresses to the store, which only the log shows here.
    EXPECT_EQ(Browser::OpenedUrls(),
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.fernhollow.longshot"});
    EXPECT_TRUE(log.Contains("Opening market://details?id=com.fernhollow.longshot in the store"));
    EXPECT_TRUE(log.Contains("Refused to open an address that is neither https nor a store's: javascript:alert(1)"));
}

TEST_F(UrlOpenerTest, TheRecordStartsEmptyAfterAReset) {
    UrlOpener::OpenURL("https://example.com/");
    // Makes sure there is something to clear, so that the empty record after the reset means
    // something.
    ASSERT_EQ(UrlOpener::Requests().size(), 1u);
    Runtime::ResetForTests();
    EXPECT_TRUE(UrlOpener::Requests().empty());
}

} // namespace
} // namespace Engine
