#pragma once

#include "core/CoroutineActions.h"
#include "engine/Behaviour.h"
#include "engine/View.h"

namespace qv {

// Holds back a reward panel's close (no-thanks) button for a few seconds, so the player first sees the offer.
class NoThanksDelay : public Behaviour {
public:
    View* closePanelButtonGO = nullptr;  // the close button; a panel may have none
    float noThanksDelay = 2.0f;          // taken from the balance on every show
    // False for one show: the close button stays hidden (a booster's free first try); the next show delays
    // again.
    bool shouldOpen = true;

    // Called whenever the panel shows or refreshes its offer: hides the close button and shows it again after
    // the delay in game seconds.
    void NoThanksDelayShow();

    void OnDestroy() override;

private:
    CoroutineHandle m_showButton;
};

}  // namespace qv
