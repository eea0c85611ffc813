#pragma once
// The rank strip under the level-start popup (Rankbox_Scrollable,
// "Popup_Rankbox_Scrollable", a sub popup made in advance): one box per
// player of the level's ranking, at most 100, in the server's order, with
// picture, rank, first name and score. Logged out, without the friends
// permission or without friends: a prompt with the matching button.
//
// Its vertical variant (Rankbox_Scrollable_Vertical,
// "Popup_Rankbox_Scrollable_Vertical") lists the same ranking from top to
// bottom as a popup of its own; the world map's ranking button opens it for
// the player's headmost level.
#include <any>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/popups/PopupBase.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ScrollArea.h"
#include "net/protocol/ProtocolCommon.h"

namespace engine {
class UIText;
}

namespace FZ2::Social {

class Popup_Rankbox_Scrollable : public PopupBase, public IPopupEnterState {
public:
    static constexpr int kMaxBoxes = 100;

    std::map<std::string, engine::ObjectRef> rankList;         // id -> box
    std::map<std::string, engine::ObjectRef> rankImgSlotList;  // rank -> picture slot
    std::vector<engine::ObjectRef> partitionList;
    std::vector<std::string> rankOrder;  // ids in rank order
    engine::ObjectRef content, playWithTextObject, loginButtonObject, inviteButtonObject,
        permissionRequestButtonObject, loading;
    engine::WeakRef<engine::ScrollArea> scrollableArea;
    int32_t _level = -1;

    void OnEnterState(const std::any& argument) override;
    void LoadRankData();
    void OnGameRankLoaded();
    void SetRankList();
    void SetSingleUserImage();
    void SetLoading();
    void ClearAll();
    void OnClickFacebookLoginForWorldMap();
    void OnRequestPermissionButtonClicked();
    void OnClickInvite();
    float ContentLength() const;

    void OnDestroy() override;

    static void BuildTemplate(engine::GameObject& root);

private:
    Network::SimpleEvent::Id loadedSub_ = 0;
};

class Popup_Rankbox_Scrollable_Vertical : public PopupBase {
public:
    std::map<std::string, engine::ObjectRef> rankList;         // id -> box
    std::map<std::string, engine::ObjectRef> rankImgSlotList;  // rank -> picture slot
    std::vector<engine::ObjectRef> partitionList;
    std::vector<std::string> rankOrder;  // ids in rank order
    engine::ObjectRef content, topScore, loading, needFriendsImg, playWith;
    engine::WeakRef<engine::UIText> topScoreText;
    engine::WeakRef<engine::ScrollArea> scrollableArea;
    int32_t _level = -1;

    // The opener's step (the list has no opening step of its own): the
    // stored ranking of `level` at once, the server's when it answers;
    // logged out, the play-with prompt.
    void ShowLevel(int32_t level);
    void OnGameRankLoaded();
    void SetRankList();
    void SetSingleUserImage();
    void SetLoading();
    void ClearAll();
    void OnClickFacebookLoginForWorldMap();
    void OnClickInvite();
    void OnCloseButtonClicked();
    float ContentLength() const;

    void OnDestroy() override;

    static void BuildTemplate(engine::GameObject& root);

private:
    Network::SimpleEvent::Id loadedSub_ = 0;
};

}  // namespace FZ2::Social
