#pragma once
// The ask-for-lives popup (AskForLives_Scrollable, "Popup_Askforlives_Scrollable")
// and its twin for tokens (AskForTokens_Scrollable, "Popup_Askfortokens_Scrollable"):
// the saved friends with a picture, a first name and a check box each,
// loaded 50 at a time while the player scrolls, a select-all box and the
// send button, which asks the ticked friends in requests of at most 50,
// each confirmed in the network's dialog before the next.
// Logged out: the login prompt; no friends: the no-friends image.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/popups/PopupBase.h"
#include "data/records/PlayerRecords.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ScrollArea.h"

namespace FZ2::Social {

class Check_Box_All;

// The list both popups share; what is asked, and how the popup closes,
// are the twins' own.
class FriendAskList : public PopupBase {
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
    // Sends the next chunk of `sendUids`.
    void CallAPI_AppRequest();
    virtual void OnCloseButtonClicked() = 0;
    void OnClickFacebookLoginForWorldMap();
    void OnClickInvite();

    // The row of a friend (loaded) and its box.
    engine::GameObject* RowOf(const std::string& id) const;
    bool IsTicked(const std::string& id) const;
    void Tick(const std::string& id, bool on);
    float ContentLength() const;

    void Update() override;

protected:
    // What a twin asks for: its row template, its texts, one chunk's
    // request, and what follows the last chunk.
    struct Texts {
        const char* title;
        const char* loginPrompt;
    };
    virtual const char* RowTemplate() const = 0;
    virtual void SendChunk(const std::vector<std::string>& chunk, bool last, std::function<void()> next) = 0;
    virtual void AfterLastChunk() = 0;
    // The login and invite buttons play the click sound first.
    virtual bool ClickSounds() const = 0;
    template <class Popup>
    static void BuildList(engine::GameObject& root, const Texts& texts);

private:
    bool SelectAllOn() const;
};

class Popup_AskForLives_Scrollable : public FriendAskList, public IPopupEnterState, public IRequireNetoworkConnection {
public:
    void OnEnterState(const std::any& argument) override;
    void OnCloseButtonClicked() override;
    static void BuildTemplate(engine::GameObject& root);

protected:
    const char* RowTemplate() const override;
    void SendChunk(const std::vector<std::string>& chunk, bool last, std::function<void()> next) override;
    void AfterLastChunk() override;
    bool ClickSounds() const override { return true; }
};

// The twin for tokens: no opening step of its own (its opener calls
// SetFriendList), silent buttons, and the last chunk closes every popup.
class Popup_AskForTokens_Scrollable : public FriendAskList {
public:
    void OnCloseButtonClicked() override;
    static void BuildTemplate(engine::GameObject& root);

protected:
    const char* RowTemplate() const override;
    void SendChunk(const std::vector<std::string>& chunk, bool last, std::function<void()> next) override;
    void AfterLastChunk() override;
    bool ClickSounds() const override { return false; }
};

}  // namespace FZ2::Social
