#pragma once

#include <nlohmann/json.hpp>

namespace qv {

class Scene;
class SceneObject;
class World;

// The consent screen of the loading scene; it lets `loadingManager` (inactive until then) go on.
void AddConsentScreen(Scene& scene, SceneObject& loadingManager);
// The settings panel, its vibration toggle, the in-game consent panel and the support mail.
void AddSettingsObjects(Scene& scene);
// The console's view of them: language, vibration, consent (also on the loading screen, before the game).
nlohmann::json SettingsStateJson(World& world);

}  // namespace qv
