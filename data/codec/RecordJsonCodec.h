/*
 * Converts records to and from an ordered JSON tree by recursing over C++ types: the compile-time
 * type of each value picks the branch, and a record's Fields() list supplies the member names. The
 * text functions only add dumping and parsing around the tree functions. Reading fills a
 * default-constructed value, passing the nearest member name along so that an error can say where
 * it arose. A failed read throws before any value is returned.
 */
#pragma once
// The JSON codec of the records, generated from each record's Fields() list
// (see RecordJson.h for the form). Only the files that instantiate it for a
// record group include this header (GameTableCodecs.cpp and its siblings),
// with FRIMPO_RECORD_JSON(Type) once per record type.
#include <nlohmann/json.hpp>

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/cipher/DataError.h"
#include "data/codec/RecordJson.h"
#include "data/records/RecordTypes.h"

namespace Tarnwick::LocalData {

namespace json_detail {

using traits::IsOptional;
using traits::IsOrderedMap;
using traits::IsVector;

// A type counts as a record when its Fields() accepts a visitor taking a number, a name and a
// member.
template <typename T>
concept JsonRecord = requires { T::Fields([](int, const char*, auto) {}); };

[[noreturn]] inline void Fail(std::string_view what, std::string_view name) {
    throw DataError("Invalid JSON record: " + std::string(what) + (name.empty() ? "" : " at \"" + std::string(name) + "\""));
}

// Declared ahead because WriteObject and Write call each other for nested records.
template <typename T>
void Write(OrderedJson& j, const T& value);

template <typename T>
void WriteObject(OrderedJson& j, const T& record) {
    // Set first so that a record without fields gives {} and not null; the list and dictionary
    // branches do the same for empty containers.
    j = OrderedJson::object();
    // Indexing creates the member, and the ordered JSON type keeps the order in which Fields()
    // visits them.
    T::Fields([&](int, const char* name, auto member) { Write(j[name], record.*member); });
}

template <typename T>
void Write(OrderedJson& j, const T& value) {
    if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        j = value;
    } else if constexpr (IsOptional<T>::value) {
        if (value) Write(j, *value);
        else j = nullptr;
    } else if constexpr (IsVector<T>::value) {
        j = OrderedJson::array();
        for (const auto& v : value) {
            OrderedJson e;
            Write(e, v);
            j.push_back(std::move(e));
        }
    } else if constexpr (IsOrderedMap<T>::value) {
        j = OrderedJson::object();
        for (const auto& [key, v] : value) {
            // JSON keys are texts, so the integer key 12 becomes "12"; Read turns it back with
            // ParseInt32.
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(key)>, std::string>) Write(j[key], v);
            else Write(j[std::to_string(key)], v);
        }
    } else {
        static_assert(JsonRecord<T>, "no JSON form for this type");
        WriteObject(j, value);
    }
}

inline int32_t ParseInt32(std::string_view text, std::string_view name) {
    int32_t v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be consumed: "-7" gives -7, while "12a", "+5", " 5" and an empty text
    // fail. A number beyond int32 fails through ec.
    if (ec != std::errc() || p != text.data() + text.size() || text.empty()) Fail("not an integer", name);
    return v;
}

template <typename T>
void Read(const OrderedJson& j, T& value, std::string_view name);

template <typename T>
void ReadObject(const OrderedJson& j, T& record, std::string_view name) {
    if (!j.is_object()) Fail("expected an object", name);
    T::Fields([&](int, const char* member, auto field) {
        auto it = j.find(member);
        if (it != j.end()) Read(*it, record.*field, member);
    });
}

