/*
 * Lays out, draws and hit-tests trees of interface elements. A canvas maps screen pixels to its
 * own centred units, places the active elements below it from their anchors, then walks the tree
 * for graphics and their clips. Drawing takes that list forwards and hit-testing backwards, so
 * what is drawn last is hit first. Layout has to come before both, because the walk's users read
 * positions as they stand. Each RectTransform remembers the position it last wrote, which lets it
 * tell a direct move of the object from its own placement.
 */
#include "engine/render/Canvas.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> registry;
    return registry;
}
uint64_t nextCanvasIndex = 1;

// The objects that hold a canvas, for the walks over every object of a
// canvas's tree: a lookup among the few canvases there are instead of a
// search through each object's components.
std::vector<const GameObject*> CanvasHosts() {
    std::vector<const GameObject*> hosts;
    for (const Canvas* canvas : Registry())
        if (const GameObject* host = canvas->GetGameObject(); host && host->GetComponent<Canvas>())
            hosts.push_back(host);
    // Sorted by address only so that Holds can use a binary search; the order means nothing else.
    std::sort(hosts.begin(), hosts.end());
    return hosts;
}
bool Holds(const std::vector<const GameObject*>& hosts, const GameObject& object) {
    return std::binary_search(hosts.begin(), hosts.end(), &object);
}

// Visits the graphics a canvas draws in order, with the clip in force for
// each (masks above it). `enter`/`leave` let the caller follow the masks.
struct Visit {
    Graphic* graphic;
    // Empty when no mask applies, which differs from an empty rectangle, where nothing shows.
    std::optional<Rect> clip;
};

// Walks depth first: an object's own graphics, then its children by index, so children are drawn
// over their parent and later siblings over earlier ones. An inactive object ends the walk for its
// whole subtree.
void Collect(const GameObject& object, bool isRoot, std::optional<Rect> clip,
             const std::vector<const GameObject*>& hosts, std::vector<Visit>& out) {
    if (!object.ActiveInHierarchy()) return;
    if (!isRoot && Holds(hosts, object)) return;  // a nested canvas draws on its own
    for (Graphic* g : object.GetComponents<Graphic>())
        if (g->IsActiveAndEnabled()) out.push_back({g, clip});
    // The object's own graphics were added with the outer clip above; a mask limits only what lies
    // below its object.
    std::optional<Rect> childClip = clip;
    if (auto* mask = object.GetComponent<RectMask>(); mask && mask->IsActiveAndEnabled()) {
        Rect r = mask->ClipRect();
        // Nested masks can only narrow the clip: x from 0 to 100 within x from 50 to 200 leaves 50
        // to 100.
        childClip = clip ? Rect::Intersection(*clip, r) : r;
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) Collect(*object.Child(i), false, childClip, hosts, out);
}

std::vector<Visit> Visits(const Canvas& canvas) {
    std::vector<Visit> out;
    // The root flag stops the canvas's own object from being taken for a nested canvas, which
    // would end the walk at once.
    if (canvas.GetGameObject()) Collect(*canvas.GetGameObject(), true, std::nullopt, CanvasHosts(), out);
    return out;
}

}  // namespace

// ---- Canvas ------------------------------------------------------------------

Canvas::Canvas() : creationIndex_(nextCanvasIndex++) { Registry().push_back(this); }

Canvas::~Canvas() {
    auto& registry = Registry();
    registry.erase(std::remove(registry.begin(), registry.end(), this), registry.end());
}

// Screen pixels per canvas unit. With a 640 x 960 reference on a 1280 x 960 screen the ratios are
// 2 and 1: Expand gives 1, Shrink gives 2, and a match of 0.5 gives about 1.41. A reference side
// of zero or less counts as a ratio of 1.
float Canvas::ScaleFactor() const {
    float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    float rx = reference_.x > 0.0f ? w / reference_.x : 1.0f;
    float ry = reference_.y > 0.0f ? h / reference_.y : 1.0f;
    float scale = 1.0f;
    switch (matchMode_) {
        case CanvasMatchMode::MatchWidthOrHeight: {
            float m = std::clamp(match_, 0.0f, 1.0f);
            // Blending by powers lets opposite ratios cancel: 2 and 0.5 at a match of 0.5 give 1,
            // where a plain average would give 1.25.
            scale = std::pow(rx, 1.0f - m) * std::pow(ry, m);
            break;
        }
        case CanvasMatchMode::Expand: scale = std::min(rx, ry); break;
        case CanvasMatchMode::Shrink: scale = std::max(rx, ry); break;
    }
    // Size and ScreenToCanvas divide by the result, so it must stay above zero.
    return scale > 1e-6f ? scale : 1e-6f;
}

