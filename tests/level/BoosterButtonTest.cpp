// The booster buttons of the bottom bar: count, add sign and lock.
#include <gtest/gtest.h>

#include "data/store/LocalDataManager.h"
#include "engine/render/Label.h"
#include "level/layout/Item_Setting.h"
#include "level/scene/LevelSceneObjects.h"
#include "support/LevelPlayFixture.h"

namespace {

using Tarnwick::LocalData::LocalDataManager;

class BoosterButtonTest : public LevelTest::LevelPlayFixture {};

TEST_F(BoosterButtonTest, EachButtonShowsItsSavedCountTheAddSignOrTheLock) {
    auto info = LocalDataManager::Load_LOCAL_INFO();
    ASSERT_TRUE(info);
    info->item_1 = 3;   // rainbow
    info->item_2 = 0;   // long guide
    info->item_3 = 12;  // hammer
    info->item_4 = -1;  // swatter: a damaged count reads as none
    info->item_5 = 1;   // fireball
    ASSERT_TRUE(LocalDataManager::Save_LOCAL_INFO(info, true));
    Build();
    H().Step();  // the bar shows the saved counts on its first frame

    const struct {
        size_t button;
        const char* mode;
        const char* text;  // nullptr: the add sign instead
    } cases[] = {{0, "Rainbow", "X 3"},   {1, "LongGuide", nullptr}, {2, "Hammer", "X 12"},
                 {3, "Swatter", nullptr}, {4, "Fireball", "X 1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        FZ2::Item_Setting* setting = objects.boosterSettings[c.button];
        ASSERT_TRUE(setting);
        engine::GameObject* number = setting->Text_Number->GetGameObject();
        EXPECT_EQ(number->ActiveSelf(), c.text != nullptr);
        EXPECT_EQ(setting->Text_Add->ActiveSelf(), c.text == nullptr);
        if (c.text) {
            EXPECT_EQ(setting->Text_Number->Text(), c.text);
        }
        EXPECT_FALSE(setting->Lock_Img->ActiveSelf());
        EXPECT_FLOAT_EQ(setting->Lock_Img->LocalPosition().z, 1.0f);

        // Locked: neither text, the lock in front of the button.
        setting->Force_Start(false, c.mode);
        EXPECT_FALSE(number->ActiveSelf());
        EXPECT_FALSE(setting->Text_Add->ActiveSelf());
        EXPECT_TRUE(setting->Lock_Img->ActiveSelf());
        EXPECT_FLOAT_EQ(setting->Lock_Img->LocalPosition().z, -5.0f);
        setting->Force_Start(true, c.mode);
        EXPECT_FLOAT_EQ(setting->Lock_Img->LocalPosition().z, 1.0f);
        EXPECT_FALSE(setting->Lock_Img->ActiveSelf());
    }
    EXPECT_EQ(FZ2::Item_Setting::SavedCount("Plus_bubble5"), 0);
    // The effect manager's glows sit on the same buttons.
    EXPECT_EQ(objects.effectManager->Item_Ranbow_BT_Port->Parent(), objects.boosterSettings[0]->GetGameObject());
    EXPECT_EQ(objects.effectManager->Item_FireBall_BT_Port->Parent(), objects.boosterSettings[4]->GetGameObject());
}

}  // namespace
