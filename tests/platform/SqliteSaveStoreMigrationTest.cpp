/*
 * Builds a version 1 save with raw SQL, opens it with SqliteSaveStore and checks that the
 * migration raises the schema version while keeping each row. The raw connection is closed before
 * the store opens the file, and the store is closed before the raw one looks again, so each side
 * reads what the other left on disk. Two further tests cover the new type check: it still refuses
 * types outside 1 to 3, and a write under it needs little temporary memory.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/SqliteSaveStore.h"
#include "support/RawDb.h"
#include "support/TempDir.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using test::RawDb;
using test::TempDir;
using Type = SaveStore::Type;

// A save as the first version of the game made it: its page size, log mode, marks and the table with
// the check "type IN (1, 2, 3)".
void MakeVersionOneSave(const fs::path& path) {
    RawDb raw(path);
    // The page size has to come first: SQLite cannot change it once the database is in WAL mode.
    raw.Exec("PRAGMA page_size = 1024");
    raw.Exec("PRAGMA journal_mode = WAL");
    raw.Exec(
        "BEGIN IMMEDIATE;"
        "CREATE TABLE save_values ("
        " key TEXT PRIMARY KEY NOT NULL,"
        " type INTEGER NOT NULL CHECK (type IN (1, 2, 3)),"
        " value"
        ") WITHOUT ROWID;"
        "PRAGMA application_id = 1364610644;"  // "QVNT"
        "PRAGMA user_version = 1;"
        "COMMIT");
}

// Rows as the first version wrote them, each read back after the migration through the store.
struct Row {
    std::string key;
    Type type;
    std::string sqlValue;  // as inserted
    // Takes the key as an argument, so one checker can serve many rows.
    std::function<void(const SaveStore&, const std::string&)> expect;
};

std::vector<Row> Rows() {
    // The outer parameter is captured by value because the returned lambda outlives this call.
    auto text = [](std::string expected) {
        return [expected](const SaveStore& s, const std::string& key) {
            EXPECT_EQ(s.GetString(key, "d"), expected);
        };
    };
    // The fallback -7 is not among the expected numbers, so a lost row fails instead of passing by
    // its default.
    auto integer = [](int32_t expected) {
        return [expected](const SaveStore& s, const std::string& key) {
            EXPECT_EQ(s.GetInt(key, -7), expected);
        };
    };
    // Compared by bits because -0.0f == 0.0f is true: a plain comparison would miss a lost sign.
    auto real = [](float expected) {
        return [expected](const SaveStore& s, const std::string& key) {
            EXPECT_EQ(std::bit_cast<uint32_t>(s.GetFloat(key, 42.0f)), std::bit_cast<uint32_t>(expected));
        };
    };
    // The sqlValue column is pasted into the INSERT as an SQL expression, so text carries its own
    // quotes. x'610062' is the bytes a, zero, b, which tests text with a zero byte inside. SQLite
    // stores NaN as NULL, hence the NULL under a Float type, and NaN needs its own checker because
    // it equals nothing, itself included.
    std::vector<Row> rows = {
        {"energy", Type::String, "'15000000.123456789'", text("15000000.123456789")},
        {"diamonds", Type::String, "'0'", text("0")},
        {"Person0Baby1Name", Type::String, "'Зоя 🌸'", text("Зоя 🌸")},
        {"empty", Type::String, "''", text("")},
        {"nul", Type::String, "CAST(x'610062' AS TEXT)", text("a\0b"s)},
        {"isTutorDone", Type::Int, "2", integer(2)},
        {"lowest", Type::Int, "-2147483648", integer(std::numeric_limits<int32_t>::min())},
        {"highest", Type::Int, "2147483647", integer(std::numeric_limits<int32_t>::max())},
        {"MusicVolume", Type::Float, "0.25", real(0.25f)},
        {"negativeZero", Type::Float, "-0.0", real(-0.0f)},
        {"tiny", Type::Float, "1.4012984643248171e-45", real(std::numeric_limits<float>::denorm_min())},
        {"nan", Type::Float, "NULL",
         [](const SaveStore& s, const std::string& key) { EXPECT_TRUE(std::isnan(s.GetFloat(key, 1.0f))); }},
    };
    for (int upgrade = 0; upgrade < 300; ++upgrade) {  // more than a page of rows
        rows.push_back({"Person1Prestige2Upgrade" + std::to_string(upgrade), Type::Int,
                        std::to_string(upgrade), integer(upgrade)});
    }
    return rows;
}

std::vector<std::string> RawRows(const fs::path& path) {
    RawDb raw(path);
    // Takes typeof(value) as well as the value, so a number turned into text shows up as a
    // difference. The ordering makes two listings comparable.
    return raw.Rows("SELECT quote(key), type, typeof(value), quote(value) FROM save_values ORDER BY key");
}

TEST(SqliteSaveStoreMigrationTest, VersionOneSaveMovesToTheCurrentSchemaWithEveryValue) {
    TempDir dir;
    const fs::path path = dir.File("save.db");
    MakeVersionOneSave(path);
    const std::vector<Row> rows = Rows();
    {
        RawDb raw(path);
        for (const Row& row : rows) {
            // The statement is built from text without escaping, so a key in Rows() must not
            // contain a single quote.
            raw.Exec("INSERT INTO save_values VALUES ('" + row.key + "', " +
                     std::to_string(static_cast<int>(row.type)) + ", " + row.sqlValue + ")");
        }
    }
    // Taken through a raw connection before the store first opens the file, as the reference for
    // the comparison at the end.
    const std::vector<std::string> before = RawRows(path);
    ASSERT_EQ(before.size(), rows.size());

    {
        // Opening the store is what runs the migration. The scope closes it again before the raw
        // checks below.
        SqliteSaveStore store(path);
        EXPECT_EQ(store.IntegrityCheck(), "ok");
        for (const Row& row : rows) {
            SCOPED_TRACE(row.key);
            EXPECT_EQ(store.TypeOf(row.key), row.type);
            row.expect(store, row.key);
        }
        // Changes a row on purpose. The UPDATE further down puts the old text back before the rows
        // are compared.
        store.SetString("energy", "1");  // and the migrated save takes writes
    }
    RawDb raw(path);
    EXPECT_EQ(raw.Text("PRAGMA user_version"), std::to_string(SqliteSaveStore::kSchemaVersion));
    // A count of one shows that the migration left no helper table behind.
    EXPECT_EQ(raw.Text("SELECT count(*) FROM sqlite_master WHERE type = 'table'"), "1");
    const std::string schema = raw.Text("SELECT sql FROM sqlite_master WHERE name = 'save_values'");
    EXPECT_NE(schema.find("BETWEEN 1 AND 3"), std::string::npos) << schema;
    EXPECT_NE(schema.find("WITHOUT ROWID"), std::string::npos) << schema;
    // Undoes the store's own write of "1", so that a remaining difference can only come from the
    // migration.
    raw.Exec("UPDATE save_values SET value = '15000000.123456789' WHERE key = 'energy'");
    EXPECT_EQ(RawRows(path), before) << "the migration changed a row";
}

TEST(SqliteSaveStoreMigrationTest, TheNewCheckStillRefusesAnUnknownType) {
    TempDir dir;
    const fs::path path = dir.File("save.db");
    { SqliteSaveStore store(path); }
    // Uses the SQLite C interface directly because the test needs the result code of each failed
    // insert.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // 0 and 4 are the nearest values outside the range 1 to 3. The key 'k' can be reused because
    // each insert is refused and leaves no row.
    for (const char* type : {"0", "4", "-1"}) {
        const std::string sql = std::string("INSERT INTO save_values VALUES ('k', ") + type + ", 1)";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_CONSTRAINT) << type;
    }
    sqlite3_close(db);
}

// The check "type IN (1, 2, 3)" made SQLite build a temporary index of the three values at every write:
// some 170 KB allocated and freed for each tap. A write now allocates little.
TEST(SqliteSaveStoreMigrationTest, WriteBuildsNoTemporaryIndex) {
    TempDir dir;
    SqliteSaveStore store(dir.File("save.db"));
    // The first write creates the row and does the one-time work before measuring begins, so the
    // loop sees only overwrites.
    store.SetString("energy", "0");
    for (int tap = 1; tap <= 20; ++tap) {
        sqlite3_int64 current = 0;
        sqlite3_int64 peak = 0;
        // The last argument 1 sets the high-water mark to the memory in use now, so the next
        // reading covers this one write. Without it, the peak of opening the store would be
        // counted in each round.
        sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &current, &peak, 1);  // resets the peak
        store.SetString("energy", std::to_string(tap * 100));
        sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &current, &peak, 0);
        // Here current is the memory still held after the write, so the difference is what was
        // taken for a while and freed again. The limit is 32768 bytes, well under the 170 KB of
        // the old check.
        EXPECT_LT(peak - current, 32 * 1024) << "tap " << tap;
    }
}

}  // namespace
}  // namespace qv
