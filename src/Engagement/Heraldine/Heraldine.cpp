/*
 * Fills a stored map from image and video addresses to files on disk, and answers callers from
 * that map. Start-up waits for remote configuration, reads the map, rewrites catalogue addresses
 * that have packaged copies, then runs a routine that fetches the missing images and reports the
 * result. That order matters because the map is keyed by the rewritten addresses. Images fall back
 * to the packaged picture when the map cannot serve them, while videos are brought in only when
 * DownloadVideo is called. Completion callbacks hold a weak reference to alive_ and do nothing
 * once the module is gone.
 */
#include "Engagement/Heraldine/Heraldine.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "Engagement/Heraldine/HeraldineUtility.h"
#include "Engagement/Heraldine/MigrateToPersistentData.h"
#include "Engine/Core/Guid.h"
#include "Engine/Core/Random.h"
#include "Engine/Device/Device.h"
#include "Engine/Json/JsonReader.h"
#include "Engine/Rendering/ImageDecoder.h"
#include "Engine/Rendering/Texture2D.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Storage/DataFolder.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/KeptAside.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Storage/SafeName.h"
#include "Engine/Web/UrlOpener.h"
#include "Engine/Web/WebRequest.h"
#include "Foundation/Modules/Format.h"
#include "Foundation/Modules/ModuleLaunch.h"
#include "Foundation/Runtime/AdIdUtility.h"
#include "Foundation/Runtime/CoroutineExtensions.h"
#include "Foundation/Runtime/TimeoutManager.h"
#include "Foundation/Startup/ModuleWaiting.h"

