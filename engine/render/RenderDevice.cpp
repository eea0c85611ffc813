#include "engine/render/RenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/SoftwareBlend.h"

namespace engine {
namespace {

constexpr Uint32 kTargetFormat = SDL_PIXELFORMAT_ARGB8888;

Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

}  // namespace

std::unique_ptr<RenderDevice> RenderDevice::CreateHeadless(int width, int height) {
    return CreateHeadless(width, height, kTargetFormat);
}

std::unique_ptr<RenderDevice> RenderDevice::CreateHeadless(int width, int height, uint32_t pixelFormat) {
    std::unique_ptr<RenderDevice> device(new RenderDevice());
    device->width_ = std::max(1, width);
    device->height_ = std::max(1, height);
    device->surface_ = SDL_CreateRGBSurfaceWithFormat(0, device->width_, device->height_, 32, pixelFormat);
    if (!device->surface_) {
        Log::Error(std::string("Could not make the headless frame: ") + SDL_GetError());
        return nullptr;
    }
    device->renderer_ = SDL_CreateSoftwareRenderer(device->surface_);
    if (!device->renderer_) {
        Log::Error(std::string("Could not make the software renderer: ") + SDL_GetError());
        return nullptr;
    }
    device->software_ = true;
    device->ProbeTexturePixels();
    return device;
}

std::unique_ptr<RenderDevice> RenderDevice::CreateForWindow(SDL_Window* window, int width, int height,
                                                           bool software) {
    if (!window) return nullptr;
    std::unique_ptr<RenderDevice> device(new RenderDevice());
    device->window_ = window;
    device->width_ = std::max(1, width);
    device->height_ = std::max(1, height);
    device->recording_ = true;
    if (!software)
        device->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE |
                                                               SDL_RENDERER_PRESENTVSYNC);
    if (!device->renderer_) {
        // The window's own surface, not a texture of another renderer.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        device->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!device->renderer_) {
        Log::Error(std::string("Could not make the window renderer: ") + SDL_GetError());
        return nullptr;
    }
    device->software_ = device->RendererName() == "software";
    device->ProbeTexturePixels();
    return device;
}

std::string RenderDevice::RendererName() const {
    SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return {};
    return info.name;
}

void RenderDevice::SetRecording(bool recording) {
    if (window_) return;  // window devices always record
    Flush();
    recording_ = recording;
    current_.Clear();
    shown_.Clear();
    invalidated_ = true;
    surfaceHoldsCurrent_ = false;
}

void RenderDevice::FrameList::Clear() {
    commands.clear();
    textures.clear();
    vertices.clear();
    indices.clear();
}

// Compared byte by byte below: no padding between the floats.
static_assert(sizeof(ScreenVertex) == 8 * sizeof(float));

bool RenderDevice::FrameList::SameDraws(const FrameList& other) const {
    // Bitwise for the vertices: two frames match only when every position,
    // texture coordinate and colour is the very same number.
    return commands == other.commands && indices == other.indices && vertices.size() == other.vertices.size() &&
           (vertices.empty() ||
            std::memcmp(vertices.data(), other.vertices.data(), vertices.size() * sizeof(ScreenVertex)) == 0);
}

RenderDevice::~RenderDevice() {
    DropScaled(nullptr);
    for (auto& [id, cached] : textures_)
        if (cached.texture) SDL_DestroyTexture(cached.texture);
    textures_.clear();
    if (frame_) SDL_DestroyTexture(frame_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool RenderDevice::MakeFrameTarget() {
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = SDL_CreateTexture(renderer_, kTargetFormat, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!frame_) {
        Log::Error(std::string("Could not make the frame texture: ") + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    return true;
}

bool RenderDevice::Resize(int width, int height) {
    Flush();
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == width_ && height == height_) return true;
    width_ = width;
    height_ = height;
    clips_.clear();
    invalidated_ = true;
    if (window_) {
        if (frame_) SDL_DestroyTexture(frame_);
        frame_ = nullptr;  // made again when the window needs it
        return true;
    }
    // Headless: a new surface needs a new software renderer (and textures).
    DropScaled(nullptr);
    imageOfTexture_.clear();
    for (auto& [id, cached] : textures_)
        if (cached.texture) SDL_DestroyTexture(cached.texture);
    textures_.clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, kTargetFormat);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Log::Error(std::string("Could not resize the headless frame: ") + SDL_GetError());
        return false;
    }
    return true;
}

void RenderDevice::PurgeTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.alive.expired()) {
            if (it->second.texture) {
                DropScaled(it->second.texture);
                imageOfTexture_.erase(it->second.texture);
                SDL_DestroyTexture(it->second.texture);
            }
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

namespace {
constexpr size_t kKeptScratchBytes = 256 * 1024;

// Whether every ARGB8888 pixel has alpha 255.
bool AllOpaque(const void* pixels, int pitch, int width, int height) {
    for (int row = 0; row < height; ++row) {
        const auto* line = static_cast<const uint8_t*>(pixels) + static_cast<size_t>(row) * pitch;
        for (int x = 0; x < width; ++x) {
            uint32_t pixel;
            std::memcpy(&pixel, line + static_cast<size_t>(x) * 4, 4);
            if ((pixel & 0xFF000000u) != 0xFF000000u) return false;
        }
    }
    return true;
}
}  // namespace

const RenderDevice::CachedTexture* RenderDevice::CachedFor(const Image& image) {
    auto it = textures_.find(image.Id());
    if (it != textures_.end()) return &it->second;
    SDL_Surface* src = image.Surface();
    if (!src || image.Width() <= 0 || image.Height() <= 0) return nullptr;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, kTargetFormat, TextureAccess(), image.Width(), image.Height());
    if (!texture) {
        Log::Error(std::string("Could not make a texture: ") + SDL_GetError());
        return nullptr;
    }
    ++texturesMade_;
    CachedTexture cached;
    cached.alive = image.weak_from_this();
    cached.texture = texture;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // A streaming texture on the software renderer takes the converted
    // pixels straight into its own memory; otherwise through a buffer.
    void* pixels = nullptr;
    int pitch = 0;
    if (TextureAccess() == SDL_TEXTUREACCESS_STREAMING && SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
        SDL_ConvertPixels(image.Width(), image.Height(), src->format->format, src->pixels, src->pitch, kTargetFormat,
                          pixels, pitch);
        cached.opaque = AllOpaque(pixels, pitch, image.Width(), image.Height());
        SDL_UnlockTexture(texture);
    } else {
        pitch = image.Width() * 4;
        scratchPixels_.resize(static_cast<size_t>(pitch) * image.Height());
        SDL_ConvertPixels(image.Width(), image.Height(), src->format->format, src->pixels, src->pitch, kTargetFormat,
                          scratchPixels_.data(), pitch);
        SDL_UpdateTexture(texture, nullptr, scratchPixels_.data(), pitch);
        cached.opaque = AllOpaque(scratchPixels_.data(), pitch, image.Width(), image.Height());
        // The buffer stays for small pictures (text, icons: made often); a big
        // one (a background) would keep its size for the life of the device.
        if (scratchPixels_.capacity() > kKeptScratchBytes) std::vector<uint8_t>().swap(scratchPixels_);
    }
    imageOfTexture_[texture] = image.Id();
    return &textures_.emplace(image.Id(), cached).first->second;
}

// ---- Scaled copies kept ------------------------------------------------------------

namespace {

constexpr int64_t kScaledIdleFrames = 120;       // a scaled copy not drawn for this long goes
constexpr int64_t kMaxScaledPixels = 4096 * 4096;

// Mirrors a 32-bit surface in place, as SDL mirrors a copy after scaling it.
void Mirror(SDL_Surface* surface, bool mirrorX, bool mirrorY) {
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    const int w = surface->w, h = surface->h, pitch = surface->pitch;
    const auto line = [&](int row) { return pixels + static_cast<size_t>(row) * pitch; };
    if (mirrorY)
        for (int top = 0, bottom = h - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(line(top), line(top) + static_cast<size_t>(w) * 4, line(bottom));
    if (mirrorX)
        for (int row = 0; row < h; ++row)
            for (int left = 0, right = w - 1; left < right; ++left, --right)
                std::swap_ranges(line(row) + static_cast<size_t>(left) * 4, line(row) + static_cast<size_t>(left) * 4 + 4,
                                 line(row) + static_cast<size_t>(right) * 4);
}

}  // namespace

size_t RenderDevice::ScaledKeyHash::operator()(const ScaledKey& k) const {
    size_t h = std::hash<const void*>()(k.texture);
    for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h}) h = h * 1000003u ^ static_cast<size_t>(v);
    return h;
}

size_t RenderDevice::ScaledCopyCount() const {
    size_t n = 0;
    for (const auto& [key, copy] : scaled_)
        if (copy.texture) ++n;
    return n;
}