Vec2 Canvas::Size() const {
    float s = ScaleFactor();
    return {static_cast<float>(Screen::Width()) / s, static_cast<float>(Screen::Height()) / s};
}

Rect Canvas::LocalRect() const {
    Vec2 size = Size();
    return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

// Canvas points have their origin at the centre and screen points at the bottom left, so half the
// size is added before scaling. On a 1280 x 960 screen at scale 2, (0, 0) becomes (640, 480).
Vec2 Canvas::CanvasToScreen(Vec2 p) const {
    Vec2 size = Size();
    return (p + size * 0.5f) * ScaleFactor();
}

Vec2 Canvas::ScreenToCanvas(Vec2 p) const { return p / ScaleFactor() - Size() * 0.5f; }

// Going through the canvas object's local space takes out its own world transform, and the local z
// is dropped. The canvas must have an object.
Vec2 Canvas::WorldToScreen(Vec3 worldPoint) const {
    return CanvasToScreen(GetGameObject()->WorldToLocal(worldPoint).XY());
}

Vec3 Canvas::ScreenToWorld(Vec2 screenPoint) const {
    return GetGameObject()->LocalToWorld(Vec3{ScreenToCanvas(screenPoint), 0.0f});
}

void Canvas::Layout() {
    GameObject* root = GetGameObject();
    if (!root) return;
    // Top-down: each element is placed once, inside its parent's rectangle
    // as worked out just before (the same values RectTransform::Layout finds
    // by going up the chain again for every element).
    if (auto* rt = root->GetComponent<RectTransform>()) rt->Layout();
    // The canvas rectangle is used even if the root has a RectTransform of its own, matching
    // ParentRect, which also looks for a Canvas first.
    const Rect inner = LocalRect();  // what the root's children are placed in
    const std::vector<const GameObject*> hosts = CanvasHosts();
    for (size_t i = 0; i < root->ChildCount(); ++i) LayoutBelow(*root->Child(i), inner, hosts);
}

// A nested canvas is skipped with everything below it, since its own Layout places that subtree
// within its own rectangle.
void Canvas::LayoutBelow(GameObject& object, const Rect& parentRect, const std::vector<const GameObject*>& hosts) {
    // A hidden subtree (most of a canvas: the popups not open) is laid out
    // when it is shown, by the next layout before it is drawn or touched; a
    // rectangle's own setters lay it out at once either way.
    if (!object.ActiveInHierarchy() || Holds(hosts, object)) return;
    Rect inner{};  // an object without a rectangle gives its children an empty one
    if (auto* rt = object.GetComponent<RectTransform>()) {
        rt->ApplyLayoutIn(parentRect);
        // This rectangle is in the element's own space, with the pivot at the origin, which is the
        // space its children's local positions use.
        inner = rt->LocalRectIn(parentRect);
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) LayoutBelow(*object.Child(i), inner, hosts);
}

std::vector<Graphic*> Canvas::DrawOrder() const {
    std::vector<Graphic*> out;
    for (const Visit& v : Visits(*this)) out.push_back(v.graphic);
    return out;
}

// Lays out first, as the graphics' DrawUI methods read rectangles and transforms without placing
// anything. At most one clip is on the device at a time, because each visit's clip is already the
// intersection of the masks above it.
int Canvas::Draw(RenderDevice& device) {
    Layout();
    DrawContext context(device, *this);
    std::optional<Rect> current;
    bool pushed = false;
    const std::vector<Visit> visits = Visits(*this);
    for (const Visit& v : visits) {
        // Neighbours with equal clips share one push. Clips A, A, none, B give push A, pop, push
        // B, pop.
        if (v.clip != current) {
            if (pushed) device.PopClip();
            pushed = false;
            if (v.clip) {
                device.PushClip(*v.clip);
                pushed = true;
            }
            current = v.clip;
        }
        v.graphic->DrawUI(context);
    }
    if (pushed) device.PopClip();
    // Counts the graphics visited, including those that return early, such as a fully transparent
    // image.
    return static_cast<int>(visits.size());
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : Registry())
        if (c->IsActiveAndEnabled()) out.push_back(c);
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
        return a->creationIndex_ < b->creationIndex_;
    });
    return out;
}

