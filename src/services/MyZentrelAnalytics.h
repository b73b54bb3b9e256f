#pragma once

#include <cstddef>

#include "engine/Behaviour.h"

namespace qv {

// Brings the product-analytics client up when its object is created, with the build's Android key, its
// logging and its automatic session tracking on. The game sends it nothing itself: the tracking reports a
// session start when the game starts or comes back, and a session stop when it goes to the background or
// quits.
class MyZentrelAnalytics : public Behaviour {
public:
    static constexpr size_t kKeyLength = 36;

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void Session(bool running);

    bool m_running = false;
};

}  // namespace qv
