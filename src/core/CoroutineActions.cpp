#include "core/CoroutineActions.h"

#include <algorithm>

namespace qv {

void CoroutineActions::Awake() {
    // No duplicate check: the service is one object that outlives the loading scene.
    if (!InstanceIfInitialized()) {
        Init();
    }
}

void CoroutineActions::Initialize() {
    if (m_lateHook == 0) {
        m_lateHook = world().AddHook(World::HookPhase::LateUpdate, [this] { LateUpdateRuns(); });
        m_endHook = world().AddHook(World::HookPhase::EndOfFrame, [this] { EndOfFrameRuns(); });
    }
}

void CoroutineActions::OnDestroy() {
    world().RemoveHook(m_lateHook);
    world().RemoveHook(m_endHook);
    m_runs.clear();
}

CoroutineActions* CoroutineActions::Service() {
    CoroutineActions* service = Instance();
    if (!service) {
        if (World* w = World::CurrentOrNull()) {
            w->GetLog().Error("CoroutineActions is not in the scene; a delayed action was dropped");
        }
    }
    return service;
}

size_t CoroutineActions::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(m_runs.begin(), m_runs.end(), [](const auto& r) { return !r->done; }));
}

CoroutineHandle CoroutineActions::Add(std::unique_ptr<Run> run) {
    run->id = m_nextId++;
    run->startFrame = world().Time().frameCount;
    CoroutineHandle handle{run->id};
    m_runs.push_back(std::move(run));
    return handle;
}

CoroutineHandle CoroutineActions::ExecuteAction(float delay, Action action) {
    CoroutineActions* service = Service();
    if (!service) {
        return {};
    }
    auto run = std::make_unique<Run>();
    run->kind = Kind::Delay;
    run->delay = delay;
    run->action = std::move(action);
    return service->Add(std::move(run));
}

CoroutineHandle CoroutineActions::WaitForConditionAndDoAction(Condition condition, Action action) {
    CoroutineActions* service = Service();
    if (!service) {
        return {};
    }
    if (condition()) {
        action();
        return {};
    }
    auto run = std::make_unique<Run>();
    run->kind = Kind::WaitCondition;
    run->condition = std::move(condition);
    run->action = std::move(action);
    return service->Add(std::move(run));
}

CoroutineHandle CoroutineActions::DoActionUntilConditionIsTrue(Condition condition, Action action) {
    return DoActionUntilConditionIsTrue(std::move(condition), std::move(action), nullptr);
}

CoroutineHandle CoroutineActions::DoActionUntilConditionIsTrue(Condition condition, Action action,
                                                               Action endAction) {
    CoroutineActions* service = Service();
    if (!service) {
        return {};
    }
    if (!condition()) {
        if (endAction) {
            endAction();
        }
        return {};
    }
    action();
    auto run = std::make_unique<Run>();
    run->kind = Kind::RepeatWhile;
    run->condition = std::move(condition);
    run->action = std::move(action);
    run->endAction = std::move(endAction);
    return service->Add(std::move(run));
}

CoroutineHandle CoroutineActions::ChangeFloat(FloatAction action, float from, float to, float delayBefore,
                                              float time, bool isInstaSet) {
    CoroutineActions* service = Service();
    if (!service) {
        return {};
    }
    if (isInstaSet) {
        action(from);
    }
    auto run = std::make_unique<Run>();
    run->kind = Kind::Tween;
    run->floatAction = std::move(action);
    run->from = from;
    run->to = to;
    run->delay = delayBefore;
    run->time = time;
    return service->Add(std::move(run));
}

CoroutineHandle CoroutineActions::OnValueChangeEndless(Condition condition, Action action) {
    CoroutineActions* service = Service();
    if (!service) {
        return {};
    }
    if (condition()) {
        action();
    }
    auto run = std::make_unique<Run>();
    run->kind = Kind::Endless;
    run->condition = std::move(condition);
    run->action = std::move(action);
    return service->Add(std::move(run));
}

void CoroutineActions::Stop(CoroutineHandle handle) {
    if (!handle) {
        return;
    }
    CoroutineActions* service = InstanceIfInitialized();
    if (!service) {
        return;
    }
    for (auto& run : service->m_runs) {
        if (run->id == handle.id) {
            run->done = true;
        }
    }
}

bool CoroutineActions::TweenStep(Run& run, float deltaTime) {
    if (run.timer < run.time) {
        run.floatAction(run.from + run.percent * (run.to - run.from));
        run.timer += deltaTime;
        run.percent = run.timer / run.time;
        return true;
    }
    run.floatAction(run.to);
    return false;
}

void CoroutineActions::LateUpdateRuns() {
    const GameTime& time = world().Time();
    // Index loop: an action may start new runs; those begin counting next frame.
    for (size_t i = 0; i < m_runs.size(); ++i) {
        Run* run = m_runs[i].get();
        if (run->done || run->phase != Phase::Waiting) {
            continue;
        }
        if (run->kind != Kind::Delay && run->kind != Kind::Tween) {
            continue;
        }
        if (run->startFrame >= time.frameCount) {
            continue;  // the wait starts with the frame after the call
        }
        run->elapsed += time.deltaTime;
        if (run->elapsed < run->delay) {
            continue;
        }
        if (run->kind == Kind::Delay) {
            run->done = true;
            Action action = std::move(run->action);
            action();
        } else {
            run->phase = Phase::Looping;
            if (!TweenStep(*run, time.deltaTime)) {
                run->done = true;
            }
        }
    }
}

void CoroutineActions::EndOfFrameRuns() {
    const float dt = world().Time().deltaTime;
    for (size_t i = 0; i < m_runs.size(); ++i) {
        Run* run = m_runs[i].get();
        if (run->done) {
            continue;
        }
        switch (run->kind) {
            case Kind::Delay:
                break;
            case Kind::Tween:
                if (run->phase == Phase::Looping && !TweenStep(*run, dt)) {
                    run->done = true;
                }
                break;
            case Kind::WaitCondition:
                if (run->condition()) {
                    run->done = true;
                    Action action = std::move(run->action);
                    action();
                }
                break;
            case Kind::RepeatWhile:
                if (run->condition()) {
                    run->action();
                } else {
                    run->done = true;
                    if (run->endAction) {
                        Action end = std::move(run->endAction);
                        end();
                    }
                }
                break;
            case Kind::Endless:
                if (run->condition()) {
                    run->action();
                }
                break;
        }
    }
    std::erase_if(m_runs, [](const std::unique_ptr<Run>& r) { return r->done; });
}

}  // namespace qv
