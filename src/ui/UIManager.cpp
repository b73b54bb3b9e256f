/*
 * Runs the main game screen: it binds the views, answers their buttons, eases the energy and
 * diamond readouts toward the saved balances and decides when panels may open. Requests for
 * covering panels wait until one modal flag, kept per world, is clear, and several of them hold a
 * waiting flag so that a repeated request is not queued twice. Week rewards are priced and saved
 * first, then shown from the front of the pending list. Initialize has to run before the other
 * methods, which use the view pointers without testing them.
 */
#include "ui/UIManager.h"

#include <algorithm>
#include <cmath>

#include "core/CacheUtil.h"
#include "core/CoreSaveKeys.h"
#include "core/CoroutineActions.h"
#include "core/GameManager.h"
#include "core/MainData.h"
#include "core/StoredNumber.h"
#include "core/Utility.h"
#include "income/OfflineBonus.h"
#include "localization/LanguageLocalizationGame.h"
#include "progression/BabyInfoPanel.h"
#include "progression/MaxBuyManager.h"
#include "progression/Person.h"
#include "progression/PersonUpgrades.h"
#include "progression/PersonUpgradesUI.h"
#include "progression/SelectPerson.h"
#include "progression/UnlockPersonPanel.h"
#include "progression/WeekManager.h"
#include "rewards/AutoclickScript.h"
#include "rewards/CongratulationsPanel.h"
#include "rewards/DailyRewardPanel.h"
#include "rewards/GiftRewardPanel.h"
#include "rewards/RewardPanel.h"
#include "rewards/RewardsSaveKeys.h"
#include "rewards/RouletteManager.h"
#include "rooms/RoomMode.h"
#include "rooms/RoomsViews.h"
#include "services/AnalyticsReporter.h"
#include "tutorial/TutorialSaveKeys.h"
#include "ui/SettingsPanel.h"
#include "upgrades/GeneralUpgradesUI.h"

