#include "ui/PanelGate.h"

namespace qv {

void PanelGate::Open() {
    ++m_opening;
    m_open = true;
    m_paid = false;
    for (View* button : m_buttons) {
        if (button) {
            button->interactable = true;
        }
    }
}

void PanelGate::Close() {
    m_open = false;
    for (View* button : m_buttons) {
        if (button) {
            button->interactable = false;
        }
    }
}

bool PanelGate::ClaimPayment() {
    return ClaimPayment(m_opening);
}

bool PanelGate::ClaimPayment(uint64_t opening) {
    if (!m_open || m_paid || opening != m_opening) {
        return false;
    }
    m_paid = true;
    return true;
}

}  // namespace qv
