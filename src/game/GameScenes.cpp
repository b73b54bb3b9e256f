/*
 * Builds the objects of the loading and the game scene and takes a world from the first to the
 * second. StartGame loads the texts, registers a builder for each scene and loads "Loading";
 * RunUntilGameScene then steps a GameBoot until the game scene is in, the consent screen needs an
 * answer or time runs out. AcceptConsent gives that answer in place of a player, after which the
 * caller can run the boot again. Inside a scene, components are wired to each other by plain
 * pointers, so what is pointed at is created first.
 */
#include "game/GameScenes.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "balance/FirebaseParser.h"
#include "balance/RemoteConfigParser.h"
#include "core/CoroutineActions.h"
#include "core/GameManager.h"
#include "core/LifetimeStats.h"
#include "core/LoadData.h"
#include "core/LoadingManager.h"
#include "core/MainData.h"
#include "core/SaveBackupScheduler.h"
#include "game/GameBoot.h"
#include "game/SaveTransferUI.h"
#include "income/OfflineBonus.h"
#include "income/StatisticsUI.h"
#include "income/TimeManager.h"
#include "localization/LanguageLocalizationGame.h"
#include "localization/LanguageLocalizationLoading.h"
#include "localization/TextCatalogue.h"
#include "presentation/PresentationScene.h"
#include "progression/ProgressionScene.h"
#include "rewards/AddDiamondsBooster.h"
#include "rewards/AddEnergyBonusScript.h"
#include "rewards/AutoclickScript.h"
#include "rewards/BonusController.h"
#include "rewards/BonusUI.h"
#include "rewards/CongratulationsPanel.h"
#include "rewards/DailyRewardManager.h"
#include "rewards/DailyRewardPanel.h"
#include "rewards/EnergyX2Script.h"
#include "rewards/GiftRewardManager.h"
#include "rewards/GiftRewardPanel.h"
#include "rewards/InterstitialAdTimer.h"
#include "rewards/MyIronSource.h"
#include "rewards/RewardPanel.h"
#include "rewards/RouletteManager.h"
#include "rewards/ShowAds.h"
#include "rooms/RoomsScene.h"
#include "services/AnalyticsScene.h"
#include "services/GDPRManager.h"
#include "services/RemoteConfigManager.h"
#include "tutorial/TutorialScene.h"
#include "ui/SettingsScene.h"
#include "ui/UIManager.h"
#include "upgrades/GeneralUpgrades.h"
#include "upgrades/GeneralUpgradesUI.h"
#include "upgrades/GroupsUpgrades.h"
#include "upgrades/GroupsUpgradesOnOffUI.h"
#include "upgrades/GroupsUpgradesUI.h"

