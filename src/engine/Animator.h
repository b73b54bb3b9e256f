#pragma once

#include <map>
#include <string>
#include <string_view>

namespace qv {

// A character's animation controller: named states with lengths, cross-fades and parameters.
// The game chooses states and sets parameters; the front end draws from them.
class Animator {
public:
    explicit Animator(std::string path) : m_path(std::move(path)) {}

    const std::string& Path() const { return m_path; }

    // Declares a state and its length in seconds (states not declared last 1 second).
    void AddState(std::string_view name, float lengthSeconds, bool loops = true);
    bool HasState(std::string_view name) const;
    float StateLength(std::string_view name) const;

    void Play(std::string_view state, float normalizedTime = 0.0f);
    void CrossFade(std::string_view state, float durationSeconds);

    const std::string& CurrentState() const { return m_state; }
    const std::string& PreviousState() const { return m_previous; }
    bool IsInTransition() const { return m_fadeLeft > 0.0f; }
    float TransitionProgress() const;
    // Time in the current state over its length; keeps growing past 1 for a state that does not loop.
    float NormalizedTime() const;
    int PlayCount() const { return m_playCount; }

    void SetFloat(std::string_view name, float value) { m_floats[std::string(name)] = value; }
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value) { m_ints[std::string(name)] = value; }
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value) { m_bools[std::string(name)] = value; }
    bool GetBool(std::string_view name) const;

    void Update(float deltaTime);

private:
    struct StateInfo {
        float length = 1.0f;
        bool loops = true;
    };
    std::string m_path;
    std::map<std::string, StateInfo, std::less<>> m_states;
    std::string m_state;
    std::string m_previous;
    float m_timeInState = 0.0f;
    float m_fadeDuration = 0.0f;
    float m_fadeLeft = 0.0f;
    int m_playCount = 0;
    std::map<std::string, float, std::less<>> m_floats;
    std::map<std::string, int, std::less<>> m_ints;
    std::map<std::string, bool, std::less<>> m_bools;
};

}  // namespace qv
