#pragma once
// The drawing target: an SDL renderer drawing the frame into the window
// (window mode: straight onto the window when it shows the frame at 1:1,
// else into a render texture of the view's size shown letterboxed by
// Present) or into a memory surface with SDL's software renderer (headless
// mode: no window and no display needed). Both draw exactly the same frame;
// ReadFrame / SavePng read it back.
//
// Window mode records the frame's draws (textures by image, rectangles,
// vertices, colours, clips, in order) and Present draws and shows them only
// when they differ from the frame shown last (or after Invalidate: the
// window was exposed or resized). A frame that shows nothing new costs no
// drawing and no presenting. Headless devices draw at once unless
// SetRecording(true) is called (tests of the recorded road).
//
// All positions given to the device are screen pixels, bottom-left origin
// (Geometry.h). Texture coordinates: u to the right, v downwards (0 is the
// image's top row). Textures are made from engine::Image on first use and
// kept while the image lives.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Geometry.h"
#include "engine/render/Sprite.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Vertex;
struct SDL_Color;
struct SDL_Rect;
struct SDL_FRect;

namespace engine {

// One vertex of a screen-space triangle.
struct ScreenVertex {
    Vec2 position;  // screen pixels
    Vec2 uv;        // texture coordinates (ignored without an image)
    Color color;    // multiplies the texture colour
};

class RenderDevice {
public:
    // A software renderer on a width x height memory surface. Null (with an
    // error line) when SDL cannot make it.
    static std::unique_ptr<RenderDevice> CreateHeadless(int width, int height);
    // The same on a surface of another 32-bit format (tests: RGB888 is what a
    // window's own surface is on X11).
    static std::unique_ptr<RenderDevice> CreateHeadless(int width, int height, uint32_t pixelFormat);
    // A renderer for the window, drawing into a width x height frame that
    // Present shows letterboxed. Null (with an error line) on failure.
    // `software` picks SDL's software renderer on the window's own surface
    // (no OpenGL in between); otherwise the best accelerated renderer, with
    // the software one as the fallback.
    static std::unique_ptr<RenderDevice> CreateForWindow(SDL_Window* window, int width, int height,
                                                         bool software = false);

    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsHeadless() const { return window_ == nullptr; }
    // Changes the frame size (recreates the frame; the contents are lost).
    bool Resize(int width, int height);

    // Starts a frame: the whole frame is cleared to the colour (unless the
    // caller will cover all of it anyway) and no clip is set.
    void BeginFrame(Color clearColor, bool clear = true);
    // Fills the rectangle (clipped to the current clip) with the colour,
    // blending by its alpha.
    void FillRect(const Rect& screenRect, Color color);
    // Replaces the pixels of the rectangle with the colour (no blending),
    // e.g. a camera clearing its viewport.
    void ClearRect(const Rect& screenRect, Color color);
    // Draws triangles (three indices each) with the image, or untextured
    // when image is null. Colours blend with alpha.
    void DrawTriangles(const Image* image, std::span<const ScreenVertex> vertices, std::span<const int> indices);
    // A quad from four corners (lower-left, lower-right, upper-right,
    // upper-left) showing the image's uv rectangle (x, y, w, h in 0..1 of the
    // image, y downward).
    void DrawQuad(const Image* image, const std::array<Vec2, 4>& corners, const Rect& uv, Color color);

    // Triangles that do not become rectangle copies are collected while they
    // use one texture and drawn together by one SDL_RenderGeometry call (the
    // same pixels, in the same order). Any other drawing, clip change or
    // read-back draws them first; the render system flushes at the end of
    // each frame.
    void Flush();

    // Clipping: drawing is limited to the intersection of every pushed
    // rectangle (screen pixels).
    void PushClip(const Rect& screenRect);
    void PopClip();
    std::optional<Rect> CurrentClip() const;

    // Shows the frame in the window (letterboxed, keeping the aspect
    // ratio). Recording: draws the recorded frame first, unless it is the
    // one shown last; true when it was drawn. Headless, not recording:
    // nothing (the frame is already drawn).
    bool Present();
    // The next Present draws and shows even an unchanged frame (the window
    // was exposed, resized or its contents lost).
    void Invalidate() { invalidated_ = true; }
    // Draws into a list replayed by Present (window devices always record).
    void SetRecording(bool recording);
    bool IsRecording() const { return recording_; }
    // Frames Present drew and showed, and frames it skipped as unchanged.
    int64_t FramesPresented() const { return framesPresented_; }
    int64_t FramesSkipped() const { return framesSkipped_; }
    // Of the frames presented, those drawn only where they changed (SDL's
    // software renderer onto a target that keeps its pixels: the window's
    // own surface at 1:1, a headless surface).
    int64_t FramesPresentedInPart() const { return framesInPart_; }
    // The SDL renderer's name ("software", "opengl", ...).
    std::string RendererName() const;

