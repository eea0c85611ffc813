#include "engine/render/RenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr Uint32 kTargetFormat = SDL_PIXELFORMAT_ARGB8888;

Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

}  // namespace

std::unique_ptr<RenderDevice> RenderDevice::CreateHeadless(int width, int height) {
    std::unique_ptr<RenderDevice> device(new RenderDevice());
    device->width_ = std::max(1, width);
    device->height_ = std::max(1, height);
    device->surface_ = SDL_CreateRGBSurfaceWithFormat(0, device->width_, device->height_, 32, kTargetFormat);
    if (!device->surface_) {
        Log::Error(std::string("Could not make the headless frame: ") + SDL_GetError());
        return nullptr;
    }
    device->renderer_ = SDL_CreateSoftwareRenderer(device->surface_);
    if (!device->renderer_) {
        Log::Error(std::string("Could not make the software renderer: ") + SDL_GetError());
        return nullptr;
    }
    return device;
}

std::unique_ptr<RenderDevice> RenderDevice::CreateForWindow(SDL_Window* window, int width, int height) {
    if (!window) return nullptr;
    std::unique_ptr<RenderDevice> device(new RenderDevice());
    device->window_ = window;
    device->width_ = std::max(1, width);
    device->height_ = std::max(1, height);
    device->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE |
                                                           SDL_RENDERER_PRESENTVSYNC);
    if (!device->renderer_) device->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!device->renderer_) {
        Log::Error(std::string("Could not make the window renderer: ") + SDL_GetError());
        return nullptr;
    }
    if (!device->MakeFrameTarget()) return nullptr;
    return device;
}

RenderDevice::~RenderDevice() {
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
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == width_ && height == height_) return true;
    width_ = width;
    height_ = height;
    clips_.clear();
    if (window_) return MakeFrameTarget();
    // Headless: a new surface needs a new software renderer (and textures).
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
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* RenderDevice::TextureFor(const Image& image) {
    auto it = textures_.find(image.Id());
    if (it != textures_.end()) return it->second.texture;
    SDL_Surface* src = image.Surface();
    if (!src || image.Width() <= 0 || image.Height() <= 0) return nullptr;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, kTargetFormat, SDL_TEXTUREACCESS_STATIC, image.Width(), image.Height());
    if (!texture) {
        Log::Error(std::string("Could not make a texture: ") + SDL_GetError());
        return nullptr;
    }
    int pitch = image.Width() * 4;
    scratchPixels_.resize(static_cast<size_t>(pitch) * image.Height());
    SDL_ConvertPixels(image.Width(), image.Height(), src->format->format, src->pixels, src->pitch, kTargetFormat,
                      scratchPixels_.data(), pitch);
    SDL_UpdateTexture(texture, nullptr, scratchPixels_.data(), pitch);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    CachedTexture cached;
    cached.alive = image.weak_from_this();
    cached.texture = texture;
    textures_.emplace(image.Id(), cached);
    return texture;
}

void RenderDevice::BeginFrame(Color clearColor) {
    PurgeTextures();
    drawCalls_ = 0;
    clips_.clear();
    clipEmpty_ = false;
    if (frame_) SDL_SetRenderTarget(renderer_, frame_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_Color c = ToSdl(clearColor);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void RenderDevice::FillRectBlend(const Rect& r, Color color, bool blend) {
    if (clipEmpty_ || r.IsEmpty()) return;
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawBlendMode(renderer_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_FRect rect{r.x, static_cast<float>(height_) - r.YMax(), r.width, r.height};
    SDL_RenderFillRectF(renderer_, &rect);
    ++drawCalls_;
}

void RenderDevice::FillRect(const Rect& r, Color color) { FillRectBlend(r, color, true); }
void RenderDevice::ClearRect(const Rect& r, Color color) { FillRectBlend(r, color, false); }

void RenderDevice::DrawTriangles(const Image* image, std::span<const ScreenVertex> vertices,
                                 std::span<const int> indices) {
    if (clipEmpty_ || vertices.empty() || indices.size() < 3) return;
    SDL_Texture* texture = image ? TextureFor(*image) : nullptr;
    if (image && !texture) return;
    // Untextured triangles blend by the renderer's draw blend mode.
    if (!texture) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // SDL_Vertex: position (top-left origin), colour, texture coordinates.
    thread_local std::vector<SDL_Vertex> sdl;
    sdl.resize(vertices.size());
    const float h = static_cast<float>(height_);
    for (size_t i = 0; i < vertices.size(); ++i) {
        const ScreenVertex& v = vertices[i];
        sdl[i].position = {v.position.x, h - v.position.y};
        sdl[i].color = ToSdl(v.color);
        sdl[i].tex_coord = {v.uv.x, v.uv.y};
    }
    size_t count = indices.size() - indices.size() % 3;
    SDL_RenderGeometry(renderer_, texture, sdl.data(), static_cast<int>(sdl.size()), indices.data(),
                       static_cast<int>(count));
    ++drawCalls_;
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
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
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
        clipEmpty_ = true;
        return;
    }
    SDL_Rect rect{x0, yTop, x1 - x0, yBottom - yTop};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void RenderDevice::Present() {
    if (!window_) return;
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
    SDL_SetRenderTarget(renderer_, frame_);
}

std::shared_ptr<Image> RenderDevice::ReadFrame() {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    if (surface_) {
        SDL_ConvertPixels(width_, height_, surface_->format->format, surface_->pixels, surface_->pitch,
                          SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch);
    } else {
        SDL_SetRenderTarget(renderer_, frame_);
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch) != 0) {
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
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    int row = height_ - 1 - y;
    if (surface_) {
        const uint8_t* p = static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(row) * surface_->pitch +
                           static_cast<size_t>(x) * 4;
        Uint32 pixel = *reinterpret_cast<const Uint32*>(p);
        Uint8 r, g, b, a;
        SDL_GetRGBA(pixel, surface_->format, &r, &g, &b, &a);
        return {r, g, b, 255};
    }
    SDL_SetRenderTarget(renderer_, frame_);
    SDL_Rect rect{x, row, 1, 1};
    uint8_t rgba[4] = {0, 0, 0, 0};
    SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_RGBA32, rgba, 4);
    return {rgba[0], rgba[1], rgba[2], 255};
}

bool RenderDevice::SavePng(const std::string& path) {
    auto frame = ReadFrame();
    if (!frame) return false;
    return frame->SavePng(path);
}

}  // namespace engine
