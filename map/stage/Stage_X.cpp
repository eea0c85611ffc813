/*
 * Dresses a reusable stage view for one stage number: balls, decorations, gate, clouds, particles
 * and background picture. Reset stores the number and the art stage derived from it, returns the
 * previous stage's pooled objects and places the new ones. The stage number decides levels,
 * height, gate state, clouds and particles, while the art stage picks the layout and the picture.
 * Two parts arrive later: BallsRoutine may wait for map data before it sets the balls, and the
 * picture is loaded once ShowPicture asks for it. OnDespawned drops both and gives the pooled
 * objects back.
 */
#include "map/stage/Stage_X.h"
#include "map/MapParts.h"

#include <charconv>
#include <string>
#include <system_error>

#include "app/assets/AssetManagement.h"
#include "app/registry/Manager.h"
#include "app/settings/GameStartDatas.h"
#include "app/settings/PoolUtils.h"
#include "app/settings/StaticSet.h"
#include "app/util/Log.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Random.h"
#include "engine/core/Tween.h"
#include "engine/render/SpriteLoad.h"
#include "engine/ui/HitShape.h"
#include "level/records/LayoutRecords.h"
#include "map/rules/GameUtilsForWorldMap.h"
#include "map/stage/Gate_X.h"
#include "map/stage/LevelBall_X.h"
#include "map/timers/GameMapVersionManager.h"

