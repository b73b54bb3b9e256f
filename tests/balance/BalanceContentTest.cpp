/*
 * Checks the shipped balance files against the sizes, order and prices expected of them, then
 * checks that damaged content is refused with exact fault texts. The read-only checks share one
 * database that Shipped() loads on first use, while tests that expect a load to fail load into a
 * database of their own. The damage tests change a BalanceFilesCopy, load from its directory and
 * compare the lines of the thrown ContentError. Many expected texts carry list positions, sizes
 * and values of the shipped files, so a change to that content or to a loader message has to be
 * matched here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "BalanceTestUtil.h"
#include "balance/BalanceDatabase.h"
#include "balance/ContentError.h"

namespace qv {
namespace {

using test::BalanceFilesCopy;
using test::ShippedBalanceDir;

// The shipped balance, loaded once for the read-only checks.
const BalanceDatabase& Shipped() {
    // Handed out as const, because tests share this instance and a change made by one would show
    // up in the others.
    static BalanceDatabase db;
    // The comma expression runs the load for its effect and then yields true, so initialising the
    // static performs the load exactly once. If the load throws, the static stays uninitialised,
    // the exception leaves through the calling test, and the next call tries again.
    static const bool loaded = (db.LoadFromDirectory(ShippedBalanceDir()), true);
    (void)loaded;
    return db;
}

TEST(ShippedBalance, LoadsWithoutFaults) {
    // A database of its own instead of Shipped(), so that a ContentError is caught here and its
    // full text becomes the failure message.
    BalanceDatabase db;
    try {
        db.LoadFromDirectory(ShippedBalanceDir());
    } catch (const ContentError& e) {
        FAIL() << e.what();
    }
    // A second pass over the loaded records: the load has to finish without throwing, and the
    // consistency check must then have no fault left to list.
    EXPECT_TRUE(db.CheckConsistency().empty());
}

// Every baby completes exactly when its last week does: the last threshold of the person is the sum of the
// caps of each of her prestige entries, and the thresholds rise strictly from a first week above 0.
TEST(ShippedBalance, ThresholdsEndAtTheCapsOfEveryPrestige) {
    const BalanceDatabase& db = Shipped();
    ASSERT_EQ(db.weeksDatas.size(), 5u);
    for (int p = 0; p < BalanceDatabase::kPersonCount; ++p) {
        // Position w holds the threshold of week w + 1, so front() belongs to week 1 and back() to
        // week 40.
        const std::vector<int32_t>& t = db.weeksDatas.at(p).countsForWeeks;
        ASSERT_EQ(t.size(), 40u) << "person " << p;
        EXPECT_GT(t.front(), 0) << "person " << p;
        for (size_t w = 1; w < t.size(); ++w) {
            // Equal neighbours fail too: two weeks with the same threshold would end at the same
            // level sum.
            EXPECT_LT(t[w - 1], t[w]) << "person " << p << " week " << w + 1;
        }
        const auto& prestige = db.personsUpgradeDatas.at(p).prestige;
        ASSERT_EQ(prestige.size(), 4u) << "person " << p;
        // Entry 0 is included although it stands for no baby, so its caps have to add up to the
        // same last threshold as those of entries 1 to 3.
        for (size_t k = 0; k < prestige.size(); ++k) {
            int caps = 0;
            for (const PersonUpgradeData& u : prestige[k].personUpgradesData) {
                caps += u.levelCap;
            }
            EXPECT_EQ(t.back(), caps) << "person " << p << " prestige " << k;
        }
    }
}

TEST(ShippedBalance, UpgradesFollowTheUpgradeTypeOrderAndTheirGroups) {
    // Position matters as much as spelling, because requirements name an upgrade by its place in
    // this list. Moving an entry would silently redirect every requirement that holds its number.
    const std::vector<std::string> names = {"food",  "drink",    "vitamin", "swim",
                                            "walk",  "exercise", "reading", "watching",
                                            "music", "sleep",    "partner", "meditaion"};
    const std::vector<std::string> groups = {"diet",     "diet",       "diet",       "physical",
                                             "physical", "physical",   "leisure",    "leisure",
                                             "leisure",  "relaxation", "relaxation", "relaxation"};
    for (const auto& [p, person] : Shipped().personsUpgradeDatas) {
        for (size_t k = 0; k < person.prestige.size(); ++k) {
            const auto& list = person.prestige[k].personUpgradesData;
            ASSERT_EQ(list.size(), 12u);
            for (size_t j = 0; j < list.size(); ++j) {
                EXPECT_EQ(list[j].upgradeName, names[j]) << p << "/" << k << "/" << j;
                EXPECT_EQ(list[j].category, groups[j]) << p << "/" << k << "/" << j;
                // The owner's number is repeated in each upgrade and must match the key the person
                // is stored under.
                EXPECT_EQ(list[j].personNumber, p);
            }
        }
    }
}

// Requirements are links to upgrades of the same baby, resolved from the positions in the files.
TEST(ShippedBalance, RequirementsPointIntoTheSameBaby) {
    int links = 0;
    for (const auto& [p, person] : Shipped().personsUpgradeDatas) {
        for (const PersonUpgradesData& baby : person.prestige) {
            const auto& list = baby.personUpgradesData;
            for (const PersonUpgradeData& u : list) {
                // The three lists run in parallel: entry r gives the position, the resolved
                // pointer and the needed level of one requirement. The sizes are asserted first,
                // since the loop below indexes all three with the same r.
                ASSERT_EQ(u.unlockReqUpgrades.size(), u.unlockReqUpgradeIndexes.size());
                ASSERT_EQ(u.unlockReqUpgrades.size(), u.unlockReqLevels.size());
                for (size_t r = 0; r < u.unlockReqUpgrades.size(); ++r) {
                    // Compares addresses, not contents. A pointer to an equal upgrade of another
                    // baby, or to a copy left over from loading, would fail here.
                    EXPECT_EQ(u.unlockReqUpgrades[r],
                              &list[static_cast<size_t>(u.unlockReqUpgradeIndexes[r])]);
                    // A needed level above the cap of the upgrade it refers to could not be
                    // reached, and the upgrade that asks for it would stay closed.
                    EXPECT_LE(u.unlockReqLevels[r], u.unlockReqUpgrades[r]->levelCap);
                    ++links;
                }
            }
        }
    }
    // Without any requirement the loops above would check nothing and still pass, so at least one
    // link must have been seen.
    EXPECT_GT(links, 0);
    // The first upgrade of the first baby is open from the start: the tutorial buys it.
    EXPECT_TRUE(
        Shipped().personsUpgradeDatas.at(0).prestige[1].personUpgradesData[0].unlockReqUpgrades.empty());
}

// Prestige entry 0 holds no baby, but the tutorial shows the first upgrade's price from it.
TEST(ShippedBalance, PrestigeZeroRepeatsTheFirstBabysPrices) {
    // Just the base cost has to agree between entries 0 and 1; the other fields of the two entries
    // are not compared here.
    for (const auto& [p, person] : Shipped().personsUpgradeDatas) {
        for (size_t j = 0; j < 12; ++j) {
            EXPECT_EQ(person.prestige[0].personUpgradesData[j].baseCost,
                      person.prestige[1].personUpgradesData[j].baseCost);
        }
    }
}

TEST(ShippedBalance, ListsHaveTheEntriesTheGameIndexes) {
    const BalanceDatabase& db = Shipped();
    ASSERT_EQ(db.personPricesDatas.size(), 5u);
    for (int p = 0; p < 5; ++p) {
        // Read at positions 1 and 2 for the second and third baby, which takes three entries. The
        // first baby of a person is paid from unlockPrice instead.
        EXPECT_GE(db.personPricesDatas[static_cast<size_t>(p)].newBabyPrices.size(), 3u);
        // Paid at the shown week - 1 and shown at the shown week, for shown weeks 1..40.
        EXPECT_GE(db.roomRewardForWeeksDatas.at(p).rewards.size(), 41u);
    }
    EXPECT_EQ(db.rewardForWeeksData.rewardMultipiers.size(), 40u);
    EXPECT_EQ(db.rewardForWeeksData.ipsRewardMultipiers.size(), 40u);
    EXPECT_EQ(db.dailyData.rewards.size(), 7u);
    EXPECT_EQ(db.giftData.gifts.size(), 5u);
    EXPECT_GE(db.rouletteData.spins.size(), 4u);
    // Chances belong to slots by position, so both lists need the same length whatever the number
    // of slots.
    EXPECT_EQ(db.rouletteData.chances.size(), db.rouletteData.spins.size());
    ASSERT_EQ(db.roomItemDatas.size(), 11u);
    ASSERT_EQ(db.itemTypes.size(), 11u);
    for (size_t c = 0; c < db.roomItemDatas.size(); ++c) {
        // The list position, the entry in itemTypes and the itemType of each item must all name
        // the same category. The enum's numeric values therefore fix the order of the lists in the
        // file.
        EXPECT_EQ(db.itemTypes[c], static_cast<RoomItemType>(c));
        ASSERT_EQ(db.roomItemDatas[c].array.size(), 15u);
        for (const RoomItemData& item : db.roomItemDatas[c].array) {
            EXPECT_EQ(item.itemType, static_cast<RoomItemType>(c));
            EXPECT_FALSE(item.sprite.empty());
        }
    }
    EXPECT_FLOAT_EQ(db.noThanksDelay, 2.0f);
}

// The first moments of play: the tap starts at 100 energy and the tutorial's first upgrade is affordable
// after a few taps; the tap upgrade is affordable by the time the tutorial's floor pays for it (weeks 3 and
// 4).
TEST(ShippedBalance, OpeningNumbers) {
    const BalanceDatabase& db = Shipped();
    EXPECT_FLOAT_EQ(db.generalUpgradesData.tapBaseValue, 100.0f);
    // Taken from prestige entry 0 because the tutorial shows the price from there; another test
    // keeps that price equal to the one of the first baby.
    const PersonUpgradeData& first = db.personsUpgradeDatas.at(0).prestige[0].personUpgradesData[0];
    // With 100 energy per tap the limit is 1000, so at most ten taps pay for the first level.
    EXPECT_LE(first.GetCost(0), 10 * 100.0);
    // The limit is 6000 energy, which is sixty taps at the base value.
    EXPECT_LE(db.generalUpgradesData.tapBasePrice, 100.0 * 60);
    // Later persons and babies cost more to enter, in the order they are played.
    std::vector<double> entries;
    // Collects the prices in playing order: four unlock prices for persons 1 to 4, then five
    // second babies from newBabyPrices[1], then five third babies from newBabyPrices[2], 14 in
    // all. Person 0's first baby opens the game and is left out.
    for (int baby = 1; baby <= 3; ++baby) {
        for (int p = 0; p < 5; ++p) {
            if (baby == 1 && p == 0) {
                continue;
            }
            const PersonPricesData& prices = db.personPricesDatas[static_cast<size_t>(p)];
            entries.push_back(baby == 1 ? prices.unlockPrice
                                        : prices.newBabyPrices[static_cast<size_t>(baby - 1)]);
        }
    }
    // is_sorted accepts equal neighbours, and the set on the next line drops duplicates. Together
    // the two checks demand that each price is strictly higher than the one before.
    EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end()));
    EXPECT_EQ(std::set<double>(entries.begin(), entries.end()).size(), entries.size());
}

TEST(ShippedBalance, PrizeKindsReadFromTheirNames) {
    const BalanceDatabase& db = Shipped();
    std::set<RewardType> kinds;
    std::set<BonusType> boosters;
    for (const auto& spin : db.rouletteData.spins) {
        kinds.insert(spin.rewardType);
        // The booster type is read only for booster prizes, as the field is optional and says
        // nothing about a slot of another kind.
        if (spin.rewardType == RewardType::Booster) {
            boosters.insert(spin.optionalBoosterType);
        }
    }
    // The wheel offers income, diamonds, spins and both timed boosters.
    EXPECT_TRUE(kinds.count(RewardType::Ips) && kinds.count(RewardType::Diamonds) &&
                kinds.count(RewardType::FreeSpin));
    EXPECT_TRUE(boosters.count(BonusType::autoClick) && boosters.count(BonusType::energyX2));
    // Ties the reported diamond reward to the slot at position 5, so reordering the wheel in the
    // file can break this even when the prizes themselves are unchanged.
    EXPECT_EQ(db.rouletteData.GetDiamondsReward(), db.rouletteData.spins[5].value);
}

// -- Broken content
// ------------------------------------------------------------------------------------------

struct BrokenCase {
    // Becomes the last part of the generated test name, so it must be unique within the suite and
    // hold only characters that GoogleTest accepts there, which rules out spaces and dashes.
    const char* name;
    // Used twice: to pick the file that is damaged and to build the path the fault line must begin
    // with. A case can therefore only expect a fault reported against the file it edits.
    const char* file;
    // Changes the parsed document in place, which is why it takes a reference that is not const.
    std::function<void(nlohmann::json&)> damage;
    const char* expected;  // the start of the fault line after "<file>: "
};

class BrokenBalance : public ::testing::TestWithParam<BrokenCase> {};

// Runs once per case: damage one file of a copy, load the whole directory, and look for the
// expected fault. The other files stay as shipped, so the fault can be traced to the damage.
TEST_P(BrokenBalance, IsRefusedWithFileAndField) {
    const BrokenCase& c = GetParam();
    BalanceFilesCopy files;
    files.Edit(c.file, c.damage);
    BalanceDatabase db;
    try {
        db.LoadFromDirectory(files.Dir());
        // FAIL() records the failure and returns from the test, so a load that wrongly succeeds is
        // reported here and never reaches the handler below.
        FAIL() << "loaded broken content";
    } catch (const ContentError& e) {
        const std::string expected = files.PathOf(c.file) + ": " + c.expected;
        const auto& lines = e.Messages();
        // rfind(expected, 0) can match only at position 0, which makes it a test for a prefix. Any
        // line may match, so a case still passes when its damage causes further faults or when the
        // message goes on with values.
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const std::string& line) { return line.rfind(expected, 0) == 0; }))
            << "expected: " << expected << "\n"
            << e.what();
        // The text from what() must carry the fault as well, since that is what someone sees who
        // prints the exception without walking through Messages().
        EXPECT_NE(std::string(e.what()).find(expected), std::string::npos);
    }
}

// Returns a reference into the document, so an erase or assignment by the caller lands in the
// file's data. The non-const operator[] creates what it does not find: a mistyped key or an index
// past the end adds null entries instead of failing, and the case would then test different
// damage.
nlohmann::json& Upgrade(nlohmann::json& j, int person, int prestige, int upgrade) {
    return j["personsUpgradeDatas"][person]["prestige"][prestige]["personUpgradesData"][upgrade];
}

// Each case makes one small change and expects the fault at the exact path of that change, with
// positions counted from 0. The cases go from faults within a single field to faults between
// fields.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenBalance,
                         ::testing::Values(BrokenCase{"MissingField", "persons.json",
                                                      [](nlohmann::json& j) {
                                                          Upgrade(j, 2, 1, 7).erase("coeff");
                                                      },
                                                      "personsUpgradeDatas[2].prestige[1].personUpgradesData["
                                                      "7].coeff: missing"},
                                           BrokenCase{
                                               "ZeroDivisor", "persons.json",
                                               [](nlohmann::json& j) { Upgrade(j, 2, 1, 7)["coeff"] = 0; },
                                               "personsUpgradeDatas[2].prestige[1].personUpgradesData[7]."
                                               "coeff: must be > 0"},
                                           BrokenCase{"NegativePrice", "persons.json",
                                                      [](nlohmann::json& j) {
                                                          // The value has the right type, so only the range
                                                          // check can refuse it.
                                                          j["personPricesDatas"][3]["newBabyPrices"][2] =
                                                              -5.0;
                                                      },
                                                      "personPricesDatas[3].newBabyPrices[2]: must be >= 0"},
                                           BrokenCase{
                                               "WrongType", "upgrades.json",
                                               [](nlohmann::json& j) {
                                                   j["groupsUpgradesDatas"][1]["maxLevel"] = "ten";
                                               },
                                               "groupsUpgradesDatas[1].maxLevel: must be a whole number"},
                                           BrokenCase{"FractionForInt", "upgrades.json",
                                                      [](nlohmann::json& j) {
                                                          // A number, but not a whole one: it must be refused
                                                          // rather than cut down to 2.
                                                          j["generalUpgradesData"]["tapBeginAdsLevel"] = 2.5;
                                                      },
                                                      "generalUpgradesData.tapBeginAdsLevel: must be a whole "
                                                      "number"},
                                           BrokenCase{
                                               "TextForBool", "settings.json",
                                               [](nlohmann::json& j) {
                                                   j["tutorialData"]["isGeneralUpgradeWithWeekTrigger"] =
                                                       "yes";
                                               },
                                               "tutorialData.isGeneralUpgradeWithWeekTrigger: must be true "
                                               "or false"},
                                           BrokenCase{
                                               "ShortWeekList", "persons.json",
                                               [](nlohmann::json& j) {
                                                   // Erases the last of 40 entries, so the remaining 39
                                                   // keep their positions and still rise. The length is
                                                   // the only thing wrong.
                                                   j["weeksDatas"][3]["countsForWeeks"].erase(39);
                                               },
                                               "weeksDatas[3].countsForWeeks: must have 40 entries, has 39"},
                                           BrokenCase{"ShortDecorList", "decor.json",
                                                      [](nlohmann::json& j) {
                                                          j["roomItemDatas"][4]["array"].erase(14);
                                                      },
                                                      "roomItemDatas[4].array: must have 15 entries, has 14"},
                                           BrokenCase{
                                               "MissingPerson", "persons.json",
                                               [](nlohmann::json& j) { j["personPricesDatas"].erase(4); },
                                               "personPricesDatas: must have 5 entries, has 4"},
                                           BrokenCase{"ShortRoomRewards", "persons.json",
                                                      [](nlohmann::json& j) {
                                                          // Position 40 is the 41st entry, the one read at
                                                          // shown week 40. Removing it leaves 40 entries, one
                                                          // short of the minimum.
                                                          j["roomRewardForWeeksDatas"][1]["rewards"].erase(
                                                              40);
                                                      },
                                                      "roomRewardForWeeksDatas[1].rewards: must have at "
                                                      "least 41 entries, has 40"},
                                           BrokenCase{"MissingRecord", "settings.json",
                                                      [](nlohmann::json& j) { j.erase("adsSettingsData"); },
                                                      "adsSettingsData: missing"},
                                           BrokenCase{"UnknownField", "upgrades.json",
                                                      [](nlohmann::json& j) {
                                                          // The group record's own member is called coef, so
                                                          // this near miss shows that a misspelled name is
                                                          // reported instead of being ignored.
                                                          j["groupsUpgradesDatas"][0]["coeff"] = 2;
                                                      },
                                                      "groupsUpgradesDatas[0].coeff: unknown field"},
                                           BrokenCase{"UnknownPrizeKind", "rewards.json",
                                                      [](nlohmann::json& j) {
                                                          j["dailyData"]["rewards"][2]["rewardType"] = "Gold";
                                                      },
                                                      "dailyData.rewards[2].rewardType: must be one of "
                                                      "Energy, RoomItem, Diamonds, Booster, FreeSpin, "
                                                      "Ips (or 0 to 5)"},
                                           BrokenCase{
                                               "NotAList", "rewards.json",
                                               [](nlohmann::json& j) { j["rouletteData"]["chances"] = 3; },
                                               "rouletteData.chances: must be a list"},
                                           BrokenCase{"SpinPrizeOfNoSpin", "rewards.json",
                                                      [](nlohmann::json& j) {
                                                          // Both fields are set because the limit depends on
                                                          // the kind of prize: 0.4 is not negative, and only
                                                          // as a FreeSpin value does it fall below 0.5.
                                                          j["rouletteData"]["spins"][4]["rewardType"] =
                                                              "FreeSpin";
                                                          j["rouletteData"]["spins"][4]["value"] = 0.4;
                                                      },
                                                      "rouletteData.spins[4].value: must be >= 0.5 for a "
                                                      "FreeSpin prize"},
                                           BrokenCase{"StalledArrow", "rewards.json",
                                                      [](nlohmann::json& j) {
                                                          j["rouletteData"]["minSpinSpeed"] = 0;
                                                      },
                                                      "rouletteData.minSpinSpeed: must be > 0"},
                                           // Faults between fields, found once every field has read.
                                           BrokenCase{"ThresholdsNotRising", "persons.json",
                                                      [](nlohmann::json& j) {
                                                          auto& counts = j["weeksDatas"][1]["countsForWeeks"];
                                                          // Copying week 6's count over week 7's gives two
                                                          // equal neighbours, the smallest break of a strict
                                                          // rise. The fault is reported at the later position,
                                                          // 6.
                                                          counts[6] = counts[5].get<int>();
                                                      },
                                                      "weeksDatas[1].countsForWeeks[6]: must be greater than "
                                                      "the week before"},
                                           BrokenCase{"CapsBeyondLastThreshold", "persons.json",
                                                      [](nlohmann::json& j) {
                                                          auto& u = Upgrade(j, 0, 2, 5);
                                                          // Raising one cap by 1 puts the sum for prestige 2
                                                          // one above the last threshold. The fault is
                                                          // reported at the threshold, position 39, and not at
                                                          // the upgrade that was changed.
                                                          u["levelCap"] = u["levelCap"].get<int>() + 1;
                                                      },
                                                      "weeksDatas[0].countsForWeeks[39]: must equal the sum "
                                                      "of the level caps of prestige 2"},
                                           BrokenCase{"RequirementOutsideTheList", "persons.json",
                                                      [](nlohmann::json& j) {
                                                          // The list holds 12 upgrades at positions 0 to 11,
                                                          // so 12 is the first number past the end.
                                                          Upgrade(j, 1, 3, 4)["unlockReqUpgrades"][0] = 12;
                                                      },
                                                      "personsUpgradeDatas[1].prestige[3].personUpgradesData["
                                                      "4].unlockReqUpgrades[0]: must name another "
                                                      "upgrade of the list (0 to 11), is 12"},
                                           BrokenCase{"RequirementCycle", "persons.json",
                                                      [](nlohmann::json& j) {
                                                          // The braces make a JSON list with the single entry
                                                          // 1. Upgrade 0 of this baby ships without
                                                          // requirements, so the new link closes a loop only
                                                          // because upgrade 1 already depends on upgrade 0,
                                                          // directly or through others.
                                                          Upgrade(j, 0, 1, 0)["unlockReqUpgrades"] = {1};
                                                          // Set together with the line above, since every
                                                          // required upgrade needs a level at the same
                                                          // position.
                                                          Upgrade(j, 0, 1, 0)["unlockReqLevels"] = {1};
                                                      },
                                                      "personsUpgradeDatas[0].prestige[1].personUpgradesData["
                                                      "0]: its requirements form a cycle, so it "
                                                      "could never open"},
                                           BrokenCase{"UnknownGroup", "persons.json",
                                                      [](nlohmann::json&
                                                             j) { Upgrade(j, 4, 1, 9)["category"] = "Diet"; },
                                                      "personsUpgradeDatas[4].prestige[1].personUpgradesData["
                                                      "9].category: must be diet, leisure, "
                                                      "physical or relaxation, is \"Diet\""},
                                           BrokenCase{"DecorInTheWrongList", "decor.json",
                                                      [](nlohmann::json& j) {
                                                          // BedKey is a valid category name, so the field
                                                          // itself reads without a fault; it is wrong only
                                                          // inside list 2, which belongs to CarpetKey.
                                                          j["roomItemDatas"][2]["array"][3]["itemType"] =
                                                              "BedKey";
                                                      },
                                                      "roomItemDatas[2].array[3].itemType: must be CarpetKey "
                                                      "(the category of its list), is BedKey"},
                                           BrokenCase{"SlotsWithoutChances", "rewards.json",
                                                      [](nlohmann::json& j) {
                                                          // Leaves seven chances for eight slots. The message
                                                          // counts the slots, so adding a slot to the shipped
                                                          // wheel changes the expected text.
                                                          j["rouletteData"]["chances"].erase(0);
                                                      },
                                                      "rouletteData.chances: must have one entry per slot of "
                                                      "spins (8), has 7"},
                                           BrokenCase{"VideoLevelsWithoutPeriod", "upgrades.json",
                                                      [](nlohmann::json& j) {
                                                          // Relies on tapAdsEnable being set in the shipped
                                                          // file, as a step of 0 is refused only under that
                                                          // condition.
                                                          j["generalUpgradesData"]["tapStepAdsLevel"] = 0;
                                                      },
                                                      "generalUpgradesData.tapStepAdsLevel: must not be 0 "
                                                      "while tapAdsEnable is set"}),
                         [](const ::testing::TestParamInfo<BrokenCase>& tested) {
                             return std::string(tested.param.name);
                         });

// The expected fault texts of the cross-field checks above end in values; make sure the prefix test is
// honest.
TEST(BrokenBalanceMessages, NameTheValuesInvolved) {
    BalanceFilesCopy files;
    files.Edit("persons.json", [](nlohmann::json& j) {
        auto& u = Upgrade(j, 0, 2, 5);
        u["levelCap"] = u["levelCap"].get<int>() + 1;
    });
    BalanceDatabase db;
    try {
        db.LoadFromDirectory(files.Dir());
        FAIL() << "loaded broken content";
    } catch (const ContentError& e) {
        // Taken from the intact shipped data, because the load into db was refused and filled
        // nothing.
        const int last = Shipped().weeksDatas.at(0).countsForWeeks.back();
        // Compared as a whole line here, values included. The shipped caps add up to the last
        // threshold, so one extra level gives last + 1: a threshold of 600 would have to read
        // "(601), is 600".
        const std::string expected = files.PathOf("persons.json") +
                                     ": weeksDatas[0].countsForWeeks[39]: must equal " +
                                     "the sum of the level caps of prestige 2 (" + std::to_string(last + 1) +
                                     "), is " + std::to_string(last);
        EXPECT_NE(std::find(e.Messages().begin(), e.Messages().end(), expected), e.Messages().end())
            << e.what();
    }
}

TEST(BrokenBalanceFiles, TextThatIsNotJsonNamesTheFileAndPlace) {
    BalanceFilesCopy files;
    files.Write("settings.json", "{\n  \"noThanksDelay\": 2,\n  oops\n}\n");
    BalanceDatabase db;
    try {
        db.LoadFromDirectory(files.Dir());
        FAIL() << "loaded broken content";
    } catch (const ContentError& e) {
        // Exactly one fault: a file that cannot be parsed must not also be reported as missing
        // each of its fields.
        ASSERT_EQ(e.Messages().size(), 1u) << e.what();
        const std::string& line = e.Messages()[0];
        EXPECT_EQ(line.rfind(files.PathOf("settings.json") + ": not valid JSON: ", 0), 0u) << line;
        EXPECT_NE(line.find("line 3"), std::string::npos) << line;
    }
}

TEST(BrokenBalanceFiles, MissingFileAndTopLevelShape) {
    BalanceFilesCopy files;
    files.Remove("decor.json");
    // This is valid JSON, so it passes the parser and is refused only for its shape. With
    // decor.json gone as well, both lines must appear in the same exception, which shows that
    // loading goes on past the first bad file.
    files.Write("rewards.json", "[1, 2, 3]");
    BalanceDatabase db;
    try {
        db.LoadFromDirectory(files.Dir());
        FAIL() << "loaded broken content";
    } catch (const ContentError& e) {
        const auto& lines = e.Messages();
        EXPECT_NE(std::find(lines.begin(), lines.end(), files.PathOf("decor.json") + ": cannot be read"),
                  lines.end())
            << e.what();
        EXPECT_NE(
            std::find(lines.begin(), lines.end(), files.PathOf("rewards.json") + ": must be a JSON object"),
            lines.end())
            << e.what();
    }
}

// Every fault of every file is reported at once, so one run shows the designer all there is to fix.
TEST(BrokenBalanceFiles, ReportsEveryFaultTogether) {
    BalanceFilesCopy files;
    files.Edit("persons.json", [](nlohmann::json& j) {
        Upgrade(j, 0, 1, 1).erase("ips");
        // This cap also upsets the sum that the last threshold must match, yet it counts as one
        // fault: checks between fields wait until every field has read, and the erased fields
        // prevent that.
        Upgrade(j, 3, 2, 2)["levelCap"] = -1;
    });
    files.Edit("upgrades.json", [](nlohmann::json& j) { j["groupsUpgradesDatas"][3].erase("value"); });
    BalanceDatabase db;
    try {
        db.LoadFromDirectory(files.Dir());
        FAIL() << "loaded broken content";
    } catch (const ContentError& e) {
        // Two faults from persons.json and one from upgrades.json. An exact count also catches a
        // fault that is reported twice.
        EXPECT_EQ(e.Messages().size(), 3u) << e.what();
    }
}

// A refused load leaves the records that were there untouched.
TEST(BrokenBalanceFiles, RefusedLoadKeepsTheRecords) {
    BalanceDatabase db;
    db.LoadFromDirectory(ShippedBalanceDir());
    // Keeps the address as well as the price, so the test notices records that were rebuilt with
    // equal values, which would leave pointers held elsewhere dangling.
    const GroupUpgradeData* diet = &db.groupsUpgradesDatas[0];
    const double price = diet->basePrice;
    const size_t persons = db.personsUpgradeDatas.size();

    BalanceFilesCopy files;
    // A valid change in a file without faults. If the loader stored each file as soon as it had
    // read it, this price would get through although decor.json is refused.
    files.Edit("upgrades.json", [](nlohmann::json& j) { j["groupsUpgradesDatas"][0]["basePrice"] = 1.0; });
    files.Edit("decor.json", [](nlohmann::json& j) { j["itemTypes"].erase(0); });
    EXPECT_THROW(db.LoadFromDirectory(files.Dir()), ContentError);
    EXPECT_EQ(&db.groupsUpgradesDatas[0], diet);
    EXPECT_EQ(diet->basePrice, price);
    EXPECT_EQ(db.personsUpgradeDatas.size(), persons);
    // The damaged list itself must also still have its 11 entries, not the 10 left in the edited
    // file.
    EXPECT_EQ(db.itemTypes.size(), 11u);
}

// Samples one field from each of the five files. The text is compared with EXPECT_STREQ because
// FileOf returns a C string, and a field that belongs to none of the files gives a null pointer.
TEST(BalanceFiles, EveryTopLevelFieldHasOneFile) {
    EXPECT_STREQ(BalanceDatabase::FileOf("weeksDatas"), "persons.json");
    EXPECT_STREQ(BalanceDatabase::FileOf("groupsUpgradesDatas"), "upgrades.json");
    EXPECT_STREQ(BalanceDatabase::FileOf("rouletteData"), "rewards.json");
    EXPECT_STREQ(BalanceDatabase::FileOf("noThanksDelay"), "settings.json");
    EXPECT_STREQ(BalanceDatabase::FileOf("itemTypes"), "decor.json");
    // The baby sizes come with the scene content, not with the balance.
    EXPECT_EQ(BalanceDatabase::FileOf("newBabySizesData"), nullptr);
}

}  // namespace
}  // namespace qv
