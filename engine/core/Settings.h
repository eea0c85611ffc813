#pragma once
// Settings assets by name: small named configuration objects.
//
// A settings asset is either registered in code (Register, RegisterObject)
// or read from the packed file "settings/<Name>.json" under the resources
// (engine::Resources, i.e. assets/settings/<Name>.json). Files are read once
// and cached. A damaged file gives a clear error line and nothing.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Settings {
public:
    // JSON settings registered in code win over files.
    static void Register(std::string name, nlohmann::json value);
    // The settings of that name (registered, else the packed file), or none.
    static std::optional<nlohmann::json> Load(std::string_view name);
    static bool Exists(std::string_view name);

    // Typed settings objects made in code.
    template <class T>
    static void RegisterObject(std::string name, std::shared_ptr<T> object) {
        RegisterErased(std::move(name), std::type_index(typeid(T)), std::move(object));
    }
    // Null when none of that name and type is registered.
    template <class T>
    static std::shared_ptr<T> GetObject(std::string_view name) {
        return std::static_pointer_cast<T>(FindErased(name, std::type_index(typeid(T))));
    }

    // Forgets everything registered and cached (tests).
    static void Clear();

private:
    static void RegisterErased(std::string name, std::type_index type, std::shared_ptr<void> object);
    static std::shared_ptr<void> FindErased(std::string_view name, std::type_index type);
};

}  // namespace engine
