#include <gtest/gtest.h>

#include <algorithm>

#include "core/Utility.h"
#include "localization/LanguageLocalizationGame.h"
#include "platform/RemoteConfigService.h"
#include "progression/ProgressionTestSupport.h"
#include "progression/SceneContent.h"
#include "progression/SelectPerson.h"
#include "progression/UnlockPersonPanel.h"

namespace qv {
namespace {

using test::BootedGame;

class PersonSelectionTest : public BootedGame {
protected:
    View& selector(int i) { return g().view("SelectPerson/selectButtons/" + std::to_string(i)); }
    View& badge(int i) { return g().view("SelectPerson/canBuyNotifications/" + std::to_string(i)); }
    View& unlockButton() { return g().view("UnlockPersonPanel/unlockButton"); }
    double UnlockPrice(int person) {
        return g().balance().personPricesDatas[static_cast<size_t>(person)].unlockPrice;
    }
    void SetEnergy(double value) { g().data().AddEnergy(value - g().data().energy, false, false); }
};

TEST_F(PersonSelectionTest, FirstStartHasOnlyTheFirstPersonUnlocked) {
    EXPECT_EQ(g().person().personNum, 0);
    EXPECT_EQ(world.store().GetInt("Person0IsUnlock"), 1);
    EXPECT_EQ(world.store().GetInt("CurrentPerson"), 0);
    for (size_t i = 0; i < g().game().persons.size(); ++i) {
        EXPECT_EQ(g().game().persons[i]->isUnlock, i == 0) << "person " << i;
        EXPECT_EQ(g().game().persons[i]->data.prestigeLevel, 1);
    }
    EXPECT_TRUE(g().view("PersonUpgradesUI/panel").GetBool("IsShow")) << "her upgrade list is open";
    const int gender = world.store().GetInt("Person0Baby1Gender", -1);
    EXPECT_TRUE(gender == 0 || gender == 1);
    EXPECT_EQ(g().person().IsBabyGenderBoy(), gender == 1);
    world.Seconds(0.2f);
    EXPECT_TRUE(g().person().model->active) << "her model is shown shortly after the selection";
    EXPECT_FALSE(g().game().persons[1]->model->active);
}

TEST_F(PersonSelectionTest, UnlockBadgeNeedsAtLeastThePriceTheButtonMoreThanIt) {
    ASSERT_TRUE(selector(1).Click());
    EXPECT_EQ(g().person().personNum, 1);
    EXPECT_TRUE(g().view("UnlockPersonPanel/panel").GetBool("IsShow"));
    EXPECT_FALSE(g().view("PersonUpgradesUI/panel").GetBool("IsShow"));
    EXPECT_EQ(world.store().GetInt("CurrentPerson"), 0)
        << "a locked person is never stored as the current one";
    EXPECT_EQ(unlockButton().text, Utility::FormatK(UnlockPrice(1)).value_or(""));
    EXPECT_EQ(g().view("UnlockPersonPanel/personName").text, LLG::Get("womenNames.unlockAmelie"));

    const double price = UnlockPrice(1);
    struct Case {
        double energy;
        bool badge, button;
    };
    for (Case c : {Case{price - 1, false, false}, Case{price, true, false}, Case{price + 1, true, true}}) {
        SetEnergy(c.energy);
        world.Frames(1);
        EXPECT_EQ(badge(1).active, c.badge) << "energy " << c.energy;
        EXPECT_EQ(unlockButton().interactable, c.button) << "energy " << c.energy;
    }

    ASSERT_TRUE(unlockButton().Click());
    EXPECT_DOUBLE_EQ(g().data().energy, 1.0);
    EXPECT_TRUE(g().person().isUnlock);
    EXPECT_EQ(world.store().GetInt("Person1IsUnlock"), 1);
    EXPECT_FALSE(badge(1).active);
    EXPECT_TRUE(g().view("PersonUpgradesUI/panel").GetBool("IsShow"));
    EXPECT_FALSE(g().view("UnlockPersonPanel/panel").GetBool("IsShow"));
    EXPECT_EQ(world.world().GetAnalytics().Count("character_unlock"), 1);
    EXPECT_EQ(world.store().GetInt("CurrentPerson"), 1) << "bought, she is the current person";
    ASSERT_TRUE(selector(0).Click());
    EXPECT_EQ(world.store().GetInt("CurrentPerson"), 0);
    ASSERT_TRUE(selector(1).Click());
    EXPECT_EQ(world.store().GetInt("CurrentPerson"), 1);
    SetEnergy(price * 10);
    world.Frames(1);
    EXPECT_FALSE(badge(1).active) << "no badge for an unlocked person";
}

TEST_F(PersonSelectionTest, ChangingPersonPlaysTheChangeAndShowsOnlyHerModel) {
    View& change = g().view("UIManager/womanChangeAnimator");
    const int before = change.TriggerCount("IsChange");
    ASSERT_TRUE(selector(0).Click());
    EXPECT_EQ(change.TriggerCount("IsChange"), before) << "the same person again";
    ASSERT_TRUE(selector(3).Click());
    EXPECT_EQ(change.TriggerCount("IsChange"), before + 1);
    world.Seconds(0.2f);
    for (size_t i = 0; i < g().game().persons.size(); ++i) {
        EXPECT_EQ(g().game().persons[i]->model->active, i == 3) << "person " << i;
    }
    EXPECT_EQ(selector(3).sprite, "currentPersonButton");
    EXPECT_EQ(selector(0).sprite, "personButton");
}

TEST_F(PersonSelectionTest, TheComingSoonSlotSelectsNobody) {
    ASSERT_TRUE(g().view("SelectPerson/comingSoonButton").Click());
    EXPECT_TRUE(SelectPerson::Instance()->m_isComingSoon);
    EXPECT_EQ(g().person().personNum, 0);
    EXPECT_TRUE(g().view("UnlockPersonPanel/panel").GetBool("IsShow"));
    EXPECT_FALSE(unlockButton().active);
    EXPECT_TRUE(g().view("UnlockPersonPanel/descriptionText").active);
    EXPECT_EQ(g().view("UnlockPersonPanel/personImage").sprite, "person_abby");

    ASSERT_TRUE(selector(1).Click());
    EXPECT_FALSE(SelectPerson::Instance()->m_isComingSoon);
    world.Seconds(0.15f);
    EXPECT_TRUE(unlockButton().active);
    EXPECT_FALSE(g().view("UnlockPersonPanel/descriptionText").active);
}

// Baby 1 of the current person born and named, and the energy for the next one.
void FinishBaby(test::TestWorld& world, test::GameView& g, const std::string& name) {
    Person& p = g.person();
    for (size_t j = 0; j < g.baby().personUpgradesData.size(); ++j) {
        PersonUpgradeState& u = g.state(static_cast<int>(j));
        u.currentLevel = g.upgrade(static_cast<int>(j)).LevelCap();
        world.store().SetInt(PersonUpgrades::LevelKey(p.personNum, p.data.prestigeLevel, static_cast<int>(j)),
                             u.currentLevel);
    }
    p.CheckBabyState(0);
    ASSERT_TRUE(p.isComplete);
    world.store().SetString(Person::NameKey(p.personNum, p.data.prestigeLevel), name);
    // Energy for the next baby; after the third there is no price, so the price of the third stands in.
    const auto& prices = g.balance().personPricesDatas[static_cast<size_t>(p.personNum)].newBabyPrices;
    g.GiveEnergy(prices[std::min(static_cast<size_t>(p.data.prestigeLevel), prices.size() - 1)] * 2);
}

TEST_F(PersonSelectionTest, TheNextBabyHasItsOwnUpgradesAndTheOtherGender) {
    FinishBaby(world, g(), "Ana");
    const double price = g().balance().personPricesDatas[0].newBabyPrices[1];
    const int firstGender = world.store().GetInt("Person0Baby1Gender");
    const double energy = g().data().energy;
    g().game().OnClick_NewBabyStart();

    EXPECT_DOUBLE_EQ(g().data().energy, energy - price);
    EXPECT_EQ(g().person().data.prestigeLevel, 2);
    EXPECT_EQ(world.store().GetInt("Person0PrestigeLevel"), 2);
    EXPECT_EQ(world.store().GetInt("Person0Baby2Gender"), firstGender == 1 ? 0 : 1);
    EXPECT_FALSE(g().person().isComplete);
    EXPECT_EQ(world.store().GetInt("Person0IsComplete"), 0);
    EXPECT_EQ(g().person().day, 0);
    EXPECT_EQ(g().weeks().HackWeek, 1);
    EXPECT_FALSE(g().person().babyGo->active);
    EXPECT_TRUE(g().view("BabyUI/babyPanel").active);
    EXPECT_EQ(&g().baby(), PersonUpgrades::Instance()->Find(0, 2));
    for (const PersonUpgradeState& u : g().levels().upgrades) {
        EXPECT_EQ(u.currentLevel, 0);
    }
    const PersonUpgradesData& first = *PersonUpgrades::Instance()->Find(0, 1);
    for (size_t j = 0; j < first.personUpgradesData.size(); ++j) {
        EXPECT_EQ(world.store().GetInt(PersonUpgrades::LevelKey(0, 1, static_cast<int>(j))),
                  first.personUpgradesData[j].LevelCap())
            << "baby 1 keeps its levels";
    }
    EXPECT_EQ(world.world().GetAnalytics().Count("offer_restart_done"), 1);

    FinishBaby(world, g(), "Ben");
    g().game().OnClick_NewBabyStart();
    EXPECT_EQ(g().person().data.prestigeLevel, 3);
    EXPECT_EQ(world.store().GetInt("Person0Baby3Gender"), firstGender) << "baby 3 has baby 1's gender again";

    FinishBaby(world, g(), "Cleo");
    g().game().OnClick_NewBabyStart();
    EXPECT_EQ(g().person().data.prestigeLevel, 3) << "there is no fourth baby";
    EXPECT_TRUE(g().person().isComplete);
}

TEST(PersonSelectionStart, AStoredCurrentPersonAndAnOpenWeekRewardAreRestored) {
    test::TestWorld world;
    world.store().SetInt("CurrentPerson", 2);
    world.store().SetInt("isShowNextWeek_2", 1);
    world.Boot();
    test::GameView g{world.world()};
    EXPECT_EQ(g.person().personNum, 2);
    EXPECT_FALSE(g.person().isUnlock);
    EXPECT_TRUE(g.view("UnlockPersonPanel/panel").GetBool("IsShow"))
        << "a locked person shows her unlock panel";
    EXPECT_TRUE(g.WeekRewardAsked()) << "the reward not taken is offered again";
}

// Bought and played at once, then the app restarts: the game comes back on her, not on the woman before.
TEST(PersonSelectionStart, AWomanJustUnlockedIsTheCurrentOneAfterARestart) {
    MemorySaveStore save;
    {
        test::TestWorld world(1, std::make_unique<test::SharedStore>(save));
        world.Boot();
        test::GameView g{world.world()};
        ASSERT_TRUE(g.view("SelectPerson/selectButtons/2").Click());
        g.GiveEnergy(g.balance().personPricesDatas[2].unlockPrice * 2);
        world.Frames(1);
        ASSERT_TRUE(g.view("UnlockPersonPanel/unlockButton").Click());
        ASSERT_TRUE(g.person().isUnlock);
        ASSERT_TRUE(g.Buy(0));
    }
    test::TestWorld world(2, std::make_unique<test::SharedStore>(save));
    world.Boot();
    test::GameView g{world.world()};
    EXPECT_EQ(g.person().personNum, 2);
    EXPECT_TRUE(g.person().isUnlock);
    EXPECT_EQ(g.state(0).currentLevel, 1);
    EXPECT_TRUE(g.view("PersonUpgradesUI/panel").GetBool("IsShow")) << "her list, not an unlock panel";
}

TEST(PersonSelectionStart, ADamagedCurrentPersonStartsWithTheFirstPerson) {
    test::TestWorld world;
    world.store().SetInt("CurrentPerson", 17);
    world.store().SetInt("Person0PrestigeLevel", 9);
    world.Boot();
    test::GameView g{world.world()};
    EXPECT_EQ(g.person().personNum, 0);
    EXPECT_EQ(g.person().data.prestigeLevel, 3);
    EXPECT_EQ(world.store().GetInt("CurrentPerson"), 0) << "selecting her stores her, as any selection does";
    EXPECT_EQ(world.store().GetInt("Person0PrestigeLevel"), 9) << "the save is left as it is";
    EXPECT_TRUE(world.world().GetLog().Contains("CurrentPerson"));
}

TEST(PersonSelectionStart, WithTheManFlagTheThirdSlotIsTheMan) {
    test::TestWorld world;
    auto& remote = dynamic_cast<OfflineRemoteConfigService&>(world.world().RemoteConfig());
    remote.SetOnline(true);
    remote.SetNextFetch(true, {{"person_3_is_man", true}});
    world.store().SetInt("CurrentPerson", 2);
    world.Boot();
    test::GameView g{world.world()};
    ASSERT_TRUE(world.world().RemoteConfig().GetBool("person_3_is_man"));
    EXPECT_EQ(g.game().persons[2], g.game().man);
    EXPECT_EQ(g.person().sceneData->name, "nick");
    EXPECT_EQ(g.person().personNum, 2);
    EXPECT_TRUE(g.view("SelectPerson/man3Image").active);
    EXPECT_FALSE(g.view("SelectPerson/woman3Image").active);
    EXPECT_EQ(g.view("UnlockPersonPanel/personName").text, LLG::Get("womenNames.unlockNick"));
    EXPECT_TRUE(g.view("UnlockPersonPanel/personManImage").active);
    EXPECT_FALSE(g.view("UnlockPersonPanel/personImage").active);
    world.Seconds(0.2f);
    EXPECT_TRUE(g.view("Person.nick/model").active);
    EXPECT_FALSE(g.view("Person.sara/model").active);
}

}  // namespace
}  // namespace qv