namespace QuillmereGames::HeraldineModule {

namespace {

// Nothing reads this constant; it exists so that its initializer runs during static initialization
// and declares the launch entry.
[[maybe_unused]] const bool launchEntry =
    Heraldine::DeclareLaunchEntry(ModuleLaunch::BeforeSceneLoad, RemoteConfigRegistration::Register);

// The fields are the byte cap, the seconds to connect and the seconds in total.
constexpr FileDownload::Limits ImageLimits{Heraldine::MaxImageBytes, 10.0, 30.0};
// A video gets eight times the bytes of an image but four times the time, so a full 64 MiB in 120
// seconds needs about 0.53 MiB per second, against 0.27 for a full image.
constexpr FileDownload::Limits VideoLimits{Heraldine::MaxVideoBytes, 10.0, 120.0};
// The body of an impression's answer is not used, so 65536 bytes are plenty.
constexpr std::size_t MaxImpressionBytes = 64 * 1024;

std::string Text(std::string_view format, const Utilities::FormatArg& a, const Utilities::FormatArg& b) {
    return Utilities::Format(format, a, b);
}

// The name is joined as it stands, so callers must first check it with JoinInside. For images the
// result also serves as the key of the download map, so its spelling has to stay the same between
// starts or the stored entry no longer matches.
std::string PackagedAddress(std::string_view name) {
    return Engine::DataFolder::StreamingAssetsPath().string() + "/" + std::string(name);
}

} // namespace

void Heraldine::Inject() {
    RunLaunchEntry(RemoteConfigRegistration::Register);
}

// The pointer reaches into the live configuration. Use it at once and copy out what must last, as
// the promotion getters do.
const HeraldineModule::CrossPromoData* Heraldine::CrossPromoData() {
    const auto config = Config();
    return config != nullptr ? &config->CrossPromoData : nullptr;
}

// An empty catalogue counts as nothing to show, so a true answer means GetRandomPromo has
// something to draw from at that moment.
bool Heraldine::CanShowCrossPromo() {
    const auto* data = CrossPromoData();
    return Instance().Ready() && data != nullptr && !data->Promos.Empty();
}

void Heraldine::Initialize(SetResult setResult) {
    // Stored before the wait because the timeout or the download routine calls it through Report
    // much later.
    setResult_ = std::move(setResult);
    const Utilities::LifetimeGuard owner(alive_);
    WaitForModule(ModuleType::Zephyrine, Logger(), RemoteConfigRequiredLine, owner,
                  Utilities::Delegate<void()>([this] {
                      // Listening starts after the wait but before InitializeModule, so the
                      // timeout covers the image downloads.
                      if (TimeoutManager* timeouts = TimeoutManager::Instance()) {
                          timeouts->StartListeningForTimeout(std::string(TimeoutManager::InitializationContext),
                                                             TimeoutContext::Callback(this, &Heraldine::OnTimeout));
                      }
                      InitializeModule();
                  }));
}

void Heraldine::InitializeModule() {
    // The migration runs first so that LoadModuleData reads whatever it leaves behind.
    Migrations::Apply();
    LoadModuleData();
    downloadsInProgress_.clear();
    try {
        // Has to come before the addresses are collected, because it rewrites them in place.
        // Collected earlier, they would still be the remote ones and would be fetched despite a
        // packaged copy.
        ImportLocalCache(HeraldineUtility::LoadLocalCache());
        std::vector<std::string> addresses;
        if (const auto* data = CrossPromoData()) {
            for (const auto& [key, promo] : data->Promos.Entries()) {
                // All three resolutions are gathered because LoadImage may be asked for any of
                // them. Two promotions with four images per resolution give 24 addresses; repeats
                // are left in and sorted out by the routine.
                for (const Resolution resolution :
                     {Resolution::HighResolution, Resolution::MediumResolution, Resolution::LowResolution}) {
                    const auto& images = promo.Images(resolution);
                    addresses.insert(addresses.end(), images.begin(), images.end());
                }
            }
        }
        routine_ = Coroutines::Extensions::Start(ImageDownloadRoutine(std::move(addresses)));
    } catch (const std::exception& error) {
        Logger()->Fatal(std::string(ExceptionLine), error);
        // Listening ends before the failure is reported, so a later timeout cannot replace the
        // reason or report again.
        StopListeningForTimeout();
        SetFailureReason(Reason::Unknown);
        Report(InitializationResult::FailedToInitialize);
    }
}

void Heraldine::LoadModuleData() {
    moduleData_ = {};
    const std::string text = Engine::Preferences::GetString(PersistentDataKey, "");
    // A blank preference means that no map is stored yet, which leaves both maps empty without a
    // log line.
    if (!Utilities::IsBlank(text)) {
        try {
            moduleData_ = Engine::JsonReader::Parse(text, MaxPersistentDataBytes).get<ModuleData>();
        } catch (const std::exception&) {
            // Kept before anything overwrites it; an earlier copy is never replaced.
            const auto kept = Engine::KeptAside::PlacePreference(CorruptPersistentDataKey, text);
            if (!kept) {
                // Rewriting the key would lose the only copy: the map starts empty in memory only.
                Logger()->Error(Utilities::Format(CorruptMapNotKeptLine, kept.error));
                return;
            }
            Logger()->Error(Utilities::Format(CorruptMapLine, kept.name));
            // Overwrites the unreadable text now that a copy exists; otherwise the next start
            // could meet the same text and keep it aside again.
            SaveModuleData();
            return;
        }
    }
    const auto keepFiles = [this](AddressMap& map, bool video) {
        auto& entries = map.Entries();
        // Only the map entry is removed. The file is left alone, since a path that fails the check
        // may point outside the data folder.
        std::erase_if(entries, [this, video](const AddressMap::Entry& entry) {
            if (IsDownloadedFile(entry.second, video)) {
                return false;
            }
            Logger()->Warn(Text(DroppedEntryLine, entry.first, entry.second));
            return true;
        });
    };
    // Images are saved without an extension, so a GUID name followed by one is refused here but
    // may pass for a video.
    keepFiles(moduleData_.images, false);
    keepFiles(moduleData_.videos, true);
}

// Edits the configuration in use, so everything that reads the catalogue afterwards sees the
// packaged addresses. Without a configuration or cache entries, packaged_ ends up empty and each
// download goes over the web.
void Heraldine::ImportLocalCache(LocalCache cache) {
    packaged_.clear();
    const auto config = Config();
    if (config == nullptr || cache.streamingAssets.Empty()) {
        return;
    }
    // If the cache maps an address to "a.png", that address becomes the packaged-assets path
    // followed by "/a.png". Repeats of one address all turn into the same string, so they are
    // still recognised as duplicates later.
    const auto replace = [this, &cache](std::string& address) {
        const std::string* name = cache.streamingAssets.Find(address);
        if (name == nullptr) {
            return;
        }
        // A refused name leaves the address as it was, so the file is fetched from the web
        // instead.
        if (!Engine::JoinInside(Engine::DataFolder::StreamingAssetsPath(), *name)) {
            Logger()->Warn(Text(BadCacheEntryLine, address, *name));
            return;
        }
        address = PackagedAddress(*name);
        // DownloadFile looks here to decide between copying and fetching.
        packaged_.insert(address);
    };
    for (auto& [key, promo] : config->CrossPromoData.Promos.Entries()) {
        for (const Resolution resolution :
             {Resolution::HighResolution, Resolution::MediumResolution, Resolution::LowResolution}) {
            for (auto& address : promo.Images(resolution)) {
                replace(address);
            }
        }
        // The video address is rewritten too, which makes a later DownloadVideo copy the packaged
        // file.
        replace(promo.videoUrl);
    }
}

// The list is taken by value because the coroutine goes on over later frames, after its caller's
// vector is gone.
Engine::Routine Heraldine::ImageDownloadRoutine(std::vector<std::string> addresses) {
    DropStaleImages(addresses);
    const std::weak_ptr<char> alive = alive_;
    // An address enters the map only when its download completes, so this set is what catches one
    // listed twice while the first is still running.
    std::set<std::string, std::less<>> started;
    std::vector<std::shared_ptr<FileDownload>> pending;
    for (const auto& address : addresses) {
        if (address.empty()) {
            Logger()->Warn("Image url shouldn't be null or empty.");
            continue;
        }
        if (moduleData_.images.Contains(address)) {
            Logger()->Debug("Already downloaded, skipping... (" + address + ")");
            continue;
        }
        if (started.contains(address)) {
            Logger()->Debug("Already downloading, skipping... (" + address + ")");
            continue;
        }
        started.insert(address);
        auto download = DownloadFile(address, {}, ImageLimits);
        pending.push_back(download);
        // Attaching after the start misses nothing, because a download completes in a later frame.
        // The operation passed in is the download itself, so the downcast below holds.
        download->OnCompleted([this, alive, address](Engine::AsyncOperation& operation) {
            if (alive.expired()) {
                return;
            }
            const auto& finished = static_cast<FileDownload&>(operation);
            if (!finished.Path().empty()) {
                moduleData_.images.Set(address, finished.Path());
            }
        });
    }
    // Checked once per frame. A failed download is done as well, so missing images do not prevent
    // Initialized, and with nothing pending the loop ends without waiting.
    while (std::any_of(pending.begin(), pending.end(), [](const auto& download) { return !download->IsDone(); })) {
        co_await Engine::NextFrame{};
    }
    routine_ = {};
    // The timeout is silenced before the report, so it cannot turn a finished start into a
    // failure.
    StopListeningForTimeout();
    // One save covers the entries dropped at the beginning and those added by the downloads.
    SaveModuleData();
    Report(InitializationResult::Initialized);
}

// With A, B and C in the map and A, C and D listed, the file and entry of B go, while D is left to
// the downloads. An empty list makes every entry stale.
void Heraldine::DropStaleImages(const std::vector<std::string>& addresses) {
    // An empty address stands for an entry whose address is not known: nothing can be called stale.
    if (std::any_of(addresses.begin(), addresses.end(), [](const std::string& address) { return address.empty(); })) {
        return;
    }
    auto& entries = moduleData_.images.Entries();
    // The entry is removed whether or not its file could be deleted.
    std::erase_if(entries, [&addresses](const AddressMap::Entry& entry) {
        if (std::find(addresses.begin(), addresses.end(), entry.first) != addresses.end()) {
            return false;
        }
        // Every entry left in the map is a file of the data folder (LoadModuleData).
        (void)Engine::Files::Delete(entry.second);
        return true;
    });
}

std::shared_ptr<FileDownload> Heraldine::DownloadFile(const std::string& address, const std::string& extension,
                                                      FileDownload::Limits limits) {
    // A packaged address is itself a file path, so it serves as both the address and the source of
    // the copy.
    std::shared_ptr<FileDownload> download =
        packaged_.contains(address) ? FileDownload::Copy(address, address, extension, limits)
                                    : FileDownload::Fetch(address, extension, limits);
    const std::weak_ptr<char> alive = alive_;
    // Failures of images and videos are logged here, so the callbacks added by the callers deal
    // only with success.
    download->OnCompleted([this, alive](Engine::AsyncOperation& operation) {
        if (alive.expired()) {
            return;
        }
        const auto& finished = static_cast<FileDownload&>(operation);
        if (finished.Path().empty()) {
            Logger()->Warn(Text(DownloadFailedLine, finished.Address(), finished.Error()));
        } else {
            Logger()->Debug("Created file : " + finished.Path());
        }
    });
    return download;
}

void Heraldine::SaveModuleData() {
    // Images and videos share one JSON text, so each save rewrites both maps.
    Engine::Preferences::SetString(PersistentDataKey, nlohmann::json(moduleData_).dump());
    Engine::Preferences::Save();
}

void Heraldine::OnTimeout() {
    // The reason is set first so that it is in place when the receiver of the result runs.
    SetFailureReason(Reason::Timeout);
    Report(InitializationResult::FailedToInitialize);
}

void Heraldine::StopListeningForTimeout() {
    if (TimeoutManager* timeouts = TimeoutManager::Instance()) {
        // The callback is built from the same object and method as at registration, which is how
        // the listener to remove is recognised.
        timeouts->StopListeningForTimeout(std::string(TimeoutManager::InitializationContext),
                                          TimeoutContext::Callback(this, &Heraldine::OnTimeout));
    }
}

// The callback is kept after use, so it runs a second time when the routine ends after a timeout.
void Heraldine::Report(InitializationResult result) {
    if (setResult_) {
        setResult_(result);
    }
}

// Judges the text of the path alone and never touches the disk, so a true answer does not mean
// that the file exists.
bool Heraldine::IsDownloadedFile(std::string_view path, bool video) {
    // A zero character would cut the path short in system calls, and a backslash separates folders
    // on some platforms but is an ordinary character on others.
    if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos) {
        return false;
    }
    const std::filesystem::path file{std::string(path)};
    // Comparing with the normal form refuses paths with "." or ".." parts, which could pass for
    // the data folder and lead elsewhere.
    if (!file.is_absolute() || file.lexically_normal() != file) {
        return false;
    }
    // The parent must be the data folder itself, so a file in a subfolder is refused.
    if (file.parent_path() != Engine::DataFolder::Path().lexically_normal()) {
        return false;
    }
    const std::string name = file.filename().string();
    // A GUID in text form has 32 hex digits and 4 hyphens, 36 characters in all. The length test
    // also protects the substr(36) below, which throws on a shorter name.
    if (name.size() < 36 || !Engine::Guid::IsText(std::string_view(name).substr(0, 36))) {
        return false;
    }
    const std::string_view extension = std::string_view(name).substr(36);
    // A name of exactly 36 characters passes for both kinds; one of 40 ending in ".mp4" passes
    // only for a video.
    return extension.empty() || (video && IsVideoExtension(extension));
}

