#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/MemorySaveStore.h"
#include "platform/SqliteSaveStore.h"
#include "support/FaultVfs.h"
#include "support/TempDir.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::FaultVfs;
using Type = SaveStore::Type;

// A purchase as the game writes it: the price off the energy text, one level up.
void Purchase(SaveStore& store, double price = 100.0) {
    store.SetString("energy", std::to_string(std::stod(store.GetString("energy", "0")) - price));
    store.SetInt("Person0Prestige1Upgrade3", store.GetInt("Person0Prestige1Upgrade3") + 1);
}

void ExpectBeforePurchase(const SaveStore& store) {
    EXPECT_EQ(store.GetString("energy"), "1000");
    EXPECT_EQ(store.GetInt("Person0Prestige1Upgrade3", -1), 2);
    EXPECT_FALSE(store.HasKey("Person0Baby1Name"));
    EXPECT_EQ(store.TypeOf("booster"), Type::Float);
}

// Each store with a way to fill its disk and to start the game again on the same save.
template <typename Store>
struct Kit;

template <>
struct Kit<MemorySaveStore> {
    std::unique_ptr<MemorySaveStore> store = std::make_unique<MemorySaveStore>();
    SaveStore& Store() { return *store; }
    void Restart() {}  // the memory save is the same object across "starts"
    void FillDisk() { store->FillDiskAfter(0); }
    void FreeDisk() { store->FreeDisk(); }
};

template <>
struct Kit<SqliteSaveStore> {
    FaultVfs& vfs = FaultVfs::Install();
    test::TempDir dir;
    std::unique_ptr<SqliteSaveStore> store = std::make_unique<SqliteSaveStore>(dir.File("save.db"));
    SaveStore& Store() { return *store; }
    void Restart() {
        store.reset();
        store = std::make_unique<SqliteSaveStore>(dir.File("save.db"));
    }
    void FillDisk() { vfs.Arm(1, FaultVfs::Fault::DiskFull); }
    void FreeDisk() { vfs.Disarm(); }
};

template <typename Store>
class SaveStoreChange : public ::testing::Test {
protected:
    SaveStoreChange() {
        SaveStore& s = kit.Store();
        s.SetString("energy", "1000");
        s.SetInt("Person0Prestige1Upgrade3", 2);
        s.SetFloat("booster", 1.5f);
    }
    SaveStore& store() { return kit.Store(); }
    Kit<Store> kit;
};

using StoreTypes = ::testing::Types<MemorySaveStore, SqliteSaveStore>;
TYPED_TEST_SUITE(SaveStoreChange, StoreTypes);

TYPED_TEST(SaveStoreChange, ChangeSavesItsWritesTogether) {
    this->store().InOneChange([&] {
        Purchase(this->store());
        this->store().SetString("Person0Baby1Name", "Ada");
        this->store().SetString("booster", "now a text");
        // Reads inside the change see its own writes.
        EXPECT_EQ(this->store().GetInt("Person0Prestige1Upgrade3"), 3);
    });
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "same run" : "next start");
        EXPECT_EQ(this->store().GetString("energy"), "900.000000");
        EXPECT_EQ(this->store().GetInt("Person0Prestige1Upgrade3"), 3);
        EXPECT_EQ(this->store().GetString("Person0Baby1Name"), "Ada");
        EXPECT_EQ(this->store().TypeOf("booster"), Type::String);
        this->kit.Restart();
    }
}

TYPED_TEST(SaveStoreChange, FailedActionLeavesEveryValueAsBefore) {
    // The action fails after its writes: a type change, a new key and two changed values go back.
    EXPECT_THROW(this->store().InOneChange([&] {
        Purchase(this->store());
        this->store().SetString("Person0Baby1Name", "Ada");
        this->store().SetString("booster", "now a text");
        throw std::logic_error("no such upgrade");
    }),
                 std::logic_error);
    ExpectBeforePurchase(this->store());
    this->kit.Restart();
    ExpectBeforePurchase(this->store());

    // And the store takes the next action.
    this->store().InOneChange([&] { Purchase(this->store()); });
    this->kit.Restart();
    EXPECT_EQ(this->store().GetInt("Person0Prestige1Upgrade3"), 3);
}

