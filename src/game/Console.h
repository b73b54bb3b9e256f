#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/World.h"
#include "platform/Clock.h"

namespace qv {

// The QA console: one line command in, one JSON object out. Shared by `quivanta-cli play` and the
// desktop's `--script`. Unknown commands and bad arguments answer {"error": "..."}; nothing else changes.
class Console {
public:
    Console(World& world, AdjustableClock& clock, float fps);

    nlohmann::json Execute(const std::string& line);
    bool QuitRequested() const { return m_quit; }

    static nlohmann::json ViewJson(const View& view);

private:
    nlohmann::json RunFrames(long long frames);
    nlohmann::json Tap(int count);
    nlohmann::json Click(const std::string& path);
    nlohmann::json Store(const std::vector<std::string>& args);
    nlohmann::json Analytics();
    nlohmann::json LogLines();

    World& m_world;
    AdjustableClock& m_clock;
    float m_dt;
    bool m_quit = false;
};

}  // namespace qv
