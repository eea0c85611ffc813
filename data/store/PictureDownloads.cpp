// Profile-picture downloads of the store (see LocalDataManager.h).
#include <SDL_image.h>

#include <set>

#include "data/store/LocalDataManager.h"
#include "data/store/PictureHeader.h"
#include "engine/core/Files.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/http/HttpSystem.h"

namespace Tarnwick::LocalData {
namespace {

using engine::Log;
using FZ2::SaveTool;

constexpr double kPollSeconds = 0.1;

struct DownloadState {
    std::weak_ptr<engine::HttpClient> client;
    std::set<std::string> inFlight;  // file names being fetched
};

DownloadState& D() {
    static DownloadState state;
    return state;
}

std::shared_ptr<engine::HttpClient> Client() {
    if (auto client = D().client.lock()) return client;
    if (engine::Engine::HasInstance())
        if (auto* http = engine::Engine::Instance().GetSystem<engine::HttpSystem>()) return http->ClientPtr();
    return nullptr;
}

// Marks a picture as being fetched for as long as it lives, and ends an
// unfinished request when the routine is stopped early.
struct InFlight {
    std::string file;
    engine::HttpOperationPtr op;
    explicit InFlight(std::string f) : file(std::move(f)) { D().inFlight.insert(file); }
    ~InFlight() {
        if (op && !op->IsDone()) op->Abort();
        D().inFlight.erase(file);
    }
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;
};

bool Fetching(const std::string& file) { return D().inFlight.count(file) != 0; }

// A picture file named by an id from outside: "<id>.png" with a plain id
// (never a path), else nothing.
std::optional<std::string> PictureFileOf(const std::string& id) {
    if (IsPictureId(id)) return id + ".png";
    Log::Warning("Refused a picture download for an id that is not a plain id");
    return std::nullopt;
}

// Whether a cached picture stands and is usable; one that is damaged (it
// does not decode) or not of a kept size is removed, so that it is fetched
// again instead of staying broken for good.
bool CachedPictureUsable(const std::string& file) {
    if (!SaveTool::Exists(file, false)) return false;
    std::string why;
    if (LoadKeptPicture(file, why)) return true;
    Log::Warning("The cached picture " + file + " is not usable (" + why + "); fetching it again");
    engine::DataFolder::Delete(file);
    return false;
}

}  // namespace

void LocalDataManager::SetPictureHttpClient(std::weak_ptr<engine::HttpClient> client) { D().client = std::move(client); }
size_t LocalDataManager::PictureDownloadsInFlight() { return D().inFlight.size(); }

engine::Routine LocalDataManager::SaveTextureFromUrl(std::string imgPath, std::string imgId) {
    if (!engine::DataFolder::IsPlainFileName(imgId) || !IsPictureId(imgId)) {
        Log::Warning("Refused a picture file name that is not a plain name");
        co_return;
    }
    if (Fetching(imgId)) {
        // Another walk is fetching this picture: wait for it instead.
        while (Fetching(imgId)) co_await engine::WaitSeconds(kPollSeconds);
        co_return;
    }
    auto client = Client();
    if (!client) {
        Log::Warning("No HTTP client for the picture download of " + imgId);
        co_return;
    }
    InFlight guard(imgId);
    auto request = engine::HttpRequest::Get(imgPath);
    for (auto& [name, value] : GraphRequestHeaders(imgPath)) request.Header(name, value);
    if (!GraphCaFile().empty() && imgPath.compare(0, GraphBaseUrl().size(), GraphBaseUrl()) == 0)
        request.TrustCa(GraphCaFile());
    guard.op = client->Send(std::move(request));
    client.reset();
    while (!guard.op->IsDone()) co_await engine::WaitSeconds(kPollSeconds);

    if (!guard.op->Succeeded()) {
        // Name the picture only (the address is the graph's).
        Log::Warning("The picture download of " + imgId + " failed (" + engine::HttpResultName(guard.op->Result()) +
                     (guard.op->Status() ? ", status " + std::to_string(guard.op->Status()) : std::string()) + ")");
        co_return;
    }
    const auto& body = guard.op->Body();
    // The size comes from the header before anything is decoded: a picture
    // too wide to keep, or of an absurd size, is never decoded at all.
    auto size = ReadPictureSize(body.data(), body.size());
    if (!size) {
        Log::Warning("The picture download of " + imgId + " brought no readable picture");
        co_return;
    }
    if (size->width > kMaxKeptPictureWidth) {
        Log::Warning("The picture download of " + imgId + " is " + std::to_string(size->width) + " pixels wide; not kept");
        co_return;
    }
    std::string why;
    FZ2::Picture received = DecodeKeptPicture(body.data(), body.size(), why);
    FZ2::Picture copy = received ? CopyTexture(received.get()) : nullptr;
    if (!copy) {
        Log::Warning("The picture download of " + imgId + " brought no readable picture (" + why + ")");
        co_return;
    }
    try {
        SaveTool::SaveImage(copy.get(), imgId);
    } catch (const DataError& e) {
        Log::Error("Could not save the picture " + imgId + ": " + e.what());
    }
}

engine::Routine LocalDataManager::Save_FB_PLAYER_PICTURE() {
    if (!IsSocialLoggedIn()) co_return;
    std::string playerId = Load_LOCAL_INFO()->player_id.value_or("-1");
    engine::Routine download = Save_FB_PLAYER_PICTURE(playerId);
    co_await std::move(download);
}

engine::Routine LocalDataManager::Save_FB_PLAYER_PICTURE(std::string userId) {
    if (userId == "-1") co_return;
    auto file = PictureFileOf(userId);
    if (!file || CachedPictureUsable(*file)) co_return;
    // (Named routines: GCC 12 mishandles temporaries inside co_await.)
    engine::Routine download = SaveTextureFromUrl(GetUserProfilePicSrc(userId), *file);
    co_await std::move(download);
}

engine::Routine LocalDataManager::Save_FB_PICTURES_ALL() {
    if (!IsSocialLoggedIn()) co_return;
    auto friends = Load_FB_FRIENDS();
    if (!friends || !friends->FB_FRIENDS_Dic) co_return;
    // A copy of the list: the walk takes frames and the record may be saved
    // again meanwhile.
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& [key, item] : *friends->FB_FRIENDS_Dic)
        entries.emplace_back(key, item && item->id ? *item->id : key);
    for (const auto& [key, id] : entries) {
        auto file = PictureFileOf(key);
        if (!file || !IsPictureId(id) || CachedPictureUsable(*file)) continue;
        engine::Routine download = SaveTextureFromUrl(GetUserProfilePicSrc(id), *file);
        co_await std::move(download);
    }
}

engine::Routine LocalDataManager::Save_FB_INVITABLE_PICTURES_ALL() {
    if (!IsSocialLoggedIn()) co_return;
    if (!SaveTool::Exists(FacebookInvitableFriendsKey())) co_return;
    auto friends = Load_FB_INVITABLE_FRIENDS();
    if (!friends || !friends->FB_INVITABLE_FRIENDS_Dic) co_return;
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& [key, item] : *friends->FB_INVITABLE_FRIENDS_Dic)
        if (item && item->url) entries.emplace_back(key, *item->url);
    for (const auto& [key, url] : entries) {
        auto file = PictureFileOf(key);
        if (!file || CachedPictureUsable(*file)) continue;
        engine::Routine download = SaveTextureFromUrl(url, *file);
        co_await std::move(download);
    }
}

engine::Routine LocalDataManager::Save_FB_ALL_PICTURES() {
    engine::Routine player = Save_FB_PLAYER_PICTURE();
    co_await std::move(player);
    engine::Routine friends = Save_FB_PICTURES_ALL();
    co_await std::move(friends);
    engine::Routine invitable = Save_FB_INVITABLE_PICTURES_ALL();
    co_await std::move(invitable);
}

}  // namespace Tarnwick::LocalData
