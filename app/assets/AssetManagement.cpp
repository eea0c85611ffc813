/*
 * Loads settings assets in two stages, then picks background pictures and sets by number.
 * LoadErased looks the asset up at once and wraps the result in an operation that is already done;
 * LoadRoutine then delivers it through the callbacks on a routine host. The picture code turns a
 * bad number into the last picture, but an empty list or an unknown set into null, so callers must
 * expect null.
 */
#include "app/assets/AssetManagement.h"

#include "app/registry/TypeKey.h"
#include "engine/core/AsyncOperation.h"

namespace Voxtel::AssetManagement {

namespace {

// A settings-asset read: done as soon as it has looked the asset up.
class AssetLoadOperation : public engine::AsyncOperation {
public:
    explicit AssetLoadOperation(std::shared_ptr<void> asset) : asset_(std::move(asset)) {}
    bool IsDone() const override { return true; }
    const std::shared_ptr<void>& Asset() const { return asset_; }

private:
    std::shared_ptr<void> asset_;
};

engine::Routine LoadRoutine(std::shared_ptr<AssetLoadOperation> load, std::function<void(float)> progressCallback,
                            std::function<void(std::shared_ptr<void>)> completeCallback) {
    // AssetLoadOperation is done from the start, so for it this loop is skipped and progress is
    // reported once, below. The loop serves an operation that needs several frames.
    while (!load->IsDone()) {
        if (progressCallback) progressCallback(load->Progress());
        co_await engine::NextFrame();
    }
    if (progressCallback) progressCallback(load->Progress());
    if (!load->Asset()) Util::Log::Error("[ResourcesAssetManager] Failed to load");
    // Runs after a failed load too, with null, so a waiting caller gets its answer either way.
    if (completeCallback) completeCallback(load->Asset());
}

}  // namespace

void ResourcesAssetManager::LoadErased(const std::string& name, Finder finder,
                                       std::function<void(float)> progressCallback,
                                       std::function<void(std::shared_ptr<void>)> completeCallback) {
    (void)name;
    // The finder runs here, in the caller's own call, and not on the routine host. An empty finder
    // counts as an asset that was not found.
    auto load = std::make_shared<AssetLoadOperation>(finder ? finder() : nullptr);
    auto routine = LoadRoutine(load, std::move(progressCallback), std::move(completeCallback));
    // The host is held weakly, so one that was never given or has since been destroyed leads to
    // the process's host.
    if (auto host = coroutineManager_.lock()) {
        host->Coroutine(std::move(routine));
    } else {
        Util::CoroutineManager::Instance()->Coroutine(std::move(routine));
    }
}

}  // namespace Voxtel::AssetManagement

namespace FZ2 {

std::shared_ptr<engine::Sprite> BackgroundSet::Picture(int data) const {
    const size_t count = Count();
    if (count == 0) {
        Voxtel::Util::Log::Error("[" + ClassName() + "] has no pictures; picture " + std::to_string(data) +
                                 " cannot be given");
        return nullptr;
    }
    size_t index = static_cast<size_t>(data);
    if (data < 0 || index >= count) {
        Voxtel::Util::Log::Error("[" + ClassName() + "] IndexOutOfRangeException\ndata: " + std::to_string(data));
        // With 5 pictures, both 7 and -1 give index 4. The empty list had to be turned away first,
        // since 0 - 1 would wrap around.
        index = count - 1;
    }
    // Names win over ready-made pictures, the same choice Count makes, so index is valid for the
    // list used here.
    if (BackgroundNames.empty()) return Background[index];
    return engine::Sprites::GetWhileHeld(BackgroundNames[index]);
}

std::string BackgroundSet::NameOf(int data) const {
    if (BackgroundNames.empty()) return std::string();
    if (data < 0 || static_cast<size_t>(data) >= BackgroundNames.size()) {
        Voxtel::Util::Log::Error("[" + ClassName() + "] IndexOutOfRangeException\ndata: " + std::to_string(data));
        return BackgroundNames.back();
    }
    return BackgroundNames[static_cast<size_t>(data)];
}

std::string ScriptableObjectManager::GetBundleCode() const {
    return bundleVersionObject_ ? bundleVersionObject_->BundleVersion : std::string();
}

const BaseScriptableObject* ScriptableObjectManager::Set(ScriptableObjectConst scriptableObjectConst) const {
    const auto index = static_cast<size_t>(scriptableObjectConst);
    // A set's place in the list is its enum value: with one set stored, InGameBackground (1) is
    // out of range and gives null.
    if (index >= scriptableObjects_.size() || !scriptableObjects_[index]) {
        Voxtel::Util::Log::Error("[ScriptableObjectManager] No picture set " + std::to_string(index));
        return nullptr;
    }
    return scriptableObjects_[index].get();
}

}  // namespace FZ2
