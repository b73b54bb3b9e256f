#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace qv {

class World;

// The game's side of the country lookup: its code reads "n/a" until the answer arrives, which is handed to
// the main thread. An owner gone before the answer is never reached by it.
class GeolocationManager {
public:
    static constexpr const char* kUnknown = "n/a";

    explicit GeolocationManager(World& world);

    // Starts a lookup; the code reads "n/a" again until it ends.
    void StartLookup();
    bool InProgress() const { return m_state->inProgress; }
    // The last lookup has ended, with an answer or without.
    bool Finished() const { return m_state->finished; }
    bool Answered() const { return m_state->finished && m_state->ok; }
    // The code as the service wrote it, or "n/a".
    const std::string& countryCode() const { return m_state->code; }
    const std::string& LastError() const { return m_state->error; }

private:
    struct State {
        uint64_t lookup = 0;
        bool inProgress = false;
        bool finished = false;
        bool ok = false;
        std::string code = kUnknown;
        std::string error;
    };
    World& m_world;
    std::shared_ptr<State> m_state;
};

}  // namespace qv
