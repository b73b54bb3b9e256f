#include "progression/BabyInfoPanel.h"

#include "balance/FirebaseParser.h"
#include "core/MainData.h"
#include "localization/LanguageLocalizationGame.h"
#include "progression/BabyUI.h"
#include "progression/WeekManager.h"
#include "services/AnalyticsReporter.h"
#include "tutorial/TutorialSaveKeys.h"
#include "ui/UIManager.h"

namespace qv {

void BabyInfoPanel::Initialize() {
    ViewRegistry& views = world().Views();
    panel = &views.Get(kOwner, "panel");
    weightText = &views.Get(kOwner, "weightText");
    heightText = &views.Get(kOwner, "heightText");
    currentWeekNumText = &views.Get(kOwner, "currentWeekNumText");
    infoText = &views.Get(kOwner, "infoText");
    sizeLikeText = &views.Get(kOwner, "sizeLikeText");
    partsInfo = &views.Get(kOwner, "partsInfo");
    particles = &views.Get(kOwner, "particles");
    closeButton = &views.Get(kOwner, "closeButton");
    infoButton = &views.Get(kOwner, "infoButton");
    sizeLikeImages.clear();
    for (size_t i = 0; i < sizeLikeSprites.size(); ++i) {
        View& image = views.Get(kOwner, "sizeLikeImages", static_cast<int>(i));
        image.sprite = sizeLikeSprites[i];
        image.SetActive(false);
        sizeLikeImages.push_back(&image);
    }
    particles->SetActive(false);

    m_gate = PanelGate{closeButton, infoButton};
    m_gate.Close();
    closeButton->RemoveAllListeners();
    closeButton->AddListener([this] {
        if (m_gate.IsOpen()) {
            ClosePanel();
        }
    });
    infoButton->RemoveAllListeners();
    infoButton->AddListener([this] {
        if (m_gate.IsOpen()) {
            ToggleInfo();
        }
    });
}

void BabyInfoPanel::OpenPanel() {
    m_gate.Open();
    panel->SetBool("IsOpen", true);
    panelIsOpen = true;
    UIManager::PanelIsOpen(true);
    world().Store().SetInt(TutorialSaveKeys::BabyInfoTutorial, 1);
    if (!infoText->GetBool("IsOpen")) {
        infoText->SetBool("IsOpen", true);
    }
    AnalyticsReporter::Report("baby_panel_info_open", MainData::GetStandartParameters());
    particles->SetActive(true);
    particles->SetTrigger("IsPlay");
    UpdateInfo();
}

void BabyInfoPanel::UpdateInfo() {
    WeekManager* weeks = WeekManager::Instance();
    FirebaseParser* balance = FirebaseParser::Instance();
    if (!weeks || !balance) {
        return;
    }
    const int w = weeks->GetCurrentWeek();
    const size_t i = static_cast<size_t>(w - 1);
    const NewBabySizesData& sizes = balance->newBabySizesData;
    if (i < sizes.weightList.size() && i < sizes.lengthList.size()) {
        weightText->SetText(BabyUI::MassText(sizes.weightList[i]));
        heightText->SetText(BabyUI::FloatText(sizes.lengthList[i]));
    }
    currentWeekNumText->SetText(std::to_string(w));
    if (i < infoTextData.size()) {
        infoText->SetText(LLG::Get(infoTextData[i]));
    }
    const int s = i < sizeLikeWeekSetting.size() ? sizeLikeWeekSetting[i] : 0;
    if (s >= 1 && static_cast<size_t>(s) <= sizesTextData.size()) {
        sizeLikeText->SetText(LLG::Get(sizesTextData[static_cast<size_t>(s - 1)]));
    }
    for (size_t k = 0; k < sizeLikeImages.size(); ++k) {
        sizeLikeImages[k]->SetActive(static_cast<int>(k) + 1 == s);
    }
}

void BabyInfoPanel::ClosePanel() {
    if (!panelIsOpen) {
        return;
    }
    m_gate.Close();
    partsInfo->SetActive(false);
    panel->SetBool("IsOpen", false);
    panelIsOpen = false;
    UIManager::PanelIsOpen(false);
    particles->SetActive(false);
}

void BabyInfoPanel::ToggleInfo() {
    infoText->SetBool("IsOpen", !infoText->GetBool("IsOpen"));
}

}  // namespace qv
