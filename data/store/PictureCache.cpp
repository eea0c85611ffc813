// The store's profile-picture cache: placeholder pictures and cached
// pictures named by social-network user id (see LocalDataManager.h and
// PictureDownloads.h).
#include <SDL_image.h>

#include "data/store/LocalDataManager.h"
#include "data/store/PictureHeader.h"
#include "engine/core/Files.h"
#include "engine/http/HttpRequest.h"
#include "engine/core/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Tarnwick::LocalData {
namespace {

using engine::Log;
using FZ2::Picture;
using FZ2::SaveTool;

// The login is held weakly, so the picture cache never keeps it alive. Users lock it first, and an
// expired login counts as logged out and gives no token.
struct PictureState {
    std::weak_ptr<ISocialLogin> social;
    std::string graphBaseUrl = "https://graph.facebook.com";
    std::string graphCaFile;  // empty: the system's authorities
};

// The state is built on the first call, so the setters work however early they run.
PictureState& P() {
    static PictureState state;
    return state;
}

struct Placeholder {
    const char* file;
    const char* packed;
};
// The first two names share one packed image. "-1.png" is the file name Load_FB_PICTURE builds for
// the id "-1".
constexpr Placeholder kPlaceholders[] = {
    {"-1.png", "DummyImage/dummy_pollux.png"},
    {"dummy.png", "DummyImage/dummy_pollux.png"},
    {"dummy_friend_1.png", "DummyImage/dummy_friend_1.png"},
    {"dummy_friend_2.png", "DummyImage/dummy_friend_2.png"},
};

Picture DecodePacked(const char* path) {
    auto bytes = engine::Resources::ReadBytes(path);
    if (!bytes) return nullptr;
    // The stream reads straight from bytes without copying, so bytes must stay alive until the
    // decode is done. The 1 passed to IMG_Load_RW makes it close the stream, on failure too.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    return surface ? FZ2::MakePicture(surface) : nullptr;
}

// A placeholder picture, or nullptr when it is missing or cannot be decoded.
Picture TryLoad(const std::string& file) {
    if (!SaveTool::Exists(file, false)) return nullptr;
    try {
        // A decode failure becomes nullptr here, so the placeholder loaders can fall back to the
        // packed copy instead of passing the exception on.
        return SaveTool::LoadImage(file);
    } catch (const DataError& e) {
        Log::Error(std::string("A cached picture could not be decoded: ") + e.what());
        return nullptr;
    }
}

}  // namespace

void LocalDataManager::SetSocialLogin(std::weak_ptr<ISocialLogin> login) { P().social = std::move(login); }
bool LocalDataManager::IsSocialLoggedIn() {
    auto social = P().social.lock();
    return social && social->IsLogin();
}

// Both values are replaced together: a call with only a url also clears an earlier authority file.
void LocalDataManager::SetGraphBaseUrl(std::string url, std::string caFile) {
    P().graphBaseUrl = std::move(url);
    P().graphCaFile = std::move(caFile);
}
const std::string& LocalDataManager::GraphCaFile() { return P().graphCaFile; }
const std::string& LocalDataManager::GraphBaseUrl() { return P().graphBaseUrl; }

void LocalDataManager::CheckFirst_FB_PICTURES() {
    for (const auto& p : kPlaceholders) {
        // Only gaps are filled: a file that exists is left as it is, even if it does not decode. A
        // failed entry is logged and the loop goes on, so the others are still written.
        if (SaveTool::Exists(p.file, false)) continue;
        Picture picture = DecodePacked(p.packed);
        if (!picture) {
            Log::Warning(std::string("No packed placeholder picture ") + p.packed);
            continue;
        }
        try {
            SaveTool::SaveImage(picture.get(), p.file);
        } catch (const DataError& e) {
            Log::Error(std::string("Could not save a placeholder picture: ") + e.what());
        }
    }
}

Picture LocalDataManager::Load_DUMMY_PICTURE() {
    if (auto p = TryLoad("dummy.png")) return p;
    // Also the packed copy, so a deleted placeholder never leaves a hole.
    return DecodePacked("DummyImage/dummy_pollux.png");
}

