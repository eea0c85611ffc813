// The picture cache: placeholders, cached pictures and downloads from a
// loopback server.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <atomic>

#include "data/keyvalue/SaveTool.h"
#include "data/store/PictureHeader.h"
#include "engine/core/Harness.h"
#include "engine/core/Random.h"
#include "engine/http/HttpSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "support/DataStoreFixture.h"
#include "support/HttpTestServer.h"

using namespace Tarnwick::LocalData;
using FZ2::SaveTool;
using LDM = LocalDataManager;

namespace {

// Stands in for the social login. The token is a distinctive text so that the tests can look for
// it in headers and logs, and loggedIn is public so that a test can switch it between two calls.
class FakeSocial : public ISocialLogin {
public:
    bool IsLogin() const override { return loggedIn; }
    std::string AccessToken() const override { return "SECRET-TOKEN-42"; }
    bool loggedIn = true;
};

// A PNG of the given width, as the server sends it.
std::string PngBytes(int width, int height = 20) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 100, 50, 255));
    // Encoded in memory: test processes run side by side, and a file in the
    // shared temporary folder would be one they all write and remove.
    std::string bytes(static_cast<size_t>(width) * static_cast<size_t>(height) * 8 + 4096, '\0');
    // The memory stream cannot grow, so the buffer must be large enough beforehand. It has 8 bytes
    // per pixel, twice the raw RGBA size, plus 4096: a 64 x 20 picture gets 14336 bytes. If that
    // were too little, the write would fail and saved would be false.
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    // The last argument 0 leaves the stream open, because its position is needed next to learn how
    // many bytes were written. The stream must therefore be closed by hand after the resize.
    const bool saved = out && IMG_SavePNG_RW(s, out, 0) == 0;
    bytes.resize(saved ? static_cast<size_t>(SDL_RWtell(out)) : 0);
    if (out) SDL_RWclose(out);
    SDL_FreeSurface(s);
    EXPECT_TRUE(saved) << IMG_GetError();
    return bytes;
}

// Writes a blank picture of a chosen width straight into the data folder, as if an earlier run had
// cached it. The caller's surface is still its own after SaveImage and is freed here.
void SavePicture(const std::string& file, int width) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, 10, 32, SDL_PIXELFORMAT_RGBA32);
    SaveTool::SaveImage(s, file);
    SDL_FreeSurface(s);
}

// Joins a stepped engine, an HTTP client and a loopback server. LocalDataManager starts requests
// on the same client that the engine's HttpSystem holds, so downloads advance while the harness is
// stepped.
class PictureCache : public DataStoreFixture {
protected:
    void SetUp() override {
        DataStoreFixture::SetUp();
        harness_ = std::make_unique<engine::Harness>();
        client_ = std::make_shared<engine::HttpClient>();
        harness_->AddSystem(std::make_shared<engine::HttpSystem>(client_));
        social_ = std::make_shared<FakeSocial>();
        LDM::SetSocialLogin(social_);
        LDM::SetPictureHttpClient(client_);
        // Comes last, so the login and the client are already in place when the store starts.
        Boot();
    }
    void TearDown() override {
        // LocalDataManager keeps these objects in static state that outlives the fixture. Unless
        // they are cleared, the next test would start with this one's login, and the client would
        // stay alive after the two resets below.
        LDM::SetSocialLogin({});
        LDM::SetPictureHttpClient({});
        harness_.reset();
        client_.reset();
        DataStoreFixture::TearDown();
    }
    // Runs a routine on the host until it ends, frames stepped in real time
    // (the loopback server answers from its own threads).
    bool RunToEnd(engine::Routine routine) {
        auto handle = harness_->GetEngine().StartRoutine(std::move(routine));
        // The result is false if the routine was still running when the stepping ended, so callers
        // wrap this in ASSERT_TRUE before they look at files or counts.
        return StepUntilReal(*harness_, [&] { return !handle.IsRunning(); });
    }

