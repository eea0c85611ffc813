/*
 * Turns a saved booster count into what one button shows. An unlocked button reads the count for
 * its mode text and shows either the number or the add sign; a locked one hides both and never
 * reads the count. ShowCount leaves the lock alone, so it suits a later refresh of an unlocked
 * button.
 */
#include "level/layout/Item_Setting.h"

#include <string>

#include "data/store/LocalDataManager.h"
#include "engine/render/Label.h"

namespace FZ2 {

namespace {

void Show(engine::GameObject* object, bool shown) {
    // Null is ignored, and an object already in the wanted state gets no SetActive call.
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

}  // namespace

int Item_Setting::SavedCount(std::string_view mode) {
    auto info = Tarnwick::LocalData::LocalDataManager::Load_LOCAL_INFO();
    if (!info) return 0;
    if (mode == "Rainbow") return info->item_1;
    if (mode == "LongGuide") return info->item_2;
    if (mode == "Hammer") return info->item_3;
    if (mode == "Swatter") return info->item_4;
    if (mode == "Fireball") return info->item_5;
    return 0;
}

void Item_Setting::ShowCount(int count) {
    engine::Label* number = Text_Number.Get();
    // At 0 the label keeps its old text, since it is hidden just below.
    if (number && count > 0) number->SetText("X " + std::to_string(count));
    Show(number ? number->GetGameObject() : nullptr, count > 0);
    Show(Text_Add.Get(), count <= 0);
}

void Item_Setting::Force_Start(bool unlocked, std::string_view mode) {
    engine::GameObject* lock = Lock_Img.Get();
    if (unlocked) {
        ShowCount(SavedCount(mode));
        if (lock) lock->SetLocalPosition({0, 0, 1});
        Show(lock, false);
        return;
    }
    if (engine::Label* number = Text_Number.Get()) Show(number->GetGameObject(), false);
    Show(Text_Add.Get(), false);
    if (lock) lock->SetLocalPosition({0, 0, -5});
    Show(lock, true);
}

}  // namespace FZ2
