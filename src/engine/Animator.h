#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// A character's animation controller: named states with lengths, cross-fades and parameters, on one layer
// (layer 0). A state that does not loop may go on to a next state at its end, as a controller's exit
// transition does; behaviours can listen for the entry of a state. The game chooses states and sets
// parameters; the front end draws from them.
class Animator {
public:
    static constexpr int kBaseLayer = 0;
    using EnterListener = std::function<void(const std::string& state)>;

    explicit Animator(std::string path) : m_path(std::move(path)) {}

    const std::string& Path() const { return m_path; }

    // Declares a state and its length in seconds (states not declared last 1 second and loop). A state
    // that does not loop and names `next` enters `next` when it reaches its end; without one it holds.
    void AddState(std::string_view name, float lengthSeconds, bool loops = true, std::string_view next = {});
    bool HasState(std::string_view name) const;
    float StateLength(std::string_view name) const;
    // The state entered at the first update when nothing has been played yet.
    void SetEntryState(std::string_view name) { m_entry.assign(name); }

    // Calls `listener` whenever `state` is entered (played, faded into, or reached at another's end);
    // returns an id for RemoveStateEnterListener.
    int AddStateEnterListener(std::string_view state, EnterListener listener);
    void RemoveStateEnterListener(int id);

    void Play(std::string_view state, float normalizedTime = 0.0f);
    // Layer 0 is the only layer: a request for another layer changes nothing.
    void Play(std::string_view state, int layer, float normalizedTime);
    void CrossFade(std::string_view state, float durationSeconds);
    // A cross-fade of `durationSeconds`, the new state starting `fixedTimeOffset` seconds in.
    void CrossFadeInFixedTime(std::string_view state, float durationSeconds, int layer = kBaseLayer,
                              float fixedTimeOffset = 0.0f);

    const std::string& CurrentState() const { return m_state; }
    bool IsPlaying(int layer, std::string_view state) const {
        return layer == kBaseLayer && m_state == state;
    }
    const std::string& PreviousState() const { return m_previous; }
    bool IsInTransition() const { return m_fadeLeft > 0.0f; }
    float TransitionProgress() const;
    // Time in the current state over its length; keeps growing past 1 for a state that does not loop.
    float NormalizedTime() const;
    float CurrentStateLength() const { return m_info ? m_info->length : 1.0f; }
    // Time in the state faded out of, over its length (for drawing the blend).
    float PreviousNormalizedTime() const;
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
        std::string next;
    };
    struct Listener {
        int id = 0;
        std::string state;
        EnterListener call;
    };
    void Enter(std::string_view state, float timeInState, float fadeSeconds);
    const StateInfo* Info(std::string_view name) const;

    std::string m_path;
    std::map<std::string, StateInfo, std::less<>> m_states;
    std::string m_entry;
    std::string m_state;
    const StateInfo* m_info = nullptr;  // of m_state; map nodes keep their address
    std::string m_previous;
    float m_timeInState = 0.0f;
    float m_previousTime = 0.0f;
    float m_fadeDuration = 0.0f;
    float m_fadeLeft = 0.0f;
    int m_playCount = 0;
    std::vector<Listener> m_listeners;
    int m_nextListener = 1;
    int m_entryDepth = 0;  // entries made by listeners of an entry, bounded against a graph that loops
    std::map<std::string, float, std::less<>> m_floats;
    std::map<std::string, int, std::less<>> m_ints;
    std::map<std::string, bool, std::less<>> m_bools;
};

}  // namespace qv
