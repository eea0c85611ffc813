#pragma once
// Pictures decoded away from the main thread, for sprites taken while held
// (Sprites::GetWhileHeld): a large picture the player will see soon (the
// next stage of the map) is read now and decoded on a worker thread, so
// that no frame waits for it.
//
//   auto load = SpriteLoad::Start("StageBackground_7");
//   ... each frame: if (load->IsDone()) renderer->SetSprite(load->Take());
//
// The file is read at Start on the main thread; only the PNG decoding runs
// on the worker (libpng, which shares nothing between pictures, into plain
// memory). Take() makes the sprite on the main thread, with its settings
// file, and hands out the same sprite GetWhileHeld would: a picture held
// already is shared, not decoded again, and two loads of one name share one
// decode. Take() before the decode is over waits for it. A missing or
// damaged picture gives null with GetWhileHeld's warning, once per name.
// Letting a load go before it is done is safe: the worker finishes and its
// pixels are dropped.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"

namespace engine {

class SpriteLoad {
public:
    struct Job;

    // Starts loading the picture of that name (see above).
    static std::shared_ptr<SpriteLoad> Start(std::string_view name);
    // How many decodes are running on worker threads now (tests).
    static int Running();

    explicit SpriteLoad(std::string name);
    ~SpriteLoad();
    SpriteLoad(const SpriteLoad&) = delete;
    SpriteLoad& operator=(const SpriteLoad&) = delete;

    const std::string& Name() const { return name_; }
    // Whether Take() can give the sprite without waiting.
    bool IsDone() const;
    // The held sprite (null when the picture is missing or damaged); waits
    // for the decode when it is not over. Later calls give the same.
    std::shared_ptr<Sprite> Take();

private:
    std::string name_;
    std::shared_ptr<Job> job_;        // the decode, while it is not taken
    std::shared_ptr<Sprite> sprite_;  // once taken (or held already)
    bool taken_ = false;
};

}  // namespace engine
