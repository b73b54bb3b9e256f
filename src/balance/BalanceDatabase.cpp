#include "balance/BalanceDatabase.h"

#include <fmt/format.h>

#include <fstream>
#include <functional>
#include <memory>
#include <numeric>
#include <sstream>

#include "balance/BalanceFields.h"
#include "balance/ContentError.h"

namespace qv {

namespace {

using Db = BalanceDatabase;

// One balance file and the top-level fields it holds.
struct BalanceFile {
    const char* name;
    FieldTable<Db> fields;
};

const std::vector<BalanceFile>& Files() {
    static const std::vector<BalanceFile> files = [] {
        const FieldRule perPerson = FieldRule{}.Count(Db::kPersonCount);
        std::vector<BalanceFile> list;
        list.push_back(
            {"persons.json", FieldTable<Db>()
                                 .Field("personsUpgradeDatas", &Db::personsUpgradeDatas, perPerson)
                                 .Field("weeksDatas", &Db::weeksDatas, perPerson)
                                 .Field("personPricesDatas", &Db::personPricesDatas, perPerson)
                                 .Field("roomRewardForWeeksDatas", &Db::roomRewardForWeeksDatas, perPerson)});
        list.push_back({"upgrades.json", FieldTable<Db>()
                                             .Field("generalUpgradesData", &Db::generalUpgradesData)
                                             .Field("groupsUpgradesDatas", &Db::groupsUpgradesDatas)});
        list.push_back({"rewards.json", FieldTable<Db>()
                                            .Field("rewardForWeeksData", &Db::rewardForWeeksData)
                                            .Field("dailyData", &Db::dailyData)
                                            .Field("giftData", &Db::giftData)
                                            .Field("rouletteData", &Db::rouletteData)});
        list.push_back(
            {"settings.json", FieldTable<Db>()
                                  .Field("bonusesData", &Db::bonusesData)
                                  .Field("adsSettingsData", &Db::adsSettingsData)
                                  .Field("tutorialData", &Db::tutorialData)
                                  .Field("noThanksDelay", &Db::noThanksDelay, FieldRule{}.AtLeast(0))});
        list.push_back({"decor.json",
                        FieldTable<Db>()
                            .Field("roomItemDatas", &Db::roomItemDatas, FieldRule{}.Count(kRoomItemTypeCount))
                            .Field("itemTypes", &Db::itemTypes, FieldRule{}.Count(kRoomItemTypeCount))});
        return list;
    }();
    return files;
}

// The first member name of a path ("weeksDatas[2].countsForWeeks[3]" -> "weeksDatas").
std::string TopField(const std::string& path) {
    return path.substr(0, path.find_first_of(".[:"));
}

bool IsGroupName(const std::string& category) {
    for (const char* name : Db::kGroupNames) {
        if (category == name) {
            return true;
        }
    }
    return false;
}

class Checker {
public:
    explicit Checker(std::vector<std::string>& lines) : m_lines(lines) {}

