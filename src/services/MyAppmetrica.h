#pragma once

#include <cstddef>

#include "engine/Behaviour.h"

namespace qv {

// Brings the event-analytics service up when its object is created, with the API key of the build's
// settings. Events sent before it was up were handed to the service all the same.
class MyAppmetrica : public Behaviour {
public:
    // The service's API keys are UUIDs.
    static constexpr size_t kApiKeyLength = 36;

    void Awake() override;
};

}  // namespace qv
