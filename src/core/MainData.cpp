#include "core/MainData.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>

#include "balance/FirebaseParser.h"
#include "core/CacheUtil.h"
#include "core/CoreSaveKeys.h"
#include "core/CoroutineActions.h"
#include "core/GameManager.h"
#include "core/LifetimeStats.h"
#include "core/StoredNumber.h"
#include "core/Utility.h"
#include "income/OfflineBonus.h"
#include "income/PassiveEnergy.h"
#include "progression/Person.h"
#include "progression/PersonUpgrades.h"
#include "progression/WeekManager.h"
#include "rooms/RoomKidsManager.h"
#include "services/AnalyticsReporter.h"
#include "services/RemoteConfigManager.h"
#include "tutorial/TutorialSaveKeys.h"
#include "ui/UIManager.h"
#include "upgrades/GeneralUpgrades.h"
#include "upgrades/GroupsUpgrades.h"

namespace qv {

namespace {
struct MultiplierState {
    int energyMultiplier = 1;
};

// The room button's badge: something new for the current person's room can be bought.
bool HasNewDecor() {
    const RoomKidsManager* kids = RoomKidsManager::InstanceIfInitialized();
    return kids && !kids->isOpened && kids->CheckForNewDecor();
}
}  // namespace

int MainData::EnergyMultiplier() {
    return World::Current().Statics<MultiplierState>().energyMultiplier;
}
void MainData::SetEnergyMultiplier(int value) {
    World::Current().Statics<MultiplierState>().energyMultiplier = value;
}

namespace {

// A text no balance is stored as: read back, it means the key is absent or holds another type.
constexpr std::string_view kNoText = "\x01";

// What the store holds under a balance key: a usable balance (0 when the key was never written), or why
// it is not one.
struct StoredBalance {
    std::optional<double> value;
    std::string problem;
    bool negative = false;  // a number, but below 0
};

StoredBalance Inspect(const SaveStore& store, std::string_view key) {
    StoredBalance out;
    const std::string text = store.GetString(key, kNoText);
    if (text == kNoText) {
        switch (store.TypeOf(key)) {
            case SaveStore::Type::None:
                out.value = 0.0;
                return out;
            case SaveStore::Type::Int:
                out.problem = fmt::format("holds the int {}, not a text", store.GetInt(key));
                return out;
            case SaveStore::Type::Float:
                out.problem = fmt::format("holds the float {}, not a text", store.GetFloat(key));
                return out;
            case SaveStore::Type::String:
                break;
        }
    }
    const std::optional<double> value = ParseStoredDouble(text);
    if (!value) {
        out.problem = "holds \"" + text + "\", which is not a number";
    } else if (*value < 0.0) {
        out.problem = "holds \"" + text + "\", a balance below 0";
        out.negative = true;
    } else {
        out.value = *value + 0.0;  // "-0" is 0
    }
    return out;
}

// Keeps the stored value of `key`, in its own type, under its damaged key for support; returns that key.
std::string SetAside(SaveStore& store, std::string_view key) {
    std::string aside(CoreSaveKeys::DamagedBalance(key).Name());
    switch (store.TypeOf(key)) {
        case SaveStore::Type::Int:
            store.SetInt(aside, store.GetInt(key));
            break;
        case SaveStore::Type::Float:
            store.SetFloat(aside, store.GetFloat(key));
            break;
        default:
            store.SetString(aside, store.GetString(key));
            break;
    }
    return aside;
}

// The balance a start begins from; writes nothing. A negative balance (an older game could overdraw)
// begins as 0; anything else that is not a balance stops the start.
double StartBalance(std::string_view key, const StoredBalance& stored) {
    if (stored.value) {
        return *stored.value;
    }
    if (stored.negative) {
        return 0.0;
    }
    throw SaveDataError("save key \"" + std::string(key) + "\" " + stored.problem +
                        "; the save is left as it is");
}

}  // namespace

double MainData::LoadBalance(std::string_view key) {
    const SaveStore& store = World::Current().Store();
    return StartBalance(key, Inspect(store, key));
}

void MainData::Initialize() {
    SaveStore& store = world().Store();
    store.InOneChange([&] {
        for (auto [key, field] : {std::pair<std::string_view, double*>{CoreSaveKeys::Energy, &energy},
                                  std::pair<std::string_view, double*>{CoreSaveKeys::Diamonds, &diamonds}}) {
            const StoredBalance stored = Inspect(store, key);
            *field = StartBalance(key, stored);
            if (stored.negative) {
                const std::string aside = SetAside(store, key);
                world().GetLog().Error(
                    fmt::format("save key \"{}\" {}; starting from 0 and saved the value as \"{}\"", key,
                                stored.problem, aside));
            }
        }
        CacheUtil::Set(CoreSaveKeys::Energy, FormatStoredDouble(energy));
        CacheUtil::Set(CoreSaveKeys::Diamonds, FormatStoredDouble(diamonds));
    });
}

void MainData::InOneChange(const std::function<void()>& action, const std::function<void()>& undo) {
    World& world = World::Current();
    MainData* data = InstanceIfInitialized();
    const double energyBefore = data ? data->energy : 0.0;
    const double diamondsBefore = data ? data->diamonds : 0.0;
    try {
        world.Store().InOneChange(action);
    } catch (...) {
        // The save holds the state from before the action; so does memory from here on, so that no later
        // write carries a part of the refused change.
        if (undo) {
            undo();
        }
        if (data) {
            data->energy = energyBefore;
            data->diamonds = diamondsBefore;
        }
        CacheUtil::Forget(CoreSaveKeys::Energy);
        CacheUtil::Forget(CoreSaveKeys::Diamonds);
        throw;
    }
}

void MainData::KeepLastBalance(std::string_view key, const std::string& problem, double lastGood) {
    // Another writer damaged the balance: keep what the player last saw, and the value for support.
    const std::string aside = SetAside(world().Store(), key);
    world().GetLog().Error(
        fmt::format("save key \"{}\" {}; kept the last balance {} and saved the value as \"{}\"", key,
                    problem, FormatStoredDouble(lastGood), aside));
}

double MainData::ReadStoredBalance(std::string_view key, double& field) {
    const StoredBalance stored = Inspect(world().Store(), key);
    if (stored.value) {
        field = *stored.value;
    } else {
        KeepLastBalance(key, stored.problem, field);
    }
    return field;
}

bool MainData::ChangeBalance(std::string_view key, double& field, double delta) {
    SaveStore& store = world().Store();
    const StoredBalance stored = Inspect(store, key);
    bool made = false;
    auto change = [&](double from, bool repair) {
        const double to = from + delta;
        if (!std::isfinite(to) || to < 0.0) {
            world().GetLog().Error(
                fmt::format("\"{}\": a change of {} would leave the balance at {}; it stays at {}", key,
                            FormatStoredDouble(delta), to, FormatStoredDouble(from)));
            if (repair) {
                CacheUtil::Set(key, FormatStoredDouble(from));
            }
            return;
        }
        field = to + 0.0;
        CacheUtil::Set(key, FormatStoredDouble(field));
        made = true;
    };
    if (stored.value) {
        field = *stored.value;
        change(field, false);
        return made;
    }
    // The damaged value set aside and the balance written back are one change.
    store.InOneChange([&] {
        KeepLastBalance(key, stored.problem, field);
        change(field, true);
    });
    return made;
}

double MainData::StoredEnergy() {
    return ReadStoredBalance(CoreSaveKeys::Energy, energy);
}

double MainData::StoredDiamonds() {
    return ReadStoredBalance(CoreSaveKeys::Diamonds, diamonds);
}

bool MainData::Spend(std::string_view key, double& field, double price, std::string_view what) {
    if (!std::isfinite(price) || price < 0.0) {
        world().GetLog().Error(fmt::format("{}: the price {} is not an amount; nothing bought", what, price));
        return false;
    }
    const double balance = ReadStoredBalance(key, field);
    if (price > balance) {
        world().GetLog().Error(fmt::format("{}: costs {} {}, the balance is {}; nothing bought", what,
                                           FormatStoredDouble(price), key, FormatStoredDouble(balance)));
        return false;
    }
    return true;
}

bool MainData::SpendEnergy(double price, std::string_view what) {
    return Spend(CoreSaveKeys::Energy, energy, price, what) && AddEnergy(-price, true, false);
}

bool MainData::SpendDiamonds(double price, std::string_view what) {
    return Spend(CoreSaveKeys::Diamonds, diamonds, price, what) && AddDiamonds(-price, false);
}

bool MainData::AddEnergy(double _value, bool _isNotMulti, bool _isReward) {
    double v = _value;
    if (v > 0 && _isNotMulti) {
        v *= EnergyMultiplier();
    }
    bool changed = false;
    if (v > 0) {
        // The gain and the lifetime energy earned reach the save together.
        world().Store().InOneChange([&] {
            changed = ChangeBalance(CoreSaveKeys::Energy, energy, v);
            if (changed) {
                LifetimeStats::CountEnergyEarned(world(), v);
            }
        });
    } else {
        changed = ChangeBalance(CoreSaveKeys::Energy, energy, v);
    }
    if (!changed) {
        return false;
    }
    UIManager* ui = UIManager::Instance();
    if (_isReward && ui) {
        ui->RewardEnergyPSPlay();
    }
    if (!ui || !GameManager::Instance()) {
        return true;
    }
    if (_isReward) {
        CoroutineActions::ExecuteAction(1.0f, [] {
            if (UIManager* u = UIManager::Instance()) {
                u->TriggerTopEnergyIndicator();
            }
        });
    } else {
        ui->UpdateEnergy(v);
    }
    if (v > 0 && GameManager::Instance()->CurrentPersonWeek() <= 1 && !isFirstLevelCheck) {
        AnalyticsReporter::Report("level_start", GetStandartParameters());
        isFirstLevelCheck = true;
    }
    return true;
}

bool MainData::AddDiamonds(double _value, bool _isReward) {
    if (!ChangeBalance(CoreSaveKeys::Diamonds, diamonds, _value)) {
        return false;
    }
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return true;
    }
    ui->RoomNotificationToggle(HasNewDecor());
    if (_isReward) {
        ui->RewardDiamondsPSPlay();
        CoroutineActions::ExecuteAction(0.9f, [_value] {
            if (UIManager* u = UIManager::Instance()) {
                u->UpdateDiamonds(_value);
            }
        });
    } else {
        ui->UpdateDiamonds(_value);
    }
    return true;
}

