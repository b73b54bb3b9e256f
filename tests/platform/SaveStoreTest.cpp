/*
 * Checks what callers may rely on from a save store, then what the SQLite one must do with its
 * file. A typed suite runs the same reads and writes over the memory store and the SQLite store,
 * so both must answer alike. The next tests close and reopen one file, or place damaged and
 * foreign files at its path, and expect a refusal that changes nothing on disk. The last part
 * forks a writer that reports each finished write through a pipe, kills it, and compares the
 * reopened save with the reports. Stores are closed by leaving a scope before their bytes are read
 * or edited, except where a test needs an open one.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "platform/MemorySaveStore.h"
#include "platform/SqliteSaveStore.h"
#include "support/FileBytes.h"
#include "support/RawDb.h"
#include "support/TempDir.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using Type = SaveStore::Type;
using namespace std::string_literals;
using test::RawDb;
using test::ReadBytes;
using test::Snapshot;
using test::TempDir;
using test::WriteBytes;

// A closed save holding many keys, so that it spans several pages.
void WriteBigSave(const fs::path& path) {
    // The store is local, so it is closed on return and callers may read or overwrite the file's
    // bytes directly. It holds 5 * 200 integers and one text, 1001 keys.
    SqliteSaveStore store(path);
    for (int person = 0; person < 5; ++person) {
        for (int upgrade = 0; upgrade < 200; ++upgrade) {
            store.SetInt("Person" + std::to_string(person) + "Prestige1Upgrade" + std::to_string(upgrade),
                         upgrade);
        }
    }
    store.SetString("energy", "1234.5");
}

// The SQLite header keeps the page size at offset 16, high byte first: bytes 0x10 0x00 give 16 <<
// 8 = 4096. The casts matter where char is signed, since a byte from 0x80 up would otherwise turn
// negative. The text must hold at least 18 bytes.
int PageSize(const std::string& bytes) {
    return (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
}

// ---------------------------------------------------------------------------------------------
// The contract every save store keeps, run over the memory store and the SQLite file alike.

template <typename Store>
struct StoreMaker;

// The general template is only declared, so adding a store type to the suite without its own maker
// fails to compile.
template <>
struct StoreMaker<MemorySaveStore> {
    std::unique_ptr<SaveStore> Make() { return std::make_unique<MemorySaveStore>(); }
};

template <>
struct StoreMaker<SqliteSaveStore> {
    // The directory belongs to the maker, so the save file has a place to live for as long as the
    // maker does.
    TempDir dir;
    std::unique_ptr<SaveStore> Make() { return std::make_unique<SqliteSaveStore>(dir.File("save.db")); }
};

template <typename Store>
class SaveStoreContract : public ::testing::Test {
protected:
    // The order of these members matters: the store is made from the maker and is destroyed before
    // it, so the SQLite file is closed before its directory object goes away.
    StoreMaker<Store> maker;
    std::unique_ptr<SaveStore> owned = maker.Make();
    SaveStore& storeUnderTest = *owned;
};

using StoreTypes = ::testing::Types<MemorySaveStore, SqliteSaveStore>;
TYPED_TEST_SUITE(SaveStoreContract, StoreTypes);

TYPED_TEST(SaveStoreContract, MissingKeyReadsTheReadersDefault) {
    // The fixture is a template, so its members are found only through `this->`; the local
    // reference keeps the rest of the test plain.
    SaveStore& store = this->storeUnderTest;
    EXPECT_FALSE(store.HasKey("energy"));
    EXPECT_EQ(store.TypeOf("energy"), Type::None);
    EXPECT_EQ(store.GetInt("energy"), 0);
    EXPECT_EQ(store.GetInt("energy", -7), -7);
    EXPECT_EQ(store.GetFloat("energy"), 0.0f);
    EXPECT_EQ(store.GetFloat("energy", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("energy"), "");
    EXPECT_EQ(store.GetString("energy", "0"), "0");
    EXPECT_FALSE(store.HasKey("energy")) << "reading must not create the key";
}

TYPED_TEST(SaveStoreContract, IntsRoundTrip) {
    SaveStore& store = this->storeUnderTest;
    // The default of 99 is none of the values tried, so a lost write cannot pass for a stored one,
    // not even for 0.
    for (int32_t value :
         {0, 1, -1, 275, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
        store.SetInt("isTutorDone", value);
        EXPECT_EQ(store.GetInt("isTutorDone", 99), value);
        EXPECT_EQ(store.TypeOf("isTutorDone"), Type::Int);
    }
}

TYPED_TEST(SaveStoreContract, FloatsRoundTripBitForBit) {
    SaveStore& store = this->storeUnderTest;
    using L = std::numeric_limits<float>;
    for (float value :
         {0.1f, -0.0f, 1e-30f, L::denorm_min(), L::max(), L::lowest(), L::infinity(), -L::infinity()}) {
        store.SetFloat("volume", value);
        // Comparing the bits catches what == would miss: -0.0f equals 0.0f, so a store that
        // dropped the sign would still pass.
        EXPECT_EQ(std::bit_cast<uint32_t>(store.GetFloat("volume", 42.0f)), std::bit_cast<uint32_t>(value))
            << value;
    }
    // A NaN has to stay a NaN of type Float, but its exact bits are not compared. If the value
    // were lost, the read would give 42 and fail.
    store.SetFloat("volume", L::quiet_NaN());
    EXPECT_TRUE(std::isnan(store.GetFloat("volume", 42.0f)));
    EXPECT_EQ(store.TypeOf("volume"), Type::Float);
}

TYPED_TEST(SaveStoreContract, TextsRoundTripExactly) {
    SaveStore& store = this->storeUnderTest;
    // The s suffix keeps the zero byte and what follows it; built from a plain literal, that text
    // would end at "nul". The last text is longer than 65536 bytes, the largest page SQLite has,
    // so it cannot sit in one page as it is.
    const std::string texts[] = {
        "0",
        "123456789012345.67",
        "Мария 👶 名字 ñ",
        "line\nbreak\ttab 'quote' \"double\" ; DROP TABLE save_values; --",
        "nul\0inside"s,
        std::string(100000, 'x'),
    };
    for (const std::string& text : texts) {
        store.SetString("Person0BabyName", text);
        EXPECT_EQ(store.GetString("Person0BabyName", "default"), text);
    }
}

TYPED_TEST(SaveStoreContract, EmptyTextIsAValueNotAMissingKey) {
    SaveStore& store = this->storeUnderTest;
    store.SetString("named", "");
    store.SetString("unnamed", std::string_view{});  // a view without data is still an empty text
    // The default differs from the empty text, so a store that took an empty value for a missing
    // key would return "default" here.
    for (const char* key : {"named", "unnamed"}) {
        EXPECT_TRUE(store.HasKey(key)) << key;
        EXPECT_EQ(store.TypeOf(key), Type::String) << key;
        EXPECT_EQ(store.GetString(key, "default"), "") << key;
    }
}

TYPED_TEST(SaveStoreContract, WrongTypeReadsGiveTheDefault) {
    SaveStore& store = this->storeUnderTest;
    store.SetInt("int", 5);
    store.SetFloat("float", 5.0f);
    store.SetString("text", "5");

    // Reads never convert: the integer 5 is not widened to 5.0f, and the text "5" is not parsed.
    // The type checks below show that a mismatched read leaves the stored value's type alone.
    EXPECT_EQ(store.GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("int", "d"), "d");
    EXPECT_EQ(store.GetInt("float", -1), -1);
    EXPECT_EQ(store.GetString("float", "d"), "d");
    EXPECT_EQ(store.GetInt("text", -1), -1);
    EXPECT_EQ(store.GetFloat("text", -1.0f), -1.0f);

    EXPECT_EQ(store.TypeOf("int"), Type::Int);
    EXPECT_EQ(store.TypeOf("float"), Type::Float);
    EXPECT_EQ(store.TypeOf("text"), Type::String);
}

TYPED_TEST(SaveStoreContract, SetOfAnotherTypeReplacesTheValue) {
    SaveStore& store = this->storeUnderTest;
    struct Step {
        std::function<void(SaveStore&)> set;
        Type type;
        int32_t asInt;
        float asFloat;
        std::string asText;
    };
    // Each step lists what all three getters must say after it, with -1, -1.0f and "d" standing
    // for a wrong type. After the text "3" replaces the integer 3, GetInt must give -1, so no old
    // integer may linger. The last two steps write zero and empty values, which must still count
    // as values.
    const Step steps[] = {
        {[](SaveStore& s) { s.SetInt("k", 3); }, Type::Int, 3, -1.0f, "d"},
        {[](SaveStore& s) { s.SetString("k", "3"); }, Type::String, -1, -1.0f, "3"},
        {[](SaveStore& s) { s.SetFloat("k", 3.5f); }, Type::Float, -1, 3.5f, "d"},
        {[](SaveStore& s) { s.SetInt("k", 4); }, Type::Int, 4, -1.0f, "d"},
        {[](SaveStore& s) { s.SetFloat("k", 0.0f); }, Type::Float, -1, 0.0f, "d"},
        {[](SaveStore& s) { s.SetString("k", ""); }, Type::String, -1, -1.0f, ""},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        steps[i].set(store);
        EXPECT_EQ(store.TypeOf("k"), steps[i].type);
        EXPECT_EQ(store.GetInt("k", -1), steps[i].asInt);
        EXPECT_EQ(store.GetFloat("k", -1.0f), steps[i].asFloat);
        EXPECT_EQ(store.GetString("k", "d"), steps[i].asText);
    }
}

TYPED_TEST(SaveStoreContract, KeysAreExactByteStrings) {
    SaveStore& store = this->storeUnderTest;
    // Keys that a folding comparison, a NUL-terminated binding or a trimmed key would merge.
    const std::string keys[] = {
        "energy", "Energy", "energy ", "", "a", "a\0b"s, "é" /* precomposed */, "e\xCC\x81" /* e + accent */,
        "Имя{0}", "👶",
    };
    // All keys are written before the first is read, so a merge shows up: if "energy" and "Energy"
    // were one key, the second write would leave 1 where key #0 expects 0.
    for (size_t i = 0; i < std::size(keys); ++i) {
        store.SetInt(keys[i], static_cast<int32_t>(i));
    }
    for (size_t i = 0; i < std::size(keys); ++i) {
        EXPECT_EQ(store.GetInt(keys[i], -1), static_cast<int32_t>(i)) << "key #" << i;
    }
    EXPECT_FALSE(store.HasKey("ENERGY"));
    // This key is the start of "a\0b" and one byte longer than "a", both of which exist. Cutting
    // it at the zero byte, or matching by prefix, would find one of them.
    EXPECT_FALSE(store.HasKey("a\0"s));
}

