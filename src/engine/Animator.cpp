#include "engine/Animator.h"

#include <algorithm>
#include <array>

namespace qv {

namespace {
// Entries a chain of listeners may make from one entry before the chain is cut: a state graph whose
// listeners keep fading into listened states would otherwise never return.
constexpr int kMaxEntryDepth = 8;
}  // namespace

void Animator::AddState(std::string_view name, float lengthSeconds, bool loops, std::string_view next) {
    m_states[std::string(name)] = StateInfo{std::max(lengthSeconds, 0.001f), loops, std::string(next)};
    if (name == m_state) {
        m_info = Info(m_state);
    }
}

bool Animator::HasState(std::string_view name) const {
    return m_states.find(name) != m_states.end();
}

const Animator::StateInfo* Animator::Info(std::string_view name) const {
    auto it = m_states.find(name);
    return it == m_states.end() ? nullptr : &it->second;
}

float Animator::StateLength(std::string_view name) const {
    const StateInfo* info = Info(name);
    return info ? info->length : 1.0f;
}

int Animator::AddStateEnterListener(std::string_view state, EnterListener listener) {
    const int id = m_nextListener++;
    m_listeners.push_back(Listener{id, std::string(state), std::move(listener)});
    return id;
}

void Animator::RemoveStateEnterListener(int id) {
    std::erase_if(m_listeners, [id](const Listener& l) { return l.id == id; });
}

void Animator::Enter(std::string_view state, float timeInState, float fadeSeconds) {
    m_previous = m_state;
    m_previousTime = m_timeInState;
    // A state entered again (an idle loop) keeps its record: AddState keeps m_info on the current state.
    if (m_state != state) {
        m_state.assign(state);
        m_info = Info(m_state);
    }
    m_timeInState = std::max(timeInState, 0.0f);
    m_fadeDuration = std::max(fadeSeconds, 0.0f);
    m_fadeLeft = m_fadeDuration;
    ++m_playCount;
    if (m_entryDepth >= kMaxEntryDepth) {
        return;
    }
    // A listener may fade on at once or remove itself: call a copy of those listening now (a few kept
    // beside the call, the rest in a list: idle loops enter many times a second).
    constexpr size_t kKeptCalls = 4;
    std::array<EnterListener, kKeptCalls> kept;
    std::vector<EnterListener> more;
    size_t calls = 0;
    for (const Listener& l : m_listeners) {
        if (l.state == m_state) {
            if (calls < kKeptCalls) {
                kept[calls] = l.call;
            } else {
                more.push_back(l.call);
            }
            ++calls;
        }
    }
    if (calls == 0) {
        return;
    }
    const std::string entered = m_state;
    ++m_entryDepth;
    for (size_t i = 0; i < std::min(calls, kKeptCalls); ++i) {
        kept[i](entered);
    }
    for (const EnterListener& call : more) {
        call(entered);
    }
    --m_entryDepth;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    Enter(state, normalizedTime * StateLength(state), 0.0f);
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (layer == kBaseLayer) {
        Play(state, normalizedTime);
    }
}

void Animator::CrossFade(std::string_view state, float durationSeconds) {
    Enter(state, 0.0f, durationSeconds);
}

void Animator::CrossFadeInFixedTime(std::string_view state, float durationSeconds, int layer,
                                    float fixedTimeOffset) {
    if (layer == kBaseLayer) {
        Enter(state, fixedTimeOffset, durationSeconds);
    }
}

float Animator::TransitionProgress() const {
    if (m_fadeDuration <= 0.0f) {
        return 1.0f;
    }
    return 1.0f - m_fadeLeft / m_fadeDuration;
}

float Animator::NormalizedTime() const {
    return m_timeInState / CurrentStateLength();
}

float Animator::PreviousNormalizedTime() const {
    return m_previousTime / StateLength(m_previous);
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
        if (!m_entry.empty()) {
            Enter(m_entry, 0.0f, 0.0f);
        }
        return;
    }
    m_timeInState += deltaTime;
    if (m_fadeLeft > 0.0f) {
        m_previousTime += deltaTime;
    }
    m_fadeLeft = std::max(0.0f, m_fadeLeft - deltaTime);
    if (m_info && !m_info->loops && !m_info->next.empty() && m_timeInState >= m_info->length) {
        const std::string next = m_info->next;  // the entry may redeclare states
        Enter(next, 0.0f, 0.0f);
    }
}

}  // namespace qv
