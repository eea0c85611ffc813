#pragma once
// The UI canvas: screen-space overlays drawn after every camera, laid out
// in design pixels.
//
// A Canvas component marks the root of a UI tree. Its children (and their
// children) are UI elements: objects with a RectTransform and, to be seen, a
// Graphic (UIImage, UIText, or one another module adds). Inside a canvas
// the transform units are design pixels: an element's local position, its
// rectangle and its moves (tweens) are in pixels of the 640 x 960 frame.
//
// Scaling. The canvas maps its reference resolution (640 x 960) to the
// screen by a scale factor (ScaleFactor); with the default screen the factor
// is 1 and a canvas pixel is a screen pixel. The canvas rectangle is
// Size() = screen size / factor, centred on the canvas object's origin.
//
// Layout. A RectTransform places its object inside its parent's rectangle
// (the parent's RectTransform, or the canvas rectangle for children of the
// canvas object) with anchors, a pivot, a size delta and an anchored
// position, as common UI toolkits do:
//   anchor box = parent rect min + parent rect size * (anchorMin .. anchorMax)
//   rect size  = anchor box size + sizeDelta
//   pivot sits at anchor box min + anchor box size * pivot + anchoredPosition
// The object's local x and y are set to that pivot position (z is kept);
// moving the object directly (SetLocalPosition, tweens) moves its anchored
// position with it. Layout runs before the canvas draws and whenever a
// rectangle is asked for (ScreenRect, ContainsScreenPoint).
//
// Draw order. Canvases draw by sorting order (lower first), then creation
// order; inside a canvas, graphics draw in hierarchy order (a parent before
// its children, siblings in order), so later ones are on top. A canvas
// nested under another canvas draws as its own canvas. A RectMask clips
// the drawing of every graphic below it to its rectangle (scroll areas).
//
// Hits. Canvas::RaycastAll(screenPoint) lists the raycast-target graphics
// under a screen point, topmost first, honouring masks.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Geometry.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Text.h"

namespace engine {

class Graphic;
class RectTransform;

enum class CanvasMatchMode {
    MatchWidthOrHeight,  // blend of width and height ratios by MatchWidthOrHeight
    Expand,              // the smaller ratio (the whole reference frame stays visible)
    Shrink,              // the larger ratio
};

class Canvas : public Component {
public:
    Canvas();
    ~Canvas() override;

    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    Vec2 ReferenceResolution() const { return reference_; }
    void SetReferenceResolution(Vec2 pixels) { reference_ = pixels; }
    CanvasMatchMode MatchMode() const { return matchMode_; }
    void SetMatchMode(CanvasMatchMode mode) { matchMode_ = mode; }
    // 0: match width, 1: match height.
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match) { match_ = match; }

    // Screen pixels per canvas pixel.
    float ScaleFactor() const;
    // The canvas rectangle size in canvas pixels.
    Vec2 Size() const;
    // The canvas rectangle in the canvas object's local space (centred).
    Rect LocalRect() const;

    // A point in the canvas object's local space as a screen point and back.
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;
    Vec2 ScreenToCanvas(Vec2 screenPoint) const;
    // A world point of the UI tree (an object's LocalToWorld) as a screen
    // point, and a screen point as such a world point.
    Vec2 WorldToScreen(Vec3 worldPoint) const;
    Vec3 ScreenToWorld(Vec2 screenPoint) const;

    // Lays out every RectTransform of this canvas's active objects now.
    void Layout();
    // The graphics this canvas draws, in drawing order (active and enabled
    // only).
    std::vector<Graphic*> DrawOrder() const;
    // Draws the canvas (the render system calls this after the cameras);
    // returns how many graphics it drew.
    int Draw(RenderDevice& device);

    // Enabled canvases of active objects in drawing order.
    static std::vector<Canvas*> ActiveCanvases();
    // Raycast-target graphics under the screen point over every canvas,
    // topmost first.
    static std::vector<Graphic*> RaycastAll(Vec2 screenPoint);

private:
    // Lays out `object` and its subtree inside its parent's rectangle
    // `parentRect`; a nested canvas (its object among `hosts`, the objects
    // holding a canvas, sorted) lays out its own.
    static void LayoutBelow(GameObject& object, const Rect& parentRect, const std::vector<const GameObject*>& hosts);

    int sortingOrder_ = 0;
    Vec2 reference_{static_cast<float>(Screen::kDesignWidth), static_cast<float>(Screen::kDesignHeight)};
    CanvasMatchMode matchMode_ = CanvasMatchMode::MatchWidthOrHeight;
    float match_ = 0.5f;
    uint64_t creationIndex_ = 0;
};

