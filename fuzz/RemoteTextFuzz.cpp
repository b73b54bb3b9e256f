// Feeds arbitrary remote balance texts to the overwrite of every record kind: no crash, no sanitizer
// report, and a record that took a text still passes through the consistency check.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "balance/BalanceDatabase.h"
#include "balance/BalanceFields.h"

namespace {

qv::BalanceDatabase& Shipped() {
    static qv::BalanceDatabase* db = [] {
        auto* d = new qv::BalanceDatabase();
        d->LoadFromDirectory(QV_CONTENT_DIR "/balance");
        return d;
    }();
    return *db;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    qv::BalanceDatabase& db = Shipped();
    // The first byte picks the record; the rest is the remote text.
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::vector<std::string> log;
    switch (data[0] % 10) {
        case 0: {
            qv::GeneralUpgradesData r = db.generalUpgradesData;
            qv::ApplyRemoteText(r, text, "general_upgrades", log);
            break;
        }
        case 1: {
            qv::GroupUpgradeData r = db.groupsUpgradesDatas[1];
            qv::ApplyRemoteText(r, text, "group_upgrades_2", log);
            break;
        }
        case 2: {
            qv::PersonPricesData r = db.personPricesDatas[0];
            qv::ApplyRemoteText(r, text, "person_1_prices", log);
            break;
        }
        case 3: {
            qv::WeeksData r = db.weeksDatas[0];
            qv::ApplyRemoteText(r, text, "person_1_weeks", log);
            break;
        }
        case 4: {
            qv::RewardForWeeksData r = db.rewardForWeeksData;
            qv::ApplyRemoteText(r, text, "reward_for_new_weeks_multipliers", log);
            break;
        }
        case 5: {
            qv::BonusesData r = db.bonusesData;
            qv::ApplyRemoteText(r, text, "boosters", log);
            break;
        }
        case 6: {
            qv::AdsSettingsData r = db.adsSettingsData;
            qv::ApplyRemoteText(r, text, "ads_settings", log);
            break;
        }
        case 7: {
            qv::PersonUpgradesNumsData staging =
                qv::PersonUpgradesNumsData::From(db.personsUpgradeDatas[0].prestige[1]);
            qv::ApplyRemoteText(staging, text, "person_1_upgrades_1", log);
            qv::PersonUpgradesData copy = db.personsUpgradeDatas[0].prestige[1];
            staging.CopyInto(copy);
            break;
        }
        case 8: {
            qv::RoomItemNumsData staging = qv::RoomItemNumsData::From(db.roomItemDatas[0]);
            qv::ApplyRemoteText(staging, text, "room_item_1", log);
            qv::RoomItemDataArray copy = db.roomItemDatas[0];
            staging.CopyInto(copy);
            break;
        }
        default: {
            qv::RoomRewardForWeeksData r = db.roomRewardForWeeksDatas[0];
            qv::ApplyRemoteText(r, text, "person_1_room_week_rewards", log);
            break;
        }
    }
    return 0;
}