void MainData::SetDecorProcent(double _value) {
    if (UIManager* ui = UIManager::Instance()) {
        ui->UpdateDecorProcent(_value);
    }
    decorProcent = _value;
}

double MainData::GetCategoryMultiplier(std::string_view category) const {
    // Asked for every upgrade row every frame: the four group names differ in length, so the length
    // picks the one name to compare.
    const GroupsUpgrades* groups = GroupsUpgrades::Instance();
    const double* value = nullptr;
    std::string_view name;
    switch (category.size()) {
        case 4:
            name = "diet";
            value = groups ? &groups->dietValue : nullptr;
            break;
        case 7:
            name = "leisure";
            value = groups ? &groups->leisureValue : nullptr;
            break;
        case 8:
            name = "physical";
            value = groups ? &groups->physicalValue : nullptr;
            break;
        case 10:
            name = "relaxation";
            value = groups ? &groups->relaxationValue : nullptr;
            break;
        default:
            return 0.0;
    }
    if (category != name) {
        return 0.0;
    }
    return groups ? 1.0 + *value / 100.0 : 1.0;
}

namespace {

// A reward list entry, or 0 with an error line when the balance is short of it (a data fault).
template <class List>
double Entry(const List& list, int index, const char* what) {
    if (index < 0 || index >= static_cast<int>(list.size())) {
        World::Current().GetLog().Error(std::string(what) + ": no entry " + std::to_string(index) +
                                        " (the list has " + std::to_string(list.size()) + ")");
        return 0.0;
    }
    return static_cast<double>(list[static_cast<size_t>(index)]);
}

int ShownWeek() {
    WeekManager* weeks = WeekManager::Instance();
    return weeks ? weeks->HackWeek : 1;
}

}  // namespace