namespace FZ2 {

using Tarnwick::LocalData::LocalDataManager;

namespace {

// Layout numbers are invariant-culture decimals; a damaged one reads as 0.
float Number(const std::optional<std::string>& text) {
    if (!text) return 0.0f;
    float value = 0.0f;
    const char* begin = text->data();
    // Parsing stops at the first character that does not fit, so "12.5x" gives 12.5, while a
    // leading space or plus sign gives 0.
    auto [ptr, ec] = std::from_chars(begin, begin + text->size(), value);
    return ec == std::errc() ? value : 0.0f;
}

// The layout of an art stage, or null when the layout has fewer stages.
const JSON_STAGES* LayoutOf(int32_t artStage) {
    const auto& layout = GameStartDatas::JSONMapPositionData;
    // Art stages count from 1 and the list from 0: stage 1 is entry 0. The pointer leads into the
    // shared layout, so it is valid only as long as that data stays loaded and unchanged.
    if (!layout || artStage < 1 || static_cast<size_t>(artStage) > layout->stages.size()) return nullptr;
    return &layout->stages[static_cast<size_t>(artStage - 1)];
}

bool IsFireflyStage(int32_t n) {
    for (int32_t s : {6, 7, 13, 14, 15, 16, 17, 22, 23, 24, 25, 28, 36, 37, 38, 39})
        if (s == n) return true;
    return false;
}

int32_t HeadmostStage() {
    auto user = LocalDataManager::Load_USER_INFO();
    // Without a player record the rule is asked with gid 0.
    return GameUtilsForWorldMap::GetHeadmostStage(user ? user->gid : 0);
}

}  // namespace

// ---- Object_X --------------------------------------------------------------

void Object_X::Place(const std::string& sprite, int order, bool clickable) {
    auto* renderer = Sprite.Get();
    if (renderer) {
        renderer->SetSprite(sprite);
        renderer->SetSortingOrder(order);
    }
    auto* hit = GetGameObject()->GetComponent<engine::HitShape>();
    if (hit) {
        hit->SetEnabled(clickable);
        if (renderer) {
            // The bounds are read after SetSprite so that the tap box fits the new picture. The
            // box wants a centre while the bounds give a corner: x -1 and width 4 put the centre
            // at 1.
            const auto bounds = renderer->LocalBounds();
            hit->SetBox({bounds.width, bounds.height, 1.0f}, {bounds.x + bounds.width * 0.5f, bounds.y + bounds.height * 0.5f, 0});
        }
    }
    // A pooled decoration is placed many times but must be subscribed once, or one press would
    // start several punches.
    if (!subscribed_) {
        if (auto* button = GetGameObject()->GetComponent<engine::Button>()) {
            button->OnPress().Subscribe([this] { OnPress(); });
            subscribed_ = true;
        }
    }
}

void Object_X::OnPress() {
    // The press scale of a tappable decoration: 1.1, back on release.
    engine::GameObject* object = GetGameObject();
    // A second press can land while the first punch still runs; stopping it and restoring scale 1
    // keeps the new punch from starting at a half-grown size.
    engine::Tweens::Kill(object);
    object->SetLocalScale(1.0f);
    engine::Tweens::PunchScale(object, {0.1f, 0.1f, 0.1f}, 0.3f);
}

// ---- Stage_X ---------------------------------------------------------------

void Stage_X::ClearPooled() {
    engine::Pool& world = PoolUtils::GetWorldPool();
    // An object is handed back only while the pool still counts it as spawned, as it may have been
    // returned or destroyed by other means. The lists are emptied afterwards so that the next
    // stage starts without references to objects the pool may lend elsewhere.
    for (auto& [id, object] : objectList)
        if (auto* o = object.Get(); o && world.IsSpawned(o->GetGameObject())) world.Despawn(o->GetGameObject());
    objectList.clear();
    for (auto& cloud : _cloudList)
        if (auto* c = cloud.Get(); c && world.IsSpawned(c->GetGameObject())) world.Despawn(c->GetGameObject());
    _cloudList.clear();
    if (auto* c = _commingSoonCloud.Get(); c && world.IsSpawned(c)) world.Despawn(c);
    _commingSoonCloud = {};
    engine::Pool& events = PoolUtils::GetEventPool();
    if (auto* p = _particleObject.Get(); p && events.IsSpawned(p)) events.Despawn(p);
    _particleObject = {};
}

void Stage_X::OnDespawned() {
    // The routine is let go before the objects it works beside are returned.
    ballsRoutine_ = {};
    ClearPooled();
    // A stage view waiting in the pool lets its picture go.
    ShowPicture(false);
}

// Works through three states: not shown, shown with a load pending, and shown with the picture
// taken. Repeated calls with shown set do not start a second load; they take the pending one when
// it is done, or at once when now is set.
void Stage_X::ShowPicture(bool shown, bool now) {
    auto* background = imgMap_SpriteRenderer.Get();
    if (!shown) {
        pictureLoad_.reset();
        if (pictureShown_ && background) background->SetSprite(std::shared_ptr<engine::Sprite>());
        pictureShown_ = false;
        return;
    }
    if (!pictureShown_) {
        pictureShown_ = true;
        // The name of the picture, to decode it off the main thread; a set
        // of ready-made pictures is asked at once.
        std::string name = "StageBackground_" + std::to_string(_fixedStage - 1);
        if (auto assets = MapParts::Active().assets.Lock()) name = assets->PictureName(ScriptableObjectConst::StageBackground, _fixedStage - 1);
        // An empty name leaves nothing to decode by name, so the ready-made picture is set here
        // and no load is left pending.
        if (name.empty()) {
            if (background) background->SetSprite(Picture(_fixedStage));
            return;
        }
        pictureLoad_ = engine::SpriteLoad::Start(name);
    }
    // A stage in view takes its picture now (waiting for the decode if it
    // is still running); the next one takes it when the decode is over.
    if (pictureLoad_ && (now || pictureLoad_->IsDone())) TakePicture();
}

void Stage_X::TakePicture() {
    // Callers check that a load exists. Moving it out clears the member, so LateUpdate does not
    // take the same picture again.
    std::shared_ptr<engine::SpriteLoad> load = std::move(pictureLoad_);
    if (auto* background = imgMap_SpriteRenderer.Get()) background->SetSprite(load->Take());
}

void Stage_X::LateUpdate() {
    // Picks up a load that was still running when ShowPicture was last called.
    if (pictureLoad_ && pictureLoad_->IsDone()) TakePicture();
}

std::shared_ptr<engine::Sprite> Stage_X::Picture(int32_t artStage) {
    // The set of stage pictures when the map has one; else the picture of
    // that name.
    if (auto assets = MapParts::Active().assets.Lock())
        return assets->GetObject<engine::Sprite>(ScriptableObjectConst::StageBackground, artStage - 1);
    return engine::Sprites::GetWhileHeld("StageBackground_" + std::to_string(artStage - 1));
}

void Stage_X::Reset(int32_t n, const WorldMapLinks& links) {
    links_ = links;
    stageNum = n;
    // The art stage has to be known before SetStage, which looks up the layout with it.
    _fixedStage = GameUtilsForWorldMap::ChangeStageCosiderAutoUpgrade_WorldMap(n);
    ClearPooled();
    SetStage();
}

void Stage_X::SetStage() {
    engine::GameObject* self = GetGameObject();
    self->SetLocalScale(1.0f);
    // Stages stack upwards by PlusPosY: stage 1 sits at -3.6 and stage 3 at 2 * PlusPosY - 3.6.
    self->SetLocalPosition({0.0f, PlusPosY * static_cast<float>(stageNum - 1) - 3.6f, 0.0f});
    // The picture comes with ShowPicture, when the window wants it shown.
    pictureLoad_.reset();
    if (auto* background = imgMap_SpriteRenderer.Get()) {
        background->SetSprite(std::shared_ptr<engine::Sprite>());
        background->SetSortingOrder(-2);
    }
    pictureShown_ = false;
    // Balls stay hidden until the routine sets them, so the previous stage's numbers are not seen
    // during a wait for map data. Links are handed over first because a ball's taps read the
    // camera through them.
    for (auto& ball : levelBalls)
        if (auto* b = ball.Get()) {
            b->SetLinks(links_);
            b->GetGameObject()->SetActive(false);
        }
    // Lowered before the routine starts, because the routine raises it at its end.
    ballsPlaced_ = false;
    ballsRoutine_ = self->StartRoutine(BallsRoutine(engine::WeakRef<Stage_X>(this)));
    PlaceObjects();
    PlaceGate();
    PlaceClouds();
    PlaceParticles();
}

void Stage_X::PlaceObjects() {
    const JSON_STAGES* layout = LayoutOf(_fixedStage);
    if (!layout) return;
    engine::Pool& world = PoolUtils::GetWorldPool();
    for (const JSON_OBJECTS& entry : layout->objects) {
        engine::GameObject* object = world.Spawn("Object_X", GetGameObject());
        if (!object) continue;
        object->SetLocalPosition({Number(entry.pos_x), Number(entry.pos_y), 0.0f});
        auto* decoration = object->GetComponent<Object_X>();
        if (!decoration) continue;
        decoration->Place(entry.img.value_or(""), entry.DrawDepth(), entry.IsClickable());
        int32_t id = static_cast<int32_t>(Number(entry.object_num));
        objectList[id] = engine::WeakRef<Object_X>(decoration);
    }
}

void Stage_X::PlaceGate() {
    auto* g = gate.Get();
    if (!g) return;
    const JSON_STAGES* layout = LayoutOf(_fixedStage);
    // The last stage, MAX_STAGE, has no gate, nor do the stages beyond it.
    if (!layout || !layout->gate || stageNum >= StaticSet::MAX_STAGE) {
        g->GetGameObject()->SetActive(false);
        return;
    }
    g->GetGameObject()->SetActive(true);
    g->GetGameObject()->SetLocalPosition({Number(layout->gate->pos_x), Number(layout->gate->pos_y), 0.0f});
    // Initialize may add a sender's picture, so the one from the view's previous stage is removed
    // first.
    if (auto* box = g->_friendBoxBoardTransform.Get())
        for (engine::GameObject* child : box->Children()) child->Destroy();
    g->SetLinks(links_);
    g->Initialize(stageNum);
}

void Stage_X::PlaceClouds() {
    engine::Pool& world = PoolUtils::GetWorldPool();
    // With a headmost stage of 4, stage 4 is clear and stage 5 gets three clouds.
    if (stageNum > HeadmostStage()) {
        auto& random = engine::Random::Shared();
        const char* names[] = {"Img_Cloud_01", "Img_Cloud_02", "Img_Cloud_03"};
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* layer = cloudLayers[static_cast<size_t>(i)].Get();
            // A cloud goes under its own layer when there is one, else directly under the stage.
            engine::GameObject* cloud = world.Spawn(names[i], layer ? layer : GetGameObject());
            if (!cloud) continue;
            cloud->SetLocalPosition({random.Range(2.0f, 6.0f), random.Range(-2.56f, 2.56f), 0.0f});
            auto* renderer = cloud->GetComponent<engine::SpriteRenderer>();
            if (!renderer) continue;
            _cloudList.emplace_back(renderer);
            cloud->StartRoutine(DriftCloud(engine::WeakRef<engine::SpriteRenderer>(renderer)));
        }
    }
    // Stages past MAX_STAGE get this cloud on top of whatever the check above placed.
    if (stageNum > StaticSet::MAX_STAGE && !_commingSoonCloud.Get()) {
        engine::GameObject* layer = _commingSoonCloudlayer.Get();
        if (engine::GameObject* cloud = world.Spawn("CommingSoon_Cloud", layer ? layer : GetGameObject())) {
            cloud->SetLocalPosition({0.0f, -2.75f, 0.0f});
            _commingSoonCloud = cloud;
        }
    }
}

