#include "game/GameState.h"

#include "core/CoroutineActions.h"
#include "core/GameManager.h"
#include "core/MainData.h"
#include "income/PassiveEnergy.h"
#include "progression/MaxBuyManager.h"
#include "progression/Person.h"
#include "progression/PersonUpgrades.h"
#include "progression/WeekManager.h"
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
    CoroutineActions* delayed = CoroutineActions::InstanceIfInitialized();
    state["delayedActions"] = delayed ? delayed->RunningCount() : 0;
    AdPlayback ad = world.Ads().Playback();
    state["ads"] = {{"playing", ad.Playing()},
                    {"kind", AdPlayback::KindName(ad.kind)},
                    {"placement", ad.placement},
                    {"secondsLeft", ad.SecondsLeft()},
                    {"timeScale", world.Time().timeScale}};
    Person* person = game ? game->currentPerson : nullptr;
    WeekManager* weeks = WeekManager::InstanceIfInitialized();
    state["currentPerson"] = person ? person->personNum : 0;
    state["prestige"] = person ? person->data.prestigeLevel : 1;
    state["day"] = person ? person->day : 0;
    state["week"] = person ? person->week : 0;
    state["hackWeek"] = weeks ? weeks->HackWeek : 1;
    state["complete"] = person ? person->isComplete : false;
    PassiveEnergy* income = PassiveEnergy::InstanceIfInitialized();
    state["ips"] = income ? income->addEnergy : 0.0;
    MaxBuyManager* buy = MaxBuyManager::InstanceIfInitialized();
    state["buyAmount"] = buy ? buy->GetAmountCap() : 1;
    nlohmann::json unlocked = nlohmann::json::array();
    if (game) {
        for (const Person* p : game->persons) {
            unlocked.push_back(p->isUnlock);
        }
    }
    state["unlocked"] = unlocked;
    nlohmann::json upgrades = nlohmann::json::array();
    PersonUpgrades* levels = PersonUpgrades::InstanceIfInitialized();
    if (levels && person) {
        for (const PersonUpgradeData& u : levels->Current().personUpgradesData) {
            upgrades.push_back({{"name", u.upgradeName},
                                {"level", u.currentLevel},
                                {"cap", u.LevelCap()},
                                {"open", u.isOpen}});
        }
    }
    state["upgrades"] = upgrades;
    state["gameTime"] = world.Time().time;
    state["frame"] = world.Time().frameCount;
    state["paused"] = world.IsPaused();
    state["wallClockMs"] = world.Clock().NowUnixMs();
    return state;
}

}  // namespace qv
