/*
 * Runs the real world map scene headlessly and checks what it shows and saves: balls, gates,
 * scrolling, stage pictures, popups, the HUD, friends' pictures and network answers. A fixture
 * installs the map's services and a popup manager whose level-flow popups only write their
 * openings to a journal. A test first writes its saved data and static state, then enters the map,
 * since the scene reads these as it is built. From there it drives the map with touches, direct
 * scroller calls or handlers and steps frames or advances time before it looks at the result.
 * Tests that go through several cases enter the map again for a new profile, which replaces the
 * pointers into the scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include <unistd.h>
#include <string>
#include <vector>

#include "app/popups/PopupBase.h"
#include "app/popups/PopupConstants.h"
#include "app/popups/PopupLayerComponent.h"
#include "app/popups/PopupManager.h"
#include "app/popups/ShellPopupTemplates.h"
#include "app/scenes/ManagerSystemComponents.h"
#include "app/scenes/SceneManager.h"
#include "app/scenes/Scenes.h"
#include "app/settings/GameStartDatas.h"
#include "app/settings/PoolUtils.h"
#include "app/settings/StaticSet.h"
#include "app/state/GameStartDataSetter.h"
#include "app/state/IRVManager.h"
#include "board/core/GamePlayDatas.h"
#include "data/keyvalue/SaveTool.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/input/InputDriver.h"
#include "engine/render/Host.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLoad.h"
#include "map/MapServices.h"
#include "map/flow/LevelStartPopupPayload.h"
#include "map/flow/Popup_Levelstart.h"
#include "map/camera/Camera3DScroller.h"
#include "map/dev/Cheat_Root.h"
#include "map/hud/WorldMapEffectManager.h"
#include "map/rules/GameUtilsForWorldMap.h"
#include "map/hud/TextPrinterForWorldMap.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteRenderer.h"
#include "map/scene/WorldMap.h"
#include "map/scene/WorldMapScene.h"
#include "map/stage/Gate_X.h"
#include "map/stage/LevelBall_X.h"
#include "map/stage/Stage_X.h"
#include "map/stage/WorldMapSetter.h"
#include "map/timers/GameMapVersionManager.h"
#include "net/login/Protocol_m_json_gameinfo.h"
#include "engine/http/HttpSystem.h"
#include "engine/render/Canvas.h"
#include "map/flow/Popup_Update.h"
#include "net/social/SocialAccountChooser.h"
#include "net/login/Protocol_m_json_version.h"
#include "net/queue/NetworkManager.h"
#include "support/NetQueueRig.h"
#include "support/StandinServer.h"
#include "data/records/VersionRecords.h"
#include "map/flow/GateKeyCheck.h"
#include "support/MapTestFixture.h"

using namespace FZ2;
using Tarnwick::LocalData::LocalDataManager;
namespace LD = Tarnwick::LocalData;

namespace {

// Stands in for the popups of the level flow: records that it opened and
// with which level.
class OpenedPopup : public PopupBase, public IPopupEnterState {
public:
    // Static because the pool's template builds the popup and has no way to hand it the fixture.
    // It is null outside a running test, and an opening is then simply not recorded.
    static inline std::vector<std::string>* journal = nullptr;
    // Writes the object's name and, if the argument holds a LevelStartPopupPayload, a space and
    // its level, so a start popup for level 3 ends in " 3". The pointer form of any_cast gives
    // null for another type instead of throwing, so popups with other arguments record just their
    // name.
    void OnEnterState(const std::any& argument) override {
        std::string text = GetGameObject()->Name();
        if (const auto* payload = std::any_cast<LevelStartPopupPayload>(&argument)) text += " " + std::to_string(payload->level);
        if (journal) journal->push_back(text);
    }
};

// Shared setup for the map tests: the services the scene looks up, a simulated finger, the popup
// journal and shortcuts to the loaded map. Each test gets a fresh instance, but saved values and
// statics live outside it, so SetUp puts the ones these tests depend on back to a known start.
class WorldMapSceneTest : public MapTestFixture {
protected:
    // Everything the scene needs has to be in place before a test loads it, so services, popups
    // and scene registrations come here and the load itself is left to EnterMap or the test. The
    // base fixture goes first, as H() is used from the next line on.
    void SetUp() override {
        MapTestFixture::SetUp();
        input_ = std::make_unique<engine::InputDriver>(H());
        MapServices::Install();
        // Fills GameStartDatas::JSONMapPositionData. With a fatal failure on the following check
        // googletest skips the test body but still runs TearDown, which copes because resetting an
        // empty pointer does nothing.
        GameStartDataSetter().SetMapPositionData();
        ASSERT_TRUE(GameStartDatas::JSONMapPositionData) << "the packed layout is read";
        // Shared between the fixture and the service container, so a test can ask the same manager
        // the game uses which scene is current.
        scenes_ = std::make_shared<Game::SceneManager>();
        Voxtel::Manager::Instance()->AddInstance(Voxtel::TypeKey::Of<Game::SceneManager>(),
                                                 Voxtel::ServiceInstance::Owned<Game::SceneManager>(scenes_));
        auto* kept = H().CreateObject("PersistentManagerSystem");
        // The popup manager holds only a weak reference to the layer. The layer's object must
        // therefore outlive scene loads, or the manager would lose it as soon as a test loads the
        // map.
        kept->KeepAcrossScenes();
        layer_ = PopupLayerComponent::Create(kept);
        // The callback looks the connectivity service up on every call instead of keeping it, so a
        // service bound or replaced later counts. With no service it answers offline.
        popups_ = std::make_shared<PopupManager>(engine::WeakRef<PopupLayerComponent>(layer_), [] {
            auto connectivity = Voxtel::Manager::Get<FZ2::IRVManager>();
            return connectivity && connectivity->IsOnline();
        });
        Voxtel::Manager::Instance()->AddInstance(Voxtel::TypeKey::Of<PopupManager>(),
                                                 Voxtel::ServiceInstance::Owned<PopupManager>(popups_));
        ShellPopupTemplates::Register();
        OpenedPopup::journal = &opened_;
        // These names get recording popups in place of the real ones. RateMe is left out on
        // purpose: one test adds it, another needs a build without it.
        for (const char* name : {PopupConstants::LevelStart, PopupConstants::LifeStore, PopupConstants::ComingSoon})
            RegisterOpenedPopup(name);
        Game::SceneBuilder::RegisterScenes(H().GetEngine().Scenes());
        // Statics survive from one test to the next in the same process, so the level played last
        // and the entry state are reset before any map is entered.
        GamePlayDatas::currentPlayLevel = 0;
        GameStartDatas::currentWorldMapState = WorldMapState::IDLE;
        // Marks the direct start of level 1 as already used. Without it a level 1 profile would
        // leave the map for the game scene at once; the tests of that start delete the flag again.
        SaveTool::Save(StaticSet::WAS_DIRECT_PLAY, true);
    }
    void TearDown() override {
        // No decode is left running or held back for the next test.
        engine::SpriteLoad::HoldWorkers(false);
        engine::SpriteLoad::WaitForAll();
        // Cut before the popups go, so that nothing can write to opened_ from here on. The driver
        // and the view were built on H(), so they are let go before the base fixture's own
        // teardown.
        OpenedPopup::journal = nullptr;
        popups_.reset();
        input_.reset();
        view_.reset();
        MapTestFixture::TearDown();
    }

    // A popup of this build that records its openings.
    static void RegisterOpenedPopup(const char* name) {
        // Both pools get the template, and only where the name is still free: a template that is
        // already there stays, and calling this again changes nothing.
        for (engine::Pool* pool : {&PoolUtils::GetGeneralPool(), &PoolUtils::GetEventPool()})
            if (!pool->HasTemplate(name))
                pool->RegisterTemplate(name, [](engine::GameObject& root) { root.AddComponent<OpenedPopup>(); });
    }
    // Loads the saved games, creates the record and its dictionary if they are missing, stores the
    // item under the level written as text and saves the whole record. The item is a new one with
    // only star_point set, so other levels keep their entries while this level's other fields fall
    // back to their defaults.
    void SetStars(int32_t level, const char* stars) {
        auto games = LocalDataManager::Load_USER_GAME();
        if (!games) games = std::make_shared<LD::USER_GAME>();
        if (!games->USER_GAME_Dic) games->USER_GAME_Dic.emplace();
        LD::USER_GAME_ITEM item;
        item.star_point = stars;
        games->USER_GAME_Dic->Set(std::to_string(level), item);
        LocalDataManager::Save_USER_GAME(games);
    }
    // Loads the scene and gives it three frames to settle before looking up its parts. It can be
    // called again in one test: each load makes new objects, and the three pointers then lead to
    // the new map. Saved data and GameStartDatas values must be written before the call.
    void EnterMap() {
        ASSERT_TRUE(H().GetEngine().Scenes().LoadNow("WorldMap"));
        H().Step(3);
        map_ = Find<WorldMap>();
        setter_ = Find<WorldMapSetter>();
        scroller_ = Find<Camera3DScroller>();
        ASSERT_TRUE(map_ && setter_ && scroller_);
    }
    // Levels count from 1 and sit ten to a stage. Level 20 gives stage (20 - 1) / 10 + 1 = 2 and
    // index 9, level 21 gives stage 3 and index 0. The result is null when that stage is not
    // loaded, which depends on where the map is scrolled.
    LevelBall_X* Ball(int32_t level) {
        Stage_X* stage = setter_->StageOf((level - 1) / 10 + 1);
        return stage ? stage->levelBalls[static_cast<size_t>((level - 1) % 10)].Get() : nullptr;
    }
    // Writes a PNG only if the environment variable names a folder. view_ is touched only then, so
    // a test must have made its view before it calls this.
    void Shot(const std::string& name) {
        if (const char* dir = std::getenv("FRIMPO_SHOTS_DIR")) view_->SavePng(std::string(dir) + "/" + name + ".png");
    }

    // A ball's place on the screen, through the map's camera.
    engine::Vec2 ScreenOf(LevelBall_X* ball) {
        // The result holds for the current scroll position only, so it has to be worked out again
        // once the map has moved.
        engine::Camera* camera = scroller_->camera3D.Get();
        const engine::Vec3 p = camera->WorldToScreenPoint(ball->GetGameObject()->Position());
        return {p.x, p.y};
    }

    // Not owned here: it belongs to the object that is kept across scenes.
    PopupLayerComponent* layer_ = nullptr;
    std::shared_ptr<PopupManager> popups_;
    // One entry per recorded opening, oldest first. Tests read front() for what an arrival opened
    // first and back() for the latest.
    std::vector<std::string> opened_;
    // Empty until a test needs rendered frames.
    std::unique_ptr<engine::HeadlessView> view_;
    std::unique_ptr<engine::InputDriver> input_;
    std::shared_ptr<Game::SceneManager> scenes_;
    // This and the two pointers below lead into the loaded scene without owning anything. They are
    // valid from EnterMap until the next scene load, after which they may at most be compared.
    WorldMap* map_ = nullptr;
    WorldMapSetter* setter_ = nullptr;
    Camera3DScroller* scroller_ = nullptr;
};

}  // namespace

// The player stands at level 21, the first ball of stage 3. Zone 1 is saved as open and zone 2 as
// closed, so the gate at the end of stage 2 lies between ball 20 and ball 21.
TEST_F(WorldMapSceneTest, BallsShowStarsModesAndOpenStateAndAClosedGateHoldsTheNextBall) {
    SetProfile(21);
    SetZone(1, "1");
    SetZone(2, "0");
    SetStars(1, "3");
    SetStars(2, "2");
    SetStars(5, "1");
    EnterMap();
    ASSERT_TRUE(Ball(1) && Ball(20) && Ball(21));
    // Takes the highest active star object, so it gives 3 whether the three are lit together or
    // only the last one is, and 0 when none is active.
    auto starsShown = [](LevelBall_X* ball) {
        int shown = 0;
        for (size_t i = 0; i < 3; ++i)
            if (ball->_starObjects[i].Get()->ActiveSelf()) shown = static_cast<int>(i) + 1;
        return shown;
    };
    EXPECT_EQ(starsShown(Ball(1)), 3);
    EXPECT_EQ(starsShown(Ball(2)), 2);
    EXPECT_EQ(starsShown(Ball(5)), 1);
    // Level 3 has no saved item, which has to read as no stars although its neighbours have some.
    EXPECT_EQ(starsShown(Ball(3)), 0);
    EXPECT_TRUE(Ball(1)->IsOpen());
    EXPECT_TRUE(Ball(20)->IsOpen());
    // Standing before the closed gate of zone 2: ball 21 stays grey.
    EXPECT_FALSE(Ball(21)->IsOpen());
    EXPECT_TRUE(Ball(21)->_unavailableLevelObject.Get()->ActiveSelf());
    EXPECT_FALSE(Ball(21)->_normalLevelImageObject.Get()->ActiveSelf());
    EXPECT_FALSE(Ball(30)->IsOpen());
    // Level 20 is a boss level in the generated set: its ball shows the boss picture.
    EXPECT_TRUE(Ball(20)->_bossLevelImageObject.Get()->ActiveSelf());
    EXPECT_EQ(Ball(21)->_levelText.Get()->Text(), "21");
    // StageOf may give null for a stage that is not loaded, and a stage may lack a gate; both are
    // asserted before the gate is followed.
    Stage_X* stage2 = setter_->StageOf(2);
    ASSERT_TRUE(stage2 && stage2->gate.Get());
    EXPECT_FALSE(stage2->gate.Get()->IsOpen());
    EXPECT_TRUE(setter_->StageOf(1)->gate.Get()->IsOpen());
    EXPECT_TRUE(map_->IsPlayerPictureShown());
}

TEST_F(WorldMapSceneTest, InstallingTwiceBuildsTheMapOnce) {
    MapServices::Install();  // the fixture installed once already
    MapServices::Install();
    SetProfile(95);
    EnterMap();
    size_t maps = 0, scrollers = 0, printers = 0;
    // Goes through all root objects and adds up the matches, because Find returns a single object
    // and could not tell one map from two.
    for (engine::GameObject* root : H().GetEngine().Scenes().Active().RootObjects()) {
        maps += root->GetComponentsInChildren<WorldMap>(true).size();
        scrollers += root->GetComponentsInChildren<Camera3DScroller>(true).size();
        printers += root->GetComponentsInChildren<TextPrinterForWorldMap>(true).size();
    }
    EXPECT_EQ(maps, 1u);
    EXPECT_EQ(scrollers, 1u);
    EXPECT_EQ(printers, 1u);
}

TEST_F(WorldMapSceneTest, TheWindowOfStagesFollowsTheViewStage) {
    SetProfile(95);
    EnterMap();
    // Sets the view stage by hand and calls LoadStage, which tests the window without any
    // scrolling. The upper edge expected is the view stage plus five: 15 at 10, then 16 at 11.
    setter_->currentViewStage = 10;
    setter_->LoadStage();
    for (int s = 9; s <= 15; ++s) EXPECT_TRUE(setter_->StageOf(s)) << s;
    setter_->currentViewStage = 11;
    setter_->LoadStage();
    EXPECT_TRUE(setter_->StageOf(16));
    // Stage 5 is six below the view stage 11 and has to be gone. Stage 9 would be six below only
    // at 15, so it is still loaded here.
    EXPECT_FALSE(setter_->StageOf(5));
    EXPECT_FALSE(setter_->StageOf(17));
    EXPECT_TRUE(setter_->StageOf(9)) << "stage 9 stays until the view reaches 15";
    // Stage 48 reuses the layout of art stage 4.
    EXPECT_EQ(GameUtilsForWorldMap::ChangeStageCosiderAutoUpgrade_WorldMap(48), 4);
    // Heights 1 and 6 lie in neighbouring stages, while the bottom at 0 still belongs to stage 1.
    EXPECT_EQ(Camera3DScroller::ViewStageFor(0.0f), 1);
    EXPECT_EQ(Camera3DScroller::ViewStageFor(1.0f), 2);
    EXPECT_EQ(Camera3DScroller::ViewStageFor(6.0f), 3);
}

// Dragged up across a dozen stages and back down, the map decodes the
// pictures of the stages in view and of the next stage either way, and no
// others: every stage drawn on the screen has its picture, the next ones
// have theirs or are decoding them off the main thread, and every picture
// held belongs to a stage from one below the view stage to one above the
// view.
TEST_F(WorldMapSceneTest, ScrollingHoldsOnlyThePicturesInViewAndTheNextOnes) {
    SetProfile(95);
    // Level 95 is on stage (95 - 1) / 10 + 1 = 10, so the gates of zones 1 to 9 lie behind the
    // player and are saved as open.
    for (int z = 1; z < 10; ++z) SetZone(z, "1");
    EnterMap();
    view_ = std::make_unique<engine::HeadlessView>(H());
    engine::Camera* camera = scroller_->camera3D.Get();
    ASSERT_TRUE(camera);
    // Whether a stage's picture reaches into the 640 x 960 frame.
    const auto onScreen = [camera](Stage_X* stage) {
        // Projects points 2.6 units below and above the stage's centre and asks whether the span
        // between them overlaps 0 to 960. Taking max and min keeps the test right whichever end
        // lands higher, and a stage that merely touches an edge counts as outside.
        const engine::Vec3 centre = stage->GetGameObject()->Position();
        const float low = camera->WorldToScreenPoint({centre.x, centre.y - 2.6f, centre.z}).y;
        const float high = camera->WorldToScreenPoint({centre.x, centre.y + 2.6f, centre.z}).y;
        return std::max(low, high) > 0.0f && std::min(low, high) < 960.0f;
    };
    // Asks the sprite cache by name, independent of what the stages report. The names count from
    // 0, so the 47 pictures run from 0 to 46.
    const auto heldPictures = [] {
        std::set<int> held;
        for (int i = 0; i < 47; ++i)
            if (engine::Sprites::IsHeld("StageBackground_" + std::to_string(i))) held.insert(i);
        return held;
    };
    // Far more than the map's height; the scroller stops at its lower bound, so the drag starts
    // from the same place whatever stage the profile opened on.
    scroller_->MoveCamera3D(-100.0f);  // to the bottom of the map
    H().Step(2);
    // The workers are held back while dragging, so that what each frame
    // sees does not hang on the threads' timing: the next stages stay in
    // flight until they come into view and take their pictures at once.
    engine::SpriteLoad::HoldWorkers(true);
    int frames = 0, mostHeld = 0, framesLoading = 0;
    std::set<int> viewStagesSeen;
    // 520 frames of 0.12 units are 62.4 units up, then the same distance down. The frame count
    // runs on across both legs.
    for (float step : {0.12f, -0.12f}) {
        for (int i = 0; i < 520; ++i, ++frames) {
            scroller_->MoveCamera3D(step);
            H().Step();
            // Read after the step, so that the checks compare the stages with the view stage this
            // same frame left behind.
            const int32_t v = setter_->currentViewStage;
            viewStagesSeen.insert(v);
            // Picture indices this frame may hold. They come from _fixedStage - 1 and not from the
            // stage's number, because the pictures are counted from 0 and a high stage can reuse
            // the art of a lower one.
            std::set<int> allowed;
            for (auto& [number, ref] : setter_->stageList) {
                Stage_X* stage = ref.Get();
                if (!stage) continue;
                const bool picture = stage->imgMap_SpriteRenderer.Get()->GetSprite() != nullptr;
                if (onScreen(stage)) {
                    EXPECT_TRUE(picture) << "stage " << number << " is in view without its picture, view stage " << v;
                }
                // With view stage 5, stages 5 to 8 must have their pictures, 4 and 9 may have them
                // or still be loading them, and every other loaded stage must have neither. That
                // makes six pictures at most, the limit checked for mostHeld at the end.
                if (number >= v && number <= v + 3) {
                    EXPECT_TRUE(picture) << "stage " << number << ", view stage " << v;
                } else if (number == v - 1 || number == v + 4) {
                    // The next stage either way: decoded off the main thread.
                    EXPECT_TRUE(picture || stage->PictureLoading()) << "stage " << number << ", view stage " << v;
                    // Counts stages, not frames: a frame in which both neighbours are loading adds
                    // two. The test only needs the total to be above zero, as proof that loading
                    // in the background took place at all.
                    if (stage->PictureLoading()) ++framesLoading;
                } else {
                    EXPECT_FALSE(picture || stage->PictureLoading()) << "stage " << number << ", view stage " << v;
                }
                if (number >= v - 1 && number <= v + 4) allowed.insert(stage->_fixedStage - 1);
            }
            const std::set<int> held = heldPictures();
            // A subset test and not an equality, since a picture still being decoded is allowed
            // but not yet held. std::includes needs both ranges sorted, which std::set provides.
            EXPECT_TRUE(std::includes(allowed.begin(), allowed.end(), held.begin(), held.end()))
                << "a picture outside the view and the next stages is held, view stage " << v;
            mostHeld = std::max(mostHeld, static_cast<int>(held.size()));
            // Stops at the first bad frame, otherwise one mistake would repeat its message over up
            // to 1040 frames. The workers are still held back at this point, and TearDown lets
            // them go.
            if (::testing::Test::HasFailure()) return;
        }
    }
    // Let go, the workers decode the next stages' pictures, taken the frame
    // after.
    engine::SpriteLoad::HoldWorkers(false);
    // Has to come after the release: the decodes it waits for could not finish while the workers
    // are held.
    engine::SpriteLoad::WaitForAll();
    H().Step();
    // Only stages whose picture should be shown are judged; the others in the list are loaded
    // without one.
    for (auto& [number, ref] : setter_->stageList)
        if (Stage_X* stage = ref.Get(); stage && setter_->IsPictureShown(number)) {
            EXPECT_FALSE(stage->PictureLoading()) << "stage " << number;
            EXPECT_TRUE(stage->imgMap_SpriteRenderer.Get()->GetSprite()) << "stage " << number;
        }
    // The set is sorted, so its last element is the highest view stage reached and its first the
    // lowest.
    EXPECT_GE(*viewStagesSeen.rbegin(), 12) << "the drag crossed a dozen stages";
    EXPECT_EQ(*viewStagesSeen.begin(), 1) << "and came back to the bottom";
    EXPECT_LE(mostHeld, 6);
    EXPECT_GT(framesLoading, 0) << "the next stages' pictures were decoded while frames went on";
    view_->Render();
    Shot("map-scrolled-back");
    // At the bottom the ground under stage 1 shows stage 1's picture.
    engine::SpriteRenderer* ground = nullptr;
    // Looks for the ground by name under each root, since it is not reached through a stage.
    for (engine::GameObject* root : H().GetEngine().Scenes().Active().RootObjects())
        if (engine::GameObject* found = root->FindInDescendants("Img_Ground")) ground = found->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(ground);
    ASSERT_TRUE(setter_->StageOf(1));
    // Compares the sprite itself, so the ground must share stage 1's picture and not load another.
    // Two empty renderers would be equal as well, hence the separate check that there is a sprite.
    EXPECT_EQ(ground->GetSprite(), setter_->StageOf(1)->imgMap_SpriteRenderer.Get()->GetSprite());
    EXPECT_TRUE(ground->GetSprite());
}

// The map torn down while the next stages' pictures are still decoding:
// nothing is held after, nothing is touched that went with the map (the
// sanitizers watch), and the workers finish on their own.
TEST_F(WorldMapSceneTest, TheMapTornDownWhilePicturesAreDecodingLeavesNothingHeld) {
    SetProfile(95);
    for (int z = 1; z < 10; ++z) SetZone(z, "1");
    // Held before the map is entered, so that decodes started by the entry itself stay in flight
    // too.
    engine::SpriteLoad::HoldWorkers(true);
    EnterMap();
    scroller_->MoveCamera3D(-100.0f);
    H().Step(2);
    // Forty frames of 0.12 are 4.8 units, enough to bring a new neighbouring stage into the
    // loading range.
    for (int i = 0; i < 40; ++i) {  // up across a stage boundary
        scroller_->MoveCamera3D(0.12f);
        H().Step();
    }
    int loading = 0;
    for (auto& [number, ref] : setter_->stageList)
        if (Stage_X* stage = ref.Get(); stage && stage->PictureLoading()) ++loading;
    EXPECT_GE(loading, 1) << "the next stage's picture is in flight";
    // At least and not exactly: decodes that no listed stage reports may be running as well.
    EXPECT_GE(engine::SpriteLoad::Running(), loading);
    EXPECT_GT(engine::Sprites::HeldCount(), 0u);
    // An empty scene, so that loading it takes the map down and brings in no pictures of its own.
    H().GetEngine().Scenes().Register("Elsewhere", [](engine::Scene&) {});
    ASSERT_TRUE(H().GetEngine().Scenes().LoadNow("Elsewhere"));
    H().Step(2);
    // The objects went with the scene, so the pointers are cleared and nothing below can follow
    // them.
    map_ = nullptr;
    setter_ = nullptr;
    scroller_ = nullptr;
    const auto stagePicturesHeld = [] {
        int held = 0;
        for (int i = 0; i < 47; ++i) held += engine::Sprites::IsHeld("StageBackground_" + std::to_string(i)) ? 1 : 0;
        return held;
    };
    // Checked while the workers are still held, which shows that the held pictures went with the
    // stages and not as a result of a decode finishing.
    EXPECT_EQ(stagePicturesHeld(), 0) << "the stage views let their pictures go with the map";
    engine::SpriteLoad::HoldWorkers(false);
    engine::SpriteLoad::WaitForAll();
    EXPECT_EQ(engine::SpriteLoad::Running(), 0);
    // Gives a finished decode the frames in which it would be taken up, so that a late picture
    // would show in the count below.
    H().Step(2);
    EXPECT_EQ(stagePicturesHeld(), 0) << "a decode finished after the map went is dropped";
}

// A stage picture that is damaged leaves its stage empty, with one warning,
// and the map goes on.
TEST_F(WorldMapSceneTest, AMissingStagePictureLeavesItsStageEmptyWithOneWarning) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("frimpo2-map-pictures-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "sprites");
    // StageBackground_1 is damaged in this copy of the resources.
    std::ofstream(folder / "sprites" / "StageBackground_1.png") << "not a picture";
    auto roots = engine::Resources::Roots();
    // Put in front of the other roots, so the damaged file is found before the good one of the
    // same name.
    roots.insert(roots.begin(), folder);
    engine::Resources::SetRoots(roots);
    // A picture decoded earlier would otherwise be served from the cache and the damaged file
    // never read.
    engine::Sprites::ClearCache();
    SetProfile(15);
    SetZone(1, "1");
    EnterMap();
    view_ = std::make_unique<engine::HeadlessView>(H());
    H().Step(5);
    view_->Render();
    // Stage 2 uses picture 1, as the names count from 0. Level 15 puts the player on this stage,
    // so its picture is really wanted.
    Stage_X* second = setter_->StageOf(2);
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->imgMap_SpriteRenderer.Get()->GetSprite());
    EXPECT_TRUE(setter_->StageOf(1)->imgMap_SpriteRenderer.Get()->GetSprite());
    EXPECT_TRUE(H().Log().Contains("Picture \"StageBackground_1\" (sprites/StageBackground_1.png) could not be decoded", engine::LogLevel::Warning));
    // Counts every line that names the picture after several frames have passed. A map that tried
    // the file again each frame would leave more than one.
    size_t lines = 0;
    for (const engine::LogLine& line : H().Log().Lines())
        if (line.text.find("StageBackground_1") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1u) << "one line, once";
    Shot("map-missing-stage-picture");
    // Takes the test's folder out of the search list before deleting it, and clears the cache so
    // that later tests load the picture from the normal roots again.
    roots.erase(roots.begin());
    engine::Resources::SetRoots(roots);
    engine::Sprites::ClearCache();
    std::filesystem::remove_all(folder);
}

TEST_F(WorldMapSceneTest, AFlingDecaysAndStopsInsideTheBounds) {
    SetProfile(3);
    EnterMap();
    const float start = scroller_->RootHeight();
    // The checks below measure travel from the lower bound, so the starting height is made certain
    // first.
    ASSERT_FLOAT_EQ(start, scroller_->bottomheightOfCamera3D) << "the first stage sits at the bottom bound";
    // Pulling the map down (the finger moves down the screen) shows the
    // stages above: the root rises. A fast last move flings it on.
    input_->TouchDown(30, 700);
    H().Step();
    for (int i = 1; i <= 6; ++i) {
        // Six moves of 60 pixels bring the finger from 700 to 340. These 360 pixels should raise
        // the root by about 3.6 units, or 0.01 units a pixel. At x = 30 the finger is beside the
        // balls, which matters because a drag begun on a ball does not scroll.
        input_->TouchMove(30, 700 - 60.0f * static_cast<float>(i));
        H().Step();
    }
    input_->TouchUp(30, 340);
    H().Step();
    const float released = scroller_->RootHeight();
    EXPECT_NEAR(released - start, 3.6f, 0.7f) << "the map follows the finger";
    H().Advance(2.0);
    EXPECT_GT(scroller_->RootHeight(), released + 0.5f) << "the fling carries on after release";
    H().Advance(10.0);
    // Exactly zero: the scroller cuts the force off once it is small, so the map does come to
    // rest.
    EXPECT_EQ(scroller_->extraForceY, 0.0f) << "the fling dies out";
    EXPECT_LE(scroller_->RootHeight(), scroller_->TopHeight());
    // Far past the top: the root stops at the top bound.
    scroller_->MoveCamera3D(1000.0f);
    EXPECT_FLOAT_EQ(scroller_->RootHeight(), scroller_->TopHeight());
    // The same stop at the other end: a step far too large lands exactly on the lower bound.
    scroller_->MoveCamera3D(-5000.0f);
    EXPECT_FLOAT_EQ(scroller_->RootHeight(), scroller_->bottomheightOfCamera3D);
}

// The fling takes the finger's speed over its last tenth of a second: a
// drag held still before the release leaves the map where the finger left
// it; a steady drag flings on by its speed (the fling shrinks by half its
// speed per second and stops below 0.01 units a frame).
TEST_F(WorldMapSceneTest, TheFlingFollowsTheFingersLastTenthOfASecond) {
    struct Case {
        const char* name;
        int frames;         // of the drag, one move each
        float pixelsPerMove;
        int stillFrames;    // held still before the release
        float flingUnits;   // expected travel after the release
        float tolerance;
    };
    // At 60 frames a second 36 still frames are 0.6 s and 7 are about 0.117 s, just longer than
    // the tenth of a second that counts. In the last case 5 pixels a frame are 0.05 units. Losing
    // 1/120 of the speed each frame until 0.01 adds up to (0.05 - 0.01) * 120 = 4.8 units of
    // travel.
    const Case cases[] = {
        {"slow drag held still 0.6 s", 60, 5.0f, 36, 0.0f, 0.001f},
        {"slow drag held still 0.1 s", 60, 5.0f, 7, 0.0f, 0.001f},
        // 0.05 units a frame shrinking by 1/120 a frame until below 0.01.
        {"steady drag let go moving", 30, 5.0f, 0, (0.05f - 0.01f) * 120.0f, 0.3f},
    };
    SetProfile(40);
    for (int z = 1; z < 4; ++z) SetZone(z, "1");
    EnterMap();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the lower bound, so a fling has the same room above it and the
        // previous case leaves no offset.
        scroller_->MoveCamera3D(-1000.0f);
        H().Step();
        input_->TouchDown(30, 640);
        H().Step();
        float y = 640;
        for (int i = 0; i < c.frames; ++i) {
            y -= c.pixelsPerMove;
            input_->TouchMove(30, y);
            H().Step();
        }
        // Steps frames without a move while the finger stays down, which lets the moves of the
        // drag grow too old to count. The release then comes at the same y and adds no movement.
        H().Step(c.stillFrames);
        input_->TouchUp(30, y);
        H().Step();
        const float released = scroller_->RootHeight();
        // Long enough for the steady fling to die out, so the distance is measured at rest.
        H().Advance(15.0);
        EXPECT_NEAR(scroller_->RootHeight() - released, c.flingUnits, c.tolerance);
    }
}

// The top bar's counts stay between their icon and their "+", however long:
// a seven-digit honey count and token count, a double-digit life count, and
// the refill timer over an hour.
TEST_F(WorldMapSceneTest, TheTopBarsCountsFitBetweenTheirIconsAndButtons) {
    SetProfile(12, 5, 1234567, "1234567");
    EnterMap();
    // Gives an object's left and right edge in world units, from its label or, failing that, its
    // sprite. Bounds starting at -1 with width 2, at scale 0.5 and x = 3, give 2.5 to 3.5. An
    // object that is not found is reported as a failure and gives an empty span, so the remaining
    // counts are still checked.
    auto span = [this](const char* name) -> std::pair<float, float> {
        engine::GameObject* object = H().GetEngine().Find(name);
        if (!object) {
            ADD_FAILURE() << "no " << name;
            return {0, 0};
        }
        engine::Rect r{};
        if (auto* label = object->GetComponent<engine::Label>())
            r = label->LocalBounds();
        else if (auto* sprite = object->GetComponent<engine::SpriteRenderer>())
            r = sprite->LocalBounds();
        const float x = object->Position().x, scale = object->LossyScale().x;
        return {x + r.x * scale, x + (r.x + r.width) * scale};
    };
    auto* printer = Find<TextPrinterForWorldMap>();
    ASSERT_TRUE(printer);
    auto local = LocalDataManager::Load_LOCAL_INFO();
    local->heart = 12;
    // 10925 seconds, that is 3 h 2 min 5 s, which gives the timer its long form.
    local->heart_unlimited_time = 3 * 3600 + 125;  // the timer shows hours
    LocalDataManager::Save_LOCAL_INFO(local, false);
    // The record was changed behind the printer's back; Reset makes it print the new values.
    printer->Reset();
    H().Step(2);
    EXPECT_EQ(printer->honeyCount_TextMesh.Get()->Text(), "1,234,567");
    struct Case {
        const char* text;
        const char* left;   // the icon before it
        const char* right;  // the button after it
    };
    const Case cases[] = {
        {"heartProcessTime", "Icon_Heart", "Btn_Heart_Add"},
        {"honeyCount", "Icon_Honey", "Btn_Honey_Add"},
        {"tokenCount", "Icon_Token", "Btn_Token_Add"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto text = span(c.text), left = span(c.left), right = span(c.right);
        // The small allowances let the bounds overlap a little, 0.05 units at the icon and 0.02 at
        // the button.
        EXPECT_GE(text.first, left.second - 0.05f) << "clear of its icon";
        EXPECT_LE(text.second, right.first + 0.02f) << "clear of its button";
    }
    // Ends the unlimited time, so the heart shows its count of 12 again. That count is printed on
    // the icon itself and has to fit inside it, where the others have to stay clear of theirs.
    local->heart_unlimited_time = 0;
    LocalDataManager::Save_LOCAL_INFO(local, false);
    printer->Reset();
    const auto heart = span("heartCount"), icon = span("Icon_Heart");
    EXPECT_GE(heart.first, icon.first);
    EXPECT_LE(heart.second, icon.second) << "the life count stays on its heart";
    view_ = std::make_unique<engine::HeadlessView>(H());
    H().Step();
    Shot("top-bar-large-counts");
}

TEST_F(WorldMapSceneTest, ClearingALevelWalksThePictureToTheNextBall) {
    SetProfile(12);
    // Tells the map that level 11 has just been won and 12 is new. It must be set before the map
    // is entered, because the walk starts on arrival.
    GameStartDatas::currentWorldMapState = WorldMapState::STATE_NEW_STAGE_CLEAR;
    EnterMap();
    EXPECT_TRUE(GameStartDatas::isPlayerPictureMoving);
    EXPECT_FALSE(Ball(12)->_normalLevelImageObject.Get()->ActiveSelf()) << "the new ball opens on arrival";
    // Longer than the walk, so the checks after it see the finished state.
    H().Advance(2.2);
    EXPECT_FALSE(GameStartDatas::isPlayerPictureMoving);
    EXPECT_TRUE(Ball(12)->_normalLevelImageObject.Get()->ActiveSelf());
    EXPECT_EQ(GameStartDatas::readyToPlayLevel, 12);
    engine::GameObject* picture = map_->_playerPortrait.Get();
    ASSERT_TRUE(picture);
    const engine::Vec3 at = picture->Position();
    const engine::Vec3 ball = Ball(12)->GetGameObject()->Position();
    // The picture stands half a unit to the right of the ball, not on top of it.
    EXPECT_NEAR(at.x, ball.x + 0.5f, 0.01f);
    EXPECT_NEAR(at.y, ball.y, 0.01f);
}

TEST_F(WorldMapSceneTest, ANewPlayerStartsLevelOneAtOnceOnlyTheFirstTime) {
    // Undoes the flag written in SetUp, so this player counts as never having started directly.
    FZ2::SaveTool::Delete(StaticSet::WAS_DIRECT_PLAY);
    SetProfile(1, 5);
    // Loaded without EnterMap, since the map hands over to the game scene at once and EnterMap
    // would insist on finding the map's parts.
    ASSERT_TRUE(H().GetEngine().Scenes().LoadNow("WorldMap"));
    H().Step(5);
    EXPECT_TRUE(scenes_->IsCurrentScene(Game::SceneType::GamePlay));
    EXPECT_EQ(LocalDataManager::Load_LOCAL_INFO()->heart, 4) << "one life spent";
    EXPECT_EQ(Btn_Play::heartTakenForLevel, 1) << "a win gives it back";
    EXPECT_EQ(GamePlayDatas::currentPlayLevel, 1);
    EXPECT_TRUE(SaveTool::Load<bool>(StaticSet::WAS_DIRECT_PLAY));
    // Back on the map with level 1 still to play: no direct start.
    GamePlayDatas::currentPlayLevel = 0;
    // The flag is now saved, so this visit stays on the map. The life count is still 4 afterwards,
    // which shows that no second start took a life.
    EnterMap();
    H().Step(3);
    EXPECT_EQ(LocalDataManager::Load_LOCAL_INFO()->heart, 4);
}

TEST_F(WorldMapSceneTest, OnAFullDiskTheMapStillStartsAndLevelOneStartsOnlyOnce) {
    SetProfile(1, 5);
    FZ2::SaveTool::Delete(StaticSet::WAS_DIRECT_PLAY);
    // Switched on only now, because the profile and the deleted flag above still have to reach the
    // disk.
    engine::DataFolder::SimulateDiskFull(true);
    ASSERT_TRUE(H().GetEngine().Scenes().LoadNow("WorldMap"));
    H().Step(5);
    EXPECT_TRUE(scenes_->IsCurrentScene(Game::SceneType::GamePlay));
    EXPECT_TRUE(H().Log().Contains("could not be written", engine::LogLevel::Error));
    // The flag could not be written, but this run remembers it.
    EXPECT_EQ(GamePlayDatas::currentPlayLevel, 1);
    // Reset so that a second direct start would show: it would set the level to 1 again.
    GamePlayDatas::currentPlayLevel = 0;
    EnterMap();
    H().Step(3);
    EXPECT_EQ(GamePlayDatas::currentPlayLevel, 0) << "no second direct start";
    // The simulation is switched off again here, so that writing works for whatever runs next.
    engine::DataFolder::SimulateDiskFull(false);
}

TEST_F(WorldMapSceneTest, GateKeysCountEachWaitingIntervalOnce) {
    SetProfile(21);
    SetZone(2, "0");
    // Gives the gate of zone 2 three keys to collect and no senders yet. The player's own zones
    // are keyed by text, the table of zone rules below by number.
    auto zones = LocalDataManager::Load_USER_GAME_ZONE();
    (*zones->USER_GAME_ZONE_Dic->Find("2"))->open_key_cnt = "3";
    (*zones->USER_GAME_ZONE_Dic->Find("2"))->send_uid.reset();
    LocalDataManager::Save_USER_GAME_ZONE(zones);
    auto table = LocalDataManager::Load_SPEC_GAME_ZONE();
    ASSERT_TRUE(table && table->SPEC_GAME_ZONE_Dic);
    (*table->SPEC_GAME_ZONE_Dic->Find(2))->key_waiting_time = "3600";
    // One key per 3600 seconds of waiting; the interval is stored as text.
    LocalDataManager::Save_SPEC_GAME_ZONE(table);
    EnterMap();
    // Both values are written after the map is in, so the check called next works from them. 9000
    // seconds are 2.5 intervals: two keys are due, and 3600 - 1800 = 1800 seconds remain until the
    // third. Deleting the counted value means that no interval has been credited yet.
    const int32_t now = static_cast<int32_t>(GameUtilsForWorldMap::GetNowTime());
    SaveTool::Save(std::to_string(LocalDataManager::UserId()) + "FirstDoorTime2", now - 9000);  // 2.5 h ago
    SaveTool::Delete(std::to_string(LocalDataManager::UserId()) + "FirstDoorCounted2");
    map_->CheckStageGateKeyCheck();
    // Loads the record anew on each call, so it reports what was saved. A missing count shows as
    // "?", which matches no expected number.
    auto keys = [] {
        auto z = LocalDataManager::Load_USER_GAME_ZONE();
        return (*z->USER_GAME_ZONE_Dic->Find("2"))->key_cnt.value_or("?");
    };
    EXPECT_EQ(keys(), "2");
    EXPECT_EQ(GameStartDatas::key_process_time, 1800);
    // Checking again (a resume) adds nothing for the same two intervals...
    map_->CheckStageGateKeyCheck();
    // The credited intervals are remembered, otherwise the same 9000 seconds would give two more
    // keys here.
    EXPECT_EQ(keys(), "2");
    EXPECT_NE(GameStartDatas::stage_unlock.value_or(""), "1");
    // ...and the third interval gives the third key, which opens the gate.
    H().SetWallClock(H().GetTime().WallClock() + 1800);
    // The clock is now 10800 seconds past the start, exactly three intervals, of which two are
    // already counted.
    map_->CheckStageGateKeyCheck();
    EXPECT_EQ(keys(), "3");
    EXPECT_EQ(GameStartDatas::stage_unlock.value_or(""), "1");
    auto z = LocalDataManager::Load_USER_GAME_ZONE();
    // Every key earned by waiting adds one sender entry, "-1" in place of a user id, so the list
    // is as long as the key count.
    const auto& senders = *(*z->USER_GAME_ZONE_Dic->Find("2"))->send_uid;
    ASSERT_EQ(senders.size(), 3u);
    for (const auto& s : senders) EXPECT_EQ(s.value_or(""), "-1");
}

TEST_F(WorldMapSceneTest, MapScreenshotsAtStagesOneFiveAndThirty) {
    view_ = std::make_unique<engine::HeadlessView>(H());
    // Levels 3, 45 and 295 lie on stages 1, 5 and 30: (45 - 1) / 10 + 1 = 5. One view serves all
    // three, as it belongs to the host and not to a scene.
    for (int32_t gid : {3, 45, 295}) {
        SetProfile(gid);
        for (int z = 1; z < (gid - 1) / 10 + 1; ++z) SetZone(z, "1");
        EnterMap();
        H().Step(5);
        view_->Render();
        // The frame is the map, not the clear colour: the stage picture and
        // the top bar are drawn.
        const engine::Color32 sky{140, 204, 242, 255};
        // The middle of the 640 x 960 frame, where a stage picture has to cover the clear colour.
        EXPECT_NE(view_->PixelAt(320, 480), sky) << gid;
        Shot("map-stage-" + std::to_string((gid - 1) / 10 + 1));
    }
}

TEST_F(WorldMapSceneTest, TappingAnOpenBallOpensTheLevelStartAndDraggingFromItDoesNot) {
    SetProfile(5);
    EnterMap();
    LevelBall_X* ball = Ball(3);
    ASSERT_TRUE(ball && ball->IsOpen());
    const engine::Vec2 at = ScreenOf(ball);
    // The position must be on the screen, or the tap would miss for a reason that has nothing to
    // do with the ball.
    ASSERT_GT(at.y, 0.0f);
    input_->Tap(at.x, at.y);
    H().Step(30);
    ASSERT_FALSE(opened_.empty());
    // The journal entry carries the level from the popup's argument, so this proves both that the
    // popup opened and that it got the right level.
    EXPECT_EQ(opened_.back(), std::string(PopupConstants::LevelStart) + " 3");
    EXPECT_EQ(GameStartDatas::readyToPlayLevel, 3);
    // The popup is closed and its entry dropped, so the drag below acts on the bare map and an
    // empty journal means that nothing new opened.
    popups_->TurnOffAll(false);
    H().Step(30);
    opened_.clear();

    // A drag that starts on a ball belongs to the ball: the map stays, and
    // letting go elsewhere opens nothing.
    const float height = scroller_->RootHeight();
    // The finger travels 200 pixels in five moves, enough to shift the map visibly if the drag
    // reached the scroller.
    input_->TouchDown(at.x, at.y);
    H().Step();
    for (int i = 1; i <= 5; ++i) {
        input_->TouchMove(at.x, at.y - 40.0f * static_cast<float>(i));
        H().Step();
    }
    input_->TouchUp(at.x, at.y - 200.0f);
    H().Step(30);
    EXPECT_FLOAT_EQ(scroller_->RootHeight(), height);
    EXPECT_TRUE(opened_.empty());
    // A closed ball takes no tap at all.
    LevelBall_X* closed = Ball(8);
    // Level 8 is ahead of the player at 5, so its ball is on the map but closed.
    ASSERT_TRUE(closed && !closed->IsOpen());
    const engine::Vec2 closedAt = ScreenOf(closed);
    input_->Tap(closedAt.x, closedAt.y);
    H().Step(30);
    EXPECT_TRUE(opened_.empty());
}

TEST_F(WorldMapSceneTest, PushingPastTheTopOpensComingSoonOnceAndComingBackClosesIt) {
    SetProfile(5);
    EnterMap();
    // The push goes far beyond the upper bound: the root stops there, and it is the attempt to go
    // further that brings the popup up.
    scroller_->MoveCamera3D(1000.0f);
    H().Step(20);
    EXPECT_FLOAT_EQ(scroller_->RootHeight(), scroller_->TopHeight());
    EXPECT_EQ(popups_->GetCurrentPopupType(), PopupType::CommingSoon);
    // Pushing on does not open it again over itself.
    scroller_->MoveCamera3D(2.0f);
    H().Step(20);
    EXPECT_EQ(popups_->GetCurrentPopupType(), PopupType::CommingSoon);
    // Half a unit down, then one more below: 1.5 units in all, past the one unit within which the
    // popup stays open.
    scroller_->MoveCamera3D(-0.5f);
    H().Step(20);
    EXPECT_EQ(popups_->GetCurrentPopupType(), PopupType::CommingSoon) << "still within a unit of the top";
    scroller_->MoveCamera3D(-1.0f);
    H().Step(20);
    EXPECT_NE(popups_->GetCurrentPopupType(), PopupType::CommingSoon);
}

TEST_F(WorldMapSceneTest, TheHudSlidesAsideWhileTheFingerDragsAndComesBack) {
    SetProfile(5);
    EnterMap();
    auto* bar = scroller_->hudAnchors[static_cast<size_t>(Camera3DScroller::Hud::TopBar)].Get();
    auto* message = scroller_->hudAnchors[static_cast<size_t>(Camera3DScroller::Hud::Message)].Get();
    ASSERT_TRUE(bar && message);
    // The message's resting place. The drag takes it to the mirrored value, -80, and the release
    // brings it back.
    EXPECT_EQ(message->Offset().x, 80.0f);
    input_->TouchDown(30, 600);
    H().Step();
    // Forty moves of 2 pixels keep the finger moving for 40 frames, long enough for both slides to
    // reach their end. They stop there, so the exact values can be checked.
    for (int i = 1; i <= 40; ++i) {
        input_->TouchMove(30, 600 - 2.0f * static_cast<float>(i));
        H().Step();
    }
    EXPECT_FLOAT_EQ(bar->Offset().y, 70.0f) << "the top bar is up and away";
    EXPECT_FLOAT_EQ(message->Offset().x, -80.0f);
    input_->TouchUp(30, 520);
    H().Advance(0.5);
    EXPECT_FLOAT_EQ(bar->Offset().y, 0.0f);
    EXPECT_FLOAT_EQ(message->Offset().x, 80.0f);
}

// Runs through the ways a player can come back to the map and checks which popup follows, which
// state remains and that the walk has ended. One state can appear twice with different levels,
// since a gate opened at 41 asks for a rating and one at 21 does not.
TEST_F(WorldMapSceneTest, ArrivalForEveryEntryState) {
    struct Case {
        WorldMapState state;
        int32_t gid;
        bool lifeStoreAfterFail;
        int32_t wasRate;
        const char* expectPopup;   // opened once the arrival has played (nullptr: none)
        WorldMapState stateAfter;
    };
    const std::vector<Case> cases = {
        {WorldMapState::IDLE, 15, false, 0, nullptr, WorldMapState::IDLE},
        {WorldMapState::STATE_STAGE_FAILED, 15, true, 0, PopupConstants::LifeStore, WorldMapState::STATE_STAGE_FAILED},
        {WorldMapState::STATE_NEW_STAGE_CLEAR, 15, false, 0, PopupConstants::LevelStart, WorldMapState::STATE_NEW_STAGE_CLEAR},
        {WorldMapState::STATE_OLD_STAGE_CLEAR, 15, false, 0, nullptr, WorldMapState::STATE_OLD_STAGE_CLEAR},
        {WorldMapState::STATE_STAGE_CLEAR_BUT_CANCELED, 15, false, 0, nullptr, WorldMapState::STATE_STAGE_CLEAR_BUT_CANCELED},
        {WorldMapState::STATE_GATE_OPENED, 41, false, 0, PopupConstants::RateMe, WorldMapState::STATE_GATE_OPENED_AFTER},
        {WorldMapState::STATE_GATE_OPENED, 21, false, 0, PopupConstants::LevelStart, WorldMapState::STATE_GATE_OPENED},
        {WorldMapState::STATE_GATE_OPENED_AFTER, 41, false, 1, PopupConstants::LevelStart, WorldMapState::STATE_GATE_OPENED_AFTER},
        {WorldMapState::STATE_GATE_OPENED_AFTER_AFTER, 15, false, 0, nullptr, WorldMapState::STATE_GATE_OPENED_AFTER_AFTER},
    };
    RegisterOpenedPopup(PopupConstants::RateMe);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        // Popups and entries of the previous case must not count for this one.
        opened_.clear();
        popups_->TurnOffAll(false);
        H().Step(5);
        SetProfile(c.gid);
        for (int z = 1; z < (c.gid - 1) / 10 + 1; ++z) SetZone(z, "1");
        SaveTool::Save(StaticSet::WAS_RATE, c.wasRate);
        // The replay row has level 7 as the one just played while the player stands at 15. The
        // camera must therefore show stage 1 and not stage 2, which is checked at the end of the
        // loop.
        GamePlayDatas::currentPlayLevel = c.state == WorldMapState::STATE_OLD_STAGE_CLEAR ? 7 : 0;
        GameStartDatas::needLifePopupAfterFail = c.lifeStoreAfterFail;
        // The map reads the state when it is entered, so everything it depends on is set by now.
        GameStartDatas::currentWorldMapState = c.state;
        EnterMap();
        H().Advance(2.5);  // every walk is over
        EXPECT_FALSE(GameStartDatas::isPlayerPictureMoving);
        if (c.expectPopup) {
            ASSERT_FALSE(opened_.empty());
            // Compares only the beginning, as a start popup's entry goes on with its level, for
            // instance " 15". The first entry is the one that belongs to the arrival.
            EXPECT_EQ(opened_.front().substr(0, std::string(c.expectPopup).size()), c.expectPopup);
        } else {
            // rfind with position 0 finds the name only at the very beginning. Other popups are
            // allowed here; only the level start must not open by itself.
            for (const auto& name : opened_) EXPECT_EQ(name.rfind(PopupConstants::LevelStart, 0), std::string::npos) << name;
        }
        EXPECT_EQ(GameStartDatas::currentWorldMapState, c.stateAfter);
        // The request for the life popup is used up by one arrival, so the next visit does not
        // open it again.
        EXPECT_FALSE(GameStartDatas::needLifePopupAfterFail);
        if (c.state == WorldMapState::STATE_OLD_STAGE_CLEAR) {
            EXPECT_EQ(setter_->currentViewStage, 1) << "the camera shows the replayed level's stage";
        }
    }
}

// From the gate of zone 3 on the rating popup is asked for; a build without
// it goes on as if the player had closed it: the gate-opened walk and the
// next level's start popup, and no stand-in message in their way.
TEST_F(WorldMapSceneTest, AGateOpenedWithoutTheRatingPopupGoesOnToTheNextLevel) {
    // The precondition of the test: with a rating popup registered the map would take the other
    // path.
    ASSERT_FALSE(popups_->IsAvailable(PopupType::RateMe)) << "this build has no rating popup";
    SetProfile(41);
    for (int z = 1; z < 5; ++z) SetZone(z, "1");
    SaveTool::Save(StaticSet::WAS_RATE, int32_t{0});
    GameStartDatas::currentWorldMapState = WorldMapState::STATE_GATE_OPENED;
    EnterMap();
    H().Advance(2.5);
    ASSERT_FALSE(opened_.empty());
    EXPECT_EQ(opened_.front().rfind(PopupConstants::LevelStart, 0), 0u) << opened_.front();
    EXPECT_FALSE(popups_->IsPopupOpened(PopupType::SimpleMsg));
    EXPECT_FALSE(popups_->IsPopupOpened(PopupType::RateMe));
    EXPECT_EQ(GameStartDatas::currentWorldMapState, WorldMapState::STATE_GATE_OPENED);
    // The default of -1 tells a missing value from a saved 0, so the check shows that the 0
    // written above is still there.
    EXPECT_EQ(GameUtilsForWorldMap::LoadSavedOrDefault(StaticSet::WAS_RATE, -1), 0) << "nobody answered a rating";
}

TEST_F(WorldMapSceneTest, ReachingTheGateWalksThereAndChecksTheKeysOnTheWay) {
    // Answers at once and notes whether the popup was asked for, so the test sees when the map
    // asks without any server behind it.
    struct FakeCheck : IGateKeyCheck {
        std::vector<bool> calls;
        void Execute(std::function<void()> done, bool openPopup) override {
            calls.push_back(openPopup);
            if (done) done();
        }
    };
    auto check = std::make_shared<FakeCheck>();
    Ports::Port<IGateKeyCheck>::BindInstance(check);
    SetProfile(21);
    SetZone(1, "1");
    SetZone(2, "0");
    GameStartDatas::currentWorldMapState = WorldMapState::STATE_NEW_STAGE_CLEAR_FRONT_DOOR;
    EnterMap();
    EXPECT_TRUE(GameStartDatas::isPlayerPictureMoving);
    const std::string firstDoor = std::to_string(LocalDataManager::UserId()) + "FirstDoorTime2";
    // Nothing is saved at the start of the walk. The steps below look at about 1.1 s, when the key
    // check has run but the gate check has not, and at about 2.3 s, after the arrival.
    EXPECT_FALSE(SaveTool::Exists(firstDoor));
    H().Advance(1.1);
    EXPECT_TRUE(SaveTool::Exists(firstDoor)) << "the key check runs 1 s into the walk";
    EXPECT_TRUE(check->calls.empty());
    H().Advance(1.2);
    EXPECT_FALSE(GameStartDatas::isPlayerPictureMoving);
    ASSERT_EQ(check->calls.size(), 1u) << "the gate check goes out on arrival";
    EXPECT_TRUE(check->calls[0]) << "with its popup";
    // The port is not part of the fixture, so the fake has to be taken out before another test
    // runs.
    Ports::Port<IGateKeyCheck>::Unbind();
}

TEST_F(WorldMapSceneTest, AFailedMapDataRequestEndsTheWaitAndScrollingComesBack) {
    // Reports failure from inside Request, before it returns, so the map has to cope with an
    // answer that arrives while it is still asking.
    struct FailingRequest : IGameMapRequest {
        int asked = 0;
        void Request(int32_t, std::function<void(bool)> done) override {
            ++asked;
            done(false);
        }
    };
    auto request = std::make_shared<FailingRequest>();
    Ports::Port<IGameMapRequest>::BindInstance(request);
    auto versions = std::make_shared<FZ2::Data::DataVersionInfoForGameMap>();
    versions->ServerVersion = 9010;
    versions->MaxLevel = 500;
    // An empty dictionary, not a missing one: the data is there, but no level has a known version.
    versions->EachStageVersionDictionary.emplace();  // every level stale
    GameStartDatas::GameMapVersionData = versions;
    SetProfile(5);
    EnterMap();
    H().Step(10);
    // Without this the checks below could pass on a map that never asked and never waited.
    EXPECT_GT(request->asked, 0);
    EXPECT_FALSE(popups_->IsLoadingPopupActive());
    EXPECT_TRUE(scroller_->IsScrollable());
    ASSERT_TRUE(Ball(1));
    EXPECT_TRUE(Ball(1)->IsOpen()) << "the balls are placed with what the map has";
    // Both the port and the version data are global, so they are put back for later tests.
    Ports::Port<IGameMapRequest>::Unbind();
    GameStartDatas::GameMapVersionData.reset();
}

TEST_F(WorldMapSceneTest, ARewardFlightLandsItsFirstIconAfterPointSevenSecondsAndTheLastPointFourLater) {
    SetProfile(5);
    EnterMap();
    auto* effects = Find<WorldMapEffectManager>();
    ASSERT_TRUE(effects);
    H().Advance(3.0);  // nothing else in the air
    // Negative means that the flight has not called back yet. The callback stores the time since
    // the start, which can't be negative.
    double landed = -1.0;
    const double start = H().GetTime().TimeSinceStart();
    // Asks for 10 while the set holds three icons, so after the first lands two are still on their
    // way.
    effects->CreateUIEffect({}, WorldMapEffectManager::EffectType::EffectType_Token, 10,
                            [&] { landed = H().GetTime().TimeSinceStart() - start; });
    H().Advance(0.65);
    EXPECT_LT(landed, 0.0);
    H().Advance(0.1);
    EXPECT_NEAR(landed, 0.7, 0.05) << "0.2 s wait, 0.3 s out, 0.2 s in";
    EXPECT_EQ(effects->IconsInFlight(), 2) << "a count above the icon set flies only the set";
    // Now about 1.17 s in all, just past the last landing at 0.7 + 0.4 = 1.1 s.
    H().Advance(0.42);
    EXPECT_EQ(effects->IconsInFlight(), 0) << "the third lands 0.4 s after the first";
    engine::GameObject* target = effects->tokenEnd.Get();
    ASSERT_TRUE(target);
    EXPECT_FALSE(effects->tokenEffect[2].Get()->ActiveSelf()) << "landed icons hide";
}

#if FRIMPO_DEVELOPER_TOOLS
TEST_F(WorldMapSceneTest, TheCheatPanelMovesTheHeadmostLevelAndReloadsTheMap) {
    SetProfile(5);
    EnterMap();
    auto* cheat = Find<Cheat_Root>();
    ASSERT_TRUE(cheat && cheat->panel.Get());
    EXPECT_FALSE(cheat->panel.Get()->ActiveSelf());
    cheat->Toggle();
    EXPECT_TRUE(cheat->panel.Get()->ActiveSelf());
    // Called as a static because it reloads the map: the panel found above goes with the old
    // scene, and cheat is not used again.
    Cheat_Root::LevelUp();
    H().Step(5);
    EXPECT_EQ(LocalDataManager::Load_USER_INFO()->gid, 6);
    EXPECT_EQ(GameStartDatas::currentWorldMapState, WorldMapState::STATE_NEW_STAGE_CLEAR);
    EXPECT_TRUE(scenes_->IsCurrentScene(Game::SceneType::WorldMap));
    Cheat_Root::LevelDown();
    H().Step(5);
    EXPECT_EQ(LocalDataManager::Load_USER_INFO()->gid, 5);
}
#endif

TEST_F(WorldMapSceneTest, TheMapShowsAtMostTheLastLevelButNeverLowersTheSavedProgress) {
    SetProfile(612);
    // All fifty gates are open, so nothing but the last level can limit what the map shows. View
    // stage 50 is the one with levels 491 to 500.
    for (int z = 1; z <= 50; ++z) SetZone(z, "1");
    EnterMap();
    EXPECT_EQ(WorldMapSetter::ShownHeadmostLevel(), StaticSet::MAX_LEVEL);
    EXPECT_EQ(setter_->currentViewStage, 50);
    // A restart, so the level checked below comes from the saved record and not from anything the
    // map kept in memory.
    Kill();
    Boot();
    EXPECT_EQ(LocalDataManager::Load_USER_INFO()->gid, 612) << "a later, larger MAX_LEVEL shows the player's real place";
}

TEST_F(WorldMapSceneTest, AGameServerCommandErrorShowsConnectionFailedWithItsCode) {
    SetProfile(5);
    EnterMap();
    // Calls the map's handler directly, so no server is needed. The frames after it give the
    // message popup time to come up.
    map_->OnNetworkCommandError("10002");
    H().Step(20);
    EXPECT_EQ(popups_->GetCurrentPopupType(), PopupType::SimpleMsg);
}

TEST_F(WorldMapSceneTest, AGameInfoAnswerThatAsksForItReloadsTheMap) {
    SetProfile(5);
    EnterMap();
    Network::Protocol_m_json_gameinfo::RaiseResponded(false);
    H().Step(5);
    // The same address means the same map. After the second answer map_ still holds the old
    // address and is only compared with the new one, not followed.
    EXPECT_EQ(Find<WorldMap>(), map_) << "no reload asked: the same map";
    Network::Protocol_m_json_gameinfo::RaiseResponded(true);
    H().Step(5);
    EXPECT_TRUE(scenes_->IsCurrentScene(Game::SceneType::WorldMap));
    EXPECT_NE(Find<WorldMap>(), map_) << "the map was built again";
}

namespace {

// A social login that needs no network. Its user id is not among the friends used below, so the
// player is not mistaken for one of them.
struct LoggedInSocialAccount : FZ2::Ports::ISocialAccount {
    bool IsLogin() const override { return true; }
    std::string UserName() const override { return "Ada"; }
    std::string UserId() const override { return "100001"; }
};

// A cached friend picture: 50 x 50 in one colour.
void CachePicture(const std::string& id, uint8_t r, uint8_t g, uint8_t b) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 50, 50, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    // Stored under the user id with ".png" added, the name by which the map looks for a friend's
    // picture. The surface is freed here once it has been saved.
    SaveTool::SaveImage(s, id + ".png");
    SDL_FreeSurface(s);
}

}  // namespace

TEST_F(WorldMapSceneTest, FriendsPicturesStandOnTheirLevelsWhileLoggedInToTheSocialNetwork) {
    struct Friend {
        const char* uid;
        const char* gid;
    } friends[] = {{"100002", "2"}, {"100003", "5"}, {"100004", "14"}, {"100005", "400"}};
    // Levels 2 and 5 lie on stage 1 and level 14 on stage 2, all loaded for a player at level 3.
    // Level 400 lies on stage 40, far outside the window.
    LD::USER_APP_FRIENDS record;
    auto& dic = record.USER_APP_FRIENDS_Dic.emplace();
    for (const auto& f : friends) {
        LD::USER_APP_FRIENDS_ITEM item;
        item.uid = f.uid;
        item.gid = f.gid;
        dic.Add(f.uid, item);
    }
    LocalDataManager::Save_USER_APP_FRIENDS(record);
    // Only two friends have a cached picture. 100004 goes without one and starts with a
    // placeholder.
    CachePicture("100002", 220, 60, 60);
    CachePicture("100003", 60, 160, 60);
    SetProfile(3);

    // Logged out: no friend is placed.
    EnterMap();
    EXPECT_TRUE(map_->friendsPictureList.empty());

    auto social = std::make_shared<LoggedInSocialAccount>();
    // Bound between two visits: friends are placed when the map is entered, so the second entry
    // shows the effect of being logged in.
    FZ2::Ports::Port<FZ2::Ports::ISocialAccount>::BindInstance(social);
    EnterMap();
    H().Step(3);
    // Friends on loaded stages get their picture at their ball; the one on
    // stage 40 is not loaded.
    ASSERT_EQ(map_->friendsPictureList.size(), 3u);
    EXPECT_EQ(map_->friendsPictureList.count("100005"), 0u);
    for (const char* uid : {"100002", "100003", "100004"}) {
        engine::GameObject* box = map_->friendsPictureList[uid].Get();
        ASSERT_NE(box, nullptr) << uid;
        EXPECT_TRUE(box->ActiveInHierarchy()) << uid;
    }
    Stage_X* first = setter_->StageOf(1);
    ASSERT_NE(first, nullptr);
    engine::GameObject* ben = map_->friendsPictureList["100002"].Get();
    // The box hangs under the stage, so its position is compared in the stage's own coordinates.
    EXPECT_EQ(ben->Parent(), first->GetGameObject());
    // Ball indices count from 0, so level 2 is index 1. A friend stands half a unit to the right
    // of the ball, as the player's own picture does.
    const engine::Vec3 at = first->BallLocalPosition(1) + engine::Vec3{0.5f, 0.0f, 0.0f};
    EXPECT_NEAR(ben->LocalPosition().x, at.x, 1e-4f);
    EXPECT_NEAR(ben->LocalPosition().y, at.y, 1e-4f);
    // The portrait is the cached picture (a friend without one shows a placeholder).
    bool portrait = false;
    for (engine::GameObject* child : ben->Children())
        if (child->Name() == "Portrait") portrait = !child->Children().empty();
    EXPECT_TRUE(portrait);

    // A picture that arrives later replaces the placeholder at the next placing.
    auto portraitOf = [&](const char* uid) -> engine::GameObject* {
        for (engine::GameObject* child : map_->friendsPictureList[uid].Get()->Children())
            if (child->Name() == "Portrait" && !child->Children().empty()) return child->Children().front();
        return nullptr;
    };
    engine::GameObject* before = portraitOf("100004");
    ASSERT_NE(before, nullptr);
    // Saved under the same id while the map is showing; the map is expected to notice only when it
    // places the friends again.
    CachePicture("100004", 60, 60, 220);
    map_->SetFriendsPicture();
    H().Step(2);
    engine::GameObject* after = portraitOf("100004");
    ASSERT_NE(after, nullptr);
    // A different object, so the portrait was built anew and the placeholder did not stay.
    EXPECT_NE(after, before);

    view_ = std::make_unique<engine::HeadlessView>(H());
    view_->Render();
    Shot("map-friends-pictures");
}

TEST_F(WorldMapSceneTest, TheVersionCheckOpensTheForcedAndTheOptionalUpdatePopups) {
    StandinServer standin;
    ASSERT_TRUE(standin.Ok()) << standin.Error();
    // The server settings are static, so the old values are kept and put back at the end.
    const std::string url = BuildSet::ServerURL, ca = BuildSet::ServerCAFile;
    BuildSet::ServerURL = standin.GameServerUrl();
    BuildSet::ServerCAFile = StandinServer::CaFile();
    auto http = std::make_shared<engine::HttpSystem>();
    H().AddSystem(http);
    auto env = std::make_shared<FakeNetworkEnvironment>();
    auto queue = std::make_shared<FZ2::Network::NetworkManager>(env, http->ClientPtr());
    // The new queue is made the current one before it starts, so code that asks for the network
    // manager gets this one.
    FZ2::Network::NetworkManager::SetCurrent(queue);
    queue->Init();
    if (!PoolUtils::GetGeneralPool().HasTemplate(PopupConstants::Update))
        PoolUtils::GetGeneralPool().RegisterTemplate(PopupConstants::Update,
                                                     [](engine::GameObject& root) { Popup_Update::BuildTemplate(root); });
    // The player and the map come after the network, so that the scene already finds the queue
    // when it is built.
    SetProfile(3);
    EnterMap();
    view_ = std::make_unique<engine::HeadlessView>(H());

    // The answer's flag reads the other way round from what one may expect: "0" forces the update
    // and "1" leaves it optional.
    struct Case {
        const char* force;
        bool forced;
        const char* shot;
    } cases[] = {{"0", true, "update-forced"}, {"1", false, "update-optional"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        // The doubled backslash puts a backslash and an n into the answer, as JSON wants it. The
        // popup must show a real line break, which the text check below expects.
        ASSERT_TRUE(standin.SetVersionAnswer(false, "A new version of Frimpo 2 is out.\\nPlease update to keep playing.",
                                             c.force));
        bool done = false;
        FZ2::Network::Protocol_m_json_version::Request(http->ClientPtr(), [&done] { done = true; });
        // The answer crosses a real connection, so this waits in real time, for 20 seconds at
        // most, while the host goes on stepping.
        ASSERT_TRUE(StepUntilReal(H(), [&done] { return done; }, std::chrono::seconds(20)));
        H().Step(3);
        H().Step(30);  // the popup's opening animation
        ASSERT_EQ(popups_->GetCurrentPopupType(), PopupType::Update);
        auto* popup = popups_->GetPopup<Popup_Update>(PopupType::Update);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->isForceUpdate, c.forced);
        EXPECT_EQ(popup->noti_text.Get()->Text(), "A new version of Frimpo 2 is out.\nPlease update to keep playing.");
        EXPECT_TRUE(popup->updateBtn.Get()->ActiveSelf());
        EXPECT_FALSE(popup->okBtn.Get()->ActiveSelf());
        // A forced update offers no way out: the close button shows only for the optional one,
        // while the update button shows for both.
        EXPECT_EQ(popup->closeBtn.Get()->ActiveSelf(), !c.forced);
        view_->Render();
        Shot(c.shot);
        // Closed before the next round, so that the popup found then was opened by the second
        // answer.
        popups_->TurnOffAll(false);
        H().Step(2);
    }
    // Taken out as the current queue first and disposed after, so that nobody can pick up a queue
    // that has ended.
    FZ2::Network::NetworkManager::SetCurrent({});
    queue->Dispose();
    BuildSet::ServerURL = url;
    BuildSet::ServerCAFile = ca;
}

TEST_F(WorldMapSceneTest, TheDesktopSocialSignInWindowOffersTheAccountsAndAnswersTheChoice) {
    SetProfile(3);
    EnterMap();
    view_ = std::make_unique<engine::HeadlessView>(H());
    FZ2::Social::SocialAccountChooser chooser;
    // More accounts than the window shows, which is what makes the button count below a test of
    // its limit.
    std::vector<platform::SocialAccountChoice> accounts{
        {"100001", "Ada Lovelace"}, {"100002", "Ben Carter"}, {"100003", "Cleo Ng"},
        {"100004", "Dara Singh"},   {"100009", "Max Crowd"},  {"100010", "Not Shown"}};
    std::vector<int> chosen;
    chooser.Choose(accounts, [&chosen](int i) { chosen.push_back(i); });
    H().Step(3);
    ASSERT_NE(chooser.Window(), nullptr);
    int buttons = 0;
    // Goes through the window's whole tree. It is a std::function captured by reference because a
    // lambda has no name by which to call itself.
    std::function<void(engine::GameObject*)> count = [&](engine::GameObject* o) {
        if (o->Name().rfind("Btn_Account_", 0) == 0) ++buttons;
        for (auto* c : o->Children()) count(c);
    };
    count(chooser.Window());
    EXPECT_EQ(buttons, FZ2::Social::SocialAccountChooser::kMaxShown);
    view_->Render();
    Shot("social-sign-in");
    // Picks by index in the list. The callback gets the same index and the window is gone
    // afterwards.
    chooser.Pick(2);
    H().Step(2);
    EXPECT_EQ(chosen, std::vector<int>{2});
    EXPECT_EQ(chooser.Window(), nullptr);
    // A second window while one is open answers the first as cancelled.
    chooser.Choose(accounts, [&chosen](int i) { chosen.push_back(i); });
    // This callback adds 10 so that the two can be told apart. Opening the second window gives the
    // first callback -1. Pick(-1) then cancels the second, which stores 10 - 1 = 9, so the list
    // reads 2, -1, 9.
    chooser.Choose(accounts, [&chosen](int i) { chosen.push_back(10 + i); });
    chooser.Pick(-1);
    EXPECT_EQ(chosen, (std::vector<int>{2, -1, 9}));
}

// On every arrival the camera shows the player's own ball whole, with its
// stars below it, between the screen's lower edge and the top bar; after a
// clear the ball just played stands in view too.
TEST_F(WorldMapSceneTest, ThePlayersBallAndItsStarsAreInViewOnArrival) {
    struct Case {
        const char* name;
        WorldMapState state;
        int32_t gid;
        int32_t played;
        std::vector<int32_t> inView;  // levels whose balls must show
    };
    // After level 10 only ball 10 is asked for, as the player waits at the gate before level 11.
    // After an ordinary win both the ball just played and the new one must show, and a replay
    // shows the replayed ball, not the headmost.
    const std::vector<Case> cases = {
        {"new-player", WorldMapState::IDLE, 1, 0, {1}},
        {"after-level-1", WorldMapState::STATE_NEW_STAGE_CLEAR, 2, 1, {1, 2}},
        {"idle-at-10", WorldMapState::IDLE, 10, 0, {10}},
        {"failed-10", WorldMapState::STATE_STAGE_FAILED, 10, 10, {10}},
        {"after-level-10", WorldMapState::STATE_NEW_STAGE_CLEAR_FRONT_DOOR, 11, 10, {10}},
        {"idle-at-37", WorldMapState::IDLE, 37, 0, {37}},
        {"after-level-36", WorldMapState::STATE_NEW_STAGE_CLEAR, 37, 36, {36, 37}},
        {"replayed-22", WorldMapState::STATE_OLD_STAGE_CLEAR, 37, 22, {22}},
        {"idle-at-295", WorldMapState::IDLE, 295, 0, {295}},
    };
    view_ = std::make_unique<engine::HeadlessView>(H());
    SetStars(1, "3");
    SetStars(10, "3");
    SetStars(22, "2");
    SetStars(36, "1");
    // Sizes in pixels on the 640 x 960 screen. They leave a ball's centre the range 54 to 830 in
    // height, from 42 + 12 up to 960 - 90 - 40, and 40 to 600 across.
    const float ballRadius = 40.0f, starsBelow = 42.0f + 12.0f, topBar = 90.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetProfile(c.gid);
        for (int z = 1; z < (c.gid - 1) / 10 + 1; ++z) SetZone(z, "1");
        GamePlayDatas::currentPlayLevel = c.played;
        GameStartDatas::currentWorldMapState = c.state;
        EnterMap();
        // The camera and the picture may still be moving right after the entry; the places are
        // measured once that is over.
        H().Advance(2.5);
        for (int32_t level : c.inView) {
            SCOPED_TRACE(level);
            LevelBall_X* ball = Ball(level);
            ASSERT_TRUE(ball && ball->GetGameObject()->ActiveInHierarchy());
            const engine::Vec2 at = ScreenOf(ball);
            // Screen heights count upwards from the lower edge, so the stars below the ball are
            // the part that could be cut off there.
            EXPECT_GE(at.y - starsBelow, 0.0f) << "the ball's stars are above the screen's lower edge";
            EXPECT_LE(at.y + ballRadius, 960.0f - topBar) << "the ball is below the top bar";
            EXPECT_GE(at.x - ballRadius, 0.0f);
            EXPECT_LE(at.x + ballRadius, 640.0f);
        }
        view_->Render();
        Shot(std::string("arrival-") + c.name);
        popups_->TurnOffAll(false);
        H().Step(5);
    }
}