bool RenderDevice::RegionOpaque(SDL_Texture* texture, const SDL_Rect& source) {
    auto& regions = opaqueRegions_[texture];
    for (const OpaqueRegion& r : regions)
        if (r.x == source.x && r.y == source.y && r.w == source.w && r.h == source.h) return r.opaque;
    OpaqueRegion region{source.x, source.y, source.w, source.h, false};
    auto id = imageOfTexture_.find(texture);
    auto cached = id == imageOfTexture_.end() ? textures_.end() : textures_.find(id->second);
    std::shared_ptr<const Image> image = cached == textures_.end() ? nullptr : cached->second.alive.lock();
    SDL_Surface* src = image ? image->Surface() : nullptr;
    if (src && source.x >= 0 && source.y >= 0 && source.w > 0 && source.h > 0 && source.x + source.w <= src->w &&
        source.y + source.h <= src->h && src->format->BytesPerPixel >= 1) {
        const int pitch = source.w * 4;
        std::vector<uint8_t> pixels(static_cast<size_t>(pitch) * source.h);
        const auto* first = static_cast<const uint8_t*>(src->pixels) + static_cast<size_t>(source.y) * src->pitch +
                            static_cast<size_t>(source.x) * src->format->BytesPerPixel;
        if (SDL_ConvertPixels(source.w, source.h, src->format->format, first, src->pitch, kTargetFormat, pixels.data(),
                              pitch) == 0) {
            region.opaque = true;
            for (size_t i = 3; i < pixels.size() && region.opaque; i += 4) region.opaque = pixels[i] == 255;
        }
    }
    regions.push_back(region);
    return region.opaque;
}

void RenderDevice::DropScaled(SDL_Texture* base) {
    if (base)
        opaqueRegions_.erase(base);
    else
        opaqueRegions_.clear();
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (base && it->first.texture != base) {
            ++it;
            continue;
        }
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = scaled_.erase(it);
    }
}

// A mirrored copy comes with a negative width (mirrored left to right) or
// height (upside down): SDL's software renderer makes a scaled, a mirrored
// and a cloned surface for every mirrored copy, wherever it stands, so a
// mirrored copy is always kept, scaled and mirrored the same way, and drawn
// as a plain copy. It is kept under the signed size.
std::optional<RenderDevice::ScaledKey> RenderDevice::KeptScaledKey(SDL_Texture* texture, const SDL_Rect& source,
                                                                   const SDL_FRect& destination) const {
    if (!software_) return std::nullopt;
    const bool mirrorX = destination.w < 0, mirrorY = destination.h < 0;
    // The whole-pixel rectangle SDL's software renderer draws into.
    const int x = static_cast<int>(destination.x), y = static_cast<int>(destination.y);
    const int w = static_cast<int>(std::fabs(destination.w)), h = static_cast<int>(std::fabs(destination.h));
    if (w <= 0 || h <= 0) return std::nullopt;
    if (!mirrorX && !mirrorY) {
        if (w == source.w && h == source.h) return std::nullopt;
        // Wholly inside the target, SDL scales straight into it.
        if (x >= 0 && y >= 0 && x + w <= width_ && y + h <= height_) return std::nullopt;
        // Past the edge at whole pixels, BlendCopy scales it straight onto a
        // target it reaches.
        if (texturePixelsReadable_ && static_cast<float>(x) == destination.x &&
            static_cast<float>(y) == destination.y && static_cast<float>(w) == destination.w &&
            static_cast<float>(h) == destination.h && DrawsDirectly() && (!window_ || WindowIsOneToOne()))
            return std::nullopt;
    }
    if (static_cast<int64_t>(w) * h > kMaxScaledPixels) return std::nullopt;
    return ScaledKey{texture, source.x, source.y, source.w, source.h, mirrorX ? -w : w, mirrorY ? -h : h};
}

RenderDevice::ScaledCopy* RenderDevice::KeptScaled(SDL_Texture* texture, const SDL_Rect& source,
                                                   const SDL_FRect& destination) {
    const auto key = KeptScaledKey(texture, source, destination);
    if (!key) return nullptr;
    const auto found = scaled_.find(*key);
    return found == scaled_.end() || !found->second.texture ? nullptr : &found->second;
}

bool RenderDevice::HoldsScaled(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& destination) {
    ScaledCopy* kept = KeptScaled(texture, source, destination);
    if (kept) kept->lastFrame = frameNumber_;
    return kept != nullptr;
}

SDL_Texture* RenderDevice::ScaledFor(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& destination) {
    const auto key = KeptScaledKey(texture, source, destination);
    if (!key) return nullptr;
    const bool mirrorX = destination.w < 0, mirrorY = destination.h < 0;
    const int w = std::abs(key->w), h = std::abs(key->h);
    ScaledCopy& entry = scaled_[*key];
    const bool seenBefore = entry.lastFrame != 0 && entry.lastFrame < frameNumber_;
    entry.lastFrame = frameNumber_;
    if (entry.texture) return entry.texture;
    // Made when the same copy comes again in a later frame (a copy that
    // changes size every frame is left to SDL).
    if (!seenBefore) return nullptr;
    auto image = [&]() -> std::shared_ptr<const Image> {
        auto id = imageOfTexture_.find(texture);
        if (id == imageOfTexture_.end()) return nullptr;
        auto cached = textures_.find(id->second);
        return cached == textures_.end() ? nullptr : cached->second.alive.lock();
    }();
    if (!image || !image->Surface()) return nullptr;
    // The texture's own pixels, scaled the way the renderer scales them
    // (no blending, no colour or alpha, nearest pixel).
    if (TextureAccess() == SDL_TEXTUREACCESS_STREAMING) {
        entry.texture = ScaledInPlace(texture, source, w, h, mirrorX, mirrorY);
        return entry.texture;
    }
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, image->Width(), image->Height(), 32, kTargetFormat);
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kTargetFormat);
    SDL_Texture* made = nullptr;
    if (pixels && scaled) {
        SDL_Surface* src = image->Surface();
        SDL_ConvertPixels(image->Width(), image->Height(), src->format->format, src->pixels, src->pitch, kTargetFormat,
                          pixels->pixels, pixels->pitch);
        SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);
        SDL_Rect from = source;
        SDL_Rect to{0, 0, w, h};
        if (SDL_BlitScaled(pixels, &from, scaled, &to) == 0) {
            Mirror(scaled, mirrorX, mirrorY);
            made = SDL_CreateTexture(renderer_, kTargetFormat, TextureAccess(), w, h);
            if (made) SDL_UpdateTexture(made, nullptr, scaled->pixels, scaled->pitch);
        }
    }
    if (pixels) SDL_FreeSurface(pixels);
    if (scaled) SDL_FreeSurface(scaled);
    entry.texture = made;
    return made;
}

// A scaled copy made from the streaming texture's own memory straight into
// the new streaming texture's: the same SDL scaling as through surfaces of
// their own, without two more copies of the picture.
SDL_Texture* RenderDevice::ScaledInPlace(SDL_Texture* texture, const SDL_Rect& source, int w, int h, bool mirrorX,
                                         bool mirrorY) {
    int textureWidth = 0, textureHeight = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight) != 0) return nullptr;
    SDL_Texture* made = SDL_CreateTexture(renderer_, kTargetFormat, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!made) return nullptr;
    bool ok = false;
    void* fromPixels = nullptr;
    void* toPixels = nullptr;
    int fromPitch = 0, toPitch = 0;
    if (SDL_LockTexture(texture, nullptr, &fromPixels, &fromPitch) == 0) {
        if (SDL_LockTexture(made, nullptr, &toPixels, &toPitch) == 0) {
            SDL_Surface* from =
                SDL_CreateRGBSurfaceWithFormatFrom(fromPixels, textureWidth, textureHeight, 32, fromPitch, kTargetFormat);
            SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(toPixels, w, h, 32, toPitch, kTargetFormat);
            if (from && to) {
                SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
                SDL_Rect part = source;
                SDL_Rect whole{0, 0, w, h};
                ok = SDL_BlitScaled(from, &part, to, &whole) == 0;
                if (ok) Mirror(to, mirrorX, mirrorY);
            }
            if (from) SDL_FreeSurface(from);
            if (to) SDL_FreeSurface(to);
            SDL_UnlockTexture(made);
        }
        SDL_UnlockTexture(texture);
    }
    if (!ok) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    return made;
}

void RenderDevice::Flush() {
    if (!batching_) return;
    batching_ = false;
    // Untextured triangles blend by the renderer's draw blend mode.
    if (!batchTexture_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, batchTexture_, batchVertices_.data(), static_cast<int>(batchVertices_.size()),
                       batchIndices_.data(), static_cast<int>(batchIndices_.size()));
    ++drawCalls_;
    batchVertices_.clear();
    batchIndices_.clear();
    batchTexture_ = nullptr;
}

