/*
 * Leads a new player through numbered steps and one-off hints, each tied to a save key. Bind must
 * run first, since the later code uses the views it stores. Start then arms waits that fire when a
 * week, a balance or a free screen allows. A step or hint that appears holds the screen through
 * the UIManager::PanelIsOpen flag and names one live control; Update looks for a release over that
 * control and PressLive passes it to the handler for m_showing. The handlers save progress and let
 * go of the screen, which lets the next waiting step in.
 */
#include "tutorial/TutorialManager.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "balance/FirebaseParser.h"
#include "core/GameManager.h"
#include "core/MainData.h"
#include "core/Utility.h"
#include "engine/ViewRegistry.h"
#include "localization/LanguageLocalizationGame.h"
#include "progression/BabyUI.h"
#include "progression/Person.h"
#include "progression/PersonUpgrades.h"
#include "progression/SelectPerson.h"
#include "progression/WeekManager.h"
#include "rewards/AutoclickScript.h"
#include "rewards/BonusController.h"
#include "rewards/BonusUI.h"
#include "rewards/EnergyX2Script.h"
#include "rewards/RewardsSaveKeys.h"
#include "rooms/RoomKidsManager.h"
#include "rooms/RoomMode.h"
#include "rooms/RoomUpgradeUI.h"
#include "services/AnalyticsReporter.h"
#include "tutorial/TutorialSaveKeys.h"
#include "tutorial/TutorialViews.h"
#include "ui/UIManager.h"
#include "upgrades/GeneralUpgrades.h"
#include "upgrades/GeneralUpgradesUI.h"

