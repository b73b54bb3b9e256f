#pragma once

#include <string>
#include <vector>

#include "engine/Singleton.h"
#include "engine/View.h"

namespace qv {

// The row of person buttons: selects a person, marks the current one, shows a badge on every locked person
// the player can afford, and the coming-soon slot.
class SelectPerson : public Singleton<SelectPerson> {
public:
    static constexpr const char* kOwner = "SelectPerson";
    static constexpr int kComingSoon = 100;

    // Scene settings.
    int personCount = 5;
    std::string currentPersonButtonSprite = "currentPersonButton";
    std::string personButtonSprite = "personButton";

    std::vector<bool> isUnlocks;  // one per badge
    bool m_isComingSoon = false;

    void Start() override;
    void Update() override;

    // A selector button was pressed; 100 is the coming-soon slot.
    void Select(int _num);
    // The person was unlocked: her badge goes.
    void NotificationDisable(int _num);

    std::vector<View*> selectButtons;
    std::vector<View*> canBuyNotifications;

protected:
    void Initialize() override;

private:
    void MarkButtons(int _num);

    View* comingSoonButton = nullptr;
    View* woman3Image = nullptr;
    View* man3Image = nullptr;
    View* womanNameText = nullptr;
    View* manNameText = nullptr;
};

}  // namespace qv