Picture LocalDataManager::Load_DUMMY_FRIEND_PICTURE() {
    // The choice is made anew on each call, so one friend may get different placeholders over
    // time. It is made once per call, so the saved file and its packed fallback show the same
    // picture.
    const bool second = engine::Random::Shared().Range(0, 2) == 1;
    const char* file = second ? "dummy_friend_2.png" : "dummy_friend_1.png";
    if (auto p = TryLoad(file)) return p;
    return DecodePacked(second ? "DummyImage/dummy_friend_2.png" : "DummyImage/dummy_friend_1.png");
}

Picture LocalDataManager::Load_FB_PICTURE(const std::string& id) {
    const std::string file = id + ".png";
    // The id becomes part of a file name, so it is checked before any file is touched. A refused
    // id still gets a placeholder below.
    if (!IsPictureId(id)) {
        Log::Warning("Refused a picture id that is not a plain id");
    } else if (SaveTool::Exists(file, false)) {
        // The size comes from the header first: a picture too wide (or of an
        // absurd size) is never decoded.
        std::string why;
        if (Picture picture = LoadKeptPicture(file, why)) return picture;
        Log::Warning("The cached picture " + file + " is not kept (" + why + "); it is fetched again");
        // With the file gone, later calls go straight to a placeholder until a new picture is
        // saved. No download is started here.
        engine::DataFolder::Delete(file);
    }
    auto local = Load_LOCAL_INFO();
    if (local->player_id && *local->player_id == id) return Load_DUMMY_PICTURE();
    return Load_DUMMY_FRIEND_PICTURE();
}

Picture LocalDataManager::Load_FB_PLAYER_PICTURE() {
    auto local = Load_LOCAL_INFO();
    // A missing player id is passed on as empty text. It cannot match in the own-picture test, so
    // a placeholder is then a friend one, not "dummy.png".
    return Load_FB_PICTURE(local->player_id.value_or(""));
}

// The base should have no trailing slash, since one is added here. The uid "42" gives the path
// "/42/picture", asking for 50 pixels, the widest picture the downloads save.
std::string LocalDataManager::GetUserProfilePicSrc(const std::string& uid) {
    // The id comes from outside: it is escaped, so it cannot change the
    // address's path or add to its query. The access token is not part of
    // the address (addresses land in logs): the download sends it in its
    // Authorization header (GraphRequestHeaders).
    return P().graphBaseUrl + "/" + engine::UrlEscape(uid) + "/picture?width=50&height=50";
}

std::vector<std::pair<std::string, std::string>> LocalDataManager::GraphRequestHeaders(const std::string& address) {
    const std::string& base = P().graphBaseUrl;
    // A matching prefix is not enough: the next character must be a slash, or a longer host name
    // that merely begins with the base would receive the token. The size test comes first, so that
    // character exists.
    if (base.empty() || address.size() <= base.size() || address.compare(0, base.size(), base) != 0 ||
        address[base.size()] != '/')
        return {};
    std::string token;
    // The token is read afresh for each request. Without one no header is sent at all, rather than
    // an empty bearer value.
    if (auto social = P().social.lock()) token = social->AccessToken();
    if (token.empty()) return {};
    return {{"Authorization", "Bearer " + token}};
}

Picture LocalDataManager::CopyTexture(SDL_Surface* texture) {
    if (!texture) return nullptr;
    // The conversion makes a new surface, so the result does not depend on the caller's texture,
    // which is left untouched.
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(texture, SDL_PIXELFORMAT_RGBA32, 0);
    return copy ? FZ2::MakePicture(copy) : nullptr;
}

engine::GameObject* LocalDataManager::CreateImg(const Picture& img2D, engine::GameObject* go, int idx, float scale,
                                                float posX, float posY, float posZ, int) {
    if (!img2D) return nullptr;
    auto image = engine::Image::Adopt(SDL_ConvertSurfaceFormat(img2D.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!image) return nullptr;
    auto sprite = std::make_shared<engine::Sprite>("ProfilePicture", image, engine::Vec2{0.5f, 0.5f});
    // The object is created only after the image is ready, so a failed conversion leaves no empty
    // object under go.
    engine::GameObject* object = engine::Engine::Instance().CreateObject("ProfilePicture", go);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>(sprite);
    renderer->SetSortingOrder(idx);
    object->SetLocalScale(engine::Vec3{scale, scale, scale});
    object->SetLocalPosition(engine::Vec3{posX, posY, posZ});
    return object;
}

}  // namespace Tarnwick::LocalData
