/*
 * Keeps the launcher supplied and fires it. Two weak handles describe it: mReadyBubble is the
 * bubble to shoot and mChangeBubble the one waiting next. Force_Start resets the level state,
 * reads the move count and deals the first pair. A turn then goes from Shoot_Bubble to
 * MoveToShootPoint, whose tween ends in MoveToShootPoint_Complete, where the clear checks run,
 * ReadyBubble refills the next slot and the board state returns to READY. Swaps and move-ins share
 * the isChanging flag, which also blocks shooting while a tween runs. A stink bug's forced shots
 * are delayed routines that end in the same Shoot_Bubble.
 */
#include "board/queue/GamePlay_ShootManager.h"

#include <algorithm>
#include <array>

#include "app/registry/Manager.h"
#include "app/settings/PoolUtils.h"
#include "app/util/Log.h"
#include "board/bubble/Bubble.h"
#include "board/core/BoardCues.h"
#include "board/core/BoardRandom.h"
#include "board/core/GamePlayDatas.h"
#include "board/core/GameUtils.h"
#include "board/field/GamePlay_BubbleSetter.h"
#include "board/launcher/GamePlay_AimLine.h"
#include "board/launcher/GamePlay_Canon_Top.h"
#include "board/pop/GamePlay_DestroyBubble.h"
#include "board/services/BoardExtrasServices.h"
#include "board/shot/BubbleRoad.h"
#include "board/shot/ShotCues.h"
#include "board/shot/ShotPlay.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Pool.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteRenderer.h"

