#pragma once
// The message centre (MessageCenter_Scrollable, "Popup_Messagecenter_Scrollable"):
// what friends gave and asked for, one row per up to five friends of one
// message, and a last row that gives every friend a life. Accepting goes to
// the game server's gift-receive request; giving goes through the social
// network's request dialog. Its row count becomes the message count.
//
// Two messages of one action and type (which a server may send) are kept
// apart: each row keeps its own pictures and friends, so neither message's
// pictures are lost or given back twice.
#include <any>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/popups/PopupBase.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ScrollArea.h"
#include "net/protocol/SocialCommands.h"
#include "store/social/FriendCommands.h"

namespace FZ2::Social {

class Popup_MessageCenter_Scrollable : public PopupBase, public IPopupEnterState {
public:
    enum class DictionaryType : int32_t {
        Type_lifeReceiveDic = 0,
        Type_sendLivesDic = 1,
        Type_keyReceiveDic = 2,
        Type_sendKeyDic = 3,
        Type_ticketReceiveDic = 4,
        Type_sendTicketDic = 5,
        Type_allSendLivesDic = 6,
        Type_totalDic = 7,
    };
    static constexpr int kFriendsPerRow = 5;

    int32_t index = 0;
    std::map<int32_t, engine::ObjectRef> totalDic;                  // row -> row object
    std::map<int32_t, DictionaryType> rowType;                      // row -> kind
    std::map<int32_t, std::map<int32_t, std::string>> totalDataDic;  // row -> key -> friend id
    // Picture slots per kind, each under (row, position in its message): a
    // second message of one kind does not overwrite the first's.
    std::map<DictionaryType, std::map<std::pair<int32_t, int32_t>, engine::ObjectRef>> pictures;
    engine::ObjectRef content, loading, inviteImg;
    engine::WeakRef<engine::ScrollArea> scrollableArea;
    engine::WeakRef<MessageButtonBadge> _messageButtonBadge;
    std::vector<std::string> sendUids;
    int32_t Click_Send_Count = 0;

    void OnEnterState(const std::any& argument) override;
    void SetPopup(const std::vector<Network::JSON_Message_Msg>& messages);
    void SetDictionary(const std::vector<Network::JSON_Message_Msg>& messages);
    void SetAllSendLivesDic();
    void SetMessageCount();
    void SetLoading();
    void OnClickAccept(int32_t dataDicNumber, DictionaryType type, engine::Vec3 startPos);
    void OnClickSend(int32_t dataDicNumber, DictionaryType type);
    void OnCloseButtonClicked();
    void OnClickFacebookLoginForWorldMap();
    void ClearDictionary();

    // The row's friends, in order, joined with ",".
    std::string JoinedIds(int32_t row) const;
    size_t PictureCount(DictionaryType type) const;
    float ContentLength() const;

    // The random draws of the send-to-all row's pictures (tests set it).
    inline static std::function<int32_t(int32_t n)> Draw;

    static void BuildTemplate(engine::GameObject& root);

private:
    engine::GameObject* NewRow(DictionaryType type);
    void SetDic_Logic(const Network::JSON_Message_Msg& msg, DictionaryType type);
};

}  // namespace FZ2::Social
