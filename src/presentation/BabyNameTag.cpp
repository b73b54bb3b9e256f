/*
 * Polls the current woman at a fixed interval and copies her newborn's stored name and sex to a
 * text view. Until her pregnancy is complete the name stays empty, which hides the view.
 */
#include "presentation/BabyNameTag.h"

#include <string>

#include "core/GameManager.h"
#include "engine/World.h"
#include "presentation/PresentationViews.h"
#include "progression/Person.h"

namespace qv {

void BabyNameTag::Update() {
    // Unscaled time keeps the interval independent of the game's time scale.
    const double now = world().Time().unscaledTime;
    if (now < m_next) {
        return;
    }
    m_next = now + kIntervalSeconds;
    Refresh();
}

void BabyNameTag::Refresh() {
    if (!nameText) {
        return;
    }
    GameManager* game = GameManager::InstanceIfInitialized();
    const Person* person = game ? game->currentPerson : nullptr;
    std::string name;
    if (person && person->isComplete) {
        name = world().Store().GetString(Person::NameKey(person->personNum, person->data.prestigeLevel));
    }
    nameText->SetText(name);
    nameText->SetActive(!name.empty());
    nameText->SetBool(PresentationViews::kIsBoy, person && person->IsBabyGenderBoy());
}

}  // namespace qv
