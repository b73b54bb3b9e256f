#pragma once

#include "engine/Singleton.h"
#include "engine/View.h"

namespace qv {

// The autoclick booster's effect: taps the energy button once every 0.3 s of game time while it works.
class AutoclickScript : public Singleton<AutoclickScript> {
public:
    static constexpr float kTapInterval = 0.3f;
    static constexpr const char* kOwner = "AutoclickScript";

    View* indicator = nullptr;  // the on-screen mark that the taps are automatic: active while it works
    float m_duration = 0.0f;
    float timer = 0.0f;
    bool isWork = false;

    // Takes its mark from the world's views.
    void Awake() override;

    // Starts a run of `duration` seconds, `timer` of it already gone.
    void Activate(float duration, float timer);
    // Continues a saved run with `remainingTime` seconds left.
    void Load(float remainingTime);
    // Lengthens the run while it works.
    void AddTime(float addingTime);
    // Whether the autoclick of the current world works (false when there is none).
    static bool IsWorking();
    // Automatic taps made in this run of the app.
    long Taps() const { return m_taps; }
    // Whether an automatic tap is being made just now: the energy paid meanwhile is the tap's.
    bool Tapping() const { return m_tapping; }

    void Update() override;

private:
    void StartTapRoutine();
    void SetWork(bool work);
    void Tap();

    // The one tap routine: it runs from its start until the tap after the run ended.
    bool m_routine = false;
    float m_tapTimer = 0.0f;
    long m_taps = 0;
    bool m_tapping = false;
};

}  // namespace qv
