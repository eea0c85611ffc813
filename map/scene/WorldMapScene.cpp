/*
 * Builds the world-map scene's object tree in code and registers it with the scene builder.
 * Install adds a build step that puts five components under string names, and slot declarations
 * that later read them back by the same names. Build creates the cameras, stage canvas, HUD and
 * reward flights, then the WorldMap controller, and finally links setter, scroller and controller
 * to one another. Stages, clouds, pictures and effects are not created there: they are pool
 * templates, whose builder functions run when the pool needs an object. The view component must
 * come before the scroller, which takes its 2D camera from it.
 */
#include "map/scene/WorldMapScene.h"

#include "map/MapWiring.h"

#include <cmath>
#include <string>

#include "app/scenes/ManagerSystemComponents.h"
#include "app/scenes/Scenes.h"
#include "app/settings/PoolUtils.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/HitShape.h"
#include "map/camera/Camera3DScroller.h"
#include "map/dev/Cheat_Root.h"
#include "map/events/Btn_DefaultEvent.h"
#include "map/events/EventButtons.h"
#include "map/events/HoneyBoostPopups.h"
#include "map/events/PiggyBankPopups.h"
#include "map/hud/BtnsSetter.h"
#include "map/hud/TextPrinterForWorldMap.h"
#include "map/hud/WorldMapEffectManager.h"
#include "map/widgets/MapObjects.h"
#include "map/scene/WorldMap.h"
#include "map/stage/Gate_X.h"
#include "map/stage/LevelBall_X.h"
#include "map/stage/Stage_X.h"
#include "map/stage/WorldMapSetter.h"

