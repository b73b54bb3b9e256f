#pragma once

#include <map>
#include <string>
#include <string_view>

namespace qv {

// The only widget state of the window: short show/hide fades and trigger pulses, keyed by view path.
// Panels ask every frame, hidden or not, so a fade-out plays and a pulse is seen when it fires.
class Transitions {
public:
    static constexpr float kNever = 1e9f;

    // Starts a frame that lasts `dt` seconds on the window's clock.
    void BeginFrame(float dt);

    // 0 (hidden) … 1 (shown), moving toward `shown` by 1/`seconds` per second. A key seen for the first
    // time starts at its target, so nothing fades in at start-up.
    float Visibility(std::string_view key, bool shown, float seconds = 0.18f);
    // Seconds since `count` (a trigger's fire count) last went up; kNever before the first rise. A count
    // already above 0 when the key is first seen counts as a rise then, except in the first frame.
    float SincePulse(std::string_view key, int count);
    // A shown number that glides toward `target`, closing `rate` of the gap per second (a bar's fill).
    float Follow(std::string_view key, float target, float rate = 8.0f);
    // `value`, or while `frozen` the value it had when it froze (a button's look while its panel fades
    // out). A key seen for the first time takes `value`.
    bool Hold(std::string_view key, bool value, bool frozen);

    size_t Size() const { return m_entries.size(); }

private:
    struct Entry {
        float value = 0.0f;    // visibility, or age of the pulse
        int count = 0;         // last trigger count seen
        long long frame = -1;  // last frame the entry moved (once per frame however often asked)
    };
    Entry& Touch(std::string_view key, bool& fresh);

    std::map<std::string, Entry, std::less<>> m_entries;
    long long m_frame = 0;
    float m_dt = 0.0f;
};

// Smooth ease in and out of 0…1.
float EaseInOut(float t);
// Quick start, soft landing.
float EaseOut(float t);

}  // namespace qv