void RenderDevice::BeginFrame(Color clearColor, bool clear) {
    Flush();
    PurgeTextures();
    ++frameNumber_;
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (it->second.lastFrame + kScaledIdleFrames < frameNumber_) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
    drawCalls_ = 0;
    clips_.clear();
    clipEmpty_ = false;
    if (recording_) {
        current_.Clear();
        surfaceHoldsCurrent_ = false;
        if (clear) {
            Command c;
            c.kind = Command::Kind::Clear;
            SDL_Color color = ToSdl(clearColor);
            c.r = color.r, c.g = color.g, c.b = color.b, c.a = color.a;
            current_.commands.push_back(c);
            current_.textures.push_back(nullptr);
        }
        return;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (clear) ExecClear(ToSdl(clearColor));
}

namespace {

// The software renderer's target pixels (RenderDevice::DirectTarget), reached
// directly where SDL's own blend of a large area runs pixel by pixel (a veil
// over the whole view: several milliseconds a frame). `area` is the whole
// pixels to change; it is cut to the target and the clip rectangle, SDL's
// queued drawing lands first, and `blendRow(line, pixels)` changes each row.
// False without a target.
template <class BlendRow>
bool BlendOnSurface(SDL_Renderer* renderer, SDL_Surface* target, SDL_Rect area, BlendRow blendRow) {
    if (!target) return false;
    const SDL_Rect bounds{0, 0, target->w, target->h};
    if (!SDL_IntersectRect(&area, &bounds, &area)) return true;
    if (SDL_RenderIsClipEnabled(renderer)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer, &clip);
        if (!SDL_IntersectRect(&area, &clip, &area)) return true;
    }
    SDL_RenderFlush(renderer);  // what SDL has queued lands first
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
    auto* pixels = static_cast<uint8_t*>(target->pixels);
    for (int row = area.y; row < area.y + area.h; ++row)
        blendRow(pixels + static_cast<size_t>(row) * target->pitch + static_cast<size_t>(area.x) * 4,
                 static_cast<size_t>(area.w));
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return true;
}

// A blended fill as SDL_RenderFillRect blends it: channel by channel
// d * (255 - a) / 255 + c * a / 255, alpha d * (255 - a) / 255 + a; the
// whole pixels SDL fills are the corner truncated, at least one each way.
bool BlendFillOnSurface(SDL_Renderer* renderer, SDL_Surface* target, const SDL_FRect& rect, SDL_Color c) {
    const SDL_Rect area{static_cast<int>(rect.x), static_cast<int>(rect.y), std::max(static_cast<int>(rect.w), 1),
                        std::max(static_cast<int>(rect.h), 1)};
    const unsigned keep = 255u - c.a;
    const auto part = [&c](unsigned v) { return static_cast<uint32_t>(v * c.a / 255u); };
    const uint32_t add = part(c.r) << 16 | part(c.g) << 8 | part(c.b) | static_cast<uint32_t>(c.a) << 24;
    return BlendOnSurface(renderer, target, area, [&](uint8_t* line, size_t count) {
        softblend::KeepDiv255AddRow(reinterpret_cast<uint32_t*>(line), count, keep, add);
    });
}

// An unblended fill, as SDL fills the target: the colour as the target's
// pixel, stored without SDL's cache-bypassing stores (the frame's next draws
// read these pixels straight back).
bool FillOnSurface(SDL_Renderer* renderer, SDL_Surface* target, const SDL_Rect& area, SDL_Color c) {
    if (!target) return false;
    const uint32_t pixel = SDL_MapRGBA(target->format, c.r, c.g, c.b, c.a);
    return BlendOnSurface(renderer, target, area, [pixel](uint8_t* line, size_t count) {
        std::fill_n(reinterpret_cast<uint32_t*>(line), count, pixel);
    });
}

// An untextured one-colour quad on whole pixels, as SDL's software renderer
// draws its two triangles: each into a picture of its own, blended onto the
// target by SDL's per-pixel alpha blit. That blit's sums are
// (c * a >> 8) + (d * (255 - a) >> 8), alpha (a * 255 >> 8) + (d * (255 - a) >> 8),
// with a pixel of alpha 0 left alone and one of alpha 255 copied; the two
// triangles together cover each pixel of the rectangle once.
bool BlendQuadOnSurface(SDL_Renderer* renderer, SDL_Surface* target, const SDL_Rect& area, SDL_Color c) {
    if (c.a == 0) return BlendOnSurface(renderer, target, area, [](uint8_t*, size_t) {});
    const uint32_t whole = static_cast<uint32_t>(c.a) << 24 | static_cast<uint32_t>(c.r) << 16 |
                           static_cast<uint32_t>(c.g) << 8 | c.b;
    if (c.a == 255)
        return BlendOnSurface(renderer, target, area, [whole](uint8_t* line, size_t count) {
            for (size_t i = 0; i < count; ++i) std::memcpy(line + i * 4, &whole, 4);
        });
    const unsigned keep = 255u - c.a;
    const auto part = [&c](unsigned v) { return static_cast<uint32_t>(v * c.a >> 8); };
    const uint32_t add = part(c.r) << 16 | part(c.g) << 8 | part(c.b) | (255u * c.a >> 8) << 24;
    return BlendOnSurface(renderer, target, area, [&](uint8_t* line, size_t count) {
        softblend::KeepShift8AddRow(reinterpret_cast<uint32_t*>(line), count, keep, add);
    });
}

// Whether the six indices of quad `q` are its two triangles 0-1-2 and 0-2-3.
bool IsQuad(std::span<const int> indices, size_t q) {
    const int* ix = indices.data() + q * 6;
    const int b = static_cast<int>(q * 4);
    return ix[0] == b && ix[1] == b + 1 && ix[2] == b + 2 && ix[3] == b && ix[4] == b + 2 && ix[5] == b + 3;
}

// The whole-pixel rectangle of an untextured quad of one colour in the
// order DrawQuad gives (lower-left, lower-right, upper-right, upper-left;
// top-left origin here) when every corner lies on a whole pixel.
bool AsPixelRect(std::span<const SDL_Vertex> v, SDL_Rect& out) {
    for (const SDL_Vertex& p : v) {
        if (p.color.r != v[0].color.r || p.color.g != v[0].color.g || p.color.b != v[0].color.b ||
            p.color.a != v[0].color.a)
            return false;
        if (p.position.x != std::floor(p.position.x) || p.position.y != std::floor(p.position.y) ||
            std::fabs(p.position.x) > 1e6f || std::fabs(p.position.y) > 1e6f)
            return false;
    }
    const float x0 = v[0].position.x, x1 = v[1].position.x, yBottom = v[0].position.y, yTop = v[2].position.y;
    if (!(x1 > x0 && yBottom > yTop) || v[1].position.y != yBottom || v[2].position.x != x1 ||
        v[3].position.x != x0 || v[3].position.y != yTop)
        return false;
    out = {static_cast<int>(x0), static_cast<int>(yTop), static_cast<int>(x1 - x0), static_cast<int>(yBottom - yTop)};
    return true;
}

// A popup's veil: a lone untextured quad (screen vertices, bottom-left
// origin, in a target `height` high) of one colour on whole pixels, as the
// pixels it covers and its colour.
bool AsVeil(std::span<const ScreenVertex> vertices, std::span<const int> indices, float height, SDL_Rect& area,
            SDL_Color& colour) {
    if (vertices.size() != 4 || indices.size() != 6 || !IsQuad(indices, 0)) return false;
    SDL_Vertex corners[4];
    for (int i = 0; i < 4; ++i) {
        corners[i].position = {vertices[i].position.x, height - vertices[i].position.y};
        corners[i].color = ToSdl(vertices[i].color);
    }
    colour = corners[0].color;
    return AsPixelRect(corners, area);
}

}  // namespace

SDL_Surface* RenderDevice::SoftwareSurface(bool renderTargetToo) const {
    if (!software_) return nullptr;
    SDL_Surface* target = surface_ ? surface_ : (window_ ? SDL_GetWindowSurface(window_) : nullptr);
    // A window's surface on X11 is RGB888: the same bytes without alpha, blended
    // by SDL with the same sums (what lands in its unused byte is never shown).
    if (!target || (renderTargetToo && SDL_GetRenderTarget(renderer_)) ||
        (target->format->format != kTargetFormat && target->format->format != SDL_PIXELFORMAT_RGB888))
        return nullptr;
    float scaleX = 1.0f, scaleY = 1.0f;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    if (scaleX != 1.0f || scaleY != 1.0f || viewport.x != 0 || viewport.y != 0) return nullptr;
    return target;
}

SDL_Surface* RenderDevice::DirectTarget() const { return SoftwareSurface(true); }

int RenderDevice::TextureAccess() const {
    return software_ && texturePixelsReadable_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
}

