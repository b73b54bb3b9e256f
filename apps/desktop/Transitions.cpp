/*
 * Keeps small animation values between frames, one entry for each key. BeginFrame sets the time
 * step and frame number that the other methods use, so it comes first in a frame. Visibility,
 * SincePulse and Follow advance an entry once a frame however often they are asked. They all store
 * into the same value field with different meanings, so a key should stay with one method.
 */
#include "Transitions.h"

#include <algorithm>
#include <cmath>

namespace qv {

void Transitions::BeginFrame(float dt) {
    ++m_frame;
    // A negative step would run the animations backwards.
    m_dt = std::max(dt, 0.0f);
}

Transitions::Entry& Transitions::Touch(std::string_view key, bool& fresh) {
    auto it = m_entries.find(key);
    fresh = it == m_entries.end();
    if (fresh) {
        it = m_entries.emplace(std::string(key), Entry{}).first;
    }
    return it->second;
}

float Transitions::Visibility(std::string_view key, bool shown, float seconds) {
    bool fresh = false;
    Entry& e = Touch(key, fresh);
    float target = shown ? 1.0f : 0.0f;
    if (fresh) {
        e.value = target;
    } else if (e.frame != m_frame) {
        // Linear: 0.016 s out of 0.2 s moves 0.08 a frame. Zero seconds jumps straight to the
        // target.
        float step = seconds > 0.0f ? m_dt / seconds : 1.0f;
        e.value = e.value < target ? std::min(target, e.value + step) : std::max(target, e.value - step);
    }
    e.frame = m_frame;
    return e.value;
}

float Transitions::SincePulse(std::string_view key, int count) {
    bool fresh = false;
    Entry& e = Touch(key, fresh);
    if (fresh) {
        // What fired before the window's first frame (a --script) is old news.
        e.value = count > 0 && m_frame > 1 ? 0.0f : kNever;
    } else if (e.frame != m_frame) {
        // A higher count restarts the age at zero; otherwise it grows until it rests at kNever.
        e.value = count > e.count ? 0.0f : std::min(kNever, e.value + m_dt);
    }
    e.count = count;
    e.frame = m_frame;
    return e.value;
}

float Transitions::Follow(std::string_view key, float target, float rate) {
    bool fresh = false;
    Entry& e = Touch(key, fresh);
    if (fresh) {
        e.value = target;
    } else if (e.frame != m_frame) {
        // At rate 10 and 0.016 s this closes 16% of the gap. The clamp stops a long frame from
        // overshooting.
        e.value += (target - e.value) * std::clamp(rate * m_dt, 0.0f, 1.0f);
        if (std::abs(target - e.value) < 1e-4f) {
            e.value = target;
        }
    }
    e.frame = m_frame;
    return e.value;
}

bool Transitions::Hold(std::string_view key, bool value, bool frozen) {
    bool fresh = false;
    Entry& e = Touch(key, fresh);
    // A new key takes the value even while frozen, having nothing older to hold.
    if (fresh || !frozen) {
        e.value = value ? 1.0f : 0.0f;
    }
    e.frame = m_frame;
    return e.value > 0.5f;
}

float EaseInOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float EaseOut(float t) {
    // Cubes the distance left, so it starts fast: 0.5 gives 0.875.
    t = 1.0f - std::clamp(t, 0.0f, 1.0f);
    return 1.0f - t * t * t;
}

}  // namespace qv