void MainData::GetReward(RewardPanelType _rewardType, int _multi) {
    switch (_rewardType) {
        case RewardPanelType::DiamondsReward:
            PayReward(_rewardType, RoomReward(true), _multi);
            break;
        case RewardPanelType::Offline:
            PayReward(_rewardType, OfflineReward(), _multi);
            break;
        case RewardPanelType::NextWeek:
            PayReward(_rewardType, NextWeekReward(false), _multi);
            break;
    }
}

void MainData::PayReward(RewardPanelType _rewardType, double amount, int _multi) {
    switch (_rewardType) {
        case RewardPanelType::DiamondsReward:
            AddDiamonds(amount * _multi, true);
            break;
        case RewardPanelType::Offline:
            AddEnergy(amount * _multi, true, true);
            break;
        case RewardPanelType::NextWeek:
            AddEnergy(amount * _multi, true, true);
            AnalyticsReporter::ReportTo(AnalyticsReporter::kSocial, "level_complete 0");
            break;
    }
}

double MainData::GetRewardText(RewardPanelType _rewardType) {
    switch (_rewardType) {
        case RewardPanelType::NextWeek:
            return NextWeekReward(true);
        case RewardPanelType::Offline:
            return OfflineReward();
        case RewardPanelType::DiamondsReward:
            return RoomReward(false);
    }
    return 0.0;
}

double MainData::OfflineReward() {
    OfflineBonus* offline = OfflineBonus::Instance();
    return offline ? offline->GetOfflineReward() : 0.0;
}

