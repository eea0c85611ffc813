/*
 * Simulates an ad mediation SDK on the desktop, with load results, delays and rewards scripted by
 * MediationOptions. Public calls mostly just change the shared State: they start a timer, set a
 * flag or open a full-screen ad. Poll then compares those timers with the clock, collects the
 * resulting events, brings the drawn views into line and raises the events last. Nothing is
 * reported from inside the call that caused it, so without regular polling no load ends and no ad
 * closes. The logic does not depend on the views, which are built only when there is something to
 * draw and an engine to draw it.
 */
#include "platform/ads/DesktopMediationSdk.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Canvas.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "platform/PlatformSettings.h"

namespace platform {

// The switch has no default, so a compiler can warn when a new kind is not listed. The empty text
// is reached only by a value outside the enumeration.
const char* MediationEventKindName(MediationEventKind kind) {
    switch (kind) {
        case MediationEventKind::Initialized: return "Initialized";
        case MediationEventKind::BannerLoaded: return "BannerLoaded";
        case MediationEventKind::BannerLoadFailed: return "BannerLoadFailed";
        case MediationEventKind::MRecLoaded: return "MRecLoaded";
        case MediationEventKind::MRecLoadFailed: return "MRecLoadFailed";
        case MediationEventKind::InterstitialLoaded: return "InterstitialLoaded";
        case MediationEventKind::InterstitialLoadFailed: return "InterstitialLoadFailed";
        case MediationEventKind::InterstitialHidden: return "InterstitialHidden";
        case MediationEventKind::InterstitialDisplayFailed: return "InterstitialDisplayFailed";
        case MediationEventKind::RewardedLoaded: return "RewardedLoaded";
        case MediationEventKind::RewardedLoadFailed: return "RewardedLoadFailed";
        case MediationEventKind::RewardedReceivedReward: return "RewardedReceivedReward";
        case MediationEventKind::RewardedHidden: return "RewardedHidden";
        case MediationEventKind::RewardedDisplayFailed: return "RewardedDisplayFailed";
    }
    return "";
}

namespace {

constexpr const char* kSection = "ads";

// The parameter o arrives holding the fallback values and is overwritten key by key, so whatever
// is absent or malformed keeps its fallback. This is how a unit inherits from the "default" entry.
MediationUnitOutcome ReadOutcome(const nlohmann::json& j, const std::string& where, MediationUnitOutcome o) {
    if (!j.is_object()) {
        engine::Log::Error("Platform settings: " + where + " is not an object; its defaults hold");
        return o;
    }
    // The cast drops the fraction, so 2.7 becomes 2. Negative values are kept, because Poll takes
    // them to mean that every load fails.
    o.failLoads = static_cast<int>(PlatformSettings::GetNumber(j, where, "fail_loads", o.failLoads));
    o.latencySeconds = std::max(0.0, PlatformSettings::GetNumber(j, where, "latency_seconds", o.latencySeconds));
    // The current value is turned into its text form to serve as the default, so an absent key
    // passes the check below and leaves displayFails as it was.
    const std::string display = PlatformSettings::GetString(j, where, "display", o.displayFails ? "fail" : "ok");
    if (display == "ok" || display == "fail")
        o.displayFails = display == "fail";
    else
        engine::Log::Error("Platform settings: " + where + ".display \"" + display + "\" is not ok or fail");
    // The empty default marks an absent key: it matches no branch and raises no error, so the
    // inherited reward order stays.
    const std::string reward = PlatformSettings::GetString(j, where, "reward", "");
    if (reward == "before_hidden")
        o.reward = MediationUnitOutcome::Reward::BeforeHidden;
    else if (reward == "after_hidden")
        o.reward = MediationUnitOutcome::Reward::AfterHidden;
    else if (reward == "none")
        o.reward = MediationUnitOutcome::Reward::None;
    else if (!reward.empty())
        engine::Log::Error("Platform settings: " + where + ".reward \"" + reward +
                           "\" is not before_hidden, after_hidden or none");
    o.reports = PlatformSettings::GetBool(j, where, "reports", o.reports);
    o.showSeconds = std::max(0.0, PlatformSettings::GetNumber(j, where, "show_seconds", o.showSeconds));
    // Not clamped to zero like the other times, since a negative value means the ad does not close
    // by itself.
    o.autoCloseSeconds = PlatformSettings::GetNumber(j, where, "auto_close_seconds", o.autoCloseSeconds);
    return o;
}

enum class UnitKind { Banner, MRec, Interstitial, Rewarded };

const char* KindText(UnitKind kind) {
    switch (kind) {
        case UnitKind::Banner: return "banner";
        case UnitKind::MRec: return "medium rectangle";
        case UnitKind::Interstitial: return "interstitial";
        case UnitKind::Rewarded: return "rewarded video";
    }
    return "";
}

// What is known of one ad unit. The loading flag and loadDue describe a request in flight, loaded
// says an ad is at hand, and shown is only the caller's wish: a view is drawn when shown and
// loaded are both true. loadsMade is not reset, because the scripted failures are counted from the
// first load.
struct Unit {
    UnitKind kind = UnitKind::Banner;
    bool created = false;
    bool loading = false;
    bool loaded = false;
    bool shown = false;  // banner / MREC view on screen
    int loadsMade = 0;
    double loadDue = 0;
    engine::Color background{1, 1, 1, 1};
    std::optional<engine::Vec2> mrecPosition;
    std::map<std::string, std::string> extras;
};

// The one full-screen ad that is up. The presence of this object in State is what blocks a second
// show, and closeAsked is a request that the next Poll carries out.
struct FullScreen {
    std::string unit;
    UnitKind kind = UnitKind::Interstitial;
    double start = 0;
    bool rewardSent = false;
    bool closeAsked = false;
};

}  // namespace

// Units are compared in order and the first match wins. The reference points into these options,
// so it holds only as long as they are neither changed nor destroyed.
const MediationUnitOutcome& MediationOptions::OutcomeOf(const std::string& unit) const {
    for (const auto& [id, outcome] : units)
        if (id == unit) return outcome;
    return defaults;
}

MediationOptions MediationOptions::FromSettings() {
    MediationOptions o;
    const nlohmann::json s = PlatformSettings::Section(kSection);
    o.initializeSeconds = std::max(0.0, PlatformSettings::GetNumber(s, kSection, "initialize_seconds", o.initializeSeconds));
    o.adaptiveBannerHeight = static_cast<float>(
        PlatformSettings::GetNumber(s, kSection, "adaptive_banner_height", o.adaptiveBannerHeight));
    o.bannerDrawHeight =
        static_cast<float>(PlatformSettings::GetNumber(s, kSection, "banner_draw_height", o.bannerDrawHeight));
    // Must be read before the units, since each unit starts from o.defaults. With a default
    // latency of 2 and a unit that sets only "display", that unit also loads in 2 seconds.
    if (s.contains("default")) o.defaults = ReadOutcome(s["default"], "ads.default", o.defaults);
    if (s.contains("units")) {
        if (!s["units"].is_object()) {
            engine::Log::Error("Platform settings: ads.units is not an object; no unit has its own outcome");
        } else {
            for (const auto& [id, j] : s["units"].items())
                o.units.emplace_back(id, ReadOutcome(j, "ads.units." + id, o.defaults));
        }
    }
    return o;
}

// Holds all that the public methods and the views work on. Everything moves on in Poll, and the
// times stored here are points on the scale of Now(), not durations.
struct DesktopMediationSdk::State {
    MediationOptions options;
    engine::Event<const MediationEvent&> events;
    std::string key;
    bool initialized = false;
    std::optional<double> initializeDue;
    std::map<std::string, Unit> units;
    std::optional<FullScreen> fullScreen;
    std::vector<MediationEvent> soon;  // raised at the next Poll

