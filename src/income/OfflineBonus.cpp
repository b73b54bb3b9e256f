#include "income/OfflineBonus.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/StoredNumber.h"
#include "core/Utility.h"
#include "income/IncomeSaveKeys.h"
#include "income/TimeManager.h"
#include "ui/UIManager.h"
#include "upgrades/GeneralUpgrades.h"

namespace qv {

namespace {
constexpr double kMsPerMinute = 60'000.0;
}  // namespace

void OfflineBonus::Initialize() {
    if (m_initialized) {
        return;
    }
    m_initialized = true;
    StartMeasuring();
}

void OfflineBonus::Update() {
    // Time played is paid by the income tick: a clock moved back while the game runs must not make it time
    // away afterwards. Frames run in the background (the console can) are time away, not play.
    if (!world().IsPaused()) {
        m_latestSeen = std::max(m_latestSeen, Now());
    }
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

double OfflineBonus::Now() const {
    return Utility::DateToTimeUnix(world().Clock());
}

double OfflineBonus::PaidUpTo() {
    const std::string text = world().Store().GetString(IncomeSaveKeys::OfflinePaidUpTo, "0");
    const double saved = ParseStoredDouble(text).value_or(0.0);
    return std::max(saved, m_latestSeen);
}

void OfflineBonus::SaveCloseTime() {
    const double now = Now();
    m_latestSeen = std::max(m_latestSeen, now);
    const double upTo = PaidUpTo();
    SaveStore& store = world().Store();
    store.InOneChange([&] {
        store.SetString(TimeManager::Offline::OfflineTimeKey, FormatStoredDouble(now));
        store.SetString(IncomeSaveKeys::OfflinePaidUpTo, FormatStoredDouble(upTo));
    });
}

void OfflineBonus::StartMeasuring() {
    SaveStore& store = world().Store();
    const std::string_view key = TimeManager::Offline::OfflineTimeKey;
    double closeTime = 0.0;
    if (!store.HasKey(key)) {
        store.SetString(key, "0");
    } else {
        const std::string text = store.GetString(key, "0");
        if (auto value = ParseStoredDouble(text)) {
            closeTime = *value;
        } else {
            // Nothing to pay for an absence that cannot be measured; the next departure writes a good time.
            world().GetLog().Error("save key \"" + std::string(key) + "\" holds \"" + text +
                                   "\", not a time; no offline reward this time");
        }
    }
    const double now = Now();
    // Paid from the later of the departure and the latest moment already accounted for; and from now on,
    // this span is accounted for, whether it pays or not.
    const double from = std::max(closeTime, PaidUpTo());
    m_latestSeen = std::max(m_latestSeen, now);
    if (closeTime > 0.0 && now > from) {
        store.SetString(IncomeSaveKeys::OfflinePaidUpTo, FormatStoredDouble(now));
    }
    // A return while the previous check still waits keeps that check: each return pays for what it
    // measured.
    CoroutineActions::ExecuteAction(kCheckDelay, [closeTime, now, from] {
        if (OfflineBonus* bonus = OfflineBonus::Instance()) {
            bonus->CheckReward(closeTime, now, from);
        }
    });
}

void OfflineBonus::CheckReward(double closeTime, double now, double from) {
    pastCloseTime = closeTime;
    nowTime = now;
    if (!(closeTime > 0.0)) {
        return;
    }
    // A clock set back pays nothing, and time already accounted for is not paid again.
    timeToReward = std::max(0.0, now - from) / kMsPerMinute;
    if (std::trunc(timeToReward) > 3.0) {
        reward = GetOfflineReward();
        if (reward > kMinimumOffer) {
            RequestOfflineRewardPanel(reward);
        }
    }
}

double OfflineBonus::GetOfflineReward() {
    const GeneralUpgrades* upgrades = GeneralUpgrades::Instance();
    const double cap = upgrades ? upgrades->offlineTimeValue : 0.0;
    const double percent = upgrades ? upgrades->bonusInMinValue : 0.0;
    const double minutes = std::min(timeToReward, cap);
    const double ips =
        ParseStoredDouble(world().Store().GetString(IncomeSaveKeys::PassiveEnergy, "0")).value_or(0.0);
    reward = percent * (ips * 60.0 * minutes / 100.0);
    world().GetLog().Write(fmt::format("OFFLINE BONUS: TimeNotInGameMinutes = {}, Reward = {}, Proc = {}",
                                       timeToReward, reward, percent));
    return reward;
}

OfflineBonus::Offer OfflineBonus::LastOffer() const {
    const GeneralUpgrades* upgrades = GeneralUpgrades::Instance();
    Offer offer;
    offer.minutesAway = timeToReward;
    offer.capMinutes = upgrades ? upgrades->offlineTimeValue : 0.0;
    offer.minutesPaid = std::min(timeToReward, offer.capMinutes);
    const double percent = upgrades ? upgrades->bonusInMinValue : 0.0;
    const double ips =
        ParseStoredDouble(world().Store().GetString(IncomeSaveKeys::PassiveEnergy, "0")).value_or(0.0);
    offer.energyPerSecond = percent * ips / 100.0;
    return offer;
}

void OfflineBonus::RequestOfflineRewardPanel(double amount) {
    if (openOfflineRewardPanel) {
        openOfflineRewardPanel(amount);
        return;
    }
    // Without the reward panel (a scene of only the offline clock) the offer is only recorded, after the
    // other panels, as it would open.
    CoroutineActions::WaitForConditionAndDoAction(
        [] { return !UIManager::PanelIsOpen(); },
        [amount] {
            World& world = World::Current();
            View& panel = world.Views().Get("UIManager/offlineRewardPanel");
            panel.SetText(Utility::FormatK(amount).value_or(""));
            panel.SetBool("IsOpen", true);
            world.GetLog().Write("Offline reward panel requested: " + panel.text);
        });
}

}  // namespace qv