    // Answered on the server's threads. The server outlives the client:
    // TearDown lets the client go first, closing its kept-alive connections.
    std::atomic<int> hits_{0};
    // Members are destroyed in reverse order, so the server goes before the counter declared above
    // it, which its handlers still increment.
    HttpTestServer server_;
    std::unique_ptr<engine::Harness> harness_;
    std::shared_ptr<engine::HttpClient> client_;
    std::shared_ptr<FakeSocial> social_;
};

}  // namespace

TEST_F(PictureCache, PlaceholdersFromThePackedImages) {
    for (const char* f : {"-1.png", "dummy.png", "dummy_friend_1.png", "dummy_friend_2.png"}) {
        auto p = SaveTool::LoadImage(f);
        EXPECT_EQ(p->w, 50) << f;
    }
    // A player without a social login sees the mascot.
    EXPECT_EQ(LDM::Load_FB_PLAYER_PICTURE()->w, 50);
    // Takes away the first choice, so the second load has to go on to the next placeholder instead
    // of failing or returning null.
    engine::DataFolder::Delete("-1.png");
    EXPECT_TRUE(LDM::Load_FB_PLAYER_PICTURE());  // falls back to dummy.png
}

TEST_F(PictureCache, WidePicturesAreDeletedOnLoad) {
    SavePicture("777.png", 64);
    SavePicture("888.png", 40);
    // Fixes which friend placeholder is drawn. Both are 50 wide, so the width check below holds
    // for either.
    engine::Random::Shared().Seed(3);
    auto p = LDM::Load_FB_PICTURE("777");
    // The load itself removes the 64-wide file and still returns something to show, while the
    // 40-wide picture is kept and returned. Callers therefore never have to handle an empty result
    // for a rejected picture.
    EXPECT_FALSE(SaveTool::Exists("777.png", false));
    EXPECT_EQ(p->w, 50);  // a friend placeholder
    EXPECT_EQ(LDM::Load_FB_PICTURE("888")->w, 40);
}

TEST_F(PictureCache, FriendPlaceholderIsEitherVariant) {
    SDL_Surface* one = SDL_CreateRGBSurfaceWithFormat(0, 11, 11, 32, SDL_PIXELFORMAT_RGBA32);
    // Only variant 1 is replaced, by a picture 11 wide; variant 2 stays 50 wide, so the width
    // tells which one was drawn.
    SaveTool::SaveImage(one, "dummy_friend_1.png");
    SDL_FreeSurface(one);
    int first = 0;
    // The comparison binds before +=, so each draw of variant 1 adds 1. With even odds 200 draws
    // average 100 with a deviation of about 7, and the bounds 60 and 140 lie more than five
    // deviations away, so a fair choice practically never fails.
    for (int i = 0; i < 200; ++i) first += LDM::Load_DUMMY_FRIEND_PICTURE()->w == 11;
    EXPECT_GT(first, 60);
    EXPECT_LT(first, 140);
}

