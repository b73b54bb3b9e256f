/*
 * Runs plain SQL on one SQLite connection that lives as long as the object. Each query prepares,
 * steps and finalizes its own statement, so no cursor stays open between calls. Errors go through
 * ADD_FAILURE, which marks the test failed but lets it run on.
 */
#include "support/RawDb.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace qv::test {

RawDb::RawDb(const std::filesystem::path& path) {
    if (sqlite3_open(path.c_str(), &m_db) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << path << ": " << sqlite3_errmsg(m_db);
    }
}

RawDb::~RawDb() {
    sqlite3_close(m_db);
}

void RawDb::Exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << (error ? error : "?");
    }
    sqlite3_free(error);
}

std::string RawDb::Text(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    std::string out;
    // A query that finds no row is a failure too, not an empty answer.
    if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        out = text ? text : "";
    } else {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(m_db);
    }
    sqlite3_finalize(stmt);
    return out;
}

std::vector<std::string> RawDb::Rows(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    std::vector<std::string> rows;
    if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(m_db);
        return rows;
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::string row;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
            // NULL is spelled out to differ from an empty string: (1, NULL) gives "1|NULL", (1,
            // '') gives "1|".
            row += (i ? "|" : "") + std::string(text ? text : "NULL");
        }
        rows.push_back(std::move(row));
    }
    // The loop also stops on an error midway; only SQLITE_DONE means the rows are complete.
    if (rc != SQLITE_DONE) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(m_db);
    }
    sqlite3_finalize(stmt);
    return rows;
}

}  // namespace qv::test
