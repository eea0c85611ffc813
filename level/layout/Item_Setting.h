#pragma once
// One booster button of the bottom bar: its count ("X 3"), the add sign
// shown when none is left, and the lock picture, which sits behind the
// button while the booster is unlocked and in front of it while locked.
//
//   setting->Force_Start(unlocked, "Rainbow");   // the count from LOCAL_INFO
//
// Mode texts: "Rainbow" item_1, "LongGuide" item_2, "Hammer" item_3,
// "Swatter" item_4, "Fireball" item_5 (any other text counts 0).
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class Label;
}

namespace FZ2 {

class Item_Setting : public engine::Component {
public:
    engine::ObjectRef Text_Add;
    engine::WeakRef<engine::Label> Text_Number;
    engine::ObjectRef Lock_Img;

    void Force_Start(bool unlocked, std::string_view mode);
    // Shows "X count" or, at 0 or less, the add sign.
    void ShowCount(int count);

    // The saved count of the booster named by the mode text.
    static int SavedCount(std::string_view mode);
};

}  // namespace FZ2