void Stage_X::PlaceParticles() {
    engine::GameObject* layer = cloudLayers[0].Get();
    engine::GameObject* particles = PoolUtils::GetEventPool().Spawn("Eff_World_Particle", layer ? layer : GetGameObject());
    if (!particles) return;
    particles->SetLocalPosition({});
    // Chosen by the stage number, not the art stage. The loop below turns on the children with
    // this name and turns off the others, since a pooled object may still show an earlier stage's
    // kind.
    const char* shown = IsFireflyStage(stageNum) ? "FireflyType" : (stageNum == 29 || stageNum == 30) ? "SnowType" : "FlowerType";
    for (engine::GameObject* kind : particles->Children()) kind->SetActive(kind->Name() == shown);
    _particleObject = particles;
}

void Stage_X::LerpCloudColors(float t) {
    // Fades the clouds as t goes from 0 to 1: alpha is 0.6 at 0, 0.3 at 0.5 and 0 at 1. The value
    // is not clamped, so callers keep t in that range.
    for (auto& cloud : _cloudList)
        if (auto* c = cloud.Get()) c->SetColor({1.0f, 1.0f, 1.0f, 0.6f * (1.0f - t)});
}

engine::Vec3 Stage_X::BallLocalPosition(int32_t index) const {
    // The index runs from 0 to 9. A bad index or a missing ball gives the stage's own origin, here
    // as zero and in BallWorldPosition as the stage's world position.
    if (index < 0 || index >= 10) return {};
    auto* ball = levelBalls[static_cast<size_t>(index)].Get();
    return ball ? ball->GetGameObject()->LocalPosition() : engine::Vec3{};
}

