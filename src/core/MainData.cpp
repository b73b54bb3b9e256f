#include "core/MainData.h"

#include "balance/FirebaseParser.h"
#include "balance/RemoteConfigManager.h"
#include "core/CacheUtil.h"
#include "core/CoroutineActions.h"
#include "core/GameManager.h"
#include "core/StoredNumber.h"
#include "core/Utility.h"
#include "income/OfflineBonus.h"
#include "income/PassiveEnergy.h"
#include "progression/Person.h"
#include "progression/PersonUpgrades.h"
#include "progression/WeekManager.h"
#include "services/AnalyticsReporter.h"
#include "ui/UIManager.h"
#include "upgrades/GeneralUpgrades.h"
#include "upgrades/GroupsUpgrades.h"

namespace qv {

namespace {
struct MultiplierState {
    int energyMultiplier = 1;
};

// The new-decor badge follows the decor catalogue, which is not in the game yet.
bool HasNewDecor() {
    return false;
}
}  // namespace

int MainData::EnergyMultiplier() {
    return World::Current().Statics<MultiplierState>().energyMultiplier;
}
void MainData::SetEnergyMultiplier(int value) {
    World::Current().Statics<MultiplierState>().energyMultiplier = value;
}

double MainData::LoadBalance(std::string_view key) {
    SaveStore& store = World::Current().Store();
    if (!store.HasKey(key)) {
        return 0.0;
    }
    std::string text = store.GetString(key, "0");
    if (store.TypeOf(key) != SaveStore::Type::String) {
        throw SaveDataError("save key \"" + std::string(key) +
                            "\" does not hold a text; the save is left as it is");
    }
    auto value = ParseStoredDouble(text);
    if (!value) {
        throw SaveDataError("save key \"" + std::string(key) + "\" holds \"" + text +
                            "\", which is not a number; the save is left as it is");
    }
    return *value;
}

void MainData::Initialize() {
    energy = LoadBalance("energy");
    diamonds = LoadBalance("diamonds");
    CacheUtil::Set("energy", FormatStoredDouble(energy));
    CacheUtil::Set("diamonds", FormatStoredDouble(diamonds));
}

double MainData::ReadStoredBalance(std::string_view key, double lastGood) {
    std::string text = world().Store().GetString(key, "0");
    if (auto value = ParseStoredDouble(text)) {
        return *value;
    }
    // Another writer damaged the balance: keep what the player last saw and the text for support.
    std::string backupKey = std::string(key) + "_damaged";
    world().Store().SetString(backupKey, text);
    world().GetLog().Error("save key \"" + std::string(key) + "\" held \"" + text +
                           "\", not a number; kept the last balance and saved the text as \"" + backupKey +
                           "\"");
    return lastGood;
}

void MainData::AddEnergy(double _value, bool _isNotMulti, bool _isReward) {
    double v = _value;
    if (v > 0 && _isNotMulti) {
        v *= EnergyMultiplier();
    }
    energy = ReadStoredBalance("energy", energy) + v;
    CacheUtil::Set("energy", FormatStoredDouble(energy));
    UIManager* ui = UIManager::Instance();
    if (_isReward && ui) {
        ui->RewardEnergyPSPlay();
    }
    if (!ui || !GameManager::Instance()) {
        return;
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
}

void MainData::AddDiamonds(double _value, bool _isReward) {
    diamonds = ReadStoredBalance("diamonds", diamonds) + _value;
    CacheUtil::Set("diamonds", FormatStoredDouble(diamonds));
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return;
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
}

void MainData::SetDecorProcent(double _value) {
    if (UIManager* ui = UIManager::Instance()) {
        ui->UpdateDecorProcent(_value);
    }
    decorProcent = _value;
}

double MainData::GetCategoryMultiplier(std::string_view category) const {
    GroupsUpgrades* groups = GroupsUpgrades::Instance();
    if (!groups) {
        return category == "diet" || category == "leisure" || category == "physical" ||
                       category == "relaxation"
                   ? 1.0
                   : 0.0;
    }
    const GroupsUpgrades& g = *groups;
    if (category == "diet") {
        return 1.0 + g.dietValue / 100.0;
    }
    if (category == "leisure") {
        return 1.0 + g.leisureValue / 100.0;
    }
    if (category == "physical") {
        return 1.0 + g.physicalValue / 100.0;
    }
    if (category == "relaxation") {
        return 1.0 + g.relaxationValue / 100.0;
    }
    return 0.0;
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
    int tutor = world().Store().GetInt("isTutorDone", 0);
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