TYPED_TEST(SaveStoreChange, NestedChangesSaveOnlyWithTheOutermost) {
    SaveStore& store = this->store();
    // An inner change that completed is still undone with the outer one.
    EXPECT_THROW(store.InOneChange([&] {
        store.InOneChange([&] { Purchase(store); });
        store.SetString("Person0Baby1Name", "Ada");
        throw std::runtime_error("the reward panel closed");
    }),
                 std::runtime_error);
    ExpectBeforePurchase(store);

    store.InOneChange([&] {
        store.InOneChange([&] { Purchase(store); });
        store.InOneChange([&] { store.SetString("Person0Baby1Name", "Ada"); });
    });
    this->kit.Restart();
    EXPECT_EQ(this->store().GetInt("Person0Prestige1Upgrade3"), 3);
    EXPECT_EQ(this->store().GetString("Person0Baby1Name"), "Ada");
}

// An inner part that failed makes the whole change fail even when the caller swallows the error:
// saving the rest would save half an action.
TYPED_TEST(SaveStoreChange, SwallowedFailureOfAnInnerPartAbandonsTheWholeChange) {
    SaveStore& store = this->store();
    const struct {
        const char* name;
        bool writesAfter;
    } cases[] = {{"nothing written after the failure", false}, {"a write after the failure", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            store.InOneChange([&] {
                Purchase(store);
                try {
                    store.InOneChange([&] {
                        store.SetString("Person0Baby1Name", "Ada");
                        throw std::runtime_error("no name");
                    });
                } catch (const std::runtime_error&) {
                }
                if (c.writesAfter) {
                    store.SetInt("Person0Prestige1Upgrade4", 1);
                }
            });
            ADD_FAILURE() << "a change with a failed part was saved";
        } catch (const SaveStoreError& error) {
            EXPECT_NE(std::string(error.what()).find("rolled back"), std::string::npos) << error.what();
        }
        ExpectBeforePurchase(store);
        EXPECT_FALSE(store.HasKey("Person0Prestige1Upgrade4"));
    }
    store.InOneChange([&] { Purchase(store); });
    EXPECT_EQ(store.GetInt("Person0Prestige1Upgrade3"), 3);
}

TYPED_TEST(SaveStoreChange, ChangeThatCannotBeSavedLeavesTheStateBeforeAndTheStoreGoesOn) {
    SaveStore& store = this->store();
    this->kit.FillDisk();
    try {
        store.InOneChange([&] { Purchase(store); });
        ADD_FAILURE() << "a purchase was acknowledged on a full disk";
    } catch (const SaveStoreError& error) {
        EXPECT_NE(std::string(error.what()).find("failed"), std::string::npos) << error.what();
    }
    this->kit.FreeDisk();
    ExpectBeforePurchase(store);

    store.InOneChange([&] { Purchase(store); });
    store.SetString("diamonds", "5");  // and a plain write outside a change
    this->kit.Restart();
    EXPECT_EQ(this->store().GetInt("Person0Prestige1Upgrade3"), 3);
    EXPECT_EQ(this->store().GetString("energy"), "900.000000");
    EXPECT_EQ(this->store().GetString("diamonds"), "5");
}

