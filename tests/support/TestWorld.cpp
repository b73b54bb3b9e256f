/*
 * Builds a World on a fake clock and, unless the caller passes a store, an in-memory save, then
 * drives it by hand in frames. A test boots it before steps that need the game scene.
 */
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include "game/GameOptions.h"
#include "game/GameScenes.h"

namespace qv::test {

TestWorld::TestWorld(uint64_t seed, std::unique_ptr<SaveStore> store) {
    PlatformServices services;
    services.store = store ? std::move(store) : std::make_unique<MemorySaveStore>();
    auto clock = std::make_unique<FakeClock>();
    // Kept before the move empties `clock`; the services own the object from then on.
    m_clock = clock.get();
    services.clock = std::move(clock);
    m_world = std::make_unique<World>(std::move(services), seed);
    m_scope = std::make_unique<World::Scope>(*m_world);
}

void TestWorld::Frames(int count, float dt) {
    for (int i = 0; i < count; ++i) {
        m_world->Frame(dt);
    }
}

void TestWorld::Seconds(float seconds, float dt) {
    // Rounds to the nearest frame: 0.05 s at 0.03 is 1.67 + 0.5, so 2 frames and not 1.
    int frames = static_cast<int>(seconds / dt + 0.5f);
    Frames(frames, dt);
}

void TestWorld::Boot() {
    GameOptions options;
    options.startPastTutorial = true;
    StartGame(*m_world, options);
    // A failed ASSERT only leaves this method; the calling test runs on.
    ASSERT_TRUE(RunUntilGameScene(*m_world, kFrame)) << "the game scene did not become active";
}

void TestWorld::BootWithTutorial() {
    StartGame(*m_world);
    ASSERT_TRUE(RunUntilGameScene(*m_world, kFrame)) << "the game scene did not become active";
}

}  // namespace qv::test
