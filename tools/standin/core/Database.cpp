/*
 * Wraps one SQLite connection so that failures to open, prepare, bind or step surface as
 * DatabaseError and handles are released by destructors. Database opens the file and hands out
 * Statements, which callers bind, step and read column by column, or pass to Rows for JSON.
 * Transaction uses the same Prepare and Run calls, so it covers whatever other statements run on
 * that connection meanwhile. Callers bind before the first Step, and Reset before they bind again.
 */
#include "tools/standin/core/Database.h"

#include <cstdio>

namespace standin {

namespace {

[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
    throw DatabaseError(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "no database"));
}

}  // namespace

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    // The length is passed because a string_view need not end in a zero byte. With no tail
    // pointer, only the first statement of the text is compiled.
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
        stmt_ = nullptr;
        Fail(db, "Cannot prepare statement");
    }
    // Blank or comment-only SQL prepares without an error but yields no statement.
    if (!stmt_) throw DatabaseError("Empty statement");
}

Statement::~Statement() {
    if (stmt_) sqlite3_finalize(stmt_);
}

Statement::Statement(Statement&& other) noexcept : db_(other.db_), stmt_(other.stmt_) { other.stmt_ = nullptr; }

Statement& Statement::Bind(int index, int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) Fail(db_, "Cannot bind");
    return *this;
}

Statement& Statement::Bind(int index, double value) {
    if (sqlite3_bind_double(stmt_, index, value) != SQLITE_OK) Fail(db_, "Cannot bind");
    return *this;
}

Statement& Statement::Bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes now, so a temporary string may die before Step.
    if (sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK)
        Fail(db_, "Cannot bind");
    return *this;
}

Statement& Statement::BindNull(int index) {
    if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) Fail(db_, "Cannot bind");
    return *this;
}

Statement& Statement::Bind(int index, const DbValue& value) {
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            // Null needs its own branch: Bind(index, nullptr) would pick the const char* overload
            // and build a string_view from a null pointer.
            if constexpr (std::is_same_v<V, std::nullptr_t>)
                BindNull(index);
            else
                Bind(index, v);
        },
        value);
    return *this;
}

bool Statement::Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(db_, "Statement failed");
}

void Statement::Run() {
    while (Step()) {
    }
}

void Statement::Reset() {
    // sqlite3_reset keeps the bound values, so they are cleared too; a parameter left unbound next
    // time is then NULL, not the last round's value.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int Statement::Columns() const { return sqlite3_column_count(stmt_); }

std::string Statement::ColumnName(int column) const {
    const char* name = sqlite3_column_name(stmt_, column);
    return name ? name : "";
}

bool Statement::IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

int64_t Statement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string Statement::Text(int column) const {
    // The text call comes first because it may convert the value to UTF-8, and the byte count must
    // be that of the converted text. Using the count keeps embedded zero bytes.
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

DbValue Statement::Value(int column) const {
    switch (sqlite3_column_type(stmt_, column)) {
        case SQLITE_INTEGER: return Int(column);
        case SQLITE_FLOAT: return sqlite3_column_double(stmt_, column);
        case SQLITE_NULL: return nullptr;
        default: return Text(column);
    }
}

bool Statement::ReadOnly() const { return sqlite3_stmt_readonly(stmt_) != 0; }

Database::Database(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open can still give a handle, which must be closed; the message belongs to it
        // and is copied first.
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError("Cannot open the database " + path + ": " + message);
    }
    sqlite3_busy_timeout(db_, 5000);
    // foreign_keys holds for this connection only, so it is set at each open.
    ExecScript("PRAGMA journal_mode=WAL; PRAGMA foreign_keys=ON; PRAGMA synchronous=NORMAL;");
}

Database::~Database() {
    if (db_) sqlite3_close_v2(db_);
}

Statement Database::Prepare(std::string_view sql) { return Statement(db_, sql); }

void Database::ExecScript(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw DatabaseError("Database script failed: " + message);
    }
}

int64_t Database::LastInsertId() const { return sqlite3_last_insert_rowid(db_); }

int Database::Changes() const { return sqlite3_changes(db_); }

nlohmann::json Database::Rows(Statement& statement) {
    nlohmann::json rows = nlohmann::json::array();
    while (statement.Step()) {
        nlohmann::json row = nlohmann::json::object();
        for (int c = 0; c < statement.Columns(); ++c) {
            std::visit(
                [&](const auto& v) {
                    using V = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<V, std::nullptr_t>)
                        row[statement.ColumnName(c)] = nullptr;
                    else
                        row[statement.ColumnName(c)] = v;
                },
                statement.Value(c));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// IMMEDIATE takes the write lock here, not at the first write. SQLite refuses a BEGIN inside a
// transaction, so these do not nest.
Transaction::Transaction(Database& db) : db_(db) { db_.Prepare("BEGIN IMMEDIATE").Run(); }

Transaction::~Transaction() {
    if (done_) return;
    // An exception leaving a destructor would end the process, so a failed rollback is only
    // printed.
    try {
        db_.Prepare("ROLLBACK").Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "frimpo_standin: rollback failed: %s\n", e.what());
    }
}

void Transaction::Commit() {
    db_.Prepare("COMMIT").Run();
    // Set after COMMIT has succeeded: if it throws, the destructor still rolls back.
    done_ = true;
}

}  // namespace standin
