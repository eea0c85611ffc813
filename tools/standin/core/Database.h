#pragma once
// A small RAII layer over one SQLite database file: prepared statements with
// bound parameters only, and transactions that roll back unless committed.
// Not thread-safe: the server holds one lock around every use.
#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace standin {

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A parameter or column value.
using DbValue = std::variant<std::nullptr_t, int64_t, double, std::string>;

class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;

    // Parameters count from 1, as in SQLite.
    Statement& Bind(int index, int64_t value);
    Statement& Bind(int index, int value) { return Bind(index, static_cast<int64_t>(value)); }
    Statement& Bind(int index, double value);
    Statement& Bind(int index, std::string_view value);
    Statement& Bind(int index, const char* value) { return Bind(index, std::string_view(value)); }
    Statement& Bind(int index, const std::string& value) { return Bind(index, std::string_view(value)); }
    Statement& BindNull(int index);
    Statement& Bind(int index, const DbValue& value);
    // Binds every value in order from parameter 1.
    template <typename... Args>
    Statement& BindAll(const Args&... args) {
        int i = 1;
        (Bind(i++, args), ...);
        return *this;
    }

    // Moves to the next row: true while there is one.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();
    void Reset();

    int Columns() const;
    std::string ColumnName(int column) const;
    bool IsNull(int column) const;
    int64_t Int(int column) const;
    std::string Text(int column) const;
    DbValue Value(int column) const;
    bool ReadOnly() const;

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
};

class Database {
public:
    // Opens (creating when absent) the database file; DatabaseError on failure.
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Statement Prepare(std::string_view sql);
    // Runs statements without parameters (schema set-up only).
    void ExecScript(const std::string& sql);
    int64_t LastInsertId() const;
    int Changes() const;

    // Every row of a statement as a JSON array of objects (column name to value).
    static nlohmann::json Rows(Statement& statement);

private:
    sqlite3* db_ = nullptr;
};

// BEGIN IMMEDIATE on construction; ROLLBACK on destruction unless Commit().
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

private:
    Database& db_;
    bool done_ = false;
};

}  // namespace standin