// Returns hits topmost first: canvases in reverse drawing order, and within each the graphics in
// reverse drawing order, so the front of the list is what the user sees on top.
std::vector<Graphic*> Canvas::RaycastAll(Vec2 screenPoint) {
    std::vector<Graphic*> hits;
    auto canvases = ActiveCanvases();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        (*c)->Layout();
        auto visits = Visits(**c);
        for (auto v = visits.rbegin(); v != visits.rend(); ++v) {
            if (!v->graphic->RaycastTarget()) continue;
            // Parts of a graphic hidden by a mask must not take touches.
            if (v->clip && !v->clip->Contains(screenPoint)) continue;
            RectTransform* rt = v->graphic->Rect();
            if (rt && rt->ContainsScreenPoint(screenPoint)) hits.push_back(v->graphic);
        }
    }
    return hits;
}

// ---- RectTransform -----------------------------------------------------------

void RectTransform::Awake() {
    // With wroteOnce_ false, the position the object starts with is not taken for a direct move;
    // the first layout replaces it with the one the anchors give.
    written_ = GetGameObject()->LocalPosition().XY();
    wroteOnce_ = false;
}

Canvas* RectTransform::GetCanvas() const { return GetGameObject()->GetComponentInParent<Canvas>(); }

Rect RectTransform::ParentRect() const {
    GameObject* parent = GetGameObject()->Parent();
    if (!parent) return {};
    if (auto* canvas = parent->GetComponent<Canvas>()) return canvas->LocalRect();
    if (auto* rt = parent->GetComponent<RectTransform>()) return rt->LocalRect();
    return {};
}

Rect RectTransform::LocalRect() { return LocalRectIn(ParentRect()); }

