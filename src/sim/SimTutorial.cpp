#include "sim/SimTutorial.h"

#include "engine/World.h"
#include "tutorial/TutorialManager.h"

namespace qv {

bool SimTutorial::TouchLiveControl(World& world) {
    Input& input = world.GetInput();
    if (!input.pointerUp) {
        input.elementsUnderPointer.clear();  // the last tap was taken by its frame
    }
    const TutorialManager* tutorial = TutorialManager::InstanceIfInitialized();
    const std::string control = tutorial ? tutorial->LiveControl() : std::string();
    if (control.empty()) {
        return false;
    }
    input.pointerUp = true;
    input.elementsUnderPointer = {control};
    return true;
}

}  // namespace qv
