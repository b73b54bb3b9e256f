#include "engine/View.h"

#include <algorithm>

namespace qv {

bool View::SetText(std::string_view value) {
    if (text == value) {
        return false;
    }
    text.assign(value);
    return true;
}

void View::SetBool(std::string_view name, bool value) {
    for (auto& [n, v] : m_bools) {
        if (n == name) {
            v = value;
            return;
        }
    }
    m_bools.emplace_back(std::string(name), value);
}

bool View::GetBool(std::string_view name) const {
    for (const auto& [n, v] : m_bools) {
        if (n == name) {
            return v;
        }
    }
    return false;
}

bool View::HasBool(std::string_view name) const {
    return std::any_of(m_bools.begin(), m_bools.end(), [&](const auto& p) { return p.first == name; });
}

void View::SetTrigger(std::string_view name) {
    for (auto& [n, count] : m_triggers) {
        if (n == name) {
            ++count;
            return;
        }
    }
    m_triggers.emplace_back(std::string(name), 1);
}

int View::TriggerCount(std::string_view name) const {
    for (const auto& [n, count] : m_triggers) {
        if (n == name) {
            return count;
        }
    }
    return 0;
}

bool View::Click() {
    if (!active || !interactable) {
        return false;
    }
    // A listener may rebind the button; call a copy so the list can change underneath.
    auto listeners = m_listeners;
    for (auto& listener : listeners) {
        listener();
    }
    return true;
}

}  // namespace qv
