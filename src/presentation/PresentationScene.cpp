#include "presentation/PresentationScene.h"

#include <array>
#include <string>
#include <string_view>

#include "core/GameManager.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "presentation/AnimatorBehaviour.h"
#include "presentation/BabyNameTag.h"
#include "presentation/ChildAnimatorBehaviour.h"
#include "presentation/EffectsCoffeeManager.h"
#include "presentation/PersonClone.h"
#include "presentation/PresentationViews.h"
#include "progression/Person.h"
#include "rooms/RoomKidsManager.h"

namespace qv {

namespace {

void AnimatePerson(Person& person) {
    SceneObject* object = person.gameObject();
    if (!object || !person.animator) {
        return;
    }
    AnimatorBehaviour& model = object->AddComponent<AnimatorBehaviour>();
    model.Attach(*person.animator, person.model);
    person.animatorBehaviour = &model;
    if (person.cloneAnimator) {
        SceneObject& copy = object->GetScene().CreateObject("PersonClone", object);
        PersonClone& clone = copy.AddComponent<PersonClone>();
        clone.person = &person;
        AnimatorBehaviour& cloneLogic = copy.AddComponent<AnimatorBehaviour>();
        cloneLogic.Attach(*person.cloneAnimator, person.personClone);
        clone.animatorBehaviour = &cloneLogic;
        person.cloneAnimatorBehaviour = &cloneLogic;
    }
}

// A reward burst that plays when `playView` fires, flying to the counter's icon at (x, y) in `flight`
// seconds.
void AddBurst(Scene& scene, std::string_view owner, View& playView, float x, float y, float flight) {
    EffectsCoffeeManager& burst = scene.CreateObject(std::string(owner)).AddComponent<EffectsCoffeeManager>();
    burst.owner = std::string(owner);
    burst.playView = &playView;
    burst.target = {x, y, 0.0f};
    burst.flightSeconds = flight;
}

}  // namespace

void AddPresentationObjects(Scene& scene) {
    SceneObject* managerObject = scene.FindObject("GameManager");
    GameManager* game = managerObject ? managerObject->GetComponent<GameManager>() : nullptr;
    if (game) {
        for (Person* person : game->persons) {
            AnimatePerson(*person);
        }
        if (game->man) {
            AnimatePerson(*game->man);
        }
    }

    ViewRegistry& views = scene.GetWorld().Views();
    BabyNameTag& tag = scene.CreateObject("BabyNameTag").AddComponent<BabyNameTag>();
    tag.nameText = &views.Get(PresentationViews::kBabyName);
    tag.nameText->SetActive(false);

    // The counters update 1 s (energy) and 0.9 s (diamonds) after the credit: the sparks arrive then.
    const float aim = EffectsCoffeeManager::kAimDelay;
    AddBurst(scene, PresentationViews::kEnergyBurst, views.Get(PresentationViews::kEnergyPlay),
             PresentationViews::kEnergyIconX, PresentationViews::kEnergyIconY, 1.0f - aim);
    AddBurst(scene, PresentationViews::kDiamondBurst, views.Get(PresentationViews::kDiamondPlay),
             PresentationViews::kDiamondIconX, PresentationViews::kDiamondIconY, 0.9f - aim);

    SceneObject* kidsObject = scene.FindObject("RoomKidsManager");
    RoomKidsManager* kids = kidsObject ? kidsObject->GetComponent<RoomKidsManager>() : nullptr;
    if (!kids) {
        return;
    }
    using Size = ChildAnimatorBehaviour::Size;
    SceneObject& figures = scene.CreateObject("ChildrenFigures");
    for (const RoomKidsManager::KidsData& data : kids->m_data) {
        const std::array<std::pair<View*, Size>, 6> shown = {{{data.m_bedGirl, Size::Little},
                                                              {data.m_bedBoy, Size::Little},
                                                              {data.m_chairGirl, Size::Big},
                                                              {data.m_chairBoy, Size::Big},
                                                              {data.m_bigGirl, Size::VeryBig},
                                                              {data.m_bigBoy, Size::VeryBig}}};
        for (const auto& [view, size] : shown) {
            if (view) {
                figures.AddComponent<ChildAnimatorBehaviour>().InitAnimator(views.GetAnimator(view->Path()),
                                                                            *view, size);
            }
        }
    }
}

}  // namespace qv