namespace qv {

namespace {

// Indexed by step id, in the same order as kStepHints and the overlays made in Bind. The numbers
// inside the names do not follow the ids: id 4 reports tutorial_3_autoclick and id 2 reports
// tutorial_5_upgrade_menu.
constexpr std::array<const char*, TutorialManager::kStepCount> kStepEvents = {
    "tutorial_1_get_energy", "tutorial_2_upgrade",   "tutorial_5_upgrade_menu",
    "tutorial_6_upgrade",    "tutorial_3_autoclick", "tutorial_7_get_energy_for_ads",
    "tutorial_9_x2_energy",
};
// Localization entries, not display text: SetShowing looks them up through LLG::Get.
constexpr std::array<std::string_view, TutorialManager::kStepCount> kStepHints = {
    "tutorial.tapToGetEnergy",  "tutorial.tapToUpgrade",    "tutorial.tapToOpen",
    "tutorial.tapToUpgrade",    "tutorial.tapToTryBooster", "tutorial.tapToTryBooster",
    "tutorial.tapToTryBooster",
};

// The three booster ids must stay consecutive, because MarkAllDone loops from kAutoclickStep to
// kEnergyX2Step.
constexpr int kAutoclickStep = 4;
constexpr int kAddEnergyStep = 5;
constexpr int kEnergyX2Step = 6;
// Used in both directions: Highlight waits this long before raising a control, and PressBed waits
// as long before lowering the bed button.
constexpr float kHighlightDelay = 0.1f;
// Counted from Start; the check of RoomStepCondition begins after it.
constexpr float kRoomStepDelay = 3.0f;
// Time between the press of the room button and ShowBedStep, which gives up if room mode is not
// open by then.
constexpr float kBedStepDelay = 0.02f;
constexpr float kAddEnergyShowAgain = 0.5f;

// A step that is neither 4 nor 5 falls through to the energy x2 key, so pass booster ids here.
// BoosterPanel has the same fallback.
const SaveKey& BoosterKey(int step) {
    return step == kAutoclickStep   ? RewardsSaveKeys::AutoClickBooster.tutorial
           : step == kAddEnergyStep ? RewardsSaveKeys::AddEnergyBooster.tutorial
                                    : RewardsSaveKeys::EnergyX2Booster.tutorial;
}

// Null when there is no controller, so callers test the result before using it.
BonusUI* BoosterPanel(int step) {
    BonusController* controller = BonusController::Instance();
    if (!controller) {
        return nullptr;
    }
    return step == kAutoclickStep   ? controller->autoClickBonus
           : step == kAddEnergyStep ? controller->addEnergyBonus
                                    : controller->energyX2Bonus;
}

// The add-energy step has no running state to look at and gets false, so its tutorial waits for a
// free screen alone.
bool BoosterWorks(int step) {
    if (step == kAutoclickStep) {
        const AutoclickScript* script = AutoclickScript::Instance();
        return script && script->isWork;
    }
    if (step == kEnergyX2Step) {
        const EnergyX2Script* script = EnergyX2Script::Instance();
        return script && script->isWork;
    }
    return false;
}

Person* CurrentPerson() {
    GameManager* game = GameManager::Instance();
    return game ? game->currentPerson : nullptr;
}

// Without a WeekManager the week reads as 0, so a wait for week 1 or later keeps waiting instead
// of firing early.
int CurrentWeek() {
    const WeekManager* weeks = WeekManager::Instance();
    return weeks ? weeks->GetCurrentWeek() : 0;
}

bool GeneralPanelIsOpen() {
    const GeneralUpgradesUI* general = GeneralUpgradesUI::Instance();
    return general && general->panelIsOpen;
}

double TapPrice() {
    const GeneralUpgrades* general = GeneralUpgrades::Instance();
    return general ? general->GetTapPrice() : 0.0;
}

// A value that FormatK cannot format becomes an empty text.
std::string Price(double value) {
    return Utility::FormatK(value, "N0", 1000, 1000, false, true).value_or("");
}

// Replaces the first "%@" and leaves a text without one unchanged: "%@ g" filled with "12" gives
// "12 g".
std::string Filled(std::string text, std::string_view value) {
    if (const size_t at = text.find("%@"); at != std::string::npos) {
        text.replace(at, 2, value);
    }
    return text;
}

}  // namespace

// Stores plain pointers to the registry's views, so the views have to outlive their use here. The
// overlays and fingers start hidden; the max, room and bed buttons are left as they are, because
// they are real game buttons that the hints merely highlight and click.
void TutorialManager::Bind(ViewRegistry& views) {
    using namespace TutorialViews;
    m_tutorialBG = &views.Get(kBackground);
    // Cleared so that a second Bind does not append another set of steps and shift the ids.
    m_tutorials.clear();
    for (int i = 0; i < kStepCount; ++i) {
        Data step;
        step.m_tutorialGO = &views.Get(fmt::format(fmt::runtime(kStepOverlay), i));
        step.m_tutorialGO->SetActive(false);
        step.m_buttonName = std::string(kStepControls[static_cast<size_t>(i)]);
        step.m_button = &views.Get(step.m_buttonName);
        // The position in m_tutorials is the step id; m_tutorials[3] and CurrentTutorial rely on
        // this order.
        m_tutorials.push_back(std::move(step));
    }
    m_firstPriceText = &views.Get(kFirstPriceText);
    m_fourthPriceText = &views.Get(kFourthPriceText);
    maxButton = &views.Get(kMaxButton);
    maxButtonFinger = &views.Get(kMaxButtonFinger);
    maxButtonText = &views.Get(kMaxButtonText);
    backToPesonTutr = &views.Get(kBackToPersonPanel);
    backToPesonButton = &views.Get(kBackToPersonButton);
    babyInfoTutorial = &views.Get(kBabyInfoPanel);
    babyInfoTutorialButton = &views.Get(kBabyInfoButton);
    roomButtonTutorial = &views.Get(kRoomButton);
    roomButtonFinger = &views.Get(kRoomButtonFinger);
    bedButtonTutorial = &views.Get(kBedButton);
    bedButtonFinger = &views.Get(kBedButtonFinger);
    liveControl = &views.Get(kLiveControl);
    hintText = &views.Get(kHintText);
    // These two results are dropped: UpdateBabyInfoTexts gets the views again by name when the
    // hint is shown.
    views.Get(kBabyMassText);
    views.Get(kBabyHeightText);
    for (View* hidden : {m_tutorialBG, maxButtonFinger, maxButtonText, backToPesonTutr, babyInfoTutorial,
                         roomButtonFinger, bedButtonFinger, liveControl, hintText}) {
        hidden->SetActive(false);
    }
    // Stays dead until AdvanceFrom finishes step 3, which adds BackAction as the listener and
    // makes the button interactable.
    backToPesonButton->RemoveAllListeners();
    backToPesonButton->interactable = false;
    // Old listeners go first, so binding again does not make one click run PressBabyInfo twice.
    babyInfoTutorialButton->RemoveAllListeners();
    babyInfoTutorialButton->AddListener([this] { PressBabyInfo(); });
}

// Has to run before Start for the marks to count, since Start reads these keys to decide which
// waits to arm.
void TutorialManager::Initialize() {
    if (startPastTutorial) {
        MarkAllDone();
    }
}

// Writes to each key the value that ReadKey treats as finished: 2 for the keys with a halfway
// state, 1 for the plain ones. One change of the store covers them together.
void TutorialManager::MarkAllDone() {
    SaveStore& store = world().Store();
    auto mark = [&](const SaveKey& key, int done) {
        // A key that already holds the right int is not written again. The type is tested first,
        // so a key of another type is replaced here, while ReadKey leaves such a key alone.
        if (store.TypeOf(key) != SaveStore::Type::Int || store.GetInt(key, 0) != done) {
            store.SetInt(key, done);
        }
    };
    store.InOneChange([&] {
        mark(TutorialSaveKeys::IsTutorDone, 2);
        mark(TutorialSaveKeys::MaxButtonTutorial, 1);
        mark(TutorialSaveKeys::BabyInfoTutorial, 1);
        mark(TutorialSaveKeys::RoomOpenTutorial, 2);
        for (int step = kAutoclickStep; step <= kEnergyX2Step; ++step) {
            mark(BoosterKey(step), 1);
        }
    });
}

// Reads progress without changing the save. A missing key means not started, a key of the wrong
// type counts as done so that the tutorial is not forced on the player, and a number out of range
// is clamped: with doneValue 2, a stored 5 reads as 2 and a stored -1 as 0.
int TutorialManager::ReadKey(const SaveKey& key, int doneValue) const {
    const SaveStore& store = world().Store();
    const SaveStore::Type type = store.TypeOf(key);
    if (type == SaveStore::Type::None) {
        return 0;
    }
    if (type != SaveStore::Type::Int) {
        world().GetLog().Error(
            fmt::format("save key \"{}\" is not an int; read as done ({}), the key is left as "
                        "it is",
                        key.Name(), doneValue));
        return doneValue;
    }
    const int value = static_cast<int>(store.GetInt(key, 0));
    if (value < 0 || value > doneValue) {
        const int clamped = std::clamp(value, 0, doneValue);
        world().GetLog().Error(
            fmt::format("save key \"{}\" holds {}, outside 0..{}; read as {}, the key is left "
                        "as it is",
                        key.Name(), value, doneValue, clamped));
        return clamped;
    }
    return value;
}

// Arms independent waits for the hints and the room step, then starts or resumes the main steps.
// The waits compete for the screen through the PanelIsOpen flag, not through their order here.
void TutorialManager::Start() {
    const FirebaseParser* balance = FirebaseParser::Instance();
    // Without a parser the default TutorialData decides the weeks and the trigger mode.
    const TutorialData data = balance ? balance->tutorialData : TutorialData{};
    if (ReadKey(TutorialSaveKeys::MaxButtonTutorial, 1) == 0) {
        const int week = data.openX10X100TutrWeek;
        // This wait ends on the week alone; TryShowMaxButtonHint then starts a second one for a
        // free screen and an unfinished person.
        CoroutineActions::WaitForConditionAndDoAction([week] { return CurrentWeek() >= week; },
                                                      [this] { TryShowMaxButtonHint(); });
    }
    if (ReadKey(TutorialSaveKeys::BabyInfoTutorial, 1) == 0) {
        const int64_t week = world().RemoteConfig().GetLong("baby_info_tutr_week");
        CoroutineActions::WaitForConditionAndDoAction([week] { return CurrentWeek() >= week; },
                                                      [this] { TryShowBabyInfoHint(); });
    }
    // A saved 1 means the room button was pressed but the bed step was not finished, so the room
    // step is armed again.
    if (ReadKey(TutorialSaveKeys::RoomOpenTutorial, 2) != 2) {
        CoroutineActions::ExecuteAction(kRoomStepDelay, [this] {
            CoroutineActions::WaitForConditionAndDoAction([this] { return RoomStepCondition(); },
                                                          [this] { ShowRoomStep(); });
        });
    }
    const int done = ReadKey(TutorialSaveKeys::IsTutorDone, 2);
    // In week-trigger mode the general upgrades button is switched off here and on again in
    // WeekTrigger, when the step that needs it appears.
    if (done != 2 && data.isGeneralUpgradeWithWeekTrigger) {
        if (UIManager* ui = UIManager::Instance()) {
            ui->OpenGeneralUpgradesPanelButtonStateUpdate(false);
        }
    }
    if (done != 2) {
        m_tutorialAction = [this, done] {
            // AdvanceFrom saves 1 after step 1, so a restart from there resumes at step 2. With 0
            // saved the player begins at step 0 again, even if step 0 had been passed.
            EnableTutorial(done == 1 ? 2 : 0);
            const FirebaseParser* records = FirebaseParser::Instance();
            if (records) {
                const auto found = records->personsUpgradeDatas.find(0);
                if (found != records->personsUpgradeDatas.end() && !found->second.prestige.empty() &&
                    !found->second.prestige[0].personUpgradesData.empty()) {
                    const PersonUpgrades* levels = PersonUpgrades::Instance();
                    const PersonUpgradesState* state = levels ? levels->FindState(0, 0) : nullptr;
                    // No saved state for this person and prestige means the upgrade is unbought,
                    // so the price shown is the cost at level 0.
                    const int level = state && !state->upgrades.empty() ? state->upgrades[0].currentLevel : 0;
                    m_firstPriceText->SetText(
                        Price(found->second.prestige[0].personUpgradesData[0].GetCost(level)));
                }
            }
            m_fourthPriceText->SetText(Price(TapPrice()));
        };
        // The action is stored in the member and also run straight away.
        m_tutorialAction();
    }
}

// The clamp matters after the last booster step: PressStep stores id + 1, so 6 becomes 7, and this
// still returns the last entry.
const TutorialManager::Data& TutorialManager::CurrentTutorial() const {
    return m_tutorials[static_cast<size_t>(std::clamp(m_currentTutorialID, 0, kStepCount - 1))];
}

const char* TutorialManager::ShowingName(Showing showing) {
    switch (showing) {
        case Showing::Step:
            return "step";
        case Showing::MaxButton:
            return "maxButton";
        case Showing::BabyInfo:
            return "babyInfo";
        case Showing::RoomButton:
            return "roomButton";
        case Showing::Bed:
            return "bed";
        case Showing::BackToPerson:
            return "backToPerson";
        case Showing::None:
            break;
    }
    return "none";
}

// Name of the one control that may be pressed now, or empty while nothing is shown. Update
// compares it with the elements under the pointer, and Highlight compares it with a view's path.
std::string TutorialManager::LiveControl() const {
    return liveControl && liveControl->active ? liveControl->text : std::string();
}

// Keeps m_showing, the live control and the hint text in step, so change them through here.
// Showing::None hides both views whatever the other arguments are; an empty hint entry hides just
// the hint.
void TutorialManager::SetShowing(Showing showing, std::string_view control, std::string_view hintEntry) {
    m_showing = showing;
    liveControl->SetText(control);
    liveControl->SetActive(showing != Showing::None);
    hintText->SetText(hintEntry.empty() ? std::string() : LLG::Get(hintEntry));
    hintText->SetActive(showing != Showing::None && !hintEntry.empty());
}

// Takes the modal flag that the waits in this class test, so other steps stay back until a handler
// calls PanelIsOpen(false). The caller still has to activate its own overlay and call SetShowing.
void TutorialManager::HoldScreen(View* panel) {
    UIManager::PanelIsOpen(true);
    if (UIManager* ui = UIManager::Instance()) {
        ui->SetCurrentPanel(panel);
    }
    m_tutorialBG->SetActive(true);
}

// Shows the step at once when the screen is free and otherwise queues it. Callers that want the
// next step immediately therefore clear the flag first.
void TutorialManager::EnableTutorial(int tutorialID) {
    const int id = std::clamp(tutorialID, 0, kStepCount - 1);
    if (!UIManager::PanelIsOpen()) {
        ShowStep(id);
        return;
    }
    // Asked for while the screen is held: the step waits its turn. A second step asked for meanwhile waits
    // behind it, never in its place (a booster step must not drop the main step that waits).
    if (std::find(m_pendingSteps.begin(), m_pendingSteps.end(), id) != m_pendingSteps.end()) {
        // The id is already queued; a second wait would show the same step twice.
        return;
    }
    m_pendingSteps.push_back(id);
    CoroutineActions::WaitForConditionAndDoAction([] { return !UIManager::PanelIsOpen(); },
                                                  [this, id] {
                                                      // Removed before the step is shown, so the same id
                                                      // can be queued again from then on.
                                                      std::erase(m_pendingSteps, id);
                                                      ShowStep(id);
                                                  });
}

// Makes the step current, holds the screen and names its live control. Step 2 is the exception and
// goes on to a trigger wait.
void TutorialManager::ShowStep(int id) {
    m_currentTutorialID = std::clamp(id, 0, kStepCount - 1);
    const Data& step = CurrentTutorial();
    step.m_tutorialGO->SetActive(true);
    m_isEnabled = true;
    HoldScreen(step.m_tutorialGO);
    SetShowing(Showing::Step, step.m_buttonName, kStepHints[static_cast<size_t>(m_currentTutorialID)]);
    // The general upgrades step must not block play before the player can use it, so the screen
    // just taken is released again and nothing is shown until WeekTrigger or EnergyTrigger fires.
    if (m_currentTutorialID == 2) {
        UIManager::PanelIsOpen(false);
        step.m_tutorialGO->SetActive(false);
        m_tutorialBG->SetActive(false);
        SetShowing(Showing::None, {}, {});
        WaitForGeneralUpgradesTrigger();
    }
}

void TutorialManager::WaitForGeneralUpgradesTrigger() {
    const FirebaseParser* balance = FirebaseParser::Instance();
    const TutorialData data = balance ? balance->tutorialData : TutorialData{};
    // A wait left from an earlier call is stopped, so the trigger cannot fire twice.
    CoroutineActions::Stop(m_triggerWait);
    m_waitingForTrigger = true;
    // The balance data picks one of two triggers: reaching a week, which brings a gift of energy,
    // or having saved up enough energy.
    if (data.isGeneralUpgradeWithWeekTrigger) {
        const int week = data.openGeneralUpgradeTutrWeek;
        // The trigger runs as one change of the save because it pays the gift and marks it as
        // paid.
        m_triggerWait = CoroutineActions::WaitForConditionAndDoAction(
            [week] { return CurrentWeek() >= week && !UIManager::PanelIsOpen(); },
            [this] { MainData::InOneChange([this] { WeekTrigger(); }); });
        return;
    }
    m_triggerWait = CoroutineActions::WaitForConditionAndDoAction(
        [] {
            MainData* balances = MainData::Instance();
            // The balance has to exceed the price: at a price of 50, a stored 50 still waits and
            // 51 fires. The price is read again at each check, so a change of price counts.
            return balances && balances->StoredEnergy() > TapPrice() && !UIManager::PanelIsOpen();
        },
        [this] { EnergyTrigger(); });
}

// Brings up step 2 once the week is reached and the screen is free. If the general panel is open
// already, the step has nothing left to ask for and step 3 follows directly.
void TutorialManager::WeekTrigger() {
    // The wait that led here is over, so its handle is dropped before anything can try to stop it.
    m_triggerWait = {};
    m_waitingForTrigger = false;
    // A booster step may have run meanwhile: the trigger is the general-upgrades step's own.
    m_currentTutorialID = 2;
    m_isEnabled = true;
    const Data& step = CurrentTutorial();
    step.m_tutorialGO->SetActive(true);
    m_tutorialBG->SetActive(true);
    // Exactly the tap upgrade's price: the energy x2 booster does not double a gift meant to buy it. Paid
    // once: the mark goes into the same change, and a restart before the purchase shows the step unpaid.
    if (MainData* data = MainData::Instance();
        data && ReadKey(TutorialSaveKeys::GeneralUpgradeTutorGift, 1) == 0) {
        data->AddEnergy(TapPrice(), false, false);
        world().Store().SetInt(TutorialSaveKeys::GeneralUpgradeTutorGift, 1);
    }
    if (UIManager* ui = UIManager::Instance()) {
        ui->OpenGeneralUpgradesPanelButtonStateUpdate(true);
    }
    // The step continues with person 0, so another selected person is switched away from first.
    if (const Person* person = CurrentPerson(); person && person->personNum != 0) {
        PressSelectPerson(0);
    }
    if (GeneralPanelIsOpen()) {
        step.m_tutorialGO->SetActive(false);
        // Cleared so that EnableTutorial(3) shows the step now instead of queueing it behind this
        // flag.
        UIManager::PanelIsOpen(false);
        EnableTutorial(3);
        m_tutorials[3].m_tutorialGO->SetBool("IsShow", true);
        if (UIManager* ui = UIManager::Instance(); ui && GeneralPanelIsOpen()) {
            ui->GeneralPanelMoveTop();
        }
        return;
    }
    HoldScreen(step.m_tutorialGO);
    SetShowing(Showing::Step, step.m_buttonName, kStepHints[2]);
}

// The energy counterpart of WeekTrigger. It pays nothing, because its wait has already seen more
// energy than the tap upgrade costs.
void TutorialManager::EnergyTrigger() {
    m_triggerWait = {};
    m_waitingForTrigger = false;
    m_currentTutorialID = 2;
    m_isEnabled = true;
    const Data& step = CurrentTutorial();
    // Held before person 0 is selected, whereas WeekTrigger holds the screen after that.
    HoldScreen(step.m_tutorialGO);
    step.m_tutorialGO->SetActive(true);
    if (const Person* person = CurrentPerson(); person && person->personNum != 0) {
        PressSelectPerson(0);
    }
    if (!GeneralPanelIsOpen()) {
        SetShowing(Showing::Step, step.m_buttonName, kStepHints[2]);
        return;
    }
    step.m_tutorialGO->SetActive(false);
    // As in WeekTrigger, the flag taken above must go before step 3 is asked for, or the step
    // would queue.
    UIManager::PanelIsOpen(false);
    EnableTutorial(3);
    m_tutorials[3].m_tutorialGO->SetBool("IsShow", true);
    if (UIManager* ui = UIManager::Instance()) {
        ui->GeneralPanelMoveTop();
    }
}

// Runs each frame. It first sees whether step 0 can end, then whether the pointer was released
// over the live control.
void TutorialManager::Update() {
    if (m_showing == Showing::None) {
        return;
    }
    // The first upgrade's button follows the balance once a frame, before this test.
    if (m_tapped && m_showing == Showing::Step && m_currentTutorialID == 0 &&
        m_tutorials[1].m_button->interactable) {
        // Step 0 ends here and not in PressStep: after at least one tap, it waits until the button
        // of step 1 becomes interactable. The mark is cleared first so the advance happens once.
        m_tapped = false;
        MainData::InOneChange([this] { AdvanceFrom(0); });
        return;
    }
    const Input& input = world().GetInput();
    // A release counts as the tap, and without a current person taps are ignored.
    if (!input.pointerUp || !CurrentPerson()) {
        return;
    }
    const std::string control = LiveControl();
    if (control.empty()) {
        return;
    }
    const auto& under = input.elementsUnderPointer;
    if (std::find(under.begin(), under.end(), control) == under.end()) {
        return;  // a tap beside the live control does nothing; the step stays
    }
    PressLive();
}

// Sends the press to the handler for what is showing. Baby info and back-to-person go through
// their buttons' listeners, PressBabyInfo and BackAction; the others call their handler directly.
void TutorialManager::PressLive() {
    // The press and what the tutorial marks for it are one change of the save.
    MainData::InOneChange([this] {
        switch (m_showing) {
            case Showing::Step:
                PressStep();
                break;
            case Showing::MaxButton:
                PressMaxButton();
                break;
            case Showing::BabyInfo:
                babyInfoTutorialButton->Click();
                break;
            case Showing::RoomButton:
                PressRoomButton();
                break;
            case Showing::Bed:
                PressBed();
                break;
            case Showing::BackToPerson:
                backToPesonButton->Click();
                break;
            case Showing::None:
                break;
        }
    });
}

void TutorialManager::PressStep() {
    // A press counts just while the step is enabled and its overlay is visible.
    if (!m_isEnabled || !CurrentTutorial().m_tutorialGO->active) {
        return;
    }
    // Copied because the click and the calls below can move m_currentTutorialID on.
    const int id = m_currentTutorialID;
    const Data& step = CurrentTutorial();
    // Booster steps stand outside the main chain: they save their own key, release the screen,
    // click the icon and report, but do not start a following step.
    if (id >= kBoosterStepFirst) {
        EndBoosterStep(id);
        step.m_button->Click();
        ReportStep(id);
        m_currentTutorialID = id + 1;
        return;
    }
    step.m_button->Click();
    if (id == 0) {
        // The first upgrade needs more than one tap's energy: the step lasts until the player can buy it.
        m_tapped = true;
        return;
    }
    // The real button has been clicked by now, so the purchase or the opened panel comes before
    // progress is saved.
    AdvanceFrom(id);
}

// Ends a main step and starts the next: 0 leads to 1, 1 to the trigger wait of 2, 2 to 3, and 3 to
// the back-to-person overlay. The id passed in must be the current step, since the overlay hidden
// first is the current one's.
void TutorialManager::AdvanceFrom(int id) {
    CurrentTutorial().m_tutorialGO->SetActive(false);
    ReportStep(id);
    SaveStore& store = world().Store();
    // From here a restart resumes at step 2 instead of step 0.
    if (id == 1) {
        store.SetInt(TutorialSaveKeys::IsTutorDone, 1);
    }
    if (id == 3) {
        // The main steps count as done before the back button is pressed, so a restart at this
        // point does not repeat them.
        store.SetInt(TutorialSaveKeys::IsTutorDone, 2);
        m_isEnabled = false;
        // Cleared before adding, so one click runs BackAction once. The background and the modal
        // flag stay held until then.
        backToPesonButton->RemoveAllListeners();
        backToPesonButton->AddListener([this] { BackAction(); });
        backToPesonButton->interactable = true;
        backToPesonTutr->SetActive(true);
        SetShowing(Showing::BackToPerson, TutorialViews::kBackToPersonButton, "tutorial.tapToGoBack");
        return;
    }
    m_currentTutorialID = id + 1;
    SetShowing(Showing::None, {}, {});
    // The release has to come before EnableTutorial, which would otherwise queue the next step.
    UIManager::PanelIsOpen(false);
    EnableTutorial(m_currentTutorialID);
    if (m_currentTutorialID == 3) {
        m_tutorials[3].m_tutorialGO->SetBool("IsShow", true);
    }
}

// Lets go of the screen that step 3 left held, then selects person 0 with the flag already clear.
void TutorialManager::BackAction() {
    if (m_showing != Showing::BackToPerson) {
        return;  // the button does nothing once its overlay is gone
    }
    m_tutorialBG->SetActive(false);
    backToPesonTutr->SetActive(false);
    backToPesonButton->interactable = false;  // dead once its overlay is gone
    SetShowing(Showing::None, {}, {});
    UIManager::PanelIsOpen(false);
    PressSelectPerson(0);
}

void TutorialManager::ReportStep(int step) {
    AnalyticsReporter::Report(kStepEvents[static_cast<size_t>(step)], MainData::GetStandartParameters());
}

void TutorialManager::TryShowAutoclickBoosterTutorial() {
    TryShowBoosterTutorial(kAutoclickStep);
}

void TutorialManager::TryShowAddEnergyBoosterTutorial() {
    TryShowBoosterTutorial(kAddEnergyStep);
}

void TutorialManager::TryShowEnergyX2BoosterTutorial() {
    TryShowBoosterTutorial(kEnergyX2Step);
}

// Waits for a free screen and for the booster not to be running, then either shows the step or, if
// its key is already set, just offers the icon.
void TutorialManager::TryShowBoosterTutorial(int step) {
    CoroutineActions::WaitForConditionAndDoAction(
        [step] { return !UIManager::PanelIsOpen() && !BoosterWorks(step); },
        [this, step] {
            BonusUI* panel = BoosterPanel(step);
            if (ReadKey(BoosterKey(step), 1) != 0) {
                // Granted by a prize already: no step, but the booster is still offered by its icon.
                if (panel && !panel->openBonusPanelButton->GetBool("IsShow")) {
                    panel->ShowOpenBonusPanelButton();
                }
                return;
            }
            EnableTutorial(step);
            // The delay is the current frame's length, so the icon follows about a frame after the
            // overlay. The panel is looked up again when the action runs, not kept from before.
            CoroutineActions::ExecuteAction(world().Time().deltaTime, [step] {
                if (BonusUI* shown = BoosterPanel(step);
                    shown && !shown->openBonusPanelButton->GetBool("IsShow")) {
                    shown->ShowOpenBonusPanelButton();
                }
                // For this booster IsShow is set once more 0.5 later, without testing its state
                // first.
                if (step == kAddEnergyStep) {
                    CoroutineActions::ExecuteAction(kAddEnergyShowAgain, [step] {
                        if (BonusUI* again = BoosterPanel(step)) {
                            again->openBonusPanelButton->SetBool("IsShow", true);
                        }
                    });
                }
            });
        });
}

// Must run before the icon's click. The key is saved on the press itself, whether or not the
// player goes on to use the booster.
void TutorialManager::EndBoosterStep(int step) {
    // The step lets go of the screen before its icon is pressed, so the booster's panel can open.
    world().Store().SetInt(BoosterKey(step), 1);
    m_tutorials[static_cast<size_t>(step)].m_tutorialGO->SetActive(false);
    m_tutorialBG->SetActive(false);
    m_isEnabled = false;
    SetShowing(Showing::None, {}, {});
    UIManager::PanelIsOpen(false);
}

// Presses the current person's own button, except for person 0 with the general panel closed,
// where nothing needs to change.
void TutorialManager::ShowCurrentPersonUpgrades() const {
    const Person* person = CurrentPerson();
    if (person && (person->personNum != 0 || GeneralPanelIsOpen())) {
        PressSelectPerson(person->personNum);
    }
}

// Goes through the button's Click, so the same listeners run as for a tap. A number outside the
// button list is ignored.
void TutorialManager::PressSelectPerson(int number) const {
    SelectPerson* selector = SelectPerson::Instance();
    if (selector && number >= 0 && number < static_cast<int>(selector->selectButtons.size())) {
        selector->selectButtons[static_cast<size_t>(number)]->Click();
    }
}

// Turning on raises sortOrder at once and overrideSorting after a delay; turning off resets both
// immediately. The caller has to make the control live through SetShowing before the delay ends,
// or the override is not applied. A press within the delay clears the live control and so cancels
// it too.
void TutorialManager::Highlight(View* control, bool on) {
    control->sortOrder = on ? kHighlightSortOrder : 0;
    if (!on) {
        control->overrideSorting = false;
        return;
    }
    CoroutineActions::ExecuteAction(kHighlightDelay, [this, control] {
        // Still highlighted: the element it belongs to is on screen.
        if (LiveControl() == control->Path()) {
            control->overrideSorting = true;
        }
    });
}

void TutorialManager::TryShowMaxButtonHint() {
    CoroutineActions::WaitForConditionAndDoAction(
        [] {
            const Person* person = CurrentPerson();
            return !UIManager::PanelIsOpen() && person && !person->isComplete;
        },
        [this] { ShowMaxButtonHint(); });
}

void TutorialManager::ShowMaxButtonHint() {
    // Read again because the key may have been set while the wait was running.
    if (ReadKey(TutorialSaveKeys::MaxButtonTutorial, 1) != 0) {
        return;
    }
    HoldScreen(maxButtonText);
    Highlight(maxButton, true);
    maxButtonFinger->SetActive(true);
    maxButtonText->SetActive(true);
    SetShowing(Showing::MaxButton, TutorialViews::kMaxButton, "tutorial.tapToMax");
    ShowCurrentPersonUpgrades();
}

// The real click comes last, after the overlay is gone and the modal flag is clear, so the button
// works as in normal play.
void TutorialManager::PressMaxButton() {
    world().Store().SetInt(TutorialSaveKeys::MaxButtonTutorial, 1);
    Highlight(maxButton, false);
    m_tutorialBG->SetActive(false);
    maxButtonFinger->SetActive(false);
    maxButtonText->SetActive(false);
    SetShowing(Showing::None, {}, {});
    UIManager::PanelIsOpen(false);
    maxButton->Click();
}

void TutorialManager::TryShowBabyInfoHint() {
    CoroutineActions::WaitForConditionAndDoAction(
        [] {
            const Person* person = CurrentPerson();
            return !UIManager::PanelIsOpen() && person && !person->isComplete;
        },
        [this] { ShowBabyInfoHint(); });
}

void TutorialManager::ShowBabyInfoHint() {
    // The same second look as in ShowMaxButtonHint: the hint may have been finished during the
    // wait.
    if (ReadKey(TutorialSaveKeys::BabyInfoTutorial, 1) != 0) {
        return;
    }
    HoldScreen(babyInfoTutorial);
    babyInfoTutorial->SetActive(true);
    UpdateBabyInfoTexts();
    SetShowing(Showing::BabyInfo, TutorialViews::kBabyInfoButton, "tutorial.tapToSeeBaby");
    ShowCurrentPersonUpgrades();
}

void TutorialManager::UpdateBabyInfoTexts() {
    const WeekManager* weeks = WeekManager::Instance();
    const FirebaseParser* balance = FirebaseParser::Instance();
    if (!weeks || !balance) {
        return;
    }
    // Weeks count from 1 and the lists from 0: week 5 reads index 4, and week 0 is held at index 0
    // instead of going negative.
    const size_t i = static_cast<size_t>(std::max(weeks->HackWeek - 1, 0));
    const NewBabySizesData& sizes = balance->newBabySizesData;
    ViewRegistry& views = world().Views();
    // Weight and length are checked separately, as the lists may differ in length. Past the end of
    // a list, the text keeps what it showed before.
    if (i < sizes.weightList.size()) {
        views.Get(TutorialViews::kBabyMassText)
            .SetText(Filled(LLG::Get("babySize.gram"), BabyUI::FloatText(sizes.weightList[i])));
    }
    if (i < sizes.lengthList.size()) {
        views.Get(TutorialViews::kBabyHeightText)
            .SetText(Filled(LLG::Get("babySize.mm"), BabyUI::FloatText(sizes.lengthList[i])));
    }
}

void TutorialManager::PressBabyInfo() {
    if (m_showing != Showing::BabyInfo) {
        return;  // the hint's button does nothing once the hint is gone
    }
    MainData::InOneChange([this] {
        world().Store().SetInt(TutorialSaveKeys::BabyInfoTutorial, 1);
        m_tutorialBG->SetActive(false);
        babyInfoTutorial->SetActive(false);
        SetShowing(Showing::None, {}, {});
        // Released before the info panel opens, so this call cannot undo a flag that the panel
        // sets for itself.
        UIManager::PanelIsOpen(false);
        if (UIManager* ui = UIManager::Instance()) {
            ui->OpenBabyInfoPanel();
        }
    });
}

bool TutorialManager::RoomStepCondition() const {
    const Person* person = CurrentPerson();
    const WeekManager* weeks = WeekManager::Instance();
    if (!person || !weeks) {
        return false;
    }
    // Person 0 at prestige level 0 or 1 has to reach the configured week first. At prestige 2, or
    // with another person, the week does not matter.
    if (person->personNum == 0 && person->data.prestigeLevel <= 1 &&
        weeks->HackWeek < world().RemoteConfig().GetLong("open_room_week")) {
        return false;
    }
    const RoomKidsManager* kids = RoomKidsManager::Instance();
    // The step points at the room button, so it waits for the button on the main screen.
    return roomButtonTutorial->active && !RoomMode::IsOpen() && kids &&
           kids->CurrentSelected(RoomItemType::BedKey) < 0 && !UIManager::PanelIsOpen() && person->isUnlock &&
           !m_tutorialBG->active;
}

void TutorialManager::ShowRoomStep() {
    // A saved 1 passes on purpose: the room was opened once, but the bed step is still to be done.
    if (ReadKey(TutorialSaveKeys::RoomOpenTutorial, 2) == 2) {
        return;
    }
    HoldScreen(roomButtonFinger);
    Highlight(roomButtonTutorial, true);
    roomButtonFinger->SetActive(true);
    SetShowing(Showing::RoomButton, TutorialViews::kRoomButton, "tutorial.tapToOpenRoom");
}

// Saves the halfway mark, clears the hint and then clicks the real button, so the room opens with
// the modal flag free.
void TutorialManager::PressRoomButton() {
    world().Views().Get("UIManager/decorProcentPanel").SetActive(true);
    // ShowBedStep continues just when it reads exactly 1, so this must be saved before the delayed
    // call.
    world().Store().SetInt(TutorialSaveKeys::RoomOpenTutorial, 1);
    Highlight(roomButtonTutorial, false);
    m_tutorialBG->SetActive(false);
    roomButtonFinger->SetActive(false);
    SetShowing(Showing::None, {}, {});
    UIManager::PanelIsOpen(false);
    roomButtonTutorial->Click();
    CoroutineActions::ExecuteAction(kBedStepDelay, [this] { ShowBedStep(); });
}

void TutorialManager::ShowBedStep() {
    if (ReadKey(TutorialSaveKeys::RoomOpenTutorial, 2) != 1 || !RoomMode::IsOpen()) {
        return;  // the room did not open: the room step shows again at the next start
    }
    FirebaseParser* balance = FirebaseParser::Instance();
    RoomKidsManager* kids = RoomKidsManager::Instance();
    RoomUpgradeUI* room = RoomUpgradeUI::Instance();
    // Tested before the screen is held, so a failure here leaves the player free to go on.
    if (!balance || !kids || !room || balance->roomItemDatas.empty() ||
        balance->roomItemDatas[0].array.empty()) {
        world().GetLog().Error("tutorial: the bed step needs the decor catalogue and the room panel");
        return;
    }
    HoldScreen(bedButtonFinger);
    // A reference into the shared catalogue, not a copy: the temporary price below holds for
    // whatever reads this entry until PressBed puts the old one back.
    RoomItemData& bed = balance->roomItemDatas[0].array[0];
    m_bedPrice = bed.price;
    bed.price = kBedStepPrice;
    m_bedPriceChanged = true;
    kids->ShowForCurrentPerson();
    if (room->selectCategoryButtons[0]) {
        room->selectCategoryButtons[0]->Click();
    }
    // Redraws the panel so that it shows the temporary price.
    room->RefreshInfo();
    Highlight(bedButtonTutorial, true);
    bedButtonFinger->SetActive(true);
    SetShowing(Showing::Bed, TutorialViews::kBedButton, "tutorial.tapToBuyBed");
}

// The order matters: the click comes while the temporary price is in force, and the catalogue
// price returns afterwards.
void TutorialManager::PressBed() {
    bedButtonTutorial->Click();
    world().Store().SetInt(TutorialSaveKeys::RoomOpenTutorial, 2);
    View* bed = bedButtonTutorial;
    // The highlight is removed once the button is active, plus a short delay, so this may happen
    // well after the step has ended.
    CoroutineActions::WaitForConditionAndDoAction(
        [bed] { return bed->active; },
        [this, bed] {
            CoroutineActions::ExecuteAction(kHighlightDelay, [this, bed] { Highlight(bed, false); });
        });
    m_tutorialBG->SetActive(false);
    // Room mode holds the modal flag while it is open: the step leaves it to the room.
    if (!RoomMode::IsOpen()) {
        UIManager::PanelIsOpen(false);
    }
    // The mark ensures that m_bedPrice is written back just once, and not when ShowBedStep has not
    // saved a price.
    if (FirebaseParser* balance = FirebaseParser::Instance(); balance && m_bedPriceChanged) {
        balance->roomItemDatas[0].array[0].price = m_bedPrice;
        m_bedPriceChanged = false;
    }
    if (RoomUpgradeUI* room = RoomUpgradeUI::Instance()) {
        // Shows the restored price in the panel.
        room->RefreshInfo();
    }
    bedButtonFinger->SetActive(false);
    SetShowing(Showing::None, {}, {});
}

}  // namespace qv
