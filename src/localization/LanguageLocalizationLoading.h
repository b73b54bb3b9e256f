#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/View.h"

namespace qv {

// The loading scene's own localizer: the three words of the game's title.
class LanguageLocalizationLoading : public Behaviour {
public:
    std::vector<View*> gameName;  // one view per title word

    void Awake() override;
};

}  // namespace qv
