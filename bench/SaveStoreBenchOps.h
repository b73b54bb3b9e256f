#pragma once

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/StoredNumber.h"
#include "platform/SaveStore.h"

// What the save-store benchmarks time, shared by the benchmark binary and the fresh-process runner.

namespace qv::bench {

// Keys as the game names them, so the table holds what a save of a few persons would hold.
inline void FillLikeAGame(SaveStore& store) {
    for (int person = 0; person < 5; ++person) {
        for (int upgrade = 0; upgrade < 40; ++upgrade) {
            store.SetInt("Person" + std::to_string(person) + "Prestige1Upgrade" + std::to_string(upgrade),
                         upgrade);
        }
    }
    store.SetString("energy", "0");
    store.SetString("diamonds", "0");
}

// AddEnergy's store work: the stored text re-read, parsed, added to, formatted and written back.
inline void BalanceChange(SaveStore& store, double amount) {
    double energy = ParseStoredDouble(store.GetString("energy", "0")).value_or(0.0) + amount;
    store.SetString("energy", FormatStoredDouble(energy));
}

// A purchase as one change: the price off the energy, one level up, one commit.
inline void Purchase(SaveStore& store) {
    store.InOneChange([&] {
        BalanceChange(store, -1.5);
        const char* key = "Person0Prestige1Upgrade7";
        store.SetInt(key, store.GetInt(key) + 1);
    });
}

// The limit: SQLite itself with the save's pragmas, one UPSERT of one key-value row per change.
class RawSqliteSave {
public:
    explicit RawSqliteSave(const std::filesystem::path& path) {
        if (sqlite3_open(path.c_str(), &m_db) != SQLITE_OK) {
            throw std::runtime_error("raw SQLite peer: cannot open " + path.string());
        }
        Exec("PRAGMA page_size = 1024");
        Exec("PRAGMA locking_mode = EXCLUSIVE");
        Exec("PRAGMA journal_mode = WAL");
        Exec("PRAGMA synchronous = NORMAL");
        Exec("CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID");
        sqlite3_prepare_v3(m_db,
                           "INSERT INTO kv (key, value) VALUES (?1, ?2)"
                           " ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                           -1, SQLITE_PREPARE_PERSISTENT, &m_upsert, nullptr);
    }
    ~RawSqliteSave() {
        sqlite3_finalize(m_upsert);
        sqlite3_close(m_db);
    }
    RawSqliteSave(const RawSqliteSave&) = delete;
    RawSqliteSave& operator=(const RawSqliteSave&) = delete;

    void Upsert(std::string_view key, std::string_view value) {
        sqlite3_bind_text(m_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(m_upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        if (sqlite3_step(m_upsert) != SQLITE_DONE) {
            throw std::runtime_error(std::string("raw SQLite peer: ") + sqlite3_errmsg(m_db));
        }
        sqlite3_reset(m_upsert);
    }

private:
    void Exec(const char* sql) {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string("raw SQLite peer: ") + sqlite3_errmsg(m_db));
        }
    }
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
};

// Quantiles of per-operation times in microseconds.
struct LatencySummary {
    double p50 = 0;
    double p99 = 0;
    double max = 0;
};

inline LatencySummary Summarize(std::vector<double> samples) {
    LatencySummary out;
    if (samples.empty()) {
        return out;
    }
    std::sort(samples.begin(), samples.end());
    auto at = [&](double q) {
        return samples[static_cast<size_t>(q * static_cast<double>(samples.size() - 1))];
    };
    out.p50 = at(0.50);
    out.p99 = at(0.99);
    out.max = samples.back();
    return out;
}

}  // namespace qv::bench
