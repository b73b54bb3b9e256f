#include "presentation/ChildAnimatorBehaviour.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "presentation/PresentationTestSupport.h"
#include "rooms/RoomKidsManager.h"

namespace qv {

namespace {

class ChildAnimatorBehaviourTest : public test::AnimatedGame {
protected:
    // The states a figure's controller passes through in `seconds`.
    std::set<std::string> StatesOf(const View& figure, float seconds) {
        Animator& animator = world.world().Views().GetAnimator(figure.Path());
        std::set<std::string> seen;
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            world.Frames(1);
            seen.insert(animator.CurrentState());
        }
        return seen;
    }
};

TEST_F(ChildAnimatorBehaviourTest, ShownChildrenMoveInTheirOwnVariantsAndHiddenOnesKeepStill) {
    RoomKidsManager& kids = *RoomKidsManager::Instance();
    // Three children beside her: the third baby born at week 40, so bed, chair and standing figures show.
    world.store().SetInt("Person0Baby1Gender", 1);
    world.store().SetInt("Person0Baby2Gender", 0);
    world.store().SetInt("Person0Baby3Gender", 1);
    g().person().data.prestigeLevel = 3;
    g().weeks().HackWeek = 40;
    kids.Show();
    const RoomKidsManager::KidsData& main = kids.m_data[0];
    ASSERT_TRUE(main.m_bedBoy->active);
    ASSERT_TRUE(main.m_chairGirl->active);
    ASSERT_TRUE(main.m_bigBoy->active);

    struct Case {
        const View* figure;
        std::set<std::string> moves;
    };
    const Case cases[] = {
        {main.m_bedBoy, {"Moving1", "Moving2", "Moving3"}},
        {main.m_chairGirl, {"BigMove1", "BigMove2", "BigMove3", "BigMove4"}},
        {main.m_bigBoy, {"BigMove1", "BigMove2", "BigMove3", "BigMove4"}},
        {main.m_bedGirl, {}},  // hidden: the boy is the one in the bed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.figure->Path());
        std::set<std::string> seen = StatesOf(*c.figure, 90.0f);
        seen.erase("Idle");
        EXPECT_EQ(seen, c.moves);
    }
}

}  // namespace

}  // namespace qv
