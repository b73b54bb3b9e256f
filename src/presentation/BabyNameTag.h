#pragma once

#include "engine/Behaviour.h"
#include "engine/View.h"

namespace qv {

// Keeps the name and sex of the current woman's newborn on a view (PresentationViews::kBabyName), so the
// stage and the baby card can show the baby by the name the player gave it. Looked up a few times a second,
// since the naming, a change of woman and a new pregnancy all change it.
class BabyNameTag : public Behaviour {
public:
    static constexpr double kIntervalSeconds = 0.25;

    View* nameText = nullptr;

    void Refresh();
    void Update() override;

private:
    double m_next = 0.0;
};

}  // namespace qv
