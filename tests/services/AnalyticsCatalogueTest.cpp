/*
 * Boots the game in test worlds and checks which analytics events it sends, to which sink and with
 * which parameter keys. A table pairs each expected event with an action, and its test runs each
 * row in a world of its own: boot, take the events of the start, run the action, then search what
 * the action sent. The helpers before the table are those actions or build them, mostly by
 * pressing the game's views and running frames until a panel opens or a video ends. A failed
 * ASSERT in a helper leaves just that helper, so the row is still searched for its event. Two
 * further tests cover what the table can't: a repeated choice within one week, and the order and
 * key checks of the services' start.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/AdService.h"
#include "platform/RemoteConfigService.h"
#include "platform/Settings.h"
#include "progression/MaxBuyManager.h"
#include "progression/Person.h"
#include "progression/ProgressionTestSupport.h"
#include "rewards/BonusUI.h"
#include "rewards/CongratulationsPanel.h"
#include "rewards/DailyRewardManager.h"
#include "rewards/GiftRewardManager.h"
#include "rewards/MyIronSource.h"
#include "rewards/RewardPanel.h"
#include "rewards/RouletteManager.h"
#include "rewards/ShowAds.h"
#include "rooms/RoomKidsManager.h"
#include "rooms/RoomsTestSupport.h"
#include "services/AnalyticsReporter.h"
#include "sim/SimTutorial.h"
#include "ui/UIManager.h"
#include "upgrades/GeneralUpgrades.h"

namespace qv {
namespace {

// The five keys shared by the rows that call this, joined with the row's own.
// Standard({"placement"}) gives six keys; a name already among the five would be dropped by the
// set. The result is compared for equality, so a new common parameter has to be added here to keep
// those rows passing.
std::set<std::string> Standard(std::initializer_list<std::string> more = {}) {
    std::set<std::string> keys = {"event_timestamp", "level_number", "character", "energy_level",
                                  "gems_level"};
    keys.insert(more.begin(), more.end());
    return keys;
}

// One row of the catalogue: what the player (or the game) does, and the event it must send, to which sink,
// with exactly which parameter keys.
struct Row {
    // Matched together with the sink: "sessions_start_1" stands in two rows because it must reach
    // both the attribution and the suite sink.
    std::string event;
    std::string sink;
    // The whole key set, not a minimum: {} demands an event without parameters.
    std::set<std::string> keys;
    std::function<void(test::TestWorld&, test::GameView&)> action;  // empty: the start of the game sends it
    bool throughTutorial = false;  // a new player's game, the tutorial still to come
    // Runs on the world before it boots, for services that must be in place when the game starts.
    std::function<void(test::TestWorld&)> beforeBoot = nullptr;
};

using Action = std::function<void(test::TestWorld&, test::GameView&)>;

// Runs frames until the video on screen has played out.
void PlayOutVideo(test::TestWorld& world) {
    // The loop below goes on only while time stands still, so a video that stops time a frame
    // after the click would be missed without these two frames.
    world.Frames(2);
    // At most 3600 frames, so a video that never ends shows up as a failed check in the caller
    // instead of a hang.
    for (int i = 0; i < 60 * 60 && world.world().Time().timeScale == 0.0f; ++i) {
        world.Frames(1);
    }
    // Gives whatever follows the end of the video two frames to happen before the caller looks at
    // the events.
    world.Frames(2);
}

// The first week's reward, reached by buying, its panel answered with `button` (empty: left open).
Action NextWeekPanel(std::string button, AdOutcome outcome = AdOutcome::Watch) {
    // Both values are captured by copy, because the action runs long after this function has
    // returned.
    return [button, outcome](test::TestWorld& w, test::GameView& g) {
        w.world().Ads().SetNextOutcome(outcome);
        w.Seconds(2.0f);  // a video is loaded
        // Presses the amount button until the cap reads kMax. A press that is refused leaves the
        // action through the ASSERT, so the loop can't go on pressing a dead button.
        while (MaxBuyManager::Instance()->GetAmountCap() != MaxBuyManager::kMax) {
            ASSERT_TRUE(g.view("UIManager/m_maxBuyButton").Click());
        }
        g.GiveEnergy(1e9);
        // Each round buys once: the empty inner loop tries upgrades 0 to 11 and stops at the first
        // that sells. If 0 and 1 refuse and 2 sells, the round ends there and the next one starts
        // again from 0. The limit of 200 rounds ends the search if the week's reward is never
        // asked for, and the ASSERT after it then reports the closed panel.
        for (int i = 0; i < 200 && !g.WeekRewardAsked(); ++i) {
            for (int t = 0; t < 12 && !g.Buy(t); ++t) {
            }
        }
        w.Frames(1);
        ASSERT_TRUE(g.view("RewardPanel.NextWeek/panelAnimator").GetBool("IsOpen"));
        // An empty name ends the action with the panel open, for the rows about showing the offer
        // and completing the level.
        if (!button.empty()) {
            w.Seconds(3.0f);
            ASSERT_TRUE(g.view("RewardPanel.NextWeek/" + button).Click()) << button;
            // Also called after "closePanelButton": if no video has stopped time, it merely runs
            // its four frames.
            PlayOutVideo(w);
        }
    };
}

// The same pattern as NextWeekPanel for the diamonds reward, but the panel is opened straight
// through the UIManager, so no week has to be played. An empty button leaves it open.
Action RoomRewardPanel(std::string button) {
    return [button](test::TestWorld& w, test::GameView& g) {
        // The outcome is chosen before the two seconds of waiting, so it is settled before a press
        // on "rewardButton" can ask for a video.
        w.world().Ads().SetNextOutcome(AdOutcome::Watch);
        w.Seconds(2.0f);
        UIManager::Instance()->roomRewardPanel->OpenPanel("catalogue");
        w.Frames(1);
        ASSERT_TRUE(g.view("RewardPanel.DiamondsReward/panelAnimator").GetBool("IsOpen"));
        if (!button.empty()) {
            w.Seconds(3.0f);
            ASSERT_TRUE(g.view("RewardPanel.DiamondsReward/" + button).Click()) << button;
            PlayOutVideo(w);
        }
    };
}

// The roulette unlocked from week 1: its first unlock opens the wheel by itself.
void OpenWheel(test::TestWorld& w, test::GameView& g) {
    // The flag and the week are both set before any frame runs, so that the unlock, when the
    // frames bring it, already finds the wheel allowed to open.
    RouletteManager::Instance()->opensAtUnlock = true;
    g.balance().rouletteData.weekToShow = 1;
    w.Frames(2);
    w.world().Ads().SetNextOutcome(AdOutcome::Watch);
    w.Seconds(2.0f);
    ASSERT_TRUE(g.view("RouletteManager/roulettePanel").GetBool("IsOpen"));
}

// Spins the wheel opened by OpenWheel and returns with the win panel open and both ways of taking
// the prize ready to be pressed.
void SpinToWin(test::TestWorld& w, test::GameView& g) {
    // A fatal failure inside OpenWheel returns only from OpenWheel; the spin below is still tried
    // and reports its own failure.
    OpenWheel(w, g);
    ASSERT_TRUE(g.view("RouletteManager/rouletteSpinButton").Click());
    // Waits for the panel's state and not for a fixed time, for at most 1800 frames. The loop ends
    // the same way on a win and on a timeout, so the ASSERT after it is what tells them apart.
    for (int i = 0; i < 60 * 30 && !g.view("RouletteManager/rouletteWinPanel").GetBool("IsOpen"); ++i) {
        w.Frames(1);
    }
    ASSERT_TRUE(g.view("RouletteManager/rouletteWinPanel").GetBool("IsOpen"));
    // The plain take button comes with a delay read from the balance, so the wait follows that
    // value, with a tenth of a second to spare.
    w.Seconds(g.balance().rouletteData.delayShowSimpleTakeButton + 0.1f);
}

// The calendar, or the gift chain, unlocked from week 1; both open by themselves at their unlock.
void OpenDaily(test::TestWorld& w, test::GameView& g) {
    // Set before the frames that bring the unlock, as in OpenWheel.
    DailyRewardManager::Instance()->opensAtUnlock = true;
    g.balance().dailyData.weekToShow = 1;
    w.Frames(2);
    // The calendar is checked after three more seconds, where the gift panel below is checked
    // right after its two frames.
    w.Seconds(3.0f);
    ASSERT_TRUE(g.view("DailyRewardPanel/panelAnimator").GetBool("IsOpen"));
}

// Leaves the gift panel open with its first gift ready to be claimed, which the claim rows rely
// on.
void OpenGifts(test::TestWorld& w, test::GameView& g) {
    GiftRewardManager::Instance()->opensAtUnlock = true;
    g.balance().giftData.weekToShow = 1;
    w.Frames(2);
    ASSERT_TRUE(g.view("GiftRewardPanel/panelAnimator").GetBool("IsOpen"));
    // 24 * 3600 * 1000 is 86,400,000 milliseconds, one day. The clock is moved by hand, so the day
    // costs no frames; the frame after it lets the game notice the new time.
    w.clock().Advance(24LL * 3600 * 1000);  // the first gift's wait is over
    w.Frames(1);
    // Set before the wait, ready for the row that presses the doubled claim.
    w.world().Ads().SetNextOutcome(AdOutcome::Watch);
    w.Seconds(3.0f);
}

// Every booster offered from week 1 on; `type`'s panel opened from its icon and answered with `button`.
Action Booster(BonusUI::BonusType type, std::string button) {
    return [type, button](test::TestWorld& w, test::GameView& g) {
        BonusesData& data = g.balance().bonusesData;
        // All three boosters are brought to week 1 whichever type is asked for, so the events of
        // the other two may be among those sent; the row picks its own by name.
        data.weekToShowAddEnergy = data.weekToShowAutoClick = data.weekToShowEnergyX2 = 1;
        w.Frames(2);
        // "icon" is no view's name but a mark for stopping here: the offer of the icon is itself
        // the event, and it is sent without any press.
        if (button == "icon") {
            return;
        }
        w.world().Ads().SetNextOutcome(AdOutcome::Watch);
        w.Seconds(2.0f);
        ASSERT_TRUE(g.view(BonusUI::OwnerName(type) + "/openBonusPanelButton").Click());
        // An empty name stops with the panel open, for the "show" rows.
        if (button.empty()) {
            return;
        }
        // The button is switched on by hand, since the press that follows must succeed at once.
        g.view(BonusUI::OwnerName(type) + "/" + button).SetActive(true);  // the no-thanks delay, waited out
        ASSERT_TRUE(g.view(BonusUI::OwnerName(type) + "/" + button).Click()) << button;
        PlayOutVideo(w);
    };
}

// Enters the room with a bed variant that can be paid for. The rows that buy, select or leave
// start from here.
void InRoom(test::TestWorld& w, test::GameView& g) {
    test::RoomsGame rooms(w);
    // Variant 0 of the bed at price 1 and percent 1, with no videos to watch. With the 5 diamonds
    // set next, one purchase is covered and 4 are left over.
    rooms.Item(test::kBed, 0, 1, 1);
    rooms.SetDiamonds(5);
    // EnterRoom first makes the room button visible, so no weeks need to be played to reach the
    // room.
    ASSERT_TRUE(rooms.EnterRoom());
    (void)g;
}

// The first baby of person 1 (at her second baby) complete, and the naming panel asked for.
void Naming(test::TestWorld& w, test::GameView& g) {
    Person* p = g.game().persons[1];
    p->data.prestigeLevel = 2;
    // Person 1 is made the current one before the panel is asked for, so that the panel and the
    // state prepared above concern the same person.
    g.game().currentPerson = p;
    UIManager::Instance()->ShowCongratulationsPanel();
    w.Frames(1);
}

// Plays the tutorial as a new player does, with energy enough for every step, until `event` is sent.
Action TutorialUntil(std::string event) {
    // The event name is copied into the action, which the table calls much later.
    return [event](test::TestWorld& w, test::GameView& g) {
        Analytics& analytics = w.world().GetAnalytics();
        // The limit is 36,000 turns of this loop; reaching it just ends the action, and the row
        // then reports the event as not sent. Progress is read with Count, because a TakeNew here
        // would use up the events that the catalogue test takes after the action.
        for (int i = 0; i < 60 * 600 && analytics.Count(event) == 0; ++i) {
            // The boosters come one after the other once the first steps are through, as their weeks
            // would.
            BonusesData& data = g.balance().bonusesData;
            // The numbers in the event names are not the order of play: step 6 brings the
            // autoclicker, step 3 the energy booster and step 7 the doubled energy. Opening all
            // three at once would break that chain.
            if (analytics.Count("tutorial_6_upgrade") > 0) {
                data.weekToShowAutoClick = 1;
            }
            if (analytics.Count("tutorial_3_autoclick") > 0) {
                data.weekToShowAddEnergy = 1;
            }
            if (analytics.Count("tutorial_7_get_energy_for_ads") > 0) {
                data.weekToShowEnergyX2 = 1;
            }
            // Tops the energy up whenever it falls below a million, so no step has to wait for it
            // to be earned.
            if (g.data().energy < 1e6) {
                g.GiveEnergy(1e7);
            }
            // The booster panels are looked at only in a frame where no live control was touched.
            if (!SimTutorial::TouchLiveControl(w.world())) {
                // A booster step's tap opened its offer: the player takes the free first try.
                for (auto type : {BonusUI::BonusType::AutoClick, BonusUI::BonusType::AddEnergy,
                                  BonusUI::BonusType::EnergyX2}) {
                    if (g.view(BonusUI::OwnerName(type) + "/panelAnimator").GetBool("IsOpen")) {
                        // The result of the press is not checked: a button that can't be pressed
                        // yet is simply tried again on a later turn.
                        g.view(BonusUI::OwnerName(type) + "/claimButton").Click();
                    }
                }
            }
            w.Frames(1);
            // A claim may have started a video, which stops time; it is played out here so the
            // tutorial can go on.
            if (w.world().Time().timeScale == 0.0f) {
                PlayOutVideo(w);
            }
        }
    };
}

// Asks for a rewarded video directly, with no panel in between. The outcome decides which rows it
// serves: Watch for the start, show, shown and closed events, Fail for "rewarded_failed".
std::function<void(test::TestWorld&, test::GameView&)> Video(AdOutcome outcome) {
    return [outcome](test::TestWorld& world, test::GameView&) {
        world.world().Ads().SetNextOutcome(outcome);
        // The reward callback is empty because these rows look at the events alone. The type
        // passed here is what the table test expects back as the placement "free_item".
        ShowAds::Instance()->ShowRewardAd(BonusTypeEnum::free_item, [] {});
        world.Seconds(8.0f);
    };
}

// The remote configuration names the player's segment.
void SegmentFlag(test::TestWorld& w) {
    auto service = std::make_unique<OfflineRemoteConfigService>();
    // The service is set up completely before it is moved into the world, because the local
    // pointer is empty after the move.
    service->SetOnline(true);
    // The fetched value, not its name, becomes the parameter key: the two "segments" rows expect
    // the single key "whales" and none of the standard ones.
    service->SetNextFetch(true, {{"segment_group_name", std::string("whales")}}, "");
    w.world().Services().remoteConfig = std::move(service);
}

// The rows are independent of one another, so one can be added or moved freely; the order of steps
// matters only within a row.
TEST(AnalyticsCatalogue, EachActionSendsItsEventToItsSinkWithItsKeys) {
    using R = AnalyticsReporter;
    // Fields left out at the end of a row keep their defaults: a normal boot and nothing done
    // before it. One event may have several rows for the different ways to it, such as
    // "level_start" by the first tap, by closing the reward and by the next-week button.
    const std::vector<Row> rows = {
        {"start_game", R::kSuite, {}, nullptr},
        {"sessions_start_1", R::kAttribution, {}, nullptr},
        {"sessions_start_1", R::kSuite, {}, nullptr},
        {"day_1_session", R::kAttribution, {}, nullptr},
        {"day_1_session", R::kSuite, {}, nullptr},
        {"character_select", R::kEvents, Standard(), nullptr},
        {"game_start", R::kSocial, {}, [](test::TestWorld& w, test::GameView&) { w.Seconds(6.0f); }},
        {"game_end", R::kSocial, {}, [](test::TestWorld& w, test::GameView&) { w.world().Pause(true); }},
        {"energy_earned", R::kEvents, Standard({"taps_count", "energy_plus"}),
         [](test::TestWorld& w, test::GameView&) { w.Seconds(15.5f); }},
        {"vibro_button", R::kEvents, Standard({"vibro_enabled"}),
         [](test::TestWorld&, test::GameView& g) { g.view("UIManager/vibrationButtonAndroid").Click(); }},
        {"upgrade_menu", R::kEvents, Standard(),
         [](test::TestWorld&, test::GameView& g) {
             g.view("UIManager/openGeneralUpgradesPanelButton").Click();
         }},
        {"rewarded_start", R::kEvents, Standard({"placement"}), Video(AdOutcome::Watch)},
        {"rewarded_show", R::kEvents, Standard({"placement"}), Video(AdOutcome::Watch)},
        {"rewarded_failed", R::kEvents, Standard({"placement", "error"}), Video(AdOutcome::Fail)},
        {"rewarded_shown", R::kSocial, {}, Video(AdOutcome::Watch)},
        {"interstitial_shown",
         R::kSocial,
         {},
         [](test::TestWorld& w, test::GameView&) {
             ShowAds::Instance()->ShowInterstitialAd();
             w.Seconds(5.0f);
         }},
        {"session_start", R::kProduct, {}, nullptr},
        {"session_stop", R::kProduct, {}, [](test::TestWorld& w, test::GameView&) { w.world().Pause(true); }},
        {"level_start", R::kEvents, Standard(), [](test::TestWorld&, test::GameView& g) { g.Tap(); }},
        {"level_start", R::kEvents, Standard(), NextWeekPanel("closePanelButton")},
        {"level_start", R::kEvents, Standard(),
         [](test::TestWorld& w, test::GameView& g) {
             NextWeekPanel("")(w, g);
             // Throws away the events sent on the way to the reward, so a "level_start" found
             // afterwards can only come from the button pressed next.
             w.world().GetAnalytics().TakeNew();
             // The week's reward not taken yet: the next-week button offers it.
             ASSERT_TRUE(g.view("UIManager/openNextWeekPanelButton").Click());
         }},
        {"level_completed", R::kEvents, Standard(), NextWeekPanel("")},
        {"offer_energy_for_ad_next_level_show", R::kEvents, Standard(), NextWeekPanel("")},
        {"offer_energy_for_ad_next_level_skip", R::kEvents, Standard(), NextWeekPanel("closePanelButton")},
        {"level_complete 0", R::kSocial, {}, NextWeekPanel("closePanelButton")},
        {"offer_energy_for_ad_next_level_done", R::kEvents, Standard(), NextWeekPanel("rewardButton")},
        {"offer_gems_for_ad_next_level_show", R::kEvents, Standard(), RoomRewardPanel("")},
        {"offer_gems_for_ad_next_level_skip", R::kEvents, Standard(), RoomRewardPanel("closePanelButton")},
        {"offer_gems_for_ad_next_level_done", R::kEvents, Standard(), RoomRewardPanel("rewardButton")},
        {"character_unlock", R::kEvents, Standard({"energy_minus"}),
         [](test::TestWorld&, test::GameView& g) {
             ASSERT_TRUE(g.view("SelectPerson/selectButtons/1").Click());
             // One more than the price, so the unlock is affordable whatever the balance says.
             g.GiveEnergy(g.balance().personPricesDatas[1].unlockPrice + 1);
             // A frame passes between the gift of energy and the press, so the panel can take the
             // new amount into account.
             g.world.Frame(test::TestWorld::kFrame);
             ASSERT_TRUE(g.view("UnlockPersonPanel/unlockButton").Click());
         }},
        {"character_select", R::kEvents, Standard(),
         [](test::TestWorld&, test::GameView& g) { ASSERT_TRUE(g.view("SelectPerson/selectButtons/1").Click()); }},
        {"upgrade_character", R::kEvents, Standard({"energy_minus", "upgrade_level", "upgrade_name", "factor"}),
         [](test::TestWorld&, test::GameView& g) {
             g.GiveEnergy(1e6);
             ASSERT_TRUE(g.Buy(0));
         }},
        {"upgrade_energy", R::kEvents, Standard({"energy_minus", "upgrade_level", "upgrade_name"}),
         [](test::TestWorld&, test::GameView& g) {
             g.GiveEnergy(1e9);
             // The flag separates the two ways to upgrade: false sends "upgrade_energy" with its
             // "energy_minus", while true, in the next row, sends "upgrade_for_rewarded" with
             // "upgrade_type".
             GeneralUpgrades::Instance()->TapUpgrade(false);
         }},
        {"upgrade_for_rewarded", R::kEvents, Standard({"upgrade_type"}),
         [](test::TestWorld&, test::GameView&) { GeneralUpgrades::Instance()->TapUpgrade(true); }},
        {"baby_panel_info_open", R::kEvents, Standard(),
         [](test::TestWorld& w, test::GameView& g) {
             ASSERT_TRUE(g.view("UIManager/openBabyInfoPanelButton").Click());
             w.Frames(1);
         }},
        {"offer_give_name_show", R::kEvents, Standard(), Naming},
        {"offer_give_name_done", R::kEvents, Standard({"baby_name"}),
         [](test::TestWorld& w, test::GameView& g) {
             Naming(w, g);
             // The text goes in before the button is pressed, with a frame between them for the
             // panel to see it.
             g.view("CongratulationsPanel/inputFieldText").SetText("Mila");
             w.Frames(1);
             ASSERT_TRUE(g.view("CongratulationsPanel/namedButton").Click());
         }},
        {"offer_restart_show", R::kEvents, Standard(),
         [](test::TestWorld& w, test::GameView&) {
             UIManager::Instance()->ShowNewBabyPanel();
             w.Frames(1);
         }},
        {"offer_restart_skip", R::kEvents, Standard(),
         [](test::TestWorld& w, test::GameView& g) {
             UIManager::Instance()->ShowNewBabyPanel();
             w.Frames(1);
             ASSERT_TRUE(g.view("UIManager/newBabyCloseButton").Click());
         }},
        {"offer_restart_done", R::kEvents, Standard(),
         [](test::TestWorld& w, test::GameView& g) {
             Person& p = g.person();
             // Brings every upgrade of the current baby to its own cap, which completes the baby
             // without hundreds of purchases.
             for (size_t j = 0; j < g.baby().personUpgradesData.size(); ++j) {
                 PersonUpgradeState& u = g.state(static_cast<int>(j));
                 u.currentLevel = g.upgrade(static_cast<int>(j)).LevelCap();
                 // The level is written to the save as well as to the live state, so the two agree
                 // whichever one is read.
                 w.store().SetInt(PersonUpgrades::LevelKey(0, 1, static_cast<int>(j)), u.currentLevel);
             }
             // Comes after the loop, because the baby counts as complete only with all its levels
             // in place.
             p.CheckBabyState(0);
             // The name is put straight into the save, in place of an answer to the naming panel.
             w.store().SetString(Person::NameKey(0, 1), "Ana");
             // Twice the price, so the new baby is affordable with room to spare.
             g.GiveEnergy(g.balance().personPricesDatas[0].newBabyPrices[1] * 2);
             w.Frames(1);
             // The naming panel the birth opened is in front: the offer's start, as its button does it.
             g.game().OnClick_NewBabyStart();
         }},
        {"offer_diamonds_for_ad", R::kEvents, Standard(),
         [](test::TestWorld&, test::GameView& g) {
             ASSERT_TRUE(g.view("AddDiamondsBooster/openBonusPanelButton").Click());
         }},
        {"offer_diamonds_for_ad_done", R::kEvents, Standard(),
         [](test::TestWorld&, test::GameView& g) {
             ASSERT_TRUE(g.view("AddDiamondsBooster/openBonusPanelButton").Click());
             // No frame runs after this press, so the event has to be sent by the press itself.
             ASSERT_TRUE(g.view("AddDiamondsBooster/claimButton").Click());
         }},
        {"offer_energy_x2_for_3min_icon", R::kEvents, Standard(), Booster(BonusUI::BonusType::EnergyX2, "icon")},
        {"offer_energy_x2_for_3min_show", R::kEvents, Standard(), Booster(BonusUI::BonusType::EnergyX2, "")},
        {"offer_energy_x2_for_3min_skip", R::kEvents, Standard(),
         Booster(BonusUI::BonusType::EnergyX2, "closeButton")},
        {"offer_energy_x2_for_3min_done", R::kEvents, Standard(),
         Booster(BonusUI::BonusType::EnergyX2, "claimButton")},
        {"tutorial_10_x2_energy_result", R::kEvents, Standard({"result"}),
         Booster(BonusUI::BonusType::EnergyX2, "claimButton")},
        {"offer_autoclicker_for_2min_icon", R::kEvents, Standard(), Booster(BonusUI::BonusType::AutoClick, "icon")},
        {"offer_autoclicker_for_2min_show", R::kEvents, Standard(), Booster(BonusUI::BonusType::AutoClick, "")},
        {"offer_autoclicker_for_2min_skip", R::kEvents, Standard(),
         Booster(BonusUI::BonusType::AutoClick, "closeButton")},
        {"offer_autoclicker_for_2min_done", R::kEvents, Standard(),
         Booster(BonusUI::BonusType::AutoClick, "claimButton")},
        {"tutorial_4_autoclick_result", R::kEvents, Standard({"result"}),
         Booster(BonusUI::BonusType::AutoClick, "claimButton")},
        {"offer_energy_for_ad_icon", R::kEvents, Standard(), Booster(BonusUI::BonusType::AddEnergy, "icon")},
        {"offer_energy_for_ad_show", R::kEvents, Standard(), Booster(BonusUI::BonusType::AddEnergy, "")},
        {"offer_energy_for_ad_skip", R::kEvents, Standard(), Booster(BonusUI::BonusType::AddEnergy, "closeButton")},
        {"offer_energy_for_ad_done", R::kEvents, Standard(), Booster(BonusUI::BonusType::AddEnergy, "claimButton")},
        {"tutorial_8_get_energy_for_ads_result", R::kEvents, Standard({"result"}),
         Booster(BonusUI::BonusType::AddEnergy, "claimButton")},
        {"daily_open", R::kEvents, Standard(), OpenDaily},
        {"daily_closed", R::kEvents, Standard(),
         [](test::TestWorld& w, test::GameView&) {
             // The daily panel is asked for while the offline reward is open. The row expects
             // "daily_closed" from that alone, with no close button pressed.
             UIManager::Instance()->OpenOfflineRewardPanel(100.0);
             w.Frames(1);
             UIManager::Instance()->ShowDailyRewardPanelPanel();
         }},
        {"daily_claim", R::kEvents, Standard({"is_x2", "daily_id"}),
         [](test::TestWorld& w, test::GameView& g) {
             // This also sends "daily_open"; the search by name passes over it.
             OpenDaily(w, g);
             ASSERT_TRUE(g.view("DailyRewardPanel/getRewardButton").Click());
         }},
        {"gift_open", R::kEvents, Standard(), OpenGifts},
        {"gift_closed", R::kEvents, Standard(),
         [](test::TestWorld& w, test::GameView& g) {
             OpenGifts(w, g);
             ASSERT_TRUE(g.view("GiftRewardPanel/closeButton").Click());
         }},
        {"gift_claim", R::kEvents, Standard({"is_x2", "gift_id"}),
         [](test::TestWorld& w, test::GameView& g) {
             OpenGifts(w, g);
             ASSERT_TRUE(g.view("GiftRewardPanel/getRewardButton").Click());
         }},
        {"gift_claim", R::kEvents, Standard({"is_x2", "gift_id"}),
         [](test::TestWorld& w, test::GameView& g) {
             OpenGifts(w, g);
             // The doubled claim must carry the same keys as the plain one in the row before; the
             // table compares keys, not the value of "is_x2".
             ASSERT_TRUE(g.view("GiftRewardPanel/getRewardX2Button").Click());
         }},
        {"spin_open", R::kEvents, Standard({"spins_count"}), OpenWheel},
        {"spin_closed", R::kEvents, Standard({"spins_count"}),
         [](test::TestWorld& w, test::GameView& g) {
             OpenWheel(w, g);
             ASSERT_TRUE(g.view("RouletteManager/rouletteCloseButton").Click());
         }},
        {"spin_start", R::kEvents, Standard({"is_free?"}),
         [](test::TestWorld& w, test::GameView& g) {
             OpenWheel(w, g);
             ASSERT_TRUE(g.view("RouletteManager/rouletteSpinButton").Click());
         }},
        {"spin_claim", R::kEvents, Standard({"spin_id", "is_x2"}),
         [](test::TestWorld& w, test::GameView& g) {
             SpinToWin(w, g);
             // Can be pressed at once, because SpinToWin has already waited out the button's
             // delay.
             ASSERT_TRUE(g.view("RouletteManager/rouletteTakeRewardButton").Click());
         }},
        {"spin_claim", R::kEvents, Standard({"spin_id", "is_x2"}),
         [](test::TestWorld& w, test::GameView& g) {
             SpinToWin(w, g);
             ASSERT_TRUE(g.view("RouletteManager/rouletteTakeX2RewardButton").Click());
         }},
        {"room_open", R::kEvents, Standard(), InRoom},
        {"room_close", R::kEvents, Standard(),
         [](test::TestWorld& w, test::GameView& g) {
             InRoom(w, g);
             // InRoom's own RoomsGame is gone by now. A second one on the same world does as well,
             // since it keeps no state of the room itself and reaches the managers through their
             // instances.
             ASSERT_TRUE(test::RoomsGame(w).LeaveRoom());
         }},
        {"item_unlock", R::kEvents, Standard({"gems_minus", "is_rewarded", "item_category", "item_name"}),
         [](test::TestWorld& w, test::GameView& g) {
             InRoom(w, g);
             // Bought through the manager and not by a press; InRoom has set the price of 1 and
             // the 5 diamonds that pay it.
             ASSERT_TRUE(RoomKidsManager::Instance()->TryBuyDecor(test::kBed, 0));
         }},
        {"item_select", R::kEvents, Standard({"item_category", "item_name"}),
         [](test::TestWorld& w, test::GameView& g) {
             InRoom(w, g);
             // The variant has to be owned before it can be activated, so it is bought first. The
             // room is then left too, and the event is looked for only after all three steps.
             ASSERT_TRUE(RoomKidsManager::Instance()->TryBuyDecor(test::kBed, 0));
             ASSERT_TRUE(RoomKidsManager::Instance()->TryActivateDecor(test::kBed, 0));
             ASSERT_TRUE(test::RoomsGame(w).LeaveRoom());
         }},
        {"rewarded_closed", R::kEvents, Standard({"placement"}), Video(AdOutcome::Watch)},
        {"interstitial_start", R::kEvents, Standard(),
         [](test::TestWorld& w, test::GameView&) {
             ShowAds::Instance()->ShowInterstitialAd();
             w.Seconds(5.0f);
         }},
        {"interstitial_show", R::kEvents, Standard(),
         [](test::TestWorld& w, test::GameView&) {
             ShowAds::Instance()->ShowInterstitialAd();
             w.Seconds(5.0f);
         }},
        {"interstitial_failed", R::kEvents, Standard({"error"}),
         [](test::TestWorld& w, test::GameView&) {
             // The outcome must be set before the ad is asked for, as it applies to the next one.
             w.world().Ads().SetNextOutcome(AdOutcome::Fail);
             ShowAds::Instance()->ShowInterstitialAd();
             w.Seconds(5.0f);
         }},
        {"segments", R::kEvents, {"whales"}, nullptr, false, SegmentFlag},
        {"segments", R::kSuite, {"whales"}, nullptr, false, SegmentFlag},
        {"tutorial_1_get_energy", R::kEvents, Standard(), TutorialUntil("tutorial_1_get_energy"), true},
        {"tutorial_2_upgrade", R::kEvents, Standard(), TutorialUntil("tutorial_2_upgrade"), true},
        {"tutorial_5_upgrade_menu", R::kEvents, Standard(), TutorialUntil("tutorial_5_upgrade_menu"), true},
        {"tutorial_6_upgrade", R::kEvents, Standard(), TutorialUntil("tutorial_6_upgrade"), true},
        {"tutorial_3_autoclick", R::kEvents, Standard(), TutorialUntil("tutorial_3_autoclick"), true},
        {"tutorial_7_get_energy_for_ads", R::kEvents, Standard(), TutorialUntil("tutorial_7_get_energy_for_ads"),
         true},
        {"tutorial_9_x2_energy", R::kEvents, Standard(), TutorialUntil("tutorial_9_x2_energy"), true},
    };
    for (const Row& row : rows) {
        // Puts the event and sink into each failure message of this turn, including those raised
        // inside the helpers.
        SCOPED_TRACE(row.event + " to " + row.sink);
        // A new world for each row, so nothing sent, bought or saved by one row can reach the
        // next.
        test::TestWorld world;
        test::GameView game(world.world());
        // Has to come before either boot, or the game would start with the services it already
        // had.
        if (row.beforeBoot) {
            row.beforeBoot(world);
        }
        if (row.throughTutorial) {
            world.BootWithTutorial();
        } else {
            world.Boot();
        }
        Analytics& analytics = world.world().GetAnalytics();
        // For a row without an action these events of the start are what is searched. For the
        // others, taking them clears the way: "character_select" is sent at the start too, and
        // must not pass for the one caused by a press.
        std::vector<AnalyticsEvent> sent = analytics.TakeNew();
        if (row.action) {
            row.action(world, game);
            sent = analytics.TakeNew();  // only what the action sent
        }
        // Points into sent, so sent must not be changed until the checks below are done.
        const AnalyticsEvent* found = nullptr;
        for (const auto& e : sent) {
            // The first match is the one judged; a later event of the same name and sink is not
            // looked at.
            if (e.name == row.event && e.sink == row.sink) {
                found = &e;
                break;
            }
        }
        if (!found) {
            // A non-fatal failure: an ASSERT here would return from the test and leave the
            // remaining rows unchecked.
            ADD_FAILURE() << "not sent";
            continue;  // the other rows still say what they send
        }
        std::set<std::string> keys;
        for (const auto& [key, value] : found->params) {
            keys.insert(key);
        }
        // Equality of sets, so a missing key and an extra one both fail.
        EXPECT_EQ(keys, row.keys);
        if (row.keys.contains("placement")) {
            // Each row with a placement gets its video from Video, which passes free_item; that is
            // why one fixed value fits them all.
            EXPECT_EQ(std::get<std::string>(found->params.at("placement")), "free_item");
        }
    }
}

// The first choice on a week's reward sends "level_start" and the offer's outcome; the same reward taken
// again in that week, for that woman, sends neither.
class NextWeekOffer : public test::BootedGame {};

// Reaches a week's reward, declines it, opens the same panel again and declines again, comparing
// the event counts after each time.
TEST_F(NextWeekOffer, TakenTwiceInAWeekSendsTheStartAndTheSkipOnce) {
    while (MaxBuyManager::Instance()->GetAmountCap() != MaxBuyManager::kMax) {
        ASSERT_TRUE(g().view("UIManager/m_maxBuyButton").Click());
    }
    g().GiveEnergy(1e9);
    // Buys as NextWeekPanel does, one purchase a round, until the reward is asked for.
    for (int i = 0; i < 200 && !g().WeekRewardAsked(); ++i) {
        for (int t = 0; t < 12 && !g().Buy(t); ++t) {
        }
    }
    View* panel = g().OpenWeekRewardPanel();
    ASSERT_NE(panel, nullptr);
    // Keeps the part of the path before the first slash: "RewardPanel.NextWeek/panelAnimator"
    // gives "RewardPanel.NextWeek", the object whose buttons are pressed below.
    const std::string owner = panel->Path().substr(0, panel->Path().find('/'));
    Analytics& analytics = world.world().GetAnalytics();
    // "level_start" may already have been sent on the way here, so it is measured as a difference;
    // the skip, which no earlier choice could have sent, is compared with 1 itself.
    const int startsBefore = analytics.Count("level_start");
    // Either reward panel may be the one that opened, and each has its own skip event.
    const std::string skip = owner == "RewardPanel.NextWeek" ? "offer_energy_for_ad_next_level_skip"
                                                             : "offer_gems_for_ad_next_level_skip";
    ASSERT_TRUE(g().view(owner + "/closePanelButton").Click());
    world.Frames(2);
    EXPECT_EQ(analytics.Count("level_start"), startsBefore + 1);
    EXPECT_EQ(analytics.Count(skip), 1);

    // The same week's reward once more (a second opening of its panel), taken the same way.
    RewardPanel* again = nullptr;
    for (Scene* scene : {world.world().ActiveScene()}) {
        // Neither a missing scene nor a missing object is followed: again then stays null, and the
        // ASSERT after the loop reports it.
        if (SceneObject* object = scene ? scene->FindObject(owner) : nullptr) {
            again = object->GetComponent<RewardPanel>();
        }
    }
    ASSERT_NE(again, nullptr);
    // Opened on the component itself, because the second opening has to happen within the same
    // week.
    again->OpenPanel("second opening");
    world.Frames(2);
    // Without proof that the panel is open again, the unchanged counts below would show nothing.
    ASSERT_TRUE(g().view(owner + "/panelAnimator").GetBool("IsOpen"));
    ASSERT_TRUE(g().view(owner + "/closePanelButton").Click());
    world.Frames(2);
    EXPECT_EQ(analytics.Count("level_start"), startsBefore + 1)
        << "a second choice in the week sent it again";
    EXPECT_EQ(analytics.Count(skip), 1);
}

// The services come up in their order: the event service and the product client when their objects are
// created, the social platform when first used, the attribution service on its first frame. A key of the
// wrong length leaves its service unconfigured with an ERROR line that names the setting, never the key.
TEST(AnalyticsStartUp, TheServicesComeUpInOrderAndTheirKeysAreCheckedButNeverLogged) {
    struct Case {
        const char* what;
        std::string eventsKey;
        std::string attributionKey;
        // Whether each service is expected to report itself configured with the key of its case.
        bool eventsConfigured;
        bool attributionConfigured;
    };
    // 36 characters with its hyphens, the length the event service's key must have; the third case
    // cuts it to 35.
    const std::string uuid = "123e4567-e89b-12d3-a456-426614174000";
    const Case cases[] = {
        {"no keys in this build", "", "", false, false},
        {"keys of the right length", uuid, std::string(22, 'K'), true, true},
        {"keys cut short", uuid.substr(0, 35), "SECRETKEY", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestWorld world;
        auto settings = std::make_unique<Settings>();
        settings->Set("appmetrica_api_key", c.eventsKey);
        settings->Set("appsflyer_dev_key", c.attributionKey);
        // Installed before the boot, since the services read their keys as they start.
        world.world().Services().settings = std::move(settings);
        world.Boot();
        // The attribution service starts on a frame and not at the boot, so without these the list
        // of starts would be short.
        world.Frames(2);
        Analytics& analytics = world.world().GetAnalytics();
        std::vector<std::string> order;
        for (const AnalyticsStart& start : analytics.Starts()) {
            order.push_back(start.sink);
        }
        using R = AnalyticsReporter;
        EXPECT_EQ(order, (std::vector<std::string>{R::kEvents, R::kProduct, R::kSocial, R::kAttribution}));
        // Fatal, because the checks below index the list up to 3.
        ASSERT_EQ(analytics.Starts().size(), 4u);
        EXPECT_EQ(std::get<bool>(analytics.Starts()[0].setup.at("configured")), c.eventsConfigured);
        EXPECT_EQ(std::get<bool>(analytics.Starts()[1].setup.at("auto_tracking")), true);
        EXPECT_EQ(std::get<bool>(analytics.Starts()[3].setup.at("configured")), c.attributionConfigured);
        EXPECT_EQ(std::get<std::string>(analytics.Starts()[3].setup.at("app_id")), "com.quivanta.game");
        // True where a key is given but its service stays unconfigured. In these cases the two
        // keys are good or bad together, so one flag serves both log lines.
        const bool faulty = !c.eventsKey.empty() && !c.eventsConfigured;
        // Compared with the flag, not just expected, so the line must also be absent when nothing
        // is wrong with the key.
        EXPECT_EQ(world.world().GetLog().Contains("\"appmetrica_api_key\" is not a 36-character key"),
                  faulty);
        EXPECT_EQ(world.world().GetLog().Contains("\"appsflyer_dev_key\" is not a 22-character key"), faulty);
        for (const std::string& line : world.world().GetLog().Lines()) {
            for (const std::string& key : {c.eventsKey, c.attributionKey}) {
                // An empty key would be found at position 0 of every line and fail the check for
                // no reason.
                if (!key.empty()) {
                    EXPECT_EQ(line.find(key), std::string::npos) << "a key in the log: " << line;
                }
            }
        }
        // The product client's own sessions: one start, one stop for a pause however often it is told.
        world.world().Pause(true);
        // The repeated pause must not count as a second stop. The totals below come from the start
        // at boot, one stop for the two pauses, and a second start on the return: 2 starts and 1
        // stop.
        world.world().Pause(true);
        world.world().Pause(false);
        EXPECT_EQ(analytics.Count("session_start"), 2);
        EXPECT_EQ(analytics.Count("session_stop"), 1);
        // Coming back starts no service a second time.
        EXPECT_EQ(analytics.Starts().size(), 4u);
    }
}

}  // namespace
}  // namespace qv