engine::Vec3 Stage_X::BallWorldPosition(int32_t index) const {
    if (index < 0 || index >= 10) return GetGameObject()->Position();
    auto* ball = levelBalls[static_cast<size_t>(index)].Get();
    return ball ? ball->GetGameObject()->Position() : GetGameObject()->Position();
}

engine::Vec3 Stage_X::GateLocalPosition() const {
    auto* g = gate.Get();
    return g ? g->GetGameObject()->LocalPosition() : engine::Vec3{};
}

engine::Vec3 Stage_X::GateWorldPosition() const {
    auto* g = gate.Get();
    return g ? g->GetGameObject()->Position() : GetGameObject()->Position();
}

void Stage_X::SetBalls(int32_t from) {
    const JSON_STAGES* layout = LayoutOf(_fixedStage);
    if (!layout) return;
    // Bounded by the ten ball slots and by the number of layout entries; slots beyond a shorter
    // layout stay as they were.
    for (int32_t i = from; i < 10 && static_cast<size_t>(i) < layout->level_balls.size(); ++i) {
        auto* ball = levelBalls[static_cast<size_t>(i)].Get();
        if (!ball) continue;
        const std::string number = std::to_string(i + 1);
        engine::Vec3 position{};
        bool placed = false;
        // Entries are matched by their level text, "1" to "10", not by their order in the list;
        // the first match wins. Without a match the ball is still set, but as not placed.
        for (const JSON_LEVELBALLS& entry : layout->level_balls)
            if (entry.level && *entry.level == number) {
                position = {Number(entry.pos_x), Number(entry.pos_y), 0.0f};
                placed = true;
                break;
            }
        // Each stage holds ten levels: stage 3 runs from 21 at index 0 to 30 at index 9.
        ball->SetLevelBall(number, 10 * stageNum - 9 + i, i, position, placed);
    }
}