TYPED_TEST(SaveStoreContract, PlaceholderKeysHoldTheirOwnValues) {
    SaveStore& store = this->storeUnderTest;
    auto key = [](int person, int prestige, int upgrade) {
        return "Person" + std::to_string(person) + "Prestige" + std::to_string(prestige) + "Upgrade" +
               std::to_string(upgrade);
    };
    for (int person = 0; person < 3; ++person) {
        for (int prestige = 1; prestige <= 3; ++prestige) {
            for (int upgrade = 0; upgrade < 12; ++upgrade) {
                // The value spells out its own key: person 2, prestige 3, upgrade 11 gives 2311.
                // No two keys share a value, so a mix-up such as Upgrade1 with Upgrade11 is seen
                // in the number read.
                store.SetInt(key(person, prestige, upgrade), person * 1000 + prestige * 100 + upgrade);
            }
        }
    }
    for (int person = 0; person < 3; ++person) {
        for (int prestige = 1; prestige <= 3; ++prestige) {
            for (int upgrade = 0; upgrade < 12; ++upgrade) {
                EXPECT_EQ(store.GetInt(key(person, prestige, upgrade), -1),
                          person * 1000 + prestige * 100 + upgrade);
            }
        }
    }
    EXPECT_FALSE(store.HasKey("Person1Prestige1Upgrade01"));  // no leading zeros in placeholders
}

