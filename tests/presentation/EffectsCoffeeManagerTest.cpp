#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "presentation/EffectsCoffeeManager.h"
#include "presentation/PresentationViews.h"
#include "progression/ProgressionTestSupport.h"

namespace qv {

namespace {

using test::BootedGame;
using test::TestWorld;

class EffectsCoffeeManagerTest : public BootedGame {
protected:
    EffectsCoffeeManager& Burst(std::string_view owner) {
        SceneObject* object = world.world().ActiveScene()->FindObject(std::string(owner));
        EXPECT_NE(object, nullptr) << owner;
        return *object->GetComponent<EffectsCoffeeManager>();
    }
    // The sparks the window draws: the active particle views (none before the first reward made them).
    std::vector<const View*> Shown(std::string_view owner) {
        std::vector<const View*> shown;
        for (int i = 0; i < EffectsCoffeeManager::kPoolSize; ++i) {
            const View* v =
                world.world().Views().Find(EffectsCoffeeManager::ParticlePath(std::string(owner), i));
            if (v && v->active) {
                shown.push_back(v);
            }
        }
        return shown;
    }
    static float Distance(const Vec3& a, const Vec3& b) {
        return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
    }
};

struct BurstCase {
    const char* name;
    std::string_view owner;
    float counterAfter;  // when the counter shows the reward
    std::function<void(MainData&)> credit;
};

// A reward sprays its sparks from the middle of the screen at speeds inside the sphere, turns them to the
// counter after 0.4 s and lands them on its icon as the counter counts the reward; a plain gain (a tap, a
// purchase's change) sends none.
TEST_F(EffectsCoffeeManagerTest, ARewardsSparksSprayThenLandOnTheCounterAsItCounts) {
    const std::vector<BurstCase> cases = {
        {"energy", PresentationViews::kEnergyBurst, 1.0f, [](MainData& d) { d.AddEnergy(500, false, true); }},
        {"diamonds", PresentationViews::kDiamondBurst, 0.9f, [](MainData& d) { d.AddDiamonds(5, true); }},
    };
    for (const BurstCase& c : cases) {
        SCOPED_TRACE(c.name);
        EffectsCoffeeManager& burst = Burst(c.owner);
        ASSERT_TRUE(Shown(c.owner).empty());
        g().data().AddEnergy(50, false, false);
        world.Frames(2);
        EXPECT_TRUE(Shown(c.owner).empty()) << "a gain that is no reward sends no sparks";

        c.credit(g().data());
        world.Frames(1);
        const std::vector<const View*> sprayed = Shown(c.owner);
        EXPECT_GE(static_cast<int>(sprayed.size()), burst.minCount);
        EXPECT_LT(static_cast<int>(sprayed.size()), burst.maxCount);
        for (const View* v : sprayed) {
            EXPECT_EQ(v->color, (Color{1, 1, 1, 1})) << "white";
            EXPECT_FLOAT_EQ(v->transform.scale.x, burst.size);
            EXPECT_FLOAT_EQ(v->fill, 0.0f);
        }

        world.Seconds(EffectsCoffeeManager::kAimDelay - 0.05f);
        float farthest = 0.0f;
        for (const EffectsCoffeeManager::Particle& p : burst.Particles()) {
            farthest = std::max(farthest, Distance(p.position, burst.origin));
            EXPECT_EQ(p.flight, 0.0f) << "not turned before 0.4 s";
        }
        EXPECT_LE(farthest, EffectsCoffeeManager::kSprayRadius * EffectsCoffeeManager::kAimDelay);
        EXPECT_GT(farthest, 0.0f) << "they spray";

        world.Seconds(0.1f);
        float before = 1e9f;
        for (const View* v : Shown(c.owner)) {
            EXPECT_GT(v->fill, 0.0f) << "turned to the counter";
            before = std::min(before, v->fill);
        }
        world.Seconds(0.2f);
        for (const View* v : Shown(c.owner)) {
            EXPECT_GT(v->fill, before);
        }
        EXPECT_FALSE(Shown(c.owner).empty()) << "still on the way well before the counter counts";

        // The last frame before the counter counts: the sparks are almost there; after it, all landed.
        std::vector<EffectsCoffeeManager::Particle> last;
        while (!burst.Particles().empty() && world.world().Time().time < 100.0) {
            last = burst.Particles();
            world.Frames(1);
        }
        ASSERT_FALSE(last.empty());
        for (const EffectsCoffeeManager::Particle& p : last) {
            EXPECT_LE(Distance(p.position, burst.target), Distance(burst.origin, burst.target) * 0.06f);
            EXPECT_NEAR(p.flight, c.counterAfter - EffectsCoffeeManager::kAimDelay, 1e-4f);
        }
        EXPECT_TRUE(Shown(c.owner).empty());
    }
}

// The spark count is drawn from the editor range with its upper bound left out; two rewards close together
// both fly, each spark aimed once.
TEST_F(EffectsCoffeeManagerTest, CountsComeFromTheHalfOpenRangeAndOverlappingBurstsAllLand) {
    EffectsCoffeeManager& burst = Burst(PresentationViews::kEnergyBurst);
    burst.minCount = 3;
    burst.maxCount = 6;
    std::set<size_t> counts;
    for (int i = 0; i < 60; ++i) {
        burst.Play();
        counts.insert(burst.Particles().size());
        world.Seconds(1.05f);
        ASSERT_TRUE(burst.Particles().empty()) << "every spark lands within the second";
    }
    EXPECT_EQ(counts, (std::set<size_t>{3, 4, 5}));

    burst.minCount = 10;
    burst.maxCount = 11;
    g().data().AddEnergy(100, false, true);
    world.Seconds(0.2f);
    g().data().AddEnergy(100, false, true);
    world.Frames(1);
    EXPECT_EQ(Shown(PresentationViews::kEnergyBurst).size(), 20u);
    world.Seconds(1.2f);
    EXPECT_TRUE(Shown(PresentationViews::kEnergyBurst).empty()) << "no spark left hanging";
}

// A burst still in the air when its scene goes leaves nothing behind that fires later.
TEST(EffectsCoffeeManagerLifetimeTest, ABurstWhoseSceneIsGoneIsNeverAimed) {
    TestWorld world;
    world.Boot();
    SceneObject* object =
        world.world().ActiveScene()->FindObject(std::string(PresentationViews::kEnergyBurst));
    ASSERT_NE(object, nullptr);
    object->GetComponent<EffectsCoffeeManager>()->Play();
    object->Destroy();
    world.Seconds(1.0f);  // the pending aim comes due: under ASan a dangling one is a use after free
    EXPECT_EQ(world.world().ActiveScene()->FindObject(std::string(PresentationViews::kEnergyBurst)), nullptr);
}

}  // namespace

}  // namespace qv
