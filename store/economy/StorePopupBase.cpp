/*
 * Gives store popups their shared steps over collaborators they do not own. Wire must run first,
 * since the other steps work through the references it stores. Those are weak and locked at the
 * moment of use, so a step whose target has gone does nothing or answers offline. The profile
 * reads go to the local data manager instead and need no wiring.
 */
#include "store/economy/StorePopupBase.h"

#include "app/state/IRVManager.h"
#include "data/records/TableValues.h"
#include "data/store/LocalDataManager.h"
#include "engine/render/Canvas.h"

namespace FZ2 {

using Tarnwick::LocalData::LocalDataManager;

void StorePopupBase::Wire(const StoreParts& parts, const char* self) {
    popups_ = StoreParts::Require(parts.popups, self, "popup manager");
    connectivity_ = StoreParts::Require(parts.connectivity, self, "connectivity service");
    iap_ = parts.iap;
    appEvents_.Wire(parts.appEvents, self, "app events");
    // Only the address is kept, so the StoreParts object has to outlive the popup.
    parts_ = &parts;
}

void StorePopupBase::ReportAd(const char* adType, Analytics::EnumADState step) const {
    if (auto events = appEvents_.Lock()) events->AppEvent_AD(adType, step);
}

bool StorePopupBase::IsOnline() const {
    auto connectivity = connectivity_.lock();
    return connectivity && connectivity->IsOnline();
}

void StorePopupBase::ShowConnectLost(bool stacked) const {
    if (auto popups = Popups()) popups->TurnOn(PopupType::ConnectLost, {}, stacked);
}

void StorePopupBase::ShowLoading() const {
    if (auto popups = Popups()) popups->ShowLoadingPopup(LoadingType::None);
}

void StorePopupBase::HideLoading() const {
    if (auto popups = Popups()) popups->HideLoadingPopup(LoadingType::None);
}

void StorePopupBase::ReprintTopBar() const {
    if (auto bar = parts_ ? parts_->topBar.lock() : nullptr) bar->Reprint();
}

void StorePopupBase::FlyToTopBar(engine::Vec3 from, IStoreTopBar::Icon icon, int count,
                                 std::function<void()> done) const {
    auto bar = parts_ ? parts_->topBar.lock() : nullptr;
    // Without a bar there is no flight to wait for, so `done` runs at once, before this method
    // returns.
    if (!bar) {
        if (done) done();
        return;
    }
    // The callback holds the bar strongly, so it can still be reprinted when the icons land.
    bar->FlyIcons(from, icon, count, [bar, done] {
        bar->Reprint();
        if (done) done();
    });
    bar->Reprint();
}

int32_t StorePopupBase::SavedHoney() {
    auto info = LocalDataManager::Load_USER_INFO();
    return info ? Tarnwick::LocalData::TryParseInt(info->fb_credit.value_or("")).value_or(0) : 0;
}

int32_t StorePopupBase::SavedTokens() {
    auto info = LocalDataManager::Load_USER_INFO();
    return info ? info->ticket : 0;
}

namespace StoreUi {

void Show(engine::ObjectRef& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}

void Set(engine::WeakRef<engine::UIText>& text, const std::string& value) {
    if (auto* t = text.Get()) t->SetText(value);
}

std::string Grouped(int64_t value) {
    if (value == 0) return "";
    std::string digits = std::to_string(value < 0 ? -value : value), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits remains: 1234567 has seven, so
        // before i = 1 and i = 4, giving 1,234,567.
        if (i && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

}  // namespace StoreUi

engine::Vec3 WorldPositionOf(const engine::GameObject* object) {
    return object ? object->Position() : engine::Vec3{};
}

}  // namespace FZ2
