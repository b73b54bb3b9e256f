// Random play over the whole screen: clicks on every registered view, shown or not, frames, taps, video
// outcomes, the app going to the background and the clock moved, from a fixed seed. After every step no
// reward has been paid more often than its panel opened (and a reward taken once pays what it showed), no
// balance is negative or not a number, no two covering panels show at once, and the modal flag is never
// set with no covering panel on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/MainData.h"
#include "platform/AdService.h"
#include "progression/ProgressionTestSupport.h"
#include "rewards/AddDiamondsBooster.h"
#include "rewards/DailyRewardPanel.h"
#include "rewards/GiftRewardPanel.h"
#include "rewards/RewardPanel.h"
#include "rewards/RouletteManager.h"
#include "ui/UIManager.h"

namespace qv {
namespace {

constexpr int64_t kMinute = 60'000;

// The covering panels, by the view that shows them.
constexpr const char* kCovering[] = {
    "RewardPanel.NextWeek/panelAnimator",
    "RewardPanel.DiamondsReward/panelAnimator",
    "RewardPanel.Offline/panelAnimator",
    "CongratulationsPanel/panelAnimator",
    "UIManager/newBabyPanelAnimator",
    "BabyInfoPanel/panel",
    "BonusUI.AutoClick/panelAnimator",
    "BonusUI.EnergyX2/panelAnimator",
    "BonusUI.AddEnergy/panelAnimator",
    "DailyRewardPanel/panelAnimator",
    "GiftRewardPanel/panelAnimator",
    "RouletteManager/roulettePanel",
    "RouletteManager/rouletteWinPanel",
    "SettingsPanel/panel",
    "StatisticsUI/panel",
    "SaveTransferUI/exportPanel",
    "SaveTransferUI/importPanel",
};

class PanelFlowRun {
public:
    explicit PanelFlowRun(uint64_t seed) : m_world(seed), m_random(seed) {}

    void Run(int steps) {
        m_world.Boot();
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
        Check("boot");
        for (int step = 0; step < steps && !::testing::Test::HasFailure(); ++step) {
            Step(step);
        }
        EXPECT_GT(m_clicksHandled, 0);
        EXPECT_GT(EnergyPayments(), 0) << "the run took rewards, so it tried their panels";
        ::testing::Test::RecordProperty("rewardsPaid",
                                        static_cast<int>(EnergyPayments() + DiamondPayments()));
    }

private:
    UIManager& ui() { return *UIManager::Instance(); }
    View& view(const std::string& path) { return m_world.world().Views().Get(path); }
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    int EnergyPayments() { return view("UIManager/energyCoffeePS").TriggerCount("IsPlay"); }
    int DiamondPayments() { return view("UIManager/diamondCoffeePS").TriggerCount("IsPlay"); }
    uint64_t Openings(const RewardPanel* panel) { return panel ? panel->Openings() : 0; }

    void Step(int step) {
        World& world = m_world.world();
        std::string what;
        const int kind = Pick(100);
        if (kind < 45) {
            what = ClickSomething();
        } else if (kind < 55) {
            // The person's upgrades, where weeks end: one that can be bought if there is one.
            std::vector<View*> rows;
            for (int t = 0; t < 12; ++t) {
                View& row = view("PersonUpgradesUI/upgradeButtons/" + std::to_string(t));
                if (row.active && row.interactable) {
                    rows.push_back(&row);
                }
            }
            View& row = rows.empty() ? view("PersonUpgradesUI/upgradeButtons/" + std::to_string(Pick(12)))
                                     : *rows[static_cast<size_t>(Pick(static_cast<int>(rows.size())))];
            what = "buy " + row.Path() + (row.Click() ? "" : " (nothing)");
        } else if (kind < 70) {
            const int frames = 1 + Pick(40);
            m_world.Frames(frames);
            what = "frames " + std::to_string(frames);
        } else if (kind < 74) {
            m_world.Seconds(4.0f);
            what = "seconds 4";
        } else if (kind < 80) {
            view("UIManager/energyEarnButton").Click();
            what = "tap";
        } else if (kind < 86) {
            static constexpr AdOutcome kOutcomes[] = {AdOutcome::Watch, AdOutcome::Skip, AdOutcome::Fail};
            const int o = Pick(4);
            if (o == 3) {
                world.Ads().ClosePlayback();
                what = "ad close";
            } else {
                world.Ads().SetNextOutcome(kOutcomes[o]);
                what = "ad outcome " + std::to_string(o);
            }
        } else if (kind < 93) {
            // Away for a while, with the clock set forward or back.
            const int64_t away = (Pick(2) == 0 ? -1 : 1) * (1 + Pick(180)) * kMinute;
            world.Pause(true);
            m_world.clock().Advance(away);
            world.Pause(false);
            what = "away " + std::to_string(away / kMinute) + " min";
        } else if (kind < 96) {
            const int64_t move = (Pick(2) == 0 ? -1 : 1) * (1 + Pick(120)) * kMinute;
            m_world.clock().Advance(move);
            what = "clock " + std::to_string(move / kMinute) + " min";
        } else if (kind < 97) {
            view("CongratulationsPanel/inputFieldText").SetText(Pick(3) == 0 ? "" : "Ann");
            what = "type a name";
        } else {
            // Money for purchases, so that weeks end and their rewards come.
            MainData::Instance()->AddEnergy(std::ldexp(1.0, 10 + Pick(30)), false, false);
            what = "energy";
        }
        Check("step " + std::to_string(step) + ": " + what);
    }

