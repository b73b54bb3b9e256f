#include "rewards/NoThanksDelay.h"

#include "balance/FirebaseParser.h"

namespace qv {

void NoThanksDelay::NoThanksDelayShow() {
    if (!closePanelButtonGO) {
        return;
    }
    FirebaseParser& balance = FirebaseParser::Require();
    noThanksDelay = balance.noThanksDelay;
    // A refresh within the delay starts it again: the earlier show must not bring the button back early.
    CoroutineActions::Stop(m_showButton);
    m_showButton = {};
    closePanelButtonGO->SetActive(false);
    if (shouldOpen) {
        View* button = closePanelButtonGO;
        m_showButton = CoroutineActions::ExecuteAction(noThanksDelay, [button] { button->SetActive(true); });
    } else {
        shouldOpen = true;
    }
}

void NoThanksDelay::OnDestroy() {
    CoroutineActions::Stop(m_showButton);
}

}  // namespace qv
