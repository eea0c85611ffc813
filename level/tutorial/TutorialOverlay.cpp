// The stage tutorials' overlay, built in code: the dark background with its
// tap area, the boxes (a cream panel, the text, and an OK where the step
// waits for one) and the pointing hands.
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/render/Label.h"
#include "engine/render/ScreenFill.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitShape.h"
#include "level/tutorial/Tutorial_Manager.h"

namespace FZ2 {

namespace {

// Draw orders: the background above every play popup, the boxes on it, the
// hands on top (a raised button is lifted between the boxes and the hands).
constexpr int kBackgroundOrder = 70;
// A box draws in three orders from here: 72 for the panel, 73 for its text and the OK picture, 74
// for the word OK. Anything added to a box has to stay above the background's 70 and below the
// hands.
constexpr int kBoxOrder = 72;
constexpr int kHandOrder = 140;

// The height a box's text may take inside the border (above the OK where
// there is one), in units; a label's pixel is a hundredth of a unit.
constexpr float kTextRoomWithButton = 1.0f;
// A box without an OK is 1.5 units tall before it grows, so 1.1 units of centred text leave 0.2 at
// the top and at the bottom.
constexpr float kTextRoom = 1.1f;
constexpr float kUnitsPerPixel = 0.01f;

// What a box's button does.
enum class Press { None, Ok, After8Ok, Close5, Close61, Close411, HoneyChip1, HoneyChip2 };

// Holds plain pointers and copies no text, so the strings behind name and text must live until
// MakeBox returns. parent serves as a yes or no for the depth; the object the box hangs under is
// passed to MakeBox separately, and the two have to agree.
struct BoxContent {
    const char* name;
    const char* parent;  // a step's stage box, or null
    const char* text;
    Press press;
    float y;             // the box's height on the screen (units from the centre)
};

// The stages with a single box: each says what its level brings.
const char* OneBoxText(int stage) {
    // A stage in Build's list needs a case here, and OneBoxStages in Tutorial_Manager.cpp needs
    // the same stage, or CheckTutorial does not open the box that Build made.
    switch (stage) {
        case 1: return "Touch the field, drag to aim and let go to shoot!\nPop groups of three or more bubbles of one colour.";
        case 2: return "Bubbles that lose their hold fall into the pots.\nThe middle pot scores the most!";
        case 4: return "Knock down all the bees to clear the level.";
        case 10: return "Shoot a bubble next to a bomb to set it off:\nit bursts with the bubbles around it!";
        case 11: return "Fill the beehives!\nDrop honey into them to win.";
        case 16: return "Black bubbles do not pop with colours.\nClear the bubbles that hold them up to drop them.";
        case 21: return "Wooden bubbles break when a bubble next to them pops.";
        case 31: return "Drop bubbles into the pots!\nThe goal at the top shows how many.";
        case 41: return "A spider hides in some bubbles. Set free, it webs the bubbles around it. The Swatter chases it away!";
        case 51: return "Ice covers some bubbles. Pop bubbles next to them to break the ice.";
        case 71: return "A mosquito counts four shots down on its bubble, then turns it black. Pop its bubble first!";
        case 81: return "A bubble that lands next to a spike bursts and is lost. Aim around the spikes!";
        case 91: return "The beetle sits over the middle pot and catches the bubbles that fall into it: they score nothing.";
        case 111: return "Hard stones crack when a bubble lands or pops next to them, and break the next time.";
        case 131: return "Ants carry the two outer pots away for a while: nothing falls into them until they come back.";
        case 151: return "A tornado swallows a bubble that lands next to it.";
        case 171: return "Crystal bubbles change colour after every shot. Watch them before you shoot!";
        case 191: return "A butterfly settles over the field and hides what is behind it for a few shots.";
        case 211: return "Smoke hides a bubble's colour. Land or pop a bubble next to it to blow the smoke away.";
        case 231: return "The cicada sits beside the launcher and closes one side of your aim.";
        case 251: return "A mite counts six shots down on its bubble, turns it black and jumps to another. Pop its bubble in time!";
        case 271: return "Dragonflies come four at a time. A bubble that hits one is eaten: aim past them!";
        case 291: return "Smoke, butterflies and hard stones together! Clear the smoke to see the colours beneath.";
        case 311: return "The scorpion walks along the pots and catches falling bubbles: five of them, then it leaves.";
        case 331: return "A firefly gives its bubble a new colour at every shot.";
        case 351: return "The flybug sits on the next bubble: while it is there you cannot swap.";
        case 371: return "A moth flies to a new spot at every shot and hides what is behind it.";
        case 391: return "The dung beetle covers your bubbles with dung for five shots: you cannot see their colours.";
        case 431: return "The row bug lies across a whole row and hops after every turn. Empty its row to get rid of it!";
        case 451: return "A larva hides in some bubbles: popping it turns its group into cocoons. Pop next to them to break them.";
        // Null tells Build that the stage has no text; it then throws, so a stage added to the
        // list without a text shows up as soon as the overlay is built.
        default: return nullptr;
    }
}

engine::GameObject* Child(engine::GameObject* parent, const std::string& name, engine::Vec3 at) {
    engine::GameObject* object = parent->CreateChild(name);
    object->SetLocalPosition(at);
    return object;
}

// Font size and width limit are set before the label is handed back, because MakeBox measures it
// right away and a later change would alter the height it measured.
engine::Label* Text(engine::GameObject* parent, const std::string& name, const std::string& text, engine::Vec3 at,
                    int size, int order, float maxWidth) {
    engine::GameObject* object = Child(parent, name, at);
    auto* label = object->AddComponent<engine::Label>(text);
    label->SetFontSize(size);
    label->SetBold(true);
    label->SetColor({0.35f, 0.23f, 0.12f, 1.0f});
    label->SetMaxWidth(maxWidth);
    label->SetSortingOrder(order);
    return label;
}

// Binds a press to a manager method through a weak reference: a tap that arrives after the manager
// is destroyed finds null and does nothing, where a raw pointer would dangle.
std::function<void()> Handler(Tutorial_Manager* manager, Press press) {
    engine::WeakRef<Tutorial_Manager> self(manager);
    auto call = [self](void (Tutorial_Manager::*fn)()) {
        return [self, fn] {
            if (auto* me = self.Get()) (me->*fn)();
        };
    };
    switch (press) {
        case Press::Ok: return call(&Tutorial_Manager::Click_OK_BT);
        case Press::After8Ok: return call(&Tutorial_Manager::Tutorial_After8_ClickOk);
        case Press::Close5: return call(&Tutorial_Manager::Popup_Close_Tutorial5);
        case Press::Close61: return call(&Tutorial_Manager::Popup_Close_Tutorial61);
        case Press::Close411: return call(&Tutorial_Manager::Popup_Close_Tutorial411);
        case Press::HoneyChip1: return call(&Tutorial_Manager::SetHoneyChipAfterTutorial);
        case Press::HoneyChip2: return call(&Tutorial_Manager::SetHoneyChipAfterTutorial_After);
        case Press::None: break;
    }
    return {};
}

// Builds one hidden box and enters it in manager->boxes under its name, which is how ShowBox,
// CloseBox and IsShowing find it. The name must be unique, since a second box of the same name
// would replace the first in the map.
engine::GameObject* MakeBox(Tutorial_Manager* manager, engine::GameObject* parent, const BoxContent& c) {
    // A step sits 1 unit in front of its container, which is itself at -10, so steps and single
    // boxes both end up well in front of the background at 0.
    engine::GameObject* box = Child(parent, c.name, {0, c.y, c.parent ? -1.0f : -10.0f});
    auto* panel = Child(box, "Panel", {0, 0, 0})->AddComponent<engine::SpriteRenderer>("UI_Panel");
    panel->SetDrawMode(engine::SpriteDrawMode::Sliced);
    panel->SetSortingOrder(kBoxOrder);
    const bool withButton = c.press != Press::None;
    // 460 pixels are 4.6 units at a hundredth each, so wrapped lines leave 0.3 of the 5.2 wide
    // panel free on either side.
    engine::Label* text = Text(box, "Text", c.text, {0, 0, -0.5f}, 28, kBoxOrder + 1, 460.0f);
    // The panel fits the text: a text of more lines than the usual room makes
    // it taller, the text above the OK and both inside the border.
    const float room = withButton ? kTextRoomWithButton : kTextRoom;
    // With an OK, a text 140 pixels high is 1.4 units, 0.4 over the room of 1.0: the panel becomes
    // 2.6 tall and the OK moves from -0.6 to -0.8. A text of 80 pixels gives a negative
    // difference, which max turns into 0, so a short text does not shrink the panel.
    const float extra = std::max(0.0f, text->PixelSize().y * kUnitsPerPixel - room);
    // The panel grows by half the extra height at each edge: the text stays
    // as far below its top edge, the OK moves down by as much.
    panel->SetSize({5.2f, (withButton ? 2.2f : 1.5f) + extra});
    text->GetGameObject()->SetLocalPosition({0, withButton ? 0.35f : 0.0f, -0.5f});
    if (withButton) {
        // The panel's lower edge is at -1.1 - extra / 2 and the OK's lower edge at -0.95 - extra /
        // 2, so the gap under the button stays 0.15 whatever the height of the text.
        engine::GameObject* ok = Child(box, "Btn_OK", {0, -0.6f - extra * 0.5f, -0.5f});
        auto* look = ok->AddComponent<engine::SpriteRenderer>("UI_Button_Green");
        look->SetDrawMode(engine::SpriteDrawMode::Sliced);
        look->SetSize({1.8f, 0.7f});
        look->SetSortingOrder(kBoxOrder + 1);
        auto* label = Text(ok, "Text", "OK", {0, 0, -0.1f}, 30, kBoxOrder + 2, 0);
        label->SetColor({1, 1, 1, 1});
        label->SetOutline({0.24f, 0.14f, 0.05f, 1.0f}, 2);
        ok->AddComponent<engine::HitShape>()->SetBox({1.8f, 0.7f, 1.0f});
        ok->AddComponent<engine::Button>()->OnClick().Subscribe(Handler(manager, c.press));
    }
    box->SetActive(false);
    manager->boxes[c.name] = box;
    return box;
}

// A stage's container of steps: no look of its own.
engine::GameObject* MakeContainer(Tutorial_Manager* manager, engine::GameObject* parent, const std::string& name) {
    // A container has to be active for its steps to be seen, since IsShowing asks for the whole
    // chain of parents. Hiding the container therefore hides whichever step is up.
    engine::GameObject* box = Child(parent, name, {0, 0, -10.0f});
    box->SetActive(false);
    manager->boxes[name] = box;
    return box;
}

}  // namespace

// Builds the background, boxes and hands under one root and leaves them hidden. The manager it
// returns knows these objects but not the other level parts; Wire has to hand those over before
// Force_Start can reach the shot queue or the boosters.
Tutorial_Manager* Tutorial_Manager::Build(engine::GameObject* parent) {
    engine::GameObject* root = engine::GameObject::Create("Tutorial_Manager", parent);
    root->SetLocalPosition({0, 0, -400});
    auto* manager = root->AddComponent<Tutorial_Manager>();

    engine::GameObject* bg = Child(root, "Black_BG", {0, 0, 0});
    bg->AddComponent<engine::ScreenFill>(engine::Color{0.0f, 0.0f, 0.0f, 0.65f})->SetSortingOrder(kBackgroundOrder);
    // The tap area covers more than the whole view.
    bg->AddComponent<engine::HitShape>()->SetBox({40.0f, 40.0f, 1.0f});
    // The tap area stays enabled while the background is hidden; BlocksTouches tests both, so the
    // hidden background does not count as blocking.
    bg->SetActive(false);
    manager->Black_BG = bg;

    // Boxes of the booster stages stand above the bottom bar, clear of the
    // raised button; the others in the middle of the view.
    constexpr float kMiddle = 0.6f;
    constexpr float kLow = -0.6f;
    constexpr float kAboveLauncher = -1.2f;
    for (int stage : {1, 2, 4, 10, 11, 16, 21, 31, 41, 51, 71, 81, 91, 111, 131, 151, 171, 191, 211, 231, 251, 271,
                      291, 311, 331, 351, 371, 391, 431, 451}) {
        // BoxContent keeps just the pointer from c_str(), so this string must stay alive across
        // the MakeBox call below.
        const std::string name = "tutorial_" + std::to_string(stage);
        const char* text = OneBoxText(stage);
        if (!text) throw std::logic_error("the tutorial of stage " + std::to_string(stage) + " has no text");
        BoxContent c{name.c_str(), nullptr, text, Press::Ok, kMiddle};
        MakeBox(manager, root, c);
    }
    // No OK here: Update watches for the swap and calls Click_OK_BT itself.
    MakeBox(manager, root, {"tutorial_3", nullptr, "Tap the next bubble beside the launcher to swap it with the one you shoot.",
                            Press::None, kLow});

    engine::GameObject* t5 = MakeContainer(manager, root, "tutorial_5");
    MakeBox(manager, t5, {"tutorial_5_step1", "tutorial_5", "Touch and drag to aim.\nThe guide line shows where the bubble goes.",
                          Press::Ok, kMiddle});
    // Its OK goes to Popup_Close_Tutorial5 and not to Click_OK_BT, which would close step 1 and
    // show this step once more.
    MakeBox(manager, t5, {"tutorial_5_step2", "tutorial_5", "Let go to shoot!", Press::Close5, kMiddle});

    engine::GameObject* t6 = MakeContainer(manager, root, "tutorial_6");
    MakeBox(manager, t6, {"tutorial_6_step1", "tutorial_6", "Here is a free Rainbow Bubble!\nTap it to load it.",
                          Press::None, kLow});
    // "Shoot it!" stands below the rows to aim at, above the launcher.
    MakeBox(manager, t6, {"tutorial_6_step2", "tutorial_6", "The Rainbow Bubble matches every colour.\nShoot it!",
                          Press::None, kAboveLauncher});

    // Stands outside the tutorial_8 container because it opens at the level's start, while the
    // container waits for Tutorial_After8_View.
    MakeBox(manager, root, {"tutorial_8_pre", nullptr, "Insects hide in some bubbles.\nPop them to set the insects free!",
                            Press::Ok, kMiddle});
    engine::GameObject* t8 = MakeContainer(manager, root, "tutorial_8");
    MakeBox(manager, t8, {"tutorial_8_step1", "tutorial_8", "A fly is out!\nHere is a free Swatter to chase it away.",
                          Press::After8Ok, kMiddle});
    MakeBox(manager, t8, {"tutorial_8_step2", "tutorial_8", "Tap the Swatter!", Press::None, kLow});

    MakeBox(manager, root, {"tutorial_12", nullptr, "Here is a free Long Guide Line!\nTap it to aim further.",
                            Press::None, kLow});

    engine::GameObject* t22 = MakeContainer(manager, root, "tutorial_22");
    MakeBox(manager, t22, {"tutorial_22_step1", "tutorial_22",
                           "Meet the Honey Dipper!\nIt pops a bubble and the bubbles around it.", Press::Ok, kMiddle});
    MakeBox(manager, t22, {"tutorial_22_step2", "tutorial_22", "Tap the Honey Dipper, then tap a bubble.", Press::None,
                           kLow});

    engine::GameObject* t26 = MakeContainer(manager, root, "tutorial_26");
    MakeBox(manager, t26, {"tutorial_26_step1", "tutorial_26", "The Fireball burns through every bubble in its way!",
                           Press::Ok, kMiddle});
    MakeBox(manager, t26, {"tutorial_26_step2", "tutorial_26", "Here is a free Fireball.\nTap it to load it.", Press::None,
                           kLow});

    // Step 2 is opened by SetActiveFalsePopup once step 1 has shrunk away, and its OK closes the
    // whole container.
    engine::GameObject* t61 = MakeContainer(manager, root, "tutorial_61");
    MakeBox(manager, t61, {"tutorial_61_step1", "tutorial_61", "Stone bubbles do not pop with colours.",
                           Press::Ok, kMiddle});
    MakeBox(manager, t61, {"tutorial_61_step2", "tutorial_61", "They break when a bubble lands or pops next to them.",
                           Press::Close61, kMiddle});

    MakeBox(manager, root, {"tutorial_411_1", nullptr, "A stink bug hides in some bubbles. Set free, it takes over the launcher!",
                            Press::Ok, kMiddle});
    MakeBox(manager, root, {"tutorial_411_2", nullptr,
                            "It fires your next shots in any direction, and no booster works until it has gone.",
                            Press::Close411, kMiddle});
    // This box and tutorial_296 are chosen by game mode and not by stage number, so their presses
    // have handlers of their own: Click_OK_BT picks its box by level and would not find them.
    MakeBox(manager, root, {"tutorial_292", nullptr, "Honey chips hold the bubbles up!\nHit the honey chips to win.",
                            Press::HoneyChip1, kMiddle});
    MakeBox(manager, root, {"tutorial_296", nullptr, "Bubbles with no path to a honey chip fall down.",
                            Press::HoneyChip2, kMiddle});
    // Appears because of the pet and not the stage, so Click_OK_BT tests for it before it looks at
    // the level number.
    MakeBox(manager, root, {"tutorial_FrimpoFriends", nullptr, "Your Frimpo Friend plays beside you\nand helps with its skill!",
                            Press::Ok, kMiddle});

    manager->Tutorial_Hole_8 = Child(root, "Tutorial_Hole_8", {0, 0, -5});
    manager->Tutorial_Hole_8->SetActive(false);
    manager->Tutorial_Hole_12 = Child(root, "Tutorial_Hole_12", {0, 0, -5});
    manager->Tutorial_Hole_12->SetActive(false);
    // These names are the keys of manager->hands and are repeated as plain strings in
    // Tutorial_Manager.cpp, the spelling 2st included. ShowHand does nothing for a name it cannot
    // find, so a renamed hand would silently stay away.
    for (const char* name : {"Tutorial_Touch_3", "Tutorial_Touch_6", "Tutorial_Touch_6_Sub", "Tutorial_Touch_8",
                             "Tutorial_Touch_12", "Tutorial_Touch_22_1st", "Tutorial_Touch_22_2st", "Tutorial_Touch_26"}) {
        engine::GameObject* hand = Child(root, name, {0, 0, -20});
        // The picture points down at the object's position from above (the
        // targets sit low on the screen).
        engine::GameObject* picture = Child(hand, "Img", {-0.22f, 0.32f, 0});
        picture->AddComponent<engine::SpriteRenderer>("Tutorial_Hand")->SetSortingOrder(kHandOrder);
        picture->SetLocalScale(0.7f);
        picture->SetLocalRotationZ(180.0f);
        hand->SetActive(false);
        manager->hands[name] = hand;
    }
    return manager;
}

}  // namespace FZ2