    // Views (built on first need, kept across scenes).
    engine::ObjectRef root, banner, bannerText, mrec, card, countdown;

    // A clock given in the options takes precedence, which lets time be driven by hand. With
    // neither a clock nor an engine, time stands at 0 and only waits of zero length fall due.
    double Now() const {
        if (options.clock) return options.clock();
        return engine::Engine::HasInstance() ? engine::Time::Current().UnscaledTimeSinceStart() : 0.0;
    }
    // Creates the entry on first mention, so a colour, a position or a show request may come
    // before the unit is created. References into the map stay valid when other units are added.
    // The kind is that of the latest call.
    Unit& Of(const std::string& unit, UnitKind kind) {
        Unit& u = units[unit];
        u.kind = kind;
        return u;
    }
    const Unit* Find(const std::string& unit) const {
        auto it = units.find(unit);
        return it == units.end() ? nullptr : &it->second;
    }
    // A request made while one is in flight is ignored and not counted. An ad already loaded stays
    // available until the new result arrives, and that result then replaces it.
    void StartLoad(const std::string& unit, UnitKind kind) {
        Unit& u = Of(unit, kind);
        if (u.loading) return;
        u.loading = true;
        u.loadsMade += 1;
        u.loadDue = Now() + options.OutcomeOf(unit).latencySeconds;
    }
    // Opens the full-screen ad or queues a display failure. It fails when another ad is up, when
    // nothing is loaded, or when the options script it.
    void Show(const std::string& unit, UnitKind kind) {
        Unit& u = Of(unit, kind);
        const MediationUnitOutcome& outcome = options.OutcomeOf(unit);
        const bool rewarded = kind == UnitKind::Rewarded;
        if (fullScreen || !u.loaded || outcome.displayFails) {
            // Only the scripted failure spends the ad. When another ad is in the way, the loaded
            // one is kept and can be shown later.
            if (outcome.displayFails) u.loaded = false;  // the ad is used up by the failed show
            engine::Log::Info(std::string("Stand-in ads: the ") + KindText(kind) + " of " + unit + " fails to display");
            soon.push_back({rewarded ? MediationEventKind::RewardedDisplayFailed : MediationEventKind::InterstitialDisplayFailed,
                            unit});
            return;
        }
        u.loaded = false;  // an ad is shown once
        fullScreen = FullScreen{unit, kind, Now(), false, false};
        engine::Log::Info(std::string("Stand-in ads: showing the ") + KindText(kind) + " of " + unit);
    }
    void Poll();
    void Raise(const std::vector<MediationEvent>& due) {
        for (const MediationEvent& e : due) events.Raise(e);
    }
    void SyncViews();
    void BuildViews();
};

// One step of the simulation. The state is fully updated before anything is raised, so a handler
// of Initialized finds IsInitialized() true, and a handler of a hidden event can show the next ad
// at once.
void DesktopMediationSdk::State::Poll() {
    const double now = Now();
    std::vector<MediationEvent> due;
    // Taking the queue out first means that a failure queued by a handler during Raise waits for
    // the next Poll, so a handler that retries a failing show does not loop within this one.
    due.swap(soon);
    // The small margin absorbs rounding in summed frame times: 0.1 added ten times gives slightly
    // less than 1.0, which would otherwise put off a one-second wait by a whole frame.
    if (initializeDue && now + 1e-9 >= *initializeDue) {
        initializeDue.reset();
        initialized = true;
        due.push_back({MediationEventKind::Initialized, ""});
    }
    for (auto& [id, u] : units) {
        if (!u.loading || now + 1e-9 < u.loadDue) continue;
        u.loading = false;
        const int failLoads = options.OutcomeOf(id).failLoads;
        // With failLoads 2, loads 1 and 2 fail and load 3 succeeds. With 0 the first load already
        // succeeds, and a negative number fails them all.
        const bool fails = failLoads < 0 || u.loadsMade <= failLoads;
        u.loaded = !fails;
        MediationEventKind kind{};
        switch (u.kind) {
            case UnitKind::Banner: kind = fails ? MediationEventKind::BannerLoadFailed : MediationEventKind::BannerLoaded; break;
            case UnitKind::MRec: kind = fails ? MediationEventKind::MRecLoadFailed : MediationEventKind::MRecLoaded; break;
            case UnitKind::Interstitial:
                kind = fails ? MediationEventKind::InterstitialLoadFailed : MediationEventKind::InterstitialLoaded;
                break;
            case UnitKind::Rewarded: kind = fails ? MediationEventKind::RewardedLoadFailed : MediationEventKind::RewardedLoaded; break;
        }
        due.push_back({kind, id});
    }
    if (fullScreen) {
        FullScreen& f = *fullScreen;
        const MediationUnitOutcome& outcome = options.OutcomeOf(f.unit);
        const double elapsed = now - f.start;
        const bool rewarded = f.kind == UnitKind::Rewarded;
        // The reward depends on this. An ad with showSeconds 5 that is closed after 3 reports
        // hidden but gives no reward.
        const bool watched = elapsed + 1e-9 >= outcome.showSeconds;
        // Tested before the close below, so when the watch time and the close fall into the same
        // Poll, the reward still goes out ahead of the hidden event. rewardSent keeps later polls
        // from sending it again.
        if (rewarded && watched && !f.rewardSent && outcome.reports &&
            outcome.reward == MediationUnitOutcome::Reward::BeforeHidden) {
            f.rewardSent = true;
            due.push_back({MediationEventKind::RewardedReceivedReward, f.unit});
        }
        // Zero closes the ad at the first Poll after the show. The timer, the close button and
        // CloseFullScreen all merely set closeAsked, so there is a single closing path.
        if (outcome.autoCloseSeconds >= 0 && elapsed + 1e-9 >= outcome.autoCloseSeconds) f.closeAsked = true;
        if (f.closeAsked) {
            // The copy is needed because f refers into fullScreen, which the next line empties.
            const FullScreen closed = f;
            fullScreen.reset();
            // With reports off, neither the reward nor the hidden event is raised, so the caller
            // has to cope with an ad that goes away in silence.
            if (!outcome.reports) {
                engine::Log::Info("Stand-in ads: the full-screen ad of " + closed.unit + " closed without reporting");
            } else {
                due.push_back({rewarded ? MediationEventKind::RewardedHidden : MediationEventKind::InterstitialHidden, closed.unit});
                // Queued behind the hidden event in the same batch, so handlers get the reward
                // second but within the same Poll.
                if (rewarded && watched && !closed.rewardSent && outcome.reward == MediationUnitOutcome::Reward::AfterHidden)
                    due.push_back({MediationEventKind::RewardedReceivedReward, closed.unit});
            }
        }
    }
    // The views are synced before the events go out, so whatever a handler changes is drawn from
    // the next Poll on.
    SyncViews();
    Raise(due);
}

// Creates the whole view tree once and does nothing while the root is alive. Each of the three
// views starts inactive, and SyncViews fills it and switches it on.
void DesktopMediationSdk::State::BuildViews() {
    if (root.Get() || !options.draw || !engine::Engine::HasInstance()) return;
    auto* r = engine::GameObject::Create("StandInAds");
    r->KeepAcrossScenes();
    auto* canvas = r->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(400);  // above every popup
    root = engine::ObjectRef(r);

    auto label = [](engine::GameObject* parent, const std::string& text, float size, engine::Color color, bool bold) {
        auto* o = parent->CreateChild("Text");
        auto* t = o->AddComponent<engine::UIText>(text);
        t->SetFontSize(size);
        t->SetBold(bold);
        t->SetColor(color);
        t->SetAnchor(engine::AnchorPoint::MiddleCenter);
        o->GetComponent<engine::RectTransform>()->Stretch();
        return o;
    };
    const engine::Color ink{0.15f, 0.15f, 0.2f, 1};

    auto* b = r->CreateChild("Banner");
    b->AddComponent<engine::UIImage>()->SetColor({1, 1, 1, 1});
    auto* bt = label(b, "STAND-IN AD  -  banner", 22, ink, true);
    b->SetActive(false);
    banner = engine::ObjectRef(b);
    bannerText = engine::ObjectRef(bt);

    auto* m = r->CreateChild("MRec");
    m->AddComponent<engine::UIImage>()->SetColor({0.80f, 0.90f, 1.0f, 1});
    label(m, "STAND-IN AD\nmedium rectangle", 22, ink, true);
    m->SetActive(false);
    mrec = engine::ObjectRef(m);

    auto* c = r->CreateChild("FullScreen");
    // This object carries no image or text of its own, so its RectTransform is added explicitly.
    // It must fill the canvas for the backdrop inside it to do the same.
    c->AddComponent<engine::RectTransform>()->Stretch();
    auto* dim = c->CreateChild("Backdrop");
    auto* dimImage = dim->AddComponent<engine::UIImage>();
    dimImage->SetColor({0, 0, 0, 0.85f});
    dimImage->SetRaycastTarget(true);  // the game under the ad takes no touches
    dim->GetComponent<engine::RectTransform>()->Stretch();
    auto* panel = c->CreateChild("Panel");
    panel->AddComponent<engine::UIImage>()->SetColor({0.98f, 0.95f, 0.80f, 1});
    panel->GetComponent<engine::RectTransform>()->Place(engine::AnchorPoint::MiddleCenter, {0, 0}, {520, 640});
    auto* title = panel->CreateChild("Title");
    auto* titleText = title->AddComponent<engine::UIText>("STAND-IN AD");
    titleText->SetFontSize(48);
    titleText->SetBold(true);
    titleText->SetColor({0.75f, 0.15f, 0.1f, 1});
    title->GetComponent<engine::RectTransform>()->Place(engine::AnchorPoint::UpperCenter, {0, -70}, {480, 70});
    auto* sub = panel->CreateChild("Kind");
    auto* subText = sub->AddComponent<engine::UIText>("");
    subText->SetFontSize(28);
    subText->SetColor(ink);
    sub->GetComponent<engine::RectTransform>()->Place(engine::AnchorPoint::MiddleCenter, {0, 80}, {480, 120});
    auto* count = panel->CreateChild("Countdown");
    auto* countText = count->AddComponent<engine::UIText>("");
    countText->SetFontSize(34);
    countText->SetBold(true);
    countText->SetColor(ink);
    count->GetComponent<engine::RectTransform>()->Place(engine::AnchorPoint::MiddleCenter, {0, -60}, {480, 60});
    // Kept as a reference because SyncViews rewrites this text while an ad is up. The "Kind" text
    // is looked up by name there, so renaming "Panel" or "Kind" would leave it blank.
    countdown = engine::ObjectRef(count);
    auto* close = panel->CreateChild("Btn_Close");
    auto* closeImage = close->AddComponent<engine::UIImage>();
    closeImage->SetColor({0.25f, 0.45f, 0.85f, 1});
    closeImage->SetRaycastTarget(true);
    close->GetComponent<engine::RectTransform>()->Place(engine::AnchorPoint::LowerCenter, {0, 50}, {240, 80});
    label(close, "Close", 32, {1, 1, 1, 1}, true);
    auto* button = close->AddComponent<engine::Button>();
    c->SetActive(false);
    card = engine::ObjectRef(c);
    // The views go with this state (the destructor destroys them).
    button->OnClick().Subscribe([this] {
        if (fullScreen) fullScreen->closeAsked = true;
    });
}

// Makes the views match the state and is run by each Poll. Show and hide calls therefore take
// effect on screen at the Poll after them, not at once.
void DesktopMediationSdk::State::SyncViews() {
    bool bannerShown = false, mrecShown = false;
    const Unit* bannerUnit = nullptr;
    const Unit* mrecUnit = nullptr;
    std::string bannerId;
    // Only one banner and one medium rectangle can be drawn. If several units qualify, the first
    // in the map's id order wins.
    for (const auto& [id, u] : units) {
        if (!u.shown || !u.loaded) continue;
        if (u.kind == UnitKind::Banner && !bannerShown) bannerShown = true, bannerUnit = &u, bannerId = id;
        if (u.kind == UnitKind::MRec && !mrecShown) mrecShown = true, mrecUnit = &u;
    }
    // Avoids building views while there is nothing to draw. Once the root exists the method must
    // go on, because views that are no longer wanted still have to be switched off.
    if (!bannerShown && !mrecShown && !fullScreen && !root.Get()) return;
    BuildViews();
    auto* r = root.Get();
    // The root is still absent when drawing is off or no engine runs. Loads, events and closing
    // work all the same.
    if (!r) return;
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    // Equal to the screen size, so one canvas unit is one pixel. Setting it again each time
    // follows a resized window.
    if (auto* canvas = r->GetComponent<engine::Canvas>()) canvas->SetReferenceResolution({w, h});
    if (auto* b = banner.Get()) {
        if (bannerShown) {
            auto* rect = b->GetComponent<engine::RectTransform>();
            // Anchored to both bottom corners, so a width delta of 0 means the full screen width
            // and only the height is a real size.
            rect->SetAnchors({0, 0}, {1, 0});
            rect->SetPivot({0.5f, 0});
            rect->SetSizeDelta({0, options.bannerDrawHeight});
            rect->SetAnchoredPosition({0, 0});
            b->GetComponent<engine::UIImage>()->SetColor(bannerUnit->background);
        }
        if (b->ActiveSelf() != bannerShown) b->SetActive(bannerShown);
    }
    if (auto* m = mrec.Get()) {
        if (mrecShown) {
            // Sizes and positions are in units of 1/160 inch. At 320 dpi the scale is 2, the
            // rectangle is 600 by 500 pixels, and on a screen 1080 wide it starts at x = 240 when
            // no position was set.
            const float scale = engine::Screen::Dpi() / 160.0f;
            const engine::Vec2 size{300 * scale, 250 * scale};
            engine::Vec2 topLeft{(w - size.x) * 0.5f, (h - size.y) * 0.5f};
            if (mrecUnit->mrecPosition) topLeft = {mrecUnit->mrecPosition->x * scale, mrecUnit->mrecPosition->y * scale};
            auto* rect = m->GetComponent<engine::RectTransform>();
            rect->SetAnchors({0, 1}, {0, 1});
            rect->SetPivot({0, 1});
            rect->SetSizeDelta(size);
            // Positions count downwards from the top left, while the canvas y axis points up from
            // the anchor, hence the minus sign.
            rect->SetAnchoredPosition({topLeft.x, -topLeft.y});
        }
        if (m->ActiveSelf() != mrecShown) m->SetActive(mrecShown);
    }
    if (auto* c = card.Get()) {
        const bool shown = fullScreen.has_value();
        if (shown) {
            const MediationUnitOutcome& outcome = options.OutcomeOf(fullScreen->unit);
            const double left = outcome.showSeconds - (Now() - fullScreen->start);
            const bool rewarded = fullScreen->kind == UnitKind::Rewarded;
            if (auto* kind = c->FindChild("Panel") ? c->FindChild("Panel")->FindChild("Kind") : nullptr)
                kind->GetComponent<engine::UIText>()->SetText(std::string(KindText(fullScreen->kind)) + "\nunit " + fullScreen->unit);
            std::string text;
            if (left > 0)
                text = (rewarded ? "Reward in " : "Ad ends in ") + std::to_string(static_cast<int>(left + 0.999)) + " s";
            else
                text = rewarded ? "Reward earned" : "Ad finished";
            if (auto* count = countdown.Get()) count->GetComponent<engine::UIText>()->SetText(text);
        }
        if (c->ActiveSelf() != shown) c->SetActive(shown);
    }
}

DesktopMediationSdk::DesktopMediationSdk(MediationOptions options) : state_(std::make_shared<State>()) {
    state_->options = std::move(options);
}

DesktopMediationSdk::~DesktopMediationSdk() {
    // The close button's handler holds a plain pointer to the state, so the views must not outlive
    // it. Without a running engine there is no object to destroy.
    if (auto* r = state_->root.Get(); r && engine::Engine::HasInstance()) r->Destroy();
}

engine::Event<const MediationEvent&>& DesktopMediationSdk::Events() { return state_->events; }

void DesktopMediationSdk::SetSdkKey(const std::string& key) { state_->key = key; }

// Repeated calls are ignored both while the start is pending and after it is done, so Initialized
// is raised once. Even with a delay of 0 it waits for the next Poll.
void DesktopMediationSdk::InitializeSdk() {
    if (state_->initialized || state_->initializeDue) return;
    if (state_->key.empty()) engine::Log::Warning("Stand-in ads: the mediation SDK is started without a key");
    state_->initializeDue = state_->Now() + state_->options.initializeSeconds;
}

bool DesktopMediationSdk::IsInitialized() const { return state_->initialized; }

// Creating starts the first load but does not display anything; ShowBanner has to be called as
// well. Calling it again after a load has ended starts another one.
void DesktopMediationSdk::CreateBanner(const std::string& unit) {
    Unit& u = state_->Of(unit, UnitKind::Banner);
    u.created = true;
    state_->StartLoad(unit, UnitKind::Banner);
}

void DesktopMediationSdk::SetBannerBackgroundColor(const std::string& unit, float r, float g, float b, float a) {
    state_->Of(unit, UnitKind::Banner).background = {r, g, b, a};
}

void DesktopMediationSdk::ShowBanner(const std::string& unit) { state_->Of(unit, UnitKind::Banner).shown = true; }
void DesktopMediationSdk::HideBanner(const std::string& unit) { state_->Of(unit, UnitKind::Banner).shown = false; }

// Gives the strip that SyncViews draws, measured from the top: on a screen 1920 high with a draw
// height of 150, y is 1770. It needs only a created unit, whether or not the banner is loaded or
// shown.
MediationRect DesktopMediationSdk::GetBannerLayout(const std::string& unit) const {
    const Unit* u = state_->Find(unit);
    if (!u || !u->created) return {};
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    const float bh = state_->options.bannerDrawHeight;
    return {0, h - bh, w, bh};
}

// The width passed in has no effect. This height is configured separately from the one used for
// drawing, so the two may differ.
float DesktopMediationSdk::GetAdaptiveBannerHeight(float) const { return state_->options.adaptiveBannerHeight; }

void DesktopMediationSdk::CreateMRec(const std::string& unit) {
    Unit& u = state_->Of(unit, UnitKind::MRec);
    u.created = true;
    state_->StartLoad(unit, UnitKind::MRec);
}

// Only stored here; SyncViews converts it to pixels at each Poll, so a changed dpi is taken into
// account.
void DesktopMediationSdk::UpdateMRecPosition(const std::string& unit, float x, float y) {
    state_->Of(unit, UnitKind::MRec).mrecPosition = engine::Vec2{x, y};
}

void DesktopMediationSdk::ShowMRec(const std::string& unit) { state_->Of(unit, UnitKind::MRec).shown = true; }
void DesktopMediationSdk::HideMRec(const std::string& unit) { state_->Of(unit, UnitKind::MRec).shown = false; }

void DesktopMediationSdk::LoadInterstitial(const std::string& unit) { state_->StartLoad(unit, UnitKind::Interstitial); }

// Looks the unit up without creating it, so asking about an unknown one gives false and leaves no
// entry. It turns false as soon as the ad is shown, and a new load is needed.
bool DesktopMediationSdk::IsInterstitialReady(const std::string& unit) const {
    const Unit* u = state_->Find(unit);
    return u && u->loaded;
}

void DesktopMediationSdk::ShowInterstitial(const std::string& unit) { state_->Show(unit, UnitKind::Interstitial); }

void DesktopMediationSdk::LoadRewardedAd(const std::string& unit) { state_->StartLoad(unit, UnitKind::Rewarded); }

bool DesktopMediationSdk::IsRewardedAdReady(const std::string& unit) const {
    const Unit* u = state_->Find(unit);
    return u && u->loaded;
}

void DesktopMediationSdk::ShowRewardedAd(const std::string& unit) { state_->Show(unit, UnitKind::Rewarded); }

// Adds the unit if it is not known yet, so parameters can be set before the first load. Setting
// the same key again replaces its value.
void DesktopMediationSdk::SetBannerLocalExtraParameter(const std::string& unit, const std::string& key,
                                                       const std::string& value) {
    state_->Of(unit, UnitKind::Banner).extras[key] = value;
}

void DesktopMediationSdk::SetInterstitialLocalExtraParameter(const std::string& unit, const std::string& key,
                                                             const std::string& value) {
    state_->Of(unit, UnitKind::Interstitial).extras[key] = value;
}

void DesktopMediationSdk::SetRewardedLocalExtraParameter(const std::string& unit, const std::string& key,
                                                         const std::string& value) {
    state_->Of(unit, UnitKind::Rewarded).extras[key] = value;
}

void DesktopMediationSdk::SetHeaderBiddingAppInfo(const std::optional<std::string>& storeUrl) {
    engine::Log::Info("Stand-in ads: header-bidding app info " + (storeUrl ? *storeUrl : std::string("(no store address)")));
}

// Writes the state of every unit to the log in place of a debugger screen. Units that were merely
// configured are listed too, with 0 loads.
void DesktopMediationSdk::ShowMediationDebugger() {
    engine::Log::Info(std::string("Stand-in ads: mediation debugger (SDK ") +
                      (state_->initialized ? "initialised" : "not initialised") + ", " +
                      std::to_string(state_->units.size()) + " units)");
    for (const auto& [name, unit] : state_->units)
        engine::Log::Info("  " + name + " " + KindText(unit.kind) + (unit.loaded ? " loaded" : "") +
                          (unit.loading ? " loading" : "") + (unit.shown ? " shown" : "") + ", " +
                          std::to_string(unit.loadsMade) + " loads");
}

void DesktopMediationSdk::SetTestDeviceAdvertisingIds(const std::vector<std::string>& ids) {
    std::string list;
    for (const std::string& id : ids) list += (list.empty() ? "" : ", ") + id;
    engine::Log::Info("Stand-in ads: test devices " + (list.empty() ? std::string("(none)") : list));
}

// Compares the shorter side in units of 1/160 inch, so turning the screen does not change the
// answer. 1600 pixels at 320 dpi give 800, a tablet; 1080 at 420 dpi give about 411, not one. The
// fallback dpi keeps the division away from zero.
bool DesktopMediationSdk::IsTablet() const {
    const float dpi = engine::Screen::Dpi() > 0 ? engine::Screen::Dpi() : engine::Screen::kDefaultDpi;
    const float shorter = static_cast<float>(std::min(engine::Screen::Width(), engine::Screen::Height()));
    return shorter * 160.0f / dpi >= 600.0f;
}

void DesktopMediationSdk::Poll() { state_->Poll(); }

// Asks the drawn view rather than the shown flag, so it follows ShowBanner only after a Poll and
// stays false when nothing is drawn.
bool DesktopMediationSdk::IsBannerOnScreen() const {
    auto* b = state_->banner.Get();
    return b && b->ActiveSelf();
}

bool DesktopMediationSdk::IsMRecOnScreen() const {
    auto* m = state_->mrec.Get();
    return m && m->ActiveSelf();
}

// Unlike the two checks above, this reads the state, so it is also right when drawing is off.
bool DesktopMediationSdk::IsFullScreenOnScreen() const { return state_->fullScreen.has_value(); }

// True means that an ad was up and will close at the next Poll, where its events are raised as
// well. Until then IsFullScreenOnScreen still returns true.
bool DesktopMediationSdk::CloseFullScreen() {
    if (!state_->fullScreen) return false;
    state_->fullScreen->closeAsked = true;
    return true;
}

}  // namespace platform