void RenderDevice::ProbeTexturePixels() {
    texturePixelsReadable_ = false;
    if (!software_) return;
    SDL_Texture* probe = SDL_CreateTexture(renderer_, kTargetFormat, SDL_TEXTUREACCESS_STREAMING, 2, 1);
    if (!probe) return;
    const uint32_t written[2] = {0x80402010u, 0xFF00FF01u};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_UpdateTexture(probe, nullptr, written, sizeof(written)) == 0 &&
        SDL_LockTexture(probe, nullptr, &pixels, &pitch) == 0) {
        texturePixelsReadable_ = pixels && std::memcmp(pixels, written, sizeof(written)) == 0;
        SDL_UnlockTexture(probe);
    }
    SDL_DestroyTexture(probe);
    if (!texturePixelsReadable_)
        Log::Info("Render device: the software renderer does not hand its texture pixels back; "
                  "blended copies are left to SDL");
}

bool RenderDevice::DrawsDirectly() const { return SoftwareSurface(false) != nullptr; }

// SDL's software renderer copies a texture onto its target in one of three
// ways, and this does the same sums, several pixels at a time:
// - at 1:1 it blits the part inside the clip rectangle, by the per-pixel alpha
//   blit without modulation and by its general blend with it;
// - scaled, lying wholly inside the target, it samples the nearest source
//   pixel of each target pixel (steps of source size / target size in 16.16
//   fixed point, starting half a step in) and blends by the general blend;
// - scaled, reaching past the target's edge, it scales the whole copy into a
//   picture of its own with the same nearest pixels and blits that at 1:1.
// A scaled copy inside the target but cut by the clip rectangle is left to
// SDL (it shrinks the source rectangle by sums of its own), unless the cut
// is only the changed area ReplayArea draws, as is anything that is not a
// plain copy onto the target at whole pixels.
bool RenderDevice::BlendCopy(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& destination,
                             SDL_Color mod, bool cover) {
    if (!texturePixelsReadable_) return false;
    SDL_Surface* target = DirectTarget();
    if (!target) return false;
    const int x = static_cast<int>(destination.x), y = static_cast<int>(destination.y);
    const int w = static_cast<int>(destination.w), h = static_cast<int>(destination.h);
    if (static_cast<float>(x) != destination.x || static_cast<float>(y) != destination.y ||
        static_cast<float>(w) != destination.w || static_cast<float>(h) != destination.h || w <= 0 || h <= 0)
        return false;
    Uint32 format = 0;
    int access = 0, textureWidth = 0, textureHeight = 0;
    if (SDL_QueryTexture(texture, &format, &access, &textureWidth, &textureHeight) != 0 || format != kTargetFormat ||
        access != SDL_TEXTUREACCESS_STREAMING)
        return false;
    if (source.x < 0 || source.y < 0 || source.w <= 0 || source.h <= 0 || source.x + source.w > textureWidth ||
        source.y + source.h > textureHeight || source.w > 0xFFFF || source.h > 0xFFFF)
        return false;
    SDL_Rect clip{0, 0, target->w, target->h};
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect rendererClip;
        SDL_RenderGetClipRect(renderer_, &rendererClip);
        if (!SDL_IntersectRect(&clip, &rendererClip, &clip)) clip = {0, 0, 0, 0};
    }
    const SDL_Rect to{x, y, w, h};
    const bool oneToOne = w == source.w && h == source.h;
    SDL_Rect area{0, 0, 0, 0};
    const bool anything = SDL_IntersectRect(&to, &clip, &area) == SDL_TRUE;
    // SDL scales a copy that reaches past the target's edge whole into a
    // picture of its own, unblended, and copies that at 1:1 as it copies any
    // picture: the same sums as a 1:1 copy, on the scaled pixels, which no
    // clip changes.
    SDL_Rect inTarget;
    const SDL_Rect bounds{0, 0, target->w, target->h};
    const bool pastTheEdge = !oneToOne && !(SDL_IntersectRect(&to, &bounds, &inTarget) && SDL_RectEquals(&inTarget, &to));
    if (!oneToOne && !pastTheEdge) {
        // SDL scales a copy cut by its clip from the cut rectangle (other
        // pixels): only whole copies are scaled here. Drawing a changed area
        // again, the area only limits where the whole copy's pixels land.
        SDL_Rect under{0, 0, target->w, target->h};
        const SDL_Rect own{areaOwnClip_[0], areaOwnClip_[1], areaOwnClip_[2], areaOwnClip_[3]};
        if (!replayingArea_)
            under = clip;
        else if (areaHasOwnClip_ && !SDL_IntersectRect(&own, &under, &under))
            return false;
        SDL_Rect inside;
        if (!SDL_IntersectRect(&to, &under, &inside) || !SDL_RectEquals(&inside, &to)) return false;
    }
    if (!anything) return true;

    SDL_RenderFlush(renderer_);  // what SDL has queued lands first
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) {
        SDL_UnlockTexture(texture);
        return false;
    }
    const softblend::Modulation modulation{mod.r, mod.g, mod.b, mod.a};
    const auto* from = static_cast<const uint8_t*>(pixels);
    auto* onto = static_cast<uint8_t*>(target->pixels);
    const auto sourceRow = [&](int row) {
        return reinterpret_cast<const uint32_t*>(from + static_cast<size_t>(row) * pitch);
    };
    const auto targetRow = [&](int row) {
        return reinterpret_cast<uint32_t*>(onto + static_cast<size_t>(row) * target->pitch);
    };
    if (oneToOne) {
        const int dx = source.x - x, dy = source.y - y;
        for (int row = area.y; row < area.y + area.h; ++row) {
            const uint32_t* s = sourceRow(row + dy) + area.x + dx;
            uint32_t* d = targetRow(row) + area.x;
            if (cover && modulation.IsNone())
                std::memcpy(d, s, static_cast<size_t>(area.w) * 4);
            else if (modulation.IsNone())
                softblend::PixelAlphaRow(s, d, static_cast<size_t>(area.w));
            else
                softblend::ModulatedBlendRow(s, d, static_cast<size_t>(area.w), modulation);
        }
    } else {
        // The nearest pixel in 16.16 steps from half a step in, for the whole
        // copy; only the rows and columns inside the clip are drawn. On
        // opaque pixels the blend leaves the (tinted) source pixel, as SDL's
        // unblended copy does.
        thread_local std::vector<int> columns;
        thread_local std::vector<uint32_t> sampled;
        const size_t count = static_cast<size_t>(area.w);
        columns.resize(count);
        sampled.resize(count);
        const uint64_t stepX = (static_cast<uint64_t>(source.w) << 16) / static_cast<uint64_t>(w);
        const uint64_t stepY = (static_cast<uint64_t>(source.h) << 16) / static_cast<uint64_t>(h);
        uint64_t position = stepX / 2 + stepX * static_cast<uint64_t>(area.x - x);
        for (size_t i = 0; i < count; ++i, position += stepX) columns[i] = static_cast<int>(position >> 16);
        position = stepY / 2 + stepY * static_cast<uint64_t>(area.y - y);
        // Scaled one way only (a background stretched up or down): whole rows.
        const bool sameColumns = stepX == (uint64_t{1} << 16);
        const auto blend = [&](const uint32_t* from, uint32_t* d) {
            if (cover && modulation.IsNone())
                std::memcpy(d, from, count * 4);
            else if (pastTheEdge && modulation.IsNone())
                softblend::PixelAlphaRow(from, d, count);
            else
                softblend::ModulatedBlendRow(from, d, count, modulation);
        };
        for (int row = area.y; row < area.y + area.h; ++row, position += stepY) {
            const uint32_t* s = sourceRow(source.y + static_cast<int>(position >> 16)) + source.x;
            uint32_t* d = targetRow(row) + area.x;
            if (sameColumns) {
                blend(s + (area.x - x), d);
                continue;
            }
            if (cover && modulation.IsNone()) {
                for (size_t i = 0; i < count; ++i) d[i] = s[columns[i]];
                continue;
            }
            for (size_t i = 0; i < count; ++i) sampled[i] = s[columns[i]];
            blend(sampled.data(), d);
        }
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    SDL_UnlockTexture(texture);
    return true;
}

void RenderDevice::ExecFill(const SDL_FRect& rect, SDL_Color c, bool blend) {
    Flush();
    if (software_) {
        // The whole pixels SDL fills: the corner truncated, at least one each way.
        const SDL_Rect area{static_cast<int>(rect.x), static_cast<int>(rect.y), std::max(static_cast<int>(rect.w), 1),
                            std::max(static_cast<int>(rect.h), 1)};
        if (blend ? BlendFillOnSurface(renderer_, DirectTarget(), rect, c)
                  : FillOnSurface(renderer_, DirectTarget(), area, c)) {
            ++drawCalls_;
            return;
        }
    }
    SDL_SetRenderDrawBlendMode(renderer_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &rect);
    ++drawCalls_;
}

