#include "balance/RemoteConfigParser.h"

#include "balance/BalanceFields.h"
#include "balance/FirebaseParser.h"
#include "services/RemoteConfigManager.h"

namespace qv {

void RemoteConfigParser::Initialize() {
    if (notParse) {
        return;
    }
    // Staging starts from the records' current values, so a text that names one list acts as a partial
    // overwrite.
    FirebaseParser& balance = FirebaseParser::Require();
    for (auto& [person, prestiges] : balance.personsUpgradeDatas) {
        PersonUpgradeNumsDataArray& staging = personUpgradesNumsDatas[person];
        for (int k = 1; k <= 3 && k < static_cast<int>(prestiges.prestige.size()); ++k) {
            staging.numsData[k - 1] = PersonUpgradesNumsData::From(prestiges.prestige[k]);
        }
    }
    for (size_t t = 0; t < roomItemNumsDatas.size() && t < balance.roomItemDatas.size(); ++t) {
        roomItemNumsDatas[t] = RoomItemNumsData::From(balance.roomItemDatas[t]);
    }
    RunStep();  // the first step at once, the others one per frame
}

void RemoteConfigParser::Update() {
    if (!notParse && !isParsesComplete) {
        RunStep();
    }
}

void RemoteConfigParser::Flush(std::vector<std::string>& lines) {
    for (const auto& line : lines) {
        world().GetLog().Error(line);
    }
    lines.clear();
}

template <class T>
bool RemoteConfigParser::Apply(const std::string& key, T& record) {
    RemoteConfigManager* remote = RemoteConfigManager::Instance();
    if (!remote) {
        return false;
    }
    std::string text = remote->GetString(key);
    if (text.empty()) {
        return false;
    }
    std::vector<std::string> lines;
    OverwriteResult result = ApplyRemoteText(record, text, key, lines);
    Flush(lines);
    return result.isObject;
}

void RemoteConfigParser::ApplyPersonUpgrades(int person, int prestige) {
    FirebaseParser& balance = *FirebaseParser::Instance();
    std::string key = "person_" + std::to_string(person + 1) + "_upgrades_" + std::to_string(prestige);
    PersonUpgradesNumsData& staging = personUpgradesNumsDatas[person].numsData[prestige - 1];
    if (!Apply(key, staging)) {
        return;
    }
    auto it = balance.personsUpgradeDatas.find(person);
    if (it == balance.personsUpgradeDatas.end() || static_cast<int>(it->second.prestige.size()) <= prestige) {
        world().GetLog().Error(key + ": the balance has no such baby; nothing copied");
        return;
    }
    PersonUpgradesData& upgrades = it->second.prestige[prestige];
    int copied = staging.CopyInto(upgrades);
    if (copied < static_cast<int>(upgrades.personUpgradesData.size())) {
        world().GetLog().Error(key + ": lists cover " + std::to_string(copied) + " of " +
                               std::to_string(upgrades.personUpgradesData.size()) +
                               " upgrades; the rest keep their values");
    }
}

void RemoteConfigParser::ApplyRoomItems(int type) {
    FirebaseParser& balance = *FirebaseParser::Instance();
    std::string key = "room_item_" + std::to_string(type + 1);
    RoomItemNumsData& staging = roomItemNumsDatas[static_cast<size_t>(type)];
    if (!Apply(key, staging)) {
        return;
    }
    if (static_cast<int>(balance.roomItemDatas.size()) <= type) {
        world().GetLog().Error(key + ": the catalogue has no such decor type; nothing copied");
        return;
    }
    RoomItemDataArray& items = balance.roomItemDatas[static_cast<size_t>(type)];
    int copied = staging.CopyInto(items);
    if (copied < static_cast<int>(items.array.size())) {
        world().GetLog().Error(key + ": lists cover " + std::to_string(copied) + " of " +
                               std::to_string(items.array.size()) + " items; the rest keep their values");
    }
}

void RemoteConfigParser::RunStep() {
    FirebaseParser* balance = FirebaseParser::Instance();
    ++m_step;
    if (!balance) {
        // Nothing to apply onto; the start must still go on.
        if (m_step >= kSteps) {
            isParsesComplete = true;
        }
        return;
    }
    switch (m_step) {
        case 1:
            Apply("ads_settings", balance->adsSettingsData);
            Apply("reward_for_new_weeks_multipliers", balance->rewardForWeeksData);
            break;
        case 2:
            Apply("boosters", balance->bonusesData);
            Apply("general_upgrades", balance->generalUpgradesData);
            Apply("tutorial_settings", balance->tutorialData);
            break;
        case 3:
            for (int n = 0; n < BalanceDatabase::kPersonCount; ++n) {
                std::string p = "person_" + std::to_string(n + 1);
                if (n < static_cast<int>(balance->personPricesDatas.size())) {
                    Apply(p + "_prices", balance->personPricesDatas[static_cast<size_t>(n)]);
                }
                Apply(p + "_weeks", balance->weeksDatas[n]);
                Apply(p + "_room_week_rewards", balance->roomRewardForWeeksDatas[n]);
                for (int k = 1; k <= 3; ++k) {
                    ApplyPersonUpgrades(n, k);
                }
            }
            break;
        case 4:
            for (int g = 0; g < BalanceDatabase::kGroupCount; ++g) {
                Apply("group_upgrades_" + std::to_string(g + 1),
                      balance->groupsUpgradesDatas[static_cast<size_t>(g)]);
            }
            break;
        case 5:
            for (int t = 0; t < kRoomItemTypeCount; ++t) {
                ApplyRoomItems(t);
            }
            break;
        default: {
            // A remote text can break what the balance promises (thresholds against caps); say so loudly.
            for (const auto& fault : balance->CheckConsistency()) {
                world().GetLog().Error("remote balance: " + fault);
            }
            isParsesComplete = true;
            break;
        }
    }
}

}  // namespace qv
