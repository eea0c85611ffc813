#include "level/score/GamePlay_ScoreManager.h"

#include <algorithm>

#include "app/settings/PoolUtils.h"
#include "app/sound/AudioPlay_Manager.h"
#include "board/core/GamePlayDatas.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/render/Label.h"
#include "engine/render/Screen.h"
#include "engine/render/TextFormat.h"
#include "level/play/LevelNumbers.h"

namespace FZ2 {

namespace {

void StopParticles(engine::GameObject* effect) {
    if (!effect) return;
    for (auto* particles : effect->GetComponentsInChildren<engine::ParticleSystem>(true)) particles->Stop();
}

void SetLocalX(engine::GameObject* object, float x) {
    if (!object) return;
    engine::Vec3 p = object->LocalPosition();
    p.x = x;
    object->SetLocalPosition(p);
}

void Show(engine::GameObject* object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

}  // namespace

std::string GamePlay_ScoreManager::FormatScore(int score) { return engine::FormatThousands(score); }

float GamePlay_ScoreManager::GaugeX(float score) const {
    float full = fullScore > 0 ? fullScore : 3000.0f;
    return score * kGaugeLength / full + kGaugeStart;
}

void GamePlay_ScoreManager::Force_Start() {
    Current_Score = 0;
    RefreshText();
    Star_Effect_Count = 0;
    // Star flights of the run before end here (their objects go back below).
    for (auto& handle : starRoutines_) handle.Stop();
    starRoutines_.clear();
    Managed_Start();
    if (engine::GameObject* set = Effect_Set.Get()) {
        engine::Pool& pool = PoolUtils::GetIngamePool();
        for (engine::GameObject* child : set->Children())
            if (pool.IsSpawned(child)) pool.Despawn(child);
    }
}

void GamePlay_ScoreManager::Managed_Start() {
    isStar_1_get = isStar_2_get = isStar_3_get = false;
    const JSON_GAME* game = GamePlayDatas::Game();
    float p1 = 0, p2 = 0, p3 = 0;
    if (game) {
        p1 = LevelNumbers::ParseFloat(game->star_point_1, "star_point_1");
        p2 = LevelNumbers::ParseFloat(game->star_point_2, "star_point_2");
        p3 = LevelNumbers::ParseFloat(game->star_point_3, "star_point_3");
    }
    if (p1 == 0 && p2 == 0 && p3 == 0) {
        score_A = 1000;
        score_B = 2000;
        score_C = 3000;
    } else {
        score_A = p1;
        score_B = p2;
        score_C = p3;
    }
    SetStarPos();
    fullScore = p3 != 0 ? p3 : 3000.0f;
    StarOnOff_Real();
    if (gaugeTween_) gaugeTween_.Kill();
    SetLocalX(Score_Guage_Mask_Port.Get(), kGaugeStart);
    SetGauge(0);
}

void GamePlay_ScoreManager::SetStarPos() {
    // A level whose three-star threshold is 0 has no place for its markers:
    // they stay at the gauge's end instead of at an infinite x.
    auto place = [this](engine::GameObject* marker, float threshold) {
        float x = score_C != 0 ? threshold * kGaugeLength / score_C : kGaugeLength;
        SetLocalX(marker, x);
    };
    place(star_1_On_Port.Get(), score_A);
    place(star_1_Off_Port.Get(), score_A);
    place(star_2_On_Port.Get(), score_B);
    place(star_2_Off_Port.Get(), score_B);
    place(star_3_On_Port.Get(), score_C);
    place(star_3_Off_Port.Get(), score_C);
}

void GamePlay_ScoreManager::StarOnOff_Real() {
    int stars = GetStarCount();
    Show(star_1_On_Port.Get(), stars >= 1);
    Show(star_2_On_Port.Get(), stars >= 2);
    Show(star_3_On_Port.Get(), stars >= 3);
}

int GamePlay_ScoreManager::GetStarCount() const {
    float s = static_cast<float>(Current_Score);
    if (s >= score_C) return 3;
    if (s >= score_B) return 2;
    if (s >= score_A) return 1;
    return 0;
}

void GamePlay_ScoreManager::Cleaner() { isStar_1_get = isStar_2_get = isStar_3_get = false; }

void GamePlay_ScoreManager::AddScore(int score) {
    Current_Score += score;
    RefreshText();
    SetGauge(std::min(static_cast<float>(Current_Score), score_C));
}

void GamePlay_ScoreManager::RefreshText() {
    if (auto* label = Current_Score_txt_Port.Get()) label->SetText(FormatScore(Current_Score));
}

void GamePlay_ScoreManager::SetGauge(float score) {
    calcGauge_Port = maxGauge_Port * std::min(1.0f, fullScore > 0 ? score / fullScore : 0.0f);
    if (engine::GameObject* mask = Score_Guage_Mask_Port.Get()) {
        if (gaugeTween_) gaugeTween_.Kill();
        engine::Vec3 to = mask->LocalPosition();
        to.x = GaugeX(score);
        gaugeTween_ = engine::Tweens::LocalMove(mask, to, 0.3f);
    }
    StarGetEffect(score);
}

void GamePlay_ScoreManager::OnOffStar(float score) { StarGetEffect(score); }

void GamePlay_ScoreManager::StarGetEffect(float score) {
    bool marked = false;
    if (!isStar_3_get && score >= score_C) {
        isStar_3_get = true;
        marked = true;
    } else if (!isStar_2_get && score >= score_B) {
        isStar_2_get = true;
        marked = true;
    } else if (!isStar_1_get && score >= score_A) {
        isStar_1_get = true;
        marked = true;
    }
    if (!marked) return;
    ++Star_Effect_Count;
    if (GetGameObject() && GetGameObject()->ActiveInHierarchy()) starRoutines_.push_back(StartRoutine(StarEffect(Star_Effect_Count)));
    AudioPlay_Manager::InGame_Play_Get_Star();
}

engine::Routine GamePlay_ScoreManager::StarEffect(int k) {
    engine::Pool& pool = PoolUtils::GetIngamePool();
    engine::GameObject* parent = Effect_Set.Get();
    engine::ObjectRef glow = pool.Spawn("Eff_scorestar", parent);
    if (glow) glow->SetPosition({0, 0, -200});
    float z = -200;
    switch (k) {
        case 1:
            z = -350;
            if (glow) glow->SetPosition({0, 0, z});
            co_await engine::WaitSeconds(0.2);
            break;
        case 2:
            z = -340;
            if (glow) glow->SetPosition({0, 0, z});
            co_await engine::WaitSeconds(0.1);
            co_await engine::WaitSeconds(0.2);
            break;
        case 3:
            z = -330;
            if (glow) glow->SetPosition({0, 0, z});
            co_await engine::WaitSeconds(0.3);
            co_await engine::WaitSeconds(0.2);
            break;
        default: co_await engine::WaitSeconds(0.2); break;
    }
    co_await engine::WaitSeconds(0.8);
    if (glow && pool.IsSpawned(glow.Get())) {
        StopParticles(glow.Get());
        pool.Despawn(glow.Get());
    }

    engine::ObjectRef star = pool.Spawn("Star_Obj", Effect_Set.Get());
    if (!star) co_return;
    star->SetPosition({0, 0, z});
    star->SetLocalScale(1.0f);

    engine::ObjectRef marker;
    if (engine::Screen::IsPortrait()) {
        if (k == 1) marker = star_1_On_Port;
        if (k == 2) marker = star_2_On_Port;
        if (k == 3) marker = star_3_On_Port;
    }
    engine::Vec3 target{};
    if (marker) {
        engine::Vec3 markerPos = marker->Position();
        target = {markerPos.x, markerPos.y, star->Position().z - 10};
        engine::Tweens::Move(star.Get(), target, 0.4f);
    }
    engine::Tweens::LocalScale(star.Get(), 2.0f, 0.2f);
    co_await engine::WaitSeconds(0.2);
    if (star && pool.IsSpawned(star.Get())) engine::Tweens::LocalScale(star.Get(), 0.0f, 0.2f);
    co_await engine::WaitSeconds(0.2);
    // The flight and the shrink end together: the arrival burst, then the
    // star goes back and the markers follow the score.
    if (marker) {
        if (engine::GameObject* burst = pool.Spawn("Eff_scorestar_get", Effect_Set.Get())) {
            burst->SetPosition(marker->Position());
            pool.Despawn(burst, 0.8f);
        }
        AudioPlay_Manager::InGame_Play_Get_Star_Get();
    }
    if (star && pool.IsSpawned(star.Get())) pool.Despawn(star.Get());
    StarOnOff_Real();
}

}  // namespace FZ2
