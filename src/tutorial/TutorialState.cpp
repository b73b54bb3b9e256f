#include "tutorial/TutorialState.h"

#include "engine/World.h"
#include "rewards/RewardsSaveKeys.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialSaveKeys.h"

namespace qv {

nlohmann::json TutorialStateJson(World& world) {
    const TutorialManager* tutorial = TutorialManager::InstanceIfInitialized();
    if (!tutorial) {
        return nullptr;
    }
    const SaveStore& store = world.Store();
    nlohmann::json keys = nlohmann::json::object();
    for (const SaveKey& key :
         {TutorialSaveKeys::IsTutorDone, TutorialSaveKeys::MaxButtonTutorial,
          TutorialSaveKeys::BabyInfoTutorial, TutorialSaveKeys::RoomOpenTutorial,
          RewardsSaveKeys::AutoClickBooster.tutorial, RewardsSaveKeys::AddEnergyBooster.tutorial,
          RewardsSaveKeys::EnergyX2Booster.tutorial}) {
        keys[std::string(key.Name())] = store.GetInt(key, 0);
    }
    return nlohmann::json{{"step", tutorial->m_currentTutorialID},
                          {"live", tutorial->m_isEnabled},
                          {"showing", TutorialManager::ShowingName(tutorial->OnScreen())},
                          {"control", tutorial->LiveControl()},
                          {"hint", tutorial->hintText ? tutorial->hintText->text : std::string()},
                          {"background", tutorial->m_tutorialBG && tutorial->m_tutorialBG->active},
                          {"waitsForTrigger", tutorial->WaitsForTrigger()},
                          {"keys", keys}};
}

}  // namespace qv
