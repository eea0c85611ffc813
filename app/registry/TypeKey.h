#pragma once
// Type keys of the service registry: one identifier per class and per
// interface. A service stored under an interface is found only under that
// interface, never under its concrete class (and the other way round).
#include <cstddef>
#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace Voxtel {

class TypeKey {
public:
    // The absent key (a record made empty).
    TypeKey() = default;

    template <class T>
    static TypeKey Of() {
        return TypeKey(typeid(T));
    }

    // The run-time class of an object (its dynamic type when polymorphic).
    template <class T>
    static TypeKey OfObject(const T& object) {
        return TypeKey(typeid(object));
    }

    bool IsEmpty() const { return info_ == nullptr; }
    explicit operator bool() const { return info_ != nullptr; }

    // The class name without namespaces ("GameEventManager"), as log lines
    // name a type; "" for the absent key.
    std::string Name() const;

    bool operator==(const TypeKey& other) const {
        if (!info_ || !other.info_) return info_ == other.info_;
        return *info_ == *other.info_;
    }

    size_t Hash() const { return info_ ? std::type_index(*info_).hash_code() : 0; }

private:
    explicit TypeKey(const std::type_info& info) : info_(&info) {}
    const std::type_info* info_ = nullptr;
};

// The short class name of a type (see TypeKey::Name).
template <class T>
std::string TypeName() {
    return TypeKey::Of<T>().Name();
}

}  // namespace Voxtel

template <>
struct std::hash<Voxtel::TypeKey> {
    size_t operator()(const Voxtel::TypeKey& key) const noexcept { return key.Hash(); }
};
