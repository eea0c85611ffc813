/*
 * Builds the notice board, a scrolling list of picture rows of which at most one is unfolded to
 * show its description. SetNoticeItems creates the rows once from the NoticeManager's list, and
 * each row waits for its picture by event if it is not downloaded yet. A tap goes from the row's
 * OnRelease to the board's NoticeItemSelected, which changes SelectedItemIndex, and Relayout then
 * places everything from that index. An index of -1 means that all rows are folded. Lengths are
 * kept in layout units and multiplied by kPixels only when handed to the UI.
 */
#include "store/system/Popup_Notice.h"

#include <algorithm>
#include <cmath>

#include "app/popups/PopupManager.h"
#include "app/popups/PopupTemplateKit.h"
#include "app/sound/AudioPlay_Manager.h"
#include "app/util/Log.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollArea.h"
#include "map/flow/Popup_Update.h"
#include "store/system/NoticeManager.h"
#include "store/system/SystemParts.h"

namespace FZ2::SystemPopups {

using Voxtel::Util::Log;

namespace {

constexpr float kPixels = PopupTemplateKit::kPixelsPerUnit;
constexpr engine::Vec2 kPanelSize{600.0f, 880.0f};
constexpr engine::Vec2 kListSize{540.0f, 520.0f};
constexpr engine::Vec2 kRowSize{520.0f, 120.0f};
// ShownDescription cuts off whatever follows the last occurrence of this text, so it must match
// the signature in the notices exactly.
constexpr const char* kSignature = "Frimpo 2 Team";
// The description's text height for one line, in list units.
constexpr float kLineHeight = 0.34f;

std::shared_ptr<NoticeManager> Notices() {
    return SystemParts::Use(SystemParts::Active().notices, "the notice board", "NoticeManager");
}

void Show(engine::ObjectRef& ref, bool shown) {
    if (auto* object = ref.Get()) object->SetActive(shown);
}

// Takes x in pixels but y in layout units; a null object is ignored.
void PlaceY(engine::GameObject* object, float x, float yUnits) {
    if (!object) return;
    if (auto* rect = object->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({x, yUnits * kPixels});
}

}  // namespace

// ---- Popup_NoticeItem ---------------------------------------------------------------

std::string Popup_NoticeItem::ShownDescription(const std::string& description) {
    std::string text;
    text.reserve(description.size());
    for (size_t i = 0; i < description.size(); ++i) {
        // Notices carry line breaks as the two characters backslash and n. The length test keeps a
        // lone backslash at the very end as ordinary text.
        if (description[i] == '\\' && i + 1 < description.size() && description[i + 1] == 'n') {
            text += '\n';
            ++i;
        } else {
            text += description[i];
        }
    }
    const size_t first = text.find(kSignature);
    // Text after the last signature is dropped, the signature itself stays: "Hello Frimpo 2 Team
    // extra" becomes "Hello Frimpo 2 Team". A description that begins with the signature is left
    // whole, even if it occurs again later.
    if (first != std::string::npos && first > 0) {
        const size_t last = text.rfind(kSignature);
        text.erase(last + std::char_traits<char>::length(kSignature));
    }
    return text;
}

// A real picture ends the wait for the download event, a null one starts it. Index must be set
// first, because the event handler compares it with the downloaded position.
void Popup_NoticeItem::SetImage(std::shared_ptr<engine::Sprite> image) {
    image_ = std::move(image);
    if (image_) {
        if (auto* container = ImageContainer.Get()) container->SetSprite(image_);
        Unsubscribe();
    } else {
        Subscribe();
    }
}

void Popup_NoticeItem::Subscribe() {
    if (IsEventAttatched) return;
    auto notices = Notices();
    // The flag stays false here, so a later SetImage with no picture can try to subscribe again.
    if (!notices) return;
    engine::WeakRef<Popup_NoticeItem> self(this);
    subscription_ = notices->ImageDownloadFinished().Subscribe([self](int position) {
        Popup_NoticeItem* row = self.Get();
        // The event reaches each waiting row, so a row reacts only to its own position and only
        // while it has no picture.
        if (!row || position != row->Index || row->HasImage()) return;
        auto live = SystemParts::Active().notices.lock();
        // The list is read again when the event fires, not captured, so the position is checked
        // against its present size.
        if (!live || !live->NoticeItemList || static_cast<size_t>(position) >= live->NoticeItemList->size()) return;
        row->SetImage((*live->NoticeItemList)[static_cast<size_t>(position)].Image);
    });
    IsEventAttatched = true;
}

void Popup_NoticeItem::Unsubscribe() {
    if (!IsEventAttatched) return;
    // With the manager gone there is nothing to unsubscribe from, and only the flag is cleared.
    if (auto notices = SystemParts::Active().notices.lock()) notices->ImageDownloadFinished().Unsubscribe(subscription_);
    IsEventAttatched = false;
}

// Ends the subscription together with the row, so the manager does not keep a handler for a
// destroyed row.
void Popup_NoticeItem::OnDestroy() { Unsubscribe(); }

void Popup_NoticeItem::SetDescription(const std::string& description) {
    // The raw text is kept because MeasureDescription converts it again to count its lines.
    description_ = description;
    if (auto* text = DescriptionText.Get()) {
        text->GetGameObject()->SetActive(true);
        text->SetText(ShownDescription(description));
    }
}

// Call this after SetDescription, since the measurement reads the stored description.
void Popup_NoticeItem::SetLineCount(int lineCount) {
    lineCount_ = lineCount;
    MeasureDescription();
}

void Popup_NoticeItem::MeasureDescription() {
    const std::string shown = ShownDescription(description_);
    const int lines = 1 + static_cast<int>(std::count(shown.begin(), shown.end(), '\n'));
    auto notices = SystemParts::Active().notices.lock();
    const bool update = notices && notices->IsUpdateNoticeExisted();
    // Five shown lines give 5 * 0.34 = 1.70 units, or 2.75 when an update notice exists. An empty
    // description still counts as one line.
    descriptionLength_ = static_cast<float>(lines) * kLineHeight + (update ? 1.05f : 0.0f);
    if (auto* area = DescriptionScrollableArea.Get()) area->SetContentLength(descriptionLength_ * kPixels);
}

// Adds the button's room to the length that MeasureDescription set, so it must follow
// SetLineCount. Calling it twice with a link, without measuring in between, would add the room
// twice.
void Popup_NoticeItem::SetOutLink(const std::string& link) {
    outLink_ = link;
    IsOutLinkExisted = !link.empty();
    if (!IsOutLinkExisted) {
        Show(OutLinkButton, false);
        return;
    }
    auto notices = SystemParts::Active().notices.lock();
    const bool update = notices && notices->IsUpdateNoticeExisted();
    const float previous = descriptionLength_;
    descriptionLength_ += update ? 0.9f : 0.6f;
    if (auto* area = DescriptionScrollableArea.Get()) area->SetContentLength(descriptionLength_ * kPixels);
    Show(OutLinkButton, true);
    // The button goes below the text but never lower than -2.6. Without an update notice, five
    // lines (1.70) put it at -2.42, while six lines (2.04) would give -2.76 and are held at -2.6.
    PlaceY(OutLinkButton.Get(), 150.0f, std::max(-previous - (update ? 0.09f : 0.72f), -2.6f));
}

void Popup_NoticeItem::OnRelease(engine::Vec2 position) {
    EndPosition = position;
    // A release far above or below the start counts as a scroll drag, not a tap. Sideways movement
    // is not looked at.
    if (std::fabs(EndPosition.y - StartPosition.y) >= kTapTolerancePixels) return;
    if (auto* board = NoticePopUp.Get()) board->NoticeItemSelected(Index);
}

void Popup_NoticeItem::OutLinkButtonClicked() {
    if (!IsOutLinkExisted) return;
    AudioPlay_Manager::Btn_Click();
    OpenSafeUrl(outLink_, "Popup_NoticeItem");
}

void Popup_NoticeItem::ShowHideDescription(bool show) {
    // Scrolled back on both showing and hiding, so a long description always opens at its first
    // line.
    if (auto* area = DescriptionScrollableArea.Get()) area->ScrollToTop();
    Show(DescriptionContainer, show);
}

// ---- Popup_Notice -------------------------------------------------------------------

bool Popup_Notice::IsAvailable() {
    auto notices = SystemParts::Active().notices.lock();
    // A list that is present but empty still counts as available; only a list that has not been
    // set does not.
    return notices && notices->NoticeItemList && !notices->IsDontShowNoticeTodayChecked();
}

// Gives the scroll length in units. Above the row limit, each row beyond the fourth adds one pitch
// to the basic range, and an unfolded description adds its own height. Below it, a folded list
// returns 0, and three rows with one unfolded give two pitches plus the basic range.
float Popup_Notice::ListLength(int rows, bool unfolded) {
    if (rows >= kRowsWithoutScrolling + 1)
        return static_cast<float>(rows - 4) * kRowPitch + kBasicScrollRange + (unfolded ? kUnfoldedDescription : 0.0f);
    return unfolded ? static_cast<float>(rows - 1) * kRowPitch + kBasicScrollRange : 0.0f;
}

// With row 2 selected, rows 0 and 1 stand two and one pitches above the top, row 2 is at 0, and
// row 3 is one pitch down plus the unfolded height, with kNoUpdateExtra added when there is no
// update notice. A selected value of -1 gives plain, evenly spaced rows.
float Popup_Notice::RowY(int row, int selected, bool updateNotice) {
    float y = -(kRowPitch * static_cast<float>(row));
    if (selected >= 0 && row > selected) y -= kUnfoldedDescription + (updateNotice ? 0.0f : kNoUpdateExtra);
    // The unfolded row comes to the top of the list.
    if (selected >= 0) y += kRowPitch * static_cast<float>(selected);
    return y;
}

void Popup_Notice::OnEnterState(const std::any&) { SetNoticeItems(); }

// Builds one empty row under ItemContents, or returns null when that object is gone.
// SetNoticeItems fills in the content and Relayout sets the final position.
engine::GameObject* Popup_Notice::MakeRow(int index) {
    using Kit = PopupTemplateKit;
    auto* contents = ItemContents.Get();
    if (!contents) return nullptr;
    auto* frame = Kit::Image(*contents, "NoticeItem_" + std::to_string(index), Kit::kInnerPanelSprite, {}, kRowSize);
    frame->SetDrawMode(engine::SpriteDrawMode::Sliced);
    frame->SetRaycastTarget(true);
    auto* rowObject = frame->GetGameObject();
    if (auto* rect = rowObject->GetComponent<engine::RectTransform>())
        rect->Place(engine::AnchorPoint::UpperCenter, {}, kRowSize);
    auto* row = rowObject->AddComponent<Popup_NoticeItem>();
    auto* picture = Kit::Image(*rowObject, "ImageContainer", "", {}, {500.0f, 100.0f});
    picture->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    row->ImageContainer = engine::WeakRef<engine::UIImage>(picture);

    auto* fold = Kit::Image(*rowObject, "DescriptionContainer", Kit::kInnerPanelSprite,
                            {0.0f, -(kRowSize.y / 2.0f + kUnfoldedDescription * kPixels / 2.0f)},
                            {kRowSize.x, kUnfoldedDescription * kPixels});
    fold->SetDrawMode(engine::SpriteDrawMode::Sliced);
    row->DescriptionContainer = fold->GetGameObject();
    auto* area = fold->GetGameObject()->AddComponent<engine::ScrollArea>();
    auto* scrolled = fold->GetGameObject()->CreateChild("DescriptionContents");
    scrolled->AddComponent<engine::RectTransform>()->Place(engine::AnchorPoint::MiddleCenter, {},
                                                           {kRowSize.x, kUnfoldedDescription * kPixels});
    area->SetContent(scrolled);
    row->DescriptionScrollableArea = engine::WeakRef<engine::ScrollArea>(area);
    row->DescriptionText = engine::WeakRef<engine::UIText>(
        Kit::BodyText(*scrolled, "DescriptionText", "", {0.0f, 20.0f}, {480.0f, 260.0f}, 24));
    auto* link = Kit::TextButton(*scrolled, "OutLinkButton", Kit::kBlueButton, "MORE", {150.0f, -120.0f}, {160.0f, 56.0f});
    row->OutLinkButton = link->GetGameObject();
    // The click handler holds the row weakly, so a click after the row is destroyed does nothing.
    engine::WeakRef<Popup_NoticeItem> weakRow(row);
    link->OnClick().Subscribe([weakRow] {
        if (auto* r = weakRow.Get()) r->OutLinkButtonClicked();
    });
    // Rows start folded, matching the board's state of no selection.
    fold->GetGameObject()->SetActive(false);
    return rowObject;
}

void Popup_Notice::SetNoticeItems() {
    // The rows are built once and reused at later openings. If the list is not there yet, the flag
    // stays false and the next opening tries again.
    if (isItemSettingFinished) return;
    auto notices = Notices();
    if (!notices || !notices->NoticeItemList) return;
    const auto& list = *notices->NoticeItemList;
    for (size_t i = 0; i < list.size(); ++i) {
        auto* rowObject = MakeRow(static_cast<int>(i));
        if (!rowObject) break;
        auto* row = rowObject->GetComponent<Popup_NoticeItem>();
        row->NoticePopUp = engine::WeakRef<Popup_Notice>(this);
        // The setters below depend on this order: Index before SetImage, then the description, its
        // measurement, and the link that extends it.
        row->Index = static_cast<int>(i);
        row->SetImage(list[i].Image);
        row->SetDescription(list[i].Description);
        row->SetLineCount(list[i].lineCount);
        // Only notices of type 2 pass their link on; for the others the empty string hides the
        // link button.
        row->SetOutLink(list[i].Type == 2 ? list[i].Link : std::string());
        NoticeItemObjectList.emplace_back(row);
    }
    const bool update = notices->IsUpdateNoticeExisted();
    Show(_gbjBottomMaskUpdate, update);
    Show(_gbjBottomMaskNonUpdate, !update);
    Show(UpdateButton, update);
    // The check box moves left when the update button is shown, to leave room for it in the
    // footer.
    PlaceY(_gbjCheckDontShow.Get(), update ? -200.0f : -40.0f, -3.6f);
    Relayout();
    Show(goCheckMark, notices->IsDontShowNoticeTodayChecked());
    isItemSettingFinished = true;
}

// Places the whole list from SelectedItemIndex and the row count, so it has to run after either
// changes.
void Popup_Notice::Relayout() {
    auto notices = SystemParts::Active().notices.lock();
    const bool update = notices && notices->IsUpdateNoticeExisted();
    const int rows = static_cast<int>(NoticeItemObjectList.size());
    if (auto* scroll = ItemScroll.Get()) {
        scroll->SetContentLength(ListLength(rows, SelectedItemIndex >= 0) * kPixels);
        // While a row is unfolded the list itself stands still at the top, where RowY puts that
        // row; dragging the list would move it away.
        scroll->SetScrollEnabled(SelectedItemIndex < 0);
        if (SelectedItemIndex >= 0) scroll->ScrollToTop();
    }
    for (int i = 0; i < rows; ++i)
        if (auto* row = NoticeItemObjectList[static_cast<size_t>(i)].Get())
            if (auto* rect = row->GetGameObject()->GetComponent<engine::RectTransform>())
                rect->SetAnchoredPosition({0.0f, RowY(i, SelectedItemIndex, update) * kPixels - kRowSize.y / 2.0f});
}

// Tapping the open row folds it, and tapping another moves the unfolding there. With row 1 open, a
// tap on 3 hides 1 and shows 3; a second tap on 3 sets the index to -1. The index must belong to a
// built row, because OnCloseWindow uses the stored value directly.
void Popup_Notice::NoticeItemSelected(int index) {
    // Returns null for the "none" index -1, for positions past the end and for destroyed rows, so
    // callers need only one test.
    auto row = [this](int i) -> Popup_NoticeItem* {
        return i >= 0 && static_cast<size_t>(i) < NoticeItemObjectList.size() ? NoticeItemObjectList[static_cast<size_t>(i)].Get()
                                                                               : nullptr;
    };
    if (SelectedItemIndex == index) {
        if (auto* r = row(index)) r->ShowHideDescription(false);
        SelectedItemIndex = -1;
    } else {
        if (auto* previous = row(SelectedItemIndex)) previous->ShowHideDescription(false);
        if (auto* r = row(index)) r->ShowHideDescription(true);
        SelectedItemIndex = index;
    }
    Relayout();
}

void Popup_Notice::OnClickUpdate() {
    AudioPlay_Manager::Btn_Click();
    // All popups are closed before the store page opens, so the board is no longer up when the
    // player returns.
    if (auto popups = SystemParts::Use(SystemParts::Active().popups, "the notice board", "PopupManager")) popups->TurnOffAll(true);
    OpenSafeUrl(Popup_Update::StorePageUrl(), "Popup_Notice");
}

void Popup_Notice::OnCloseWindow() {
    if (SelectedItemIndex >= 0) {
        if (auto* r = NoticeItemObjectList[static_cast<size_t>(SelectedItemIndex)].Get()) r->ShowHideDescription(false);
    }
    // The rows survive closing, so the selection is reset here; otherwise the next opening would
    // show the old row unfolded.
    SelectedItemIndex = -1;
    Relayout();
    if (auto* scroll = ItemScroll.Get()) {
        // Relayout scrolls to the top only when a row is selected, so the folded list needs it
        // here.
        scroll->ScrollToTop();
        scroll->SetScrollEnabled(true);
    }
    AudioPlay_Manager::Lobby_Play_ClosePopup();
    if (auto popups = SystemParts::Use(SystemParts::Active().popups, "the notice board", "PopupManager"))
        popups->TurnOff(PopupType::NoticeWindow, true);
}

// The weak reference is passed by value and lives in the coroutine, so a board destroyed during
// the wait is simply skipped.
engine::Routine Popup_Notice::CloseLater(engine::WeakRef<Popup_Notice> self) {
    co_await engine::WaitSeconds(kCloseDelaySeconds);
    if (auto* board = self.Get()) board->OnCloseWindow();
}

void Popup_Notice::OnCheckBoxClicked() {
    auto notices = Notices();
    if (!notices) return;
    AudioPlay_Manager::Btn_Click();
    // The manager is told on each click, whether the mark is being set or removed.
    notices->SetDontShowNoticeToday();
    auto* mark = goCheckMark.Get();
    // Removing the mark leaves the board open; setting it closes the board after a short delay, so
    // the player can see the mark appear.
    if (mark && mark->ActiveSelf()) {
        mark->SetActive(false);
        return;
    }
    if (mark) mark->SetActive(true);
    GetGameObject()->StartRoutine(CloseLater(engine::WeakRef<Popup_Notice>(this)));
}

void Popup_Notice::BuildTemplate(engine::GameObject& root) {
    using Kit = PopupTemplateKit;
    auto* panel = Kit::Panel(Kit::Root(root), kPanelSize);
    auto* board = root.AddComponent<Popup_Notice>();
    Kit::Title(*panel, "Notice");

    auto* list = Kit::Image(*panel, "ItemScroll", "", {0.0f, 60.0f}, kListSize);
    list->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    // The image is fully transparent but stays a raycast target, so touches between the rows still
    // reach the scroll area.
    list->SetRaycastTarget(true);
    auto* scroll = list->GetGameObject()->AddComponent<engine::ScrollArea>();
    auto* contents = list->GetGameObject()->CreateChild("ItemContents");
    // The contents start with zero height; Relayout gives the scroll area its real length once the
    // rows exist.
    contents->AddComponent<engine::RectTransform>()->Place(engine::AnchorPoint::UpperCenter, {0.0f, -10.0f}, {kListSize.x, 0.0f});
    scroll->SetContent(contents);
    scroll->SetVisibleAreaLength(kBasicScrollRange * kPixels);
    board->ItemScroll = engine::WeakRef<engine::ScrollArea>(scroll);
    board->ItemContents = contents;

    // Both footers share one place, and SetNoticeItems shows the one that fits the update state.
    auto* plainFooter = panel->CreateChild("BottomMask_NonUpdate");
    plainFooter->AddComponent<engine::RectTransform>()->Place(engine::AnchorPoint::MiddleCenter, {0.0f, -360.0f}, {560.0f, 100.0f});
    auto* updateFooter = panel->CreateChild("BottomMask_Update");
    updateFooter->AddComponent<engine::RectTransform>()->Place(engine::AnchorPoint::MiddleCenter, {0.0f, -360.0f}, {560.0f, 100.0f});
    board->_gbjBottomMaskNonUpdate = plainFooter;
    board->_gbjBottomMaskUpdate = updateFooter;

    auto* update = Kit::TextButton(*panel, "Btn_Update", Kit::kGreenButton, "UPDATE", {150.0f, -360.0f});
    board->UpdateButton = update->GetGameObject();
    update->OnClick().Subscribe([board] { board->OnClickUpdate(); });

    // This position is provisional: SetNoticeItems moves the check box once it knows whether an
    // update notice exists.
    auto* check = Kit::Image(*panel, "Chk_DontShow", Kit::kCheckBoxSprite, {-40.0f, -360.0f}, {56.0f, 56.0f});
    check->SetRaycastTarget(true);
    auto* checkButton = check->GetGameObject()->AddComponent<engine::Button>();
    auto* mark = Kit::Image(*check->GetGameObject(), "Img_Check", Kit::kCheckMarkSprite, {}, {52.0f, 52.0f});
    Kit::BodyText(*check->GetGameObject(), "Label", "Don't show today", {130.0f, 0.0f}, {200.0f, 50.0f}, 22);
    board->_gbjCheckDontShow = check->GetGameObject();
    board->goCheckMark = mark->GetGameObject();
    checkButton->OnClick().Subscribe([board] { board->OnCheckBoxClicked(); });

    auto* close = Kit::CloseButton(*panel, kPanelSize);
    close->OnClick().Subscribe([board] { board->OnCloseWindow(); });
}

}  // namespace FZ2::SystemPopups