    // The last drawn frame.
    std::shared_ptr<Image> ReadFrame();
    // One pixel of the frame at a screen point (bottom-left origin).
    Color32 PixelAt(int x, int y);
    bool SavePng(const std::string& path);

    // Triangles and draw calls since BeginFrame (benchmarks, tests).
    int DrawCallCount() const { return drawCalls_; }
    // Scaled copies kept as textures of their own (see ScaledFor).
    size_t ScaledCopyCount() const;
    // Textures alive, and made since the device was (tests of the cache).
    size_t TextureCount() const { return textures_.size(); }
    int64_t TexturesMade() const { return texturesMade_; }
    SDL_Renderer* NativeRenderer() const { return renderer_; }

private:
    RenderDevice() = default;
    void ApplyClip();
    void FillRectBlend(const Rect& screenRect, Color color, bool blend);

    // One recorded draw. Textures are compared by image id (images never
    // change their pixels); the SDL texture is kept beside it for replay.
    struct Command {
        enum class Kind : uint8_t { Clear, Fill, Clip, Triangles };
        Kind kind = Kind::Clear;
        bool flag = false;  // Fill: blend; Clip: a clip rectangle is set
        uint8_t r = 0, g = 0, b = 0, a = 0;
        float x = 0, y = 0, w = 0, h = 0;  // Fill: SDL rectangle; Clip: SDL_Rect as floats
        uint64_t imageId = 0;               // Triangles: 0 untextured
        int imageWidth = 0, imageHeight = 0;
        bool opaque = false;
        uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        bool operator==(const Command&) const = default;
    };
    struct FrameList {
        std::vector<Command> commands;
        std::vector<SDL_Texture*> textures;  // one per command
        std::vector<ScreenVertex> vertices;
        std::vector<int> indices;
        void Clear();
        bool SameDraws(const FrameList& other) const;
    };
    // Immediate drawing (what replay runs).
    void ExecClear(SDL_Color color);
    void ExecFill(const SDL_FRect& rect, SDL_Color color, bool blend);
    void ExecClip(const SDL_Rect* rect);
    void ExecTriangles(SDL_Texture* texture, int imageWidth, int imageHeight, bool opaque,
                       std::span<const ScreenVertex> vertices, std::span<const int> indices);
    // Draws the recorded frame on the renderer's current target.
    void Replay(const FrameList& list);
    // The parts of the target (SDL pixels, rectangles that do not overlap)
    // where the current frame differs from the one shown last, each widened
    // until every draw that SDL might draw differently when a clip cuts it
    // (see the .cpp for those it does not) lies wholly inside
    // or wholly outside it. False when the whole frame is to be drawn
    // (different lists, a changed clip or clear, or most of the frame
    // changed); no parts when only the list's layout changed. When true,
    // `boxes` holds where each of the current frame's draws can put pixels
    // (SDL pixels with a margin for its rounding; empty for clears and clips).
    bool ChangedAreas(std::vector<SDL_Rect>& areas, std::vector<SDL_Rect>& boxes);
    // Draws the recorded frame only inside each of `areas` (over the frame
    // shown last, which the target still holds): the same pixels as Replay
    // there.
    // `boxes` are the list's draw boxes, as ChangedAreas gives them.
    void ReplayAreas(const FrameList& list, std::span<const SDL_Rect> areas, std::span<const SDL_Rect> boxes);
    void ReplayArea(const FrameList& list, const SDL_Rect& area, std::span<const SDL_Rect> boxes);
    // Whether the draws after command `index`, before any that could let the
    // pixels below show, replace every pixel of `area` with opaque pictures.
    bool CoveredAfter(const FrameList& list, size_t index, const SDL_Rect& area);
    // Whether the window shows the frame at 1:1 (drawn straight onto it).
    bool WindowIsOneToOne() const;
    void PurgeTextures();
    bool MakeFrameTarget();

    struct CachedTexture {
        std::weak_ptr<const Image> alive;  // expires with the image
        SDL_Texture* texture = nullptr;
        bool opaque = false;  // every pixel has alpha 255
    };
    const CachedTexture* CachedFor(const Image& image);

