#include "engine/Animator.h"

#include <algorithm>

namespace qv {

void Animator::AddState(std::string_view name, float lengthSeconds, bool loops) {
    m_states[std::string(name)] = StateInfo{std::max(lengthSeconds, 0.001f), loops};
}

bool Animator::HasState(std::string_view name) const {
    return m_states.find(name) != m_states.end();
}

float Animator::StateLength(std::string_view name) const {
    auto it = m_states.find(name);
    return it == m_states.end() ? 1.0f : it->second.length;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    m_previous = m_state;
    m_state.assign(state);
    m_timeInState = normalizedTime * StateLength(state);
    m_fadeLeft = 0.0f;
    ++m_playCount;
}

void Animator::CrossFade(std::string_view state, float durationSeconds) {
    m_previous = m_state;
    m_state.assign(state);
    m_timeInState = 0.0f;
    m_fadeDuration = std::max(durationSeconds, 0.0f);
    m_fadeLeft = m_fadeDuration;
    ++m_playCount;
}

float Animator::TransitionProgress() const {
    if (m_fadeDuration <= 0.0f) {
        return 1.0f;
    }
    return 1.0f - m_fadeLeft / m_fadeDuration;
}

float Animator::NormalizedTime() const {
    auto it = m_states.find(m_state);
    float length = it == m_states.end() ? 1.0f : it->second.length;
    return m_timeInState / length;
}

float Animator::GetFloat(std::string_view name) const {
    auto it = m_floats.find(name);
    return it == m_floats.end() ? 0.0f : it->second;
}

int Animator::GetInteger(std::string_view name) const {
    auto it = m_ints.find(name);
    return it == m_ints.end() ? 0 : it->second;
}

bool Animator::GetBool(std::string_view name) const {
    auto it = m_bools.find(name);
    return it != m_bools.end() && it->second;
}

void Animator::Update(float deltaTime) {
    if (m_state.empty()) {
        return;
    }
    m_timeInState += deltaTime;
    m_fadeLeft = std::max(0.0f, m_fadeLeft - deltaTime);
}

}  // namespace qv