// A bad extension is dropped rather than failing the download. If it were kept, IsDownloadedFile
// would refuse the saved file.
std::string Heraldine::VideoExtension(const CrossPromo& promo) {
    if (promo.remoteVideoExtension.empty() || IsVideoExtension(promo.remoteVideoExtension)) {
        return promo.remoteVideoExtension;
    }
    // Dumping the extension as JSON quotes it and escapes control characters, so odd text stays
    // readable in the log.
    Instance().Logger()->Warn(
        Text(BadVideoExtensionLine, nlohmann::json(promo.remoteVideoExtension).dump(), promo.title));
    return {};
}

std::optional<CrossPromo> Heraldine::PromoAt(const HeraldineModule::CrossPromoData& data, std::size_t index) {
    // Throws when the index is out of range, so the caller must keep it below the number of
    // promotions.
    return data.Promos.Entries().at(index).second;
}

std::optional<CrossPromo> Heraldine::GetRandomPromo() {
    const auto* data = CrossPromoData();
    if (data == nullptr) {
        Instance().Logger()->Error("PromoData is null!");
        return std::nullopt;
    }
    if (data->Promos.Empty()) {
        Instance().Logger()->Error("PromoData is empty!");
        return std::nullopt;
    }
    const int count = static_cast<int>(data->Promos.Count());
    // Relies on Range leaving out its upper bound: with three promotions the index is 0, 1 or 2.
    return PromoAt(*data, static_cast<std::size_t>(Engine::Random::Range(0, count)));
}

