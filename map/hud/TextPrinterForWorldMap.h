#pragma once
// The world map's top-bar counters: tokens, honey, hearts and the heart
// refill (or unlimited-lives) timer, and the honey-ad button. The heart part
// is redrawn every second while the bar is shown; everything on Reset,
// which whoever changes a counter calls.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/Label.h"

namespace FZ2 {

class TextPrinterForWorldMap : public engine::Component {
public:
    engine::WeakRef<engine::Label> heartProcessTime_TextMesh;
    engine::WeakRef<engine::Label> heartCount_TextMesh;
    engine::WeakRef<engine::Label> honeyCount_TextMesh;
    engine::WeakRef<engine::Label> tokenCount_TextMesh;
    engine::ObjectRef goHeartUnlimited_Icon;
    engine::ObjectRef goHoneyAds_Btn;
    // The widest each text may be drawn, in design pixels: the room between
    // its icon and its "+" (set with the bar's layout); a longer count is
    // drawn smaller.
    float heartCountRoom = 40.0f;
    float heartTimeRoom = 80.0f;
    float honeyCountRoom = 80.0f;
    float tokenCountRoom = 80.0f;

    void Reset();
    void PrintTextTokenCount();
    void PrintTextHoneyCount();
    void PrintTextHeartCount();
    void PrintTextHeartProcessTime();
    void HoneyAd();

    // The timer's text for `seconds`: "{0:00}:{1:00}:{2:00}" from an hour
    // up, "{0:00} : {1:00}" below.
    static std::string TimerText(int64_t seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static engine::Routine RefreshRoutine(engine::WeakRef<TextPrinterForWorldMap> self);
    engine::RoutineHandle refresh_;
};

}  // namespace FZ2
