// The big pictures are decoded only where the player sees them: the boot
// and the title decode none, the world map the stages in view and the next
// ones, a level its play background, which goes when the level ends.
// Driven as a new player: from the title by touches, level 1 started at
// once and won by the scripted player, back on the map.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/popups/PopupType.h"
#include "board/character/Background_Manager.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLoad.h"
#include "engine/render/SpriteRenderer.h"
#include "map/stage/Stage_X.h"
#include "map/stage/WorldMapSetter.h"
#include "support/GameBootFixture.h"
#include "support/ScriptedPlayer.h"

using namespace FZ2;

namespace {

// The numbers of the held pictures named prefix + number, 0 <= number < count.
std::set<int> Held(const std::string& prefix, int count) {
    std::set<int> held;
    for (int i = 0; i < count; ++i)
        if (engine::Sprites::IsHeld(prefix + std::to_string(i))) held.insert(i);
    return held;
}

std::set<int> StagePictures() { return Held("StageBackground_", 47); }
std::set<int> PlayPictures() { return Held("InGameBackground_", 35); }

class PicturesOnDemandTest : public GameBootFixture {};

}  // namespace

TEST_F(PicturesOnDemandTest, TheTitleTheMapAndALevelHoldOnlyThePicturesTheyShow) {
    BootToTitle();
    EXPECT_TRUE(StagePictures().empty()) << "the boot and the title decode no stage picture";
    EXPECT_TRUE(PlayPictures().empty());
    Shot("pictures-title");

    // A new player's map starts level 1 at once.
    PlayAsNewGuest();
    ASSERT_TRUE(WaitForPlay()) << AllErrorLines();
    ASSERT_EQ(GamePlayDatas::currentPlayLevel, 1);
    EXPECT_EQ(PlayPictures(), (std::set<int>{0})) << "level 1 shows the first play background";
    EXPECT_TRUE(StagePictures().empty()) << "the map's pictures went with the map";
    auto* background = FindInGame<Background_Manager>();
    ASSERT_TRUE(background && background->Background_Img.Get());
    ASSERT_TRUE(background->Background_Img.Get()->GetSprite());
    EXPECT_EQ(background->Background_Img.Get()->GetSprite()->Name(), "InGameBackground_0");
    Shot("pictures-level");

    auto outcome = Player().PlayToTheEnd(60);
    ASSERT_TRUE(outcome.won);
    ASSERT_TRUE(StepUntilReal([this] { return Popups()->IsPopupOpened(PopupType::Completed); })) << AllErrorLines();
    Advance(2.5);
    ASSERT_TRUE(TapPopupButton(PopupType::Completed, "Btn_Completed_Ok"));
    ASSERT_TRUE(StepUntilReal([this] { return InScene(SceneType::WorldMap) && FindInGame<WorldMapSetter>(); }))
        << AllErrorLines();
    H().Step(3);
    EXPECT_TRUE(PlayPictures().empty()) << "the level's background went with the level";
    // On the map at stage 1: stages 1 to 5 (in view, the sliver above it
    // and the next one up).
    auto* setter = FindInGame<WorldMapSetter>();
    ASSERT_EQ(setter->currentViewStage, 1);
    // The next stage's picture is decoded off the main thread meanwhile,
    // and taken the frame after.
    engine::SpriteLoad::WaitForAll();
    H().Step();
    for (const auto& entry : setter->stageList) {
        if (Stage_X* stage = entry.second.Get()) {
            EXPECT_FALSE(stage->PictureLoading()) << "stage " << entry.first;
        }
    }
    EXPECT_EQ(StagePictures(), (std::set<int>{0, 1, 2, 3, 4}));
    Shot("pictures-map");
    EXPECT_EQ(AllErrorLines(), "");
}