TEST_F(PictureCache, DownloadsKeepOnlySmallPicturesAndNeverLogTheToken) {
    const std::string small = PngBytes(50), wide = PngBytes(64);
    // The route captures the id, which the handler reads as matches[1]. It runs on a server
    // thread, so the pictures are captured by value and the counter is atomic.
    server_.Server().Get(R"(/(\w+)/picture)", [this, small, wide](const httplib::Request& req, httplib::Response& res) {
        ++hits_;
        // The token travels in the header, never in the address.
        EXPECT_FALSE(req.has_param("access_token"));
        EXPECT_EQ(req.get_header_value("Authorization"), "Bearer SECRET-TOKEN-42");
        EXPECT_EQ(req.get_param_value("width"), "50");
        std::string id = req.matches[1];
        if (id == "broken") res.status = 500;
        else res.set_content(id == "wide" ? wide : small, "image/png");
    });
    ASSERT_TRUE(server_.Start());
    LDM::SetGraphBaseUrl(server_.Url(""));
    FB_FRIENDS friends;
    // The dictionary is optional and has to be created before entries can be added. The reference
    // points into friends, so friends must stay in place while it is used.
    auto& dic = friends.FB_FRIENDS_Dic.emplace();
    // "broken" stands before "222" so that a server error in the middle proves that the walk
    // carries on with the remaining friends.
    for (const char* id : {"111", "wide", "broken", "222"}) dic.Add(id, FB_FRIENDS_ITEM{id, "n", "f", "u"});
    LDM::Save_FB_FRIENDS(friends);

    engine::LogCapture log;
    ASSERT_TRUE(RunToEnd(LDM::Save_FB_PICTURES_ALL()));
    EXPECT_TRUE(SaveTool::Exists("111.png", false));
    EXPECT_TRUE(SaveTool::Exists("222.png", false));
    EXPECT_FALSE(SaveTool::Exists("wide.png", false));
    EXPECT_FALSE(SaveTool::Exists("broken.png", false));
    // One request for each of the four friends: a refused or failed picture is not retried within
    // the same walk.
    EXPECT_EQ(hits_, 4);
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("SECRET-TOKEN-42"), std::string::npos) << line.text;
    EXPECT_TRUE(log.Contains("wide.png"));

    // Cached pictures are not fetched again.
    ASSERT_TRUE(RunToEnd(LDM::Save_FB_PICTURES_ALL()));
    // The second walk asks again for "wide" and "broken", which left no file, and skips "111" and
    // "222": 4 + 2 = 6.
    EXPECT_EQ(hits_, 6);  // only the two that were not kept
    // Counts must return to zero after failures too; an entry left behind would make its picture
    // look as if it were still being fetched.
    EXPECT_EQ(LDM::PictureDownloadsInFlight(), 0u);
}

TEST_F(PictureCache, TwoWalksDoNotFetchTheSamePicture) {
    const std::string small = PngBytes(30);
    server_.Server().Get(R"(/(\w+)/picture)", [this, small](const httplib::Request&, httplib::Response& res) {
        ++hits_;
        res.set_content(small, "image/png");
    });
    ASSERT_TRUE(server_.Start());
    LDM::SetGraphBaseUrl(server_.Url(""));
    FB_FRIENDS friends;
    auto& dic = friends.FB_FRIENDS_Dic.emplace();
    for (const char* id : {"1", "2", "3"}) dic.Add(id, FB_FRIENDS_ITEM{id, "n", "f", "u"});
    LDM::Save_FB_FRIENDS(friends);
    // The walk over all pictures takes the player's id from the local info, so it must be saved
    // before the routines start.
    auto local = LDM::Load_LOCAL_INFO();
    local->player_id = "9";
    LDM::Save_LOCAL_INFO(local, true);

    // Both routines start before the harness is stepped, so their walks overlap. The first covers
    // the player and the friends, the second the friends alone; without sharing there would be 4 +
    // 3 = 7 requests.
    auto a = harness_->GetEngine().StartRoutine(LDM::Save_FB_ALL_PICTURES());
    auto b = harness_->GetEngine().StartRoutine(LDM::Save_FB_PICTURES_ALL());
    // Either walk may end first, so both handles are checked before the hits are counted.
    ASSERT_TRUE(StepUntilReal(*harness_, [&] { return !a.IsRunning() && !b.IsRunning(); }));
    EXPECT_EQ(hits_, 4);  // 1, 2, 3 and the player's 9, each once
    for (const char* f : {"1.png", "2.png", "3.png", "9.png"}) EXPECT_TRUE(SaveTool::Exists(f, false)) << f;
}