// ---------------------------------------------------------------------------------------------
// The SQLite file.

class SqliteSaveStoreTest : public ::testing::Test {
protected:
    // Declared before the path, because the path's initialiser calls it.
    TempDir dir;
    fs::path path = dir.File("save.db");
};

TEST_F(SqliteSaveStoreTest, ValuesSurviveReopening) {
    {
        SqliteSaveStore store(path);
        store.SetString("energy", "1.5e+20");
        store.SetString("diamonds", "0");
        store.SetInt("Person1IsUnlock", 1);
        store.SetFloat("MusicVolume", 0.25f);
        store.SetString("Person0BabyName", "Зоя 🌸");
        store.SetInt("switched", 1);
        store.SetString("switched", "now a text");
    }
    // The first store has been closed by now, so these values can only come from the file. The key
    // that was an integer and then a text must come back as the text alone.
    SqliteSaveStore store(path);
    EXPECT_EQ(store.GetString("energy"), "1.5e+20");
    EXPECT_EQ(store.GetString("diamonds", "x"), "0");
    EXPECT_EQ(store.GetInt("Person1IsUnlock"), 1);
    EXPECT_EQ(store.GetFloat("MusicVolume"), 0.25f);
    EXPECT_EQ(store.GetString("Person0BabyName"), "Зоя 🌸");
    EXPECT_EQ(store.TypeOf("switched"), Type::String);
    EXPECT_EQ(store.GetInt("switched", -1), -1);
    EXPECT_FALSE(store.HasKey("never"));
    EXPECT_EQ(store.IntegrityCheck(), "ok");
    EXPECT_EQ(store.Path(), path);
}

