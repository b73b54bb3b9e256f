#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "localization/LanguageLocalizationGame.h"
#include "presentation/PresentationTestSupport.h"

namespace qv {

namespace {

// The app closed on the naming pop-up: at the next start the baby is born again and the pop-up returns,
// telling the sex the save holds (it once told the default sex, read before the gender was loaded).
TEST(BirthAfterRestart, TheNamingPopUpTellsTheStoredSexOfEitherBaby) {
    for (const bool boy : {true, false}) {
        SCOPED_TRACE(boy ? "a boy" : "a girl");
        MemorySaveStore save;
        {
            test::TestWorld world(1, std::make_unique<test::SharedStore>(save));
            world.Boot();
            test::GameView g{world.world()};
            Person& p = g.person();
            for (size_t j = 0; j < g.baby().personUpgradesData.size(); ++j) {
                save.SetInt(PersonUpgrades::LevelKey(p.personNum, 1, static_cast<int>(j)),
                            g.baby().personUpgradesData[j].LevelCap());
            }
            save.SetInt(Person::GenderKey(p.personNum, 1), boy ? 1 : 0);
        }
        test::TestWorld world(2, std::make_unique<test::SharedStore>(save));
        world.Boot();
        world.Seconds(1.0f);
        test::GameView g{world.world()};
        ASSERT_TRUE(g.person().isComplete);
        ASSERT_TRUE(g.view("CongratulationsPanel/panelAnimator").GetBool("IsOpen"));
        EXPECT_EQ(g.view("CongratulationsPanel/genderText").text,
                  LLG::Get(boy ? "congratulations.itsaBoy" : "congratulations.itsaGirl"));
        EXPECT_EQ(g.person().IsBabyGenderBoy(), boy);
    }
}

}  // namespace

}  // namespace qv
