#pragma once
// Base of everything drawn in world space by the cameras (sprites, text
// labels, and renderers other modules add such as particles), and the
// context they draw with.
//
// Draw order for a camera (RenderSystem): renderers of active objects that
// are enabled and whose layer the camera's culling mask includes, sorted by
// sorting order (lower first, so higher draws on top), then by world z
// (farther, i.e. larger z, first), then by creation order.
//
// To add a kind of renderer, derive from Renderer and implement Draw: build
// vertices in world space and hand them to DrawContext::DrawTriangles, or
// use DrawContext::DrawSprite.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Geometry.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"

namespace engine {

class Camera;
class Canvas;

// A vertex in world space (camera passes) or in the canvas object's space
// scaled to design pixels (canvas passes); see DrawContext::ToScreen.
struct MeshVertex {
    Vec3 position;
    Vec2 uv;
    Color color;
};

enum class SpriteDrawMode {
    Simple,  // the sprite at its native size (times the object's scale)
    Sliced,  // nine-slice: corners keep their size, edges and centre stretch to the size
    Tiled,   // corners as sliced, edges and centre repeat at native size to fill the size
};

// How DrawContext::DrawSprite lays a sprite out.
struct SpriteDraw {
    SpriteDrawMode mode = SpriteDrawMode::Simple;
    // Size of the drawn box in the object's local units (Sliced, Tiled; and
    // Simple when not zero). Zero: the sprite's native size.
    Vec2 size{};
    // Local units per sprite pixel (1 / pixels per unit in world space; 1 in
    // canvas space where one unit is one design pixel).
    float unitsPerPixel = 0.01f;
    // Fraction of the box at the object's origin ((0.5, 0.5): centred).
    // Negative: the sprite's own pivot.
    Vec2 pivot{-1.0f, -1.0f};
    bool flipX = false;
    bool flipY = false;
    Color color = Color::White();
};

// Handed to Renderer::Draw and Graphic::DrawUI for one camera or canvas pass.
class DrawContext {
public:
    // A pass of a camera (world space) or of a canvas (canvas space).
    DrawContext(RenderDevice& device, const Camera& camera);
    DrawContext(RenderDevice& device, const Canvas& canvas);

    RenderDevice& Device() const { return device_; }
    const Camera* GetCamera() const { return camera_; }  // null in a canvas pass
    const Canvas* GetCanvas() const { return canvas_; }  // null in a camera pass

    // A world point as a screen point (x, y) with z the depth in front of the
    // camera (canvas pass: 0). Points behind a perspective camera get z <= 0.
    Vec3 ToScreen(Vec3 worldPoint) const;

    // Draws triangles given in world space. Triangles with a corner behind
    // the camera's near plane are skipped.
    void DrawTriangles(const Image* image, std::span<const MeshVertex> vertices, std::span<const int> indices);
    // Draws a sprite on the object (its world pose) as laid out by `draw`.
    void DrawSprite(const Sprite& sprite, const GameObject& object, const SpriteDraw& draw);
    // Draws an image as a box in the object's local space (units), e.g. text.
    void DrawImageBox(const Image& image, const GameObject& object, const Rect& localBox, Color color);

    // Draws of the context that fall wholly outside the view (the device's
    // clip, else the frame) are skipped; this many so far.
    int Skipped() const { return skipped_; }

private:
    // Whether the triangles just projected into screen_ miss the view.
    bool OutsideView() const;

    RenderDevice& device_;
    int skipped_ = 0;
    const Camera* camera_ = nullptr;
    const Canvas* canvas_ = nullptr;
    std::vector<ScreenVertex> screen_;
    std::vector<MeshVertex> mesh_;
    std::vector<int> indices_;
};

class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // Layer 0 to 31, matched against Camera::CullingMask (default 0).
    int Layer() const { return layer_; }
    void SetLayer(int layer);
    // Increases with every renderer made (the last sort key).
    uint64_t CreationIndex() const { return creationIndex_; }

    // Draws this renderer for the camera of the context.
    virtual void Draw(DrawContext& context) = 0;

    // Every renderer alive (enabled or not), in no particular order.
    static const std::vector<Renderer*>& All();
    // Moves on whenever a renderer is made or goes: with
    // Engine::HierarchyVersion, a list of the active ones kept beside both
    // values is fresh while neither moved.
    static uint64_t RegistryVersion();

private:
    int sortingOrder_ = 0;
    int layer_ = 0;
    uint64_t creationIndex_ = 0;
    size_t registrySlot_ = 0;
};

}  // namespace engine