TEST_F(SqliteSaveStoreTest, FileIsAWriteAheadLogSaveWithTheCurrentSchema) {
    { SqliteSaveStore store(path); }
    // The journal mode is kept in the database file itself, so a separate connection opened after
    // the store has closed still sees it.
    RawDb raw(path);
    EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.Text("PRAGMA user_version"), std::to_string(SqliteSaveStore::kSchemaVersion));
}

TEST_F(SqliteSaveStoreTest, EmptyFileBecomesANewSave) {
    // A file of zero bytes counts as no save yet, unlike a short text file, which is refused
    // further down.
    WriteBytes(path, "");
    {
        SqliteSaveStore store(path);
        EXPECT_FALSE(store.HasKey("energy"));
        store.SetString("energy", "10");
    }
    SqliteSaveStore store(path);
    EXPECT_EQ(store.GetString("energy"), "10");
}

TEST_F(SqliteSaveStoreTest, DraftLeftByAStartKilledWhileCreatingIsReplaced) {
    // Neither leftover is a usable database. The start must get past both, produce a save that
    // keeps its values, and leave neither behind.
    WriteBytes(dir.File("save.db.new"), "half a database");
    WriteBytes(dir.File("save.db.new-journal"), std::string(512, '\x11'));
    {
        SqliteSaveStore store(path);
        store.SetInt("isTutorDone", 2);
    }
    SqliteSaveStore store(path);
    EXPECT_EQ(store.GetInt("isTutorDone"), 2);
    EXPECT_FALSE(fs::exists(dir.File("save.db.new")));
    EXPECT_FALSE(fs::exists(dir.File("save.db.new-journal")));
}

TEST_F(SqliteSaveStoreTest, MissingDirectoryIsReportedWithThePath) {
    fs::path nowhere = dir.File("no-such-dir") / "save.db";
    try {
        SqliteSaveStore store(nowhere);
        FAIL() << "opened a save in a directory that does not exist";
    } catch (const SaveStoreError& error) {
        EXPECT_NE(std::string(error.what()).find(nowhere.string()), std::string::npos) << error.what();
    }
    // The failed open must not have created the missing directory on its way.
    EXPECT_FALSE(fs::exists(nowhere.parent_path()));
}

TEST_F(SqliteSaveStoreTest, DirectoryInPlaceOfTheFileIsRefused) {
    fs::create_directory(path);
    EXPECT_THROW(SqliteSaveStore store(path), SaveStoreError);
    EXPECT_TRUE(fs::is_directory(path));
}

