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

}  // namespace
}  // namespace qv
