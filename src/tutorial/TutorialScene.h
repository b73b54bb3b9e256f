#pragma once

namespace qv {

class Scene;

// Adds the tutorial to the game scene. `startPastTutorial`: the game starts as for a player who went through
// every part of it.
void AddTutorialObjects(Scene& scene, bool startPastTutorial);

}  // namespace qv