    template <class... Args>
    void Fault(const std::string& path, fmt::format_string<Args...> format, Args&&... args) {
        m_lines.push_back(path + ": " + fmt::format(format, std::forward<Args>(args)...));
    }

private:
    std::vector<std::string>& m_lines;
};

// Requirements must name other upgrades of the same list, at levels they can reach, without a cycle (an
// upgrade in a cycle never opens and the baby could never complete).
void CheckRequirements(const PersonUpgradesData& baby, const std::string& path, Checker& check) {
    const auto& list = baby.personUpgradesData;
    const int n = static_cast<int>(list.size());
    for (int j = 0; j < n; ++j) {
        const PersonUpgradeData& u = list[static_cast<size_t>(j)];
        const std::string upath = IndexPath(path, static_cast<size_t>(j));
        if (u.unlockReqUpgradeIndexes.size() != u.unlockReqLevels.size()) {
            check.Fault(JoinPath(upath, "unlockReqLevels"),
                        "must have one level per entry of unlockReqUpgrades ({})",
                        u.unlockReqUpgradeIndexes.size());
            continue;
        }
        for (size_t r = 0; r < u.unlockReqUpgradeIndexes.size(); ++r) {
            const int index = u.unlockReqUpgradeIndexes[r];
            const std::string rpath = IndexPath(JoinPath(upath, "unlockReqUpgrades"), r);
            if (index < 0 || index >= n || index == j) {
                check.Fault(rpath, "must name another upgrade of the list (0 to {}), is {}", n - 1, index);
                continue;
            }
            const int cap = list[static_cast<size_t>(index)].levelCap;
            if (u.unlockReqLevels[r] < 1 || u.unlockReqLevels[r] > cap) {
                check.Fault(IndexPath(JoinPath(upath, "unlockReqLevels"), r),
                            "must be between 1 and the cap of upgrade {} ({}), is {}", index, cap,
                            u.unlockReqLevels[r]);
            }
        }
    }
    // Depth-first search for a cycle; 0 unvisited, 1 on the stack, 2 done.
    std::vector<int> state(static_cast<size_t>(n), 0);
    std::function<bool(int)> cyclic = [&](int j) {
        state[static_cast<size_t>(j)] = 1;
        for (int index : list[static_cast<size_t>(j)].unlockReqUpgradeIndexes) {
            if (index < 0 || index >= n) {
                continue;
            }
            if (state[static_cast<size_t>(index)] == 1 ||
                (state[static_cast<size_t>(index)] == 0 && cyclic(index))) {
                return true;
            }
        }
        state[static_cast<size_t>(j)] = 2;
        return false;
    };
    for (int j = 0; j < n; ++j) {
        if (state[static_cast<size_t>(j)] == 0 && cyclic(j)) {
            check.Fault(IndexPath(path, static_cast<size_t>(j)),
                        "its requirements form a cycle, so it could never open");
            break;
        }
    }
}

void CheckPersons(const Db& db, Checker& check) {
    for (int p = 0; p < Db::kPersonCount; ++p) {
        const std::string weeksPath = IndexPath("weeksDatas", static_cast<size_t>(p));
        auto weeksIt = db.weeksDatas.find(p);
        const std::vector<int32_t>* thresholds = nullptr;
        if (weeksIt == db.weeksDatas.end()) {
            check.Fault(weeksPath, "missing");
        } else {
            thresholds = &weeksIt->second.countsForWeeks;
            const std::string tpath = JoinPath(weeksPath, "countsForWeeks");
            if (thresholds->size() < static_cast<size_t>(Db::kWeekCount)) {
                check.Fault(tpath, "must have {} entries, has {}", Db::kWeekCount, thresholds->size());
            }
            for (size_t i = 1; i < thresholds->size(); ++i) {
                if ((*thresholds)[i] <= (*thresholds)[i - 1]) {
                    check.Fault(IndexPath(tpath, i), "must be greater than the week before ({}), is {}",
                                (*thresholds)[i - 1], (*thresholds)[i]);
                }
            }
        }

        const std::string upath = IndexPath("personsUpgradeDatas", static_cast<size_t>(p));
        auto upIt = db.personsUpgradeDatas.find(p);
        if (upIt == db.personsUpgradeDatas.end()) {
            check.Fault(upath, "missing");
        } else {
            const auto& prestige = upIt->second.prestige;
            if (prestige.size() < static_cast<size_t>(Db::kPrestigeEntries)) {
                check.Fault(JoinPath(upath, "prestige"), "must have {} entries, has {}", Db::kPrestigeEntries,
                            prestige.size());
            }
            for (size_t k = 0; k < prestige.size(); ++k) {
                const PersonUpgradesData& baby = prestige[k];
                const std::string bpath =
                    JoinPath(IndexPath(JoinPath(upath, "prestige"), k), "personUpgradesData");
                if (baby.personUpgradesData.size() != static_cast<size_t>(Db::kUpgradeCount)) {
                    check.Fault(bpath, "must have {} entries, has {}", Db::kUpgradeCount,
                                baby.personUpgradesData.size());
                }
                for (size_t j = 0; j < baby.personUpgradesData.size(); ++j) {
                    const PersonUpgradeData& u = baby.personUpgradesData[j];
                    if (!IsGroupName(u.category)) {
                        check.Fault(JoinPath(IndexPath(bpath, j), "category"),
                                    "must be diet, leisure, physical or relaxation, is \"{}\"", u.category);
                    }
                    if (u.levelCap < 1) {
                        check.Fault(JoinPath(IndexPath(bpath, j), "levelCap"), "must be >= 1");
                    }
                }
                CheckRequirements(baby, bpath, check);
                // The baby completes when the level sum reaches the last threshold with every cap reached.
                if (thresholds != nullptr && !thresholds->empty()) {
                    const int32_t total = baby.GetTotalLevelsSum();
                    if (thresholds->back() != total) {
                        check.Fault(IndexPath(JoinPath(weeksPath, "countsForWeeks"), thresholds->size() - 1),
                                    "must equal the sum of the level caps of prestige {} ({}), is {}", k,
                                    total, thresholds->back());
                    }
                }
            }
        }

        if (db.roomRewardForWeeksDatas.find(p) == db.roomRewardForWeeksDatas.end()) {
            check.Fault(IndexPath("roomRewardForWeeksDatas", static_cast<size_t>(p)), "missing");
        }
        if (static_cast<size_t>(p) >= db.personPricesDatas.size()) {
            check.Fault(IndexPath("personPricesDatas", static_cast<size_t>(p)), "missing");
        } else {
            const PersonPricesData& prices = db.personPricesDatas[static_cast<size_t>(p)];
            const std::string ppath = IndexPath("personPricesDatas", static_cast<size_t>(p));
            if (p > 0 && !(prices.unlockPrice > 0.0)) {
                check.Fault(JoinPath(ppath, "unlockPrice"), "must be > 0");
            }
            for (size_t k = 1; k < 3 && k < prices.newBabyPrices.size(); ++k) {
                if (!(prices.newBabyPrices[k] > 0.0)) {
                    check.Fault(IndexPath(JoinPath(ppath, "newBabyPrices"), k), "must be > 0");
                }
            }
        }
    }
}

void CheckAdsLevels(const char* prefix, bool enabled, int32_t step, Checker& check) {
    if (enabled && step == 0) {
        check.Fault(fmt::format("generalUpgradesData.{}StepAdsLevel", prefix),
                    "must not be 0 while {}AdsEnable is set", prefix);
    }
}

void CheckUpgrades(const Db& db, Checker& check) {
    const GeneralUpgradesData& g = db.generalUpgradesData;
    CheckAdsLevels("tap", g.tapAdsEnable, g.tapStepAdsLevel, check);
    CheckAdsLevels("offlineTime", g.offlineTimeAdsEnable, g.offlineTimeStepAdsLevel, check);
    CheckAdsLevels("bonusInMin", g.bonusInMinAdsEnable, g.bonusInMinStepAdsLevel, check);
    for (size_t i = 0; i < db.groupsUpgradesDatas.size(); ++i) {
        const GroupUpgradeData& group = db.groupsUpgradesDatas[i];
        const std::string path = IndexPath("groupsUpgradesDatas", i);
        if (group.requirementsWeek > Db::kWeekCount) {
            check.Fault(JoinPath(path, "requirementsWeek"), "must be at most {}, is {}", Db::kWeekCount,
                        group.requirementsWeek);
        }
        if (group.maxLevel < 1) {
            check.Fault(JoinPath(path, "maxLevel"), "must be >= 1");
        }
    }
}

void CheckRewards(const Db& db, Checker& check) {
    const RouletteData& roulette = db.rouletteData;
    if (roulette.chances.size() != roulette.spins.size()) {
        check.Fault("rouletteData.chances", "must have one entry per slot of spins ({}), has {}",
                    roulette.spins.size(), roulette.chances.size());
    }
    if (!(std::accumulate(roulette.chances.begin(), roulette.chances.end(), 0.0) > 0.0)) {
        check.Fault("rouletteData.chances", "must not all be 0");
    }
    auto checkPrize = [&](const RewardBase& prize, const std::string& path) {
        if (prize.rewardType != RewardType::RoomItem && !(prize.value > 0.0)) {
            check.Fault(JoinPath(path, "value"), "must be > 0 for a {} prize",
                        RewardTypeName(prize.rewardType));
        }
    };
    for (size_t i = 0; i < roulette.spins.size(); ++i) {
        checkPrize(roulette.spins[i], IndexPath("rouletteData.spins", i));
        // Spins are won whole: a prize that rounds to none would show and pay nothing.
        if (roulette.spins[i].rewardType == RewardType::FreeSpin && roulette.spins[i].value > 0.0 &&
            roulette.spins[i].value < 0.5) {
            check.Fault(JoinPath(IndexPath("rouletteData.spins", i), "value"),
                        "must be >= 0.5 for a FreeSpin prize (it rounds to whole spins), is {}",
                        roulette.spins[i].value);
        }
    }
    for (size_t i = 0; i < db.dailyData.rewards.size(); ++i) {
        checkPrize(db.dailyData.rewards[i], IndexPath("dailyData.rewards", i));
    }
    for (size_t i = 0; i < db.giftData.gifts.size(); ++i) {
        checkPrize(db.giftData.gifts[i], IndexPath("giftData.gifts", i));
    }
    const RewardForWeeksData& weekly = db.rewardForWeeksData;
    if (weekly.rewardMultipiers.size() < static_cast<size_t>(Db::kWeekCount)) {
        check.Fault("rewardForWeeksData.rewardMultipiers", "must have {} entries, has {}", Db::kWeekCount,
                    weekly.rewardMultipiers.size());
    }
    if (weekly.ipsRewardMultipiers.size() < static_cast<size_t>(Db::kWeekCount)) {
        check.Fault("rewardForWeeksData.ipsRewardMultipiers", "must have {} entries, has {}", Db::kWeekCount,
                    weekly.ipsRewardMultipiers.size());
    }
    for (const auto& [p, rewards] : db.roomRewardForWeeksDatas) {
        if (rewards.rewards.size() < static_cast<size_t>(Db::kWeekCount + 1)) {
            check.Fault(JoinPath(IndexPath("roomRewardForWeeksDatas", static_cast<size_t>(p)), "rewards"),
                        "must have {} entries (weeks 0 to 40), has {}", Db::kWeekCount + 1,
                        rewards.rewards.size());
        }
    }
}

void CheckDecor(const Db& db, Checker& check) {
    if (db.roomItemDatas.size() != static_cast<size_t>(kRoomItemTypeCount)) {
        check.Fault("roomItemDatas", "must have {} entries, has {}", kRoomItemTypeCount,
                    db.roomItemDatas.size());
    }
    for (size_t c = 0; c < db.roomItemDatas.size(); ++c) {
        const auto& items = db.roomItemDatas[c].array;
        const std::string path = JoinPath(IndexPath("roomItemDatas", c), "array");
        if (items.size() != static_cast<size_t>(RoomItemDataArray::kItemCount)) {
            check.Fault(path, "must have {} entries, has {}", RoomItemDataArray::kItemCount, items.size());
        }
        for (size_t i = 0; i < items.size(); ++i) {
            if (static_cast<size_t>(items[i].itemType) != c) {
                check.Fault(
                    JoinPath(IndexPath(path, i), "itemType"), "must be {} (the category of its list), is {}",
                    RoomItemTypeName(static_cast<RoomItemType>(c)), RoomItemTypeName(items[i].itemType));
            }
        }
    }
    for (size_t i = 0; i < db.itemTypes.size(); ++i) {
        if (static_cast<size_t>(db.itemTypes[i]) != i) {
            check.Fault(IndexPath("itemTypes", i), "must be {} (the types in ascending order), is {}",
                        RoomItemTypeName(static_cast<RoomItemType>(i)), RoomItemTypeName(db.itemTypes[i]));
        }
    }
}

}  // namespace

BalanceDatabase::BalanceDatabase() = default;
BalanceDatabase::~BalanceDatabase() = default;

void BalanceDatabase::LoadFromDirectory(const std::filesystem::path& directory) {
    std::vector<std::string> errors;
    auto loaded = std::make_unique<BalanceDatabase>();
    for (const BalanceFile& file : Files()) {
        const std::filesystem::path path = directory / file.name;
        const std::string source = path.lexically_normal().string();
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            errors.push_back(source + ": cannot be read");
            continue;
        }
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json j;
        if (std::string why; !ParseJson(text.str(), j, why)) {
            errors.push_back(source + ": not valid JSON: " + why);
            continue;
        }
        ReadReport report(ReadMode::Content, source, errors);
        if (!j.is_object()) {
            report.Fault("", "must be a JSON object");
            continue;
        }
        file.fields.Read(j, *loaded, report, "");
    }
    if (errors.empty()) {
        for (const std::string& line : loaded->CheckConsistency()) {
            const char* file = FileOf(TopField(line));
            errors.push_back((directory / (file ? file : "")).lexically_normal().string() + ": " + line);
        }
    }
    if (!errors.empty()) {
        throw ContentError(std::move(errors));
    }
    TakeFrom(*loaded);
}

