/*
 * Checks what the module fetches, keeps and reports, against a local HTTPS server whose handlers
 * each play one kind of answer: whole, failing, empty, oversized, cut off, redirected or held
 * back. The promotions' host name is mapped to that server, so the catalogues carry ordinary https
 * addresses. Handlers count requests by path, and the tests compare these counts with the stored
 * address maps, the files in the data folder and the log. Handlers run on the server's threads
 * while the test steps the runtime, so the counters sit behind a mutex. After a relaunch the
 * mapping has to be set again before the next start.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>

#include "Engagement/Heraldine/HeraldineTestSupport.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Web/WebRequest.h"

namespace QuillmereGames::HeraldineModule {
namespace {

using HeraldineTesting::Promo;
using nlohmann::json;

// Shared by the server's name list, the mapping in `Trust` and the addresses built by `Address`;
// the three have to agree for a request to arrive.
constexpr const char* Host = "cdn.fernhollow.invalid";

/// The module against a local HTTPS server that stands in for the promotions' host.
class HeraldineDownloadsTest : public HeraldineTesting::HeraldineFixture {
protected:
    // All handlers are registered before the server starts, since httplib does not expect the
    // table to change while it serves. `Trust` comes last because the port is known only once the
    // server runs.
    void SetUp() override {
        HeraldineFixture::SetUp();
        auto& http = server.Http();
        http.Get("/img/ok.png", [this](const httplib::Request& request, httplib::Response& response) {
            Count(request);
            response.set_content("image bytes", "image/png");
        });
        http.Get("/img/404.png", [this](const httplib::Request& request, httplib::Response& response) {
            Count(request);
            response.status = 404;
            response.set_content("not here", "text/plain");
        });
        http.Get("/img/500.png", [this](const httplib::Request& request, httplib::Response& response) {
            Count(request);
            response.status = 500;
            response.set_content("broken", "text/plain");
        });
        http.Get("/img/empty.png", [this](const httplib::Request& request, httplib::Response& response) {
            Count(request);
            response.set_content("", "image/png");
        });
        http.Get("/img/huge.png", [this](const httplib::Request& request, httplib::Response& response) {
            Count(request);
            // One byte above the limit is the smallest body that has to be refused.
            response.set_content(std::string(Heraldine::MaxImageBytes + 1, 'x'), "image/png");
        });
        http.Get("/img/cut.png", [this](const httplib::Request& request, httplib::Response& response) {
            Count(request);
            // Announces more than it sends, then drops the connection.
            response.set_content_provider(1000, "image/png", [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                // The first call comes with offset 0 and writes 7 of the 1000 announced bytes. The
                // next has offset 7, and returning false makes httplib abandon the answer, so the
                // client is left with a short body.
                if (offset > 0) {
                    return false;
                }
                sink.write("partial", 7);
                return true;
            });
        });
        http.Get("/img/to-http.png", [this](const httplib::Request& request, httplib::Response& response) {
            Count(request);
            // Leads from https to plain http. The download has to count as failed even though the
            // new path names the good picture.
            response.set_redirect("http://127.0.0.1:" + std::to_string(server.Port()) + "/img/ok.png");
        });
        http.Get("/video/loop.mp4", [this](const httplib::Request& request, httplib::Response& response) {
            Count(request);
            // Holds the answer until the test opens the gate, which keeps a download in flight for
            // as long as the test needs. The request is already counted by then.
            server.Gate().Wait();
            response.set_content("video bytes", "video/mp4");
        });
        http.Get("/impression", [this](const httplib::Request& request, httplib::Response& response) {
            Count(request);
            response.set_content("", "text/plain");
        });
        server.Start();
        Trust();
    }

    // Separate from `SetUp` because tests repeat it after `Relaunch`.
    void Trust() {
        Engine::WebRequest::SetTrustedCertificates(server.CertificateFile());
        ASSERT_TRUE(Engine::WebRequest::MapHost(Host, 443, "127.0.0.1", server.Port()));
    }

    static std::string Address(const std::string& path) { return std::string("https://") + Host + path; }

    void Count(const httplib::Request& request) {
        std::lock_guard lock(mutex);
        ++requests[request.path];
        referers[request.path] = request.get_header_value("referer");
    }
    // A path that was not requested is inserted with 0 by `operator[]`, so even this read changes
    // the map and needs the lock.
    int Requests(const std::string& path) {
        std::lock_guard lock(mutex);
        return requests[path];
    }

    Testing::LoopbackServer server{std::vector<std::string>{Host}};
    std::mutex mutex;
    std::map<std::string, int> requests;
    std::map<std::string, std::string> referers;
};

TEST_F(HeraldineDownloadsTest, OnlyWholeAnswersAreKeptAndEveryFailureIsTriedAgainAtTheNextStart) {
    const std::vector<std::string> failing{"/img/404.png",   "/img/500.png", "/img/empty.png",
                                           "/img/huge.png", "/img/cut.png", "/img/to-http.png"};
    std::vector<std::string> lr;
    for (const auto& path : failing) {
        lr.push_back(Address(path));
    }
    // The good address is listed twice, in two lists.
    const json catalogue = {{"one", Promo("One", {Address("/img/ok.png")}, {Address("/img/ok.png")}, lr)}};
    PutCatalogue(catalogue);

    Engine::LogCapture log;
    // Six failing pictures do not fail the start itself.
    ASSERT_EQ(Start(), InitializationResult::Initialized);

    const auto& images = Heraldine::Data().images;
    // Seven different addresses are listed and one entry remains: failures are not recorded, and
    // the address listed twice is fetched and stored once.
    ASSERT_EQ(images.Count(), 1u);
    const std::string* path = images.Find(Address("/img/ok.png"));
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(Engine::Files::ReadAll(*path), "image bytes");
    EXPECT_EQ(DownloadedFiles().size(), 1u) << "a failure leaves no file";
    EXPECT_EQ(Requests("/img/ok.png"), 1);
    EXPECT_EQ(referers["/img/ok.png"], "http://com.fernhollow.longshot");
    for (const auto& address : failing) {
        EXPECT_EQ(Requests(address), 1) << address;
        EXPECT_TRUE(log.ContainsPart("Download of " + Address(address) + " failed (")) << address;
    }
    // The map is stored.
    const auto stored = ParseModuleData(Engine::Preferences::GetString(Heraldine::PersistentDataKey));
    EXPECT_EQ(stored.images, images);

    Relaunch();
    Trust();
    PutCatalogue(catalogue);
    ASSERT_EQ(Start(), InitializationResult::Initialized);
    // The counters belong to the fixture and run on across the relaunch: the kept picture stays at
    // 1, while each failed address goes from 1 to 2.
    EXPECT_EQ(Requests("/img/ok.png"), 1) << "a recorded download is not fetched again";
    for (const auto& address : failing) {
        EXPECT_EQ(Requests(address), 2) << address;
    }
    EXPECT_EQ(DownloadedFiles().size(), 1u);
}

TEST_F(HeraldineDownloadsTest, TwoCardsAskingForOneVideoShareOneDownloadAndOneFile) {
    json rally = Promo("Rally", {});
    rally["videoUrl"] = Address("/video/loop.mp4");
    rally["remoteVideoExtension"] = ".mp4";
    PutCatalogue({{"rally", rally}});
    ASSERT_EQ(Start(), InitializationResult::Initialized);
    const CrossPromo promo = *Heraldine::GetRandomPromo();

    // The gate is still closed, so the second call meets an unfinished download and has to return
    // that same object instead of starting another.
    const auto first = Heraldine::DownloadVideo(promo);
    const auto second = Heraldine::DownloadVideo(promo);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_FALSE(Heraldine::IsVideoAvailable(promo));
    server.Gate().Open();
    ASSERT_TRUE(Testing::StepUntil([&] { return first->IsDone(); }));

    EXPECT_EQ(Requests("/video/loop.mp4"), 1);
    ASSERT_TRUE(Heraldine::IsVideoAvailable(promo));
    const std::string path = Heraldine::GetVideoPath(promo);
    EXPECT_EQ(path, first->Path());
    EXPECT_TRUE(path.ends_with(".mp4")) << path;
    EXPECT_EQ(Engine::Files::ReadAll(path), "video bytes");
    EXPECT_EQ(DownloadedFiles().size(), 1u);
    // Null here means that there is nothing left to fetch, so a caller has to tell it from a
    // running download.
    EXPECT_EQ(Heraldine::DownloadVideo(promo), nullptr) << "a downloaded video is not fetched again";
    // Saved as soon as it finished.
    EXPECT_EQ(ParseModuleData(Engine::Preferences::GetString(Heraldine::PersistentDataKey)).videos.Count(), 1u);
}

TEST_F(HeraldineDownloadsTest, AVideoExtensionThatIsNotOneIsLeftOffWithAWarning) {
    // The rule is a dot and 1 to 8 letters or digits: ".webm" has 4 and is kept, ".toolongext" has
    // 10 and is dropped, "mp4" lacks the dot, and the other two contain slashes.
    const std::pair<const char*, bool> cases[] = {{".mp4", true}, {".webm", true}, {"../../x", false},
                                                  {".a/b", false}, {".toolongext", false}, {"mp4", false}};
    for (const auto& [extension, kept] : cases) {
        SCOPED_TRACE(extension);
        Relaunch();
        Trust();
        json rally = Promo("Rally", {});
        // The query gives each case an address of its own, so an earlier case's recorded download
        // cannot answer for it. The server matches the path alone, so the same handler serves them
        // all.
        rally["videoUrl"] = Address("/video/loop.mp4") + "?e=" + extension;
        rally["remoteVideoExtension"] = extension;
        PutCatalogue({{"rally", rally}});
        ASSERT_EQ(Start(), InitializationResult::Initialized);
        // Nothing here looks at a running download, so the gate may open beforehand.
        server.Gate().Open();
        Engine::LogCapture log;
        const auto download = Heraldine::DownloadVideo(*Heraldine::GetRandomPromo());
        ASSERT_NE(download, nullptr);
        ASSERT_TRUE(Testing::StepUntil([&] { return download->IsDone(); }));
        const std::filesystem::path file(download->Path());
        // Whatever the extension says, the file has to land directly in the data folder. A refused
        // extension costs only the ending, not the download.
        EXPECT_EQ(file.parent_path(), Engine::DataFolder::Path());
        EXPECT_EQ(file.extension().string(), kept ? std::string(extension) : std::string());
        EXPECT_EQ(log.ContainsPart("is not a dot and 1 to 8 letters or digits"), !kept);
    }
}

TEST_F(HeraldineDownloadsTest, AnImpressionIsRequestedOverHttpsOnly) {
    json one = Promo("One", {});
    one["impressionUrl"] = Address("/impression");
    json plain = Promo("Plain", {});
    plain["impressionUrl"] = "http://promo.fernhollow.invalid/impression";
    PutCatalogue({{"one", one}, {"plain", plain}});
    ASSERT_EQ(Start(), InitializationResult::Initialized);
    const auto* data = Heraldine::CrossPromoData();
    // Taken after the start, so that requests made by the start itself do not count.
    const std::size_t sent = Engine::WebRequest::SentCount();
    Heraldine::SendImpression(*data->Promos.Find("one"));
    Heraldine::SendImpression(*data->Promos.Find("plain"));
    ASSERT_TRUE(Testing::StepUntil([this] { return Requests("/impression") == 1; }));
    // The condition stays false on purpose: the wait runs its full length and gives a late second
    // request time to show up.
    Testing::StepUntil([] { return false; }, 0.0, 10);
    // The client's own counter is used because the plain address has a host that is not mapped to
    // the server, whose counts would miss such a request.
    EXPECT_EQ(Engine::WebRequest::SentCount(), sent + 1) << "the http address is refused before it is sent";
}

} // namespace
} // namespace QuillmereGames::HeraldineModule
