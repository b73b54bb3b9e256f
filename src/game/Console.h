#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/World.h"
#include "platform/Clock.h"

namespace qv {

// The QA console: one line command in, one JSON object out. Shared by `quivanta-cli play` and the
// desktop's `--script`. Unknown commands and bad arguments answer {"error": "..."}; nothing else changes.
// The work of one command is bounded, so every command answers within seconds.
class Console {
public:
    // Frames one `frames` or `seconds` command may run: about 4.6 hours of play at 60 frames a second,
    // a few seconds of work. Longer stretches are several commands, or `clock` for time away.
    static constexpr long long kMaxFrames = 1'000'000;
    // Longest command line taken (store values included).
    static constexpr size_t kMaxLineBytes = 64 * 1024;

    Console(World& world, AdjustableClock& clock, float fps, long long maxFrames = kMaxFrames);

    nlohmann::json Execute(const std::string& line);
    bool QuitRequested() const { return m_quit; }

    static nlohmann::json ViewJson(const View& view);

private:
    nlohmann::json RunFrames(long long frames);
    nlohmann::json Tap(int count);
    nlohmann::json Click(const std::string& path);
    nlohmann::json Touch(const std::string& element);
    nlohmann::json Store(const std::vector<std::string>& args);
    nlohmann::json Analytics();
    nlohmann::json LogLines();

    World& m_world;
    AdjustableClock& m_clock;
    float m_dt;
    long long m_maxFrames;
    bool m_quit = false;
};

}  // namespace qv