TEST_F(PictureCache, InvitableFriendsUseTheirOwnAddressAndLoggedOutFetchesNothing) {
    const std::string small = PngBytes(20);
    server_.Server().Get("/inv.png", [this, small](const httplib::Request&, httplib::Response& res) {
        ++hits_;
        res.set_content(small, "image/png");
    });
    ASSERT_TRUE(server_.Start());
    FB_INVITABLE_FRIENDS inv;
    // The last field is the picture's own address. It leads to a route without an id, so a hit
    // there shows that the address was used as stored, while the file is still named after the id.
    inv.FB_INVITABLE_FRIENDS_Dic.emplace().Add("55", FB_FRIENDS_ITEM{"55", "n", "f", server_.Url("/inv.png")});
    LDM::Save_FB_INVITABLE_FRIENDS(inv);
    social_->loggedIn = false;
    ASSERT_TRUE(RunToEnd(LDM::Save_FB_ALL_PICTURES()));
    // The login is checked before anything is sent. The same stored friend is fetched once
    // loggedIn is true, so the zero cannot come from missing data.
    EXPECT_EQ(hits_, 0);
    social_->loggedIn = true;
    ASSERT_TRUE(RunToEnd(LDM::Save_FB_INVITABLE_PICTURES_ALL()));
    EXPECT_EQ(hits_, 1);
    EXPECT_TRUE(SaveTool::Exists("55.png", false));
}

TEST_F(PictureCache, StoppedDownloadSavesNothingAndReleasesTheRequest) {
    server_.Server().Get("/slow.png", [this](const httplib::Request&, httplib::Response& res) {
        // Keeps the answer back so that the request is certain to be open while the routine is
        // stopped. Without the hold a quick reply could finish the download first.
        server_.Hold(std::chrono::seconds(5));
        res.set_content(PngBytes(10), "image/png");
    });
    ASSERT_TRUE(server_.Start());
    auto handle = harness_->GetEngine().StartRoutine(LDM::SaveTextureFromUrl(server_.Url("/slow.png"), "slow.png"));
    // The routine needs some frames before its request counts as in flight. After Stop, two more
    // frames are enough for the count to drop, although the server has not answered yet.
    harness_->Step(5);
    EXPECT_EQ(LDM::PictureDownloadsInFlight(), 1u);
    handle.Stop();
    harness_->Step(2);
    EXPECT_EQ(LDM::PictureDownloadsInFlight(), 0u);
    // Lets the handler go before the last steps, so that a late answer has the chance to arrive
    // and must still leave no file. It also spares the teardown a wait for the rest of the hold.
    server_.ReleaseHeld();
    harness_->Step(5);
    EXPECT_FALSE(SaveTool::Exists("slow.png", false));
}

TEST_F(PictureCache, CreateImgShowsThePictureUnderItsParent) {
    auto* parent = harness_->CreateObject("FriendBox");
    // Without a picture no object is made, and the caller gets null even though the parent is
    // valid.
    EXPECT_EQ(LDM::CreateImg(nullptr, parent, 3, 1.0f, 0, 0, 0, 0), nullptr);
    auto picture = LDM::Load_DUMMY_PICTURE();
    auto* img = LDM::CreateImg(picture, parent, 7, 0.5f, 1.0f, 2.0f, -0.1f, 0);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->Parent(), parent);
    auto* renderer = img->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->SortingOrder(), 7);
    // The sprite keeps its 50 pixels at a scale of 0.5; the scale acts on the object, not on the
    // picture data.
    EXPECT_EQ(renderer->GetSprite()->PixelWidth(), 50);
    EXPECT_FLOAT_EQ(img->LocalScale().x, 0.5f);
    EXPECT_FLOAT_EQ(img->LocalPosition().y, 2.0f);
}

