#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Singleton.h"

namespace qv {

// A run started by CoroutineActions; only needed to stop it. An empty handle stops nothing.
struct CoroutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// The delayed-action service: waits of game time or for a condition tested once per frame, then
// calls the caller's action. Lives for the whole run (kept across scene changes).
class CoroutineActions : public Singleton<CoroutineActions> {
public:
    using Action = std::function<void()>;
    using FloatAction = std::function<void(float)>;
    using Condition = std::function<bool()>;

    // Calls `action` once after `delay` seconds of game time; never inside this call.
    static CoroutineHandle ExecuteAction(float delay, Action action);
    // Calls `action` at once when `condition` holds, else at the first end of frame at which it holds.
    static CoroutineHandle WaitForConditionAndDoAction(Condition condition, Action action);
    // Repeats `action` while `condition` holds (tested at once, then at every end of frame).
    static CoroutineHandle DoActionUntilConditionIsTrue(Condition condition, Action action);
    static CoroutineHandle DoActionUntilConditionIsTrue(Condition condition, Action action, Action endAction);
    // A linear tween from `from` to `to` over `time` seconds after `delayBefore`, one value per frame.
    static CoroutineHandle ChangeFloat(FloatAction action, float from, float to, float delayBefore,
                                       float time, bool isInstaSet);
    // Calls `action` at once and at every end of frame while `condition` holds; never ends by itself.
    static CoroutineHandle OnValueChangeEndless(Condition condition, Action action);
    static void Stop(CoroutineHandle handle);
    static void Link() {}

    size_t RunningCount() const;

    void Awake() override;
    void OnDestroy() override;

protected:
    void Initialize() override;

private:
    enum class Kind { Delay, WaitCondition, RepeatWhile, Tween, Endless };
    enum class Phase { Waiting, Looping };
    struct Run {
        uint64_t id;
        Kind kind;
        Phase phase = Phase::Waiting;
        int64_t startFrame;
        float delay = 0.0f;
        float elapsed = 0.0f;
        Action action;
        Action endAction;
        Condition condition;
        FloatAction floatAction;
        float from = 0.0f, to = 0.0f, time = 0.0f, timer = 0.0f, percent = 0.0f;
        bool done = false;
    };

    static CoroutineActions* Service();
    CoroutineHandle Add(std::unique_ptr<Run> run);
    void LateUpdateRuns();
    void EndOfFrameRuns();
    // One tween iteration; returns false once the tween has delivered `to`.
    static bool TweenStep(Run& run, float deltaTime);

    std::vector<std::unique_ptr<Run>> m_runs;
    uint64_t m_nextId = 1;
    int m_lateHook = 0;
    int m_endHook = 0;
};

}  // namespace qv