TEST_F(SqliteSaveStoreTest, FileWithoutPermissionsIsRefusedAndKept) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "file permissions do not bind the root user";
    }
    WriteBigSave(path);
    const std::string before = ReadBytes(path);
    const struct {
        fs::perms perms;
        const char* problem;
    } cases[] = {
        {fs::perms::none, "cannot be read"},
        {fs::perms::owner_read, "read-only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        fs::permissions(path, c.perms);
        try {
            SqliteSaveStore store(path);
            // A non-fatal failure, so that the loop goes on to restore the permissions and try the
            // other case.
            ADD_FAILURE() << "opened a save it cannot use";
        } catch (const SaveStoreError& error) {
            EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos) << error.what();
        }
        // Permissions have to come back before the comparison, since the test itself could not
        // read a file that has none.
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(ReadBytes(path), before);
    }
}

TEST_F(SqliteSaveStoreTest, SecondCopyOfTheGameIsRefusedWhileTheFirstHoldsTheSave) {
    SqliteSaveStore first(path);
    first.SetString("energy", "5");
    try {
        SqliteSaveStore second(path);
        FAIL() << "two stores wrote the same save";
    } catch (const SaveStoreError& error) {
        EXPECT_NE(std::string(error.what()).find("in use"), std::string::npos) << error.what();
    }
    // Writing again shows that the refused second store did not disturb the first one, which still
    // holds the save.
    first.SetString("energy", "6");
    EXPECT_EQ(first.GetString("energy"), "6");
}

TEST_F(SqliteSaveStoreTest, IntegrityCheckReportsDamageFoundAfterOpening) {
    // Bigger than the store's page cache, so the check has to read the early pages from disk again.
    {
        SqliteSaveStore store(path);
        // 600 texts of 6000 bytes make about 3.6 million bytes.
        for (int i = 0; i < 600; ++i) {
            store.SetString("note" + std::to_string(i), std::string(6000, static_cast<char>('a' + i % 26)));
        }
    }
    SqliteSaveStore store(path);
    // This check has to pass first, so that the later complaint can only come from the bytes
    // overwritten below. The store stays open throughout.
    ASSERT_EQ(store.IntegrityCheck(), "ok");

    std::string bytes = ReadBytes(path);
    const int page = PageSize(bytes);
    {
        // Opening for both reading and writing keeps the file's contents, where writing alone
        // would truncate it. The scope closes the stream, so the junk is flushed before the next
        // check.
        std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
        // Pages are numbered from 1, so an offset of nine pages is the start of page 10.
        file.seekp(9 * page);  // an early data page, long gone from the page cache
        std::string junk(static_cast<size_t>(page), '\xA5');
        file.write(junk.data(), page);
    }
    std::string complaint = store.IntegrityCheck();
    EXPECT_NE(complaint, "ok");
    EXPECT_FALSE(complaint.empty());
}

// Files that must be refused with a clear message and left exactly as they were.
struct DamagedFile {
    // Also used as the test's name suffix, so it must be unique and made of letters and digits
    // only, as GoogleTest requires.
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* problem;  // what the message must say
};

// GoogleTest finds this by argument type, so it has to stay in the namespace of DamagedFile.
// Without it, failures would show the parameter as raw bytes.
void PrintTo(const DamagedFile& file, std::ostream* out) {
    *out << file.name;
}

class SqliteSaveStoreDamagedFileTest : public ::testing::TestWithParam<DamagedFile> {
protected:
    TempDir dir;
    fs::path path = dir.File("save.db");
};

