#include "progression/ProgressionScene.h"

#include "balance/FirebaseParser.h"
#include "core/GameManager.h"
#include "income/PassiveEnergy.h"
#include "localization/TextCatalogue.h"
#include "progression/BabyInfoPanel.h"
#include "progression/BabyPhaseAnimation.h"
#include "progression/BabyPuls.h"
#include "progression/BabyUI.h"
#include "progression/MaxBuyManager.h"
#include "progression/Person.h"
#include "progression/PersonRotation.h"
#include "progression/PersonUpgrades.h"
#include "progression/PersonUpgradesUI.h"
#include "progression/SceneContent.h"
#include "progression/SelectPerson.h"
#include "progression/UnlockPersonPanel.h"
#include "progression/WeekManager.h"

namespace qv {

namespace {

Person& AddPerson(Scene& scene, const PersonSceneData& data, const PersonRotationSettings& rotation) {
    World& world = scene.GetWorld();
    ViewRegistry& views = world.Views();
    const std::string owner = "Person." + data.name;
    // Switched on by the game manager once it has chosen who is in the game.
    SceneObject& object = scene.CreateObject(owner);
    object.SetActive(false);
    Person& person = object.AddComponent<Person>();
    person.personNum = data.personNum;
    person.sceneData = &data;
    person.data.weekRewardsList = data.weekRewardsList;
    person.model = &views.Get(owner, "model");
    person.personClone = &views.Get(owner, "personClone");
    person.babyGo = &views.Get(owner, "babyGo");
    person.model->SetActive(false);
    person.personClone->SetActive(false);
    person.babyGo->SetActive(false);
    person.animator = &views.GetAnimator(owner + "/model");
    person.cloneAnimator = &views.GetAnimator(owner + "/personClone");

    PersonRotation& turn = object.AddComponent<PersonRotation>();
    turn.model = person.model;
    turn.sensitivity = rotation.sensitivity;
    turn.clampMin = rotation.clampRotate[0];
    turn.clampMax = rotation.clampRotate[1];
    turn.IgnoreName = rotation.IgnoreName;
    person.rotation = &turn;
    return person;
}

}  // namespace

void AddProgressionObjects(Scene& scene, const std::filesystem::path& contentDir) {
    World& world = scene.GetWorld();
    ViewRegistry& views = world.Views();
    FirebaseParser* balance = FirebaseParser::Instance();
    // Kept for the whole run: the persons and panels point into it.
    SceneContent& content = world.Statics<SceneContent>();
    content = SceneContent::Load(contentDir / "scene", balance, &TextCatalogue::Current());
    if (balance) {
        balance->newBabySizesData = content.newBabySizesData;
    }

    SceneObject* managerObject = scene.FindObject("GameManager");
    GameManager* game = managerObject ? managerObject->GetComponent<GameManager>() : nullptr;
    if (game) {
        game->persons.clear();
        for (const PersonSceneData& data : content.persons) {
            game->persons.push_back(&AddPerson(scene, data, content.personRotation));
        }
        game->man = &AddPerson(scene, content.man, content.personRotation);
        game->currentPerson = game->persons.front();
    }

    scene.CreateObject("WeekManager").AddComponent<WeekManager>();
    scene.CreateObject("PersonUpgrades").AddComponent<PersonUpgrades>();
    scene.CreateObject("MaxBuyManager").AddComponent<MaxBuyManager>();
    PersonUpgradesUI& list = scene.CreateObject("PersonUpgradesUI").AddComponent<PersonUpgradesUI>();
    list.rowCount = BalanceDatabase::kUpgradeCount;

    SceneObject& babyObject = scene.CreateObject("BabyUI");
    BabyUI& baby = babyObject.AddComponent<BabyUI>();
    baby.babyEmbrionsPhases.assign(content.babyUI.babyEmbrionsPhases.begin(),
                                   content.babyUI.babyEmbrionsPhases.end());
    for (size_t i = 0; i < content.babyUI.babyEmbrions.size(); ++i) {
        const EmbryoModelData& model = content.babyUI.babyEmbrions[i];
        const std::string path = "BabyUI/babyEmbrions/" + std::to_string(i);
        auto& embryo = scene.CreateObject(model.model, &babyObject).AddComponent<BabyPhaseAnimation>();
        embryo.phase = model.phase;
        embryo.model = &views.Get(path);
        embryo.model->sprite = model.model;
        embryo.model->SetActive(false);
        embryo.animator = &views.GetAnimator(path);
        baby.babyEmbrions.push_back(&embryo);
    }
    auto& heart = scene.CreateObject("BabyPuls", &babyObject).AddComponent<BabyPuls>();
    heart.image = &views.Get("BabyUI/babyPuls");
    heart.panel = &views.Get("BabyUI/babyPanel");
    View& levelUp = views.Get("BabyUI/babyLevelUpButton");
    levelUp.RemoveAllListeners();
    levelUp.AddListener([] {
        if (GameManager* g = GameManager::Instance()) {
            g->OnClick_BabyLevelUp();
        }
    });

    BabyInfoPanel& info = scene.CreateObject("BabyInfoPanel").AddComponent<BabyInfoPanel>();
    info.sizeLikeWeekSetting.assign(content.babyInfoPanel.sizeLikeWeekSetting.begin(),
                                    content.babyInfoPanel.sizeLikeWeekSetting.end());
    info.sizesTextData = content.babyInfoPanel.sizesTextData;
    info.infoTextData = content.babyInfoPanel.infoTextData;
    info.sizeLikeSprites = content.babyInfoPanel.sizeLikeImages;

    scene.CreateObject("SelectPerson").AddComponent<SelectPerson>().personCount =
        static_cast<int>(content.persons.size());
    UnlockPersonPanel& unlock = scene.CreateObject("UnlockPersonPanel").AddComponent<UnlockPersonPanel>();
    for (const PersonSceneData& data : content.persons) {
        unlock.personsSprites.push_back(data.sprite);
    }
    unlock.manSprite = content.man.sprite;

    scene.CreateObject("PassiveEnergy").AddComponent<PassiveEnergy>();
}

}  // namespace qv
