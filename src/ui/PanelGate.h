#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/View.h"

namespace qv {

// The life of one panel's buttons: they can be pressed only while the panel is open, and each opening pays
// at most once, whatever arrives within one frame (a double click, a take and a video at once, a video
// reward that comes after the panel closed). A panel opens and closes its gate with itself.
class PanelGate {
public:
    PanelGate() = default;
    PanelGate(std::initializer_list<View*> buttons) : m_buttons(buttons) {}

    void Add(View* button) { m_buttons.push_back(button); }

    // A new opening: the buttons become pressable and the payment of this opening is still to come.
    void Open();
    // The buttons stop taking clicks at once, before any fade-out of the panel.
    void Close();
    bool IsOpen() const { return m_open; }

    // Which opening this is; a deferred payment (a video) keeps it to check that its opening still shows.
    uint64_t Opening() const { return m_opening; }
    // True once per opening, and only while that opening shows: the one payment it may make.
    bool ClaimPayment();
    bool ClaimPayment(uint64_t opening);
    bool Paid() const { return m_paid; }

private:
    std::vector<View*> m_buttons;
    uint64_t m_opening = 0;
    bool m_open = false;
    bool m_paid = false;
};

}  // namespace qv
