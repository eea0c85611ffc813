#pragma once
// Packed data holders.
//
// ResourcesAssetManager loads a settings asset by name in the background on
// the routine host, reporting progress and completion:
//
//   assets.LoadAsset<nlohmann::json>("VoxtelAnalyticsConfig", onProgress, onLoaded);
//
// A settings asset is either JSON (T = nlohmann::json: a settings object
// registered in code, else "settings/<name>.json" in the packed resources)
// or an object of type T registered in code (engine::Settings). Each frame
// until the load is done the progress callback gets the load's progress;
// when done it gets the final progress once more and the completion
// callback gets the asset, or null (after the error line
// "[ResourcesAssetManager] Failed to load") when there is none. Both
// callbacks may be empty.
//
// ScriptableObjectManager (registered in the persistent registry under
// IScriptableObjectManager) hands out the stage and play-scene background
// pictures by number and the build's bundle version code. The game's sets
// hold the pictures' names: a picture is decoded when it is asked for and
// kept only while a holder (the stage view or play field drawing it) keeps
// the pointer it was given (engine::Sprites::GetWhileHeld).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/registry/TypeKey.h"
#include "app/routines/CoroutineManager.h"
#include "app/util/Log.h"
#include "engine/core/Component.h"
#include "engine/core/Settings.h"
#include "engine/render/Sprite.h"

namespace Voxtel::AssetManagement {

class IAssetManager {
public:
    virtual ~IAssetManager() = default;

    template <class T>
    void LoadAsset(const std::string& name, std::function<void(float)> progressCallback,
                   std::function<void(std::shared_ptr<T>)> completeCallback) {
        LoadErased(
            name, [name]() -> std::shared_ptr<void> { return Find<T>(name); }, std::move(progressCallback),
            [completeCallback](std::shared_ptr<void> asset) {
                if (completeCallback) completeCallback(std::static_pointer_cast<T>(asset));
            });
    }

protected:
    using Finder = std::function<std::shared_ptr<void>()>;
    virtual void LoadErased(const std::string& name, Finder finder, std::function<void(float)> progressCallback,
                            std::function<void(std::shared_ptr<void>)> completeCallback) = 0;

private:
    template <class T>
    static std::shared_ptr<void> Find(const std::string& name) {
        if constexpr (std::is_same_v<T, nlohmann::json>) {
            auto json = engine::Settings::Load(name);
            return json ? std::make_shared<nlohmann::json>(std::move(*json)) : nullptr;
        } else {
            return engine::Settings::GetObject<T>(name);
        }
    }
};

class ResourcesAssetManager : public IAssetManager {
public:
    // The routine host the loads run on (the process's host when null).
    explicit ResourcesAssetManager(std::shared_ptr<Util::ICoroutineManager> coroutineManager = nullptr)
        : coroutineManager_(coroutineManager) {}

protected:
    void LoadErased(const std::string& name, Finder finder, std::function<void(float)> progressCallback,
                    std::function<void(std::shared_ptr<void>)> completeCallback) override;

private:
    std::weak_ptr<Util::ICoroutineManager> coroutineManager_;
};

}  // namespace Voxtel::AssetManagement

namespace FZ2 {

enum class ScriptableObjectConst { StageBackground = 0, InGameBackground = 1 };

// A settings asset of the game: a set of pictures.
class BaseScriptableObject {
public:
    virtual ~BaseScriptableObject() = default;

    // Picture number `data` as a T. Asking for another type than a picture
    // logs "[{set}] Wrong type!..." and gives null; a number outside the list
    // logs "[{set}] IndexOutOfRangeException\ndata: {n}" and gives the last
    // picture; an empty list logs a data error and gives null.
    template <class T>
    std::shared_ptr<T> GetObject(int data) const {
        if constexpr (!std::is_same_v<T, engine::Sprite>) {
            Voxtel::Util::Log::Error("[" + ClassName() + "] Wrong type!\nChange Type <color=red>" + Voxtel::TypeName<T>() +
                                     "</color> to <color=white>Sprite</color>");
            (void)data;
            return nullptr;
        } else {
            return Picture(data);
        }
    }