double MainData::RoomReward(bool _isTake) {
    FirebaseParser* balance = FirebaseParser::Instance();
    GameManager* game = GameManager::Instance();
    if (!balance || !game) {
        return 0.0;
    }
    auto it = balance->roomRewardForWeeksDatas.find(game->CurrentPersonNumber());
    if (it == balance->roomRewardForWeeksDatas.end()) {
        return 0.0;
    }
    return Entry(it->second.rewards, _isTake ? ShownWeek() - 1 : ShownWeek(), "room reward");
}

double MainData::NextWeekReward(bool _isUI) {
    FirebaseParser* balance = FirebaseParser::Instance();
    RemoteConfigManager* remote = RemoteConfigManager::Instance();
    GameManager* game = GameManager::Instance();
    if (!balance || !game || !game->currentPerson) {
        return 0.0;
    }
    auto flag = [&](const char* key) {
        return remote ? remote->GetBool(key) : world().RemoteConfig().GetBool(key);
    };
    const int hackWeek = ShownWeek();
    double reward = 0.0;
    if (flag("old_week_rewards")) {
        const Person& person = *game->currentPerson;
        const auto& list = person.data.weekRewardsList;
        int level = person.babyLevel;
        // Formed in single precision, then widened.
        float entry =
            level >= 0 && level < static_cast<int>(list.size()) ? list[static_cast<size_t>(level)] : 0.0f;
        reward = static_cast<double>(entry * 5.0f);
    } else if (flag("next_week_reward_from_ugrade_cost")) {
        PersonUpgrades* upgrades = PersonUpgrades::Instance();
        reward = (upgrades ? upgrades->GetMinCost() : 0.0) *
                 Entry(balance->rewardForWeeksData.rewardMultipiers, hackWeek - 1, "rewardMultipiers");
    } else {
        PassiveEnergy* passive = PassiveEnergy::Instance();
        reward = (passive ? passive->ManulUpdateEnergy() : 0.0) *
                 Entry(balance->rewardForWeeksData.ipsRewardMultipiers, hackWeek - 1, "ipsRewardMultipiers");
    }
    // The tutorial weeks never pay less than a tap upgrade, shown and paid alike.
    int tutor = world().Store().GetInt(TutorialSaveKeys::IsTutorDone, 0);
    GeneralUpgrades* general = GeneralUpgrades::Instance();
    double tap = general ? general->GetTapPrice() : 0.0;
    if (tutor <= 1 && hackWeek == 4 && reward < tap) {
        return tap + 20.0;
    }
    if (tutor <= 1 && hackWeek == 3 && reward < tap && _isUI) {
        return tap + 20.0;
    }
    return reward;
}

AnalyticsParams MainData::GetStandartParameters(bool /*isIgnoreEnergyRequired*/) {
    World& world = World::Current();
    MainData* data = InstanceIfInitialized();
    GameManager* game = GameManager::InstanceIfInitialized();
    return {
        {"event_timestamp", Utility::DateToTimeUnix(world.Clock())},
        {"level_number", static_cast<int64_t>(game ? game->CurrentHackWeek() : 0)},
        {"character", static_cast<int64_t>(game ? game->CurrentPersonNumber() : 0)},
        {"energy_level", data ? data->energy : 0.0},
        {"gems_level", data ? data->diamonds : 0.0},
    };
}

AnalyticsParams MainData::TapsCount(int count) {
    return {{"taps_count", std::to_string(count)}};
}
AnalyticsParams MainData::EnergyPlus(double value) {
    return {{"energy_plus", FormatStoredDouble(value)}};
}
AnalyticsParams MainData::EnergyMinus(double value) {
    return {{"energy_minus", FormatStoredDouble(value)}};
}
AnalyticsParams MainData::UpgradeLevel(int level) {
    return {{"upgrade_level", std::to_string(level)}};
}
AnalyticsParams MainData::UpgradeName(const std::string& name) {
    return {{"upgrade_name", name}};
}
AnalyticsParams MainData::UpgradeType(const std::string& type) {
    return {{"upgrade_type", type}};
}
AnalyticsParams MainData::Factor(double factor) {
    return {{"factor", factor}};
}
AnalyticsParams MainData::VibroEnabled(bool enabled) {
    return {{"vibro_enabled", enabled}};
}
AnalyticsParams MainData::Error(const std::string& error) {
    return {{"error", error}};
}

AnalyticsParams MainData::Combine(std::initializer_list<AnalyticsParams> maps) {
    AnalyticsParams out;
    for (const auto& m : maps) {
        out.insert(m.begin(), m.end());
    }
    return out;
}

}  // namespace qv