std::optional<CrossPromo> Heraldine::GetPinnedPromo() {
    const auto* data = CrossPromoData();
    const auto logger = Instance().Logger();
    if (data == nullptr) {
        logger->Error("PromoData is null!");
        return std::nullopt;
    }
    if (data->Promos.Empty()) {
        logger->Error("PromoData is empty!");
        return std::nullopt;
    }
    // An unset or unknown pinned id falls back to a random promotion, so the result is empty only
    // when there is no catalogue or nothing in it.
    if (data->PinnedPromoId.empty()) {
        logger->Warn("PinnedPromoId is invalid! Selecting random.");
        return GetRandomPromo();
    }
    if (const CrossPromo* pinned = data->Promos.Find(data->PinnedPromoId)) {
        return *pinned;
    }
    logger->Warn("No promotion data found for pinned promo id " + data->PinnedPromoId + ". Selecting random.");
    return GetRandomPromo();
}

std::optional<CrossPromo> Heraldine::GetMappedPromo(std::string_view map) {
    const auto* data = CrossPromoData();
    const auto logger = Instance().Logger();
    if (data == nullptr) {
        logger->Error("PromoData is null!");
        return std::nullopt;
    }
    if (map.empty()) {
        logger->Warn("Invalid map. Selecting random.");
        return GetRandomPromo();
    }
    // An empty catalogue is not tested separately: the lookup misses and GetRandomPromo then logs
    // the error and returns none.
    if (const CrossPromo* mapped = data->Promos.Find(map)) {
        return *mapped;
    }
    logger->Warn("No promotion data found for " + std::string(map) + ". Selecting random.");
    return GetRandomPromo();
}

