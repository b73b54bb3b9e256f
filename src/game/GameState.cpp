#include "game/GameState.h"

#include "core/GameManager.h"
#include "core/MainData.h"
#include "ui/UIManager.h"

namespace qv {

nlohmann::json GameStateJson(World& world) {
    World::Scope scope(world);
    nlohmann::json state;
    Scene* active = world.ActiveScene();
    state["scene"] = active ? active->Name() : "";
    MainData* data = MainData::InstanceIfInitialized();
    state["energy"] = data ? data->energy : 0.0;
    state["diamonds"] = data ? data->diamonds : 0.0;
    state["tapValue"] = data ? data->CreateEnergy() : 0.0;
    state["energyMultiplier"] = MainData::EnergyMultiplier();
    state["panelIsOpen"] = UIManager::PanelIsOpen();
    GameManager* game = GameManager::InstanceIfInitialized();
    state["vibration"] = game ? game->isVibration : true;
    state["timeScale"] = world.Time().timeScale;
    state["gameTime"] = world.Time().time;
    state["frame"] = world.Time().frameCount;
    state["paused"] = world.IsPaused();
    state["wallClockMs"] = world.Clock().NowUnixMs();
    return state;
}

}  // namespace qv
