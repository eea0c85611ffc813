/*
 * Turns sprites and image boxes into textured triangles and hands them to the render device. Local
 * geometry is posed through the object into world space, then projected by the pass's camera or
 * canvas; both box-drawing paths end in DrawTriangles, which leaves out work that cannot be seen.
 * Alongside this it keeps a shared registry of live renderers, which constructors and destructors
 * update together with a version counter.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"

namespace engine {
namespace {

// A function-local static is built on first use, so a renderer made during another file's static
// initialisation still finds the vector ready.
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> registry;
    return registry;
}
// Both counters start at 1, so a cached value of 0 matches neither. They are not atomic: renderers
// have to be made and destroyed on one thread.
uint64_t nextRendererIndex = 1;
uint64_t registryVersion = 1;

// One span of a sprite along an axis: local positions and texture
// fractions measured from the axis' start (left, or bottom).
struct Segment {
    float p0, p1;
    float t0, t1;
};

// Tiles past this many per axis are not drawn (a tiny tile stretched over a
// huge size would otherwise make millions of quads).
constexpr int kMaxTilesPerAxis = 256;

// Cuts one axis into a start border, a middle and an end border. For size 2, borders of 20 pixels,
// a 100-pixel texture and 0.01 units per pixel, Sliced gives 0 to 0.2, 0.2 to 1.8 and 1.8 to 2,
// with texture cuts at 0.2 and 0.8. A size or texture of zero or less leaves the list empty, and
// DrawSprite then draws nothing.
void AxisSegments(SpriteDrawMode mode, float size, float startPx, float endPx, float texturePx, float unitsPerPixel,
                  std::vector<Segment>& out) {
    out.clear();
    if (size <= 0.0f || texturePx <= 0.0f) return;
    if (mode == SpriteDrawMode::Simple) {
        out.push_back({0.0f, size, 0.0f, 1.0f});
        return;
    }
    float a = startPx * unitsPerPixel;
    float b = endPx * unitsPerPixel;
    // Borders too wide for the box shrink in proportion until they meet: 0.2 and 0.4 in a box of
    // 0.3 become 0.1 and 0.2. The texture cuts below still use the full pixel borders, so corners
    // are squeezed, not cropped.
    if (a + b > size && a + b > 0.0f) {
        float k = size / (a + b);
        a *= k;
        b *= k;
    }
    float tA = startPx / texturePx;
    float tB = (texturePx - endPx) / texturePx;
    if (a > 0.0f) out.push_back({0.0f, a, 0.0f, tA});
    float middleEnd = size - b;
    float middlePx = texturePx - startPx - endPx;
    if (middleEnd > a) {
        float tile = middlePx * unitsPerPixel;
        // Borders that use up the whole texture leave no middle pixels to repeat; a zero tile
        // would never advance the loop below, so the middle is stretched instead.
        if (mode == SpriteDrawMode::Sliced || tile <= 0.0f) {
            out.push_back({a, middleEnd, tA, tB});
        } else {
            int tiles = 0;
            // The small tolerance stops rounding in p from adding a sliver of a tile at the end.
            for (float p = a; p < middleEnd - 1e-6f && tiles < kMaxTilesPerAxis; p += tile, ++tiles) {
                float end = std::min(p + tile, middleEnd);
                // The last tile is cut, not squeezed: a middle of 0.5 with tiles of 0.2 ends in a
                // half tile that shows half of the middle's texture range.
                out.push_back({p, end, tA, tA + (tB - tA) * ((end - p) / tile)});
            }
        }
    }
    if (b > 0.0f) out.push_back({middleEnd, size, tB, 1.0f});
}

}  // namespace

// ---- DrawContext -------------------------------------------------------------

DrawContext::DrawContext(RenderDevice& device, const Camera& camera) : device_(device), camera_(&camera) {}
DrawContext::DrawContext(RenderDevice& device, const Canvas& canvas) : device_(device), canvas_(&canvas) {}

Vec3 DrawContext::ToScreen(Vec3 worldPoint) const {
    if (camera_) return camera_->WorldToScreenPoint(worldPoint);
    Vec2 p = canvas_->WorldToScreen(worldPoint);
    // The constant depth drops nothing, since DrawTriangles tests z only for a perspective camera.
    return {p.x, p.y, 1.0f};
}

void DrawContext::DrawTriangles(const Image* image, std::span<const MeshVertex> vertices,
                                std::span<const int> indices) {
    screen_.resize(vertices.size());
    float nearLimit = 0.0f;
    bool perspective = camera_ && !camera_->IsOrthographic();
    if (perspective) nearLimit = camera_->NearClip();
    bool anyBehind = false;
    for (size_t i = 0; i < vertices.size(); ++i) {
        Vec3 s = ToScreen(vertices[i].position);
        if (perspective && s.z < nearLimit) anyBehind = true;
        screen_[i] = {{s.x, s.y}, vertices[i].uv, vertices[i].color};
    }
    if (!anyBehind) {
        // The bounds are tested only when every vertex is in front of the near plane, as a point
        // behind the camera has no meaningful screen position to measure.
        if (OutsideView()) {
            ++skipped_;
            return;
        }
        device_.DrawTriangles(image, screen_, indices);
        return;
    }
    // Drop the triangles that reach behind the near plane.
    indices_.clear();
    // The vertices in screen_ are not compacted, so the surviving indices stay valid unchanged. An
    // out-of-range index drops its triangle before the vertex is read, and one or two leftover
    // indices are ignored.
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        bool keep = true;
        for (size_t k = 0; k < 3; ++k) {
            int index = indices[t + k];
            if (index < 0 || static_cast<size_t>(index) >= vertices.size() ||
                ToScreen(vertices[index].position).z < nearLimit)
                keep = false;
        }
        if (keep) indices_.insert(indices_.end(), indices.begin() + t, indices.begin() + t + 3);
    }
    if (!indices_.empty()) device_.DrawTriangles(image, screen_, indices_);
}

// Compares only the bounding box, so a slanted shape that misses the view while its box overlaps
// it is still drawn. No vertices counts as outside.
bool DrawContext::OutsideView() const {
    if (screen_.empty()) return true;
    float x0 = screen_[0].position.x, x1 = x0, y0 = screen_[0].position.y, y1 = y0;
    for (const ScreenVertex& v : screen_) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    const Rect view = device_.CurrentClip().value_or(
        Rect{0.0f, 0.0f, static_cast<float>(device_.Width()), static_cast<float>(device_.Height())});
    // A margin of a few pixels keeps anything that could still touch a pixel
    // of the view (SDL rounds the edges).
    constexpr float kMargin = 2.0f;
    return x1 < view.x - kMargin || x0 > view.XMax() + kMargin || y1 < view.y - kMargin || y0 > view.YMax() + kMargin;
}

void DrawContext::DrawSprite(const Sprite& sprite, const GameObject& object, const SpriteDraw& draw) {
    const Image* image = sprite.GetImage().get();
    if (!image) return;
    float texW = static_cast<float>(sprite.PixelWidth());
    float texH = static_cast<float>(sprite.PixelHeight());
    Vec2 size = draw.size;
    // Native size needs both components to be zero; a single zero falls through to the next check
    // and draws nothing.
    if (size.x == 0.0f && size.y == 0.0f) size = {texW * draw.unitsPerPixel, texH * draw.unitsPerPixel};
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    Vec2 pivot = draw.pivot.x < 0.0f || draw.pivot.y < 0.0f ? sprite.Pivot() : draw.pivot;

    const SpriteBorder& border = sprite.Border();
    thread_local std::vector<Segment> xs, ys;
    AxisSegments(draw.mode, size.x, border.left, border.right, texW, draw.unitsPerPixel, xs);
    AxisSegments(draw.mode, size.y, border.bottom, border.top, texH, draw.unitsPerPixel, ys);
    if (xs.empty() || ys.empty()) return;

    // The object's pose as an affine map of its local plane.
    Vec3 origin = object.LocalToWorld({0.0f, 0.0f, 0.0f});
    // Subtracting the origin leaves pure directions with rotation and scale, so three transforms
    // serve every vertex however many tiles there are.
    Vec3 axisX = object.LocalToWorld({1.0f, 0.0f, 0.0f}) - origin;
    Vec3 axisY = object.LocalToWorld({0.0f, 1.0f, 0.0f}) - origin;
    float fx = draw.flipX ? -1.0f : 1.0f;
    float fy = draw.flipY ? -1.0f : 1.0f;
    float x0 = -pivot.x * size.x;
    float y0 = -pivot.y * size.y;
    // The flip is applied after the pivot offset, so the sprite mirrors about its pivot: a box of
    // width 2 with pivot x 0 moves from 0..2 to -2..0, while a centred one stays in place.
    auto world = [&](float lx, float ly) { return origin + axisX * ((x0 + lx) * fx) + axisY * ((y0 + ly) * fy); };

    // Kept apart from indices_, which DrawTriangles clears and refills while it reads the indices
    // passed in. Being thread_local, it keeps its capacity between draws.
    thread_local std::vector<int> quadIndices;
    quadIndices.clear();
    mesh_.clear();
    // Four vertices a quad: a full nine-slice has 3 by 3 segments, so 36 vertices and 54 indices.
    mesh_.reserve(xs.size() * ys.size() * 4);
    for (const Segment& sy : ys) {
        // v runs downwards from the top row; t runs upwards from the bottom.
        float v0 = 1.0f - sy.t0, v1 = 1.0f - sy.t1;
        for (const Segment& sx : xs) {
            int base = static_cast<int>(mesh_.size());
            mesh_.push_back({world(sx.p0, sy.p0), {sx.t0, v0}, draw.color});
            mesh_.push_back({world(sx.p1, sy.p0), {sx.t1, v0}, draw.color});
            mesh_.push_back({world(sx.p1, sy.p1), {sx.t1, v1}, draw.color});
            mesh_.push_back({world(sx.p0, sy.p1), {sx.t0, v1}, draw.color});
            int quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
            quadIndices.insert(quadIndices.end(), quad, quad + 6);
        }
    }
    DrawTriangles(image, mesh_, quadIndices);
}

void DrawContext::DrawImageBox(const Image& image, const GameObject& object, const Rect& box, Color color) {
    Vec3 origin = object.LocalToWorld({0.0f, 0.0f, 0.0f});
    Vec3 axisX = object.LocalToWorld({1.0f, 0.0f, 0.0f}) - origin;
    Vec3 axisY = object.LocalToWorld({0.0f, 1.0f, 0.0f}) - origin;
    auto world = [&](float lx, float ly) { return origin + axisX * lx + axisY * ly; };
    // Box y runs upwards while texture v runs downwards, so the bottom corners take v = 1.
    MeshVertex v[4] = {
        {world(box.x, box.y), {0.0f, 1.0f}, color},
        {world(box.XMax(), box.y), {1.0f, 1.0f}, color},
        {world(box.XMax(), box.YMax()), {1.0f, 0.0f}, color},
        {world(box.x, box.YMax()), {0.0f, 0.0f}, color},
    };
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    DrawTriangles(&image, v, kQuad);
}

// ---- Renderer ----------------------------------------------------------------

Renderer::Renderer() : creationIndex_(nextRendererIndex++) {
    auto& registry = Registry();
    registrySlot_ = registry.size();
    registry.push_back(this);
    ++registryVersion;
}

Renderer::~Renderer() {
    auto& registry = Registry();
    // Removal moves the last renderer into the freed slot, which avoids shifting the rest but
    // changes the order. Removing A from A, B, C leaves C, B, and C's slot must become 0 or its
    // own removal would miss. For the last entry the move is onto itself.
    if (registrySlot_ < registry.size() && registry[registrySlot_] == this) {
        registry[registrySlot_] = registry.back();
        registry[registrySlot_]->registrySlot_ = registrySlot_;
        registry.pop_back();
    }
    ++registryVersion;
}

void Renderer::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning("Renderer layer " + std::to_string(layer) + " is outside 0 to 31; using 0");
        // Out-of-range layers are not clamped to the nearest end: 40 becomes 0, not 31.
        layer = 0;
    }
    layer_ = layer;
}

// This is the live vector, so making or destroying a renderer while iterating over it can
// invalidate the iteration.
const std::vector<Renderer*>& Renderer::All() { return Registry(); }
uint64_t Renderer::RegistryVersion() { return registryVersion; }

}  // namespace engine
