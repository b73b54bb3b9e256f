#include "services/GeolocationManager.h"

#include "engine/World.h"

namespace qv {

GeolocationManager::GeolocationManager(World& world) : m_world(world), m_state(std::make_shared<State>()) {}

void GeolocationManager::StartLookup() {
    State& s = *m_state;
    const uint64_t lookup = ++s.lookup;
    s.inProgress = true;
    s.finished = false;
    s.ok = false;
    s.code = kUnknown;
    s.error.clear();
    std::weak_ptr<State> weak = m_state;
    MainThreadDispatcher& dispatcher = m_world.Dispatcher();
    Log& log = m_world.GetLog();
    // The answer may come on the service's thread: only the main thread touches the state.
    m_world.Geolocation().LookupAsync([weak, lookup, &dispatcher, &log](GeolocationAnswer answer) {
        dispatcher.Post([weak, lookup, &log, answer = std::move(answer)] {
            std::shared_ptr<State> state = weak.lock();
            if (!state || state->lookup != lookup) {
                return;  // its owner is gone, or a newer lookup replaced it
            }
            state->inProgress = false;
            state->finished = true;
            state->ok = answer.ok;
            if (answer.ok) {
                state->code = answer.countryCode;
            } else {
                state->error = answer.error;
                log.Write("Geolocation: the country cannot be determined: " + answer.error);
            }
        });
    });
}

}  // namespace qv
