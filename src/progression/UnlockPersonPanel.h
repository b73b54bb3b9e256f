#pragma once

#include <string>
#include <vector>

#include "engine/Singleton.h"
#include "engine/View.h"

namespace qv {

// The panel of a locked person: her picture, her name and the button that unlocks her for her price.
class UnlockPersonPanel : public Singleton<UnlockPersonPanel> {
public:
    static constexpr const char* kOwner = "UnlockPersonPanel";

    // Scene data: one picture per person, and the man's.
    std::vector<std::string> personsSprites;
    std::string manSprite;

    bool panelIsOpen = false;

    void Update() override;

    // -1: the current (locked) person; a number >= 0: that person's picture (the coming-soon slot uses 3).
    void OpenPanel(int number);
    void ClosePanel();

    View* panel = nullptr;
    View* unlockButton = nullptr;  // its text shows the price
    View* personImage = nullptr;
    View* personManImage = nullptr;
    View* personName = nullptr;
    View* descriptionText = nullptr;

protected:
    void Initialize() override;

private:
    // The unlock-panel name entry of a person ("" for numbers without one).
    static const char* NameEntry(int person, bool man);
    // Interactable exactly while the energy is above the current person's price.
    void RefreshButton();
    View* topCanvas = nullptr;
};

}  // namespace qv