template <typename T>
void Read(const OrderedJson& j, T& value, std::string_view name) {
    if constexpr (std::is_same_v<T, int32_t>) {
        // A number with a fraction part, even 3.0, is not an integer to the parser and is refused.
        if (j.is_number_integer()) {
            auto v = j.get<int64_t>();
            // Large unsigned values need their own check, because the int64 conversion wraps:
            // 18446744073709551615 would become -1 and pass the range test below.
            if (j.is_number_unsigned() && j.get<uint64_t>() > uint64_t(INT32_MAX)) Fail("integer out of range", name);
            if (v < INT32_MIN || v > INT32_MAX) Fail("integer out of range", name);
            value = static_cast<int32_t>(v);
        } else if (j.is_string()) {
            value = ParseInt32(j.get_ref<const std::string&>(), name);
        } else {
            Fail("expected an integer", name);
        }
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) Fail("expected true or false", name);
        value = j.get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        // A number is taken as its JSON text, so 42 becomes "42".
        if (j.is_string()) value = j.get<std::string>();
        else if (j.is_number()) value = j.dump();
        else Fail("expected a text", name);
    } else if constexpr (IsOptional<T>::value) {
        // An explicit null clears the value, whereas a missing member never gets here and keeps
        // its default.
        if (j.is_null()) {
            value.reset();
        } else {
            typename T::value_type inner{};
            // The inner value is read completely before it is assigned, so a failure leaves the
            // optional as it was.
            Read(j, inner, name);
            value = std::move(inner);
        }
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) Fail("expected an array", name);
        value.clear();
        value.reserve(j.size());
        for (const auto& e : j) {
            typename T::value_type v{};
            Read(e, v, name);
            value.push_back(std::move(v));
        }
    } else if constexpr (IsOrderedMap<T>::value) {
        if (!j.is_object()) Fail("expected an object", name);
        value.Clear();
        for (auto it = j.begin(); it != j.end(); ++it) {
            typename T::mapped_type v{};
            // A bad value is reported under its own key, but a key that is not an integer under
            // the dictionary's name.
            Read(it.value(), v, it.key());
            if constexpr (std::is_same_v<typename T::key_type, std::string>) {
                value.Set(it.key(), std::move(v));
            } else {
                value.Set(ParseInt32(it.key(), name), std::move(v));
            }
        }
    } else {
        static_assert(JsonRecord<T>, "no JSON form for this type");
        ReadObject(j, value, name);
    }
}

}  // namespace json_detail

template <typename T>
OrderedJson RecordJson::ToJson(const T& value) {
    OrderedJson j;
    json_detail::Write(j, value);
    return j;
}

template <typename T>
std::string RecordJson::ToText(const T& value) {
    // The -1 asks for no line breaks or indentation. With the replace handler, invalid UTF-8
    // becomes the replacement character where dump would otherwise throw.
    return ToJson(value).dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

template <typename T>
T RecordJson::FromJson(const OrderedJson& j) {
    T value{};
    // The root has no name, and Fail leaves out the location when the name is empty.
    json_detail::Read(j, value, "");
    return value;
}

template <typename T>
T RecordJson::FromText(std::string_view text) {
    // Parsing runs with exceptions off and yields a discarded value on bad text, so callers see
    // DataError and not the library's own exception.
    OrderedJson j = OrderedJson::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) throw DataError("Invalid JSON text");
    return FromJson<T>(j);
}

}  // namespace Tarnwick::LocalData

// The JSON codec of one record type and of its optional form (a key file
// may hold null), generated here once. Used at global scope.
#define FRIMPO_RECORD_JSON_ONE(Type)                                   \
    namespace Tarnwick::LocalData {                                    \
    template OrderedJson RecordJson::ToJson<Type>(const Type&);        \
    template std::string RecordJson::ToText<Type>(const Type&);        \
    template Type RecordJson::FromJson<Type>(const OrderedJson&);      \
    template Type RecordJson::FromText<Type>(std::string_view);        \
    }
#define FRIMPO_RECORD_JSON(Type) \
    FRIMPO_RECORD_JSON_ONE(Type) \
    FRIMPO_RECORD_JSON_ONE(std::optional<Type>)
