#pragma once
// The cross-promotion module: cards that advertise the publisher's other games. The catalogue
// (HeraldineConfig::CrossPromoData) is authored and may be replaced whole by remote configuration.
// At start-up, once remote configuration has an outcome, the module runs the one-time migration,
// reads the download map (preference "persistentData"), points the addresses the package carries
// (StreamingAssets/heraldine-cache.json) at their packaged copies, deletes the files of images no
// longer listed, and brings every listed image into the data folder, each address once. It then
// reports Initialized. The shared "InitializationContext" timeout may report FailedToInitialize
// (Timeout) first; the start goes on and still reports Initialized when it ends.
//
// What callers may rely on:
// - only https is fetched (impressions too), with time limits and caps (images 8 MiB, videos
//   64 MiB); a download is recorded only when it answered 2xx with a non-empty body, so a failed one
//   leaves no file and no entry and is tried again at the next start;
// - a file is deleted, decoded or played only when it lies directly in the data folder and is named
//   by a GUID (plus, for a video, a checked extension); other map entries are dropped with a
//   warning when the map is read;
// - click addresses open only through Engine::UrlOpener, which refuses every scheme but https and
//   the stores' own.
//
//     if (Heraldine::CanShowCrossPromo()) { auto promo = Heraldine::GetPinnedPromo(); ... }
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Engagement/Heraldine/CrossPromo.h"
#include "Engagement/Heraldine/FileDownload.h"
#include "Engagement/Heraldine/HeraldineConfig.h"
#include "Engagement/Heraldine/HeraldineDebugger.h"
#include "Engine/Core/Routine.h"
#include "Foundation/Logging/AddToLoggerConfigAttribute.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Modules/Module.h"

namespace Engine {
class Texture2D;
} // namespace Engine

namespace QuillmereGames::HeraldineModule {

/// A promotion's picture. A packaged one (isLocal) belongs to the asset registry and is never
/// destroyed by its holder; a decoded download belongs to the caller, who destroys it when done.
struct PromoImage {
    std::shared_ptr<Engine::Texture2D> texture;
    bool isLocal = false;
};

class Heraldine final : public Module<Heraldine, HeraldineConfig, HeraldineDebugger> {
    using Base = Module<Heraldine, HeraldineConfig, HeraldineDebugger>;
    friend Base;

public:
    static constexpr std::string_view ClassName = "Heraldine";
    /// The preference of the download map.
    static constexpr std::string_view PersistentDataKey = "persistentData";
    /// Where an unreadable download map is kept aside (KeptAside names after it).
    static constexpr std::string_view CorruptPersistentDataKey = "persistentData_corrupt";

    static constexpr std::size_t MaxImageBytes = std::size_t{8} << 20;
    static constexpr std::size_t MaxVideoBytes = std::size_t{64} << 20;
    /// The longest stored download map read.
    static constexpr std::size_t MaxPersistentDataBytes = std::size_t{1} << 20;

    static constexpr std::string_view RemoteConfigRequiredLine =
        "Zephyrine is required for Heraldine. Will continue after Zephyrine initialization";
    static constexpr std::string_view ExceptionLine = "Exception occurred while initializing Heraldine";
    /// {0}: the key it was kept under. Then the map starts empty.
    static constexpr std::string_view CorruptMapLine =
        "The stored download map cannot be read; it is kept as {0} and the map starts empty.";
    /// {0}: why it could not be kept aside.
    static constexpr std::string_view CorruptMapNotKeptLine =
        "The stored download map cannot be read and cannot be kept aside ({0}); the map starts empty.";
    /// {0}: the address, {1}: the path.
    static constexpr std::string_view DroppedEntryLine =
        "Download map entry for {0} dropped: {1} is not a file of this app's data folder.";
    /// {0}: the address, {1}: why.
    static constexpr std::string_view DownloadFailedLine = "Download of {0} failed ({1}); it is tried again at the next start.";
    /// {0}: the extension as JSON, {1}: the title.
    static constexpr std::string_view BadVideoExtensionLine =
        "remoteVideoExtension {0} of {1} is not a dot and 1 to 8 letters or digits; the video is saved without one.";
    /// {0}: the title.
    static constexpr std::string_view BadLocalVideoPathLine =
        "localVideoPath of {0} is not a relative path inside the packaged-assets folder";
    /// {0}: the address, {1}: the packaged file name.
    static constexpr std::string_view BadCacheEntryLine =
        "Packaged cache entry for {0} ignored: {1} is not a file name inside the packaged-assets folder.";