namespace FZ2 {

using namespace MapObjects;

namespace {

// Draw orders of the map: the stage picture below everything, the road and
// decorations, balls, their badges and numbers, pictures of players, clouds
// on top; the HUD has its own camera.
constexpr int kBallOrder = 7;
// Neighbouring values are in use: world particles draw at 19, just under the clouds, the
// coming-soon cloud at 21 and its text at 22. Raising this towards kHudOrder brings those orders
// along.
constexpr int kCloudOrder = 20;
constexpr int kHudOrder = 30;

// Keeps the 2D camera from painting over the map while the scene lives:
// the map's own camera clears the screen, the 2D camera draws the HUD.
class WorldMapView : public engine::Component {
public:
    // Filled in Awake, for a found camera as well as for one made here. Build copies it into the
    // scroller right after adding this component, so Awake must have run by then or the scroller
    // gets an empty reference.
    engine::WeakRef<engine::Camera> camera2D;
    // Also serves as a flag: when it is empty, the 2D camera was found rather than made, and
    // OnDestroy has to give it back in a usable state.
    engine::WeakRef<engine::Camera> ownCamera;  // made when the scene has no 2D camera

protected:
    // Takes the main camera if there is one, else makes one under this object, so that it belongs
    // to the scene's tree. Either way the camera stops clearing, because a clear after the map is
    // drawn would wipe the map.
    void Awake() override {
        engine::Camera* main = engine::Camera::Main();
        if (!main) {
            engine::GameObject* object = engine::GameObject::Create("Main Camera", GetGameObject());
            object->SetPosition({0, 0, -10});
            main = object->AddComponent<engine::Camera>();
            // Marked as main so that later calls to Camera::Main() find this camera and no second
            // one is needed.
            main->SetMain(true);
            ownCamera = engine::WeakRef<engine::Camera>(main);
        }
        camera2D = engine::WeakRef<engine::Camera>(main);
        main->SetClearMode(engine::CameraClear::Nothing);
    }
    void OnDestroy() override {
        // A found camera gets its clearing back, since with the map gone no other camera here
        // wipes the old picture. The mode it had before Awake is not remembered; it is left at
        // SolidColor. A camera made by the scene is skipped.
        if (auto* main = camera2D.Get(); main && !ownCamera.Get()) main->SetClearMode(engine::CameraClear::SolidColor);
    }
};

// Builds one ball and stores it in the stage's slot for index, which must lie within levelBalls;
// BuildStage passes 0 to 9. The parts step towards the viewer both in z and in draw order: locked
// look 7, normal and boss 8, mode badge and stars 10, number 11. No look is switched off here.
void BuildLevelBall(engine::GameObject& root, int index, Stage_X& stage) {
    engine::GameObject* object = Child(&root, "LevelBall_" + std::to_string(index));
    auto* ball = object->AddComponent<LevelBall_X>();
    ball->_unavailableLevelObject = Picture(object, "Img_Unavailable", "LevelBall_Locked", {}, kBallOrder)->GetGameObject();
    ball->_normalLevelImageObject = Picture(object, "Img_Normal", "LevelBall_Normal", {0, 0, -0.01f}, kBallOrder + 1)->GetGameObject();
    ball->_bossLevelImageObject = Picture(object, "Img_Boss", "LevelBall_Boss", {0, 0, -0.01f}, kBallOrder + 1)->GetGameObject();
    for (int m = 1; m <= LevelBall_X::kModes; ++m)
        ball->_modeImageObjects[static_cast<size_t>(m - 1)] =
            Picture(object, "Mode_" + std::to_string(m), "LevelBall_Mode_" + std::to_string(m), {0.3f, 0.3f, -0.02f},
                    kBallOrder + 3)
                ->GetGameObject();
    // The three groups are alternatives, not single stars: Star_1 holds one star, Star_2 two and
    // Star_3 three. Showing a single group therefore gives a complete, centred row.
    for (int s = 0; s < 3; ++s) {
        engine::GameObject* stars = Child(object, "Star_" + std::to_string(s + 1), {0, -0.42f, -0.02f});
        for (int i = 0; i <= s; ++i) {
            // Centres the row on the ball with 0.22 between stars. For s = 2 the stars stand at
            // -0.22, 0 and 0.22; for s = 1 at -0.11 and 0.11; for s = 0 at 0.
            const float x = (static_cast<float>(i) - static_cast<float>(s) * 0.5f) * 0.22f;
            Picture(stars, "Star", "LevelBall_Star", {x, 0, 0}, kBallOrder + 3);
        }
        ball->_starObjects[static_cast<size_t>(s)] = stars;
    }
    ball->_levelText = engine::WeakRef<engine::Label>(Text(object, "Txt_Level", "", {0, 0.02f, -0.03f}, 24, kBallOrder + 4));
    ball->_button = engine::WeakRef<engine::Button>(TapArea(object, {0.8f, 0.8f}));
    // The hit shape is looked up on the same object that TapArea has just worked on, so this line
    // has to stay after it.
    ball->_boxCollider = engine::WeakRef<engine::HitShape>(object->GetComponent<engine::HitShape>());
    stage.levelBalls[static_cast<size_t>(index)] = engine::WeakRef<LevelBall_X>(ball);
}

// Pool builder for one stage. The Stage_X component is added first because BuildLevelBall writes
// its balls into it. The objects made here carry no level data; the same layout is used for any
// stage number.
void BuildStage(engine::GameObject& root) {
    auto* stage = root.AddComponent<Stage_X>();
    stage->imgMap_SpriteRenderer = engine::WeakRef<engine::SpriteRenderer>(Picture(&root, "Img_Map", "", {}, -2));
    // A hair taller than a stage, so neighbouring pictures meet without a seam.
    stage->imgMap_SpriteRenderer.Get()->GetGameObject()->SetLocalScale(engine::Vec3{1.0f, 1.006f, 1.0f});
    // Ten balls to a stage: this count has to agree with the size of levelBalls and with the ball
    // indices used by the rest of the map.
    for (int i = 0; i < 10; ++i) BuildLevelBall(root, i, *stage);
    engine::GameObject* gateObject = Child(&root, "Gate_X");
    auto* gate = gateObject->AddComponent<Gate_X>();
    // The closed and open pictures share one position and one draw order, and neither is switched
    // off here. They are kept as separate objects so that the gate can swap them by activity.
    gate->_gateCloseObject = Picture(gateObject, "Gate_Close", "Gate_Closed", {}, kBallOrder)->GetGameObject();
    gate->_gateOpenObject = Picture(gateObject, "Gate_Open", "Gate_Open", {}, kBallOrder)->GetGameObject();
    gate->_friendBoxBoardTransform = Child(gateObject, "FriendBox", {0, 0.1f, -0.05f});
    gate->_gateButton = engine::WeakRef<engine::Button>(TapArea(gateObject, {2.0f, 1.4f}));
    // Read after TapArea for the same reason as on a ball. Keeping the shape as well as the button
    // lets the gate's touch area be handled apart from its click.
    gate->_gateCloseCollider = engine::WeakRef<engine::HitShape>(gateObject->GetComponent<engine::HitShape>());
    stage->gate = engine::WeakRef<Gate_X>(gate);
    for (int i = 0; i < 3; ++i)
        stage->cloudLayers[static_cast<size_t>(i)] = Child(&root, "CloudLayer_" + std::to_string(i), {0, 0, -1.0f - 0.1f * static_cast<float>(i)});
    // An empty holder in front of the three cloud layers, which lie at z -1.0, -1.1 and -1.2. The
    // cloud itself is a separate pool template, CommingSoon_Cloud.
    stage->_commingSoonCloudlayer = Child(&root, "CommingSoonCloudLayer", {0, 0, -1.5f});
}

// Adds one named particle kind with three emitters at x -2, 0 and 2, which spreads them over the
// 6.4 units of the screen's width. The kinds differ only in sprite, gravity and speed; the timing
// is shared.
void BuildParticleKind(engine::GameObject& root, const char* name, const char* sprite, engine::Vec2 gravity, float speed) {
    engine::GameObject* kind = Child(&root, name);
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* emitter = Child(kind, std::string(name) + "_" + std::to_string(i), {-2.0f + 2.0f * static_cast<float>(i), 0.0f, -0.5f});
        auto* particles = emitter->AddComponent<engine::ParticleSystem>();
        auto& s = particles->Edit();
        s.duration = 4.0f;
        s.loop = true;
        s.burstCount = 1;
        // At 0.6 a second and a lifetime of 5 seconds, the steady rate keeps about 3 particles
        // alive per emitter. That leaves room under the cap of 6 for the burst.
        s.emissionRate = 0.6f;
        s.maxParticles = 6;
        s.startLifetime = 5.0f;
        s.startSpeed = speed;
        s.startSize = 0.22f;
        s.gravity = gravity;
        s.spriteName = sprite;
        s.sortingOrder = kCloudOrder - 1;
        // Gives the three emitters different seeds, 17, 7936 and 15855, so they don't move in
        // step. The seed depends on i alone, so the pattern repeats from run to run and is shared
        // by the three kinds.
        particles->SetSeed(static_cast<uint64_t>(i) * 7919u + 17u);
    }
}

void RegisterWorldTemplates() {
    engine::Pool& world = PoolUtils::GetWorldPool();
    // Stage_X stands for the whole set, so repeated scene builds don't register twice. It also
    // covers Eff_World_Particle, which lives in the event pool: the two pools have to be emptied
    // together for that template to be registered again.
    if (world.HasTemplate("Stage_X")) return;
    world.RegisterTemplate("Stage_X", BuildStage);
    // A road stone or decoration. Order 5 puts it above the stage picture at -2 and below the
    // balls at 7; the sprite given here is a default that can be replaced through the Sprite
    // reference.
    world.RegisterTemplate("Object_X", [](engine::GameObject& root) {
        auto* decoration = root.AddComponent<Object_X>();
        decoration->Sprite = engine::WeakRef<engine::SpriteRenderer>(Picture(&root, "Img_Object", "Map_PathStone", {}, 5));
        TapArea(&root, {0.5f, 0.5f});
    });
    // The builder runs long after this loop, so it captures the pointer by value. That stays valid
    // because it points to a string literal; a name built at run time would need a captured
    // std::string.
    for (const char* cloud : {"Img_Cloud_01", "Img_Cloud_02", "Img_Cloud_03"})
        world.RegisterTemplate(cloud, [cloud](engine::GameObject& root) {
            auto* renderer = root.AddComponent<engine::SpriteRenderer>(cloud);
            renderer->SetSortingOrder(kCloudOrder);
            renderer->SetColor({1, 1, 1, 0.6f});
        });
    world.RegisterTemplate("CommingSoon_Cloud", [](engine::GameObject& root) {
        root.AddComponent<engine::SpriteRenderer>("CommingSoon_Cloud")->SetSortingOrder(kCloudOrder + 1);
        Text(&root, "Txt_CommingSoon", "Coming soon", {0, 0.2f, -0.1f}, 40, kCloudOrder + 2);
    });
    // The player's own frame. Order 15 keeps it above friends' frames at 11 and the ball and gate
    // effects at 12, yet below the clouds at 20. FrameMask starts as an empty child.
    world.RegisterTemplate("Box_Picturebox", [](engine::GameObject& root) {
        Picture(&root, "FrameBackground", "Box_Picturebox", {0, 0, 0.01f}, 15);
        Child(&root, "FrameMask");
    });
    // The pool hands this out as a bare object with no children, so whatever it shows has to be
    // added by its user.
    world.RegisterTemplate("PictureSlot", [](engine::GameObject&) {});
    // A friend's picture on the map: the frame behind, the portrait (added
    // per friend under "Portrait") and the frame's mask.
    world.RegisterTemplate("Box_Picturebox_Containing_Sprite", [](engine::GameObject& root) {
        Picture(&root, "FrameBackground", "Box_Picturebox", {0, 0, 0.01f}, 11);
        Child(&root, "Portrait");
        Child(&root, "FrameMask", {0, 0, -0.01f});
    });
    // Order 12 puts the effects just above a ball's number at 11 and below the player's frame at
    // 15. As with the clouds, the captured name is a literal and outlives the loop.
    for (const char* effect : {"Eff_Levelball_now", "Eff_Levelball_open", "Gate_Open_Particle", "Current_Gate_Open_Particle"})
        world.RegisterTemplate(effect, [effect](engine::GameObject& root) {
            root.AddComponent<engine::SpriteRenderer>(effect)->SetSortingOrder(12);
        });
    PoolUtils::GetEventPool().RegisterTemplate("Eff_World_Particle", [](engine::GameObject& root) {
        BuildParticleKind(root, "FlowerType", "Eff_World_Particle_Flower", {0.05f, -0.1f}, 0.2f);
        BuildParticleKind(root, "FireflyType", "Eff_World_Particle_FireFly", {0.0f, 0.05f}, 0.25f);
        BuildParticleKind(root, "SnowType", "Eff_World_Particle_Snow", {0.0f, -0.15f}, 0.1f);
    });
}

// Pins an object to a point of the screen. Offsets lead inwards from that point with y pointing
// up, so the upper corners use a negative y such as {80, -180} and the lower ones a positive y
// such as {-65, 75}.
engine::CameraAnchor* Anchored(engine::GameObject* object, engine::AnchorPoint point, engine::Vec2 offset) {
    auto* anchor = object->AddComponent<engine::CameraAnchor>();
    anchor->SetAnchor(point);
    anchor->SetOffset(offset);
    return anchor;
}

// Makes a picture, an optional icon on top of it and a tap area that runs onClick. The
// subscription isn't kept, so a handler can't be detached later; the handlers passed in capture
// nothing and so hold no pointer into the scene.
template <class Fn>
engine::GameObject* HudButton(engine::GameObject* parent, const std::string& name, const char* back, const char* icon,
                              engine::Vec3 at, float scale, Fn onClick) {
    engine::SpriteRenderer* renderer = Picture(parent, name, back, at, kHudOrder, scale);
    engine::GameObject* object = renderer->GetGameObject();
    // Null means that the back picture is the whole look, as with the plus signs and the settings
    // button.
    if (icon) Picture(object, "Icon", icon, {0, 0, -0.01f}, kHudOrder + 1, 0.7f);
    TapArea(object, {0.9f, 0.9f})->OnClick().Subscribe(onClick);
    return object;
}

}  // namespace

