/*
 * Turns the tutorial's live control into a tap in the world's input and names the kind of spending
 * it stands for, asking the tutorial manager afresh on each call, so the two answers agree while
 * the same control stays live.
 */
#include "sim/SimTutorial.h"

#include "engine/World.h"
#include "sim/SimReport.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialViews.h"

namespace qv {

bool SimTutorial::TouchLiveControl(World& world) {
    Input& input = world.GetInput();
    if (!input.pointerUp) {
        input.elementsUnderPointer.clear();  // the last tap was taken by its frame
    }
    const TutorialManager* tutorial = TutorialManager::InstanceIfInitialized();
    const std::string control = tutorial ? tutorial->LiveControl() : std::string();
    // A manager that does not exist yet and one with no live control both arrive here as an empty
    // name.
    if (control.empty()) {
        return false;
    }
    input.pointerUp = true;
    input.elementsUnderPointer = {control};
    return true;
}

std::optional<int> SimTutorial::SpendOfLiveControl() {
    const TutorialManager* tutorial = TutorialManager::InstanceIfInitialized();
    const std::string control = tutorial ? tutorial->LiveControl() : std::string();
    if (control == TutorialViews::kStepControls[1]) {
        return SimReport::PersonUpgrades;
    }
    if (control == TutorialViews::kStepControls[3]) {
        return SimReport::GeneralUpgrades;
    }
    if (control == TutorialViews::kBedButton) {
        return SimReport::Decor;
    }
    return std::nullopt;
}

}  // namespace qv
