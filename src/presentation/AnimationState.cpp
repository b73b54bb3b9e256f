/*
 * Builds a JSON snapshot of the current woman's animation from the live objects. It takes the
 * states of her model and copy, the belly parameter and the flags of her animation logic, then
 * adds an entry for each child figure in view. Without a game, a current person or her animator
 * the result is JSON null.
 */
#include "presentation/AnimationState.h"

#include "core/GameManager.h"
#include "engine/World.h"
#include "presentation/AnimatorBehaviour.h"
#include "progression/Person.h"
#include "rooms/RoomKidsManager.h"

namespace qv {

nlohmann::json AnimationStateJson() {
    GameManager* game = GameManager::InstanceIfInitialized();
    Person* person = game ? game->currentPerson : nullptr;
    if (!person || !person->animator) {
        return nullptr;
    }
    nlohmann::json state;
    state["state"] = person->animator->CurrentState();
    state["copy"] = person->cloneAnimator ? person->cloneAnimator->CurrentState() : "";
    state["bellySize"] = person->animator->GetFloat(AnimatorBehaviour::kBellySize);
    const AnimatorBehaviour* logic = person->animatorBehaviour;
    // The queued value stays set after its animation has started, so the flag decides; 0 means
    // none is waiting.
    state["special"] =
        logic && logic->IsSpecialAnimation() ? static_cast<int>(logic->QueuedSpecialAnimation()) : 0;
    state["withChild"] = logic && logic->IsCompleteAnimation();
    nlohmann::json children = nlohmann::json::object();
    RoomKidsManager* kids = RoomKidsManager::InstanceIfInitialized();
    // The negative test comes before the cast, which would turn -1 into a huge index.
    if (kids && person->personNum >= 0 && static_cast<size_t>(person->personNum) < kids->m_data.size()) {
        const RoomKidsManager::KidsData& d = kids->m_data[static_cast<size_t>(person->personNum)];
        const std::pair<const char*, View*> figures[] = {
            {"m_bedGirl", d.m_bedGirl},   {"m_bedBoy", d.m_bedBoy},   {"m_chairGirl", d.m_chairGirl},
            {"m_chairBoy", d.m_chairBoy}, {"m_bigGirl", d.m_bigGirl}, {"m_bigBoy", d.m_bigBoy}};
        for (const auto& [name, view] : figures) {
            // Hidden figures are left out; a shown one without an animator gets an empty string.
            if (view && view->active) {
                const Animator* a = person->world().Views().FindAnimator(view->Path());
                children[name] = a ? a->CurrentState() : "";
            }
        }
    }
    state["children"] = children;
    return state;
}

}  // namespace qv