    static inline const Logging::AddToLoggerConfigAttribute LoggerConfig{
        std::string(ClassName), Logging::LogLevel::Info, Logging::LogLevel::Info, Logging::LogLevel::Error};

    using Base::Initialize;

    std::shared_ptr<Logging::ILog> Logger() const override { return Logging::LogManager::GetLogger(ClassName); }

    /// What the launch entry does: the debugger, the registration with remote configuration, then
    /// "Auto Initializing" and Initialize() when the configuration asks for it.
    static void Inject();

    /// The catalogue in use; null without a configuration.
    static const HeraldineModule::CrossPromoData* CrossPromoData();
    static bool CanShowCrossPromo();

    /// The chosen promotion (a copy: the catalogue may be replaced meanwhile); none, with an error
    /// line, when there is no catalogue or it is empty.
    static std::optional<CrossPromo> GetPinnedPromo();
    static std::optional<CrossPromo> GetRandomPromo();
    static std::optional<CrossPromo> GetMappedPromo(std::string_view map);

    /// An image of `resolution`'s list drawn at random; the packaged image (with a warning) when
    /// the list is empty.
    static PromoImage LoadRandomImage(const CrossPromo& promo, Resolution resolution);
    /// The downloaded image at `index` (a random one when the list is shorter); the packaged image,
    /// with a warning, whenever that cannot be shown (no entry, no file, an empty or undecodable one).
    static PromoImage LoadImage(const CrossPromo& promo, Resolution resolution, std::int32_t index);
    /// The packaged image (`localImagePath`); none, with an error, when the path is empty.
    static PromoImage LoadLocalImage(const CrossPromo& promo);

    static bool IsVideoAvailable(const CrossPromo& promo);
    /// The downloaded video's file; empty when there is none.
    static std::string GetVideoPath(const CrossPromo& promo);
    /// The packaged video's file; empty when the promotion has none or names no file inside the
    /// packaged-assets folder.
    static std::string GetLocalVideoPath(const CrossPromo& promo);
    /// Starts or joins the video's download; null when there is no video or it is downloaded.
    static std::shared_ptr<FileDownload> DownloadVideo(const CrossPromo& promo);

    static void SendImpression(const CrossPromo& promo);
    static void Click(const CrossPromo& promo);

    /// The download map as it stands.
    static const ModuleData& Data() { return Instance().moduleData_; }
    /// Whether `path` may be deleted, decoded or played: directly in the data folder and named by a
    /// GUID followed by `extension` (empty, or a checked video extension).
    static bool IsDownloadedFile(std::string_view path, bool video);

protected:
    void Initialize(SetResult setResult) override;

private:
    Heraldine() = default;

    void InitializeModule();
    void LoadModuleData();
    void ImportLocalCache(LocalCache cache);
    Engine::Routine ImageDownloadRoutine(std::vector<std::string> addresses);
    void DropStaleImages(const std::vector<std::string>& addresses);
    std::shared_ptr<FileDownload> DownloadFile(const std::string& address, const std::string& extension,
                                               FileDownload::Limits limits);
    void SaveModuleData();
    void OnTimeout();
    void StopListeningForTimeout();
    void Report(InitializationResult result);
    static std::string VideoExtension(const CrossPromo& promo);
    static PromoImage LocalImageInstead(const CrossPromo& promo, const std::string& line);
    static std::optional<CrossPromo> PromoAt(const HeraldineModule::CrossPromoData& data, std::size_t index);

    SetResult setResult_;
    ModuleData moduleData_;
    std::map<std::string, std::shared_ptr<FileDownload>, std::less<>> downloadsInProgress_;
    /// Addresses the packaged cache points at copies in the packaged-assets folder.
    std::set<std::string, std::less<>> packaged_;
    Engine::RoutineHandle routine_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

} // namespace QuillmereGames::HeraldineModule
