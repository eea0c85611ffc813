#pragma once
// The ask-for-lives popup (AskForLives_Scrollable, "Popup_Askforlives_Scrollable"):
// the saved friends with a picture, a first name and a check box each,
// loaded 50 at a time while the player scrolls, a select-all box and the
// send button, which asks the ticked friends for a life in requests of at
// most 50, each confirmed in the network's dialog before the next.
// Logged out: the login prompt; no friends: the no-friends image.
#include <any>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/popups/PopupBase.h"
#include "data/records/PlayerRecords.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ScrollArea.h"

namespace FZ2::Social {

class Check_Box_All;

class Popup_AskForLives_Scrollable : public PopupBase, public IPopupEnterState, public IRequireNetoworkConnection {
public:
    static constexpr int kPageSize = 50;
    static constexpr int kChunkSize = 50;

    std::map<std::string, engine::ObjectRef> friendList;   // id -> row (loaded rows)
    std::map<std::string, engine::ObjectRef> pictureList;  // row position -> picture slot
    std::vector<std::string> friendOrder;                  // loaded ids, in load order
    engine::ObjectRef content, sendBtn, checkAll, needFriendsImg, inviteImg;
    engine::WeakRef<engine::ScrollArea> scrollableArea;
    int32_t loadStartIndex = 0;
    engine::WeakRef<Check_Box_All> SelectAllCheckBox;
    std::map<int32_t, Tarnwick::LocalData::FB_FRIENDS_ITEM> reservedFriendList;

    // The send chain.
    std::vector<std::string> sendUids;
    int32_t Click_Send_Count = 0;

    void OnEnterState(const std::any& argument) override;
    void SetFriendList();
    void SetSingleUserImage();
    void ResetFriendList();
    void ClearPictureList();
    void ClearFriendList();
    void ClearReservedFriendList() { reservedFriendList.clear(); }
    // Brings the select-all box in line with the loaded rows.
    void CheckAll();
    void OnClickSelectAll();
    void OnClickSend();
    void CallAPI_AppRequest_RequestLives();
    void OnCloseButtonClicked();
    void OnClickFacebookLoginForWorldMap();
    void OnClickInvite();

    // The row of a friend (loaded) and its box.
    engine::GameObject* RowOf(const std::string& id) const;
    bool IsTicked(const std::string& id) const;
    void Tick(const std::string& id, bool on);
    float ContentLength() const;

    void Update() override;

    static void BuildTemplate(engine::GameObject& root);

private:
    bool SelectAllOn() const;
};

}  // namespace FZ2::Social
