#pragma once

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/CoreSaveKeys.h"
#include "core/LifetimeSaveKeys.h"
#include "core/StoredNumber.h"
#include "platform/SaveStore.h"

// What the save-store benchmarks time, shared by the benchmark binary and the fresh-process runner.

namespace qv::bench {

// The keys a tap writes, as the game names them: the balance, the lifetime energy earned, the taps.
inline constexpr std::string_view kEnergyKey = CoreSaveKeys::Energy.Name();
inline constexpr std::string_view kEarnedKey = LifetimeSaveKeys::EnergyEarned.Name();
inline constexpr std::string_view kTapsKey = LifetimeSaveKeys::Taps.Name();

// Keys as the game names them, so the table holds what a save of a few persons would hold (and its
// pages split where a game's do).
inline void ForEachGameKey(const auto& put) {
    for (int person = 0; person < 5; ++person) {
        for (int upgrade = 0; upgrade < 40; ++upgrade) {
            put("Person" + std::to_string(person) + "Prestige1Upgrade" + std::to_string(upgrade),
                std::to_string(upgrade));
        }
    }
    for (std::string_view key : {kEnergyKey, CoreSaveKeys::Diamonds.Name(), kEarnedKey}) {
        put(std::string(key), std::string("0"));
    }
    put(std::string(kTapsKey), std::string("0"));
}

inline void FillLikeAGame(SaveStore& store) {
    ForEachGameKey([&](const std::string& key, const std::string& value) {
        if (key == kTapsKey || key.starts_with("Person")) {
            store.SetInt(key, std::stoi(value));
        } else {
            store.SetString(key, value);
        }
    });
}

// The balance's own store work: the stored text re-read, parsed, added to, formatted and written back.
inline void BalanceChange(SaveStore& store, double amount) {
    double energy = ParseStoredDouble(store.GetString(kEnergyKey, "0")).value_or(0.0) + amount;
    store.SetString(kEnergyKey, FormatStoredDouble(energy));
}

// What MainData::AddEnergy of a gain writes: the balance and the lifetime energy earned, one change.
inline void AddEnergy(SaveStore& store, double amount) {
    store.InOneChange([&] {
        BalanceChange(store, amount);
        double earned = 0.0;
        if (store.HasKey(kEarnedKey)) {
            earned = ParseStoredDouble(store.GetString(kEarnedKey, "")).value_or(0.0);
        }
        store.SetString(kEarnedKey, FormatStoredDouble(earned + amount));
    });
}

// A player's tap: the gain and the count of taps, one change (three keys).
inline void Tap(SaveStore& store) {
    store.InOneChange([&] {
        AddEnergy(store, 1.0);
        const int32_t taps = store.HasKey(kTapsKey) ? store.GetInt(kTapsKey, -1) : 0;
        store.SetInt(kTapsKey, taps + 1);
    });
}

// A purchase as one change: the price off the energy, one level up, one commit.
inline void Purchase(SaveStore& store) {
    store.InOneChange([&] {
        BalanceChange(store, -1.5);
        const char* key = "Person0Prestige1Upgrade7";
        store.SetInt(key, store.GetInt(key) + 1);
    });
}

// The limit: SQLite itself with the save's pragmas, one UPSERT of a key-value row per key a change
// writes, and one commit per change. Its table holds the same keys as FillLikeAGame's save.
class RawSqliteSave {
public:
    using Row = std::pair<std::string_view, std::string_view>;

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
        sqlite3_prepare_v3(m_db, "BEGIN IMMEDIATE", -1, SQLITE_PREPARE_PERSISTENT, &m_begin, nullptr);
        sqlite3_prepare_v3(m_db, "COMMIT", -1, SQLITE_PREPARE_PERSISTENT, &m_commit, nullptr);
    }
    ~RawSqliteSave() {
        sqlite3_finalize(m_upsert);
        sqlite3_finalize(m_begin);
        sqlite3_finalize(m_commit);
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

    // Several rows as one transaction.
    void Change(std::initializer_list<Row> rows) {
        Step(m_begin);
        for (const auto& [key, value] : rows) {
            Upsert(key, value);
        }
        Step(m_commit);
    }

    void FillLikeAGame() {
        Exec("BEGIN");
        ForEachGameKey([&](const std::string& key, const std::string& value) { Upsert(key, value); });
        Exec("COMMIT");
    }

private:
    void Step(sqlite3_stmt* stmt) {
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        if (rc != SQLITE_DONE) {
            throw std::runtime_error(std::string("raw SQLite peer: ") + sqlite3_errmsg(m_db));
        }
    }
    void Exec(const char* sql) {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string("raw SQLite peer: ") + sqlite3_errmsg(m_db));
        }
    }
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_begin = nullptr;
    sqlite3_stmt* m_commit = nullptr;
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