const DamagedFile kDamagedFiles[] = {
    {"GarbageBytes",
     [](const fs::path& path) {
         // A fixed seed gives the same garbage on every run.
         std::mt19937 random(11);
         std::string bytes(8192, '\0');
         for (char& c : bytes) {
             c = static_cast<char>(random());
         }
         WriteBytes(path, bytes);
     },
     "not even a database"},
    {"TextFile", [](const fs::path& path) { WriteBytes(path, "energy=100\ndiamonds=5\n"); },
     "not even a database"},
    {"SqliteHeaderThenGarbage",
     [](const fs::path& path) {
         // The 15 characters and the zero byte form the full 16-byte SQLite signature, so the file
         // gets past a signature test. The fields after it are nonsense: the page size reads
         // 0x7F7F = 32639, which is not a power of two.
         std::string bytes = "SQLite format 3"s + '\0';
         bytes += std::string(4096, '\x7F');
         WriteBytes(path, bytes);
     },
     "database header is invalid"},
    {"AnotherProgramsDatabase",
     [](const fs::path& path) {
         RawDb raw(path);
         raw.Exec(
             "CREATE TABLE highscores (name TEXT, score INTEGER); INSERT INTO highscores VALUES ('ann', 3)");
     },
     "another program's database"},
    {"AnotherProgramsTableNamedLikeOurs",
     [](const fs::path& path) {
         RawDb raw(path);
         // The table has the right name but the file has no application id, so the name alone must
         // not make it ours.
         raw.Exec(
             "CREATE TABLE save_values (key TEXT, value TEXT); INSERT INTO save_values VALUES ('a', 'b')");
     },
     "another program's database"},
    {"AnotherProgramsEmptyMarkedDatabase",
     [](const fs::path& path) {
         RawDb raw(path);
         // No tables here, only another program's id, which must be enough for a refusal.
         raw.Exec("PRAGMA application_id = 1234; PRAGMA user_version = 3");
     },
     "another program's database"},
    {"AnotherProgramsDatabaseWithoutTables",
     [](const fs::path& path) {
         RawDb raw(path);
         // Creating and dropping a table leaves a valid database with content on disk but no
         // tables or marks. It must not be mistaken for the zero-byte file that becomes a new
         // save.
         raw.Exec("CREATE TABLE scratch (a); DROP TABLE scratch");
     },
     "another program's database"},
    {"UnfinishedJournalBeside",
     [](const fs::path& path) {
         // The save itself is sound; the journal beside it is the only reason to refuse.
         WriteBigSave(path);
         WriteBytes(fs::path(path.string() + "-journal"), std::string(512, '\x11'));
     },
     "unfinished transaction"},
    {"NewerSchemaVersion",
     [](const fs::path& path) {
         {
             SqliteSaveStore store(path);
             store.SetString("energy", "42");
         }
         RawDb raw(path);
         raw.Exec("PRAGMA user_version = " + std::to_string(SqliteSaveStore::kSchemaVersion + 1));
     },
     "newer version of the game"},
    {"ValueTableMissing",
     [](const fs::path& path) {
         { SqliteSaveStore store(path); }
         // The store's marks remain in the file, so it is still recognised as a save and reported
         // as damaged, not as another program's.
         RawDb raw(path);
         raw.Exec("DROP TABLE save_values");
     },
     "damaged"},
    {"DamagedPage",
     [](const fs::path& path) {
         WriteBigSave(path);
         std::string bytes = ReadBytes(path);
         const int page = PageSize(bytes);
         // Page 3 starts at 2 * page, and its first 8 bytes, the size of a leaf page's header, are
         // spared. With pages of 4096 bytes this overwrites offsets 8200 to 10247.
         std::fill_n(bytes.begin() + 2 * page + 8, page / 2, '\xFF');
         WriteBytes(path, bytes);
     },
     "damaged"},
    // Keys out of order in the value table: the quick check passes such a file, and a write to it
    // can land where no read finds it again.
    {"KeysOutOfOrder",
     [](const fs::path& path) {
         {
             SqliteSaveStore store(path);
             store.SetString("a.first", "1");
             store.SetString("b.second", "2");
             store.SetString("c.third", "3");
         }
         int root = 0;
         {
             RawDb raw(path);
             root = std::stoi(raw.Text("SELECT rootpage FROM sqlite_master WHERE name = 'save_values'"));
         }
         std::string bytes = ReadBytes(path);
         // Page N starts at (N - 1) * page size, so a root on page 2 with pages of 4096 bytes lies
         // at offset 4096.
         const size_t at = static_cast<size_t>(root - 1) * static_cast<size_t>(PageSize(bytes));
         ASSERT_EQ(bytes[at], '\x0A') << "the value table fits one leaf page";
         // In a leaf page the two-byte cell pointers follow the 8-byte header, in key order.
         // Swapping the first two makes the page list b.second, a.first, c.third while every cell
         // stays intact.
         std::swap_ranges(bytes.begin() + at + 8, bytes.begin() + at + 10, bytes.begin() + at + 10);
         WriteBytes(path, bytes);
     },
     "damaged"},
    {"TruncatedSave",
     [](const fs::path& path) {
         WriteBigSave(path);
         std::string bytes = ReadBytes(path);
         // The header at the front survives, so the file still looks like a save, but the pages of
         // its second half are gone.
         bytes.resize(bytes.size() / 2);
         WriteBytes(path, bytes);
     },
     "damaged"},
};

