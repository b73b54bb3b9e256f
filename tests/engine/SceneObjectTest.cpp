/*
 * Builds a five-object tree and checks that switching objects on and off keeps the active flag,
 * the behaviours' enabled state and the Update pass in step for everything below. WalkedActive
 * works the flag out again from the parents, which gives the tests an answer that does not depend
 * on the stored one. The fixture loads its scene while it is constructed, and counters and objects
 * share one order, so an index means the same in both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/World.h"

namespace qv {
namespace {

class Counter : public Behaviour {
public:
    int awakes = 0;
    int updates = 0;
    void Awake() override { ++awakes; }
    void Update() override { ++updates; }
};

// The flag as the parents say it: the object and every one above it active.
bool WalkedActive(const SceneObject& o) {
    // Ends at the null parent above a top object; one inactive object on the way is enough to hide
    // it.
    for (const SceneObject* p = &o; p; p = p->Parent()) {
        if (!p->ActiveSelf()) {
            return false;
        }
    }
    return true;
}

// A tree of four levels with a side branch: root > mid > leaf > tip, root > side.
class HierarchyTest : public ::testing::Test {
protected:
    HierarchyTest() : scope(world) {
        // This builder runs inside LoadSceneNow, so the pointers and counters are filled before a
        // test body starts.
        world.RegisterScene("S", [this](Scene& s) {
            root = &s.CreateObject("root");
            mid = &s.CreateObject("mid", root);
            leaf = &s.CreateObject("leaf", mid);
            tip = &s.CreateObject("tip", leaf);
            side = &s.CreateObject("side", root);
            for (SceneObject* o : All()) {
                counters.push_back(&o->AddComponent<Counter>());
            }
        });
        world.LoadSceneNow("S");
    }
    // The order is fixed: 0 root, 1 mid, 2 leaf, 3 tip, 4 side. Step::object and counters index by
    // it.
    std::vector<SceneObject*> All() const { return {root, mid, leaf, tip, side}; }

    // Declared before scope, which is built from it and has to be gone before it.
    World world{PlatformServices::WithMemoryStore()};
    World::Scope scope;
    SceneObject* root = nullptr;
    SceneObject* mid = nullptr;
    SceneObject* leaf = nullptr;
    SceneObject* tip = nullptr;
    SceneObject* side = nullptr;
    std::vector<Counter*> counters;
};

TEST_F(HierarchyTest, TheFlagFollowsEverySwitchAboveAndUpdateRunsExactlyWhereItHolds) {
    struct Step {
        const char* what;
        int object;  // index into All()
        bool active;
    };
    // The steps build on each other. After the third, mid is on but leaf is still off by its own
    // switch, so root, mid and side update while leaf and tip do not.
    const Step steps[] = {
        {"the middle switched off hides its whole branch", 1, false},
        {"the leaf switched off under a hidden parent", 2, false},
        {"the middle back on: the leaf stays off by itself", 1, true},
        {"the root off hides everything", 0, false},
        {"the leaf on while the root is off", 2, true},
        {"the tip off and on again while hidden", 3, false},
        {"", 3, true},
        {"the root back on shows every branch", 0, true},
        {"the side branch alone", 4, false},
        {"switching to the same state changes nothing", 4, false},
    };
    world.Frame(0.016f);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        All()[static_cast<size_t>(step.object)]->SetActive(step.active);
        std::vector<int> before;
        // Counts run on through all steps, so each frame is judged by its difference, 0 or 1.
        for (Counter* c : counters) {
            before.push_back(c->updates);
        }
        world.Frame(0.016f);
        for (size_t i = 0; i < All().size(); ++i) {
            const SceneObject& o = *All()[i];
            EXPECT_EQ(o.ActiveInHierarchy(), WalkedActive(o)) << o.Name();
            EXPECT_EQ(counters[i]->IsActiveAndEnabled(), WalkedActive(o)) << o.Name();
            EXPECT_EQ(counters[i]->updates - before[i], WalkedActive(o) ? 1 : 0) << o.Name() << " updates";
        }
    }
}

TEST_F(HierarchyTest, AChildMadeUnderAHiddenParentSleepsUntilTheParentShows) {
    mid->SetActive(false);
    SceneObject& late = root->GetScene().CreateObject("late", leaf);
    Counter& counter = late.AddComponent<Counter>();
    EXPECT_FALSE(late.ActiveInHierarchy());
    world.Frame(0.016f);
    EXPECT_EQ(counter.awakes, 0);
    EXPECT_EQ(counter.updates, 0);

    // The wake-up happens within SetActive, before another frame runs.
    mid->SetActive(true);
    EXPECT_TRUE(late.ActiveInHierarchy());
    EXPECT_EQ(counter.awakes, 1) << "switched on through its grandparent, it wakes";
    world.Frame(0.016f);
    EXPECT_EQ(counter.updates, 1);

    // Index 2 is the leaf, the parent of the late object.
    counters[2]->enabled = false;
    world.Frame(0.016f);
    EXPECT_FALSE(counters[2]->IsActiveAndEnabled()) << "a disabled behaviour on an active object";
    EXPECT_EQ(counter.updates, 2) << "the object's child is not disabled with it";
}

TEST_F(HierarchyTest, ADestroyedBranchLeavesItsParentAndSiblingsAsTheyWere) {
    mid->SetActive(false);
    mid->Destroy();
    // From here on the test touches only root and side, the objects outside the destroyed branch.
    world.Frame(0.016f);
    EXPECT_TRUE(root->ActiveInHierarchy());
    EXPECT_TRUE(side->ActiveInHierarchy());
    EXPECT_EQ(root->Children().size(), 1u);
    root->SetActive(false);
    EXPECT_FALSE(side->ActiveInHierarchy()) << "the remaining branch still follows the root";
}

}  // namespace
}  // namespace qv