namespace qv {

namespace {
// The one flag shared by the covering panels. It lives in the world's statics, so a panel open in
// one world does not hold back the panels of another.
struct ModalFlag {
    bool panelIsOpen = false;
};
constexpr const char* kOwner = "UIManager";

// Every upgrade of the current baby at its cap: the purchase that got there was the birth. Read from the
// levels, which a purchase has raised before it asks for its week reward, not from the calendar, which moves
// on only after.
bool CurrentBabyIsBorn() {
    PersonUpgrades* upgrades = PersonUpgrades::Instance();
    if (!upgrades) {
        return false;
    }
    const int total = upgrades->Current().GetTotalLevelsSum();
    // The test for a total above 0 keeps a baby without any levels from counting as born, since 0
    // >= 0 would hold.
    return total > 0 && upgrades->CurrentState().GetAllLevelsSum() >= total;
}
}  // namespace

// Reads the flag alone and does not look at the views; the two are compared only when the flag is
// cleared.
bool UIManager::PanelIsOpen() {
    return World::Current().Statics<ModalFlag>().panelIsOpen;
}

// Setting the flag is always accepted, but clearing it is refused while OpenCoveringPanels finds a
// panel on screen. A panel therefore has to hide its own view before it clears the flag, or its
// own request is refused and the waiting panels stay blocked. Before the manager is initialized
// there are no views to check and the clear goes through.
void UIManager::PanelIsOpen(bool value) {
    World& world = World::Current();
    if (!value) {
        if (const UIManager* ui = InstanceIfInitialized()) {
            if (std::vector<std::string> open = ui->OpenCoveringPanels(); !open.empty()) {
                world.GetLog().Write("PanelIsOpen = false refused: " + open.front() + " is still open");
                return;
            }
        }
    }
    world.Statics<ModalFlag>().panelIsOpen = value;
    world.GetLog().Write(std::string("PanelIsOpen = ") + (value ? "true" : "false"));
}

// Lists the view paths of the covering panels now on screen. PanelIsOpen(false) names just the
// first of them in the log, so the order here decides which one is reported. A new covering panel
// has to be added here, otherwise the flag can be cleared while it shows.
std::vector<std::string> UIManager::OpenCoveringPanels() const {
    // On screen is what the views show: the state the front end draws.
    std::vector<std::string> open;
    for (const RewardPanel* panel : {nextWeekRewardPanel, roomRewardPanel, offlineRewardPanel}) {
        if (panel && panel->panelAnimator->GetBool("IsOpen")) {
            open.push_back(panel->panelAnimator->Path());
        }
    }
    if (congratulationsPanel && congratulationsPanel->panelAnimator->GetBool("IsOpen")) {
        open.push_back(congratulationsPanel->panelAnimator->Path());
    }
    if (dailyRewardPanel && dailyRewardPanel->panelAnimator->GetBool("IsOpen")) {
        open.push_back(dailyRewardPanel->panelAnimator->Path());
    }
    if (giftRewardPanel && giftRewardPanel->panelAnimator->GetBool("IsOpen")) {
        open.push_back(giftRewardPanel->panelAnimator->Path());
    }
    if (newBabyPanelAnimator && newBabyPanelAnimator->GetBool("IsOpen")) {
        open.push_back(newBabyPanelAnimator->Path());
    }
    if (const BabyInfoPanel* info = BabyInfoPanel::InstanceIfInitialized();
        info && info->panel && info->panel->GetBool("IsOpen")) {
        open.push_back(info->panel->Path());
    }
    // IsShown is asked instead of panelIsOpen, because the latter is not set when the settings are
    // opened in room mode.
    if (const SettingsPanel* settings = SettingsPanel::InstanceIfInitialized();
        settings && settings->IsShown()) {
        open.push_back(settings->panel->Path());
    }
    // Room mode counts as a covering panel, so closing a panel inside it leaves the modal flag set
    // until room mode itself ends.
    if (RoomMode::IsOpen()) {
        open.emplace_back(RoomsViews::kRoomPanel);
    }
    // The roulette has two views, the wheel and the win panel, and either one alone keeps the flag
    // set.
    if (const RouletteManager* roulette = RouletteManager::InstanceIfInitialized()) {
        for (const View* panel :
             {roulette->internalUI.roulettePanel, roulette->internalUI.rouletteWinPanel}) {
            if (panel && panel->GetBool("IsOpen")) {
                open.push_back(panel->Path());
            }
        }
    }
    return open;
}

// Looks up the views, puts them in their starting state and connects the buttons. Each button's
// listeners are removed before its own is added, so running this again does not make one click act
// twice. Listeners look up managers such as GameManager at click time and do nothing if there is
// none.
void UIManager::Initialize() {
    ViewRegistry& views = world().Views();
    energyText = &views.Get(kOwner, "energyText");
    diamondsText = &views.Get(kOwner, "diamondsText");
    passiveEnergyText = &views.Get(kOwner, "passiveEnergyText");
    decorProcentText = &views.Get(kOwner, "decorProcentText");
    energyEarnButton = &views.Get(kOwner, "energyEarnButton");
    vibrationButtonAndroid = &views.Get(kOwner, "vibrationButtonAndroid");
    roomNotificationGo = &views.Get(kOwner, "roomNotificationGo");
    energyCoffeePS = &views.Get(kOwner, "energyCoffeePS");
    diamondCoffeePS = &views.Get(kOwner, "diamondCoffeePS");
    // A fixed set of texts, hidden until CreateEnergyShowText takes them in turn.
    for (int i = 0; i < kFloatingTexts; ++i) {
        floatingTexts[i] = &views.Get(kOwner, "floatingText", i);
        floatingTexts[i]->SetActive(false);
    }
    roomNotificationGo->SetActive(false);
    currentWeekText = &views.Get(kOwner, "currentWeekText");
    progressBarImage = &views.Get(kOwner, "progressBarImage");
    babyLevelUpPriceText = &views.Get(kOwner, "babyLevelUpPriceText");
    womanChangeAnimator = &views.Get(kOwner, "womanChangeAnimator");
    mainPanelsAnimtor = &views.Get(kOwner, "mainPanelsAnimtor");
    // The same screen element is fetched twice: the view above carries the "IsShow" bool, while
    // this animator is used to play a state by name.
    mainPanelsAnimator = &views.GetAnimator("UIManager/mainPanelsAnimtor");
    srollRect = &views.Get(kOwner, "srollRect");
    openRoomUpgradeModeButton = &views.Get(kOwner, "openRoomUpgradeModeButton");
    decorProcentPanel = &views.Get(kOwner, "decorProcentPanel");
    openGeneralUpgradesPanelButton = &views.Get(kOwner, "openGeneralUpgradesPanelButton");
    openBabyInfoPanelButton = &views.Get(kOwner, "openBabyInfoPanelButton");
    unlockPersonButton = &views.Get(UnlockPersonPanel::kOwner, "unlockButton");
    m_maxBuyButton = &views.Get(kOwner, "m_maxBuyButton");
    diamondsPanel = &views.Get(kOwner, "diamondsPanel");
    diamondsPanel->SetBool("IsShow", false);
    openNextWeekPanelButton = &views.Get(kOwner, "openNextWeekPanelButton");
    bonusesButtonsPanel = &views.Get(kOwner, "bonusesButtonsPanel");
    giftRouletteOpenButtons = &views.Get(kOwner, "giftRouletteOpenButtons");
    dailyOpenOverAnimator = &views.Get(kOwner, "dailyOpenOverAnimator");
    newBabyPanelAnimator = &views.Get(kOwner, "newBabyPanelAnimator");
    newBabyCloseButton = &views.Get(kOwner, "newBabyCloseButton");
    newBabyResetButton = &views.Get(kOwner, "newBabyResetButton");
    // The view names count from 1 and the array from 0: "rateUsPanel1" is rateUsPanels[0].
    // OpenRateUsPanel subtracts 1 for the same reason.
    for (int i = 0; i < 3; ++i) {
        rateUsPanels[i] = &views.Get(kOwner, "rateUsPanel" + std::to_string(i + 1));
    }
    interstitialCanWork = true;
    // Has to exist before the first Update, which asks it on a frame with a current person.
    m_weekRewards = std::make_unique<PendingWeekRewards>(world().Store());
    // The new-baby panel's buttons take clicks only while it shows.
    m_newBabyGate = PanelGate{newBabyCloseButton, newBabyResetButton};
    m_newBabyGate.Close();

    energyEarnButton->RemoveAllListeners();
    energyEarnButton->AddListener([this] { OnTap(); });
    vibrationButtonAndroid->RemoveAllListeners();
    vibrationButtonAndroid->AddListener([] {
        if (GameManager* game = GameManager::Instance()) {
            game->OnClick_ChangeVibrationState();
        }
    });
    openBabyInfoPanelButton->RemoveAllListeners();
    openBabyInfoPanelButton->AddListener([this] {
        GameManager* game = GameManager::Instance();
        Person* person = game ? game->currentPerson : nullptr;
        if (person && person->data.prestigeLevel == 3 && person->isComplete) {
            return;  // nothing more to tell after the last baby
        }
        OpenBabyInfoPanel();
    });
    unlockPersonButton->RemoveAllListeners();
    unlockPersonButton->AddListener([] {
        GameManager* game = GameManager::Instance();
        if (!game) {
            return;
        }
        game->OnClick_UnlockPerson();
        // Runs after the unlock and clears the notification of the person who is current by then.
        if (SelectPerson* selector = SelectPerson::Instance(); selector && game->currentPerson) {
            selector->NotificationDisable(game->currentPerson->personNum);
        }
    });
    openGeneralUpgradesPanelButton->RemoveAllListeners();
    openGeneralUpgradesPanelButton->AddListener([this] { ShowGeneralUpgradesPanel(); });
    openRoomUpgradeModeButton->RemoveAllListeners();
    openRoomUpgradeModeButton->AddListener([this] { SwitchRoomUpgradeMode(true); });
    openNextWeekPanelButton->RemoveAllListeners();
    // Shows again the week reward she has to take; a week reward taken is not offered twice.
    openNextWeekPanelButton->AddListener([this] {
        GameManager* game = GameManager::Instance();
        if (!game || !game->currentPerson || !m_weekRewards->Any(game->currentPerson->personNum)) {
            return;
        }
        // The name passed is not "ShowNextWeekPanel", so OpenPendingWeekReward does not report the
        // level as completed a second time when the player reopens the reward.
        ShowPendingWeekReward("Initialize");
        AnalyticsReporter::Report("level_start", MainData::GetStandartParameters());
    });
    // Off until Update finds a pending reward for the current person; from then on Update sets it
    // on each run.
    openNextWeekPanelButton->interactable = false;
    if (OfflineBonus* offline = OfflineBonus::Instance()) {
        // The callback captures nothing and looks the manager up when it is called, so it does not
        // depend on this object still being there.
        offline->openOfflineRewardPanel = [](double amount) {
            if (UIManager* ui = UIManager::Instance()) {
                ui->OpenOfflineRewardPanel(amount);
            }
        };
    }
    newBabyCloseButton->RemoveAllListeners();
    newBabyCloseButton->AddListener([this] {
        // Both buttons of the panel claim from the same gate, and a press whose claim is refused
        // neither reports nor hides anything.
        if (!m_newBabyGate.ClaimPayment()) {
            return;
        }
        AnalyticsReporter::Report("offer_restart_skip", MainData::GetStandartParameters());
        HideNewBabyPanel();
    });
    newBabyResetButton->RemoveAllListeners();
    newBabyResetButton->AddListener([this] {
        // One new baby per showing of the panel, and none from a panel that is not on screen.
        if (!m_newBabyGate.ClaimPayment()) {
            return;
        }
        if (GameManager* game = GameManager::Instance()) {
            game->OnClick_NewBabyStart();
        }
        HideNewBabyPanel();
        // The list is reset a moment later, not within the click, and it is looked up again then
        // because it may be gone.
        CoroutineActions::ExecuteAction(0.02f, [] {
            if (PersonUpgradesUI* list = PersonUpgradesUI::Instance()) {
                list->SetNorm();
            }
        });
    });
    openSettingsPanelButton = &views.Get(kOwner, "openSettingsPanelButton");
    openSettingsPanelButton->RemoveAllListeners();
    openSettingsPanelButton->AddListener([this] { ShowSettingsPanel(); });
    m_maxBuyButton->RemoveAllListeners();
    m_maxBuyButton->AddListener([] {
        if (MaxBuyManager* buy = MaxBuyManager::Instance()) {
            buy->OnClick_PlayerChangeAmountToBuy();
        }
    });
    openDailyRewardPanelButton = &views.Get(kOwner, "openDailyRewardPanelButton");
    openDailyRewardPanelButton->RemoveAllListeners();
    openDailyRewardPanelButton->AddListener([this] { ShowDailyRewardPanelPanel(); });
    openGiftRewardPanelButton = &views.Get(kOwner, "openGiftRewardPanelButton");
    openGiftRewardPanelButton->RemoveAllListeners();
    openGiftRewardPanelButton->AddListener([this] { ShowGiftRewardPanelPanel(); });
    ShowBonusesButtonsPanel();
    ShowGiftRouletteOpenButtons();
    ShowDailyOpenOverAnimator();
}

void UIManager::Start() {
    // The rooms are not offered to a new player before her room week.
    GameManager* game = GameManager::Instance();
    WeekManager* weeks = WeekManager::Instance();
    Person* person = game ? game->currentPerson : nullptr;
    // With "open_room_week" at 5, the first person in week 4 loses the button and in week 5 keeps
    // it. RoomButtonCheck brings it back by the same test, written there as prestige below 2, so a
    // change to one condition has to be made in both.
    if (person && person->personNum == 0 && person->data.prestigeLevel <= 1 && weeks &&
        weeks->HackWeek < world().RemoteConfig().GetLong("open_room_week")) {
        openRoomUpgradeModeButton->SetActive(false);
        decorProcentPanel->SetActive(false);
    }
}

// A request is dropped if one already waits or the panel is showing. The waiting flag covers the
// time before the panel opens and the gate the time after, so no moment is left in which a second
// showing could be queued.
void UIManager::ShowNewBabyPanel() {
    if (m_newBabyWaiting || m_newBabyGate.IsOpen()) {
        return;
    }
    m_newBabyWaiting = true;
    WhenNoPanelIsOpen([this] {
        // Cleared before anything else, so the next request is judged by the gate and not by a
        // wait that is over.
        m_newBabyWaiting = false;
        newBabyPanelAnimator->SetBool("IsOpen", true);
        m_newBabyGate.Open();
        AnalyticsReporter::Report("offer_restart_show", MainData::GetStandartParameters());
        PanelIsOpen(true);
    });
}

void UIManager::HideNewBabyPanel() {
    if (!m_newBabyGate.IsOpen()) {
        return;  // not on screen: the modal flag belongs to whatever is
    }
    m_newBabyGate.Close();
    // The view goes off before the flag is cleared: PanelIsOpen(false) looks at this very view and
    // would refuse while it still reads as open.
    newBabyPanelAnimator->SetBool("IsOpen", false);
    PanelIsOpen(false);
}

void UIManager::ShowDailyRewardPanelPanel() {
    if (m_dailyWaiting || !dailyRewardPanel || dailyRewardPanel->panelIsOpen) {
        return;
    }
    // Reported at the press, before any wait: "daily_closed" means another panel was up at that
    // moment, and the daily panel still opens once that one is gone.
    AnalyticsReporter::Report(PanelIsOpen() ? "daily_closed" : "daily_open",
                              MainData::GetStandartParameters());
    m_dailyWaiting = true;
    WhenNoPanelIsOpen([this] {
        m_dailyWaiting = false;
        dailyRewardPanel->OpenPanel();
    });
}

void UIManager::ShowGiftRewardPanelPanel() {
    if (m_giftWaiting || !giftRewardPanel || giftRewardPanel->panelIsOpen) {
        return;
    }
    m_giftWaiting = true;
    WhenNoPanelIsOpen([this] {
        m_giftWaiting = false;
        giftRewardPanel->OpenPanel();
    });
}

// Unlike the other panels, the settings may also open in room mode. Room mode keeps the modal flag
// set, so waiting for the flag alone would hold the request back until the player leaves the
// rooms.
void UIManager::ShowSettingsPanel() {
    const SettingsPanel* settings = SettingsPanel::Instance();
    if (!settings || m_settingsWaiting || settings->IsShown()) {
        return;
    }
    m_settingsWaiting = true;
    CoroutineActions::WaitForConditionAndDoAction([] { return !PanelIsOpen() || RoomMode::IsOpen(); },
                                                  [this] {
                                                      m_settingsWaiting = false;
                                                      if (SettingsPanel* panel = SettingsPanel::Instance()) {
                                                          panel->OpenPanel();
                                                      }
                                                  });
}

void UIManager::ShowRateUsPanel() {
    WhenNoPanelIsOpen([this] {
        world().GetLog().Write("ShowRateUsPanel");
        OpenRateUsPanel();
    });
}

void UIManager::OpenRateUsPanel() {
    (void)world().RemoteConfig().GetBool("native_ios_rate_us");  // read, without effect on this platform
    int64_t variant = world().RemoteConfig().GetLong("which_rate_to_use");
    // Only 1 to 3 name a panel: 2 opens rateUsPanels[1], while 0 or 4 opens nothing and leaves the
    // popup and the store page alone too.
    if (variant >= 1 && variant <= 3) {
        rateUsPanels[variant - 1]->SetBool("IsOpen", true);
        world().GetRateDialog().ShowRatePopup();
        world().GetRateDialog().OpenStorePage();  // the player asked to rate
    }
}

// Creates the energy, plays the button and counts the tap. Under autoclick the tap still counts;
// just the haptic pulse is left out.
void UIManager::OnTap() {
    GameManager* game = GameManager::Instance();
    if (!game) {
        return;
    }
    game->OnClick_CreateEnergy();
    energyEarnButton->SetTrigger("IsPlay");
    game->m_tapsCount += 1;
    if (!AutoclickScript::IsWorking()) {
        world().GetHaptics().Play(HapticStrength::Light);  // no buzz three times a second under autoclick
    }
}

// Moves a shown number one frame closer to its saved balance and rewrites the text only when it
// can differ. The memo keeps the last text read from the cache, the number parsed from it and the
// last text written, so a frame without change needs no parsing or formatting.
void UIManager::StepCounter(View& text, std::string_view key, double& shown, CounterMemo& memo) {
    if (!m_cacheTextDrops) {
        m_cacheTextDrops = &CacheUtil::TextDrops();
    }
    // Read through the kept reference; the key is looked up again only after the cache dropped texts.
    if (!memo.source || memo.seenDrops != *m_cacheTextDrops) {
        memo.source = &CacheUtil::Get(key, std::string_view("0"));
        memo.seenDrops = *m_cacheTextDrops;
    }
    const std::string& cached = *memo.source;
    if (cached != memo.cachedText) {
        memo.cachedText = cached;
        // A text that is not a number makes the shown value the target, so the readout stays where
        // it is instead of falling to 0.
        memo.target = ParseStoredDouble(cached).value_or(shown);
    }
    const double target = memo.target;
    // The clamp keeps a long frame from overshooting. With a step of 0.1, a readout of 100 heading
    // for 200 goes to 110 and then to 119; with a step of 1 it lands at once.
    float step = std::clamp(animSpeed * world().Time().deltaTime, 0.0f, 1.0f);
    shown += (target - shown) * step;
    if (std::abs(target - shown) < 0.5) {
        shown = target;  // land on the exact balance instead of creeping forever
    }
    // An empty text forces the first write even if the number equals the one in the memo, as when
    // both are 0.
    if (shown != memo.written || text.text.empty()) {
        // Each text stands for one unbroken range of numbers. When the readout's text is that of the balance
        // being eased to, every number on the way there shows the same text: nothing to format or write.
        if (target != memo.targetOf || memo.targetText.empty()) {
            memo.targetOf = target;
            memo.targetText = Utility::FormatK(target).value_or("");
        }
        // True when the new number lies between the last one and the target, in either direction:
        // from 12 to 13 on the way to 20, or from 18 to 17 on the way to 10. A target that jumped
        // to the other side gives false, and the text is formatted afresh.
        const bool onTheWay =
            (memo.written <= shown && shown <= target) || (target <= shown && shown <= memo.written);
        // Updated even if the text below is left alone, so the next frame tests its range from the
        // latest number.
        memo.written = shown;
        // The view's own text is compared with the memo because UpdateStartEnergy and
        // UpdateStartDiamonds write it directly. After such a write the two can differ, and the
        // readout is written again.
        if (!(onTheWay && !text.text.empty() && text.text == memo.writtenText &&
              memo.writtenText == memo.targetText)) {
            memo.writtenText = Utility::FormatK(shown).value_or("");
            text.SetText(memo.writtenText);
        }
    }
}

// The counters run first: ShowDiamondsReadout decides by the diamond target that StepCounter has
// just refreshed, so in the other order it would use the balance of the frame before.
void UIManager::Update() {
    StepCounter(*energyText, CoreSaveKeys::Energy, m_shownEnergy, m_energyMemo);
    StepCounter(*diamondsText, CoreSaveKeys::Diamonds, m_shownDiamonds, m_diamondsMemo);
    ShowDiamondsReadout();
    GameManager* game = GameManager::InstanceIfInitialized();
    const Person* person = game ? game->currentPerson : nullptr;
    openNextWeekPanelButton->interactable = person && m_weekRewards->Any(person->personNum);
}

void UIManager::ShowDiamondsReadout() {
    // The readout never vanishes while the player owns diamonds; without any, it shows only with the
    // panels that pay or spend them and in room mode.
    diamondsPanel->SetBool("IsShow", m_diamondsAsked || m_diamondsMemo.target > 0.0);
}

// Jumps the readout to a value without easing. The memo is left as it is, so the next Update eases
// from this value toward the saved balance.
void UIManager::UpdateStartEnergy(double value) {
    m_shownEnergy = value;
    energyText->SetText(Utility::FormatK(value).value_or(""));
}

void UIManager::UpdateStartDiamonds(double value) {
    m_shownDiamonds = value;
    diamondsText->SetText(Utility::FormatK(value).value_or(""));
}

void UIManager::TriggerTopEnergyIndicator() {
    passiveEnergyText->SetTrigger("IsReward");
}
void UIManager::RewardEnergyPSPlay() {
    energyCoffeePS->SetTrigger("IsPlay");
}
void UIManager::RewardDiamondsPSPlay() {
    diamondCoffeePS->SetTrigger("IsPlay");
}

void UIManager::UpdateDecorProcent(double value) {
    decorProcentText->SetText("+" + Utility::FormatK(value).value_or("") + "%");
}

void UIManager::ActivateVibrationSprite(bool on) {
    vibrationButtonAndroid->SetBool("TriggerOn", on);
}
void UIManager::RoomNotificationToggle(bool on) {
    roomNotificationGo->SetActive(on);
}

// Takes the texts in a ring: after the last one the index wraps to 0, so when more are asked for
// than there are, the one used longest ago is taken over.
void UIManager::CreateEnergyShowText(const std::string& text) {
    View& floating = *floatingTexts[m_nextFloatingText];
    m_nextFloatingText = (m_nextFloatingText + 1) % kFloatingTexts;
    floating.SetActive(true);
    floating.SetText(text);
    floating.SetTrigger("IsPlay");
}

// Writes the number, a slash and the localized unit. If 0.4 formats as "0", the readout begins
// with "<1/", while an income of exactly 0 keeps its "0". Without a localization the text ends at
// the slash.
void UIManager::UpdatePassiveEnergy(double ips) {
    std::string number = Utility::FormatK(ips).value_or("");
    // An income below one a second still earns: it never reads as nothing.
    if (ips > 0.0 && number == "0") {
        number = "<1";
    }
    std::string text = number + "/";
    if (LanguageLocalizationGame* texts = LanguageLocalizationGame::Instance()) {
        text += texts->GetText(*passiveEnergyText);
    }
    passiveEnergyText->SetText(text);
    passiveEnergyText->SetTrigger("IsPlay");
}

void UIManager::UpdateCurrentWeek(int week) {
    LanguageLocalizationGame* texts = LanguageLocalizationGame::Instance();
    const std::string number = std::to_string(week);
    // The number is put into the localized text only if this view is registered there; otherwise
    // the bare number is shown.
    currentWeekText->SetText(
        texts && texts->IsRegistered(*currentWeekText) ? texts->GetText(*currentWeekText, number) : number);
}

void UIManager::UpdateProgressBarFill(float fill) {
    progressBarImage->SetFill(fill);
}

void UIManager::UpdateBabyLevelUpPrice(double price) {
    babyLevelUpPriceText->SetText(Utility::FormatK(price).value_or(""));
}

void UIManager::OpenGeneralUpgradesPanelButtonStateUpdate(bool on) {
    openGeneralUpgradesPanelButton->interactable = on;
    openGeneralUpgradesPanelButton->sprite = on ? "generalUpgradesOn" : "generalUpgradesOff";
}

void UIManager::ChangeWomanAnimPlay() {
    womanChangeAnimator->SetTrigger("IsChange");
}

// Works out where to scroll the upgrade list, from 1 at the top to 0 at the bottom, so that the
// open rows come into view. For 4 of 10 rows done the height is 160 + 468.9 = 628.9; the first
// estimate is 0.746, the second 0.653, and the last factor 1.06 gives about 0.69.
float UIManager::PersonUpgradesListPosition(int completed, int rows) {
    // Row heights of the list: a finished row, an open row, two open rows.
    constexpr float kDoneRow = 40.0f;
    constexpr float kOpenRow = 78.15289f;
    constexpr float kTwoOpenRows = 156.30579f;
    const float c = static_cast<float>(completed);
    const float a = kDoneRow * c;
    const float total = a + kOpenRow * static_cast<float>(rows - completed);
    // A list without rows has no height to divide by and stays at the top.
    if (!(total > 0.0f)) {
        return 1.0f;
    }
    float p = std::clamp(1.0f - a / total, 0.0f, 1.0f);
    // The second pass adds part of one open row, weighted by the first estimate: all of it near
    // the top, none at the bottom.
    p = std::clamp(1.0f - (a + kOpenRow * p) / total, 0.0f, 1.0f);
    const float t = kTwoOpenRows / total;
    // Within two open rows of an end the position snaps to that end. A list shorter than two open
    // rows makes t greater than 1, so the second test then holds even after p was set to 0, and
    // the list stays at the top.
    if (p < t) {
        p = 0.0f;
    }
    if (1.0f - p < t) {
        return 1.0f;
    }
    // Neutral at two finished rows; each further one adds 3 percent and each one fewer takes off
    // 3.
    return p * (1.0f + 0.03f * (c - 2.0f));
}

void UIManager::UpdatePersonUpgradesPos() {
    PersonUpgradesUI* list = PersonUpgradesUI::Instance();
    if (!list) {
        return;
    }
    const float position = PersonUpgradesListPosition(list->GetCompletedUpgradesCount(), list->RowCount());
    View* scroll = srollRect;
    // The position is computed now but applied a moment later. The lambda captures the scroll view
    // and the number, not this object.
    CoroutineActions::ExecuteAction(0.02f, [scroll, position] { scroll->scrollPosition = position; });
}

// Runs `open` once the modal flag is clear. It does not set the flag itself: what `open` shows has
// to do that, as ShowNewBabyPanel does, or the next waiting request could open on top of it.
void UIManager::WhenNoPanelIsOpen(std::function<void()> open) {
    CoroutineActions::WaitForConditionAndDoAction([] { return !PanelIsOpen(); }, std::move(open));
}

void UIManager::SwitchRoomUpgradeMode(bool on) {
    RoomMode::Switch(on);
}

void UIManager::ShowMainPanels() {
    mainPanelsAnimtor->SetBool("IsShow", false);
    // Going back to "Idle" between the two writes lets the panels start their entrance from the
    // beginning even if they were already showing.
    mainPanelsAnimator->Play("Idle");
    mainPanelsAnimtor->SetBool("IsShow", true);
}

// Fills the lower area for the current person: the restart offer if she is complete, the upgrade
// list otherwise. The other of the two is closed first, and the unlock and general panels are
// closed in both cases, so they do not overlap.
void UIManager::ShowPersonUpgradesPanel() {
    mainPanelsAnimtor->SetBool("IsShow", true);
    GameManager* game = GameManager::Instance();
    PersonUpgradesUI* list = PersonUpgradesUI::Instance();
    if (game && game->currentPerson && game->currentPerson->isComplete) {
        if (list && list->panelIsOpen) {
            list->ClosePanel();
        }
        // Opened again even when it shows: it may still show the price of the woman selected before.
        if (OfferRestartPanel* offer = OfferRestartPanel::Instance()) {
            offer->OpenPanel();
        }
    } else {
        if (OfferRestartPanel* offer = OfferRestartPanel::Instance(); offer && offer->panelIsOpen) {
            offer->ClosePanel();
        }
        if (list) {
            list->OpenPanel();
        }
    }
    if (UnlockPersonPanel* unlock = UnlockPersonPanel::Instance()) {
        unlock->ClosePanel();
    }
    if (GeneralUpgradesUI* general = GeneralUpgradesUI::Instance()) {
        general->ClosePanel();
    }
}

// The counterpart of ShowPersonUpgradesPanel for a locked person: the main panels are hidden and
// put back to "Idle", and the other lower panels are closed.
void UIManager::ShowUnlockPersonPanel(int number) {
    mainPanelsAnimtor->SetBool("IsShow", false);
    mainPanelsAnimator->Play("Idle");
    if (UnlockPersonPanel* unlock = UnlockPersonPanel::Instance()) {
        unlock->OpenPanel(number);
    }
    if (PersonUpgradesUI* list = PersonUpgradesUI::Instance()) {
        list->ClosePanel();
    }
    if (GeneralUpgradesUI* general = GeneralUpgradesUI::Instance()) {
        general->ClosePanel();
    }
    if (OfferRestartPanel* offer = OfferRestartPanel::Instance()) {
        offer->ClosePanel();
    }
}

void UIManager::ShowOfferRestartPanel() {
    PersonUpgradesUI* list = PersonUpgradesUI::Instance();
    if (list && list->panelIsOpen) {
        list->ClosePanel();
    }
    if (OfferRestartPanel* offer = OfferRestartPanel::Instance(); offer && !offer->panelIsOpen) {
        offer->OpenPanel();
    }
}

// Only ever shows the room button; hiding it is left to Start. Without a person or a week manager
// the test for an early player is false, so the button is shown.
void UIManager::RoomButtonCheck() {
    GameManager* game = GameManager::Instance();
    WeekManager* weeks = WeekManager::Instance();
    Person* person = game ? game->currentPerson : nullptr;
    const int64_t openRoomWeek = world().RemoteConfig().GetLong("open_room_week");
    const bool early = person && person->personNum == 0 && person->data.prestigeLevel < 2 && weeks &&
                       weeks->HackWeek < openRoomWeek;
    if (!early) {
        openRoomUpgradeModeButton->SetActive(true);
        decorProcentPanel->SetActive(true);
    }
}

// The reward is saved before it is shown. ShowPendingWeekReward may have to wait for another
// panel, and what it opens is read from the pending list, so the reward has to be in there first.
void UIManager::ShowNextWeekPanel() {
    KeepCompletedWeekReward();
    ShowPendingWeekReward();
    RoomButtonCheck();
}

// Finds out which week was completed, prices its reward and adds it to the pending list. Calling
// it again for the same person, baby and week adds nothing, because Knows already answers yes.
void UIManager::KeepCompletedWeekReward() {
    GameManager* game = GameManager::Instance();
    Person* person = game ? game->currentPerson : nullptr;
    MainData* data = MainData::Instance();
    WeekManager* weeks = WeekManager::Instance();
    PersonUpgrades* upgrades = PersonUpgrades::Instance();
    if (!person || !data || !weeks || !upgrades || person->week == 40 || CurrentBabyIsBorn()) {
        return;  // the last week has no reward panel: the baby is born
    }
    const int p = person->personNum;
    const int baby = person->data.prestigeLevel;
    // The week completed is the one whose threshold the level sum sits on. A save from before the kept
    // rewards has only the mark: its reward is the one of the week before the shown one.
    const std::vector<int32_t>& thresholds = weeks->Thresholds();
    const int sum = upgrades->CurrentState().GetAllLevelsSum();
    auto on = std::find(thresholds.begin(), thresholds.end(), sum);
    // Weeks count from 1. With thresholds 5, 12 and 20, a sum of 12 is found at index 1 and gives
    // week 2; a sum of 13 sits on none and gives 0, which leaves the choice to the cases below.
    int week = on == thresholds.end() ? 0 : static_cast<int>(on - thresholds.begin()) + 1;
    if (week == 0 && m_weekRewards->HasUnlistedMark(p)) {
        // The lower bound keeps week 1 on show from giving week 0, which would be dropped below.
        week = std::max(1, weeks->HackWeek - 1);
    } else if (week == 0 && !m_weekRewards->Any(p)) {
        week = weeks->HackWeek;  // asked for with no week completed: the reward of the week on show
    }
    if (week <= 0 || m_weekRewards->Knows(p, baby, week)) {
        return;
    }
    // Priced for the completed week, whatever the shown week says by now.
    WeekRewardOffer offer;
    offer.baby = baby;
    offer.week = week;
    const int shown = weeks->HackWeek;
    // The reward methods take no week as an argument, so the shown week is swapped for the
    // completed one while they run and put back right after. Nothing that draws or saves the week
    // belongs between the two assignments.
    weeks->HackWeek = week;
    const double diamonds = data->RoomReward(false);
    // Diamonds take precedence: only when the room reward is 0 does the offer become the ordinary
    // week reward with its own amount.
    offer.kind = diamonds != 0.0 ? RewardPanelType::DiamondsReward : RewardPanelType::NextWeek;
    offer.amount = diamonds != 0.0 ? diamonds : data->NextWeekReward(true);
    weeks->HackWeek = shown;
    SaveStore& store = world().Store();
    try {
        store.InOneChange([&] { m_weekRewards->Add(p, offer); });
    } catch (...) {
        // Forget runs before the error goes on to the caller, so ShowNextWeekPanel stops there and
        // does not show a reward whose saving failed.
        m_weekRewards->Forget();
        throw;
    }
}

void UIManager::ShowPendingWeekReward(const std::string& memberName) {
    if (m_weekRewardWaiting) {
        return;  // the request that waits shows the oldest reward when it opens
    }
    m_weekRewardWaiting = true;
    // The name is captured by value, since the caller's string may be gone when the wait ends. The
    // first request's name is the one used, as later requests return above.
    WhenNoPanelIsOpen([this, memberName] {
        m_weekRewardWaiting = false;
        OpenPendingWeekReward(memberName);
    });
}

void UIManager::OpenPendingWeekReward(const std::string& memberName) {
    GameManager* game = GameManager::Instance();
    Person* person = game ? game->currentPerson : nullptr;
    if (!person) {
        return;
    }
    const std::vector<WeekRewardOffer>& offers = m_weekRewards->Offers(person->personNum);
    if (offers.empty()) {
        return;  // taken meanwhile
    }
    // Copied, so that the offer stays valid even if the list changes while the panel opens.
    const WeekRewardOffer offer = offers.front();
    RewardPanel* panel =
        offer.kind == RewardPanelType::DiamondsReward ? roomRewardPanel : nextWeekRewardPanel;
    // Without the panel the offer stays in the list, and the next-week button can ask for it
    // again.
    if (!panel) {
        return;
    }
    panel->OpenWeekReward(memberName, person->personNum, offer);
    if (memberName == "ShowNextWeekPanel") {
        AnalyticsReporter::Report("level_completed", MainData::GetStandartParameters());
    }
}

void UIManager::OpenOfflineRewardPanel(double amount) {
    // The amount is captured now, while the panel pointer is tested only when the wait is over.
    WhenNoPanelIsOpen([this, amount] {
        if (offlineRewardPanel) {
            offlineRewardPanel->OpenPanel("OpenOfflineRewardPanel", amount);
        }
    });
}

void UIManager::CloseOfflineRewardPanel() {
    if (offlineRewardPanel) {
        offlineRewardPanel->ClosePanel();
    }
}

// Works as a toggle. If the general upgrades are open, the button goes back to what suits the
// current person; otherwise it closes the other lower panels and opens them.
void UIManager::ShowGeneralUpgradesPanel() {
    AnalyticsReporter::Report("upgrade_menu", MainData::GetStandartParameters());
    GeneralUpgradesUI* general = GeneralUpgradesUI::Instance();
    GameManager* game = GameManager::Instance();
    SelectPerson* selector = SelectPerson::Instance();
    // A person who is locked, or a selection that is coming soon, has no upgrade list to return
    // to, so the unlock panel is shown for them instead.
    bool personPlayable = game && game->currentPerson && game->currentPerson->isUnlock &&
                          !(selector && selector->m_isComingSoon);
    UnlockPersonPanel* unlock = UnlockPersonPanel::Instance();
    PersonUpgradesUI* list = PersonUpgradesUI::Instance();
    if (general && general->panelIsOpen) {
        if (personPlayable) {
            // No explicit close is needed here, because ShowPersonUpgradesPanel closes the general
            // panel itself.
            ShowPersonUpgradesPanel();
        } else {
            general->ClosePanel();
            if (unlock) {
                unlock->OpenPanel(-1);
            }
        }
        return;
    }
    if (unlock) {
        unlock->ClosePanel();
    }
    mainPanelsAnimtor->SetBool("IsShow", personPlayable);
    if (OfferRestartPanel* offer = OfferRestartPanel::Instance()) {
        offer->ClosePanel();
    }
    if (list) {
        list->ClosePanel();
    }
    if (general) {
        general->OpenPanel();
        // For any stored value but 2, a missing key included, each opening starts at the top of
        // the list.
        if (world().Store().GetInt(TutorialSaveKeys::IsTutorDone, 0) != 2) {
            GeneralPanelMoveTop();
        }
    }
}

void UIManager::GeneralPanelMoveTop() {
    world().Views().Get("GeneralUpgradesUI", "panel").scrollPosition = 1.0f;
}

// `delayOff` matters only for a hide and `delayOn` only for a show; any other request acts at
// once. If a delayed hide is followed one second later by a show, the hide finds dimondPanelIsOn
// true at 2.5 seconds and does nothing.
void UIManager::DiamondsPanelToggle(bool on, bool delayOff, bool delayOn) {
    dimondPanelIsOn = on;
    // A pending show or hide checks the latest request when it runs, so a later request wins. A hide takes
    // away only a readout of no diamonds (ShowDiamondsReadout).
    if (!on && delayOff) {
        CoroutineActions::ExecuteAction(2.5f, [this] {
            if (!dimondPanelIsOn) {
                m_diamondsAsked = false;
                ShowDiamondsReadout();
            }
        });
    } else if (on && delayOn) {
        CoroutineActions::ExecuteAction(0.2f, [this] {
            if (dimondPanelIsOn) {
                m_diamondsAsked = true;
                ShowDiamondsReadout();
            }
        });
    } else {
        m_diamondsAsked = on;
        ShowDiamondsReadout();
    }
}

void UIManager::ShowCongratulationsPanel() {
    // The birth is checked again at every selection and purchase: one request waits at a time.
    if (m_namingWaiting || (congratulationsPanel && congratulationsPanel->panelAnimator->GetBool("IsOpen"))) {
        return;
    }
    m_namingWaiting = true;
    WhenNoPanelIsOpen([this] {
        m_namingWaiting = false;
        GameManager* game = GameManager::Instance();
        const Person* person = game ? game->currentPerson : nullptr;
        // The stored name is looked up only now, for the person and baby current when the wait
        // ends, who need not be those of the request.
        if (person &&
            !world()
                 .Store()
                 .GetString(RewardsSaveKeys::BabyName(person->personNum, person->data.prestigeLevel))
                 .empty()) {
            return;  // named while the request waited
        }
        if (congratulationsPanel) {
            congratulationsPanel->OpenPanel();
        }
    });
}

// Opens the baby's panel once nothing else covers the screen. A request is ignored while one waits
// or the panel's view reads as open, so repeated clicks lead to one opening.
void UIManager::OpenBabyInfoPanel() {
    const BabyInfoPanel* info = BabyInfoPanel::InstanceIfInitialized();
    if (m_babyInfoWaiting || (info && info->panel && info->panel->GetBool("IsOpen"))) {
        return;
    }
    m_babyInfoWaiting = true;
    WhenNoPanelIsOpen([this] {
        m_babyInfoWaiting = false;
        if (BabyInfoPanel* panel = BabyInfoPanel::Instance()) {
            panel->OpenPanel();
        }
    });
}

}  // namespace qv