namespace FZ2 {

using engine::GameObject;
using engine::Vec3;
using engine::WaitSeconds;
using D = GamePlayDatas;
using Voxtel::Manager;
using Voxtel::Util::Log;

namespace {

// The order matters: the template at index i belongs to the BubbleType with value i + 1, and both
// conversions below rely on it. "Red_Bubble" at index 2 is type 3.
constexpr std::array<std::string_view, 4> kTemplates{"Green_Bubble", "Purple_Bubble", "Red_Bubble", "Yellow_Bubble"};

bool IsSpecialBall(BubbleType t) { return t == BubbleType::FireBall || t == BubbleType::RainBowBall; }

bool Decided() { return D::CURRENT_STATE == D::STATE_SUCCESS || D::CURRENT_STATE == D::STATE_FAILED; }

}  // namespace

void GamePlay_ShootManager::Awake() {
    // The game runs at 60 frames a second.
    if (engine::Engine::HasInstance()) engine::Engine::Instance().SetTargetFrameRate(60);
}

// Looked up on each call instead of being stored, and the result can be null, so callers test it
// before use.
std::shared_ptr<GamePlay_DestroyBubble> GamePlay_ShootManager::Destroy() const {
    return Manager::Get<GamePlay_DestroyBubble>();
}

std::shared_ptr<GamePlay_BubbleSetter> GamePlay_ShootManager::Setter() const {
    return Manager::Get<GamePlay_BubbleSetter>();
}

bool GamePlay_ShootManager::IsDungBeetle() const {
    auto destroy = Destroy();
    return destroy && destroy->isDungBeetle;
}

// ---------------------------------------------------------------------------
// Bubbles in the two slots

BubbleType GamePlay_ShootManager::GetBubbleType(std::string_view templateName) {
    for (size_t i = 0; i < kTemplates.size(); ++i)
        if (kTemplates[i] == templateName) return static_cast<BubbleType>(i + 1);
    // A name outside the four colour templates has no colour; the comparison is exact, so case
    // counts too.
    return BubbleType::None;
}

// The inverse of GetBubbleType for the values 1 to 4. Any other value falls back to the yellow
// template, so the result can always be handed to the pool as a template name.
std::string_view GamePlay_ShootManager::TemplateOf(BubbleType colour) {
    const int c = ToInt(colour);
    return c >= 1 && c <= 4 ? kTemplates[static_cast<size_t>(c - 1)] : kTemplates[3];
}

// Puts a bubble into its rest pose in a slot. The parent is changed without keeping the world
// position, because position, rotation and scale are all overwritten right after; this is how a
// bubble coming off the turning pivot loses its tilt.
void GamePlay_ShootManager::PlaceInSlot(Bubble& bubble, GameObject* slot) {
    GameObject* obj = bubble.GetGameObject();
    obj->SetParent(slot, false);
    obj->SetLocalPosition(kSlotPosition);
    obj->SetLocalRotationZ(0);
    obj->SetLocalScale(kSlotScale);
    if (auto* r = bubble.obstacle_Img.Get()) r->SetEnabled(false);
}

// Returns null when the pool gives no object or the object has no Bubble; in the second case the
// object goes back to the pool first, so nothing stays behind in the slot. Callers set
// mReadyBubble or mChangeBubble themselves.
Bubble* GamePlay_ShootManager::SpawnSlotBubble(std::string_view templateName, GameObject* slot) {
    GameObject* obj = PoolUtils::GetIngamePool().Spawn(templateName, slot);
    if (!obj) return nullptr;
    Bubble* b = obj->GetComponent<Bubble>();
    if (!b) {
        Log::Error("The bubble template " + std::string(templateName) + " has no Bubble.");
        PoolUtils::GetIngamePool().Despawn(obj);
        return nullptr;
    }
    // Pooled objects are used again, so the state of an earlier use is overwritten here. Grid
    // indices start at 0, so -1 names no cell. The types are set before SetBubbleImg is called to
    // bring the picture up to date.
    b->PosX = b->PosY = -1;
    b->isDroping = false;
    b->CurrentBubbleType = GetBubbleType(templateName);
    b->CurrentObstacleType = ObstacleType::None;
    b->CurrentCollectType = CollectType::None;
    b->CurrentHoneyCombType = HoneyCombType::None;
    b->CurrentHoneyChipType = HoneyChipType::None;
    b->BeforeBubbleType = BubbleType::None;
    b->isReadyBubble = false;
    b->SetBubbleImg();
    PlaceInSlot(*b, slot);
    return b;
}

// Empties both slots. A bubble the pool no longer counts as spawned is not despawned a second
// time, but its handle is still reset, so both handles are empty afterwards in every case.
void GamePlay_ShootManager::ReturnSlotBubbles() {
    engine::Pool& pool = PoolUtils::GetIngamePool();
    for (engine::WeakRef<Bubble>* slot : {&mReadyBubble, &mChangeBubble}) {
        if (Bubble* b = slot->Get(); b && pool.IsSpawned(b->GetGameObject())) {
            b->isReadyBubble = false;
            pool.Despawn(b->GetGameObject());
        }
        slot->Reset();
    }
}

// Changes the sprite and nothing else: CurrentBubbleType keeps the real colour. A later
// SetBubbleImg call is followed by ShowLauncherDung where the dung has to stay visible.
void GamePlay_ShootManager::ShowDung(Bubble* bubble) {
    if (!bubble) return;
    if (auto* r = bubble->BubbleImg.Get()) r->SetSprite("Bubble_Dung");
}

// ---------------------------------------------------------------------------
// Level start

void GamePlay_ShootManager::Force_Start() {
    isOnlyOneColor = false;
    Before_Color = BubbleType::None;
    isFrimpoFriend = false;
    isPetAnim = false;
    Before_FriendCombo = 0;
    isDungBeetle_Start = false;
    tutorialForgotten_ = false;
    Set_FrimpoFriends();
    MakeSameBubbleCount = 0;
    GameObject* shootPoint = ShootPos_Transform.Get();
    GameObject* nextPoint = ShootReadyPos_Transform.Get();
    if (GameObject* pivot = Rotation_Pos.Get(); pivot && shootPoint && nextPoint) {
        const Vec3 a = shootPoint->Position();
        const Vec3 b = nextPoint->Position();
        // The pivot sits halfway between the two slots, so a half turn about it carries each
        // slot's position onto the other. With slots at (0, 0) and (-2, -1) the pivot is at (-1,
        // -0.5), and turning by 180 degrees exchanges the two points.
        pivot->SetPosition({(a.x + b.x) / 2, (a.y + b.y) / 2, a.z});
    }
    SpawnQueenBesideCharacter();
    // Init sets ballCount to 0 and empties the slots, so it has to run before the move count is
    // read and before the first bubbles are dealt.
    Init();
    isFirstMake = true;
    if (auto* line = gamePlay_AimLine.Get()) line->Force_Start();
    if (auto* canon = gamePlay_Canon_Top.Get()) canon->Force_Start();
    const JSON_GAME* game = D::Game();
    // Must be set before FirstReadyBubble, which leaves the next slot empty when fewer than two
    // moves are left. Text that is not a number counts as 0 moves and is logged.
    ballCount = game ? GameUtils::ParseInt(game->balls).value_or(0) : 0;
    if (game && !GameUtils::ParseInt(game->balls)) Log::Warning("The level's move count \"" + game->balls + "\" is not a number; it has no moves.");
    bubbles5Shown_ = false;
    if (auto* text = Ball_Count_Text.Get()) text->SetText(std::to_string(ballCount));
    if (auto* text = Ball_Count_Kathy_Text.Get()) text->SetEnabled(false);
    FirstReadyBubble();
    ShowPetAtLevelStart();
}

void GamePlay_ShootManager::Init() {
    // A forced shot still waiting belongs to the level that is being left.
    stinkRoutine_.Stop();
    stinkRoutine_ = {};
    CurrentReadyBubbleType = BubbleType::None;
    ReturnSlotBubbles();
    beforeReadyBubble.Reset();
    isDrawAimLine = false;
    // Normally cleared when the move-in or swap tween completes. Both tweens are killed below, so
    // it is cleared by hand; left set, it would block shooting and swapping in the new level.
    isChanging = false;
    isFirstFireball = false;
    moveTween_.Kill();
    swapTween_.Kill();
    ballCount = 0;
    Ball_Count_Kathy = 0;
}

// Deals both slots afresh, returning whatever they held. Besides the level start it serves
// CheckRemainBubble_Change, when the ready bubble's colour has left the field.
void GamePlay_ShootManager::FirstReadyBubble() {
    ReturnSlotBubbles();
    std::string ready, next;
    // Levels 8 and 5 open with a fixed pair of one colour. isFirstMake is cleared on that deal, so
    // a later deal in the same level is random.
    if (D::currentPlayLevel == 8 && isFirstMake) {
        ready = next = "Green_Bubble";
        isFirstMake = false;
    } else if (D::currentPlayLevel == 5 && isFirstMake) {
        ready = next = "Red_Bubble";
        isFirstMake = false;
    } else {
        ready = MakeShootBubble();
        // Only the next bubble is matched to the colours on the field; the ready one keeps its
        // drawn colour.
        next = Changing_mChangebubble(MakeShootBubble());
    }
    if (Bubble* b = SpawnSlotBubble(ready, ShootPos_Transform.Get())) {
        b->isReadyBubble = true;
        mReadyBubble = b->Self();
        CurrentReadyBubbleType = b->CurrentBubbleType;
    }
    // With one move left there is nothing to follow the ready bubble, so the next slot stays
    // empty.
    if (MovesLeft() < 2) return;
    if (Bubble* b = SpawnSlotBubble(next, ShootReadyPos_Transform.Get())) mChangeBubble = b->Self();
    if (auto* line = gamePlay_AimLine.Get(); line && line->isLongGuideLine) ShotPlay::LongGuideLine_Effect_Spawn();
    ShowLauncherDung();
}

// ---------------------------------------------------------------------------
// Colours

std::string GamePlay_ShootManager::MakeShootBubble() {
    // The shares are percentages laid end to end on the scale 1 to 100. With 25 each, a draw of 60
    // is above green and purple (50) but within red (75), so it gives red.
    const int g = D::GreenBubblePercentage;
    const int p = D::PurpleBubblePercentage;
    const int r = D::RedBubblePercentage;
    const int y = D::YellowBubblePercentage;
    const int sum = g + p + r + y;
    // The colours a draw can give: the ones with a share, and yellow when
    // the shares leave room above them.
    int possible = (g > 0) + (p > 0) + (r > 0) + (y > 0 || sum < 100);
    if (possible == 0) possible = 1;
    for (;;) {
        const int a = BoardRandom::Range(1, 101);
        BubbleType colour;
        // A draw above the sum of the shares gives yellow, whatever yellow's own share. With 33,
        // 33, 33 and 0 the sum is 99, so a draw of 100 lands there; that path leaves Before_Color
        // and the repeat count untouched.
        if (a <= g) colour = BubbleType::Green_Bubble;
        else if (a <= g + p) colour = BubbleType::Purple_Bubble;
        else if (a <= g + p + r) colour = BubbleType::Red_Bubble;
        else if (a <= sum) colour = BubbleType::Yellow_Bubble;
        else return std::string(TemplateOf(BubbleType::Yellow_Bubble));
        // With a single colour left repeats are wanted, so the repeat limit is skipped.
        if (isOnlyOneColor) return std::string(TemplateOf(colour));
        // The counter holds the repeats after the first of a run. Red, red, red counts 0, 1, 2,
        // and the 2 sends the third back for another draw; it goes on rising until a different
        // colour comes up and resets it.
        if (colour == Before_Color) {
            ++MakeSameBubbleCount;
            // A third one in a row is drawn again, unless no other colour
            // can come at all.
            if (MakeSameBubbleCount > 1 && possible > 1) continue;
        } else {
            MakeSameBubbleCount = 0;
        }
        // Remembers the draw, not what ends up in the launcher: Changing_mChangebubble may replace
        // the colour afterwards, so the repeat limit applies to draws.
        Before_Color = colour;
        return std::string(TemplateOf(colour));
    }
}

// Writes the colours found to the front of `present` in enum order and returns how many there are.
// Entries from that count on are not written, so callers must not read them. Empty cells, bubbles
// without a plain colour and inactive objects do not count.
int GamePlay_ShootManager::PlainColoursOnField(BubbleType present[4]) const {
    bool seen[4] = {false, false, false, false};
    const BubbleTile& grid = D::Bubble_Tile;
    for (int yy = 0; yy < grid.Height(); ++yy)
        for (int x = 0; x < grid.Width(); ++x) {
            const Bubble* b = grid.Get(x, yy);
            if (b && IsColour(b->CurrentBubbleType) && b->GetGameObject()->ActiveInHierarchy())
                seen[ToInt(b->CurrentBubbleType) - 1] = true;
        }
    int count = 0;
    for (int i = 0; i < 4; ++i)
        if (seen[i]) present[count++] = static_cast<BubbleType>(i + 1);
    return count;
}

bool GamePlay_ShootManager::PlainColourOnField(BubbleType colour) const {
    BubbleType present[4];
    const int n = PlainColoursOnField(present);
    return std::find(present, present + n, colour) != present + n;
}

// Keeps the next bubble useful by limiting it to colours still on the field. The honey-chip mode
// takes the draw as it is.
std::string GamePlay_ShootManager::Changing_mChangebubble(const std::string& drawn) {
    if (D::GameMode == D::GameMode_HoneyChip) return drawn;
    BubbleType present[4];
    const int n = PlainColoursOnField(present);
    // With all four colours present the weighted draw stands. With fewer it is dropped, even if
    // its colour is present, and one of the remaining colours is picked with equal chance: for
    // green and red n is 2, and index 0 or 1 is chosen.
    if (n == 4) return drawn;
    if (n == 0) return std::string(TemplateOf(BubbleType::Yellow_Bubble));
    return std::string(TemplateOf(present[BoardRandom::Range(0, n)]));
}

// Moves the draw shares over to the colours still on the field and deals again if the ready
// bubble's colour is gone. The shares are shared state in GamePlayDatas, so later draws by
// MakeShootBubble follow them.
void GamePlay_ShootManager::CheckRemainBubble_Change() {
    if (D::GameMode == D::GameMode_HoneyChip) return;
    BubbleType present[4];
    const int f = PlainColoursOnField(present);
    int* shares[4] = {&D::GreenBubblePercentage, &D::PurpleBubblePercentage, &D::RedBubblePercentage,
                      &D::YellowBubblePercentage};
    for (int i = 0; i < 4; ++i)
        if (std::find(present, present + f, static_cast<BubbleType>(i + 1)) == present + f) *shares[i] = 0;
    // On a field without plain colours all four shares are now 0, and the bubbles in the launcher
    // stay as they are.
    if (f == 0) return;
    if (f == 1) {
        isOnlyOneColor = true;
        *shares[ToInt(present[0]) - 1] = 100;
    } else {
        // The remaining colours get equal shares in place of the earlier ones: 25 each for four
        // colours, 50 for two. Three get 33, as the division drops the rest.
        for (int i = 0; i < f; ++i) *shares[ToInt(present[i]) - 1] = 100 / f;
    }
    Bubble* ready = mReadyBubble.Get();
    // A bubble that is already on its way must not be returned to the pool, so only an active,
    // unfired one is replaced.
    if (!ready || !ready->GetGameObject()->ActiveInHierarchy() || ready->isShoot) return;
    if (IsColour(ready->CurrentBubbleType) && !PlainColourOnField(ready->CurrentBubbleType)) {
        // Tells ReadyBubble that FirstReadyBubble has just dealt both slots, so that it does not
        // spawn another next bubble on top.
        isRemainChange = true;
        FirstReadyBubble();
    }
}

// Scans row by row and lets the last hit win, so the result is the colour at the highest y and,
// within that row, the highest x. None means the grid holds no plain colour. Unlike
// PlainColoursOnField it does not ask whether the object is active.
BubbleType GamePlay_ShootManager::LastPlainBubbleKind() const {
    BubbleType last = BubbleType::None;
    const BubbleTile& grid = D::Bubble_Tile;
    for (int y = 0; y < grid.Height(); ++y)
        for (int x = 0; x < grid.Width(); ++x)
            if (const Bubble* b = grid.Get(x, y); b && IsColour(b->CurrentBubbleType)) last = b->CurrentBubbleType;
    return last;
}

// ---------------------------------------------------------------------------
// The next bubble

void GamePlay_ShootManager::EndStep() {
    // The clear checks come first, so that whether the game may return to READY is decided after
    // they have run. The dung beetle's start holds READY back as well.
    ShotPlay::Before_ClearCheck();
    ShotPlay::Check_GameClear();
    if (D::MayReturnToReady() && !isDungBeetle_Start) D::SetState(D::STATE_READY, "the turn's last step ended");
}

// Fills the next slot after a bubble has moved into the launcher, then ends the step. If the next
// slot is already filled it returns early without running EndStep.
void GamePlay_ShootManager::ReadyBubble() {
    if (Bubble* ready = mReadyBubble.Get()) CurrentReadyBubbleType = ready->CurrentBubbleType;
    if (MovesLeft() >= 2) {
        if (mChangeBubble.Get()) return;
        // Leftovers under the shoot point (not the ready bubble) go back.
        if (GameObject* shootPoint = ShootPos_Transform.Get()) {
            Bubble* ready = mReadyBubble.Get();
            for (GameObject* child : shootPoint->Children()) {
                Bubble* b = child->GetComponent<Bubble>();
                if (!b || !child->ActiveInHierarchy()) continue;
                if (ready && child->Name() == ready->GetGameObject()->Name()) continue;
                if (b == ready) continue;
                PoolUtils::GetIngamePool().Despawn(child);
            }
        }
        if (D::GameMode != D::GameMode_HoneyChip) {
            CheckRemainBubble_Change();
            // Both slots were dealt again inside the check, and the flag is used up here so that
            // the next turn starts without it.
            if (isRemainChange) {
                isRemainChange = false;
                return;
            }
        }
        if (Bubble* b = SpawnSlotBubble(Changing_mChangebubble(MakeShootBubble()), ShootReadyPos_Transform.Get()))
            mChangeBubble = b->Self();
    } else if (Bubble* ready = mReadyBubble.Get(); ready && IsSpecialBall(ready->CurrentBubbleType) && MovesLeft() == 1) {
        // A fire or rainbow ball spends no move in SetBallCountText. With 1 move left, that move
        // still remains after the ball is fired, so a bubble must be waiting in the next slot
        // although fewer than two moves are left.
        ReadyBubble_LastRainBow();
        return;
    }
    EndStepShowingDung();
}

// The bubble that follows the booster ball takes a colour found on the field, not a random one,
// since it is the last move.
void GamePlay_ShootManager::ReadyBubble_LastRainBow() {
    if (Bubble* ready = mReadyBubble.Get()) CurrentReadyBubbleType = ready->CurrentBubbleType;
    FillNextSlot(LastPlainBubbleKind());
    EndStepShowingDung();
}

// Differs from ReadyBubble_LastRainBow in the colour: the new next bubble copies the type now in
// the launcher. With an empty launcher the last recorded CurrentReadyBubbleType is used.
void GamePlay_ShootManager::ReadyBubble_LastRainBow_ForItemUse() {
    if (Bubble* ready = mReadyBubble.Get()) CurrentReadyBubbleType = ready->CurrentBubbleType;
    FillNextSlot(CurrentReadyBubbleType);
    EndStepShowingDung();
}

// The next-bubble slot gets a new bubble of `kind`.
void GamePlay_ShootManager::FillNextSlot(BubbleType kind) {
    // The drawn template only supplies the object; its type is replaced by `kind` and the image
    // set again. The object's template name therefore need not match its colour, and the draw
    // still counts toward the repeat limit.
    if (Bubble* b = SpawnSlotBubble(MakeShootBubble(), ShootReadyPos_Transform.Get())) {
        b->CurrentBubbleType = kind;
        b->SetBubbleImg();
        PlaceInSlot(*b, ShootReadyPos_Transform.Get());
        mChangeBubble = b->Self();
    }
}

void GamePlay_ShootManager::EndStepShowingDung() {
    // EndStep comes before the dung sprites, which have to be put on after the slot has been
    // filled with a normal picture.
    EndStep();
    ShowLauncherDung();
}

// In a dung-beetle level both launcher bubbles show their dung.
void GamePlay_ShootManager::ShowLauncherDung() {
    if (!IsDungBeetle()) return;
    ShowDung(mReadyBubble.Get());
    ShowDung(mChangeBubble.Get());
}

// Turns the bubble in the launcher into a fire ball in place, without spawning another one; with
// an empty launcher nothing happens. BeforeBubbleType keeps the colour it had, and
// CurrentReadyBubbleType has to follow the change.
void GamePlay_ShootManager::MakeFireBall() {
    Bubble* ready = mReadyBubble.Get();
    if (!ready) return;
    ready->BeforeBubbleType = ready->CurrentBubbleType;
    ready->CurrentBubbleType = BubbleType::FireBall;
    ready->SetBubbleImg();
    ready->GetGameObject()->SetLocalPosition(kSlotPosition);
    ShotPlay::FireBallBubble_Spawn(ready->GetGameObject());
    CurrentReadyBubbleType = ready->CurrentBubbleType;
}

// Same steps as MakeFireBall, with the rainbow type and its spinning effect.
void GamePlay_ShootManager::MakeRainbowBall() {
    Bubble* ready = mReadyBubble.Get();
    if (!ready) return;
    ready->BeforeBubbleType = ready->CurrentBubbleType;
    ready->CurrentBubbleType = BubbleType::RainBowBall;
    ready->SetBubbleImg();
    ready->GetGameObject()->SetLocalPosition(kSlotPosition);
    ShotPlay::RainBowBubble_Spin_Spawn(ready->GetGameObject());
    CurrentReadyBubbleType = ready->CurrentBubbleType;
}

// Expects an empty launcher: the handle in mReadyBubble is overwritten and nothing is returned to
// the pool here. The next slot is filled only if it is empty and at least two moves are left.
void GamePlay_ShootManager::plusMoveReadyBubble() {
    if (Bubble* b = SpawnSlotBubble(MakeShootBubble(), ShootPos_Transform.Get())) {
        b->isReadyBubble = true;
        mReadyBubble = b->Self();
        CurrentReadyBubbleType = b->CurrentBubbleType;
    }
    if (auto* line = gamePlay_AimLine.Get(); line && line->isLongGuideLine) ShotPlay::LongGuideLine_Effect_Spawn();
    if (MovesLeft() >= 2 && !mChangeBubble.Get())
        if (Bubble* b = SpawnSlotBubble(Changing_mChangebubble(MakeShootBubble()), ShootReadyPos_Transform.Get()))
            mChangeBubble = b->Self();
    ShowLauncherDung();
}

// ---------------------------------------------------------------------------
// Firing and spending moves

void GamePlay_ShootManager::Shoot_Bubble() {
    Bubble* ready = mReadyBubble.Get();
    // A refused shot returns silently and changes nothing, so a caller that needs the outcome asks
    // ReadyBubbleFired.
    if (isChanging || D::isOscarTutorial || isPetAnim || !ready || ready->isShoot) return;
    // Until the next bubble has come, the ready bubble may be the one shot
    // this turn, already landed in a cell or falling (a step that ends early
    // can set the game ready meanwhile: a spider's web finishing, the
    // honey-chip field's turn end before its drops have arrived). Fired
    // again, it would leave its cell still holding it and land in a second
    // one; so only a bubble still in the launcher is fired.
    if (ready->IsInGrid() || ready->isDroping) return;
    if (auto* canon = gamePlay_Canon_Top.Get())
        if (auto* anim = canon->Shoot_Anim.Get()) anim->Play("Eff_Cannon");
    ShotPlay::CanonFireEffect();
    if (IsSpecialBall(ready->CurrentBubbleType)) {
        // A booster's ball leaves: the level-6 tutorial that asked for it
        // closes, the booster counts as used and its button glow stops.
        if (auto tutorial = Tutorial(); tutorial && tutorial->IsTutorialViewing() && D::currentPlayLevel == 6) {
            tutorial->Popup_Close_Tutorial6();
            tutorialForgotten_ = true;
        }
        if (auto items = Manager::Get<IItemManagerLink>()) items->BoosterBallShot(ready->CurrentBubbleType, ballCount);
        if (ready->CurrentBubbleType == BubbleType::FireBall) ShotPlay::FireBallBubble_Despawn();
        ShotPlay::LongGuideLine_Effect_DeSpawn();
        ShotPlay::RainBowBubble_Spin_Despawn();
    } else if (auto* line = gamePlay_AimLine.Get(); line && line->isLongGuideLine) {
        ShotPlay::LongGuideLine_Effect_DeSpawn();
    }
    if (auto* line = gamePlay_AimLine.Get()) line->DeleteGuideLine();
    BubbleRoad::Of(*ready).Shoot();
    // mReadyBubble is not cleared: it goes on naming the fired bubble until MoveToShootPoint puts
    // the next one in, and ReadyBubbleFired depends on that.
    ready->isReadyBubble = false;
    EndBubbleEffect();
    if (D::GameMode == D::GameMode_Boss) BossMode_ShootCount();
}

// Once a tutorial step has been answered this returns null, so the step is not triggered twice;
// Force_Start lifts that for the next level.
std::shared_ptr<ITutorialManagerLink> GamePlay_ShootManager::Tutorial() const {
    if (tutorialForgotten_) return nullptr;
    return Manager::Get<ITutorialManagerLink>();
}

void GamePlay_ShootManager::SetBallCountText(BubbleType kind) {
    // Extra moves are spent before the level's own, and neither count goes below 0. With 10 moves
    // and 2 extra, two shots leave 10 and 0, and the third leaves 9. Fire and rainbow balls cost
    // nothing.
    if (!IsSpecialBall(kind)) {
        if (Ball_Count_Kathy > 0) --Ball_Count_Kathy;
        else if (ballCount > 0) --ballCount;
    }
    const int left = MovesLeft();
    // The few-moves reaction comes once per drop to 5 or below and is armed again when the count
    // rises above 5. The cue needs exactly 5, so a level that starts with 4 moves gets the
    // character's reaction without the sound.
    if (left > 5) bubbles5Shown_ = false;
    if (left <= 5 && !bubbles5Shown_) {
        bubbles5Shown_ = true;
        CharacterFewBubbles();
        if (left == 5) BoardCues::Play(ShotCues::InGame_Remain5bubble);
    }
    if (auto* text = Ball_Count_Text.Get()) text->SetText(std::to_string(ballCount));
    SetFriendsBallCountText();
    if (left <= 0 && D::GameMode == D::GameMode_Collect && GetGameObject()->ActiveInHierarchy())
        StartRoutine(Delay_Bug_Defence());
}

void GamePlay_ShootManager::SetFriendsBallCountText() {
    auto* text = Ball_Count_Kathy_Text.Get();
    if (!text) return;
    if (Ball_Count_Kathy <= 0) {
        text->SetEnabled(false);
        return;
    }
    text->SetEnabled(true);
    text->SetText("(+" + std::to_string(Ball_Count_Kathy) + ")");
}

// A late check for the collect mode when the moves have run out. It looks once, after two seconds,
// and does nothing if bubbles are still being destroyed at that moment.
engine::Routine GamePlay_ShootManager::Delay_Bug_Defence() {
    co_await WaitSeconds(2.0);
    if (D::DestroyBubble_Count <= 0) ShotPlay::ClearChecksUnlessFloating();
}

// ---------------------------------------------------------------------------
// The next bubble moves in; the end of the turn

void GamePlay_ShootManager::MoveToShootPoint() {
    if (isChanging) return;
    if (!Decided()) CharacterThrow();
    Bubble* next = mChangeBubble.Get();
    // With no next bubble the launcher and the board state stay as they are.
    if (!next) return;
    mReadyBubble = next->Self();
    mChangeBubble.Reset();
    next->isReadyBubble = true;
    GameObject* obj = next->GetGameObject();
    // Keeps the world position, so the tween starts where the bubble is and slides it into the
    // slot instead of making it jump.
    obj->SetParent(ShootPos_Transform.Get(), true);
    obj->SetLocalRotationZ(0);
    if (D::CURRENT_STATE != D::STATE_SCROLLING && !Decided()) D::SetState(D::STATE_CHANGING, "the next bubble moves into the launcher");
    isChanging = true;
    // The tween may complete after this component is gone, so the callback holds a weak reference
    // and does nothing then.
    engine::WeakRef<GamePlay_ShootManager> self(this);
    moveTween_ = engine::Tweens::LocalMove(obj, kSlotPosition, kMoveInTime).OnComplete([self] {
        if (auto* s = self.Get()) s->MoveToShootPoint_Complete();
    });
}

void GamePlay_ShootManager::MoveToShootPoint_Complete() {
    if (Decided()) {
        // Nothing more this turn; the cannon must take shots again if the
        // level goes on (extra moves).
        isChanging = false;
        return;
    }
    // On the last move, with a single plain colour left on the field, the ready bubble is given
    // that colour so the final shot can match something.
    if (MovesLeft() <= 1 && D::GameMode != D::GameMode_HoneyChip) {
        BubbleType present[4];
        if (PlainColoursOnField(present) <= 1)
            if (Bubble* ready = mReadyBubble.Get()) {
                ready->CurrentBubbleType = LastPlainBubbleKind();
                ready->SetBubbleImg();
                ready->GetGameObject()->SetLocalPosition(kSlotPosition);
            }
    }
    isChanging = false;
    LongGuideEffects();
    // During a boss attack the clear checks and the change to READY are skipped here, but the
    // refill below still runs.
    if (D::CURRENT_STATE != D::STATE_BOSSATTACK) {
        ShotPlay::Before_ClearCheck();
        ShotPlay::Check_GameClear();
        if (!D::IsLevelDecided() && !D::IsFieldScrolling() && !D::IsState(D::STATE_TUTORIAL) && !isDungBeetle_Start)
            D::SetState(D::STATE_READY, "the next bubble is in the launcher");
    }
    ReadyBubble();
    if (isFirstFireball) {
        isFirstFireball = false;
        SetFirstFrimpoFriendsAnimation();
    }
    Check_FrimpoFriend_Action();

    // Comes last because ReadyBubble may set READY at the end of its step; the forced shot has to
    // move the state on to SHOOT after that. isChanging must already be false, or Shoot_Bubble
    // would refuse.
    StinkBug_Turn();
}

void GamePlay_ShootManager::StinkBug_Turn() {
    auto destroy = Destroy();
    if (!destroy || !destroy->isStinkBug || !GetGameObject()->ActiveInHierarchy()) return;
    if (stinkRoutine_.IsRunning()) return;  // a forced shot is on its way already
    // A count of 2 means two forced shots. The first turn sets it to 1 and runs Delay_StinkBug,
    // the next runs Shoot_LastStink, which brings it to 0, and a further turn clears isStinkBug.
    // With a count of 2 but one move left, the last shot comes at once.
    if (destroy->StinkBug_Count == 2 && MovesLeft() >= 2) {
        destroy->StinkBug_Count = 1;
        D::SetState(D::STATE_SHOOT, "the stink bug shoots");
        stinkRoutine_ = StartRoutine(Delay_StinkBug());
    } else if (destroy->StinkBug_Count >= 1) {
        D::SetState(D::STATE_SHOOT, "the stink bug shoots");
        stinkRoutine_ = StartRoutine(Shoot_LastStink());
    } else {
        destroy->isStinkBug = false;
    }
}

// A stink bug that came out after this turn's next bubble had moved in (a
// pet's blast or a queen's attack releasing it once the turn had ended)
// would leave the launcher waiting for a forced shot that nothing starts:
// whenever the launcher stands ready with the stink bug out, its turn runs.
void GamePlay_ShootManager::Update() {
    if (D::CURRENT_STATE != D::STATE_READY || isChanging) return;
    auto destroy = Destroy();
    if (!destroy || !destroy->isStinkBug) return;
    Bubble* ready = mReadyBubble.Get();
    // A fired bubble or an empty move count leaves nothing to force. Update runs again and again,
    // but StinkBug_Turn starts no second routine while one is running.
    if (!ready || ready->isShoot || MovesLeft() < 1) return;
    StinkBug_Turn();
}

void GamePlay_ShootManager::LongGuideEffects() {
    Bubble* ready = mReadyBubble.Get();
    // None stands for an empty launcher, so the two effect calls below use `ready` only when there
    // is one.
    const BubbleType kind = ready ? ready->CurrentBubbleType : BubbleType::None;
    const bool longGuide = gamePlay_AimLine.Get() && gamePlay_AimLine->isLongGuideLine;
    if (longGuide || IsSpecialBall(kind)) ShotPlay::LongGuideLine_Effect_Spawn();
    if (kind == BubbleType::FireBall) ShotPlay::FireBallBubble_Spawn(ready->GetGameObject());
    if (kind == BubbleType::RainBowBall) ShotPlay::RainBowBubble_Spin_Spawn(ready->GetGameObject());
}

// Asked after the routines' wait, as the level may be cleared or the bug gone by then. A true
// result also proves that the destroy manager exists, which the code after it relies on.
bool GamePlay_ShootManager::StinkBugMayShoot() const {
    auto destroy = Destroy();
    return !ShotPlay::IsClearCheck() && destroy && destroy->isStinkBug;
}

engine::Routine GamePlay_ShootManager::Delay_StinkBug() {
    co_await WaitSeconds(1.3);
    auto destroy = Destroy();
    if (!StinkBugMayShoot()) {
        if (destroy) destroy->isStinkBug = false;
        co_return;
    }
    if (auto* canon = gamePlay_Canon_Top.Get()) canon->SetStinkBug_Aim();
    BoardCues::Play(ShotCues::Stinkbug_Attack);
    Shoot_Bubble();
    if (!ReadyBubbleFired()) {
        // The launcher could not fire (a swap or a pet's throw holds it): the
        // turn is the stink bug's again as soon as the launcher is ready.
        destroy->StinkBug_Count = 2;
        if (!D::IsLevelDecided()) D::SetState(D::STATE_READY, "the stink bug's turn ended");
    }
}

// Shoot_Bubble returns nothing, so a shot is recognised by its traces: the last fired bubble is
// marked as shot and is still the one in mReadyBubble. A bubble fired on an earlier turn fails the
// comparison, since another has moved into the launcher since.
bool GamePlay_ShootManager::ReadyBubbleFired() const {
    const Bubble* shot = beforeReadyBubble.Get();
    return shot && shot->isShoot && shot == mReadyBubble.Get();
}

engine::Routine GamePlay_ShootManager::Shoot_LastStink() {
    co_await WaitSeconds(1.0);
    auto destroy = Destroy();
    if (!StinkBugMayShoot()) {
        if (destroy) destroy->isStinkBug = false;
        co_return;
    }
    // The count and the flag are changed before the shot, so their old values are kept and put
    // back if the launcher refuses; the turn can then be tried again.
    const int countBefore = destroy->StinkBug_Count;
    const bool flagBefore = destroy->isStinkBug;
    destroy->StinkBug_Count -= 1;
    // On the last move no later turn would clear the flag, so it is cleared here. Otherwise it
    // stays set until the next StinkBug_Turn finds the count at 0.
    if (MovesLeft() <= 1) destroy->isStinkBug = false;
    if (auto* canon = gamePlay_Canon_Top.Get()) canon->SetStinkBug_Aim();
    BoardCues::Play(ShotCues::Stinkbug_Attack);
    Shoot_Bubble();
    if (!ReadyBubbleFired()) {
        destroy->StinkBug_Count = countBefore;
        destroy->isStinkBug = flagBefore;
        if (!D::IsLevelDecided()) D::SetState(D::STATE_READY, "the stink bug's last shot ended");
        co_return;
    }
    // Reached only when the shot has really left, so the bug stays on the board after a refused
    // one.
    if (GameObject* bug = destroy->Obstacle_StinkBugObj.Get()) bug->SendMessage("DestroyObstacle");
}

// ---------------------------------------------------------------------------
// Swapping

namespace {
// Checked on both press and release, so a popup, a pet animation or a lost bubble in between stops
// the swap. At least two moves are needed, as one move has no use for a second bubble.
bool SwapAllowed(const GamePlay_ShootManager& s) {
    Bubble* ready = s.mReadyBubble.Get();
    if (D::currentIngamePopupState != INGAME_POPUP_STATE::NONE || !ready || !s.mChangeBubble.Get() || s.isPetAnim)
        return false;
    const BubbleType k = ready->CurrentBubbleType;
    // These types have to stay in the launcher and cannot be put back into the next slot.
    if (k == BubbleType::M1 || k == BubbleType::FireBall || k == BubbleType::RainBowBall || k == BubbleType::FeatherBall)
        return false;
    return !s.isDrawAimLine && s.MovesLeft() >= 2;
}
}  // namespace

void GamePlay_ShootManager::Changing_Bubble_Down() {
    // The press moves READY to CHANGING and the release acts only in CHANGING, so a release
    // without its press does nothing.
    if (!SwapAllowed(*this) || D::CURRENT_STATE != D::STATE_READY) return;
    D::SetState(D::STATE_CHANGING, "the ready and next bubbles swap");
    isDrawAimLine = false;
}

void GamePlay_ShootManager::Changing_Bubble_Up() {
    if (!SwapAllowed(*this) || D::CURRENT_STATE != D::STATE_CHANGING) return;
    Change_Bubble();
}

void GamePlay_ShootManager::Change_Bubble() {
    auto destroy = Destroy();
    // While this flag is set the bubbles are not swapped; the clear checks run and the board goes
    // straight back to READY unless the level is decided.
    if (destroy && destroy->isFlybug) {
        ShotPlay::Before_ClearCheck();
        ShotPlay::Check_GameClear();
        if (!Decided()) D::SetState(D::STATE_READY, "the bubble swap ended");
        return;
    }
    if (isChanging) return;
    if (auto tutorial = Tutorial(); tutorial && tutorial->IsTutorialViewing() && D::currentPlayLevel == 3) {
        tutorial->Click_OK_BT();
        tutorialForgotten_ = true;
    }
    if (D::CURRENT_STATE != D::STATE_CHANGING) return;
    Bubble* ready = mReadyBubble.Get();
    Bubble* next = mChangeBubble.Get();
    GameObject* pivot = Rotation_Pos.Get();
    if (!ready || !next || !pivot) return;
    BoardCues::Play(ShotCues::InGame_Play_Bubble_Change);
    if (!Decided()) CharacterThrow();
    isChanging = true;
    // The roles change before the turn begins, not after it. During the tween mReadyBubble already
    // names the incoming bubble, and isChanging keeps it from being fired on the way.
    mReadyBubble = next->Self();
    mChangeBubble = ready->Self();
    next->isReadyBubble = true;
    ready->isReadyBubble = false;
    CurrentReadyBubbleType = next->CurrentBubbleType;
    // Both hang on the pivot with their world positions kept, so a single relative half turn
    // carries each to the other's place.
    ready->GetGameObject()->SetParent(pivot, true);
    next->GetGameObject()->SetParent(pivot, true);
    engine::WeakRef<GamePlay_ShootManager> self(this);
    swapTween_ = engine::Tweens::RotateZ(pivot, 180.0f, kSwapTime, engine::RotateMode::Relative).OnComplete([self] {
        if (auto* s = self.Get()) s->Change_Bubble_Complete();
    });
}

void GamePlay_ShootManager::Change_Bubble_Complete() {
    Bubble* ready = mReadyBubble.Get();
    // Without a ready bubble only the flag is released, so later swaps and move-ins are not
    // blocked.
    if (!ready) {
        isChanging = false;
        return;
    }
    PlaceInSlot(*ready, ShootPos_Transform.Get());
    if (auto* r = ready->obstacle_Img.Get()) r->SetEnabled(false);
    if (Bubble* next = mChangeBubble.Get()) PlaceInSlot(*next, ShootReadyPos_Transform.Get());
    // Set back only after the bubbles have left the pivot; as its children they would swing back
    // with it.
    if (GameObject* pivot = Rotation_Pos.Get()) pivot->SetLocalRotationZ(0);
    if (auto* line = gamePlay_AimLine.Get(); line && line->isLongGuideLine) ShotPlay::LongGuideLine_Effect_Spawn();
    ShotPlay::Before_ClearCheck();
    ShotPlay::Check_GameClear();
    if (!D::IsLevelDecided() && !D::IsFieldScrolling() && !isDungBeetle_Start)
        D::SetState(D::STATE_READY, "the bubble swap ended");
    isChanging = false;
}

}  // namespace FZ2
