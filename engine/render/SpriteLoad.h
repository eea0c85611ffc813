#pragma once
// Pictures decoded away from the main thread, for sprites taken while held
// (Sprites::GetWhileHeld): a large picture the player will see soon (the
// next stage of the map) is read now and decoded on a worker thread, so
// that no frame waits for it.
//
//   auto load = SpriteLoad::Start("StageBackground_7");
//   ... each frame: if (load->IsDone()) renderer->SetSprite(load->Take());
//
// The file is read at Start on the main thread; only the decoding runs on
// the worker (the decoder Get uses, into a plain surface that no renderer
// has seen). Take() makes the sprite on the main thread, with its settings
// file, and hands out the same sprite GetWhileHeld would: a picture held
// already is shared, not decoded again, and two loads of one name share one
// decode. Take() before the decode is over waits for it, or decodes the
// picture itself when no worker has begun it. A missing or damaged picture
// gives null with GetWhileHeld's warning, once per name.
// Letting a load go before it is done is safe (a stage scrolled away, the
// map torn down): the worker owns its share of the decode, finishes it and
// its pixels are dropped with the last share; nothing is held.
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
    // Waits until no worker thread is decoding (tests: what a frame sees
    // next no longer depends on the threads' timing). Returns at once while
    // the workers are held.
    static void WaitForAll();
    // Holds the workers back before they begin a decode, or lets them go
    // (tests: a load stays in flight for as long as a test needs; a Take
    // meanwhile decodes on the calling thread).
    static void HoldWorkers(bool held);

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