class RectTransform : public Component {
public:
    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 SizeDelta() const { return sizeDelta_; }
    Vec2 AnchoredPosition() const;
    void SetAnchorMin(Vec2 anchor);
    void SetAnchorMax(Vec2 anchor);
    void SetAnchors(Vec2 anchorMin, Vec2 anchorMax);
    void SetPivot(Vec2 pivot);
    void SetSizeDelta(Vec2 sizeDelta);
    void SetAnchoredPosition(Vec2 position);
    // Sets the size delta so that the rectangle has this size.
    void SetSize(Vec2 size);
    // Shortcut: anchors and pivot at the same point, given size and position.
    void Place(AnchorPoint anchor, Vec2 anchoredPosition, Vec2 size);
    // Anchors (0, 0)-(1, 1), zero size delta and position: fills the parent.
    void Stretch();

    // The rectangle in the object's own local space (pivot at the origin).
    Rect LocalRect();
    Vec2 Size() { return LocalRect().Size(); }
    // The four corners on the screen (lower-left, lower-right, upper-right,
    // upper-left) and their bounding box.
    std::array<Vec2, 4> ScreenCorners();
    Rect ScreenRect();
    // Whether the screen point falls inside the rectangle (exact under
    // scale and rotation).
    bool ContainsScreenPoint(Vec2 screenPoint);
    // The canvas this element belongs to (nearest ancestor with one).
    Canvas* GetCanvas() const;

    // Places this object (after its parents) now.
    void Layout();

protected:
    void Awake() override;

private:
    friend class Canvas;
    Rect ParentRect() const;
    void ApplyLayout();
    // The rectangle and the placement inside a given parent rectangle (what
    // ParentRect would find): a canvas lays its tree out top-down with them,
    // working each parent's rectangle out once.
    Rect LocalRectIn(const Rect& parent) const;
    void ApplyLayoutIn(const Rect& parent);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100.0f, 100.0f};
    Vec2 anchoredPosition_{};
    Vec2 written_{};  // the local x/y this component last set
    bool wroteOnce_ = false;
};

// Base of everything a canvas draws. Needs a RectTransform on its object
// (added in Awake when missing).
class Graphic : public Component, public IColored {
public:
    Color GetColor() const override { return color_; }
    void SetColor(Color color) override { color_ = color; }
    float Alpha() const { return GetColor().a; }
    void SetAlpha(float alpha) {
        Color c = GetColor();
        c.a = alpha;
        SetColor(c);
    }
    // Whether RaycastAll reports it (true by default).
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    RectTransform* Rect() const;
    // Draws the graphic in its object's space; the context's ToScreen maps
    // the object's world points through the canvas.
    virtual void DrawUI(DrawContext& context) = 0;

protected:
    void Awake() override;

private:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
};

// A sprite by name filling its rectangle (Simple stretches it; Sliced and
// Tiled use the sprite's border in canvas pixels). Without a sprite it
// fills the rectangle with its colour.
class UIImage : public Graphic {
public:
    UIImage() = default;
    explicit UIImage(std::string_view spriteName) { SetSprite(spriteName); }

    void SetSprite(std::string_view spriteName);
    void SetSprite(std::shared_ptr<Sprite> sprite);
    const std::string& SpriteName() const { return spriteName_; }
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    SpriteDrawMode DrawMode() const { return mode_; }
    void SetDrawMode(SpriteDrawMode mode) { mode_ = mode; }
    // Sets the rectangle's size to the sprite's pixel size.
    void SetNativeSize();

    void DrawUI(DrawContext& context) override;

private:
    std::string spriteName_;
    std::shared_ptr<Sprite> sprite_;
    SpriteDrawMode mode_ = SpriteDrawMode::Simple;
};

// A text label inside its rectangle, placed by the style's anchor. With
// wrapping on (the default) lines wrap at the rectangle's width; the
// style's maxWidth is then ignored.
class UIText : public Graphic, public TextSetters<UIText> {
public:
    UIText() = default;
    explicit UIText(std::string_view text) { SetText(text); }

    // SetText, Text, Style, SetStyle, SetFontSize, SetBold, SetOutline,
    // SetAnchor, SetCharacterSpacing, RasterCount: TextSetters.
    bool Wrap() const { return wrap_; }
    void SetWrap(bool wrap) { wrap_ = wrap; }

    // Colour of the text (the style's colour; alpha fades without redraw).
    Color GetColor() const override { return block_.Style().color; }
    void SetColor(Color color) override;

    Vec2 PixelSize();
    TextBlock& Block() { return block_; }
    const TextBlock& Block() const { return block_; }

    void DrawUI(DrawContext& context) override;

private:
    void SyncWrap();
    TextBlock block_;
    bool wrap_ = true;
};

// Clips the drawing (and hits) of every graphic below its object to its
// RectTransform's screen rectangle. The object's own graphic is not clipped.
class RectMask : public Component {
public:
    Rect ClipRect() const;
};

}  // namespace engine
