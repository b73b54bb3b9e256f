#include "core/GameManager.h"

#include "core/MainData.h"
#include "core/Utility.h"
#include "services/AnalyticsReporter.h"
#include "ui/UIManager.h"

namespace qv {

void GameManager::Initialize() {
    if (isInitialized) {
        return;
    }
    isInitialized = true;
    enabled = false;  // the per-frame report starts once initialisation is through
    SaveStore& store = world().Store();
    MainData* data = MainData::Instance();
    m_energyTimer = kEnergyReportSeconds;
    m_oldEnergy = data ? data->energy : 0.0;

    isVibration = store.GetInt("isVibration", 1) == 1;
    UIManager* ui = UIManager::Instance();
    if (ui) {
        ui->ActivateVibrationSprite(isVibration);
        ui->UpdateStartEnergy(MainData::LoadBalance("energy"));
        ui->UpdateStartDiamonds(MainData::LoadBalance("diamonds"));
    }
    AnalyticsReporter::ReportSuite("start_game");
    // The app-instance token is only acknowledged; nothing uses it.
    world().GetLog().Write("App instance token received");

    if (startWithMoney && data) {
        data->AddEnergy(9e17, true, false);
    }
    PersonsSetup();
    enabled = true;
}

void GameManager::PersonsSetup() { m_currentPersonNumber = world().Store().GetInt("CurrentPerson", 0); }

void GameManager::Update() {
    m_energyTimer -= world().Time().deltaTime;
    if (m_energyTimer >= 0.0f) {
        return;
    }
    MainData* data = MainData::Instance();
    double energy = data ? data->energy : 0.0;
    AnalyticsReporter::Report("energy_earned", MainData::Combine({MainData::GetStandartParameters(),
                                                                  MainData::TapsCount(m_tapsCount),
                                                                  MainData::EnergyPlus(energy - m_oldEnergy)}));
    m_oldEnergy = energy;
    m_tapsCount = 0;
    m_energyTimer = kEnergyReportSeconds;
}

void GameManager::OnClick_CreateEnergy() {
    MainData* data = MainData::Instance();
    if (!data) {
        return;
    }
    data->AddEnergy(data->CreateEnergy(), true, false);
    if (UIManager* ui = UIManager::Instance()) {
        double gain = data->CreateEnergy() * MainData::EnergyMultiplier();
        ui->CreateEnergyShowText(Utility::FormatK(gain).value_or(""));
    }
}

void GameManager::OnClick_ChangeVibrationState() {
    isVibration = !isVibration;
    world().Store().SetInt("isVibration", isVibration ? 1 : 0);
    if (UIManager* ui = UIManager::Instance()) {
        ui->ActivateVibrationSprite(isVibration);
    }
    AnalyticsReporter::Report("vibro_button",
                              MainData::Combine({MainData::GetStandartParameters(), MainData::VibroEnabled(isVibration)}));
    world().GetHaptics().Play(HapticStrength::Medium);
}

}  // namespace qv