TEST_F(PictureCache, DamagedCachedPictureIsFetchedAgain) {
    const std::string good = PngBytes(40);
    server_.Server().Get(R"(/(\w+)/picture)", [this, good](const httplib::Request&, httplib::Response& res) {
        ++hits_;
        res.set_content(good, "image/png");
    });
    ASSERT_TRUE(server_.Start());
    LDM::SetGraphBaseUrl(server_.Url(""));
    FB_FRIENDS friends;
    auto& dic = friends.FB_FRIENDS_Dic.emplace();
    for (const char* id : {"31", "32", "33", "34"}) dic.Add(id, FB_FRIENDS_ITEM{id, "n", "f", "u"});
    LDM::Save_FB_FRIENDS(friends);
    // Cut short, empty, junk, and a good one that stays.
    engine::DataFolder::WriteText("31.png", good.substr(0, good.size() / 2));
    // The files exist under the right names, so a walk that asked only for existence would skip
    // them. The half picture is the hardest case, since it begins like a proper PNG and only the
    // missing rest gives it away.
    engine::DataFolder::WriteText("32.png", "");
    engine::DataFolder::WriteText("33.png", "<html>not a picture</html>");
    engine::DataFolder::WriteText("34.png", good);

    engine::LogCapture log;
    ASSERT_TRUE(RunToEnd(LDM::Save_FB_PICTURES_ALL()));
    // One request for each of the three damaged files. "34" is sound and must not be fetched
    // again.
    EXPECT_EQ(hits_, 3);
    for (const char* id : {"31", "32", "33", "34"}) {
        auto picture = LDM::Load_FB_PICTURE(id);
        ASSERT_TRUE(picture) << id;
        // The server's picture is 40 wide and the placeholders 50, so the width shows which one
        // was returned.
        EXPECT_EQ(picture->w, 40) << id;  // the real picture, not a placeholder
    }
    EXPECT_TRUE(log.Contains("fetching it again", engine::LogLevel::Warning));
    // The player's own picture too.
    engine::DataFolder::WriteText("9.png", "broken");
    ASSERT_TRUE(RunToEnd(LDM::Save_FB_PLAYER_PICTURE("9")));
    EXPECT_EQ(hits_, 4);
    EXPECT_EQ(LDM::Load_FB_PICTURE("9")->w, 40);
}

TEST_F(PictureCache, AbsurdPictureSizesAreRefusedFromTheHeader) {
    // A valid PNG start that announces 60000 x 60000 pixels, no image data.
    std::string huge = PngBytes(10).substr(0, 33);
    // PNG stores numbers with the high byte first: 60000 is 0xEA60 and becomes 00 00 EA 60. The 33
    // bytes kept are the 8-byte signature and the 25-byte header chunk, with the width at offset
    // 16 and the height at 20.
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) huge[at + static_cast<size_t>(i)] = static_cast<char>(v >> (24 - 8 * i));
    };
    put32(16, 60000);
    put32(20, 60000);
    // The header's checksum was not recomputed after the change, so the size has to be read
    // without relying on it. Decoding such a picture at 4 bytes per pixel would take about 14.4
    // GB, which is why the size must be known first.
    auto size = ReadPictureSize(reinterpret_cast<const uint8_t*>(huge.data()), huge.size());
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 60000);
    // Only 20 wide, so it passes a width check; the height has to be limited on its own.
    const std::string tall = PngBytes(20, 5000);
    // These handlers refer to the local texts instead of copying them. That requires the header
    // changes to be finished before the server starts and both downloads to end before the test
    // returns.
    server_.Server().Get("/huge.png", [&](const httplib::Request&, httplib::Response& res) { res.set_content(huge, "image/png"); });
    server_.Server().Get("/tall.png", [&](const httplib::Request&, httplib::Response& res) { res.set_content(tall, "image/png"); });
    ASSERT_TRUE(server_.Start());
    engine::LogCapture log;
    ASSERT_TRUE(RunToEnd(LDM::SaveTextureFromUrl(server_.Url("/huge.png"), "70.png")));
    ASSERT_TRUE(RunToEnd(LDM::SaveTextureFromUrl(server_.Url("/tall.png"), "71.png")));
    EXPECT_FALSE(SaveTool::Exists("70.png", false));
    EXPECT_FALSE(SaveTool::Exists("71.png", false));
    EXPECT_TRUE(log.Contains("60000 pixels wide"));
    EXPECT_TRUE(log.Contains("5000 pixels"));
    // The same in the cache: deleted on its first load, never decoded.
    engine::DataFolder::WriteText("72.png", huge);
    // The caller still gets a picture to show, and the file is removed, so a later load does not
    // meet it again.
    EXPECT_TRUE(LDM::Load_FB_PICTURE("72"));  // a placeholder
    EXPECT_FALSE(SaveTool::Exists("72.png", false));
}