TEST_P(SqliteSaveStoreDamagedFileTest, IsRefusedByNameAndLeftUntouched) {
    GetParam().make(path);
    // The snapshot covers the whole directory, so a log, journal or draft file left behind by a
    // refused start also fails the comparison at the end.
    const auto before = Snapshot(path.parent_path());
    // An empty file would be accepted as a new save, so a case that made one would test nothing.
    ASSERT_FALSE(before.at("save.db").empty());

    for (int attempt = 0; attempt < 2; ++attempt) {  // a second start finds the same file
        try {
            SqliteSaveStore store(path);
            FAIL() << "opened a damaged save";
        } catch (const SaveStoreError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(path.string()), std::string::npos) << message;
            EXPECT_NE(message.find(GetParam().problem), std::string::npos) << message;
            EXPECT_NE(message.find("left untouched"), std::string::npos) << message;
        }
    }
    EXPECT_EQ(Snapshot(path.parent_path()), before) << "no file beside the save may appear, change or go";
}

INSTANTIATE_TEST_SUITE_P(Files, SqliteSaveStoreDamagedFileTest, ::testing::ValuesIn(kDamagedFiles),
                         [](const auto& tested) { return std::string(tested.param.name); });

// ---------------------------------------------------------------------------------------------
// Killing the game at any moment loses nothing that a Set already acknowledged.

// The writer's operations: op i is decided by i alone, so the checker knows what each op wrote.
// The "booster" key changes type every other time it is written.
void ApplyOp(SaveStore& store, uint32_t i) {
    // Upgrade ops each write a key of their own, so every one can be checked later, while energy
    // and booster keep only their newest op. Booster ops 2, 5 and 8 have i / 3 = 0, 1 and 2, so
    // they write a float, a text and a float.
    switch (i % 3) {
        case 0:
            store.SetString("energy", std::to_string(i));
            break;
        case 1:
            store.SetInt("Upgrade" + std::to_string(i), static_cast<int32_t>(i));
            break;
        default:
            if ((i / 3) % 2 == 0) {
                store.SetFloat("booster", static_cast<float>(i));
            } else {
                store.SetString("booster", std::to_string(i));
            }
            break;
    }
}

// Runs in the forked child and never returns. It leaves through _exit, so the copied test program
// runs no exit handlers and flushes no inherited buffers. Either exit code means it stopped by
// itself, which the parent treats as a failure.
[[noreturn]] void RunWriter(const fs::path& path, int ackFd) {
    try {
        SqliteSaveStore store(path);
        for (uint32_t i = 0;; ++i) {
            ApplyOp(store, i);
            // Sent only after the Set has returned, and as a running count: after op 0 it is 1. A
            // pipe write this small is atomic, so the parent never reads half a number.
            uint32_t acknowledged = i + 1;
            if (::write(ackFd, &acknowledged, sizeof acknowledged) != sizeof acknowledged) {
                ::_exit(4);
            }
        }
    } catch (...) {
        ::_exit(3);
    }
}

// The newest op of the given residue below `end`, or -1.
int64_t LastOpBefore(uint32_t end, uint32_t residue) {
    // The counter is signed and wider than `end`, so it can reach -1 and stop; an unsigned one
    // would never fall below 0. For end 10, residue 0 gives 9 and residue 2 gives 8; for end 2,
    // residue 2 gives -1.
    for (int64_t i = static_cast<int64_t>(end) - 1; i >= 0; --i) {
        if (static_cast<uint32_t>(i) % 3 == residue) {
            return i;
        }
    }
    return -1;
}

