#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Random.h"
#include "engine/View.h"

namespace qv {

// The burst of sparks a credited reward sends to its currency counter (one manager for energy, one for
// diamonds). When its play view fires "IsPlay" it sprays a handful of sparks from the middle of the
// screen; a moment later every spark turns and flies to the counter's icon, arriving as the counter counts
// the reward. The sparks are views (`particles/<i>`: active, position in design pixels of the 540 × 960
// screen, scale the size, fill how far the flight to the icon has gone) that a front end only draws.
class EffectsCoffeeManager : public Behaviour {
public:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float lifetime = 0.0f;  // seconds left
        float flight = 0.0f;    // seconds of the flight to the icon, 0 while spraying
        float flown = 0.0f;     // seconds of it flown
    };

    // The spray's speeds lie in a sphere of this radius (design pixels a second): wide enough that the
    // sparks part before they turn, on a 540-pixel screen.
    static constexpr float kSprayRadius = 300.0f;
    static constexpr float kSprayLifetime = 1000.0f;  // a spark outlives the spray
    static constexpr float kAimDelay = 0.4f;
    static constexpr int kPoolSize = 40;  // sparks shown at most (bursts can overlap)

    // Editor values: the spark count is drawn from [minCount, maxCount); the spark size; where they start
    // (the middle of the screen) and the icon they fly to; how long the flight lasts, so the sparks arrive
    // when the counter shows the reward.
    int minCount = 10;
    int maxCount = 16;
    float size = 22.0f;
    Vec3 origin{270.0f, 480.0f, 0.0f};
    Vec3 target;
    float flightSeconds = 0.6f;

    View* playView = nullptr;  // UIManager's energyCoffeePS / diamondCoffeePS
    std::string owner;         // the sparks' views are "<owner>/particles/<i>"
    // Made at the first burst: a game that never pays a reward has no spark views.
    std::vector<View*> particleViews;

    // Emits a burst; kAimDelay seconds later every spark not yet flying is aimed at the icon.
    void Play();
    const std::vector<Particle>& Particles() const { return m_particles; }

    void Update() override;
    void OnDestroy() override;

    static std::string ParticlePath(const std::string& owner, int i);

private:
    void Aim();
    void Show();
    void MakeViews();

    std::vector<Particle> m_particles;
    int m_playsSeen = 0;
    // The sparks draw from a source of their own: a burst on screen never changes what the game's random
    // source gives the game (a spin, a gift), so a played run repeats with or without a window.
    Random m_random{0x5EED};
    // Held while the manager lives; a pending aim finds it gone after the scene is unloaded.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace qv
