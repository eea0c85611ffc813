#pragma once
// Filling game tables from the game server's positional rows: each row is an
// array of texts, and the text at position k is the field whose Protocol
// Buffers number is k + 1 (so in a gate row the sixth column is
// key_waiting_time and the seventh key_t_price). The int32 id parses as a
// decimal integer; every other field takes its text as it is.
#include <string>
#include <vector>

#include "data/cipher/DataError.h"
#include "data/records/GameTables.h"
#include "data/records/TableValues.h"

namespace Tarnwick::LocalData {

using TableRow = std::vector<std::string>;

// One row record from a positional row. DataError when the row is shorter
// than the highest field number or an integer column is not an integer.
template <typename Item>
Item ItemFromRow(const TableRow& row) {
    Item item{};
    Item::Fields([&](int number, const char* name, auto member) {
        if (number < 1 || static_cast<size_t>(number) > row.size())
            throw DataError("Table row too short for the field " + std::string(name));
        const std::string& text = row[static_cast<size_t>(number - 1)];
        auto& value = item.*member;
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, int32_t>) {
            auto v = TryParseInt(text);
            if (!v) throw DataError("Not an integer in the table column " + std::string(name) + ": \"" + text + "\"");
            value = *v;
        } else {
            value = text;
        }
    });
    return item;
}

// A whole new table from the server's rows, each under its own id. A
// repeated id fails the whole table (nothing is half-built).
template <ProtoTableRecord T>
T TableFromRows(const std::vector<TableRow>& rows) {
    T table{};
    auto& dic = (table.*T::Dic()).emplace();
    dic.Reserve(rows.size());
    for (const auto& row : rows) {
        auto item = ItemFromRow<typename T::Item>(row);
        int32_t id = 0;
        T::Item::Fields([&](int number, const char*, auto member) {
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(item.*member)>, int32_t>)
                if (number == 1) id = item.*member;
        });
        if (dic.ContainsKey(id)) throw DataError("Repeated row id " + std::to_string(id) + " in a table");
        dic.Add(id, std::move(item));
    }
    return table;
}

}  // namespace Tarnwick::LocalData