PromoImage Heraldine::LocalImageInstead(const CrossPromo& promo, const std::string& line) {
    Instance().Logger()->Warn(line);
    return LoadLocalImage(promo);
}

PromoImage Heraldine::LoadRandomImage(const CrossPromo& promo, Resolution resolution) {
    const auto& images = promo.Images(resolution);
    if (images.empty()) {
        return LocalImageInstead(promo, "imageUrls is empty for " + Utilities::EnumName(resolution) +
                                            ". Local image will be used instead.");
    }
    return LoadImage(promo, resolution, Engine::Random::Range(0, static_cast<int>(images.size())));
}

PromoImage Heraldine::LoadImage(const CrossPromo& promo, Resolution resolution, std::int32_t index) {
    const auto& images = promo.Images(resolution);
    if (images.empty()) {
        return LocalImageInstead(promo, "imageUrls is empty! Local image will be used instead.");
    }
    // An index of 5 in a list of three is replaced by a draw from 0 to 2, and a negative index is
    // treated alike.
    if (index < 0 || static_cast<std::size_t>(index) >= images.size()) {
        Instance().Logger()->Warn(
            Utilities::Format("imageUrls has less elements than {0}. Random index will be used instead.", index));
        index = Engine::Random::Range(0, static_cast<int>(images.size()));
    }
    const std::string& address = images[static_cast<std::size_t>(index)];
    if (address.empty()) {
        return LocalImageInstead(
            promo, Utilities::Format("imageUrl is invalid for index {0}. Local image will be used instead.", index));
    }
    // The key is the address held by the caller's copy of the promotion. A copy taken before the
    // packaged addresses were put in place may find no entry and get the packaged picture.
    const std::string* path = Instance().moduleData_.images.Find(address);
    if (path == nullptr || Utilities::IsBlank(*path) || !IsDownloadedFile(*path, false)) {
        return LocalImageInstead(promo, "imagePath is invalid. Local image will be used instead.");
    }
    // The map is filtered by path alone when it is read, so a file that has vanished since is
    // noticed here.
    if (!Engine::Files::IsFile(*path)) {
        return LocalImageInstead(promo, "File on \"" + *path + "\" doesn't exist. Local image will be used instead.");
    }
    auto texture = std::make_shared<Engine::Texture2D>(2, 2);
    if (!Engine::ImageDecoder::LoadImageFile(*texture, *path)) {
        // Empty, cut, oversized or not a picture at all: the decoder refuses it.
        return LocalImageInstead(promo, "File is invalid. Local image will be used instead.");
    }
    return {std::move(texture), false};
}