// The size is the span between the anchors plus sizeDelta, never below zero, and the rectangle is
// set around the pivot. In a parent 640 wide, anchors 0 and 1 with a sizeDelta of -20 give a width
// of 620, and a pivot of 0.5 puts the left edge at -310.
Rect RectTransform::LocalRectIn(const Rect& parent) const {
    Vec2 a0{parent.x + parent.width * anchorMin_.x, parent.y + parent.height * anchorMin_.y};
    Vec2 a1{parent.x + parent.width * anchorMax_.x, parent.y + parent.height * anchorMax_.y};
    Vec2 size = (a1 - a0) + sizeDelta_;
    size.x = std::max(size.x, 0.0f);
    size.y = std::max(size.y, 0.0f);
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchoredPosition() const {
    Vec2 local = GetGameObject()->LocalPosition().XY();
    // Counts a direct move that no layout has taken in yet, so callers get the value the next
    // ApplyLayoutIn will store.
    if (wroteOnce_ && !(local == written_)) return anchoredPosition_ + (local - written_);
    return anchoredPosition_;
}

void RectTransform::ApplyLayout() { ApplyLayoutIn(ParentRect()); }

void RectTransform::ApplyLayoutIn(const Rect& parent) {
    GameObject* object = GetGameObject();
    Vec3 local = object->LocalPosition();
    // A move made directly on the transform (a tween, SetLocalPosition)
    // becomes part of the anchored position.
    if (wroteOnce_ && !(local.XY() == written_)) anchoredPosition_ += local.XY() - written_;
    Vec2 a0{parent.x + parent.width * anchorMin_.x, parent.y + parent.height * anchorMin_.y};
    Vec2 a1{parent.x + parent.width * anchorMax_.x, parent.y + parent.height * anchorMax_.y};
    // The pivot's place between the anchors, moved by the anchored position. With the parent's x
    // from -320 to 320, both anchors at 1 and an anchored x of -10, this is 310.
    Vec2 pivotAt{a0.x + (a1.x - a0.x) * pivot_.x + anchoredPosition_.x,
                 a0.y + (a1.y - a0.y) * pivot_.y + anchoredPosition_.y};
    if (!(local.XY() == pivotAt)) object->SetLocalPosition({pivotAt, local.z});
    // The next layout compares against this. If a tween then moves the object from 310 to 330, the
    // 20 joins the anchored position and the sum above gives 330 again, so the move is kept.
    written_ = pivotAt;
    wroteOnce_ = true;
}

// Places the chain of parents first, stopping at the first one without a RectTransform.
// ScreenCorners and ContainsScreenPoint go through world space, so they need the parents in place
// as well as this element.
void RectTransform::Layout() {
    if (GameObject* parent = GetGameObject()->Parent())
        if (auto* rt = parent->GetComponent<RectTransform>()) rt->Layout();
    ApplyLayout();
}

// The anchored position and sizeDelta stay as they are, so the element itself shifts and resizes.
// In a parent 640 wide, moving the minimum x from 0.5 to 0 adds 320 to the width.
void RectTransform::SetAnchorMin(Vec2 anchor) {
    Layout();
    anchorMin_ = anchor;
    ApplyLayout();
}

void RectTransform::SetAnchorMax(Vec2 anchor) {
    Layout();
    anchorMax_ = anchor;
    ApplyLayout();
}

void RectTransform::SetAnchors(Vec2 anchorMin, Vec2 anchorMax) {
    Layout();
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    ApplyLayout();
}

// With both anchors at one point the object stays put and the rectangle moves around it: at a
// width of 100, going from 0.5 to 0 turns -50..50 into 0..100.
void RectTransform::SetPivot(Vec2 pivot) {
    Layout();
    pivot_ = pivot;
    ApplyLayout();
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
    Layout();
    sizeDelta_ = sizeDelta;
    ApplyLayout();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    // Must come before the assignment: it takes in any pending direct move, which ApplyLayout
    // would otherwise add to the new position, turning a set of 5 after a move of 20 into 25.
    Layout();
    anchoredPosition_ = position;
    ApplyLayout();
}

void RectTransform::SetSize(Vec2 size) {
    Layout();
    Rect parent = ParentRect();
    Vec2 anchorSize{parent.width * (anchorMax_.x - anchorMin_.x), parent.height * (anchorMax_.y - anchorMin_.y)};
    // Takes off what the anchors already span: a width of 200 with anchors 0 and 1 in a parent 640
    // wide needs a sizeDelta of -440. Such an element still grows and shrinks with its parent
    // later.
    sizeDelta_ = size - anchorSize;
    ApplyLayout();
}

void RectTransform::Place(AnchorPoint anchor, Vec2 anchoredPosition, Vec2 size) {
    Layout();
    Vec2 f = AnchorFraction(anchor);
    // One fraction for anchors and pivot makes matching points meet: at (1, 1) the element's top
    // right corner sits on its parent's, and negative offsets pull it inwards. The anchors then
    // span nothing, so sizeDelta is the size itself.
    anchorMin_ = anchorMax_ = pivot_ = f;
    sizeDelta_ = size;
    anchoredPosition_ = anchoredPosition;
    ApplyLayout();
}

// The pivot is kept, as the element fills its parent whatever the pivot is: its place and the
// rectangle's offset from it cancel out.
void RectTransform::Stretch() {
    Layout();
    anchorMin_ = {0.0f, 0.0f};
    anchorMax_ = {1.0f, 1.0f};
    sizeDelta_ = {};
    anchoredPosition_ = {};
    ApplyLayout();
}

// Corners run from the bottom left through bottom right and top right to top left. Without a
// canvas they are all default points.
std::array<Vec2, 4> RectTransform::ScreenCorners() {
    Layout();
    Canvas* canvas = GetCanvas();
    if (!canvas) return {};
    Rect r = LocalRect();
    const GameObject* o = GetGameObject();
    return {canvas->WorldToScreen(o->LocalToWorld({r.x, r.y, 0.0f})),
            canvas->WorldToScreen(o->LocalToWorld({r.XMax(), r.y, 0.0f})),
            canvas->WorldToScreen(o->LocalToWorld({r.XMax(), r.YMax(), 0.0f})),
            canvas->WorldToScreen(o->LocalToWorld({r.x, r.YMax(), 0.0f}))};
}

// The upright box around the corners, so for a rotated element it is larger than the element.
// RectMask clips to this box.
Rect RectTransform::ScreenRect() {
    auto c = ScreenCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) {
    Layout();
    Canvas* canvas = GetCanvas();
    if (!canvas) return false;
    // The point is brought into the element's own space, so a rotated element is tested by its
    // true shape, unlike with ScreenRect.
    Vec3 local = GetGameObject()->WorldToLocal(canvas->ScreenToWorld(screenPoint));
    Rect r = LocalRect();
    // The edges count as inside, so without the last test an empty rectangle could still be hit at
    // its pivot.
    return local.x >= r.x && local.x <= r.XMax() && local.y >= r.y && local.y <= r.YMax() && !r.IsEmpty();
}

// ---- Graphic and friends -------------------------------------------------------

void Graphic::Awake() {
    if (!GetGameObject()->GetComponent<RectTransform>()) GetGameObject()->AddComponent<RectTransform>();
}

// Inside graphics this name hides the Rect type, which is why the drawing code below writes
// engine::Rect.
RectTransform* Graphic::Rect() const { return GetGameObject()->GetComponent<RectTransform>(); }

void UIImage::SetSprite(std::string_view spriteName) {
    spriteName_ = std::string(spriteName);
    sprite_ = spriteName.empty() ? nullptr : Sprites::Get(spriteName);
}

void UIImage::SetSprite(std::shared_ptr<Sprite> sprite) {
    // The name has to be read before the move on the next line leaves the parameter null.
    spriteName_ = sprite ? sprite->Name() : std::string();
    sprite_ = std::move(sprite);
}

void UIImage::SetNativeSize() {
    if (!sprite_ || !Rect()) return;
    // One sprite pixel becomes one canvas unit, so the size on screen still follows the canvas
    // scale.
    Rect()->SetSize({static_cast<float>(sprite_->PixelWidth()), static_cast<float>(sprite_->PixelHeight())});
}

void UIImage::DrawUI(DrawContext& context) {
    RectTransform* rt = Rect();
    Color color = GetColor();
    if (!rt || color.a <= 0.0f) return;
    engine::Rect r = rt->LocalRect();
    if (r.IsEmpty()) return;
    if (!sprite_) {
        const GameObject& o = *GetGameObject();
        MeshVertex v[4] = {
            {o.LocalToWorld({r.x, r.y, 0.0f}), {}, color},
            {o.LocalToWorld({r.XMax(), r.y, 0.0f}), {}, color},
            {o.LocalToWorld({r.XMax(), r.YMax(), 0.0f}), {}, color},
            {o.LocalToWorld({r.x, r.YMax(), 0.0f}), {}, color},
        };
        // Two triangles that share the diagonal from bottom left to top right.
        static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
        context.DrawTriangles(nullptr, v, kQuad);
        return;
    }
    SpriteDraw draw;
    draw.mode = mode_;
    draw.size = r.Size();
    draw.unitsPerPixel = 1.0f;
    draw.pivot = rt->Pivot();
    draw.color = color;
    context.DrawSprite(*sprite_, *GetGameObject(), draw);
}

void UIText::SetColor(Color color) {
    Edit([&](TextStyle& s) { s.color = color; });
}

void UIText::SyncWrap() {
    RectTransform* rt = Rect();
    if (!wrap_ || !rt) return;
    float width = rt->LocalRect().width;
    // Edits the style only when the width has changed, so drawing unchanged text does not edit it
    // every frame.
    if (block_.Style().maxWidth != width) Edit([&](TextStyle& s) { s.maxWidth = width; });
}

Vec2 UIText::PixelSize() {
    SyncWrap();
    return block_.PixelSize();
}

void UIText::DrawUI(DrawContext& context) {
    RectTransform* rt = Rect();
    float alpha = block_.Style().color.a;
    if (!rt || alpha <= 0.0f) return;
    // Has to run before the image is fetched, or the text would be drawn wrapped to the old width.
    SyncWrap();
    const auto& image = block_.GetImage();
    if (!image) return;
    engine::Rect r = rt->LocalRect();
    Vec2 f = AnchorFraction(block_.Style().anchor);
    float w = static_cast<float>(image->Width()), h = static_cast<float>(image->Height());
    // Shares out the spare room by the anchor fraction. In a rectangle 200 wide starting at -100,
    // an image 80 wide at 0.5 starts at -40; one 240 wide starts at -120 and sticks out 20 on each
    // side.
    engine::Rect box{r.x + (r.width - w) * f.x, r.y + (r.height - h) * f.y, w, h};
    context.DrawImageBox(*image, *GetGameObject(), box, Color{1.0f, 1.0f, 1.0f, alpha});
}

Rect RectMask::ClipRect() const {
    auto* rt = GetGameObject()->GetComponent<RectTransform>();
    // Without a rectangle the mask covers the whole screen, so it hides nothing on it.
    if (!rt) return {0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    return rt->ScreenRect();
}

}  // namespace engine