// `acked` ops are known to be done; op `acked` itself may have been committed without its ack.
void ExpectAcknowledgedOps(const SaveStore& store, uint32_t acked) {
    for (uint32_t i = 1; i < acked; i += 3) {
        ASSERT_EQ(store.GetInt("Upgrade" + std::to_string(i), -1), static_cast<int32_t>(i)) << "op " << i;
    }
    // Starts one past `acked`, because op `acked` may have been committed. With acked = 10,
    // upgrade 10 may or may not exist, but 13 and 16 must not.
    for (uint32_t i = acked + 1; i < acked + 8; ++i) {
        if (i % 3 == 1) {
            EXPECT_FALSE(store.HasKey("Upgrade" + std::to_string(i))) << "op " << i << " was never started";
        }
    }

    int64_t energyOp = LastOpBefore(acked, 0);
    if (energyOp >= 0) {
        // With acked = 10 the text must be 9. With acked = 9 it may be 6, the last acknowledged,
        // or 9, committed before its report was sent. A missing key reads -1 and fails.
        int64_t stored = std::stoll(store.GetString("energy", "-1"));
        EXPECT_TRUE(stored == energyOp || (stored == acked && acked % 3 == 0)) << stored;
    }

    int64_t boosterOp = LastOpBefore(acked, 2);
    if (boosterOp >= 0) {
        int64_t stored = store.TypeOf("booster") == Type::Float
                             ? static_cast<int64_t>(store.GetFloat("booster", -1))
                             : std::stoll(store.GetString("booster", "-1"));
        EXPECT_TRUE(stored == boosterOp || (stored == acked && acked % 3 == 2)) << stored;
        // The type is worked out from the number found, so a value of one op stored with the type
        // of another is caught: 8 must be a float, since 8 / 3 = 2 is even, and 5 a text.
        Type expected = (stored / 3) % 2 == 0 ? Type::Float : Type::String;
        EXPECT_EQ(store.TypeOf("booster"), expected) << "op " << stored;
    }
}

TEST(SqliteSaveStoreKillTest, EveryAcknowledgedSetSurvivesSigkill) {
    // The seed appears in failure messages, so the drawn numbers can be repeated, though the exact
    // moment of the kill still depends on timing.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    constexpr int kTrials = 9;
    for (int trial = 0; trial < kTrials; ++trial) {
        TempDir dir;
        const fs::path path = dir.File("save.db");
        // The first trials kill by the clock, which can land while the save is being created; the
        // others wait for a random number of acknowledged writes, across several log checkpoints.
        const bool byClock = trial < 3;
        const uint32_t killAfterAcks = std::uniform_int_distribution<uint32_t>(1, 5000)(random);
        const int killDelayUs = std::uniform_int_distribution<int>(0, byClock ? 6000 : 300)(random);
        SCOPED_TRACE("trial " + std::to_string(trial) + (byClock ? " by clock" : " after acks") + " " +
                     std::to_string(killAfterAcks) + " delay " + std::to_string(killDelayUs) + "us");

        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            // This call never returns, so the child cannot run on into the parent's half of the
            // loop.
            RunWriter(path, fds[1]);
        }
        ::close(fds[1]);

        uint32_t acked = 0;
        // Each report replaces the last, as it already carries the total. False means the pipe
        // gave no whole number, which is how the end of the writer shows.
        auto readAck = [&] {
            uint32_t value;
            if (::read(fds[0], &value, sizeof value) != sizeof value) {
                return false;
            }
            acked = value;
            return true;
        };
        if (!byClock) {
            // Also ends if the writer dies early; the status check below then reports it.
            while (acked < killAfterAcks && readAck()) {
            }
        }
        // The random pause lets the writer run on, so the kill can land at different points inside
        // a later op.
        std::this_thread::sleep_for(std::chrono::microseconds(killDelayUs));
        ::kill(child, SIGKILL);
        // Reports sent before the kill are still in the pipe and must be counted, or finished ops
        // would be taken for ones never started. The loop can end only because the parent has
        // closed its own copy of the write end.
        while (readAck()) {
        }
        ::close(fds[0]);
        int status = 0;
        // Waiting for the child makes sure it is gone, and its hold on the file with it, before
        // the save is opened again.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself with status " << status;

        // Plays the part of the next start. If the kill came before a save existed, acked is 0 and
        // this simply creates one.
        SqliteSaveStore store(path);
        EXPECT_EQ(store.IntegrityCheck(), "ok");
        ExpectAcknowledgedOps(store, acked);
        if (!byClock) {
            EXPECT_GE(acked, killAfterAcks);
        }
    }
}

}  // namespace
}  // namespace qv