PromoImage Heraldine::LoadLocalImage(const CrossPromo& promo) {
    if (promo.localImagePath.empty()) {
        Instance().Logger()->Error("localImagePath is invalid");
        // Without a path the texture is null, so callers must test it before drawing.
        return {};
    }
    return {Engine::Assets::LoadTexture(promo.localImagePath), true};
}

bool Heraldine::IsVideoAvailable(const CrossPromo& promo) {
    // Looks only at the map. GetVideoPath also checks the path and the disk, so it may still
    // return an empty string after a true answer here.
    return !Utilities::IsBlank(promo.videoUrl) && Instance().moduleData_.videos.Contains(promo.videoUrl);
}

std::string Heraldine::GetVideoPath(const CrossPromo& promo) {
    const auto logger = Instance().Logger();
    if (Utilities::IsBlank(promo.videoUrl)) {
        logger->Error("No video promotion available for " + promo.title);
        return {};
    }
    const std::string* path = Instance().moduleData_.videos.Find(promo.videoUrl);
    if (path == nullptr) {
        logger->Error("Video path for " + promo.title + " is invalid.");
        return {};
    }
    if (Utilities::IsBlank(*path) || !IsDownloadedFile(*path, true)) {
        logger->Error("Video path for " + promo.title + " is invalid");
        return {};
    }
    if (!Engine::Files::IsFile(*path)) {
        logger->Error("Video file for " + promo.title + " doesn't exist");
        return {};
    }
    return *path;
}

std::string Heraldine::GetLocalVideoPath(const CrossPromo& promo) {
    const auto logger = Instance().Logger();
    if (Utilities::IsBlank(promo.localVideoPath)) {
        logger->Error("No local video promotion available for " + promo.title);
        return {};
    }
    // The joined path serves only as a check that the name stays inside the folder; whether the
    // file exists is not tested.
    if (!Engine::JoinInside(Engine::DataFolder::StreamingAssetsPath(), promo.localVideoPath)) {
        logger->Error(Utilities::Format(BadLocalVideoPathLine, promo.title));
        return {};
    }
    return PackagedAddress(promo.localVideoPath);
}