    // SDL's software renderer draws a scaled copy that reaches past the edge
    // of the target by scaling the whole copy into a new surface and copying
    // that: every frame, for a background a little larger than the view. The
    // device keeps that scaled picture as a texture of its own (made the same
    // way, so the pixels are the same) and draws it unscaled.
    struct ScaledKey {
        SDL_Texture* texture = nullptr;
        int sx = 0, sy = 0, sw = 0, sh = 0, w = 0, h = 0;
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        size_t operator()(const ScaledKey& k) const;
    };
    struct ScaledCopy {
        SDL_Texture* texture = nullptr;  // null until asked for in two frames running
        int64_t lastFrame = 0;
    };
    // The key of the scaled copy kept for this draw, when one would be kept.
    std::optional<ScaledKey> KeptScaledKey(SDL_Texture* texture, const SDL_Rect& source,
                                           const SDL_FRect& destination) const;
    // The scaled copy kept for this draw, or null.
    ScaledCopy* KeptScaled(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& destination);
    // Whether the scaled copy for this draw is already kept (and so drawn as
    // a plain copy); it counts as drawn this frame.
    bool HoldsScaled(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& destination);
    // The scaled texture to draw instead of `texture` at `destination`, or null.
    SDL_Texture* ScaledFor(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& destination);
    SDL_Texture* ScaledInPlace(SDL_Texture* texture, const SDL_Rect& source, int w, int h, bool mirrorX, bool mirrorY);
    void DropScaled(SDL_Texture* base);  // null: all of them
    // Whether every pixel of `source` in the texture has alpha 255 (a part of
    // a sliced picture often has, when the whole picture has not); found once
    // per texture and rectangle.
    bool RegionOpaque(SDL_Texture* texture, const SDL_Rect& source);
    struct OpaqueRegion {
        int x = 0, y = 0, w = 0, h = 0;
        bool opaque = false;
    };
    std::unordered_map<SDL_Texture*, std::vector<OpaqueRegion>> opaqueRegions_;
    // The software renderer's target surface when drawing onto it directly
    // gives SDL's pixels (no texture target, no scale, no viewport offset).
    SDL_Surface* DirectTarget() const;
    // The same apart from the render target (`renderTargetToo` false): what
    // Present will draw onto, which sets no render target at 1:1.
    SDL_Surface* SoftwareSurface(bool renderTargetToo) const;
    // Blends a copy of the texture onto the target as SDL would; false where
    // it is left to SDL (see the .cpp). `cover`: the copied pixels are opaque
    // and replace the target's (SDL's unblended copy).
    bool BlendCopy(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& destination, SDL_Color mod,
                   bool cover = false);
    // Whether Present's drawing lands on a target the device blends onto
    // itself (SDL's software renderer, a 32-bit surface, no scale or
    // viewport offset). Then a
    // changed area cuts exactly through a popup's veil, and, when texture
    // pixels can be read, through scaled copies that lie wholly inside the
    // target and their own clip: the area only limits where the whole draw's
    // pixels land.
    bool DrawsDirectly() const;
    // While ReplayArea runs: the clip of the recorded frame itself (null for
    // none), apart from the area that limits the drawing.
    bool replayingArea_ = false;
    bool areaHasOwnClip_ = false;
    int areaOwnClip_[4] = {0, 0, 0, 0};  // x, y, w, h
    // Textures are made streaming on the software renderer, whose textures
    // then hand their pixels back to BlendCopy, when a probe shows they do.
    void ProbeTexturePixels();
    int TextureAccess() const;
    bool texturePixelsReadable_ = false;
    bool software_ = false;           // SDL's software renderer
    int64_t frameNumber_ = 0;
    std::unordered_map<SDL_Texture*, uint64_t> imageOfTexture_;
    std::unordered_map<ScaledKey, ScaledCopy, ScaledKeyHash> scaled_;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless target
    SDL_Texture* frame_ = nullptr;    // window mode target
    int width_ = 0;
    int height_ = 0;
    int drawCalls_ = 0;
    int64_t texturesMade_ = 0;
    // The pending geometry batch (see Flush).
    bool batching_ = false;
    SDL_Texture* batchTexture_ = nullptr;
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    std::vector<Rect> clips_;
    std::unordered_map<uint64_t, CachedTexture> textures_;
    std::vector<uint8_t> scratchPixels_;
    bool clipEmpty_ = false;
    // Recording (see the top of the file).
    bool recording_ = false;
    bool invalidated_ = true;
    FrameList current_;
    FrameList shown_;
    int64_t framesPresented_ = 0;
    int64_t framesSkipped_ = 0;
    int64_t framesInPart_ = 0;
    // Headless recording: the surface holds the current frame (presented),
    // so reading it back needs no replay.
    bool surfaceHoldsCurrent_ = false;
};

}  // namespace engine
