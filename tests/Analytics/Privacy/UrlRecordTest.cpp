/*
 * Checks legal-page addresses end to end, from the text of a URL to the verdict stored on its
 * record. The fixture maps an invented host to a loopback HTTPS server whose pages differ in
 * status and content type, so each outcome can be produced without outside traffic. Validate
 * either refuses an address at once and returns null, or returns a request that the test steps
 * until it is done; the record's message, type and valid flag are read after that. The server's
 * handlers note each Accept header in a vector shared with the test, which is why a mutex guards
 * it.
 */
#include "Analytics/Privacy/UrlRecord.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Analytics/Privacy/PrivacyPolicyConfig.h"
#include "Analytics/Privacy/PrivacyPolicyTemplates.h"
#include "Engine/Web/WebRequest.h"
#include "Foundation/Modules/QZUtility.h"
#include "Support/LoopbackServer.h"
#include "Support/RuntimeFixture.h"

namespace {

using namespace QuillmereGames;
using namespace QuillmereGames::PrivacyPolicyPopup;

class UrlRecordTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // Builds a handler that notes the Accept header and answers with the given status. An
        // empty type skips set_content, so the response carries no content type at all, which is a
        // different failure from a wrong one.
        auto page = [this](const char* type, int status = 200) {
            return [this, type, status](const httplib::Request& req, httplib::Response& res) {
                {
                    // Handlers run on the server's own threads, possibly several at once, so the
                    // vector is locked for the append and released before the response is filled
                    // in.
                    std::lock_guard lock(mutex);
                    accepts.push_back(req.get_header_value("Accept"));
                }
                res.status = status;
                if (type[0] != '\0') {
                    res.set_content("<html></html>", type);
                }
            };
        };
        auto& http = server.Http();
        http.Get("/longshot/privacy-policy.html", page("text/html; charset=utf-8"));
        http.Get("/longshot/terms-and-conditions.html", page("text/html"));
        http.Get("/longshot/privacy-policy.md", page("text/markdown"));
        http.Get("/longshot/terms-and-conditions.md", page("text/markdown; charset=utf-8"));
        http.Get("/plain.txt", page("text/plain"));
        http.Get("/upper.html", page("Text/HTML"));
        http.Get("/gone.html", page("text/html", 404));
        // The sum is 419. It pairs with the 404 page: a 404 is reported by name as NotFound, while
        // 419 is reported as the bare number.
        http.Get("/teapot.html", page("text/html", 299 + 120));
        http.Get("/untyped", page(""));
        server.Start();
        Engine::WebRequest::SetTrustedCertificates(server.CertificateFile());
        Engine::WebRequest::MapHost("legal.fernhollow.invalid", 443, "127.0.0.1", server.Port());
    }

    // Brings one record to its final verdict. A null request means the address was refused before
    // any traffic, and the verdict is already in place. The ASSERT leaves only this helper, so the
    // caller's expectations still run after a timeout.
    static void Check(UrlRecord& record) {
        auto request = record.Validate();
        if (request != nullptr) {
            // The interim message is set by Validate itself, before the first step, so it can be
            // read here without racing the answer.
            EXPECT_EQ(record.message, "Validating...");
            EXPECT_EQ(record.type, MessageType::Info);
            ASSERT_TRUE(Testing::StepUntil([&] { return request->IsDone(); }));
        }
    }

    std::mutex mutex;
    std::vector<std::string> accepts;
    // After what its handlers write to: destroyed first, it stops before they are gone.
    Testing::LoopbackServer server{std::vector<std::string>{"legal.fernhollow.invalid"}};
};

TEST_F(UrlRecordTest, TheShippedAssetPassesTheAuthoringCheck) {
    const auto config = QZUtility::LoadConfig<PrivacyPolicyConfig>();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->Mode, RedirectMode::InGamePopup);
    EXPECT_TRUE(config->InternetRequired());
    EXPECT_TRUE(config->ShouldShowInGamePopupConfig());
    EXPECT_FLOAT_EQ(config->fetchRequestTimeout, 2.5f);
    EXPECT_EQ(config->portraitPrefab, PrivacyPolicyTemplates::PortraitPath);
    EXPECT_EQ(config->wideScreenPrefab, PrivacyPolicyTemplates::WidePath);
    EXPECT_TRUE(config->_androidSystemBackButtonEnabled);
    EXPECT_EQ(config->privacyPolicyText.rfind("# Privacy Policy\n", 0), 0u);
    EXPECT_EQ(config->termsAndConditionsText.rfind("# Terms & Conditions\n", 0), 0u);
    for (UrlRecord* record : config->Addresses()) {
        EXPECT_FALSE(record->valid);
        EXPECT_EQ(record->message, "Not Yet Validated!");
        EXPECT_EQ(record->url.rfind("https://legal.fernhollow.invalid/", 0), 0u) << "no outside host is shipped";
    }

    const auto requests = config->ValidateAddresses();
    ASSERT_EQ(requests.size(), 4u);
    ASSERT_TRUE(Testing::StepUntil([&] {
        for (const auto& request : requests) {
            if (!request->IsDone()) {
                return false;
            }
        }
        return true;
    }));
    for (UrlRecord* record : config->Addresses()) {
        SCOPED_TRACE(record->url);
        EXPECT_TRUE(record->valid) << record->message;
        EXPECT_TRUE(static_cast<bool>(*record));
        EXPECT_EQ(record->message, "Valid URL!");
        EXPECT_EQ(record->type, MessageType::Info);
        EXPECT_TRUE(record->ShowSuccessInfoBox());
        EXPECT_FALSE(record->ShowErrorInfoBox());
    }
    std::lock_guard lock(mutex);
    // The order of arrival is not fixed, so the headers are compared as a sorted list.
    std::sort(accepts.begin(), accepts.end()); // the four checks run side by side
    EXPECT_EQ(accepts, (std::vector<std::string>{"text/html", "text/html", "text/markdown", "text/markdown"}));
}