std::shared_ptr<FileDownload> Heraldine::DownloadVideo(const CrossPromo& promo) {
    auto& module = Instance();
    if (Utilities::IsBlank(promo.videoUrl)) {
        module.Logger()->Error("No video promotion available for " + promo.title);
        return nullptr;
    }
    if (module.moduleData_.videos.Contains(promo.videoUrl)) {
        return nullptr;
    }
    // A second request during a running download gets the same object, so the file is brought in
    // once.
    if (const auto running = module.downloadsInProgress_.find(promo.videoUrl);
        running != module.downloadsInProgress_.end()) {
        return running->second;
    }
    auto download = module.DownloadFile(promo.videoUrl, VideoExtension(promo), VideoLimits);
    // Completion comes in a later frame, so this entry is in place before the callback below
    // erases it.
    module.downloadsInProgress_[promo.videoUrl] = download;
    const std::weak_ptr<char> alive = module.alive_;
    // The address is captured by value because the caller's promotion may be gone by then.
    download->OnCompleted([&module, alive, address = promo.videoUrl](Engine::AsyncOperation& operation) {
        if (alive.expired()) {
            return;
        }
        const auto& finished = static_cast<FileDownload&>(operation);
        // Erased after a failure too, so a later call can start a fresh download.
        module.downloadsInProgress_.erase(address);
        if (!finished.Path().empty()) {
            module.moduleData_.videos.Set(address, finished.Path());
            // Saved at once, unlike images, because a video can arrive long after the start-up
            // save.
            module.SaveModuleData();
        }
    });
    return download;
}

void Heraldine::SendImpression(const CrossPromo& promo) {
    const auto logger = Instance().Logger();
    logger->Debug("Sending impression: " + promo.impressionUrl + ".");
    Engine::WebRequestOptions options;
    options.connectTimeoutSeconds = 10.0;
    options.timeoutSeconds = 30.0;
    options.maxBodyBytes = MaxImpressionBytes;
    auto request = Engine::WebRequest::Get(promo.impressionUrl, std::move(options));
    const std::weak_ptr<char> alive = Instance().alive_;
    // The logger and address are captured by value, since the promotion may not outlive the
    // request.
    request->OnCompleted([logger, alive, address = promo.impressionUrl](Engine::AsyncOperation&) {
        if (!alive.expired()) {
            logger->Debug("Sent impression: " + address);
        }
    });
}

void Heraldine::Click(const CrossPromo& promo) {
    const auto logger = Instance().Logger();
    logger->Debug("Clicked cross promo link: " + promo.clickUrl + ".");
    // Other platforms open the address unchanged; only iOS goes on to ask for the advertising
    // identifier.
    if (Engine::Device::Platform() != Engine::RuntimePlatform::IPhonePlayer) {
        Engine::UrlOpener::OpenURL(promo.clickUrl);
        return;
    }
    AdIdUtility::FetchAndDo(AdIdUtility::Callback([logger, url = promo.clickUrl](const std::string& identifier) {
        const bool known = !Utilities::IsBlank(identifier);
        // The log line shows a placeholder, so the identifier itself is not written to the log. A
        // blank identifier leaves the address without the parameter.
        logger->Debug("Opening " + url + (known ? "?idfa=<redacted>" : "") + "...");
        Engine::UrlOpener::OpenURL(known ? url + "?idfa=" + identifier : url);
    }).BoundTo(Utilities::LifetimeGuard(Instance().alive_)));
}

void HeraldineDebugger::InitializeOptionalParameters() {
    AddOptionalButton("Log JSON", [] {
        // The dump shows the catalogue in use, including addresses already pointed at packaged
        // copies. Without a catalogue the button does nothing.
        if (const auto* data = Heraldine::CrossPromoData()) {
            Heraldine::Instance().Logger()->Debug(nlohmann::json(*data).dump());
        }
    });
}

} // namespace QuillmereGames::HeraldineModule
