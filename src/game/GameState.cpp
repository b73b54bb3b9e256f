#include "game/GameState.h"

#include <algorithm>

#include "core/CoroutineActions.h"
#include "core/GameManager.h"
#include "core/MainData.h"
#include "income/PassiveEnergy.h"
#include "presentation/AnimationState.h"
#include "progression/MaxBuyManager.h"
#include "progression/Person.h"
#include "progression/PersonUpgrades.h"
#include "progression/WeekManager.h"
#include "rewards/AddDiamondsBooster.h"
#include "rewards/AutoclickScript.h"
#include "rewards/BonusController.h"
#include "rewards/BonusUI.h"
#include "rewards/DailyRewardManager.h"
#include "rewards/EnergyX2Script.h"
#include "rewards/GiftRewardManager.h"
#include "rewards/RewardsSaveKeys.h"
#include "rewards/RouletteManager.h"
#include "rooms/DecorState.h"
#include "tutorial/TutorialState.h"
#include "ui/SettingsScene.h"
#include "ui/UIManager.h"

namespace qv {

namespace {

// Each booster and the diamonds offer: icon on screen, effect running, what is left, the next step, and
// whether the free first try was used.
nlohmann::json BoostersJson(World& world) {
    nlohmann::json boosters = nlohmann::json::object();
    const BonusController* controller = BonusController::InstanceIfInitialized();
    const SaveStore& store = world.Store();
    if (controller) {
        const AutoclickScript* autoclick = AutoclickScript::InstanceIfInitialized();
        const EnergyX2Script* x2 = EnergyX2Script::InstanceIfInitialized();
        const std::pair<const char*, const BonusUI*> panels[] = {{"autoClick", controller->autoClickBonus},
                                                                 {"energyX2", controller->energyX2Bonus},
                                                                 {"addEnergy", controller->addEnergyBonus}};
        for (const auto& [name, panel] : panels) {
            if (!panel) {
                continue;
            }
            bool running = false;
            double remaining = 0.0;
            if (panel->bonusType == BonusUI::BonusType::AutoClick && autoclick && autoclick->isWork) {
                running = true;
                remaining = autoclick->m_duration - autoclick->timer;
            } else if (panel->bonusType == BonusUI::BonusType::EnergyX2 && x2 && x2->isWork) {
                running = true;
                remaining = x2->m_duration - x2->timer;
            }
            boosters[name] = {{"offered", panel->openBonusPanelButton->GetBool("IsShow")},
                              {"running", running},
                              {"remainingSeconds", std::max(0.0, remaining)},
                              {"step", panel->stepNum},
                              {"tried", store.GetInt(BonusUI::Keys(panel->bonusType).tried, 0) != 0}};
        }
    }
    if (const AddDiamondsBooster* offer = world.FindObjectOfType<AddDiamondsBooster>()) {
        boosters["diamonds"] = {{"offered", offer->openBonusPanelButton->GetBool("IsShow")},
                                {"tried", store.GetInt(RewardsSaveKeys::AddDiamondsTried, 0) != 0}};
    }
    return boosters;
}

}  // namespace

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
        const auto& list = levels->Current().personUpgradesData;
        const auto& states = levels->CurrentState().upgrades;
        for (size_t t = 0; t < list.size() && t < states.size(); ++t) {
            upgrades.push_back({{"name", list[t].upgradeName},
                                {"level", states[t].currentLevel},
                                {"cap", list[t].LevelCap()},
                                {"open", states[t].isOpen}});
        }
    }
    state["upgrades"] = upgrades;
    state["boosters"] = BoostersJson(world);
    state["settings"] = SettingsStateJson(world);
    state["tutorial"] = TutorialStateJson(world);
    state["decor"] = DecorStateJson();
    state["animation"] = AnimationStateJson();
    DailyRewardManager* daily = DailyRewardManager::InstanceIfInitialized();
    state["daily"] = daily ? daily->StateJson() : nlohmann::json::object();
    GiftRewardManager* gifts = GiftRewardManager::InstanceIfInitialized();
    state["gifts"] = gifts ? gifts->StateJson() : nlohmann::json::object();
    RouletteManager* roulette = RouletteManager::InstanceIfInitialized();
    state["roulette"] = roulette ? roulette->StateJson() : nlohmann::json(nullptr);
    state["gameTime"] = world.Time().time;
    state["frame"] = world.Time().frameCount;
    state["paused"] = world.IsPaused();
    state["wallClockMs"] = world.Clock().NowUnixMs();
    return state;
}

}  // namespace qv
