#pragma once
// Building blocks of the saved records.
//
// Every record is plain data. Constructing one sets nothing: numbers are 0,
// flags false, texts, dictionaries and lists absent. An absent text differs
// from an empty one in every stored form (the Protocol Buffers writer leaves
// an absent text out and writes an empty one as a zero-length string; JSON
// writes null and ""), so texts are std::optional<std::string>.
//
// Each record lists its fields once, in a static Fields(f) function that
// calls f(fieldNumber, "name", &Record::member) for every field: the field
// number of its Protocol Buffers layout (0 for records that only travel as
// JSON) and its member name in JSON and in the seed tables. The codecs
// (LocalData_Serializer, RecordJson) are generated from these lists at
// compile time, one writer and one reader per record type.
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "data/util/OrderedMap.h"

namespace Tarnwick::LocalData {

using Text = std::optional<std::string>;

// A game table: row id to row, in the order the rows were added. A row
// whose item is missing (an entry with the key alone) is kept as such.
template <typename Item>
using Table = OrderedMap<int32_t, std::optional<Item>>;

// A dictionary of a JSON record, keyed by text.
template <typename Item>
using TextDictionary = OrderedMap<std::string, std::optional<Item>>;

// The shapes a record member can take (the codecs walk records with them).
namespace traits {
template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};
template <typename T>
struct IsOrderedMap : std::false_type {};
template <typename K, typename V>
struct IsOrderedMap<OrderedMap<K, V>> : std::true_type {};
}  // namespace traits

// A game-table record: one dictionary (named by Dic()) of Item rows.
template <typename T>
concept ProtoTableRecord = requires { T::Dic(); typename T::Item; };

}  // namespace Tarnwick::LocalData