// Readers that keep what they read (the clocks) trust the write count: it moves whenever a value may
// have changed, an undone change included, and never on a read.
TYPED_TEST(SaveStoreChange, WriteCountMovesWheneverAValueMayHaveChanged) {
    SaveStore& store = this->store();
    ASSERT_NE(store.WriteCount(), nullptr);
    const uint64_t& count = *store.WriteCount();
    uint64_t seen = count;
    auto moved = [&] {
        const bool m = count != seen;
        seen = count;
        return m;
    };
    (void)store.GetString("energy");
    (void)store.GetInt("Person0Prestige1Upgrade3");
    (void)store.TypeOf("booster");
    EXPECT_FALSE(moved()) << "reads";
    store.SetString("energy", "5");
    EXPECT_TRUE(moved()) << "a text";
    store.SetInt("Person0Prestige1Upgrade3", 2);
    EXPECT_TRUE(moved()) << "the same int again";
    store.SetFloat("booster", 2.5f);
    EXPECT_TRUE(moved()) << "a float";

    // A key written twice, new and old, in a change that fails: each goes back to what it held before.
    EXPECT_THROW(store.InOneChange([&] {
        store.SetString("Person0Baby1Name", "Ada");
        store.SetString("Person0Baby1Name", "Bea");
        store.SetString("energy", "1");
        store.SetInt("energy", 2);
        seen = count;
        throw std::logic_error("the naming panel closed");
    }),
                 std::logic_error);
    EXPECT_TRUE(moved()) << "the undone change";
    EXPECT_FALSE(store.HasKey("Person0Baby1Name"));
    EXPECT_EQ(store.TypeOf("energy"), Type::String);
    EXPECT_EQ(store.GetString("energy"), "5");

    // A key dropped, then written again, in a change that fails: back as it was.
    EXPECT_THROW(store.InOneChange([&] {
        store.Remove("booster");
        store.SetString("booster", "gone");
        store.Remove("booster");
        seen = count;
        throw std::logic_error("the import was cancelled");
    }),
                 std::logic_error);
    EXPECT_TRUE(moved()) << "the undone change";
    EXPECT_EQ(store.TypeOf("booster"), Type::Float);
    EXPECT_EQ(store.GetFloat("booster"), 2.5f);
    store.Remove("booster");
    EXPECT_TRUE(moved()) << "a key dropped";
    EXPECT_FALSE(store.HasKey("booster"));
}

// ---------------------------------------------------------------------------------------------
// The cost model: one durable write per change, however many keys it sets.

TEST(MemorySaveStoreChangeTest, OneChangeIsOneDurableWrite) {
    MemorySaveStore store;
    store.SetString("energy", "1000");
    const struct {
        const char* name;
        std::function<void(SaveStore&)> act;
        uint64_t durableWrites;
    } cases[] = {
        {"a purchase outside a change", [](SaveStore& s) { Purchase(s); }, 2},
        {"a purchase as a change", [](SaveStore& s) { s.InOneChange([&] { Purchase(s); }); }, 1},
        {"a new baby of six keys as a change",
         [](SaveStore& s) {
             s.InOneChange([&] {
                 for (int i = 0; i < 6; ++i) {
                     s.SetInt("Person0Baby" + std::to_string(i), i);
                 }
             });
         },
         1},
        {"nested changes", [](SaveStore& s) { s.InOneChange([&] { s.InOneChange([&] { Purchase(s); }); }); },
         1},
        {"a change that writes nothing", [](SaveStore& s) { s.InOneChange([] {}); }, 0},
        {"a change that fails",
         [](SaveStore& s) {
             try {
                 s.InOneChange([&] {
                     Purchase(s);
                     throw std::runtime_error("x");
                 });
             } catch (const std::runtime_error&) {
             }
         },
         0},
    };
    for (const auto& c : cases) {
        const uint64_t before = store.DurableWrites();
        c.act(store);
        EXPECT_EQ(store.DurableWrites() - before, c.durableWrites) << c.name;
    }
}

// SQLite: a change is one commit to the log. Its writes to the log are those of a single Set (both keys
// live on one page), and with synchronous=NORMAL no commit waits for the disk.
TEST(SqliteSaveStoreChangeTest, ChangeCostsOneCommitToTheLog) {
    FaultVfs& vfs = FaultVfs::Install();
    test::TempDir dir;
    SqliteSaveStore store(dir.File("save.db"));
    store.SetString("energy", "1000");
    store.SetInt("Person0Prestige1Upgrade3", 2);

    auto cost = [&](const std::function<void()>& act) {
        const uint64_t logWrites = vfs.Writes(FaultVfs::FileKind::Log);
        const uint64_t syncs = vfs.Syncs(FaultVfs::FileKind::Log) + vfs.Syncs(FaultVfs::FileKind::Database);
        act();
        EXPECT_EQ(vfs.Syncs(FaultVfs::FileKind::Log) + vfs.Syncs(FaultVfs::FileKind::Database), syncs);
        return vfs.Writes(FaultVfs::FileKind::Log) - logWrites;
    };
    const uint64_t oneSet = cost([&] { store.SetString("energy", "999"); });
    ASSERT_GT(oneSet, 0u);
    EXPECT_EQ(cost([&] { Purchase(store); }), 2 * oneSet) << "outside a change each Set commits";
    EXPECT_EQ(cost([&] { store.InOneChange([&] { Purchase(store); }); }), oneSet);
    EXPECT_EQ(cost([&] { store.InOneChange([&] { store.InOneChange([&] { Purchase(store); }); }); }), oneSet);
    EXPECT_EQ(cost([&] { store.InOneChange([] {}); }), 0u);
}

