#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/render/SpriteLoad.h"

namespace engine {
namespace {

std::atomic<uint64_t> nextImageId{1};

// RGBA32 is R, G, B, A in memory order on every machine.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_RGBA32;

}  // namespace

// ---- Image -------------------------------------------------------------------

Image::Image(Token, SDL_Surface* surface)
    : surface_(surface), width_(surface->w), height_(surface->h), id_(nextImageId.fetch_add(1)) {}

Image::~Image() {
    if (surface_) SDL_FreeSurface(surface_);
}

std::shared_ptr<Image> Image::Adopt(SDL_Surface* surface) {
    if (!surface) return nullptr;
    if (surface->format->format != kFormat) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, kFormat, 0);
        SDL_FreeSurface(surface);
        if (!converted) {
            Log::Warning(std::string("Could not convert an image: ") + SDL_GetError());
            return nullptr;
        }
        surface = converted;
    }
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
    return std::make_shared<Image>(Token{}, surface);
}

namespace {

// The decoded picture, or null with the reason in `error` (nothing logged).
std::shared_ptr<Image> DecodeQuietly(std::span<const uint8_t> bytes, std::string& error) {
    if (bytes.empty()) {
        error = "is empty";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surface) {
        error = std::string("could not be decoded: ") + IMG_GetError();
        return nullptr;
    }
    return Image::Adopt(surface);
}

}  // namespace

std::shared_ptr<Image> Image::Decode(std::span<const uint8_t> bytes, std::string_view debugName) {
    std::string error;
    auto image = DecodeQuietly(bytes, error);
    if (!image && !error.empty()) Log::Warning("Image " + std::string(debugName) + " " + error);
    return image;
}

std::shared_ptr<Image> Image::FromPixels(int width, int height, std::span<const Color32> pixels) {
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) {
        Log::Warning("Image::FromPixels: size and pixel count do not match");
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat);
    if (!surface) return nullptr;
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                    pixels.data() + static_cast<size_t>(y) * width, static_cast<size_t>(width) * 4);
    return Adopt(surface);
}

std::shared_ptr<Image> Image::Solid(int width, int height, Color32 color) {
    std::vector<Color32> pixels(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0), color);
    return FromPixels(width, height, pixels);
}

