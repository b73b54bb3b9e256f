/*
 * Runs a burst of sparks that spray out from an origin and then fly to a target. A new "IsPlay"
 * trigger on the play view makes Update call Play, which adds the particles and schedules Aim; Aim
 * turns them toward the target. Update then moves and ages them, and Show copies the particles to
 * the pooled views by index.
 */
#include "presentation/EffectsCoffeeManager.h"

#include <algorithm>
#include <cmath>

#include "core/CoroutineActions.h"
#include "engine/ViewRegistry.h"
#include "engine/World.h"

namespace qv {

namespace {

// A point drawn uniformly inside the sphere of `radius` (rejection: about half the draws are kept).
Vec3 InsideSphere(Random& rng, float radius) {
    for (;;) {
        Vec3 v{rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)};
        // Points in the cube's corners are thrown away; scaling them inward instead would make the
        // spread uneven.
        if (v.x * v.x + v.y * v.y + v.z * v.z <= 1.0f) {
            return {v.x * radius, v.y * radius, v.z * radius};
        }
    }
}

}  // namespace

std::string EffectsCoffeeManager::ParticlePath(const std::string& owner, int i) {
    return owner + "/particles/" + std::to_string(i);
}

void EffectsCoffeeManager::MakeViews() {
    // The pool is built once, and not before an owner path is set.
    if (!particleViews.empty() || owner.empty()) {
        return;
    }
    for (int i = 0; i < kPoolSize; ++i) {
        View& spark = world().Views().Get(ParticlePath(owner, i));
        spark.SetActive(false);
        particleViews.push_back(&spark);
    }
}

void EffectsCoffeeManager::Play() {
    MakeViews();
    Random& rng = m_random;
    const int count = rng.Range(minCount, maxCount);
    // Bursts may overlap, so the cap counts sparks still alive: each one needs a view of its own.
    for (int i = 0; i < count && static_cast<int>(m_particles.size()) < kPoolSize; ++i) {
        m_particles.push_back({origin, InsideSphere(rng, kSprayRadius), kSprayLifetime, 0.0f, 0.0f});
    }
    // The action may fire after this object is destroyed; the weak token, released in OnDestroy,
    // is tested before `this` is used.
    CoroutineActions::ExecuteAction(kAimDelay, [this, alive = std::weak_ptr<int>(m_alive)] {
        if (alive.lock()) {
            Aim();
        }
    });
    Show();
}

void EffectsCoffeeManager::Aim() {
    // The floor keeps the divisions below from dividing by zero.
    const float flight = std::max(flightSeconds, 0.01f);
    for (Particle& p : m_particles) {
        if (p.flight > 0.0f) {
            continue;  // already on its way
        }
        p.velocity = {(target.x - p.position.x) / flight, (target.y - p.position.y) / flight,
                      (target.z - p.position.z) / flight};
        // The life now equals the flight, so the spark expires on arrival: 2 units away with a 0.5
        // s flight gives a speed of 4.
        p.lifetime = flight;
        p.flight = flight;
    }
}

void EffectsCoffeeManager::Update() {
    if (playView) {
        const int plays = playView->TriggerCount("IsPlay");
        // Several triggers between two frames give one burst, as the count is caught up in one go.
        if (plays > m_playsSeen) {
            m_playsSeen = plays;
            Play();
            return;  // the new sparks start moving next frame
        }
    }
    if (m_particles.empty()) {
        return;
    }
    const float dt = world().Time().deltaTime;
    for (Particle& p : m_particles) {
        // Cut to the life left, so a long frame cannot carry a spark past the target: with 0.02 s
        // left and a 0.05 s frame it moves for 0.02 s.
        const float step = std::min(dt, p.lifetime);
        p.position.x += p.velocity.x * step;
        p.position.y += p.velocity.y * step;
        p.position.z += p.velocity.z * step;
        p.lifetime -= step;
        if (p.flight > 0.0f) {
            p.flown = std::min(p.flight, p.flown + step);
        }
    }
    // Later sparks move down an index and so change views, which is why Show rewrites every live
    // view.
    std::erase_if(m_particles, [](const Particle& p) { return p.lifetime <= 0.0f; });
    Show();
}

void EffectsCoffeeManager::Show() {
    for (size_t i = 0; i < particleViews.size(); ++i) {
        View& view = *particleViews[i];
        const bool alive = i < m_particles.size();
        view.SetActive(alive);
        if (!alive) {
            continue;
        }
        const Particle& p = m_particles[i];
        view.transform.position = p.position;
        view.transform.scale = {size, size, size};
        // The fill is the share of the flight done, 0 while spraying; the test also avoids
        // dividing by zero.
        view.SetFill(p.flight > 0.0f ? p.flown / p.flight : 0.0f);
    }
}

void EffectsCoffeeManager::OnDestroy() {
    m_alive.reset();
}

}  // namespace qv