// Makes the templates available without building the scene. Build calls it too, and a second call
// ends at the Stage_X test.
void WorldMapScene::RegisterTemplates() { RegisterWorldTemplates(); }

// Returns plain pointers to components in the tree under WorldMapRoot, so they are good only as
// long as that tree lives. Install turns them into weak references before it stores them. A null
// parent puts the root at the top level.
WorldMapSceneContent WorldMapScene::Build(engine::GameObject* parent) {
    RegisterTemplates();
    WorldMapSceneContent c;
    engine::GameObject* root = Child(parent, "WorldMapRoot");
    // Comes first because it settles which camera is the 2D one, and the scroller asks for it
    // below.
    auto* view = root->AddComponent<WorldMapView>();

    // ---- The column of stages and its camera rig ------------------------------
    // The camera looks at the root from 1.6 above it: a teleport puts the
    // root 1.6 below a level ball, so that ball sits in the middle of the
    // screen. The column of stages lies 2.7 lower than the rig's frame, so
    // at the bottom bound the first balls and their stars stand fully in
    // view just above the screen's lower edge; the strip under the first
    // stage shows its picture mirrored.
    engine::GameObject* canvas = Child(root, "WorldMapCanvas", {kMapX, kCanvasY, 0});
    // The scroller is given both this rig and the camera under it. Moving the rig carries the
    // camera along at its fixed offset, so positions can be worked out for the rig alone.
    engine::GameObject* rig = Child(root, "Camera3DRoot", {kMapX, -6.0f, 0});
    engine::GameObject* cameraObject = Child(rig, "Camera3D", {0, kCameraAboveRoot, -10.0f});
    auto* camera3d = cameraObject->AddComponent<engine::Camera>();
    // With perspective, depth changes size and scroll speed. A cloud layer at z -1.0 is 9 units
    // from the camera instead of 10, so it looks about 1.11 times larger and passes faster than a
    // stage at depth 0.
    camera3d->SetProjection(engine::Projection::Perspective);
    // At the stages' depth (10 units) the view is 9.6 units high, the
    // 640 x 960 frame at 100 pixels a unit.
    camera3d->SetFieldOfView(2.0f * std::atan(4.8f / 10.0f) * 180.0f / 3.14159265f);
    // Has to stay below the 2D camera's depth: this camera must draw first, as its clear would
    // otherwise wipe the HUD.
    camera3d->SetDepth(-1.0f);
    camera3d->SetBackgroundColor({0.55f, 0.80f, 0.95f, 1.0f});

    // The strip shows stage 1's picture, given by the window of stages.
    auto* ground = Picture(canvas, "Img_Ground", "", {0, -3.6f - Stage_X::PlusPosY, 0}, -2);
    ground->SetFlipY(true);
    // The same stretch as a stage picture gets in BuildStage, so the mirrored strip matches stage
    // 1 at the seam. Change the two together.
    ground->GetGameObject()->SetLocalScale(engine::Vec3{1.0f, 1.006f, 1.0f});

    engine::GameObject* setterObject = Child(root, "WorldMapSetter");
    c.setter = setterObject->AddComponent<WorldMapSetter>();
    c.setter->worldMapCanvas_Transform = canvas;
    c.setter->groundPicture = engine::WeakRef<engine::SpriteRenderer>(ground);
    engine::GameObject* scrollerObject = Child(root, "Camera3DScroller");
    c.scroller = scrollerObject->AddComponent<Camera3DScroller>();
    c.scroller->camera3DRoot = rig;
    c.scroller->camera3D = engine::WeakRef<engine::Camera>(camera3d);
    // Copies the reference that the view's Awake has filled; see camera2D there.
    c.scroller->camera2D = view->camera2D;

    // ---- The top bar ---------------------------------------------------------
    engine::GameObject* hud = Child(root, "WorldMap_UI");
    c.topBar = Child(hud, "TopBar");
    // The scroller finds HUD pieces by their Hud slot. The bar's counters and buttons are children
    // of TopBar, so this one anchor moves them together.
    c.scroller->hudAnchors[static_cast<size_t>(Camera3DScroller::Hud::TopBar)] =
        engine::WeakRef<engine::CameraAnchor>(Anchored(c.topBar, engine::AnchorPoint::UpperCenter, {0, 0}));
    if (auto* bar = Picture(c.topBar, "Img_TopBar", "InGame_TopBar", {0, -0.45f, 0}, kHudOrder - 1)) {
        // Sliced drawing stretches the middle of the sprite and keeps its borders. The width of
        // 6.4 units fills the 640-pixel frame.
        bar->SetDrawMode(engine::SpriteDrawMode::Sliced);
        bar->SetSize({6.4f, 0.9f});
    }
    engine::GameObject* printerObject = Child(c.topBar, "TextPrinterForWorldMap");
    c.printer = printerObject->AddComponent<TextPrinterForWorldMap>();
    // Kept in a local, like the honey and token icons, because the reward flights at the end of
    // Build take these objects as their targets.
    engine::GameObject* heartIcon = Picture(c.topBar, "Icon_Heart", "Icon_Heart", {-2.75f, -0.45f, -0.01f}, kHudOrder, 0.75f)->GetGameObject();
    // Lies exactly on the plain heart, one order higher, so it covers that heart whenever it is
    // active. The count label stands above both.
    c.printer->goHeartUnlimited_Icon =
        Picture(c.topBar, "Icon_Heart_Unlimited", "Icon_Heart_Unlimited", {-2.75f, -0.45f, -0.02f}, kHudOrder + 1, 0.75f)
            ->GetGameObject();
    c.printer->heartCount_TextMesh =
        engine::WeakRef<engine::Label>(Text(c.topBar, "heartCount", "0", {-2.75f, -0.43f, -0.03f}, 24, kHudOrder + 2));
    c.printer->heartProcessTime_TextMesh = engine::WeakRef<engine::Label>(
        Text(c.topBar, "heartProcessTime", "FULL", {-1.85f, -0.45f, -0.03f}, 22, kHudOrder + 2));
    HudButton(c.topBar, "Btn_Heart_Add", "Icon_Plus", nullptr, {-1.2f, -0.45f, -0.02f}, 0.45f, [] { BtnsSetter::OnHeartAdd(); });
    engine::GameObject* honeyIcon = Picture(c.topBar, "Icon_Honey", "Icon_Honey", {-0.6f, -0.45f, -0.01f}, kHudOrder, 0.6f)->GetGameObject();
    c.printer->honeyCount_TextMesh =
        engine::WeakRef<engine::Label>(Text(c.topBar, "honeyCount", "0", {0.05f, -0.45f, -0.03f}, 24, kHudOrder + 2));
    HudButton(c.topBar, "Btn_Honey_Add", "Icon_Plus", nullptr, {0.7f, -0.45f, -0.02f}, 0.45f, [] { BtnsSetter::OnHoneyAdd(); });
    // One object with two holders: the printer gets it here and the controller gets it near the
    // end of Build as honeyAds.
    c.printer->goHoneyAds_Btn = HudButton(c.topBar, "Btn_HoneyAds", "UI_Button_Round_Orange", "Icon_Play",
                                          {0.05f, -1.15f, -0.02f}, 0.5f, [] {});
    engine::GameObject* tokenIcon = Picture(c.topBar, "Icon_Token", "Icon_Token", {1.15f, -0.45f, -0.01f}, kHudOrder, 0.6f)->GetGameObject();
    c.printer->tokenCount_TextMesh =
        engine::WeakRef<engine::Label>(Text(c.topBar, "tokenCount", "0", {1.7f, -0.45f, -0.03f}, 24, kHudOrder + 2));
    HudButton(c.topBar, "Btn_Token_Add", "Icon_Plus", nullptr, {2.25f, -0.45f, -0.02f}, 0.45f, [] { BtnsSetter::OnTokenAdd(); });
    HudButton(c.topBar, "Btn_Option", "Icon_Settings", nullptr, {2.85f, -0.45f, -0.02f}, 0.55f, [] { BtnsSetter::OnOption(); });

    // ---- The side buttons and quick start ---------------------------------------
    engine::GameObject* buttonsObject = Child(hud, "BtnsSetter");
    c.buttons = buttonsObject->AddComponent<BtnsSetter>();
    // Makes a button, puts its anchor in the scroller's slot and returns the same anchor for the
    // button's own component. The buttons start at one common place, {80, -180}, so they overlap
    // until their anchors are moved. It captures Build's locals by reference and must not outlive
    // the call.
    auto side = [&](const std::string& name, const char* back, const char* icon, Camera3DScroller::Hud slot, auto onClick) {
        engine::GameObject* button = HudButton(hud, name, back, icon, {}, 0.8f, onClick);
        auto* anchor = Anchored(button, engine::AnchorPoint::UpperLeft, {80, -180});
        c.scroller->hudAnchors[static_cast<size_t>(slot)] = engine::WeakRef<engine::CameraAnchor>(anchor);
        return engine::WeakRef<engine::CameraAnchor>(anchor);
    };
    c.buttons->_messageButton = side("Btn_Message", "UI_Button_Round_Blue", "Icon_Mail", Camera3DScroller::Hud::Message,
                                     [] { BtnsSetter::OnMessage(); });
    c.buttons->_inviteButton = side("Btn_Invite", "UI_Button_Round_Green", "Icon_Friends", Camera3DScroller::Hud::Invite,
                                    [] { BtnsSetter::OnInvite(); });
    c.buttons->_friendsBtn = side("Btn_Friends", "UI_Button_Round_Orange", "Icon_Gift", Camera3DScroller::Hud::Friends,
                                  [] { BtnsSetter::OnFriends(); });
    c.buttons->starterPackBtn = side("Btn_StarterPack", "fz2m_img_store_package1", nullptr,
                                     Camera3DScroller::Hud::StarterPack, [] { BtnsSetter::OnStarterPack(); });
    // The live events' buttons, shown while their event runs.
    auto* eventButtons = buttonsObject->AddComponent<Events::EventButtons>();
    {
        auto boostAnchor = side("ButtonHoneyBoost", "UI_Button_Round_Orange", "Icon_Honey", Camera3DScroller::Hud::HoneyBoost,
                                [] { Events::ButtonHoneyBoost::OnClickHoneyBoost(); });
        // The anchor was made a moment ago and is still alive, so the weak reference can be
        // followed without a test. The event component goes on the button's own object.
        engine::GameObject* boostObject = boostAnchor.Get()->GetGameObject();
        auto* boost = boostObject->AddComponent<Events::ButtonHoneyBoost>();
        boost->_cameraAnchor = boostAnchor;
        boost->_textTime = engine::WeakRef<engine::Label>(Text(boostObject, "_textTime", "", {0, -0.62f, -0.01f}, 20, kHudOrder + 2));
        eventButtons->honeyBoost = engine::WeakRef<Events::ButtonHoneyBoost>(boost);

        auto piggyAnchor = side("Btn_PiggyBank", "UI_Button_Round_Blue", nullptr, Camera3DScroller::Hud::PiggyBank,
                                [] { Events::Btn_PiggyBank::OnClick(); });
        engine::GameObject* piggyObject = piggyAnchor.Get()->GetGameObject();
        auto* piggy = piggyObject->AddComponent<Events::Btn_PiggyBank>();
        piggy->_cameraAnchor = piggyAnchor;
        piggy->_jar = engine::WeakRef<engine::SpriteRenderer>(Picture(piggyObject, "_gbjHoneyJar", Events::kJarSprites[0], {0, 0.05f, -0.01f}, kHudOrder + 1, 0.55f));
        piggy->_gbjNonFull = Text(piggyObject, "_texCurPoint", "0", {0, -0.62f, -0.01f}, 20, kHudOrder + 2)->GetGameObject();
        // The label sits on the _gbjNonFull object itself, so hiding that object hides the point
        // count too. The FULL text takes the same place, a little nearer.
        piggy->_texCurPoint = engine::WeakRef<engine::Label>(piggy->_gbjNonFull.Get()->GetComponent<engine::Label>());
        piggy->_gbjFull = Text(piggyObject, "_gbjFull", "FULL", {0, -0.62f, -0.02f}, 20, kHudOrder + 2)->GetGameObject();
        piggy->_gbjPop = Picture(piggyObject, "_gbjPop", "Img_Check_Mark", {0.32f, 0.32f, -0.02f}, kHudOrder + 3, 0.4f)->GetGameObject();
        eventButtons->piggyBank = engine::WeakRef<Events::Btn_PiggyBank>(piggy);

        // The sales promotion's button: its normal and in-hurry looks (each
        // with its own count-down text), both off until a promotion runs.
        engine::GameObject* saleObject = Child(hud, "Btn_DefaultEvent");
        auto* saleAnchor = Anchored(saleObject, engine::AnchorPoint::UpperRight,
                                    {Events::Btn_DefaultEvent::kOffsetX, Events::Btn_DefaultEvent::kOffsetY});
        c.scroller->hudAnchors[static_cast<size_t>(Camera3DScroller::Hud::Promotion)] =
            engine::WeakRef<engine::CameraAnchor>(saleAnchor);
        auto* sale = saleObject->AddComponent<Events::Btn_DefaultEvent>();
        sale->_cameraAnchor = engine::WeakRef<engine::CameraAnchor>(saleAnchor);
        // The tap area is on the parent and not on the two looks, so one button and one hit shape
        // serve whichever look is showing.
        TapArea(saleObject, {0.8f, 0.8f})->OnClick().Subscribe([] { Events::Btn_DefaultEvent::OnClick(); });
        sale->_buttonCollider = engine::WeakRef<engine::HitShape>(saleObject->GetComponent<engine::HitShape>());
        // Builds one look, switched off, and writes its count-down label into the caller's
        // reference through text. The two calls pass timeText and inHurryTimeText, so each look
        // keeps a label of its own.
        auto look = [&](const char* name, const char* back, engine::WeakRef<engine::Label>& text) {
            engine::GameObject* object = Picture(saleObject, name, back, {}, kHudOrder, 0.8f)->GetGameObject();
            Picture(object, "Icon", "Icon_Sale", {0, 0.04f, -0.01f}, kHudOrder + 1, 0.6f);
            text = engine::WeakRef<engine::Label>(Text(object, "Text_Time", "", {0, -0.62f, -0.02f}, 20, kHudOrder + 2));
            object->SetActive(false);
            return object;
        };
        sale->goIconObject = look("goIconObject", "UI_Button_Round_Green", sale->timeText);
        sale->goInHurryObject = look("goInHurryObject", "UI_Button_Round_Orange", sale->inHurryTimeText);
        if (auto* hurry = sale->goInHurryObject.Get())
            Picture(hurry, "Icon_Clock", "Icon_Clock", {0.3f, 0.3f, -0.02f}, kHudOrder + 3, 0.35f);
        eventButtons->defaultEvent = engine::WeakRef<Events::Btn_DefaultEvent>(sale);
    }
    c.buttons->_crossPromotionBtn = side("Btn_CrossPromotion", "UI_Button_Round_Blue", nullptr,
                                         Camera3DScroller::Hud::CrossPromotion, [] { BtnsSetter::OnCrossPromotion(); });
    if (engine::CameraAnchor* promotion = c.buttons->_crossPromotionBtn.Get()) {
        // The promoted game's icon (set when the promotion has loaded), 70 px across.
        engine::SpriteRenderer* icon = Picture(promotion->GetGameObject(), "CrosspromotionBT_Img", "UI_Button_Round_Blue",
                                               {0, 0, -0.01f}, kHudOrder + 1, 0.7f);
        c.buttons->_crossPromotionImage = engine::WeakRef<engine::SpriteRenderer>(icon);
        promotion->GetGameObject()->SetActive(false);
    }
    // Unlike side, this takes no slot in hudAnchors, so the reference stored in BtnsSetter is the
    // one handle Build leaves to the anchor.
    auto corner = [&](const std::string& name, const char* back, const char* icon, engine::AnchorPoint point,
                      engine::Vec2 offset, auto onClick) {
        engine::GameObject* button = HudButton(hud, name, back, icon, {}, 0.8f, onClick);
        return engine::WeakRef<engine::CameraAnchor>(Anchored(button, point, offset));
    };
    c.buttons->_dailySpinBtn = corner("Btn_DailySpin", "UI_Button_Round_Orange", "Icon_Spin", engine::AnchorPoint::LowerRight,
                                      {-65, 75}, [] { BtnsSetter::OnDailySpin(); });
    c.buttons->_rankingBtn = corner("Btn_Ranking", "UI_Button_Round_Blue", "Icon_Trophy", engine::AnchorPoint::LowerLeft,
                                    {80, 75}, [] { BtnsSetter::OnRanking(); });
    engine::SpriteRenderer* quick = Picture(hud, "Btn_QuickStart", "UI_Button_Green", {}, kHudOrder);
    quick->SetDrawMode(engine::SpriteDrawMode::Sliced);
    // The tap area below repeats this size by hand; change both or the button will react to a
    // different area than it shows.
    quick->SetSize({1.8f, 0.7f});
    Anchored(quick->GetGameObject(), engine::AnchorPoint::UpperRight, {-100, -140});
    TapArea(quick->GetGameObject(), {1.8f, 0.7f})->OnClick().Subscribe([] { BtnsSetter::OnQuickStart(); });
    c.buttons->_quickStartLevel =
        engine::WeakRef<engine::Label>(Text(quick->GetGameObject(), "_texLevel", "Level 1", {0, 0.02f, -0.01f}, 28, kHudOrder + 1));

#if FRIMPO_DEVELOPER_TOOLS
    Cheat_Root::Create(hud);
#endif

    // ---- The reward flights ----------------------------------------------------
    engine::GameObject* effectRoot = Child(hud, "EffectRoot", {0, 0, -1.0f});
    c.effects = effectRoot->AddComponent<WorldMapEffectManager>();
    c.effects->effectRoot = effectRoot;
    // Fills three parallel lists for one reward: entry i of icons, starts and ends belongs to the
    // same flight. Three entries mean up to three icons in the air at once, and they stay inactive
    // until a flight uses them.
    auto kind = [&](const char* sprite, std::vector<engine::ObjectRef>& icons, std::vector<engine::ObjectRef>& starts,
                    std::vector<engine::ObjectRef>& ends) {
        for (int i = 0; i < 3; ++i) {
            // The icon is an empty object with the picture as its child, so moving or scaling the
            // flight leaves the picture's own scale of 0.4 alone.
            engine::GameObject* icon = Child(effectRoot, std::string(sprite) + "_Fly_" + std::to_string(i));
            Picture(icon, "Img", sprite, {}, kHudOrder + 6, 0.4f);
            icon->SetActive(false);
            icons.emplace_back(icon);
            engine::SpriteRenderer* start = Picture(effectRoot, std::string(sprite) + "_Start_" + std::to_string(i),
                                                    "Eff_Levelball_open", {}, kHudOrder + 5, 0.5f);
            start->GetGameObject()->SetActive(false);
            starts.emplace_back(start->GetGameObject());
            engine::SpriteRenderer* end = Picture(effectRoot, std::string(sprite) + "_End_" + std::to_string(i),
                                                  "Current_Gate_Open_Particle", {}, kHudOrder + 5, 0.5f);
            end->GetGameObject()->SetActive(false);
            ends.emplace_back(end->GetGameObject());
        }
    };
    kind("Icon_Heart", c.effects->heartEffect, c.effects->heartEffectStart, c.effects->heartEffectEnd);
    kind("Icon_Honey", c.effects->honeyEffect, c.effects->honeyEffectStart, c.effects->honeyEffectEnd);
    kind("Icon_Token", c.effects->tokenEffect, c.effects->tokenEffectStart, c.effects->tokenEffectEnd);
    // These are the icons in the top bar themselves, not copies of their positions, so the targets
    // stay right when the bar is moved.
    c.effects->heartEnd = heartIcon;
    c.effects->honeyEnd = honeyIcon;
    c.effects->tokenEnd = tokenIcon;

    // ---- The controller ----------------------------------------------------------
    engine::GameObject* mapObject = Child(root, "WorldMap");
    c.worldMap = mapObject->AddComponent<WorldMap>();
    c.worldMap->topBar = c.topBar;
    c.worldMap->honeyAds = c.printer->goHoneyAds_Btn;

    // Filled only now because camera, setter and pictures must exist first. The links are weak, so
    // the three can refer to one another without keeping one another alive.
    WorldMapLinks links;
    links.camera = engine::WeakRef<IMapCamera>(c.scroller);
    links.setter = engine::WeakRef<WorldMapSetter>(c.setter);
    links.pictures = engine::WeakRef<IMapPictures>(c.worldMap);
    // The same finished links go to setter, scroller and controller. A field added to
    // WorldMapLinks must be set above these calls.
    c.setter->SetLinks(links);
    c.scroller->SetLinks(links);
    c.worldMap->SetLinks(links, engine::WeakRef<Camera3DScroller>(c.scroller), engine::WeakRef<TextPrinterForWorldMap>(c.printer), engine::WeakRef<BtnsSetter>(c.buttons),
                         engine::WeakRef<WorldMapEffectManager>(c.effects));
    return c;
}

