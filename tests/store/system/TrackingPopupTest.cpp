// The tracking-permission explanation popup, built on its own (the game
// registers no template for it and nothing opens it): OK asks the
// tracking-permission service and closes once it answers, the close button
// closes without asking, and leaving runs the close step it was opened with.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/PopupTestRig.h"
#include "app/consent/TrackingTransparency.h"
#include "store/system/Popup_ATTRequest.h"
#include "store/system/SystemParts.h"

namespace {

using FZ2::SystemPopups::Popup_ATTRequest;

// Answers a request when the test says so.
struct FakeTracking : MockUpAppTrackingTransparencyManager {
    int requests = 0;
    std::function<void()> pending;
    void Request(std::function<void()> callback) override {
        ++requests;
        pending = std::move(callback);
    }
};

class TrackingPopupTest : public ::testing::Test {
protected:
    Popup_ATTRequest* Build() {
        auto* root = rig_.harness->CreateObject("Popup_ATTRequest");
        return Popup_ATTRequest::BuildTemplate(*root, rig_.popups, tracking_);
    }
    PopupTestRig rig_;
    std::shared_ptr<FakeTracking> tracking_ = std::make_shared<FakeTracking>();
};

TEST_F(TrackingPopupTest, OkAsksThePermissionAndClosesOnlyOnceItIsAnswered) {
    auto* popup = Build();
    ASSERT_TRUE(rig_.popups->TurnOn(PopupType::Settings));  // a popup the close must not leave open
    int closed = 0;
    popup->OnEnterState(std::any(PopupPayload([&] { ++closed; })));
    popup->OnOKButtonClicked();
    EXPECT_EQ(tracking_->requests, 1);
    EXPECT_TRUE(rig_.popups->IsPopupOpened()) << "still waiting for the permission's answer";
    ASSERT_TRUE(tracking_->pending);
    tracking_->pending();
    EXPECT_FALSE(rig_.popups->IsPopupOpened());
    popup->OnExitState();
    popup->OnExitState();
    EXPECT_EQ(closed, 1) << "the close step runs once";
}

TEST_F(TrackingPopupTest, TheCloseButtonClosesWithoutAskingAndAnOtherArgumentKeepsNoStep) {
    auto* popup = Build();
    ASSERT_TRUE(rig_.popups->TurnOn(PopupType::Settings));
    popup->OnEnterState(std::any(7));
    popup->OnCloseButtonClicked();
    EXPECT_EQ(tracking_->requests, 0);
    EXPECT_FALSE(rig_.popups->IsPopupOpened());
    popup->OnExitState();  // nothing kept: nothing runs, nothing throws
}

TEST_F(TrackingPopupTest, ThePopupIsNotBuiltWithoutItsCollaborators) {
    auto* root = rig_.harness->CreateObject("Popup_ATTRequest");
    EXPECT_THROW(Popup_ATTRequest::BuildTemplate(*root, rig_.popups, {}), FZ2::SystemPopups::SystemParts::Missing);
    auto* other = rig_.harness->CreateObject("Popup_ATTRequest2");
    EXPECT_THROW(Popup_ATTRequest::BuildTemplate(*other, {}, tracking_), FZ2::SystemPopups::SystemParts::Missing);
}

}  // namespace
