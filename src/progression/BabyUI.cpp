#include "progression/BabyUI.h"

#include "progression/Person.h"

#include <fmt/format.h>

#include "core/CoroutineActions.h"
#include "core/GameManager.h"
#include "localization/LanguageLocalizationBase.h"
#include "localization/LanguageLocalizationGame.h"
#include "platform/NumberFormat.h"
#include "progression/BabyPhaseAnimation.h"
#include "ui/UIManager.h"

namespace qv {

std::string BabyUI::FloatText(float value) {
    std::string text = fmt::format("{}", value);
    const std::string half = NumberFormat::Format(0.5, 1, NumberLanguage());
    const char separator = half.size() == 3 ? half[1] : '.';
    for (char& c : text) {
        if (c == '.') {
            c = separator;
        }
    }
    return text;
}

std::string BabyUI::MassText(float grams) {
    return grams < 1.0f ? std::string("<1") : FloatText(grams);
}

void BabyUI::Initialize() {
    ViewRegistry& views = world().Views();
    babyHeightText = &views.Get(kOwner, "babyHeightText");
    babyMassText = &views.Get(kOwner, "babyMassText");
    babyPanel = &views.Get(kOwner, "babyPanel");
    newBabyPanel = &views.Get(kOwner, "newBabyPanel");
    completePanel = &views.Get(kOwner, "completePanel");
}

void BabyUI::RefreshInfo(int _weekNum, float _height, float _mass) {
    babyMassText->SetText(ReplacePlaceholder(LLG::Get("babySize.gram"), MassText(_mass)));
    babyHeightText->SetText(ReplacePlaceholder(LLG::Get("babySize.mm"), FloatText(_height)));
    const int phase = _weekNum >= 0 && static_cast<size_t>(_weekNum) < babyEmbrionsPhases.size()
                          ? babyEmbrionsPhases[static_cast<size_t>(_weekNum)]
                          : -1;
    for (size_t i = 0; i < babyEmbrions.size(); ++i) {
        const bool show = static_cast<int>(i) == phase;
        BabyPhaseAnimation* embryo = babyEmbrions[i];
        const bool wasShown = embryo->model->active;
        embryo->model->SetActive(show);
        if (show && !wasShown) {
            embryo->OnEnable();
        }
    }
}

void BabyUI::NewBabyShow() {
    babyPanel->SetActive(false);
    newBabyPanel->SetActive(true);
    CoroutineActions::ExecuteAction(0.1f, [] {
        // The next baby may have started within the delay; then there is nothing to offer.
        GameManager* game = GameManager::Instance();
        if (!game || !game->currentPerson || !game->currentPerson->isComplete) {
            return;
        }
        if (UIManager* ui = UIManager::Instance()) {
            ui->ShowOfferRestartPanel();
        }
    });
}

void BabyUI::NotNewBabyShow() {
    babyPanel->SetActive(true);
    completePanel->SetActive(false);
    newBabyPanel->SetActive(false);
}

void BabyUI::BabyLevelUpButtonOn() {
    NotNewBabyShow();
}

}  // namespace qv