// A change bigger than SQLite's page cache writes to the log before its commit, so a full disk can fail
// a Set in the middle of it. SQLite may then end the transaction by itself: the writes the action goes
// on making must not be saved on their own.
TEST(SqliteSaveStoreChangeTest, WriteFailingInsideAChangeAbandonsItAndLaterWritesAreNotSavedAlone) {
    FaultVfs& vfs = FaultVfs::Install();
    test::TempDir dir;
    const fs::path path = dir.File("save.db");
    auto store = std::make_unique<SqliteSaveStore>(path);
    store->SetString("energy", "1000");

    const std::string big(40000, 'x');
    int failedAt = -1;
    std::string laterWrite;
    vfs.Arm(1, FaultVfs::Fault::DiskFull);
    try {
        store->InOneChange([&] {
            for (int i = 0; i < 200 && failedAt < 0; ++i) {
                try {
                    store->SetString("note" + std::to_string(i), big);
                } catch (const SaveStoreError&) {
                    failedAt = i;
                }
            }
            vfs.Disarm();  // space again: the action's next write would succeed on its own
            try {
                store->SetString("energy", "1");
            } catch (const SaveStoreError& error) {
                laterWrite = error.what();
            }
        });
        ADD_FAILURE() << "the change was saved";
    } catch (const SaveStoreError& error) {
        EXPECT_NE(std::string(error.what()).find("the save holds the state before it"), std::string::npos)
            << error.what();
    }
    vfs.Disarm();
    ASSERT_GT(failedAt, 0) << "the change never reached the disk before its commit";
    EXPECT_NE(laterWrite.find("abandoned"), std::string::npos) << laterWrite;

    EXPECT_EQ(store->GetString("energy"), "1000");
    EXPECT_FALSE(store->HasKey("note0"));
    store->SetString("energy", "2000");  // the store goes on
    store.reset();
    SqliteSaveStore reopened(path);
    EXPECT_EQ(reopened.GetString("energy"), "2000");
    EXPECT_FALSE(reopened.HasKey("note0"));
    EXPECT_EQ(reopened.IntegrityCheck(), "ok");
}

TEST(SqliteSaveStoreChangeTest, FailedCommitTellsThatTheSaveHoldsTheStateBefore) {
    FaultVfs& vfs = FaultVfs::Install();
    test::TempDir dir;
    const fs::path path = dir.File("save.db");
    auto store = std::make_unique<SqliteSaveStore>(path);
    store->SetString("energy", "1000");
    store->SetInt("Person0Prestige1Upgrade3", 2);

    for (FaultVfs::Fault fault : {FaultVfs::Fault::IoError, FaultVfs::Fault::DiskFull}) {
        SCOPED_TRACE(test::FaultVfs::Fault::IoError == fault ? "I/O error" : "full disk");
        store->BeginChange();
        Purchase(*store);
        vfs.Arm(1, fault);  // the commit's first write to the log
        try {
            store->CommitChange();
            ADD_FAILURE() << "the commit went through";
        } catch (const SaveStoreError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(path.string()), std::string::npos) << message;
            EXPECT_NE(message.find("the save holds the state before it"), std::string::npos) << message;
        }
        EXPECT_TRUE(vfs.Fired());
        vfs.Disarm();
        EXPECT_EQ(store->GetString("energy"), "1000");
        EXPECT_EQ(store->GetInt("Person0Prestige1Upgrade3"), 2);
    }
    store->InOneChange([&] { Purchase(*store); });
    store.reset();
    SqliteSaveStore reopened(path);
    EXPECT_EQ(reopened.GetString("energy"), "900.000000");
    EXPECT_EQ(reopened.GetInt("Person0Prestige1Upgrade3"), 3);
    EXPECT_EQ(reopened.IntegrityCheck(), "ok");
}

}  // namespace
}  // namespace qv