Color32 Image::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const uint8_t* p = static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch +
                       static_cast<size_t>(x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

bool Image::SavePng(const std::string& path) const {
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        Log::Error("Could not save " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

// ---- Sprite ------------------------------------------------------------------

Sprite::Sprite(std::string name, std::shared_ptr<Image> image, Vec2 pivot, SpriteBorder border, float pixelsPerUnit)
    : name_(std::move(name)),
      image_(std::move(image)),
      pivot_(pivot),
      border_(border),
      pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : kPixelsPerUnit) {}

std::shared_ptr<Sprite> Sprite::FromBytes(std::string name, std::span<const uint8_t> bytes, Vec2 pivot) {
    auto image = Image::Decode(bytes, name);
    if (!image) return nullptr;
    return std::make_shared<Sprite>(std::move(name), std::move(image), pivot);
}

int Sprite::PixelWidth() const { return image_ ? image_->Width() : 0; }
int Sprite::PixelHeight() const { return image_ ? image_->Height() : 0; }
Vec2 Sprite::Size() const {
    return {static_cast<float>(PixelWidth()) / pixelsPerUnit_, static_cast<float>(PixelHeight()) / pixelsPerUnit_};
}

// ---- Sprites -----------------------------------------------------------------

namespace {

struct SpriteCache {
    std::unordered_map<std::string, std::shared_ptr<Sprite>> byName;
    // Sprites taken by GetWhileHeld: alive while their holders keep them.
    std::unordered_map<std::string, std::weak_ptr<Sprite>> held;
    // Names GetWhileHeld has already warned about.
    std::unordered_set<std::string> heldWarned;
    // Decodes running for SpriteLoad, by name.
    std::unordered_map<std::string, std::weak_ptr<SpriteLoad::Job>> loading;
    std::shared_ptr<Image> checker;
};

SpriteCache& Cache() {
    static SpriteCache cache;
    return cache;
}

const std::shared_ptr<Image>& CheckerImage() {
    auto& checker = Cache().checker;
    if (!checker) {
        constexpr int kSize = 64, kCell = 8;
        std::vector<Color32> pixels(kSize * kSize);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                pixels[y * kSize + x] = ((x / kCell + y / kCell) % 2 == 0) ? Color32{255, 0, 255, 255}
                                                                           : Color32{0, 0, 0, 255};
        checker = Image::FromPixels(kSize, kSize, pixels);
    }
    return checker;
}

bool SafeSpriteName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    if (name.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        std::string_view part = name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

std::shared_ptr<Sprite> MakePlaceholder(std::string name) {
    auto sprite = std::make_shared<Sprite>(std::move(name), CheckerImage());
    // Friend access through Sprites is not available here; mark below.
    return sprite;
}

bool ReadFloats(const nlohmann::json& value, float* out, size_t count) {
    if (!value.is_array() || value.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!value[i].is_number()) return false;
        out[i] = value[i].get<float>();
    }
    return true;
}

// Reads "sprites/<name>.json"; keeps the defaults for missing or bad fields.
void ReadSpriteSettings(const std::string& name, Vec2& pivot, SpriteBorder& border) {
    auto text = Resources::ReadText("sprites/" + name + ".json");
    if (!text) return;
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Warning("Sprite settings sprites/" + name + ".json are not a JSON object; using defaults");
        return;
    }
    if (json.contains("border")) {
        float v[4];
        if (ReadFloats(json["border"], v, 4) && std::all_of(v, v + 4, [](float f) { return f >= 0.0f; }))
            border = {v[0], v[1], v[2], v[3]};
        else
            Log::Warning("Sprite settings sprites/" + name + ".json: \"border\" is not [l, b, r, t]; ignored");
    }
    if (json.contains("pivot")) {
        float v[2];
        if (ReadFloats(json["pivot"], v, 2))
            pivot = {v[0], v[1]};
        else
            Log::Warning("Sprite settings sprites/" + name + ".json: \"pivot\" is not [x, y]; ignored");
    }
}

}  // namespace

std::shared_ptr<Sprite> Sprites::Placeholder() {
    static std::shared_ptr<Sprite> placeholder;
    if (!placeholder || placeholder->GetImage() != CheckerImage()) {
        placeholder = MakePlaceholder("Placeholder");
        placeholder->placeholder_ = true;
    }
    return placeholder;
}

namespace {

enum class LoadFailure { None, BadName, NotFound, Undecodable };

// Reads and decodes "sprites/<key>.png" with its settings; null when the
// name is unsafe, the file is missing or it does not decode, with `failure`
// telling which and `why` the words for a log line (nothing is logged).
// The sprite of a decoded picture, with its settings file.
std::shared_ptr<Sprite> MakeSprite(const std::string& key, std::shared_ptr<Image> image) {
    Vec2 pivot{0.5f, 0.5f};
    SpriteBorder border;
    ReadSpriteSettings(key, pivot, border);
    // A border wider than the image would turn the slices inside out.
    border.left = std::min(border.left, static_cast<float>(image->Width()));
    border.right = std::min(border.right, static_cast<float>(image->Width()) - border.left);
    border.bottom = std::min(border.bottom, static_cast<float>(image->Height()));
    border.top = std::min(border.top, static_cast<float>(image->Height()) - border.bottom);
    return std::make_shared<Sprite>(key, std::move(image), pivot, border);
}

// The bytes of "sprites/<key>.png", or nothing with `failure` and `why`.
std::optional<std::vector<uint8_t>> ReadPicture(const std::string& key, LoadFailure& failure, std::string& why) {
    failure = LoadFailure::None;
    if (!SafeSpriteName(key)) {
        failure = LoadFailure::BadName;
        why = "is not a valid resource name";
        return std::nullopt;
    }
    auto bytes = Resources::ReadBytes("sprites/" + key + ".png");
    if (!bytes) {
        failure = LoadFailure::NotFound;
        why = "not found (sprites/" + key + ".png)";
    }
    return bytes;
}

std::shared_ptr<Sprite> LoadSprite(const std::string& key, LoadFailure& failure, std::string& why) {
    auto bytes = ReadPicture(key, failure, why);
    if (!bytes) return nullptr;
    std::string error;
    auto image = DecodeQuietly(*bytes, error);
    if (!image) {
        failure = LoadFailure::Undecodable;
        why = error;
        return nullptr;
    }
    return MakeSprite(key, std::move(image));
}

// A held sprite's failure, logged once per name.
void WarnHeld(SpriteCache& cache, const std::string& key, LoadFailure failure, const std::string& why) {
    if (cache.heldWarned.insert(key).second)
        Log::Warning("Picture \"" + key + "\" " +
                     (failure == LoadFailure::Undecodable ? "(sprites/" + key + ".png) " + why : why) +
                     "; drawing nothing in its place");
}

// The sprite of that name already decoded and shared (kept by Get or
// held), or null.
std::shared_ptr<Sprite> Shared(SpriteCache& cache, const std::string& key) {
    if (auto it = cache.byName.find(key); it != cache.byName.end() && !it->second->IsPlaceholder()) return it->second;
    if (auto it = cache.held.find(key); it != cache.held.end()) {
        if (auto sprite = it->second.lock()) return sprite;
        cache.held.erase(it);
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<Sprite> Sprites::Get(std::string_view name) {
    auto& cache = Cache().byName;
    std::string key(name);
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    LoadFailure failure;
    std::string why;
    std::shared_ptr<Sprite> sprite = LoadSprite(key, failure, why);
    if (!sprite) {
        if (failure == LoadFailure::BadName)
            Log::Warning("Sprite name \"" + key + "\" is not a valid resource name; drawing a placeholder");
        else if (failure == LoadFailure::NotFound)
            Log::Warning("Sprite \"" + key + "\" not found (sprites/" + key + ".png); drawing a placeholder");
        else
            Log::Warning("Image sprites/" + key + ".png " + why);
        sprite = MakePlaceholder(key);
        sprite->placeholder_ = true;
    }
    cache[key] = sprite;
    return sprite;
}

std::shared_ptr<Sprite> Sprites::GetWhileHeld(std::string_view name) {
    SpriteCache& cache = Cache();
    std::string key(name);
    if (auto sprite = Shared(cache, key)) return sprite;
    LoadFailure failure;
    std::string why;
    std::shared_ptr<Sprite> sprite = LoadSprite(key, failure, why);
    if (!sprite) {
        WarnHeld(cache, key, failure, why);
        return nullptr;
    }
    cache.held[key] = sprite;
    return sprite;
}

bool Sprites::IsHeld(std::string_view name) {
    auto& held = Cache().held;
    auto it = held.find(std::string(name));
    return it != held.end() && !it->second.expired();
}

size_t Sprites::HeldCount() {
    size_t n = 0;
    for (const auto& [name, sprite] : Cache().held)
        if (!sprite.expired()) ++n;
    return n;
}

bool Sprites::Exists(std::string_view name) {
    return SafeSpriteName(name) && Resources::Exists("sprites/" + std::string(name) + ".png");
}

void Sprites::Register(std::shared_ptr<Sprite> sprite) {
    if (!sprite) return;
    Cache().byName[sprite->Name()] = std::move(sprite);
}

void Sprites::ClearCache() {
    Cache().byName.clear();
    Cache().held.clear();
    Cache().heldWarned.clear();
    Cache().loading.clear();
}

// ---- SpriteLoad ----------------------------------------------------------------

namespace {

// What the worker threads share: how many run, and whether they may start
// (tests hold them back to see a load in flight). Made once and never
// destroyed, so that a worker still running while the process exits never
// meets a destroyed mutex.
struct Workers {
    std::mutex mutex;
    std::condition_variable changed;
    int running = 0;
    bool held = false;
};

Workers& TheWorkers() {
    static Workers* workers = new Workers;
    return *workers;
}

}  // namespace

// The decode shared by the worker thread and the loads of one name. Whoever
// moves it from Queued to Decoding (the worker, or a Take that cannot wait)
// alone reads `bytes`; `image` and `error` are written before Done under the
// mutex and only read after it. The decoder is the one Get uses (SDL_image
// into a plain surface, which touches no renderer), so the pixels are the
// same and the main thread only wraps the finished picture.
struct SpriteLoad::Job {
    enum class State { Queued, Decoding, Done };
    std::vector<uint8_t> bytes;
    std::shared_ptr<Image> image;
    std::string error;
    std::mutex mutex;
    std::condition_variable finished;
    State state = State::Queued;

    // Claims the job for the calling thread; false when it is claimed already.
    bool Claim() {
        std::lock_guard<std::mutex> lock(mutex);
        if (state != State::Queued) return false;
        state = State::Decoding;
        return true;
    }
    // Decodes the claimed job and tells the waiting loads.
    void Decode() {
        std::string why;
        std::shared_ptr<Image> decoded = DecodeQuietly(bytes, why);
        {
            std::lock_guard<std::mutex> lock(mutex);
            image = std::move(decoded);
            error = std::move(why);
            std::vector<uint8_t>().swap(bytes);
            state = State::Done;
        }
        finished.notify_all();
    }
};

SpriteLoad::SpriteLoad(std::string name) : name_(std::move(name)) {}

SpriteLoad::~SpriteLoad() = default;

std::shared_ptr<SpriteLoad> SpriteLoad::Start(std::string_view name) {
    SpriteCache& cache = Cache();
    auto load = std::make_shared<SpriteLoad>(std::string(name));
    if (auto sprite = Shared(cache, load->name_)) {
        load->sprite_ = std::move(sprite);
        load->taken_ = true;
        return load;
    }
    // One decode for a name at a time: a second load joins the first.
    if (auto it = cache.loading.find(load->name_); it != cache.loading.end()) {
        if (auto job = it->second.lock()) {
            load->job_ = std::move(job);
            return load;
        }
        cache.loading.erase(it);
    }
    LoadFailure failure;
    std::string why;
    auto bytes = ReadPicture(load->name_, failure, why);
    if (!bytes) {
        WarnHeld(cache, load->name_, failure, why);
        load->taken_ = true;
        return load;
    }
    // SDL_image sets its PNG decoder up on first use; that is done here, on
    // the main thread, never by two workers at once.
    static const bool pngReady = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    (void)pngReady;
    auto job = std::make_shared<Job>();
    job->bytes = std::move(*bytes);
    cache.loading[load->name_] = job;
    load->job_ = job;
    // The worker owns a share of the job: a load let go, a scene torn down
    // or the cache cleared meanwhile leave it whole, and its pixels go with
    // the last share. It touches nothing else but the workers' count.
    Workers& workers = TheWorkers();
    {
        std::lock_guard<std::mutex> lock(workers.mutex);
        ++workers.running;
    }
    const auto finish = [&workers] {
        {
            std::lock_guard<std::mutex> lock(workers.mutex);
            --workers.running;
        }
        workers.changed.notify_all();
    };
    try {
        std::thread([job, finish]() mutable {
            {
                std::unique_lock<std::mutex> lock(TheWorkers().mutex);
                TheWorkers().changed.wait(lock, [] { return !TheWorkers().held; });
            }
            if (job->Claim()) job->Decode();
            job.reset();
            // SDL keeps an error message per thread; a thread it did not
            // make gives it back only when told.
            SDL_TLSCleanup();
            finish();
        }).detach();
    } catch (const std::system_error& e) {
        // No thread to be had: the first Take decodes it.
        finish();
        Log::Warning(std::string("No worker thread for picture \"") + load->name_ + "\" (" + e.what() +
                     "); decoding it when it is taken");
    }
    return load;
}

int SpriteLoad::Running() {
    Workers& workers = TheWorkers();
    std::lock_guard<std::mutex> lock(workers.mutex);
    return workers.running;
}

void SpriteLoad::WaitForAll() {
    Workers& workers = TheWorkers();
    std::unique_lock<std::mutex> lock(workers.mutex);
    workers.changed.wait(lock, [&workers] { return workers.running == 0 || workers.held; });
}

void SpriteLoad::HoldWorkers(bool held) {
    Workers& workers = TheWorkers();
    {
        std::lock_guard<std::mutex> lock(workers.mutex);
        workers.held = held;
    }
    workers.changed.notify_all();
}

bool SpriteLoad::IsDone() const {
    if (taken_ || !job_) return true;
    std::lock_guard<std::mutex> lock(job_->mutex);
    return job_->state == Job::State::Done;
}

std::shared_ptr<Sprite> SpriteLoad::Take() {
    if (taken_) return sprite_;
    taken_ = true;
    std::shared_ptr<Job> job = std::move(job_);
    if (!job) return sprite_;
    // A decode no worker has begun is done here rather than waited for.
    if (job->Claim()) {
        job->Decode();
    } else {
        std::unique_lock<std::mutex> lock(job->mutex);
        job->finished.wait(lock, [&job] { return job->state == Job::State::Done; });
    }
    SpriteCache& cache = Cache();
    if (auto it = cache.loading.find(name_); it != cache.loading.end() && it->second.lock() == job) cache.loading.erase(it);
    // Held meanwhile (taken at once elsewhere, or by a load of the same job).
    if ((sprite_ = Shared(cache, name_))) return sprite_;
    if (!job->image) {
        WarnHeld(cache, name_, LoadFailure::Undecodable, job->error.empty() ? std::string("could not be decoded") : job->error);
        return nullptr;
    }
    sprite_ = MakeSprite(name_, job->image);
    cache.held[name_] = sprite_;
    return sprite_;
}

}  // namespace engine