    virtual std::string ClassName() const = 0;

protected:
    virtual std::shared_ptr<engine::Sprite> Picture(int data) const = 0;
};

// A background picture list: either pictures made and kept by the caller,
// or the names of sprite resources, each decoded when asked for and freed
// when its last holder lets go. A named picture that is missing or damaged
// gives null (the engine logs it once); the caller draws a plain background.
class BackgroundSet : public BaseScriptableObject {
public:
    explicit BackgroundSet(std::vector<std::shared_ptr<engine::Sprite>> background = {})
        : Background(std::move(background)) {}
    explicit BackgroundSet(std::vector<std::string> names) : BackgroundNames(std::move(names)) {}
    std::vector<std::shared_ptr<engine::Sprite>> Background;
    std::vector<std::string> BackgroundNames;

    // The number of pictures in the list.
    size_t Count() const { return BackgroundNames.empty() ? Background.size() : BackgroundNames.size(); }
    // The sprite name of picture `data` of a list of names (a number outside
    // the list logs as Picture does and names the last), or "" for a list of
    // pictures or an empty list.
    std::string NameOf(int data) const;

protected:
    std::shared_ptr<engine::Sprite> Picture(int data) const override;
};

// The world-map stage backgrounds.
class StageScriptableObject : public BackgroundSet {
public:
    using BackgroundSet::BackgroundSet;
    std::string ClassName() const override { return "StageScriptableObject"; }
};

// The play scene's backgrounds.
class InGameScriptableObject : public BackgroundSet {
public:
    using BackgroundSet::BackgroundSet;
    std::string ClassName() const override { return "InGameScriptableObject"; }
};

// The build's bundle version code.
struct BundleVersionCodeConfig {
    std::string BundleVersion;
};

class IScriptableObjectManager {
public:
    virtual ~IScriptableObjectManager() = default;
    // The picture set of `scriptableObjectConst` asked for picture `data`.
    template <class T>
    std::shared_ptr<T> GetObject(ScriptableObjectConst scriptableObjectConst, int data) const {
        const BaseScriptableObject* set = Set(scriptableObjectConst);
        return set ? set->GetObject<T>(data) : nullptr;
    }
    // The bundle version code, or "" when the asset or its text is missing.
    virtual std::string GetBundleCode() const = 0;
    // The sprite name GetObject would load for picture `data`, so that a
    // caller may load it ahead (engine::SpriteLoad); "" when the set holds
    // ready-made pictures instead of names, or there is no such set.
    std::string PictureName(ScriptableObjectConst scriptableObjectConst, int data) const {
        const auto* set = dynamic_cast<const BackgroundSet*>(Set(scriptableObjectConst));
        return set ? set->NameOf(data) : std::string();
    }

protected:
    virtual const BaseScriptableObject* Set(ScriptableObjectConst scriptableObjectConst) const = 0;
};

class ScriptableObjectManager : public engine::Component, public IScriptableObjectManager {
public:
    ScriptableObjectManager() = default;
    ScriptableObjectManager(std::vector<std::shared_ptr<BaseScriptableObject>> scriptableObjects,
                            std::shared_ptr<BundleVersionCodeConfig> bundleVersionObject)
        : scriptableObjects_(std::move(scriptableObjects)), bundleVersionObject_(std::move(bundleVersionObject)) {}

    std::string GetBundleCode() const override;

protected:
    const BaseScriptableObject* Set(ScriptableObjectConst scriptableObjectConst) const override;

private:
    std::vector<std::shared_ptr<BaseScriptableObject>> scriptableObjects_;
    std::shared_ptr<BundleVersionCodeConfig> bundleVersionObject_;
};

}  // namespace FZ2