TEST_F(UrlRecordTest, FailingChecksReportTheAddressAsInvalid) {
    struct Case {
        std::string url;
        bool markdown;
        std::string message;
        std::string stored;
    };
    const std::string host = "https://legal.fernhollow.invalid";
    // An empty stored text means that the address is not compared, not that it should be empty.
    // The upper.html case shows that the content type is matched with its case: Text/HTML is
    // refused although text/html passes.
    const std::vector<Case> cases = {
        {"   ", false, "Invalid URL! URL cannot be empty!", ""},
        {" http://legal.fernhollow.invalid/a.html\n", false, "Invalid URL! URL must start with 'https://'",
         "http://legal.fernhollow.invalid/a.html"},
        {host + "/plain.txt", false, "Invalid URL! URL must return a html file!", ""},
        {host + "/upper.html", false, "Invalid URL! URL must return a html file!", ""},
        {host + "/longshot/privacy-policy.html", true, "Invalid URL! URL must return a markdown file!", ""},
        {host + "/gone.html", false, "Invalid URL. Request responded with status code: NotFound", ""},
        {host + "/teapot.html", false, "Invalid URL. Request responded with status code: 419", ""},
        {host + "/untyped", false, "Invalid URL. Exception: The response has no content type", ""},
        {"https://nowhere.fernhollow.invalid/a.html", false,
         "Invalid URL. Exception: Could not resolve host: nowhere.fernhollow.invalid", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        HtmlUrl html(c.url);
        MarkdownUrl markdown(c.url);
        UrlRecord& record = c.markdown ? static_cast<UrlRecord&>(markdown) : static_cast<UrlRecord&>(html);
        // Starts from true so that the later expectation proves that a failing check clears the
        // flag; a fresh record could be false without any work.
        record.valid = true;
        Check(record);
        EXPECT_FALSE(record.valid);
        EXPECT_EQ(record.type, MessageType::Error);
        EXPECT_EQ(record.message, c.message);
        if (!c.stored.empty()) {
            EXPECT_EQ(record.url, c.stored) << "the trimmed address is kept also when a later step fails";
        }
    }
}

TEST_F(UrlRecordTest, ARecordGoneBeforeTheAnswerIsLeftAlone) {
    // The record is destroyed when the lambda returns, while its request lives on, so the answer
    // arrives with no record to write to.
    auto request = [&] {
        HtmlUrl record("https://legal.fernhollow.invalid/longshot/privacy-policy.html");
        return record.Validate();
    }();
    ASSERT_NE(request, nullptr);
    ASSERT_TRUE(Testing::StepUntil([&] { return request->IsDone(); }));

    HtmlUrl original("https://legal.fernhollow.invalid/longshot/privacy-policy.html");
    auto pending = original.Validate();
    // Copied while the check is still running: the answer marks the original alone, and the copy
    // stays not valid until it is validated itself.
    HtmlUrl copy = original;
    ASSERT_TRUE(Testing::StepUntil([&] { return pending->IsDone(); }));
    EXPECT_TRUE(original.valid);
    EXPECT_FALSE(copy.valid) << "a copy has its own checks";
}

TEST(UrlRecordAddressTest, OnlyTrimmedHttpsAddressesAreUsable) {
    EXPECT_EQ(UrlRecord::SecureAddress("  https://example.org/privacy.md \n"), "https://example.org/privacy.md");
    EXPECT_EQ(UrlRecord::SecureAddress("http://example.org/privacy.md"), std::nullopt);
    // The scheme is compared with its case, so capital letters are refused, and the bare scheme
    // below fails for want of a host.
    EXPECT_EQ(UrlRecord::SecureAddress("HTTPS://example.org/privacy.md"), std::nullopt);
    EXPECT_EQ(UrlRecord::SecureAddress("https://"), std::nullopt);
    EXPECT_EQ(UrlRecord::SecureAddress(""), std::nullopt);
    // The constructor keeps the spaces; trimming happens in the check, not when the record is
    // made.
    EXPECT_EQ(std::string(HtmlUrl(" x ")), " x ");
}

} // namespace
