#include <gtest/gtest.h>

#include "progression/ProgressionTestSupport.h"
#include "rewards/CongratulationsPanel.h"
#include "ui/UIManager.h"

namespace qv {
namespace {

class BabyNamingTest : public test::BootedGame {
protected:
    CongratulationsPanel& naming() { return *UIManager::Instance()->congratulationsPanel; }
    void Current(int person, int prestige) {
        Person* p = g().game().persons[static_cast<size_t>(person)];
        p->data.prestigeLevel = prestige;
        g().game().currentPerson = p;
    }
    View& v(const std::string& path) { return g().view(path); }
};

TEST_F(BabyNamingTest, TheNameIsSavedForThePersonAndBabyAndOnlyAnEmptyNameIsRefused) {
    Current(1, 2);
    UIManager::Instance()->ShowCongratulationsPanel();
    ASSERT_TRUE(v("CongratulationsPanel/panelAnimator").GetBool("IsOpen"));
    EXPECT_TRUE(UIManager::PanelIsOpen());
    EXPECT_FALSE(v("CongratulationsPanel/genderText").text.empty());
    world.Frames(1);
    EXPECT_FALSE(v("CongratulationsPanel/namedButton").interactable) << "an empty name cannot be confirmed";
    v("CongratulationsPanel/inputFieldText").SetText("   ");
    world.Frames(1);
    ASSERT_TRUE(v("CongratulationsPanel/namedButton").Click()) << "a name of spaces is a name";
    EXPECT_EQ(world.store().GetString("Person1Baby2Name"), "   ");
    EXPECT_FALSE(v("CongratulationsPanel/panelAnimator").GetBool("IsOpen"));
    EXPECT_FALSE(UIManager::PanelIsOpen());
    EXPECT_EQ(world.world().GetAnalytics().Count("offer_give_name_done"), 1);
    EXPECT_TRUE(world.world().GetLog().Contains("baby_name:    "));
}

TEST(BabyNameTest, OddTypedNamesAreStoredSafely) {
    struct Case {
        std::string typed;
        std::string stored;
    };
    const Case cases[] = {
        {"Mila", "Mila"},
        {"Line\nbreak\tand\x01"
         "control",
         "Linebreakandcontrol"},
        {"Зоя 小明 Éloïse", "Зоя 小明 Éloïse"},
        {std::string("bad\xff"
                     "byte"),
         "bad\xEF\xBF\xBD"
         "byte"},
        {std::string(100, 'a'), std::string(CongratulationsPanel::kMaxNameLength, 'a')},
        {"'; DROP TABLE save_values; --", "'; DROP TABLE save_values; --"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CongratulationsPanel::CleanName(c.typed), c.stored) << c.typed;
    }
}

TEST_F(BabyNamingTest, TheRestartOfferNeedsMoreEnergyThanThePriceAndEndsAfterTheThirdBaby) {
    Current(0, 1);
    OfferRestartPanel& offer = *OfferRestartPanel::Instance();
    const double price = g().balance().personPricesDatas[0].newBabyPrices[1];
    g().data().AddEnergy(price - g().data().energy, false, false);
    offer.OpenPanel();
    EXPECT_TRUE(v("OfferRestartPanel/animator").GetBool("IsShow"));
    EXPECT_TRUE(v("OfferRestartPanel/restartButton").active);
    EXPECT_FALSE(v("OfferRestartPanel/completeText").active);
    EXPECT_FALSE(v("OfferRestartPanel/restartButton").interactable)
        << "energy equal to the price is not enough";
    g().data().AddEnergy(1, false, false);
    world.Frames(1);
    EXPECT_TRUE(v("OfferRestartPanel/restartButton").interactable);
    EXPECT_FALSE(UIManager::PanelIsOpen()) << "the offer does not cover the game";
    ASSERT_TRUE(v("OfferRestartPanel/restartButton").Click());
    EXPECT_TRUE(v("UIManager/newBabyPanelAnimator").GetBool("IsOpen"));

    Current(0, 3);
    offer.OpenPanel();
    EXPECT_FALSE(v("OfferRestartPanel/restartButton").active);
    EXPECT_FALSE(v("OfferRestartPanel/restartNewBabyTitleText").active);
    EXPECT_TRUE(v("OfferRestartPanel/completeText").active);
    EXPECT_FALSE(v("OfferRestartPanel/completeText").text.empty());
}

// Going from one woman whose baby is born to another while the offer shows: it offers the second woman's
// next baby at her price, not the first one's.
TEST_F(BabyNamingTest, TheRestartOfferFollowsTheSelectedWoman) {
    for (int p : {0, 1}) {
        g().game().persons[static_cast<size_t>(p)]->isComplete = true;
    }
    const double first = g().balance().personPricesDatas[0].newBabyPrices[1];
    const double second = g().balance().personPricesDatas[1].newBabyPrices[1];
    ASSERT_GT(second, first);
    Current(0, 1);
    UIManager::Instance()->ShowPersonUpgradesPanel();
    ASSERT_TRUE(OfferRestartPanel::Instance()->panelIsOpen);
    g().data().AddEnergy((first + second) / 2 - g().data().energy, false, false);
    world.Frames(1);
    EXPECT_TRUE(v("OfferRestartPanel/restartButton").interactable) << "enough for the first woman's baby";

    Current(1, 1);
    UIManager::Instance()->ShowPersonUpgradesPanel();
    world.Frames(1);
    EXPECT_TRUE(OfferRestartPanel::Instance()->panelIsOpen);
    EXPECT_FALSE(v("OfferRestartPanel/restartButton").interactable) << "not enough for the second woman's";
}

// A name already stored for the baby when she is born (from an earlier run, or a save brought from
// elsewhere) keeps its name, and the baby is born all the same: the restart offer comes and the next baby
// can start.
TEST(BabyNamedBeforeHerBirth, IsBornKeepsTheNameAndTheNextBabyIsOffered) {
    for (bool inTheSave : {false, true}) {
        SCOPED_TRACE(inTheSave ? "every cap reached in the save before the start"
                               : "the birth purchase in this run");
        test::TestWorld world;
        world.store().SetString(Person::NameKey(0, 1), "Mila");
        if (inTheSave) {
            test::TestWorld scratch;  // only to read the caps of the first baby
            scratch.Boot();
            test::GameView s{scratch.world()};
            for (size_t t = 0; t < s.baby().personUpgradesData.size(); ++t) {
                world.store().SetInt(PersonUpgrades::LevelKey(0, 1, static_cast<int>(t)),
                                     s.baby().personUpgradesData[t].LevelCap());
            }
        }
        world.Boot();
        test::GameView g{world.world()};
        if (!inTheSave) {
            const int last = static_cast<int>(g.baby().personUpgradesData.size()) - 1;
            for (int j = 0; j <= last; ++j) {
                g.state(j).currentLevel = g.upgrade(j).LevelCap();
            }
            g.state(last).currentLevel -= 1;
            g.person().CheckBabyState(0);
            ASSERT_FALSE(g.person().isComplete);
            g.GiveEnergy(1e30);
            world.Frames(1);
            ASSERT_TRUE(g.Buy(last));
        }
        world.Seconds(0.2f);
        EXPECT_TRUE(g.person().isComplete);
        EXPECT_EQ(world.store().GetInt(Person::CompleteKey(0)), 1);
        EXPECT_FALSE(g.view("CongratulationsPanel/panelAnimator").GetBool("IsOpen"))
            << "the baby has her name already";
        EXPECT_EQ(world.store().GetString(Person::NameKey(0, 1)), "Mila");
        EXPECT_FALSE(UIManager::PanelIsOpen());
        EXPECT_TRUE(g.view("BabyUI/newBabyPanel").active);
        ASSERT_TRUE(g.view("OfferRestartPanel/animator").GetBool("IsShow"));

        g.GiveEnergy(g.balance().personPricesDatas[0].newBabyPrices[1] * 2);
        world.Frames(1);
        ASSERT_TRUE(g.view("OfferRestartPanel/restartButton").Click());
        ASSERT_TRUE(g.view("UIManager/newBabyResetButton").Click());
        EXPECT_EQ(g.person().data.prestigeLevel, 2);
        EXPECT_FALSE(g.person().isComplete);
    }
}

// The naming panel's confirm button and the new-baby panel's buttons take clicks only while their panel
// shows: a late click neither starts a baby nor names the next baby with the last one's name.
TEST(BabyNamingButtons, AreDeadOnceTheirPanelCloses) {
    test::TestWorld world;
    world.Boot();
    test::GameView g{world.world()};
    const int last = static_cast<int>(g.baby().personUpgradesData.size()) - 1;
    for (int j = 0; j <= last; ++j) {
        g.state(j).currentLevel = g.upgrade(j).LevelCap();
    }
    g.state(last).currentLevel -= 1;
    g.person().CheckBabyState(0);
    g.GiveEnergy(1e30);
    world.Frames(1);
    ASSERT_TRUE(g.Buy(last));
    world.Seconds(0.2f);
    View& named = g.view("CongratulationsPanel/namedButton");
    View& field = g.view("CongratulationsPanel/inputFieldText");
    ASSERT_TRUE(g.view("CongratulationsPanel/panelAnimator").GetBool("IsOpen"));
    field.SetText("Mila");
    world.Frames(1);
    ASSERT_TRUE(named.Click());
    EXPECT_FALSE(named.Click()) << "the second click of a double click";
    EXPECT_EQ(world.store().GetString(Person::NameKey(0, 1)), "Mila");
    EXPECT_FALSE(named.interactable);

    View& restart = g.view("OfferRestartPanel/restartButton");
    View& reset = g.view("UIManager/newBabyResetButton");
    View& skip = g.view("UIManager/newBabyCloseButton");
    world.Frames(1);
    ASSERT_TRUE(restart.Click());
    ASSERT_TRUE(g.view("UIManager/newBabyPanelAnimator").GetBool("IsOpen"));
    ASSERT_TRUE(skip.Click());
    EXPECT_FALSE(reset.interactable);
    EXPECT_FALSE(skip.interactable);
    reset.interactable = true;  // a tap that still reaches it
    reset.Click();
    EXPECT_EQ(g.person().data.prestigeLevel, 1) << "no new baby from a panel that is not on screen";
    EXPECT_FALSE(UIManager::PanelIsOpen());

    world.Frames(1);
    ASSERT_TRUE(restart.Click());
    ASSERT_TRUE(reset.Click());
    reset.interactable = true;
    reset.Click();
    EXPECT_EQ(g.person().data.prestigeLevel, 2) << "one new baby per showing of the panel";
    EXPECT_FALSE(UIManager::PanelIsOpen());

    // The last baby's name still in the field, a late click on the confirm button: the next baby stays
    // unnamed, so she is asked for at her birth.
    field.SetText("Mila");
    named.interactable = true;
    named.Click();
    EXPECT_EQ(world.store().GetString(Person::NameKey(0, 2)), "");
}

}  // namespace
}  // namespace qv