// Builds no scene objects itself: it records a build step and five declarations, which run when a
// WorldMap scene is built.
void WorldMapScene::Install() {
    MapWiring::Install();
    using Slot = WorldMapManagerSystemComponent::Slot;
    using Declarations = WorldMapManagerSystemComponent::Declarations;
    // Runs before the registry phase because the declarations below look up references that this
    // step stores. In a later phase they would find nothing under those names.
    Game::SceneBuilder::AddStep(Game::SceneType::WorldMap, Game::SceneBuilder::Phase::BeforeRegistry,
                                [](Game::SceneBuildContext& context) {
                                    WorldMapSceneContent c = Build(nullptr);
                                    // The key has to match, letter for letter, the one in the
                                    // slot's declaration below. The compiler can't check this, and
                                    // the stored type is the Component base.
                                    context.references["_worldMapEffectManager"] = engine::WeakRef<engine::Component>(c.effects);
                                    context.references["_worldMapSetter"] = engine::WeakRef<engine::Component>(c.setter);
                                    context.references["_camera3DScroller"] = engine::WeakRef<engine::Component>(c.scroller);
                                    context.references["_btnsSetter"] = engine::WeakRef<engine::Component>(c.buttons);
                                    // The controller gets no name and no slot here; setter and
                                    // scroller reach it through links.pictures.
                                    context.references["_textPrinterForWorldMap"] =
                                        engine::WeakRef<engine::Component>(c.printer);
                                });
    // Here c is the scene's manager, not the content returned by Build. Reference turns the stored
    // base reference back into the concrete type, under which the instance is then registered.
    Declarations::Set(Slot::WorldMapEffectManager, [](WorldMapManagerSystemComponent& c) {
        c.RegisterInstance<WorldMapEffectManager>(c.Reference<WorldMapEffectManager>("_worldMapEffectManager"));
    });
    Declarations::Set(Slot::WorldMapSetter, [](WorldMapManagerSystemComponent& c) {
        c.RegisterInstance<WorldMapSetter>(c.Reference<WorldMapSetter>("_worldMapSetter"));
    });
    Declarations::Set(Slot::Camera3DScroller, [](WorldMapManagerSystemComponent& c) {
        c.RegisterInstance<Camera3DScroller>(c.Reference<Camera3DScroller>("_camera3DScroller"));
    });
    Declarations::Set(Slot::BtnsSetter, [](WorldMapManagerSystemComponent& c) {
        c.RegisterInstance<BtnsSetter>(c.Reference<BtnsSetter>("_btnsSetter"));
    });
    // Like the other declarations it captures nothing and takes what it needs from c, so it stays
    // valid when the scene is left and built anew.
    Declarations::Set(Slot::TextPrinterForWorldMap, [](WorldMapManagerSystemComponent& c) {
        c.RegisterInstance<TextPrinterForWorldMap>(c.Reference<TextPrinterForWorldMap>("_textPrinterForWorldMap"));
    });
}

}  // namespace FZ2
