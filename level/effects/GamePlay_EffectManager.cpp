/*
 * Spawns the play scene's effects from the ingame pool, floats the score texts, flies collected
 * chips to the goal and runs the bonus throw that ends a won level. Lasting effects sit in one
 * reference each and go back through DespawnEffect, while one-shot effects are handed to the pool
 * with a delay. LastFirecracker starts the end bonus; landing reports then lower two counters
 * until CheckShowPopup opens the success road, with BonusSafety as the time limit. Routines that
 * touch the level's result carry the run number they began with, so those left from an earlier run
 * do nothing to the new one.
 */
#include "level/effects/GamePlay_EffectManager.h"

#include <algorithm>
#include <cmath>

#include "app/settings/PoolUtils.h"
#include "app/sound/AudioPlay_Manager.h"
#include "board/bubble/Bubble.h"
#include "board/core/BoardRandom.h"
#include "board/core/GamePlayDatas.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/Label.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "level/goal/GamePlay_GameClearManager.h"
#include "level/play/PlayLinks.h"
#include "level/score/GamePlay_ScoreManager.h"
#include "level/services/LevelParts.h"
#include "level/services/PlayServices.h"

namespace FZ2 {

namespace {

engine::Pool& Ingame() { return PoolUtils::GetIngamePool(); }

void StopParticles(engine::GameObject* effect) {
    if (!effect) return;
    for (auto* particles : effect->GetComponentsInChildren<engine::ParticleSystem>(true)) particles->Stop();
}

void PlayParticles(engine::GameObject* effect) {
    if (!effect) return;
    for (auto* particles : effect->GetComponentsInChildren<engine::ParticleSystem>(false)) particles->Play();
}

// Gives a spawned effect back (re-parented to the pool root first).
void DespawnEffect(engine::ObjectRef& effect) {
    // The spawn check keeps an object that the pool already took back from being returned twice.
    // The reference is emptied in either case, so the slot is free for the next effect.
    if (engine::GameObject* e = effect.Get(); e && Ingame().IsSpawned(e)) Ingame().Despawn(e);
    effect.Reset();
}

void Show(const engine::ObjectRef& object, bool shown) {
    if (engine::GameObject* o = object.Get(); o && o->ActiveSelf() != shown) o->SetActive(shown);
}

bool IsPlainColour(int type) { return type >= 1 && type <= 4; }

// Expects colours 1 to 4; 4 and anything outside that range give the yellow bubble.
const char* BonusBubbleTemplate(int colour) {
    switch (colour) {
        case 1: return "Green_Bubble";
        case 2: return "Purple_Bubble";
        case 3: return "Red_Bubble";
        default: return "Yellow_Bubble";
    }
}

// Start and end heights of the score text over each pot.
constexpr float kPotScoreStartY[5] = {0.92f, 0.98f, 1.02f, 0.98f, 1.34f};
// Both tables are indexed by pot number minus one: the text of pot 3 rises from 1.02 to 1.44.
constexpr float kPotScoreEndY[5] = {1.34f, 1.40f, 1.44f, 1.40f, 1.40f};

}  // namespace

// The clear and score managers are required, the tutorial and booster managers optional. All four
// are locked again at each use and may be gone by then, so every user checks for null.
void GamePlay_EffectManager::Wire(const LevelParts& parts) {
    constexpr const char* self = "GamePlay_EffectManager";
    _gameClearManager = Wiring::Require(parts.clear, self, "clear manager");
    _gamePlayScoreManager = Wiring::Require(parts.score, self, "score manager");
    _tutorialManager.Wire(parts.tutorial, self, "tutorial manager");
    _gamePlayItemManager.Wire(parts.items, self, "booster manager");
}

// Number of the current play of the level. A routine stores it at its start and compares it after
// waiting, to notice a retry in between; without a clear manager it is 0.
int GamePlay_EffectManager::LevelRun() const {
    auto clear = _gameClearManager.lock();
    return clear ? clear->LevelRun() : 0;
}

bool GamePlay_EffectManager::TutorialShowing() const {
    auto tutorial = _tutorialManager.Lock();
    return tutorial && tutorial->isTutorialViewing;
}

bool GamePlay_EffectManager::TutorialShowingOn(int level) const {
    return TutorialShowing() && GamePlayDatas::currentPlayLevel == level;
}

// ---- Booster button glows --------------------------------------------------------

void GamePlay_EffectManager::SpawnGlow(engine::ObjectRef& glow, const engine::ObjectRef& button, const char* name) {
    // The old glow goes back before the new one is made, otherwise its reference would be
    // overwritten and nothing here could return it. If the spawn fails, the slot stays empty.
    DespawnEffect(glow);
    engine::GameObject* parent = button.Get();
    engine::GameObject* effect = Ingame().Spawn(name, parent);
    if (!effect) return;
    if (parent) effect->SetPosition(parent->Position());
    effect->SetLocalScale(1.0f);
    PlayParticles(effect);
    glow = effect;
}

// Particles are stopped first because DespawnEffect empties the reference. An empty slot passes
// through both calls without effect, so a glow may be stopped at any time.
void GamePlay_EffectManager::StopGlow(engine::ObjectRef& glow) {
    StopParticles(glow.Get());
    DespawnEffect(glow);
}

void GamePlay_EffectManager::RainBow_Item_BT_Using() { SpawnGlow(RainBow_Item_BT_Eff_Port, Item_Ranbow_BT_Port, "Eff_itemuse_P"); }
void GamePlay_EffectManager::RainBow_Item_BT_Used() { StopGlow(RainBow_Item_BT_Eff_Port); }
void GamePlay_EffectManager::LongGuide_Item_BT_Using() {
    SpawnGlow(LongGuide_Item_BT_Eff_Port, Item_LongGuide_BT_Port, "Eff_itemuse_R");
}
void GamePlay_EffectManager::LongGuide_Item_BT_Used() { StopGlow(LongGuide_Item_BT_Eff_Port); }
void GamePlay_EffectManager::Hammer_Item_BT_Using() { SpawnGlow(Hammer_Item_BT_Eff_Port, Item_Hammer_BT_Port, "Eff_itemuse_G"); }
void GamePlay_EffectManager::Hammer_Item_BT_Used() { StopGlow(Hammer_Item_BT_Eff_Port); }
void GamePlay_EffectManager::Swatter_Item_BT_Using() {
    SpawnGlow(Swatter_Item_BT_Eff_Port, Item_Swatter_BT_Port, "Eff_itemuse_Y");
}
void GamePlay_EffectManager::Swatter_Item_BT_Used() { StopGlow(Swatter_Item_BT_Eff_Port); }
void GamePlay_EffectManager::FireBall_Item_BT_Using() {
    auto board = Play::Board();
    // Unlike the other boosters, this glow needs its bubble to be the ready one already.
    if (!board || board->ReadyBubbleType() != ToInt(BubbleType::FireBall)) return;
    SpawnGlow(FireBall_Item_BT_Eff_Port, Item_FireBall_BT_Port, "Eff_itemuse_P");
}
void GamePlay_EffectManager::FireBall_Item_BT_Used() { StopGlow(FireBall_Item_BT_Eff_Port); }

// Can be called whichever glows are on, since stopping an absent one does nothing.
void GamePlay_EffectManager::StopBoosterGlows() {
    RainBow_Item_BT_Used();
    LongGuide_Item_BT_Used();
    Hammer_Item_BT_Used();
    Swatter_Item_BT_Used();
    FireBall_Item_BT_Used();
}

// ---- Launcher effects --------------------------------------------------------------

void GamePlay_EffectManager::SpawnLauncherEffect(const char* name, bool tutorialFront) {
    // The guide line and the rainbow, fireball, owl and turtle effects share this one slot, so
    // each new launcher effect replaces the one before it.
    DespawnEffect(Canon_GuideLine_Effect);
    auto board = Play::Board();
    engine::GameObject* top = board ? board->CannonTop() : nullptr;
    engine::GameObject* effect = Ingame().Spawn(name, top);
    if (!effect) return;
    // Position and angle are copied from the cannon top, so the effect starts out lined up with
    // the present aim.
    if (top) {
        effect->SetPosition(top->Position());
        effect->SetRotationZ(top->RotationZ());
    }
    // During the matching tutorial the effect is moved to z -400, keeping x and y, and the
    // tutorial's OK click is triggered from here in place of the player's.
    if (tutorialFront) {
        engine::Vec3 p = effect->Position();
        effect->SetPosition({p.x, p.y, -400});
        if (auto tutorial = _tutorialManager.Lock()) tutorial->Click_OK_BT();
    }
    PlayParticles(effect);
    Canon_GuideLine_Effect = effect;
}

void GamePlay_EffectManager::RainBowBubble_Effect_Spawn() { SpawnLauncherEffect("Eff_Rainbow_gl", TutorialShowingOn(6)); }

void GamePlay_EffectManager::FireBubble_Effect_Spawn() {
    auto board = Play::Board();
    // Checked here as well as in the button glow, so a call made while another bubble is ready
    // leaves the present launcher effect in place.
    if (!board || board->ReadyBubbleType() != ToInt(BubbleType::FireBall)) return;
    SpawnLauncherEffect("Eff_Fireball_gl", TutorialShowing() && GamePlayDatas::currentPlayLevel > 25);
}

void GamePlay_EffectManager::FeatherBall_Effect_Spawn() { SpawnLauncherEffect("Eff_Owl_gl", false); }
void GamePlay_EffectManager::Bomb_Effect_Spawn() { SpawnLauncherEffect("Eff_turtle_gl", false); }

// Plain colours 1 to 4 have their own line, while the special types reuse the templates of their
// launcher effects. An unlisted type gets the line of colour 4.
const char* GamePlay_EffectManager::LongGuideLineTemplate(int bubbleType) {
    switch (bubbleType) {
        case 1: return "Eff_Lguideline_G";
        case 2: return "Eff_Lguideline_P";
        case 3: return "Eff_Lguideline_R";
        case 4: return "Eff_Lguideline_Y";
        case 301: return "Eff_turtle_gl";
        case 401: return "Eff_Fireball_gl";
        case 402: return "Eff_Rainbow_gl";
        case 403: return "Eff_Owl_gl";
        default: return "Eff_Lguideline_Y";
    }
}

void GamePlay_EffectManager::LongGuideLine_Effect_Spawn() {
    // The old line stops emitting even when the checks below return early. In that case its object
    // stays in the slot until the next launcher effect or LongGuideLine_Effect_DeSpawn returns it.
    StopParticles(Canon_GuideLine_Effect.Get());
    auto board = Play::Board();
    if (!board || board->IsDungBeetleActive() || !board->ReadyBubbleObject()) return;
    SpawnLauncherEffect(LongGuideLineTemplate(board->ReadyBubbleType()), false);
}

void GamePlay_EffectManager::LongGuideLine_Effect_DeSpawn() { DespawnEffect(Canon_GuideLine_Effect); }

// ---- Ready-bubble effects ---------------------------------------------------------------

void GamePlay_EffectManager::RainBowBubble_Spin_Spawn(engine::GameObject* bubble) {
    // A filled slot means a spin is already showing, so repeated calls do not stack effects. The
    // effect hangs on the bubble's parent, not on the bubble, and therefore has to be despawned
    // separately.
    if (RainbowBubble_Spin_Effect || !bubble) return;
    engine::GameObject* effect = Ingame().Spawn("Eff_Rainbow_turn", bubble->Parent());
    if (!effect) return;
    auto board = Play::Board();
    // Centred on the shot point, since the bubble may not be there yet; only z follows the bubble.
    // A bubble at z -200 puts the spin at -203, while the level 6 tutorial uses -320 whatever the
    // bubble's depth.
    engine::Vec3 shot = board ? board->ShotPoint() : bubble->Position();
    float z = TutorialShowingOn(6) ? -320.0f : bubble->Position().z - 3;
    effect->SetPosition({shot.x, shot.y, z});
    PlayParticles(effect);
    RainbowBubble_Spin_Effect = effect;
}

void GamePlay_EffectManager::RainBowBubble_Spin_Despawn() {
    // The button glow ends only when a spin was really showing, so a call with no spin leaves the
    // glow alone. This must be tested before the next line empties the slot.
    if (RainbowBubble_Spin_Effect) RainBow_Item_BT_Used();
    DespawnEffect(RainbowBubble_Spin_Effect);
}

// Removes the spin alone and leaves the booster's button glow on, unlike
// RainBowBubble_Spin_Despawn.
void GamePlay_EffectManager::RainBowBubble_Changing_Spin_Despawn() { DespawnEffect(RainbowBubble_Spin_Effect); }

void GamePlay_EffectManager::FireBallBubble_Spawn(engine::GameObject* bubbleObject) {
    // One flame at a time, as with the rainbow spin, but this one is a child of the bubble itself
    // and so moves with it.
    if (FireBallBubble_Effect || !bubbleObject) return;
    auto* bubble = bubbleObject->GetComponent<Bubble>();
    engine::GameObject* effect = Ingame().Spawn("Fireball", bubbleObject);
    if (!effect) return;
    auto board = Play::Board();
    engine::Vec3 shot = board ? board->ShotPoint() : bubbleObject->Position();
    float z = TutorialShowingOn(26) ? -320.0f : bubbleObject->Position().z - 3;
    effect->SetPosition({shot.x, shot.y, z});
    // The bubble keeps its own reference to the flame, which FireBallBubble_Despawn has to clear
    // again.
    if (bubble) {
        bubble->FireBall_Transform = effect;
        bubble->SetFireBall(0);
    }
    FireBallBubble_Effect = effect;
}

void GamePlay_EffectManager::FireBallBubble_Despawn() {
    if (!FireBallBubble_Effect) return;
    FireBall_Item_BT_Used();
    auto board = Play::Board();
    // The ready bubble's flame is usually the same object as FireBallBubble_Effect. It is returned
    // here and the bubble's reference emptied, so that a reused bubble does not hold a flame it no
    // longer owns; the spawn check inside DespawnEffect then prevents a second return.
    if (engine::GameObject* ready = board ? board->ReadyBubbleObject() : nullptr)
        if (auto* bubble = ready->GetComponent<Bubble>()) {
            if (engine::GameObject* flame = bubble->FireBall_Transform.Get(); flame && Ingame().IsSpawned(flame))
                Ingame().Despawn(flame);
            bubble->FireBall_Transform.Reset();
        }
    DespawnEffect(FireBallBubble_Effect);
}

// ---- One-shot effects -------------------------------------------------------------------

void GamePlay_EffectManager::SpawnTimed(const char* name, engine::Vec3 position, float seconds, float scale) {
    // No reference is kept: the pool takes the effect back by itself after the given seconds.
    engine::GameObject* effect = Ingame().Spawn(name);
    if (!effect) return;
    effect->SetPosition(position);
    effect->SetLocalScale(scale);
    PlayParticles(effect);
    Ingame().Despawn(effect, seconds);
}

// The order of the tests is the priority: a ready fireball decides for every popped bubble, then
// the rainbow flag, and only then the bubble's own type. Type 4 and unlisted types share the
// yellow pop.
const char* GamePlay_EffectManager::BubbleDestroyedTemplate(int bubbleType) const {
    auto board = Play::Board();
    if (board && board->ReadyBubbleType() == ToInt(BubbleType::FireBall)) return "FireballPop";
    if (isRainbowBubble_Destroyed) return "Eff_Rainbow_one";
    switch (bubbleType) {
        case 1: return "Eff_Bubble_G";
        case 2: return "Eff_Bubble_P";
        case 3: return "Eff_Bubble_R";
        case ToInt(BubbleType::O42): return "Eff_Woodenball_bomb";
        case ToInt(BubbleType::O43): return "Eff_Stone_bomb";
        case ToInt(BubbleType::O44): return "HardStone";
        default: return "Eff_Bubble_Y";
    }
}

void GamePlay_EffectManager::Effect_BubbleDestroyed(int posX, int posY, int bubbleType) {
    // The position comes from the tile table, so this has to be called while the bubble is still
    // entered there; an empty tile gives no effect.
    Bubble* bubble = GamePlayDatas::Bubble_Tile.Get(posX, posY);
    if (!bubble || !bubble->GetGameObject()) return;
    engine::Vec3 at = bubble->GetGameObject()->Position();
    at.z -= 10;
    const char* name = BubbleDestroyedTemplate(bubbleType);
    // Compares the text, not the pointer. The hard stone's effect is short and slightly smaller,
    // 0.2 s at scale 0.85, against 1 s at full size for the others.
    bool hardStone = std::string_view(name) == "HardStone";
    SpawnTimed(name, at, hardStone ? 0.2f : 1.0f, hardStone ? 0.85f : 1.0f);
}

void GamePlay_EffectManager::BombEffect(engine::GameObject* bubble) {
    if (!bubble) return;
    engine::Vec3 at = bubble->Position();
    at.z -= 0.1f;
    SpawnTimed("Bomb_Boom", at, 1.0f);
}

void GamePlay_EffectManager::CanonFireEffect() {
    engine::GameObject* tip = Canon_TopPos.Get();
    engine::GameObject* effect = Ingame().Spawn("Eff_Cannon_P");
    if (!effect) return;
    // Without a cannon tip the effect still plays, at whatever place and angle the spawn gave it.
    if (tip) {
        effect->SetPosition(tip->Position());
        effect->SetRotationZ(tip->RotationZ());
    }
    PlayParticles(effect);
    Ingame().Despawn(effect, 0.8f);
}

void GamePlay_EffectManager::Effect_BubbleInHole(engine::GameObject* pot) {
    if (!pot) return;
    engine::Vec3 at = pot->Position();
    // Placed 0.4 above the pot and 10 lower in z: a pot at y 1.0 and z 0 gives y 1.4 and z -10.
    at.y += 0.4f;
    at.z -= 10;
    SpawnTimed("Eff_Drop", at, 1.0f);
}

void GamePlay_EffectManager::RainBowBubble_Destroy_Effect(engine::GameObject* position) {
    if (!position) return;
    SpawnTimed("Eff_Rainbow_big", position->Position(), 0.8f);
}

void GamePlay_EffectManager::Hammer_Effect(engine::GameObject* object) {
    if (!object) return;
    engine::Vec3 p = object->Position();
    if (engine::GameObject* effect = Ingame().Spawn("NewHoneyDipper")) {
        effect->SetPosition({p.x, p.y - 1, -300});
        Ingame().Despawn(effect, 1.0f);
    }
}

// Returns true whether or not there was anything to give back, so the result says nothing about
// the effect.
bool GamePlay_EffectManager::Despawn_BonusEffect(engine::GameObject* effect) {
    if (effect && Ingame().IsSpawned(effect)) Ingame().Despawn(effect, 2.0f);
    return true;
}

void GamePlay_EffectManager::Swatter_Effect_Spawn() {
    if (engine::GameObject* effect = Ingame().Spawn("Eff_Obstacle_Eliminato")) {
        effect->SetPosition({0, 0, -300});
        PlayParticles(effect);
        Ingame().Despawn(effect, 2.0f);
    }
    if (TutorialShowingOn(8))
        if (auto tutorial = _tutorialManager.Lock()) tutorial->Popup_Close_Tutorial8();
    // Stands outside the spawn check on purpose of the state it restores: SwatterEnd must run even
    // when the pool gave no effect, because it clears the swatter flag and makes the board ready
    // again.
    if (GetGameObject() && GetGameObject()->ActiveInHierarchy()) StartRoutine(SwatterEnd());
}

// Waits as long as the effect stays spawned, 2 s, and only then ends the booster's use.
engine::Routine GamePlay_EffectManager::SwatterEnd() {
    co_await engine::WaitSeconds(2.0);
    if (auto items = _gamePlayItemManager.Lock()) items->isUsingSwatter = false;
    Swatter_Item_BT_Used();
    // The swatter's pops may have won or lost the level meanwhile: a decided
    // level stays decided.
    if (!GamePlayDatas::IsLevelDecided())
        GamePlayDatas::SetState(GamePlayDatas::STATE_READY, "the swatter's effect ended");
}

// The reference is taken by value so that the routine holds its own copy across the wait. It is
// tested afterwards because the object may be gone or already returned by then.
engine::Routine GamePlay_EffectManager::StopAndDespawn(engine::ObjectRef effect, float seconds) {
    co_await engine::WaitSeconds(seconds);
    if (effect) {
        StopParticles(effect.Get());
        if (Ingame().IsSpawned(effect.Get())) Ingame().Despawn(effect.Get());
    }
}

// ---- Score texts -------------------------------------------------------------------------

void GamePlay_EffectManager::FloatText(engine::Label* label, engine::Tween& move, engine::Tween& fade, float startY,
                                       float endY, float seconds) {
    engine::GameObject* object = label->GetGameObject();
    if (!object) return;
    if (!object->ActiveSelf()) object->SetActive(true);
    // A pot can score again before its last text has faded. Left running, the old tweens would
    // pull the same label along and the old fade would hide it in the middle of the new flight.
    if (move) move.Kill();
    if (fade) fade.Kill();
    engine::Vec3 p = object->LocalPosition();
    object->SetLocalPosition({p.x, startY, -110});
    // The previous fade left the label at alpha 0, so it has to be made opaque again before the
    // next one.
    label->SetColor({1, 1, 1, 1});
    move = engine::Tweens::LocalMove(object, {p.x, endY, -110}, seconds);
    engine::ObjectRef target = object;
    fade = engine::Tweens::Fade(label, 0.0f, seconds);
    // Captures a reference and not the raw pointer, since the label's object may be destroyed
    // before the fade completes.
    fade.OnComplete([target] {
        if (target) target->SetActive(false);
    });
}

void GamePlay_EffectManager::Add_PotScoreEffect(int pot, int score, int bonus) {
    // Pots are numbered from 1 while the arrays start at 0; the range check comes first so that
    // the index below stays within 0 to 4.
    if (pot < 1 || pot > 5) return;
    size_t k = static_cast<size_t>(pot - 1);
    engine::Label* label = Pot_Score[k].Get();
    if (!label) return;
    // The points the pot has just added to the score. The board's points
    // already hold the acorn's multiplier (base + bubble score x bonus), so
    // multiplying again would show twice what the player earned.
    (void)bonus;
    std::string text(1, '+');
    text += std::to_string(score);
    label->SetText(text);
    FloatText(label, currentScoreTween[k], currentScorealpha[k], kPotScoreStartY[k], kPotScoreEndY[k], 0.8f);
}

void GamePlay_EffectManager::Bonus_ComboEffect(int pot) {
    // The middle pot, 3, shows no combo text, so its array slot is never used here.
    if (pot != 1 && pot != 2 && pot != 4 && pot != 5) return;
    size_t k = static_cast<size_t>(pot - 1);
    engine::Label* label = Bonus_Combo[k].Get();
    if (!label) return;
    FloatText(label, currentTween[k], currentalpha[k], 0.63f, 0.86f, 0.5f);
}

// ---- Honey chips --------------------------------------------------------------------------

bool GamePlay_EffectManager::StartDelay_Effect(engine::GameObject* chip) {
    // True means the caller has nothing left to do: there was no chip, or its flight has begun.
    // False means that no routine could start, and the chip is left untouched and uncounted.
    if (!chip) return true;
    if (!GetGameObject() || !GetGameObject()->ActiveInHierarchy()) return false;
    StartRoutine(ChipFlight(engine::ObjectRef(chip), LevelRun()));
    return true;
}

// The flight takes about one second: 0.4 s of rest, one frame, then three steps of 0.2 s. The chip
// is tested again after each wait because it can disappear meanwhile; the score and the goal count
// are still booked without it.
engine::Routine GamePlay_EffectManager::ChipFlight(engine::ObjectRef chip, int run) {
    AudioPlay_Manager::InGame_Play_Get_Bee();
    co_await engine::WaitSeconds(0.4);
    if (chip) engine::Tweens::LocalScale(chip.Get(), 1.5f, 0.2f);
    co_await engine::NextFrame();
    if (chip) {
        engine::Vec3 p = chip->Position();
        chip->SetPosition({p.x, p.y, -310});
    }
    co_await engine::WaitSeconds(0.2);
    if (chip) {
        auto clear = _gameClearManager.lock();
        // The move lasts 0.4 s and so spans the next two waits: the chip grows to 2.0 in the first
        // half, shrinks to nothing in the second, and vanishes as it reaches the goal picture.
        // Without a goal picture, or outside portrait, it grows and shrinks on the spot.
        if (engine::Screen::IsPortrait() && clear && clear->Goal_Img_Port) {
            engine::Vec3 goal = clear->Goal_Img_Port->Position();
            engine::Tweens::Move(chip.Get(), {goal.x, goal.y, goal.z - 210}, 0.4f);
        }
        engine::Tweens::LocalScale(chip.Get(), 2.0f, 0.2f);
    }
    co_await engine::WaitSeconds(0.2);
    if (chip) engine::Tweens::LocalScale(chip.Get(), 0.0f, 0.2f);
    co_await engine::WaitSeconds(0.2);

    // A chip of a level that was retried meanwhile counts for nothing.
    if (run == LevelRun()) {
        if (auto score = _gamePlayScoreManager.lock()) score->AddScore(500);
        if (auto clear = _gameClearManager.lock()) {
            // Both counters drop before the display and the clear check read them. The chip was
            // counted as floating until now, which is why the two go down together.
            clear->FloatingCollect_Count -= 1;
            clear->Collect_Count -= 1;
            clear->SetClearCount();
            clear->TargetUI_Effect();
            // While popped bubbles are still being worked off, the clear check is left out here,
            // as the board has not settled yet.
            if (GamePlayDatas::DestroyBubble_Count <= 0) {
                clear->Before_ClearCheck();
                clear->Check_GameClear();
            }
        }
    }
    // Outside the run check, so a chip from an earlier run also returns to the pool although it
    // scores nothing.
    if (chip && Ingame().IsSpawned(chip.Get())) Ingame().Despawn(chip.Get());
}

// ---- End bonus --------------------------------------------------------------------------------

void GamePlay_EffectManager::LastFirecracker(int count) {
    // Taken before anything is started, so that both bonus routines compare against the run that
    // was won.
    int run = LevelRun();
    auto board = Play::Board();
    // Reset before ClearRemainBubble, so that drops reported through AddLastDropBubbleCount during
    // that call stay counted.
    LastDropBubbleCount = 0;
    bonusBubbles_.clear();
    countedLanded_.clear();
    if (board) board->ClearRemainBubble();
    if (board) board->StopAiming();
    Show(Endless_Wall, true);
    LastBubbleCount = count;
    // Read before the launcher is emptied below, because the first bonus bubble takes over this
    // colour.
    int readyType = board ? board->ReadyBubbleType() : 0;
    if (board) {
        board->ClearReadyMark();
        board->DespawnLauncherBubbles();
    }

    if (count > 0) {
        AudioPlay_Manager::InGame_Play_BonusBubble_Time();
        Show(Bonus_BubbleTime, true);
        Show(SkipButtonObject, true);
        engine::Vec3 shot = board ? board->ShotPoint() : engine::Vec3{};
        engine::GameObject* dropSet = board ? board->DropSet() : nullptr;
        for (int i = 0; i < count; ++i) {
            int colour = BoardRandom::Range(1, 5);
            // With a ready bubble of colour 3 the first bonus bubble is red too; a ready special
            // bubble, such as type 402, leaves the colour random.
            if (i == 0 && IsPlainColour(readyType)) colour = readyType;
            engine::GameObject* object = Ingame().Spawn(BonusBubbleTemplate(colour), dropSet);
            Bubble* bubble = object ? object->GetComponent<Bubble>() : nullptr;
            if (!bubble) {
                // A bubble that cannot be made cannot land: it is not waited for.
                LastBubbleCount -= 1;
                continue;
            }
            bubble->CurrentBubbleType = static_cast<BubbleType>(colour);
            bubble->SetBubbleImg();
            if (auto* collider = object->GetComponent<engine::CircleCollider2D>()) collider->SetRadius(0.2f);
            bubble->isLastBubble = true;
            // All bubbles wait stacked at the shot point. The first lies one unit lower in z than
            // the rest, which keeps it apart from the pile.
            object->SetPosition({shot.x, shot.y, i == 0 ? -201.0f : -200.0f});
            if (auto* creature = bubble->obstacle_Img.Get()) creature->SetEnabled(false);
            bonusBubbles_.push_back(bubble->Self());
        }
        AudioPlay_Manager::LastFire_Before();
        // Marks the bonus as open until OpenSuccessRoad or OnDisable clears it; BonusSafety acts
        // only while it is set.
        bonusRunning_ = true;
        if (GetGameObject() && GetGameObject()->ActiveInHierarchy()) {
            StartRoutine(BonusThrow(run));
            StartRoutine(BonusSafety(run));
        }
        // Also reached when not one bubble could be made; the road then opens through a landing
        // report of a dropped bubble or through BonusSafety.
        return;
    }
    // No shots were left over. With nothing falling the road opens at once; otherwise it waits for
    // the dropped bubbles, under the same time limit.
    if (LastBubbleCount <= 0 && LastDropBubbleCount <= 0) {
        OpenSuccessRoad();
    } else {
        bonusRunning_ = true;
        if (GetGameObject() && GetGameObject()->ActiveInHierarchy()) StartRoutine(BonusSafety(run));
    }
}

engine::Routine GamePlay_EffectManager::BonusThrow(int run) {
    co_await engine::WaitSeconds(2.0);
    // A retry during the two seconds makes the stored bubbles those of an old run, which must not
    // be thrown into the new one.
    if (run != LevelRun()) co_return;
    Show(Bonus_BubbleTime, false);
    for (const auto& ref : bonusBubbles_) {
        Bubble* bubble = ref.Get();
        if (!bubble || !bubble->GetGameObject()) continue;
        engine::GameObject* object = bubble->GetGameObject();
        // The push always has strength 500 and leans up to 30 degrees from straight up: an angle
        // of 0 gives (0, 500), an angle of 30 gives about (-250, 433).
        float angle = static_cast<float>(BoardRandom::Range(-30, 31)) * 3.14159265f / 180.0f;
        if (auto* collider = object->GetComponent<engine::CircleCollider2D>()) collider->SetTrigger(false);
        if (auto* body = object->GetComponent<engine::RigidBody2D>()) {
            // Made dynamic before the push, since a force does not move a static or kinematic
            // body.
            body->SetBodyType(engine::BodyType::Dynamic);
            body->AddForce({-500.0f * std::sin(angle), 500.0f * std::cos(angle)});
        }
    }
    AudioPlay_Manager::LastFire_After();
    AudioPlay_Manager::InGame_Clear_Play();
    if (auto board = Play::Board()) board->ZeroMoves();
    if (engine::GameObject* effect = Ingame().Spawn("Eff_Congratulations")) {
        if (Canon_TopPos) effect->SetPosition(Canon_TopPos->Position());
        PlayParticles(effect);
        StartRoutine(StopAndDespawn(engine::ObjectRef(effect), 1.5f));
    }
}

engine::Routine GamePlay_EffectManager::BonusSafety(int run) {
    // The first 2 s match the wait in BonusThrow, so the bubbles get the full kBonusSafetySeconds
    // for landing.
    co_await engine::WaitSeconds(2.0 + kBonusSafetySeconds);
    // Nothing to do if the level was retried or the road has opened in the meantime.
    if (run != LevelRun() || !bonusRunning_) co_return;
    engine::Log::Warning("[GamePlay_EffectManager] the end bonus did not finish landing (" +
                         std::to_string(LastBubbleCount) + " thrown, " + std::to_string(LastDropBubbleCount) +
                         " dropped left); the success road opens");
    LastBubbleCount = 0;
    LastDropBubbleCount = 0;
    OpenSuccessRoad();
}

// Announces one dropped bubble to wait for; SetLastDropBubbleCount is its counterpart when that
// bubble has landed.
void GamePlay_EffectManager::AddLastDropBubbleCount() { ++LastDropBubbleCount; }

void GamePlay_EffectManager::SetLastBubbleCount() {
    // Held at zero so that a surplus report cannot push the count below it. Each report, surplus
    // or not, leads to a new check.
    if (LastBubbleCount > 0) --LastBubbleCount;
    CheckShowPopup();
}

void GamePlay_EffectManager::SetLastDropBubbleCount() {
    if (LastDropBubbleCount > 0) --LastDropBubbleCount;
    CheckShowPopup();
}

void GamePlay_EffectManager::CheckShowPopup() {
    if (GamePlayDatas::CURRENT_STATE != GamePlayDatas::STATE_SUCCESS) return;
    // The search below is left for the end: it runs only once at most two thrown and two dropped
    // bubbles are outstanding.
    if (LastBubbleCount > 2) return;
    if (LastDropBubbleCount <= 2) {
        auto board = Play::Board();
        if (engine::GameObject* dropSet = board ? board->DropSet() : nullptr) {
            engine::PoolManager& pools = dropSet->GetEngine().Pools();
            for (engine::GameObject* child : dropSet->Children()) {
                // Only bubbles of the pool that went back without a landing
                // report, each once.
                if (pools.PoolOf(child) != &Ingame() || Ingame().IsSpawned(child)) continue;
                if (std::find(countedLanded_.begin(), countedLanded_.end(), child) != countedLanded_.end()) continue;
                // The list lasts over all calls of one bonus and is emptied by LastFirecracker, so
                // a bubble found now is not subtracted again at the next report. With 2 thrown and
                // 1 dropped outstanding, finding one returned bonus bubble leaves 1 and 1.
                countedLanded_.push_back(engine::ObjectRef(child));
                auto* bubble = child->GetComponent<Bubble>();
                if (bubble && bubble->isLastBubble)
                    --LastBubbleCount;
                else
                    --LastDropBubbleCount;
            }
        }
    }
    // Tests for zero or less, because the search above subtracts without a lower limit.
    if (LastBubbleCount <= 0 && LastDropBubbleCount <= 0) {
        // The wall that LastFirecracker put up is exchanged for the four top blockers. Once the
        // wall is down, later calls skip this exchange.
        if (Endless_Wall && Endless_Wall->ActiveSelf()) {
            Show(Endless_Wall, false);
            if (auto clear = _gameClearManager.lock()) {
                Show(clear->TopBlocker, true);
                Show(clear->TopBlocker_1, true);
                Show(clear->TopBlocker_2, true);
                Show(clear->TopBlocker_3, true);
            }
        }
        OpenSuccessRoad();
    }
}

void GamePlay_EffectManager::OpenSuccessRoad() {
    // Cleared first, so that a BonusSafety still waiting finds the bonus finished and neither
    // warns nor opens the road again.
    bonusRunning_ = false;
    Show(SkipButtonObject, false);
    if (auto clear = _gameClearManager.lock()) clear->Open_SuccessPopup();
}

// With the component disabled the bonus counts as over, and a safety timer that still fires does
// nothing.
void GamePlay_EffectManager::OnDisable() { bonusRunning_ = false; }

}  // namespace FZ2
