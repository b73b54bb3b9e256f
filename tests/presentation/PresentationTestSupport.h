#pragma once

#include <string>

#include "engine/Animator.h"
#include "presentation/AnimatorBehaviour.h"
#include "progression/ProgressionTestSupport.h"

namespace qv::test {

// A booted game and the animation of its current woman.
class AnimatedGame : public BootedGame {
protected:
    Animator& model() { return *g().person().animator; }
    Animator& copy() { return *g().person().cloneAnimator; }
    AnimatorBehaviour& logic() { return *g().person().animatorBehaviour; }
    AnimatorBehaviour& copyLogic() { return *g().person().cloneAnimatorBehaviour; }
    const std::string& state() { return model().CurrentState(); }

    // Every upgrade of the current baby at its cap: the baby is born (the naming panel waits).
    void CompleteBaby() {
        Person& p = g().person();
        for (size_t j = 0; j < g().baby().personUpgradesData.size(); ++j) {
            PersonUpgradeState& u = g().state(static_cast<int>(j));
            u.currentLevel = g().upgrade(static_cast<int>(j)).LevelCap();
            world.store().SetInt(
                PersonUpgrades::LevelKey(p.personNum, p.data.prestigeLevel, static_cast<int>(j)),
                u.currentLevel);
        }
        p.CheckBabyState(0);
    }
    // Born, named, and the next baby started (with the energy it costs).
    void NextBaby() {
        CompleteBaby();
        Person& p = g().person();
        world.store().SetString(Person::NameKey(p.personNum, p.data.prestigeLevel), "Kim");
        const auto& prices = g().balance().personPricesDatas[static_cast<size_t>(p.personNum)].newBabyPrices;
        g().GiveEnergy(prices[std::min(static_cast<size_t>(p.data.prestigeLevel), prices.size() - 1)] * 2);
        g().game().OnClick_NewBabyStart();
    }
};

}  // namespace qv::test