namespace qv {

namespace {

// How fast the HUD counters catch up with the balance (fraction of the gap per second).
constexpr float kCounterSpeed = 10.0f;

void BuildLoadingScene(Scene& scene, const GameOptions& options) {
    World& world = scene.GetWorld();
    SceneObject& coroutines = scene.CreateObject("CoroutineActions");
    coroutines.AddComponent<CoroutineActions>();
    // Kept across the change of scene, like the balance data below, while the other objects here
    // belong to the loading scene.
    world.DontDestroyOnLoad(coroutines);

    SceneObject& balance = scene.CreateObject("FirebaseParser");
    balance.AddComponent<FirebaseParser>().LoadFromDirectory(std::filesystem::path(options.contentDir) /
                                                             "balance");
    world.DontDestroyOnLoad(balance);

    auto& title =
        scene.CreateObject("LanguageLocalizationLoading").AddComponent<LanguageLocalizationLoading>();
    // The title is spread over three views, numbered 0 to 2. The component keeps their addresses,
    // so the registry must not move a view while the title is in use.
    for (int i = 0; i < 3; ++i) {
        title.gameName.push_back(&world.Views().Get("LanguageLocalizationLoading", "gameName", i));
    }

    scene.CreateObject("RemoteConfigManager").AddComponent<RemoteConfigManager>();

    SceneObject& afterGdpr = scene.CreateObject("AfterGDPRCheck");
    // Switched off before the child is added, so the config parser is under an inactive parent
    // from its first moment. The loading manager gets a pointer to this parent below.
    afterGdpr.SetActive(false);
    scene.CreateObject("RemoteConfigParser", &afterGdpr).AddComponent<RemoteConfigParser>();

    SceneObject& collector = scene.CreateObject("Collector");
    SceneObject& loadingObject = scene.CreateObject("LoadingManager");
    loadingObject.SetActive(false);  // until the consent screen lets it go
    auto& loading = loadingObject.AddComponent<LoadingManager>();
    // The fields are filled while the object is inactive, and the consent screen gets hold of it
    // only at the end, so nothing can let the manager go half wired.
    loading.afterGDPRCheck = &afterGdpr;
    loading.collector = &collector;
    loading.progressBar = &world.Views().Get("LoadingManager", "progressBar");
    loading.progressBar->fill = 0.0f;
    AddConsentScreen(scene, loadingObject);
}

// The boosters' effects, their three panels and the diamonds offer.
void AddBoosterObjects(Scene& scene) {
    ViewRegistry& views = scene.GetWorld().Views();
    scene.CreateObject("AutoclickScript").AddComponent<AutoclickScript>();
    scene.CreateObject(EnergyX2Script::kOwner).AddComponent<EnergyX2Script>().Bind(views);
    scene.CreateObject("AddEnergyBonusScript").AddComponent<AddEnergyBonusScript>();
    // Makes one panel per booster. The type decides both the owner name of the object and the
    // views it binds to, so the two cannot disagree.
    auto panel = [&](BonusUI::BonusType type) {
        auto& bonus = scene.CreateObject(BonusUI::OwnerName(type)).AddComponent<BonusUI>();
        bonus.Bind(views, type);
        return &bonus;
    };
    BonusUI* autoClick = panel(BonusUI::BonusType::AutoClick);
    BonusUI* addEnergy = panel(BonusUI::BonusType::AddEnergy);
    BonusUI* energyX2 = panel(BonusUI::BonusType::EnergyX2);
    // Created after the three panels because it needs their addresses.
    auto& controller = scene.CreateObject("BonusController").AddComponent<BonusController>();
    controller.autoClickBonus = autoClick;
    controller.addEnergyBonus = addEnergy;
    controller.energyX2Bonus = energyX2;
    scene.CreateObject(AddDiamondsBooster::kOwner).AddComponent<AddDiamondsBooster>().Bind(views);
}

// The daily calendar and the gift chain, their panels and their icons on the hub.
void AddDailyAndGiftObjects(Scene& scene, UIManager& ui, bool opensAtUnlock) {
    // Each panel goes to two places: to the UIManager and to the manager that runs it. The single
    // opensAtUnlock flag is copied to both managers, so calendar and gift chain open by themselves
    // together or not at all.
    ViewRegistry& views = scene.GetWorld().Views();
    auto& daily = scene.CreateObject(DailyRewardPanel::kOwner).AddComponent<DailyRewardPanel>();
    daily.Bind(views);
    ui.dailyRewardPanel = &daily;
    auto& calendar = scene.CreateObject("DailyRewardManager").AddComponent<DailyRewardManager>();
    calendar.panel = &daily;
    calendar.opensAtUnlock = opensAtUnlock;
    auto& gifts = scene.CreateObject(GiftRewardPanel::kOwner).AddComponent<GiftRewardPanel>();
    gifts.Bind(views);
    ui.giftRewardPanel = &gifts;
    auto& chain = scene.CreateObject("GiftRewardManager").AddComponent<GiftRewardManager>();
    chain.panel = &gifts;
    chain.opensAtUnlock = opensAtUnlock;
}

// Creates every object of the game scene in one pass. The panels follow the UIManager because
// their pointers are stored in it as they are made.
void BuildGameScene(Scene& scene, const GameOptions& options) {
    World& world = scene.GetWorld();
    scene.CreateObject("LanguageLocalizationGame")
        .AddComponent<LanguageLocalizationGame>()
        .SetBindings(LanguageLocalizationGame::ReadBindings(
            std::filesystem::path(options.contentDir) / "texts" / "bindings.json", world.Views()));
    scene.CreateObject("MainData").AddComponent<MainData>();
    scene.CreateObject("LoadData").AddComponent<LoadData>();
    scene.CreateObject("GroupsUpgrades").AddComponent<GroupsUpgrades>();
    // This reference is used up to the daily and gift objects near the end, so creating more
    // objects and components must not move this one in memory.
    UIManager& ui = scene.CreateObject("UIManager").AddComponent<UIManager>();
    ui.animSpeed = kCounterSpeed;
    // The same component serves three rewards. The type is set before Bind, and the owner name
    // derived from it selects the views, so a new reward needs its own type and name.
    auto rewardPanel = [&](RewardPanel::RewardType type) {
        auto& panel = scene.CreateObject(RewardPanel::OwnerName(type)).AddComponent<RewardPanel>();
        panel.rewardType = type;
        panel.Bind(world.Views(), RewardPanel::OwnerName(type));
        return &panel;
    };
    ui.nextWeekRewardPanel = rewardPanel(RewardPanel::RewardType::NextWeek);
    ui.offlineRewardPanel = rewardPanel(RewardPanel::RewardType::Offline);
    ui.roomRewardPanel = rewardPanel(RewardPanel::RewardType::DiamondsReward);
    auto& naming = scene.CreateObject(CongratulationsPanel::kOwner).AddComponent<CongratulationsPanel>();
    naming.Bind(world.Views());
    ui.congratulationsPanel = &naming;
    scene.CreateObject(OfferRestartPanel::kOwner).AddComponent<OfferRestartPanel>().Bind(world.Views());
    scene.CreateObject("GameManager").AddComponent<GameManager>();
    AddProgressionObjects(scene, options.contentDir);
    AddRoomObjects(scene, options.contentDir);
    AddPresentationObjects(scene);
    scene.CreateObject("ShowAds").AddComponent<ShowAds>();
    scene.CreateObject("MyIronSource").AddComponent<MyIronSource>();
    AddAnalyticsObjects(scene);
    scene.CreateObject("InterstitialAdTimer").AddComponent<InterstitialAdTimer>();
    AddBoosterObjects(scene);
    scene.CreateObject("GeneralUpgrades").AddComponent<GeneralUpgrades>();
    scene.CreateObject("GeneralUpgradesUI").AddComponent<GeneralUpgradesUI>();
    // Both components share one object, so switching that object off would affect them together.
    SceneObject& groupRows = scene.CreateObject("GroupsUpgradesUI");
    groupRows.AddComponent<GroupsUpgradesOnOffUI>();
    groupRows.AddComponent<GroupsUpgradesUI>();
    scene.CreateObject("TimeManager").AddComponent<TimeManager>();
    scene.CreateObject("OfflineBonus").AddComponent<OfflineBonus>();
    scene.CreateObject("SaveBackupScheduler").AddComponent<SaveBackupScheduler>();
    scene.CreateObject("LifetimeStats").AddComponent<LifetimeStats>();
    scene.CreateObject("StatisticsUI").AddComponent<StatisticsUI>();
    scene.CreateObject("SaveTransferUI").AddComponent<SaveTransferUI>();
    AddSettingsObjects(scene);
    AddDailyAndGiftObjects(scene, ui, options.dailyGiftOpensAtUnlock);
    // AddToScene returns the manager it made, which lets the option be set before the builder
    // ends.
    RouletteManager::AddToScene(scene).opensAtUnlock = options.rouletteOpensAtUnlock;
    AddTutorialObjects(scene, options.startPastTutorial);
}

}  // namespace

// The options are captured by value because the builders run later, when their scene is loaded,
// and the caller's object may be gone by then.
void RegisterGameScenes(World& world, const GameOptions& options) {
    world.RegisterScene("Loading", [options](Scene& scene) { BuildLoadingScene(scene, options); });
    world.RegisterScene("Game", [options](Scene& scene) { BuildGameScene(scene, options); });
}

// The order matters: the scenes are loaded by name and so must be registered first, and the texts
// are in the catalogue before any scene object is built.
void StartGame(World& world, const GameOptions& options) {
    World::Scope scope(world);
    TextCatalogue::Current().LoadFromDirectory(std::filesystem::path(options.contentDir) / "texts");
    RegisterGameScenes(world, options);
    world.LoadSceneNow("Loading");
}

// Blocks until the boot has ended. False means either that consent is being asked or that time ran
// out; ConsentIsAsked tells the two apart.
bool RunUntilGameScene(World& world, float dt, float maxSeconds) {
    GameBoot boot(world, dt, maxSeconds);
    const auto frameTime = std::chrono::duration<float>(dt);
    for (;;) {
        // Taken before the step so that the sleep covers only the rest of the frame: with dt at
        // 1/60 s and a step of 4 ms it sleeps about 12.7 ms, and after a step longer than dt it
        // does not sleep. An Again step goes on without a pause.
        const auto start = std::chrono::steady_clock::now();
        const GameBoot::Step step = boot.Next();
        if (GameBoot::Ended(step)) {
            return step == GameBoot::Step::InGame;
        }
        if (step == GameBoot::Step::AfterAFrame) {
            std::this_thread::sleep_until(start + frameTime);
        } else if (step == GameBoot::Step::AfterAMoment) {
            // A short pause leaves the processor to the service's thread instead of spinning until
            // the deadline.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

// Clicks through the consent screen in two stages, accept and then OK. False means that the screen
// was not asking or that one of the clicks was not handled; in the last case the acceptance has
// already been clicked and a frame played.
bool AcceptConsent(World& world, float dt) {
    if (!ConsentIsAsked(world)) {
        return false;
    }
    World::Scope scope(world);
    ViewRegistry& views = world.Views();
    if (!views.Get(GDPRManager::kOwner, "acceptButton").Click()) {
        return false;
    }
    // One frame passes between the clicks, so OK is pressed on the screen as it stands after the
    // acceptance.
    world.Frame(dt);
    return views.Get(GDPRManager::kOwner, "okButton").Click();
}

// Opens its own scope, so it can be called from outside one, as RunUntilGameScene's callers do, or
// inside one, as GameBoot::Next does.
bool ConsentIsAsked(World& world) {
    World::Scope scope(world);
    const GDPRManager* consent = GDPRManager::InstanceIfInitialized();
    // The order of the tests counts: there may be no manager at all, and one already destroyed
    // must not be asked for its state.
    return consent && !consent->IsDestroyed() && consent->IsAsking();
}

}  // namespace qv
