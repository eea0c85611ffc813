#pragma once
// The notice board (kind NoticeWindow, template "Popup_Notice"): the
// server's notices as an accordion, one row per notice with its picture; a
// tap on a row unfolds its description below it (with an out-link button
// for link notices), a tap on the unfolded row folds it. With an update
// notice in the list the board also offers the game's store page. The
// "don't show today" box hides the start-up board for the rest of the day.
//
// Layout values are in list units of 100 design pixels: row pitch 1.3,
// basic scroll range 5.2 (four rows), an unfolded description 3.28.
#include <any>
#include <string>
#include <vector>

#include "app/popups/PopupBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class ScrollArea;
class Sprite;
class UIImage;
class UIText;
}  // namespace engine

namespace FZ2::SystemPopups {

class Popup_Notice;

class Popup_NoticeItem : public engine::Component, public engine::IPointerPressHandler {
public:
    static constexpr float kTapTolerancePixels = 10.0f;

    engine::WeakRef<engine::UIImage> ImageContainer;
    engine::ObjectRef DescriptionContainer;
    engine::WeakRef<engine::UIText> DescriptionText;
    engine::WeakRef<engine::ScrollArea> DescriptionScrollableArea;
    engine::ObjectRef OutLinkButton;

    int Index = -1;
    engine::WeakRef<Popup_Notice> NoticePopUp;
    bool IsEventAttatched = false;
    engine::Vec2 StartPosition, EndPosition;
    bool IsOutLinkExisted = false;

    void SetImage(std::shared_ptr<engine::Sprite> image);
    bool HasImage() const { return image_ != nullptr; }
    void SetDescription(const std::string& description);
    const std::string& Description() const { return description_; }
    void SetLineCount(int lineCount);
    void SetOutLink(const std::string& link);
    const std::string& OutLink() const { return outLink_; }
    float DescriptionLength() const { return descriptionLength_; }

    void OnDown(engine::Vec2 position) { StartPosition = position; }
    void OnRelease(engine::Vec2 position);
    void OutLinkButtonClicked();
    void ShowHideDescription(bool show);

    void OnPointerDown(const engine::PointerEventData& data) override { OnDown(data.position); }
    void OnPointerUp(const engine::PointerEventData& data) override { OnRelease(data.position); }

    // The text as the row shows it: backslash-n sequences become line
    // breaks, and whatever follows the last "Frimpo 2 Team" signature (when
    // it is not at the very start) is dropped.
    static std::string ShownDescription(const std::string& description);

protected:
    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();
    void MeasureDescription();

    std::shared_ptr<engine::Sprite> image_;
    std::string description_;
    std::string outLink_;
    int lineCount_ = 0;
    float descriptionLength_ = 0.0f;
    uint64_t subscription_ = 0;
};

class Popup_Notice : public PopupBase, public IPopupEnterState {
public:
    static constexpr float kRowPitch = 1.3f;
    static constexpr float kBasicScrollRange = 5.2f;
    static constexpr int kRowsWithoutScrolling = 3;
    static constexpr float kUnfoldedDescription = 3.28f;
    static constexpr float kNoUpdateExtra = 1.5f;
    static constexpr double kCloseDelaySeconds = 0.15;

    engine::WeakRef<engine::ScrollArea> ItemScroll;
    engine::ObjectRef ItemContents;
    engine::ObjectRef UpdateButton;
    engine::ObjectRef _gbjBottomMaskNonUpdate, _gbjBottomMaskUpdate;
    engine::ObjectRef _gbjCheckDontShow;
    engine::ObjectRef goCheckMark;

    int SelectedItemIndex = -1;
    std::vector<engine::WeakRef<Popup_NoticeItem>> NoticeItemObjectList;
    bool isItemSettingFinished = false;

    // Not ticked for today and a list exists.
    static bool IsAvailable();

    void OnEnterState(const std::any& argument) override;
    void Force_Start() { SetNoticeItems(); }
    void SetNoticeItems();

    void NoticeItemSelected(int index);
    void OnClickUpdate();
    void OnCloseWindow();
    void OnCheckBoxClicked();

    // The list's content length in list units for `rows` rows.
    static float ListLength(int rows, bool unfolded);
    // Row i's local y in list units.
    static float RowY(int row, int selected, bool updateNotice);

    static void BuildTemplate(engine::GameObject& root);

private:
    void Relayout();
    static engine::Routine CloseLater(engine::WeakRef<Popup_Notice> self);
    engine::GameObject* MakeRow(int index);
};

}  // namespace FZ2::SystemPopups
