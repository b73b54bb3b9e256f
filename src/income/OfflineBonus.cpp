#include "income/OfflineBonus.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/StoredNumber.h"
#include "core/Utility.h"
#include "income/TimeManager.h"
#include "ui/UIManager.h"
#include "upgrades/GeneralUpgrades.h"

namespace qv {

namespace {
constexpr double kMsPerMinute = 60'000.0;
constexpr const char* kIncomeKey = "PassiveEnergy";
}  // namespace

void OfflineBonus::Initialize() {
    if (m_initialized) {
        return;
    }
    m_initialized = true;
    StartMeasuring();
}

void OfflineBonus::OnApplicationPause(bool paused) {
    if (paused) {
        SaveCloseTime();
    } else {
        StartMeasuring();
    }
}

void OfflineBonus::OnApplicationQuit() {
    SaveCloseTime();
}

void OfflineBonus::SaveCloseTime() {
    world().Store().SetString(TimeManager::Offline::OfflineTimeKey,
                              FormatStoredDouble(Utility::DateToTimeUnix(world().Clock())));
}

void OfflineBonus::StartMeasuring() {
    SaveStore& store = world().Store();
    const char* key = TimeManager::Offline::OfflineTimeKey;
    if (!store.HasKey(key)) {
        store.SetString(key, "0");
        pastCloseTime = 0.0;
    } else {
        const std::string text = store.GetString(key, "0");
        if (auto value = ParseStoredDouble(text)) {
            pastCloseTime = *value;
        } else {
            // Nothing to pay for an absence that cannot be measured; the next departure writes a good time.
            world().GetLog().Error("save key \"" + std::string(key) + "\" holds \"" + text +
                                   "\", not a time; no offline reward this time");
            pastCloseTime = 0.0;
        }
    }
    nowTime = Utility::DateToTimeUnix(world().Clock());
    // A return while the previous check is still waiting replaces it: one offer per return.
    CoroutineActions::Stop(m_wait);
    m_wait = CoroutineActions::ExecuteAction(kCheckDelay, [] {
        if (OfflineBonus* bonus = OfflineBonus::Instance()) {
            bonus->m_wait = {};
            bonus->CheckReward();
        }
    });
}

void OfflineBonus::CheckReward() {
    if (!(pastCloseTime > 0.0)) {
        return;
    }
    timeToReward = (nowTime - pastCloseTime) / kMsPerMinute;
    if (std::trunc(timeToReward) > 3.0) {
        reward = GetOfflineReward();
        if (reward > kMinimumOffer) {
            RequestOfflineRewardPanel();
        }
    }
}

double OfflineBonus::GetOfflineReward() {
    const GeneralUpgrades* upgrades = GeneralUpgrades::Instance();
    const double cap = upgrades ? upgrades->offlineTimeValue : 0.0;
    const double percent = upgrades ? upgrades->bonusInMinValue : 0.0;
    const double minutes = std::min(timeToReward, cap);
    const double ips = ParseStoredDouble(world().Store().GetString(kIncomeKey, "0")).value_or(0.0);
    reward = percent * (ips * 60.0 * minutes / 100.0);
    world().GetLog().Write(fmt::format("OFFLINE BONUS: TimeNotInGameMinutes = {}, Reward = {}, Proc = {}",
                                       timeToReward, reward, percent));
    return reward;
}

void OfflineBonus::RequestOfflineRewardPanel() {
    if (openOfflineRewardPanel) {
        openOfflineRewardPanel();
        return;
    }
    // Until the reward panel is in the game the offer is only recorded, after the other panels, as it would
    // open.
    CoroutineActions::WaitForConditionAndDoAction(
        [] { return !UIManager::PanelIsOpen(); },
        [] {
            World& world = World::Current();
            const OfflineBonus* bonus = OfflineBonus::Instance();
            const double amount = bonus ? bonus->reward : 0.0;
            View& panel = world.Views().Get("UIManager/offlineRewardPanel");
            panel.SetText(Utility::FormatK(amount).value_or(""));
            panel.SetBool("IsOpen", true);
            world.GetLog().Write("Offline reward panel requested: " + panel.text);
        });
}

}  // namespace qv