TEST_F(PictureCache, IdsFromOutsideNeverMakePathsOrChangeTheAddress) {
    // Answers on any path, so a request that went out under an unexpected address would still be
    // counted.
    server_.Server().Get(R"(/.*)", [this](const httplib::Request&, httplib::Response& res) {
        ++hits_;
        res.set_content(PngBytes(30), "image/png");
    });
    ASSERT_TRUE(server_.Start());
    LDM::SetGraphBaseUrl(server_.Url(""));
    FB_FRIENDS friends;
    auto& dic = friends.FB_FRIENDS_Dic.emplace();
    for (const char* id : {"sub/41", "../42", "..", ".hidden", "a\\b", "44"}) dic.Add(id, FB_FRIENDS_ITEM{id, "n", "f", "u"});
    // The dictionary key "45" is plain, but the id inside the entry is not. Since only "44" may be
    // fetched, the entry's own id has to be checked and not just its key.
    dic.Add("45", FB_FRIENDS_ITEM{"45?width=5000&access_token=x", "n", "f", "u"});
    LDM::Save_FB_FRIENDS(friends);
    engine::LogCapture log;
    ASSERT_TRUE(RunToEnd(LDM::Save_FB_PICTURES_ALL()));
    EXPECT_EQ(hits_, 1);  // only "44"
    EXPECT_TRUE(SaveTool::Exists("44.png", false));
    // Looks at the disk directly, including the folder above the data folder, because "../42"
    // would have put its file there.
    EXPECT_FALSE(std::filesystem::exists(folder_->Path() / "sub"));
    EXPECT_FALSE(std::filesystem::exists(folder_->Path().parent_path() / "42.png"));
    EXPECT_TRUE(log.Contains("not a plain id", engine::LogLevel::Warning));
    // The file name is checked here too, whoever passes it. The routine ends normally without
    // sending a request, so the hit count stays at 1.
    for (const char* bad : {"sub/41", "../x", "a/b.png"}) {
        ASSERT_TRUE(RunToEnd(LDM::SaveTextureFromUrl(server_.Url("/x.png"), bad)));
    }
    EXPECT_EQ(hits_, 1);
    // Whatever an id holds, it stays one path segment; the token is not in the address.
    EXPECT_EQ(LDM::GetUserProfilePicSrc("45?width=5000&x=/y"),
              server_.Url("") + "/45%3Fwidth%3D5000%26x%3D%2Fy/picture?width=50&height=50");
    // Only an address of the graph service gets the token's header.
    ASSERT_EQ(LDM::GraphRequestHeaders(LDM::GetUserProfilePicSrc("44")).size(), 1u);
    EXPECT_EQ(LDM::GraphRequestHeaders(LDM::GetUserProfilePicSrc("44"))[0].second, "Bearer SECRET-TOKEN-42");
    EXPECT_TRUE(LDM::GraphRequestHeaders("https://elsewhere.example/44.png").empty());
    // This address begins with the exact base text but goes on without a slash, which makes it a
    // different host. Comparing only the beginning would match it, so the base must be followed by
    // a path before the token is added.
    EXPECT_TRUE(LDM::GraphRequestHeaders(server_.Url("") + "evil.example/x").empty());
}
