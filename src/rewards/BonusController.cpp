#include "rewards/BonusController.h"

#include "balance/FirebaseParser.h"
#include "core/GameManager.h"
#include "progression/Person.h"
#include "progression/WeekManager.h"
#include "rewards/RewardsSaveKeys.h"
#include "tutorial/TutorialManager.h"

namespace qv {

namespace {
const RewardsSaveKeys::BoosterKeys& KeysOf(BonusController::BonusType type) {
    switch (type) {
        case BonusController::BonusType::autoClick:
            return RewardsSaveKeys::AutoClickBooster;
        case BonusController::BonusType::energyX2:
            return RewardsSaveKeys::EnergyX2Booster;
        case BonusController::BonusType::addEnergy:
            break;
    }
    return RewardsSaveKeys::AddEnergyBooster;
}
}  // namespace

void BonusController::Initialize() {
    const FirebaseParser& balance = FirebaseParser::Require();
    data = &balance.bonusesData;
}

BonusUI* BonusController::Panel(BonusType bonusType) const {
    switch (bonusType) {
        case BonusType::autoClick:
            return autoClickBonus;
        case BonusType::energyX2:
            return energyX2Bonus;
        case BonusType::addEnergy:
            break;
    }
    return addEnergyBonus;
}

bool BonusController::IsIntroduced(BonusType bonusType) const {
    return m_introduced[static_cast<size_t>(bonusType)];
}

void BonusController::Start() {
    SaveStore& store = world().Store();
    store.InOneChange([&] {
        for (const SaveKey& tried :
             {RewardsSaveKeys::AddEnergyBooster.tried, RewardsSaveKeys::AutoClickBooster.tried,
              RewardsSaveKeys::EnergyX2Booster.tried}) {
            const SaveStore::Type type = store.TypeOf(tried);
            if (type == SaveStore::Type::None) {
                store.SetInt(tried, 0);  // the key exists from the first start on
            } else if (type != SaveStore::Type::Int) {
                world().GetLog().Error(
                    "save key \"" + std::string(tried.Name()) +
                    "\" is not an int; the free try counts as used, the key is left as it is");
            }
        }
    });
    for (BonusUI* panel : {autoClickBonus, addEnergyBonus, energyX2Bonus}) {
        if (!panel) {
            world().GetLog().Error("BonusController: a booster panel is missing from the scene");
            continue;
        }
        panel->Prepare();
    }
}

bool BonusController::MayIntroduce(int week) {
    const WeekManager* weeks = WeekManager::Instance();
    const GameManager* game = GameManager::Instance();
    if (!weeks || !game || game->persons.empty()) {
        return false;
    }
    if (weeks->GetCurrentWeek() >= week || game->persons[0]->data.prestigeLevel > 1) {
        return true;
    }
    for (size_t i = 1; i < game->persons.size() && i <= 4; ++i) {
        if (game->persons[i]->isUnlock) {
            return true;
        }
    }
    return false;
}

void BonusController::Update() {
    if (!data) {
        return;
    }
    // Energy ×2 is looked at first, then add energy, then autoclick, as they were set waiting.
    const std::array<std::pair<BonusType, int>, 3> order{{{BonusType::energyX2, data->weekToShowEnergyX2},
                                                          {BonusType::addEnergy, data->weekToShowAddEnergy},
                                                          {BonusType::autoClick, data->weekToShowAutoClick}}};
    for (const auto& [type, week] : order) {
        if (!IsIntroduced(type) && Panel(type) && MayIntroduce(week)) {
            Introduce(type);
        }
    }
}

void BonusController::Introduce(BonusType bonusType) {
    m_introduced[static_cast<size_t>(bonusType)] = true;
    BonusUI& panel = *Panel(bonusType);
    if (!panel.introduced) {
        panel.LoadBonus();
    }
    // A run or an icon wait that was restored keeps the screen as it was.
    const bool idle = !panel.isRunning && !panel.isHide && !panel.isShowAgain && !panel.isBonusShowing;
    const bool withTutorial = bonusType == BonusType::autoClick  ? data->showAutoClickWithTutor
                              : bonusType == BonusType::energyX2 ? data->showEnergyX2WithTutor
                                                                 : data->showAddEnergyWithTutor;
    // A booster a prize granted already skips its step and is offered by its icon at once.
    const bool stepDone = world().Store().GetInt(KeysOf(bonusType).tutorial, 0) != 0;
    TutorialManager* tutorial = withTutorial && idle && !stepDone ? TutorialManager::Instance() : nullptr;
    if (tutorial) {
        if (bonusType == BonusType::addEnergy) {
            panel.ShowOpenBonusPanelButton();
        }
        // The tutorial's booster step shows the icon (or only the icon, once a prize granted the booster).
        if (bonusType == BonusType::autoClick) {
            tutorial->TryShowAutoclickBoosterTutorial();
        } else if (bonusType == BonusType::energyX2) {
            tutorial->TryShowEnergyX2BoosterTutorial();
        } else {
            tutorial->TryShowAddEnergyBoosterTutorial();
        }
        return;
    }
    if (idle) {
        panel.ShowOpenBonusPanelButton();
    }
    world().Store().SetInt(KeysOf(bonusType).tutorial, 1);
}

void BonusController::AddWorkTime(BonusType bonusType, float time) {
    BonusUI* panel = Panel(bonusType);
    if (!panel) {
        world().GetLog().Error("BonusController: no booster panel to grant a prize to");
        return;
    }
    SaveStore& store = world().Store();
    store.InOneChange([&] {
        store.SetInt(KeysOf(bonusType).tutorial, 1);
        panel->AddWorkTime(time);
    });
}

void BonusController::StartPickBonus() {
    if (m_pick) {
        return;  // one routine
    }
    PickBonus();
}

void BonusController::PickBonus() {
    const int r = world().Rng().Range(0, 10);
    BonusUI* panel = r <= 2 ? autoClickBonus : r <= 6 ? addEnergyBonus : energyX2Bonus;
    if (panel && !panel->isBonusShowing && !panel->isRunning) {
        panel->ShowOpenBonusPanelButton();
    }
    m_pick = CoroutineActions::ExecuteAction(50.0f, [this] {
        m_pick = {};
        PickBonus();
    });
}

}  // namespace qv
