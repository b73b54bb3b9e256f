#include "tutorial/TutorialScene.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialViews.h"

namespace qv {

void AddTutorialObjects(Scene& scene, bool startPastTutorial) {
    auto& tutorial = scene.CreateObject(std::string(TutorialViews::kOwner)).AddComponent<TutorialManager>();
    tutorial.startPastTutorial = startPastTutorial;
    tutorial.Bind(scene.GetWorld().Views());
}

}  // namespace qv
