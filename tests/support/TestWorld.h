#pragma once

#include <memory>

#include "engine/World.h"
#include "platform/Clock.h"
#include "platform/MemorySaveStore.h"

namespace qv::test {

// A World for one test: memory save store, fake wall clock, fixed seed, and helpers to run frames.
// The World is current for the lifetime of the object.
class TestWorld {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit TestWorld(uint64_t seed = 7, std::unique_ptr<SaveStore> store = nullptr);

    World& world() { return *m_world; }
    SaveStore& store() { return m_world->Store(); }
    FakeClock& clock() { return *m_clock; }

    void Frames(int count, float dt = kFrame);
    void Seconds(float seconds, float dt = kFrame);
    // Opens the loading scene and runs until the game scene is active, past the tutorial (as for a player
    // who went through it), so a test clicks freely.
    void Boot();
    // The same with the tutorial of a new game.
    void BootWithTutorial();

private:
    FakeClock* m_clock = nullptr;
    std::unique_ptr<World> m_world;
    std::unique_ptr<World::Scope> m_scope;
};

}  // namespace qv::test
