#pragma once

#include <cstddef>

#include "engine/Behaviour.h"

namespace qv {

// Brings the attribution service up on its object's first frame: debug mode on, the build's developer key
// and application id, started with the object that takes its callbacks, then asked for the install's
// conversion data. The milestones of AFFEventsManager go to it.
class MyAppsflyer : public Behaviour {
public:
    static constexpr size_t kDevKeyLength = 22;

    void Start() override;

    bool ConversionDataAsked() const { return m_conversionAsked; }

private:
    bool m_conversionAsked = false;
};

}  // namespace qv