    // Any view at all: often one a player could press now, often any with a listener, shown or not.
    std::string ClickSomething() {
        std::vector<View*> all;
        std::vector<View*> buttons;
        std::vector<View*> pressable;
        m_world.world().Views().ForEach("", [&](const View& v) {
            View* view = const_cast<View*>(&v);
            all.push_back(view);
            if (v.ListenerCount() > 0) {
                buttons.push_back(view);
                if (v.active && v.interactable) {
                    pressable.push_back(view);
                }
            }
        });
        const int choice = Pick(20);
        const std::vector<View*>& from = choice < 9 && !pressable.empty()  ? pressable
                                         : choice < 16 && !buttons.empty() ? buttons
                                                                           : all;
        View* target = from[static_cast<size_t>(Pick(static_cast<int>(from.size())))];
        if (target->Path().rfind("SelectPerson/", 0) == 0 && Pick(4) != 0) {
            // Now and then another woman; mostly the one being played.
            target = from[static_cast<size_t>(Pick(static_cast<int>(from.size())))];
        }

        // A reward taken once pays exactly the amount its panel showed.
        RewardPanel* taken = nullptr;
        for (RewardPanel* panel : {ui().nextWeekRewardPanel, ui().roomRewardPanel, ui().offlineRewardPanel}) {
            if (panel && panel->panelIsOpen && target == panel->closePanelButton) {
                taken = panel;
            }
        }
        const bool diamonds = taken && taken->rewardType == RewardPanelType::DiamondsReward;
        const double shown = taken ? taken->ShownAmount() : 0.0;
        const double before = diamonds ? MainData::Instance()->diamonds : MainData::Instance()->energy;
        const int paidBefore = diamonds ? DiamondPayments() : EnergyPayments();

        const bool handled = target->Click();
        m_clicksHandled += handled ? 1 : 0;
        if (taken) {
            const int paid = (diamonds ? DiamondPayments() : EnergyPayments()) - paidBefore;
            EXPECT_EQ(paid, handled ? 1 : 0) << "taking " << target->Path();
            if (paid == 1) {
                const double after = diamonds ? MainData::Instance()->diamonds : MainData::Instance()->energy;
                const double factor = diamonds ? 1.0 : MainData::EnergyMultiplier();
                EXPECT_NEAR(after - before, shown * factor, 1e-12 * std::max(1.0, after))
                    << "taking " << target->Path();
            }
        }
        return "click " + target->Path() + (handled ? "" : " (nothing)");
    }

    void Check(const std::string& step) {
        SCOPED_TRACE(step);
        MainData& data = *MainData::Instance();
        for (double balance : {data.energy, data.diamonds}) {
            ASSERT_TRUE(std::isfinite(balance)) << balance;
            ASSERT_GE(balance, 0.0);
        }
        std::vector<std::string> open;
        for (const char* path : kCovering) {
            if (view(path).GetBool("IsOpen")) {
                open.emplace_back(path);
            }
        }
        // Room mode covers the game as well; the settings are the one panel that may open over it.
        const bool settingsOverRoom = open.size() == 1 && open[0] == std::string("SettingsPanel/panel");
        if (view("UIManager/roomUpgradeAnimtor").GetBool("IsShow") && !settingsOverRoom) {
            open.emplace_back("UIManager/roomUpgradeAnimtor");
        }
        ASSERT_LE(open.size(), 1u) << "two covering panels: " << open[0] << " and " << open[1];
        ASSERT_TRUE(!UIManager::PanelIsOpen() || !open.empty()) << "the modal flag with nothing on screen";

        // Every reward payment belongs to an opening of a panel of its currency.
        const uint64_t energyOpenings =
            Openings(ui().nextWeekRewardPanel) + Openings(ui().offlineRewardPanel);
        ASSERT_LE(static_cast<uint64_t>(EnergyPayments()), energyOpenings) << "an energy reward paid twice";
        // The diamonds offer pays diamonds too, once per opening.
        const AddDiamondsBooster* offer = m_world.world().FindObjectOfType<AddDiamondsBooster>();
        // So do the calendar, the gift chain and the roulette's win panel.
        const uint64_t prizeOpenings =
            (ui().dailyRewardPanel ? ui().dailyRewardPanel->Openings() : 0) +
            (ui().giftRewardPanel ? ui().giftRewardPanel->Openings() : 0) +
            (RouletteManager::Instance() ? RouletteManager::Instance()->WinOpenings() : 0);
        ASSERT_LE(static_cast<uint64_t>(DiamondPayments()),
                  Openings(ui().roomRewardPanel) + (offer ? offer->Openings() : 0) + prizeOpenings)
            << "a diamond reward paid twice";
    }

    test::TestWorld m_world;
    std::mt19937_64 m_random;
    int m_clicksHandled = 0;
};

TEST(PanelFlowProperty, RandomPlayNeverPaysTwiceNorStacksPanels) {
    for (uint64_t seed : {11u, 23u, 57u, 91u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        PanelFlowRun run(seed);
        run.Run(2500);
        if (::testing::Test::HasFailure()) {
            break;
        }
    }
}

}  // namespace
}  // namespace qv
