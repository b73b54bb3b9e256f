#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "balance/FirebaseParser.h"
#include "core/CoroutineActions.h"
#include "core/MainData.h"
#include "localization/LanguageLocalizationBase.h"
#include "localization/LanguageLocalizationGame.h"
#include "localization/TextCatalogue.h"
#include "rewards/MyIronSource.h"
#include "rewards/ShowAds.h"
#include "support/TestWorld.h"
#include "upgrades/GeneralUpgrades.h"
#include "upgrades/GeneralUpgradesUI.h"
#include "upgrades/GroupsUpgrades.h"
#include "upgrades/GroupsUpgradesOnOffUI.h"
#include "upgrades/GroupsUpgradesUI.h"

namespace qv::test {

// A game scene with the upgrade managers, their panel rows and hand-made balance records, in English.
struct UpgradesScene {
    GeneralUpgradesData general;
    std::array<GroupUpgradeData, 4> groups;
    // Adds the ad managers, in the mode without an ad service that grants every video at once.
    bool withAds = false;

    // Round factors keep the products exact enough to compare step by step.
    UpgradesScene() {
        general.tapBasePrice = 1000;
        general.tapCoef = 2.0f;
        general.tapMaxLvl = 60;
        general.tapBaseValue = 100;
        general.tapCoefValue = 1.5f;
        general.tapAdsEnable = true;
        general.tapBeginAdsLevel = 5;
        general.tapStepAdsLevel = 10;
        general.tapAdsCoefValue = 3.0f;
        general.offlineTimeBasePrice = 20000;
        general.offlineTimeCoef = 2.0f;
        general.offlineTimeMaxLvl = 24;
        general.offlineTimeLimitBase = 60;
        general.offlineTimeLimitCoef = 1.5f;
        general.offlineTimeAdsEnable = true;
        general.offlineTimeBeginAdsLevel = 5;
        general.offlineTimeStepAdsLevel = 10;
        general.offlineTimeAdsCoefValue = 3.0f;
        general.bonusInMinBase = 20000;
        general.bonusInMinCoef = 2.0f;
        general.bonusInMinMaxLvl = 24;
        general.bonusInMinProc = 10;
        general.bonusInMinProcCoef = 1.5f;
        general.bonusInMinAdsEnable = true;
        general.bonusInMinBeginAdsLevel = 5;
        general.bonusInMinStepAdsLevel = 10;
        general.bonusInMinAdsCoefValue = 3.0f;
        for (int i = 0; i < 4; ++i) {
            groups[static_cast<size_t>(i)] = {5000.0 * (i + 1), 2.0f, 30, 10.0f, 1.5f, 5 + i};
        }
    }

    // Builds the scene "Game" and wakes it.
    void Load(TestWorld& world) {
        World& w = world.world();
        w.GetDevice().SetSystemLanguage("en_US.UTF-8");
        LanguageLocalizationBase::ForceForThisRun(Language::English);
        TextCatalogue::Current().LoadFromDirectory(std::filesystem::path(QV_CONTENT_DIR) / "texts");
        w.RegisterScene("Game", [this](Scene& scene) {
            World& sw = scene.GetWorld();
            scene.CreateObject("CoroutineActions").AddComponent<CoroutineActions>();
            auto& parser = scene.CreateObject("FirebaseParser").AddComponent<FirebaseParser>();
            parser.generalUpgradesData = general;
            parser.groupsUpgradesDatas = groups;
            TextData minutes;
            minutes.text = &sw.Views().Get("GeneralUpgradesUI/offlineTimeCurrentValueText");
            scene.CreateObject("LanguageLocalizationGame")
                .AddComponent<LanguageLocalizationGame>()
                .SetBindings({{"global.min", minutes}});
            scene.CreateObject("MainData").AddComponent<MainData>();
            if (withAds) {
                scene.CreateObject("ShowAds").AddComponent<ShowAds>();
                scene.CreateObject("MyIronSource").AddComponent<MyIronSource>().isEditor = true;
            }
            scene.CreateObject("GeneralUpgrades").AddComponent<GeneralUpgrades>();
            scene.CreateObject("GroupsUpgrades").AddComponent<GroupsUpgrades>();
            scene.CreateObject("GeneralUpgradesUI").AddComponent<GeneralUpgradesUI>();
            SceneObject& groupRows = scene.CreateObject("GroupsUpgradesUI");
            groupRows.AddComponent<GroupsUpgradesUI>();
            groupRows.AddComponent<GroupsUpgradesOnOffUI>();
        });
        w.LoadSceneNow("Game");
    }
};

}  // namespace qv::test
