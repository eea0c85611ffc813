#pragma once
// The JSON form of the records (the JSON road of the record files, the
// key-value files and the game-server answers that use the same member
// names).
//
// Writing gives compact JSON: members in the record's declaration order under
// its member names, integers as numbers, flags as true/false, texts as
// strings, an absent text, list, dictionary or row as null, lists as arrays,
// dictionaries as objects keyed by their keys (integer keys in decimal).
// Non-ASCII text is written as its UTF-8 bytes.
//
// Reading ignores unknown members and leaves missing ones at their defaults.
// A value of the wrong kind is a DataError, except the conversions the game
// server's answers need: a decimal text for an integer and a number for a
// text are accepted.
//
// This header only declares the codec. Its writer and reader are generated
// once per record group (the *Codecs.cpp files beside it, with
// RecordJsonCodec.h); a record type that none of them lists fails to link.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

#include "data/cipher/DataError.h"
#include "data/records/RecordTypes.h"

namespace Tarnwick::LocalData {

using OrderedJson = nlohmann::ordered_json;

class RecordJson {
public:
    template <typename T>
    static OrderedJson ToJson(const T& value);
    // Compact JSON text, UTF-8.
    template <typename T>
    static std::string ToText(const T& value);
    template <typename T>
    static T FromJson(const OrderedJson& j);
    // Parses JSON text; DataError on bad JSON or values of the wrong kind.
    template <typename T>
    static T FromText(std::string_view text);
};

}  // namespace Tarnwick::LocalData