void RenderDevice::ExecClear(SDL_Color c) {
    // SDL clears the whole target whatever the clip.
    if (SDL_Surface* target = DirectTarget()) {
        Flush();
        const SDL_Rect whole{0, 0, target->w, target->h};
        SDL_Rect clip;
        const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
        if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
        SDL_RenderSetClipRect(renderer_, nullptr);
        const bool cleared = FillOnSurface(renderer_, target, whole, c);
        SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
        if (cleared) return;
    }
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void RenderDevice::ExecClip(const SDL_Rect* rect) {
    Flush();
    SDL_RenderSetClipRect(renderer_, rect);
}

void RenderDevice::FillRectBlend(const Rect& r, Color color, bool blend) {
    if (clipEmpty_ || r.IsEmpty()) return;
    SDL_Color c = ToSdl(color);
    SDL_FRect rect{r.x, static_cast<float>(height_) - r.YMax(), r.width, r.height};
    if (recording_) {
        Command command;
        command.kind = Command::Kind::Fill;
        command.flag = blend;
        command.r = c.r, command.g = c.g, command.b = c.b, command.a = c.a;
        command.x = rect.x, command.y = rect.y, command.w = rect.w, command.h = rect.h;
        current_.commands.push_back(command);
        current_.textures.push_back(nullptr);
        return;
    }
    ExecFill(rect, c, blend);
}

void RenderDevice::FillRect(const Rect& r, Color color) { FillRectBlend(r, color, true); }
void RenderDevice::ClearRect(const Rect& r, Color color) { FillRectBlend(r, color, false); }

namespace {

// A quad whose corners (lower-left, lower-right, upper-right, upper-left
// order) form a rectangle on the screen and whose texture coordinates form an
// axis-aligned rectangle: it can be drawn as a (rotated, flipped) copy, which
// the renderers do much faster than general triangles.
struct RectCopy {
    SDL_Rect source;
    SDL_FRect destination;
    double angle = 0.0;
    int flip = SDL_FLIP_NONE;
};

// The copy's destination with a negative width when mirrored left to right
// and a negative height when upside down (how kept scaled copies are keyed).
SDL_FRect SignedDestination(const RectCopy& copy) {
    SDL_FRect d = copy.destination;
    if (copy.flip & SDL_FLIP_HORIZONTAL) d.w = -d.w;
    if (copy.flip & SDL_FLIP_VERTICAL) d.h = -d.h;
    return d;
}

bool SameColor(const Color& a, const Color& b) { return a == b; }

bool AsRectCopy(const ScreenVertex* v, int imageWidth, int imageHeight, float targetHeight, RectCopy& out) {
    if (!SameColor(v[0].color, v[1].color) || !SameColor(v[0].color, v[2].color) ||
        !SameColor(v[0].color, v[3].color))
        return false;
    Vec2 e1 = v[1].position - v[0].position;  // along u
    Vec2 e3 = v[3].position - v[0].position;  // along v
    Vec2 diagonal = v[2].position - v[0].position;
    float l1 = e1.Length(), l3 = e3.Length();
    if (l1 < 1e-3f || l3 < 1e-3f) return false;
    if (std::fabs(Vec2::Dot(e1, e3)) > 1e-3f * l1 * l3) return false;  // not a rectangle
    if ((diagonal - e1 - e3).LengthSquared() > 1e-4f) return false;
    // Texture rectangle: u changes only along e1, v only along e3.
    if (v[1].uv.y != v[0].uv.y || v[3].uv.x != v[0].uv.x || v[2].uv.x != v[1].uv.x || v[2].uv.y != v[3].uv.y)
        return false;
    float u0 = v[0].uv.x, u1 = v[1].uv.x;
    float vBottom = v[0].uv.y, vTop = v[3].uv.y;
    float w = static_cast<float>(imageWidth), h = static_cast<float>(imageHeight);
    int flip = SDL_FLIP_NONE;
    if (u1 < u0) {
        std::swap(u0, u1);
        flip ^= SDL_FLIP_HORIZONTAL;
    }
    // Image rows run downwards: the quad's top should show the smaller v.
    if (vTop > vBottom) {
        std::swap(vTop, vBottom);
        flip ^= SDL_FLIP_VERTICAL;
    }
    // A mirrored quad (e3 clockwise from e1) is an unmirrored one turned the
    // other way with its u axis reversed.
    float cross = e1.x * e3.y - e1.y * e3.x;
    Vec2 right = e1;
    if (cross < 0.0f) {
        right = -e1;
        flip ^= SDL_FLIP_HORIZONTAL;
    }
    int sx0 = static_cast<int>(std::lround(u0 * w)), sx1 = static_cast<int>(std::lround(u1 * w));
    int sy0 = static_cast<int>(std::lround(vTop * h)), sy1 = static_cast<int>(std::lround(vBottom * h));
    if (sx1 <= sx0 || sy1 <= sy0) return false;
    out.source = {sx0, sy0, sx1 - sx0, sy1 - sy0};
    Vec2 center = v[0].position + diagonal * 0.5f;
    float cy = targetHeight - center.y;
    out.destination = {center.x - l1 * 0.5f, cy - l3 * 0.5f, l1, l3};
    // Screen y grows upwards here and downwards for SDL: a counter-clockwise
    // turn here is a negative SDL angle.
    double degrees = std::atan2(right.y, right.x) * 180.0 / 3.14159265358979323846;
    out.angle = -degrees;
    if (std::fabs(out.angle) < 1e-3) out.angle = 0.0;
    // A half turn is both flips (an upside-down sprite comes here mirrored
    // and turned): drawn unturned, it lands on whole pixels like the rest.
    if (std::fabs(std::fabs(out.angle) - 180.0) < 1e-3) {
        out.angle = 0.0;
        flip ^= SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL;
    }
    out.flip = flip;
    // Unturned copies land on whole pixels, each edge rounded on its own, so
    // that pieces meeting at a fractional edge (the parts of a sliced bar, a
    // picture scaled to just under the frame) neither leave a gap nor overlap.
    if (out.angle == 0.0) {
        const float x0 = std::round(out.destination.x), x1 = std::round(out.destination.x + out.destination.w);
        const float y0 = std::round(out.destination.y), y1 = std::round(out.destination.y + out.destination.h);
        if (x1 > x0 && y1 > y0) out.destination = {x0, y0, x1 - x0, y1 - y0};
    }
    return true;
}

// Whether two lists of textured quads of the same picture draw the same
// pixels although their corners differ: every quad a rectangle copy (drawn
// as one by ExecTriangles) with the same part of the picture, the same
// destination, turn, mirroring and colour as SDL gets them. A sprite that
// drifts by less than a pixel a frame lands on the same whole pixels.
bool SameCopies(std::span<const ScreenVertex> a, std::span<const ScreenVertex> b, std::span<const int> indices,
                int imageWidth, int imageHeight, float targetHeight) {
    if (a.size() != b.size() || a.empty() || a.size() % 4 != 0 || indices.size() != a.size() / 4 * 6) return false;
    for (size_t q = 0; q < a.size() / 4; ++q) {
        if (!IsQuad(indices, q)) return false;
        RectCopy x, y;
        if (!AsRectCopy(a.data() + q * 4, imageWidth, imageHeight, targetHeight, x) ||
            !AsRectCopy(b.data() + q * 4, imageWidth, imageHeight, targetHeight, y))
            return false;
        const SDL_Color cx = ToSdl(a[q * 4].color), cy = ToSdl(b[q * 4].color);
        if (!SDL_RectEquals(&x.source, &y.source) || x.destination.x != y.destination.x ||
            x.destination.y != y.destination.y || x.destination.w != y.destination.w ||
            x.destination.h != y.destination.h || x.angle != y.angle || x.flip != y.flip || cx.r != cy.r ||
            cx.g != cy.g || cx.b != cy.b || cx.a != cy.a)
            return false;
    }
    return true;
}

}  // namespace

void RenderDevice::DrawTriangles(const Image* image, std::span<const ScreenVertex> vertices,
                                 std::span<const int> indices) {
    if (clipEmpty_ || vertices.empty() || indices.size() < 3) return;
    const CachedTexture* cached = image ? CachedFor(*image) : nullptr;
    SDL_Texture* texture = cached ? cached->texture : nullptr;
    if (image && !texture) return;
    const int imageWidth = image ? image->Width() : 0, imageHeight = image ? image->Height() : 0;
    const bool opaque = cached && cached->opaque;
    if (!recording_) {
        ExecTriangles(texture, imageWidth, imageHeight, opaque, vertices, indices);
        return;
    }
    Command c;
    c.kind = Command::Kind::Triangles;
    c.imageId = image ? image->Id() : 0;
    c.imageWidth = imageWidth;
    c.imageHeight = imageHeight;
    c.opaque = opaque;
    c.firstVertex = static_cast<uint32_t>(current_.vertices.size());
    c.vertexCount = static_cast<uint32_t>(vertices.size());
    c.firstIndex = static_cast<uint32_t>(current_.indices.size());
    c.indexCount = static_cast<uint32_t>(indices.size());
    current_.vertices.insert(current_.vertices.end(), vertices.begin(), vertices.end());
    current_.indices.insert(current_.indices.end(), indices.begin(), indices.end());
    current_.commands.push_back(c);
    current_.textures.push_back(texture);
}

void RenderDevice::ExecTriangles(SDL_Texture* texture, int imageWidth, int imageHeight, bool opaque,
                                 std::span<const ScreenVertex> vertices, std::span<const int> indices) {
    const float h = static_cast<float>(height_);

    // Quad lists (four corners, then the two triangles 0-1-2 and 0-2-3 of
    // each) go through rectangle copies where they can.
    thread_local std::vector<int> rest;
    rest.clear();
    bool quadList = texture && vertices.size() % 4 == 0 && indices.size() == vertices.size() / 4 * 6;
    for (size_t q = 0; quadList && q < vertices.size() / 4; ++q) {
        if (!IsQuad(indices, q)) quadList = false;
    }
    if (quadList) {
        for (size_t q = 0; q < vertices.size() / 4; ++q) {
            RectCopy copy;
            if (AsRectCopy(vertices.data() + q * 4, imageWidth, imageHeight, h, copy)) {
                Flush();  // what was batched before draws first
                SDL_Color c = ToSdl(vertices[q * 4].color);
                SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(texture, c.a);
                // An opaque image drawn at full alpha covers what is below:
                // a plain copy gives the same pixels without blending them.
                // A part of a picture that is opaque counts too, for plain
                // copies in the software renderer (which samples only inside
                // the part; SDL turns and mirrors an unblended picture through
                // a mask of its own).
                const bool plain = copy.angle == 0.0 && copy.flip == SDL_FLIP_NONE;
                const bool cover = c.a == 255 && (opaque || (plain && software_ && RegionOpaque(texture, copy.source)));
                SDL_SetTextureBlendMode(texture, cover ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_Texture* scaled =
                    copy.angle == 0.0 ? ScaledFor(texture, copy.source, SignedDestination(copy)) : nullptr;
                if (scaled) {
                    SDL_SetTextureColorMod(scaled, c.r, c.g, c.b);
                    SDL_SetTextureAlphaMod(scaled, c.a);
                    SDL_SetTextureBlendMode(scaled, cover ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                    const SDL_Rect whole{0, 0, static_cast<int>(copy.destination.w), static_cast<int>(copy.destination.h)};
                    if (!BlendCopy(scaled, whole, copy.destination, c, cover))
                        SDL_RenderCopyF(renderer_, scaled, &whole, &copy.destination);
                } else if (plain) {
                    if (!BlendCopy(texture, copy.source, copy.destination, c, cover))
                        SDL_RenderCopyF(renderer_, texture, &copy.source, &copy.destination);
                } else
                    SDL_RenderCopyExF(renderer_, texture, &copy.source, &copy.destination, copy.angle, nullptr,
                                      static_cast<SDL_RendererFlip>(copy.flip));
                ++drawCalls_;
            } else {
                rest.insert(rest.end(), indices.begin() + q * 6, indices.begin() + q * 6 + 6);
            }
        }
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        if (rest.empty()) return;
        indices = rest;
    }

    // A lone untextured quad on whole pixels (a popup's veil) is blended
    // straight onto the software target, with the pixels SDL would give.
    SDL_Rect veil;
    SDL_Color veilColour;
    if (!texture && software_ && AsVeil(vertices, indices, h, veil, veilColour)) {
        Flush();
        if (BlendQuadOnSurface(renderer_, DirectTarget(), veil, veilColour)) {
            ++drawCalls_;
            return;
        }
    }

    // Into the batch (SDL_Vertex: position with a top-left origin, colour,
    // texture coordinates).
    if (batching_ && batchTexture_ != texture) Flush();
    batching_ = true;
    batchTexture_ = texture;
    const int base = static_cast<int>(batchVertices_.size());
    for (const ScreenVertex& v : vertices) {
        SDL_Vertex out;
        out.position = {v.position.x, h - v.position.y};
        out.color = ToSdl(v.color);
        out.tex_coord = {v.uv.x, v.uv.y};
        batchVertices_.push_back(out);
    }
    size_t count = indices.size() - indices.size() % 3;
    for (size_t i = 0; i < count; ++i) batchIndices_.push_back(base + indices[i]);
}

void RenderDevice::DrawQuad(const Image* image, const std::array<Vec2, 4>& corners, const Rect& uv, Color color) {
    ScreenVertex v[4] = {
        {corners[0], {uv.x, uv.y + uv.height}, color},
        {corners[1], {uv.x + uv.width, uv.y + uv.height}, color},
        {corners[2], {uv.x + uv.width, uv.y}, color},
        {corners[3], {uv.x, uv.y}, color},
    };
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    DrawTriangles(image, v, kIndices);
}

void RenderDevice::PushClip(const Rect& r) {
    Rect clip = r;
    if (!clips_.empty()) clip = Rect::Intersection(clips_.back(), r);
    clips_.push_back(clip);
    ApplyClip();
}

void RenderDevice::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

std::optional<Rect> RenderDevice::CurrentClip() const {
    if (clips_.empty()) return std::nullopt;
    return clips_.back();
}

void RenderDevice::ApplyClip() {
    clipEmpty_ = false;
    auto setClip = [&](const SDL_Rect* rect) {
        if (!recording_) {
            ExecClip(rect);
            return;
        }
        Command c;
        c.kind = Command::Kind::Clip;
        c.flag = rect != nullptr;
        if (rect) c.x = rect->x, c.y = rect->y, c.w = rect->w, c.h = rect->h;
        current_.commands.push_back(c);
        current_.textures.push_back(nullptr);
    };
    if (clips_.empty()) {
        setClip(nullptr);
        return;
    }
    const Rect& c = clips_.back();
    int x0 = static_cast<int>(std::lround(c.x));
    int x1 = static_cast<int>(std::lround(c.XMax()));
    int yTop = static_cast<int>(std::lround(static_cast<float>(height_) - c.YMax()));
    int yBottom = static_cast<int>(std::lround(static_cast<float>(height_) - c.y));
    x0 = std::clamp(x0, 0, width_);
    x1 = std::clamp(x1, 0, width_);
    yTop = std::clamp(yTop, 0, height_);
    yBottom = std::clamp(yBottom, 0, height_);
    if (x1 <= x0 || yBottom <= yTop) {
        if (!recording_) Flush();
        clipEmpty_ = true;
        return;
    }
    SDL_Rect rect{x0, yTop, x1 - x0, yBottom - yTop};
    setClip(&rect);
}

void RenderDevice::Replay(const FrameList& list) {
    drawCalls_ = 0;
    SDL_RenderSetClipRect(renderer_, nullptr);
    for (size_t i = 0; i < list.commands.size(); ++i) {
        const Command& c = list.commands[i];
        switch (c.kind) {
            case Command::Kind::Clear: ExecClear({c.r, c.g, c.b, c.a}); break;
            case Command::Kind::Fill: ExecFill({c.x, c.y, c.w, c.h}, {c.r, c.g, c.b, c.a}, c.flag); break;
            case Command::Kind::Clip: {
                SDL_Rect rect{static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(c.w),
                              static_cast<int>(c.h)};
                ExecClip(c.flag ? &rect : nullptr);
                break;
            }
            case Command::Kind::Triangles:
                ExecTriangles(list.textures[i], c.imageWidth, c.imageHeight, c.opaque,
                              std::span(list.vertices).subspan(c.firstVertex, c.vertexCount),
                              std::span(list.indices).subspan(c.firstIndex, c.indexCount));
                break;
        }
    }
    Flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

namespace {

// Whole SDL pixels (top-left origin) that cover a float box, with a margin
// for SDL's rounding, limited to the target.
SDL_Rect PixelBox(float x0, float y0, float x1, float y1, int width, int height) {
    constexpr int kMargin = 2;
    const int left = std::max(0, static_cast<int>(std::floor(x0)) - kMargin);
    const int top = std::max(0, static_cast<int>(std::floor(y0)) - kMargin);
    const int right = std::min(width, static_cast<int>(std::ceil(x1)) + kMargin);
    const int bottom = std::min(height, static_cast<int>(std::ceil(y1)) + kMargin);
    if (right <= left || bottom <= top) return {0, 0, 0, 0};
    return {left, top, right - left, bottom - top};
}

// PixelBox of the vertices (bottom-left origin; not empty).
SDL_Rect VerticesBox(std::span<const ScreenVertex> vertices, int width, int height) {
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (const ScreenVertex& v : vertices) {
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    const float h = static_cast<float>(height);
    return PixelBox(x0, h - y1, x1, h - y0, width, height);
}

bool Meets(const SDL_Rect& a, const SDL_Rect& b) {
    return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
           b.y < a.y + a.h;
}

bool Inside(const SDL_Rect& inner, const SDL_Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

void Grow(SDL_Rect& area, const SDL_Rect& box) {
    if (box.w <= 0 || box.h <= 0) return;
    if (area.w <= 0 || area.h <= 0) {
        area = box;
        return;
    }
    const int right = std::max(area.x + area.w, box.x + box.w), bottom = std::max(area.y + area.h, box.y + box.h);
    area.x = std::min(area.x, box.x);
    area.y = std::min(area.y, box.y);
    area.w = right - area.x;
    area.h = bottom - area.y;
}

}  // namespace

bool RenderDevice::ChangedAreas(std::vector<SDL_Rect>& areas, std::vector<SDL_Rect>& boxes) {
    areas.clear();
    const FrameList& now = current_;
    const FrameList& before = shown_;
    if (now.commands.size() != before.commands.size()) return false;
    const float h = static_cast<float>(height_);
    // Where a draw can put pixels, and whether a clip through it leaves the
    // rest of its pixels as they were. Cut exactly: fills; unturned,
    // unmirrored copies at 1:1 or reaching past the target's edge (which SDL
    // scales whole first); copies whose scaled picture is kept (drawn as
    // plain copies of it); scaled copies at whole pixels wholly inside the
    // target and their own clip, when the device scales them itself; a
    // popup's veil. SDL scales, turns and rasterises anything else from the
    // clipped rectangle, so those must be drawn whole or not at all.
    struct Reach {
        SDL_Rect box{0, 0, 0, 0};
        bool cutsExactly = false;
    };
    const bool drawsDirectly = DrawsDirectly();
    const bool scalesDirectly = drawsDirectly && texturePixelsReadable_;
    std::optional<SDL_Rect> ownClip;  // the frame's own clip at the draw
    auto reach = [&](const FrameList& list, size_t i) {
        const Command& c = list.commands[i];
        Reach r;
        if (c.kind == Command::Kind::Fill) {
            r.box = PixelBox(c.x, c.y, c.x + std::max(c.w, 1.0f), c.y + std::max(c.h, 1.0f), width_, height_);
            r.cutsExactly = true;
            return r;
        }
        const auto vertices = std::span(list.vertices).subspan(c.firstVertex, c.vertexCount);
        if (vertices.empty()) return r;
        r.box = VerticesBox(vertices, width_, height_);
        const auto indices = std::span(list.indices).subspan(c.firstIndex, c.indexCount);
        // A popup's veil: a lone one-colour quad on whole pixels, blended by
        // the device itself.
        if (c.imageId == 0) {
            SDL_Rect area;
            SDL_Color colour;
            r.cutsExactly = drawsDirectly && AsVeil(vertices, indices, h, area, colour);
            return r;
        }
        // Copies: every quad a copy of a rectangle of the image (see below).
        if (c.vertexCount % 4 != 0 || c.indexCount != c.vertexCount / 4 * 6) return r;
        for (size_t q = 0; q < vertices.size() / 4; ++q) {
            if (!IsQuad(indices, q)) return r;
            RectCopy copy;
            if (!AsRectCopy(vertices.data() + q * 4, c.imageWidth, c.imageHeight, h, copy)) return r;
            const SDL_FRect& d = copy.destination;
            if (copy.angle != 0.0) return r;
            if (HoldsScaled(list.textures[i], copy.source, SignedDestination(copy))) continue;
            if (copy.flip != SDL_FLIP_NONE) return r;
            // The whole pixels SDL copies into: the corner and size truncated.
            // A 1:1 copy, and a scaled one past the target's edge (scaled
            // whole, then copied 1:1), are cut exactly by any clip.
            const SDL_Rect to{static_cast<int>(d.x), static_cast<int>(d.y), static_cast<int>(d.w),
                              static_cast<int>(d.h)};
            if (to.w == copy.source.w && to.h == copy.source.h) continue;
            SDL_Rect under{0, 0, width_, height_}, inside;
            if (!SDL_IntersectRect(&to, &under, &inside) || !SDL_RectEquals(&inside, &to)) continue;
            // Scaled inside the target: only as the device scales it itself.
            if (!scalesDirectly || d.x != std::floor(d.x) || d.y != std::floor(d.y) || d.w != std::floor(d.w) ||
                d.h != std::floor(d.h))
                return r;
            if (ownClip && (!SDL_IntersectRect(&to, &*ownClip, &inside) || !SDL_RectEquals(&inside, &to))) return r;
        }
        r.cutsExactly = true;
        return r;
    };

    thread_local std::vector<Reach> reaches;
    reaches.assign(now.commands.size(), Reach{});
    for (size_t i = 0; i < now.commands.size(); ++i) {
        const Command& a = now.commands[i];
        const Command& b = before.commands[i];
        if (a.kind != b.kind) return false;
        if (a.kind == Command::Kind::Clear || a.kind == Command::Kind::Clip) {
            if (!(a == b)) return false;  // a changed clip or clear: all of it
            if (a.kind == Command::Kind::Clip)
                ownClip = a.flag ? std::optional<SDL_Rect>(SDL_Rect{static_cast<int>(a.x), static_cast<int>(a.y),
                                                                    static_cast<int>(a.w), static_cast<int>(a.h)})
                                 : std::nullopt;
            continue;
        }
        reaches[i] = reach(now, i);
        Command aa = a, bb = b;  // the same draw, wherever its data sits in the lists
        aa.firstVertex = bb.firstVertex = 0;
        aa.firstIndex = bb.firstIndex = 0;
        bool same = aa == bb && now.textures[i] == before.textures[i];
        if (same && a.kind == Command::Kind::Triangles) {
            const auto vertices = std::span(now.vertices).subspan(a.firstVertex, a.vertexCount);
            const auto verticesBefore = std::span(before.vertices).subspan(b.firstVertex, b.vertexCount);
            const auto indices = std::span(now.indices).subspan(a.firstIndex, a.indexCount);
            same = std::equal(indices.begin(), indices.end(), before.indices.begin() + b.firstIndex);
            if (same && std::memcmp(vertices.data(), verticesBefore.data(), a.vertexCount * sizeof(ScreenVertex)) != 0)
                same = a.imageId != 0 && SameCopies(vertices, verticesBefore, indices, a.imageWidth, a.imageHeight, h);
        }
        if (same) continue;
        for (const SDL_Rect& box : {reaches[i].box, reach(before, i).box})
            if (box.w > 0 && box.h > 0) areas.push_back(box);
    }
    boxes.resize(reaches.size());
    for (size_t i = 0; i < reaches.size(); ++i) boxes[i] = reaches[i].box;
    if (areas.empty()) return true;
    // Overlapping parts become one (no pixel is drawn twice); each part is
    // widened until no draw that must stay whole is cut; again until neither
    // changes anything. Many small parts left apart become their bounding box.
    constexpr size_t kMaxParts = 32;
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = 0; i < areas.size(); ++i)
            for (size_t j = i + 1; j < areas.size();) {
                if (Meets(areas[i], areas[j])) {
                    Grow(areas[i], areas[j]);
                    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                    changed = true;
                    j = i + 1;
                } else {
                    ++j;
                }
            }
        if (areas.size() > kMaxParts) {
            SDL_Rect all{0, 0, 0, 0};
            for (const SDL_Rect& a : areas) Grow(all, a);
            areas.assign(1, all);
        }
        for (SDL_Rect& area : areas)
            for (const Reach& r : reaches) {
                if (r.cutsExactly || !Meets(r.box, area) || Inside(r.box, area)) continue;
                Grow(area, r.box);
                changed = true;
            }
    }
    // Most of the frame: drawing all of it costs no more.
    int64_t pixels = 0;
    for (const SDL_Rect& a : areas) pixels += static_cast<int64_t>(a.w) * a.h;
    return pixels * 2 < static_cast<int64_t>(width_) * height_;
}

bool RenderDevice::CoveredAfter(const FrameList& list, size_t index, const SDL_Rect& area) {
    const float h = static_cast<float>(height_);
    // Only opaque plain copies at full alpha, which replace every pixel of
    // their rectangle whatever was there, until one holds all of the area.
    for (size_t i = index + 1; i < list.commands.size(); ++i) {
        const Command& c = list.commands[i];
        if (c.kind == Command::Kind::Clip && !c.flag) continue;
        if (c.kind != Command::Kind::Triangles || !c.opaque || c.imageId == 0 || c.vertexCount == 0 ||
            c.vertexCount % 4 != 0 || c.indexCount != c.vertexCount / 4 * 6)
            return false;
        const auto vertices = std::span(list.vertices).subspan(c.firstVertex, c.vertexCount);
        const auto indices = std::span(list.indices).subspan(c.firstIndex, c.indexCount);
        bool holds = false;
        for (size_t q = 0; q < vertices.size() / 4; ++q) {
            if (!IsQuad(indices, q)) return false;
            RectCopy copy;
            if (!AsRectCopy(vertices.data() + q * 4, c.imageWidth, c.imageHeight, h, copy) || copy.angle != 0.0 ||
                ToSdl(vertices[q * 4].color).a != 255)
                return false;
            // A mirrored copy counts once its scaled, mirrored picture is kept
            // (then it is a plain copy of that).
            if (copy.flip != SDL_FLIP_NONE && !KeptScaled(list.textures[i], copy.source, SignedDestination(copy)))
                return false;
            // The whole pixels SDL copies into: the corner and size truncated.
            const SDL_Rect into{static_cast<int>(copy.destination.x), static_cast<int>(copy.destination.y),
                                static_cast<int>(copy.destination.w), static_cast<int>(copy.destination.h)};
            SDL_Rect inside;
            holds = holds || (SDL_IntersectRect(&area, &into, &inside) && SDL_RectEquals(&inside, &area));
        }
        if (holds) return true;
    }
    return false;
}

void RenderDevice::ReplayAreas(const FrameList& list, std::span<const SDL_Rect> areas,
                               std::span<const SDL_Rect> boxes) {
    for (const SDL_Rect& area : areas) ReplayArea(list, area, boxes);
}

void RenderDevice::ReplayArea(const FrameList& list, const SDL_Rect& area, std::span<const SDL_Rect> boxes) {
    drawCalls_ = 0;
    SDL_RenderSetClipRect(renderer_, &area);
    bool clipEmpty = false;
    replayingArea_ = true;
    areaHasOwnClip_ = false;
    for (size_t i = 0; i < list.commands.size(); ++i) {
        const Command& c = list.commands[i];
        switch (c.kind) {
            case Command::Kind::Clear: {
                // SDL clears the whole target whatever the clip: an unblended
                // fill of the area gives the same pixels there. Not needed
                // where opaque pictures replace all of the area anyway.
                const SDL_FRect rect{static_cast<float>(area.x), static_cast<float>(area.y),
                                     static_cast<float>(area.w), static_cast<float>(area.h)};
                if (!clipEmpty && !CoveredAfter(list, i, area)) ExecFill(rect, {c.r, c.g, c.b, c.a}, false);
                break;
            }
            case Command::Kind::Fill: {
                // (A camera clearing its view, covered by opaque pictures, the same.)
                if (!clipEmpty && Meets(boxes[i], area) && (c.flag || !CoveredAfter(list, i, area)))
                    ExecFill({c.x, c.y, c.w, c.h}, {c.r, c.g, c.b, c.a}, c.flag);
                break;
            }
            case Command::Kind::Clip: {
                SDL_Rect rect = area;
                if (c.flag) {
                    const SDL_Rect own{static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(c.w),
                                       static_cast<int>(c.h)};
                    // (SDL takes an empty rectangle for no clip at all.)
                    clipEmpty = !SDL_IntersectRect(&own, &area, &rect);
                    areaHasOwnClip_ = true;
                    areaOwnClip_[0] = own.x, areaOwnClip_[1] = own.y, areaOwnClip_[2] = own.w, areaOwnClip_[3] = own.h;
                } else {
                    clipEmpty = false;
                    areaHasOwnClip_ = false;
                }
                if (!clipEmpty) ExecClip(&rect);
                break;
            }
            case Command::Kind::Triangles: {
                if (clipEmpty || c.vertexCount == 0 || !Meets(boxes[i], area)) break;
                const auto vertices = std::span(list.vertices).subspan(c.firstVertex, c.vertexCount);
                ExecTriangles(list.textures[i], c.imageWidth, c.imageHeight, c.opaque, vertices,
                              std::span(list.indices).subspan(c.firstIndex, c.indexCount));
                break;
            }
        }
    }
    Flush();
    replayingArea_ = false;
    areaHasOwnClip_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
}

bool RenderDevice::WindowIsOneToOne() const {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    return outW == width_ && outH == height_;
}

bool RenderDevice::Present() {
    Flush();
    if (!recording_) return false;
    if (!invalidated_ && current_.SameDraws(shown_)) {
        ++framesSkipped_;
        surfaceHoldsCurrent_ = surface_ != nullptr;
        return false;
    }
    // SDL's software renderer onto a target that keeps its pixels from the
    // frame shown last (a headless surface, the window's own surface at
    // 1:1): only the part that changed is drawn again.
    const bool keepsPixels = software_ && (!window_ || WindowIsOneToOne());
    thread_local std::vector<SDL_Rect> areas, boxes;
    const bool inPart = keepsPixels && !invalidated_ && ChangedAreas(areas, boxes);
    invalidated_ = false;
    if (inPart && areas.empty()) {
        // The lists differ only in how they are laid out: the same pixels.
        ++framesSkipped_;
        shown_ = current_;
        surfaceHoldsCurrent_ = surface_ != nullptr;
        return false;
    }
    if (!window_) {
        if (inPart)
            ReplayAreas(current_, areas, boxes);
        else
            Replay(current_);
        surfaceHoldsCurrent_ = true;
    } else if (WindowIsOneToOne()) {
        // Straight onto the window: no frame texture, no full-frame copy.
        SDL_SetRenderTarget(renderer_, nullptr);
        if (inPart) {
            ReplayAreas(current_, areas, boxes);
            // Only the parts drawn again go to the screen (SDL's software
            // present sends the window's whole surface).
            SDL_RenderFlush(renderer_);
            if (SDL_UpdateWindowSurfaceRects(window_, areas.data(), static_cast<int>(areas.size())) != 0)
                SDL_RenderPresent(renderer_);
        } else {
            Replay(current_);
            SDL_RenderPresent(renderer_);
        }
    } else {
        if (!frame_ && !MakeFrameTarget()) return false;
        SDL_SetRenderTarget(renderer_, frame_);
        Replay(current_);
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        int outW = 0, outH = 0;
        SDL_GetRendererOutputSize(renderer_, &outW, &outH);
        // Letterbox: the largest rectangle of the frame's aspect that fits.
        double scale = std::min(static_cast<double>(outW) / width_, static_cast<double>(outH) / height_);
        int w = std::max(1, static_cast<int>(std::lround(width_ * scale)));
        int h = std::max(1, static_cast<int>(std::lround(height_ * scale)));
        SDL_Rect dst{(outW - w) / 2, (outH - h) / 2, w, h};
        SDL_RenderCopy(renderer_, frame_, nullptr, &dst);
        SDL_RenderPresent(renderer_);
    }
    shown_ = current_;
    ++framesPresented_;
    if (inPart) ++framesInPart_;
    return true;
}

std::shared_ptr<Image> RenderDevice::ReadFrame() {
    Flush();
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    if (surface_) {
        if (recording_ && !surfaceHoldsCurrent_) {
            Replay(current_);
            // The surface no longer holds the frame shown last.
            surfaceHoldsCurrent_ = true;
            invalidated_ = true;
        }
        SDL_ConvertPixels(width_, height_, surface_->format->format, surface_->pixels, surface_->pitch,
                          SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch);
    } else {
        // The window's back buffer is not kept: draw the frame again into
        // the frame texture and read that.
        if (!frame_ && !MakeFrameTarget()) {
            SDL_FreeSurface(out);
            return nullptr;
        }
        SDL_SetRenderTarget(renderer_, frame_);
        Replay(current_);
        const int failed = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch);
        SDL_SetRenderTarget(renderer_, nullptr);
        if (failed != 0) {
            Log::Error(std::string("Could not read the frame: ") + SDL_GetError());
            SDL_FreeSurface(out);
            return nullptr;
        }
    }
    // The frame is opaque; keep alpha from showing the cleared alpha channel.
    auto* p = static_cast<uint8_t*>(out->pixels);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) p[static_cast<size_t>(y) * out->pitch + x * 4 + 3] = 255;
    return Image::Adopt(out);
}

Color32 RenderDevice::PixelAt(int x, int y) {
    Flush();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    int row = height_ - 1 - y;
    if (surface_ && !recording_) {
        const uint8_t* p = static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(row) * surface_->pitch +
                           static_cast<size_t>(x) * 4;
        Uint32 pixel = *reinterpret_cast<const Uint32*>(p);
        Uint8 r, g, b, a;
        SDL_GetRGBA(pixel, surface_->format, &r, &g, &b, &a);
        return {r, g, b, 255};
    }
    auto frame = ReadFrame();
    if (!frame) return {};
    Color32 c = frame->PixelAt(x, row);
    return {c.r, c.g, c.b, 255};
}

bool RenderDevice::SavePng(const std::string& path) {
    auto frame = ReadFrame();
    if (!frame) return false;
    return frame->SavePng(path);
}

}  // namespace engine