std::vector<std::string> BalanceDatabase::CheckConsistency() const {
    std::vector<std::string> lines;
    Checker check(lines);
    CheckPersons(*this, check);
    CheckUpgrades(*this, check);
    CheckRewards(*this, check);
    CheckDecor(*this, check);
    return lines;
}

const char* BalanceDatabase::FileOf(const std::string& fieldName) {
    for (const BalanceFile& file : Files()) {
        if (file.fields.Has(fieldName)) {
            return file.name;
        }
    }
    return nullptr;
}

std::vector<std::string> BalanceDatabase::FileNames() {
    std::vector<std::string> names;
    for (const BalanceFile& file : Files()) {
        names.push_back(file.name);
    }
    return names;
}

void BalanceDatabase::TakeFrom(BalanceDatabase& loaded) {
    // Moving a list keeps the addresses of its elements, so the requirement links stay valid.
    personsUpgradeDatas = std::move(loaded.personsUpgradeDatas);
    weeksDatas = std::move(loaded.weeksDatas);
    tutorialData = loaded.tutorialData;
    bonusesData = loaded.bonusesData;
    generalUpgradesData = loaded.generalUpgradesData;
    groupsUpgradesDatas = loaded.groupsUpgradesDatas;
    personPricesDatas = std::move(loaded.personPricesDatas);
    adsSettingsData = loaded.adsSettingsData;
    roomItemDatas = std::move(loaded.roomItemDatas);
    rewardForWeeksData = std::move(loaded.rewardForWeeksData);
    roomRewardForWeeksDatas = std::move(loaded.roomRewardForWeeksDatas);
    rouletteData = std::move(loaded.rouletteData);
    giftData = std::move(loaded.giftData);
    dailyData = std::move(loaded.dailyData);
    noThanksDelay = loaded.noThanksDelay;
    itemTypes = std::move(loaded.itemTypes);
    for (auto& [p, person] : personsUpgradeDatas) {
        for (PersonUpgradesData& baby : person.prestige) {
            baby.ResolveRequirements();
            for (PersonUpgradeData& u : baby.personUpgradesData) {
                u.personNumber = p;
            }
        }
    }
}

}  // namespace qv