// Takes a weak reference because the stage can go away while the routine waits; the pointer is
// fetched again after the wait and on each pass.
engine::Routine Stage_X::BallsRoutine(engine::WeakRef<Stage_X> self) {
    auto* stage = self.Get();
    if (!stage) co_return;
    const JSON_STAGES* layout = LayoutOf(stage->_fixedStage);
    if (!layout) co_return;
    const size_t count = std::min<size_t>(10, layout->level_balls.size());
    for (size_t i = 0; i < count; ++i) {
        stage = self.Get();
        if (!stage) co_return;
        const int32_t level = 10 * stage->stageNum - 9 + static_cast<int32_t>(i);
        const auto& versions = GameStartDatas::GameMapVersionData;
        // Levels above MaxLevel are not requested, and without version data nothing is.
        if (versions && level <= versions->MaxLevel && !GameMapVersionManager::CheckCurrentGameMapVersion(level)) {
            GameMapVersionManager::RequestAndLoading(level);
            // The map is held still while the request runs and released once it is answered.
            if (auto* camera = stage->links_.camera.Get()) camera->SetScrollable(false);
            co_await engine::WaitUntil([] { return GameMapVersionManager::CheckRequest(); });
            stage = self.Get();
            if (!stage) co_return;
            if (auto* camera = stage->links_.camera.Get()) camera->SetScrollable(true);
        }
        stage->SetBalls(static_cast<int32_t>(i));
        // SetBalls placed the rest too; stop asking once every ball is current.
        bool stale = false;
        // Looks ahead for a ball that still needs data. If index 4 alone is stale, pass 0 sets all
        // the balls, passes 1 to 3 set theirs onwards again, pass 4 requests the data and sets 4
        // to 9, and the loop then ends.
        for (size_t j = i + 1; j < count && !stale; ++j) {
            const int32_t later = 10 * stage->stageNum - 9 + static_cast<int32_t>(j);
            stale = versions && later <= versions->MaxLevel && !GameMapVersionManager::CheckCurrentGameMapVersion(later);
        }
        if (!stale) break;
    }
    // The early exits above leave the flag false.
    if (auto* done = self.Get()) done->ballsPlaced_ = true;
}

engine::Routine Stage_X::DriftCloud(engine::WeakRef<engine::SpriteRenderer> cloud) {
    for (;;) {
        auto* renderer = cloud.Get();
        if (!renderer) co_return;
        engine::GameObject* object = renderer->GetGameObject();
        const engine::Vec3 start = object->LocalPosition();
        // Each round draws a new duration, so the clouds do not drift in step: 10 units in 30 to
        // 40 seconds is about 0.25 to 0.33 units per second.
        const float duration = engine::Random::Shared().Range(30.0f, 40.0f);
        engine::Tweens::LocalMove(object, start + engine::Vec3{-10.0f, 0.0f, 0.0f}, duration).SetEase(engine::Ease::Linear);
        co_await engine::WaitSeconds(duration);
        // The object pointer was taken before the wait, so the cloud is checked again before it is
        // moved back to its start for the next round.
        if (!cloud.Get()) co_return;
        object->SetLocalPosition(start);
    }
}

}  // namespace FZ2
