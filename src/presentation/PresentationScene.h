#pragma once

namespace qv {

class Scene;

// Puts the animation logic on the game scene: every woman's model and copy, and the children figures
// beside her on the main screen. Runs after the persons and the rooms are on the scene.
void AddPresentationObjects(Scene& scene);

}  // namespace qv
