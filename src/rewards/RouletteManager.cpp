#include "rewards/RouletteManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "balance/FirebaseParser.h"
#include "core/CoroutineActions.h"
#include "core/GameManager.h"
#include "core/MainData.h"
#include "core/Utility.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "income/PassiveEnergy.h"
#include "income/TimeManager.h"
#include "localization/LanguageLocalizationGame.h"
#include "progression/Person.h"
#include "progression/WeekManager.h"
#include "rewards/BonusController.h"
#include "rewards/RouletteFreeSlot.h"
#include "rewards/RouletteSaveKeys.h"
#include "rewards/ShowAds.h"
#include "services/AnalyticsReporter.h"
#include "ui/UIManager.h"

namespace qv {

namespace {

constexpr int64_t kMinuteMs = 60 * 1000;

const char* TypeNameOf(SaveStore::Type type) {
    switch (type) {
        case SaveStore::Type::Int:
            return "an int";
        case SaveStore::Type::Float:
            return "a float";
        case SaveStore::Type::String:
            return "a text";
        case SaveStore::Type::None:
            break;
    }
    return "nothing";
}

// The debug line of a prize that grants nothing.
constexpr const char* kRoomItemLine = "You won room item!";

}  // namespace

RouletteManager& RouletteManager::AddToScene(Scene& scene) {
    SceneObject& object = scene.CreateObject(kOwner);
    RouletteManager& manager = object.AddComponent<RouletteManager>();
    manager.Bind(scene.GetWorld().Views());
    // The wheel: one slot per prize of the balance, turned to its place.
    const FirebaseParser* balance = FirebaseParser::Instance();
    const size_t n = balance ? balance->rouletteData.spins.size() : 0;
    for (size_t i = 0; i < n; ++i) {
        const int index = static_cast<int>(i);
        SceneObject& slotObject = scene.CreateObject(RouletteFreeSlot::OwnerName(index), &object);
        RouletteFreeSlot& slot = slotObject.AddComponent<RouletteFreeSlot>();
        slot.Bind(scene.GetWorld().Views(), index, 360.0f / static_cast<float>(n) * static_cast<float>(i));
        slot.wheel = manager.internalUI.roulettePanel;
        manager._slots.push_back(&slot);
    }
    return manager;
}

void RouletteManager::Bind(ViewRegistry& views) {
    openPanelButtonAnimtor = &views.Get(kOwner, "openPanelButtonAnimtor");
    rouletteOpenButton = &views.Get(kOwner, "rouletteOpenButton");
    rouletteNextFreeSpinParent = &views.Get(kOwner, "rouletteNextFreeSpinParent");
    rouletteNextFreeSpinText = &views.Get(kOwner, "rouletteNextFreeSpinText");
    rouletteArrowTr = &views.Get(kOwner, "rouletteArrowTr");
    freeSlotsContainerTr = &views.Get(kOwner, "freeSlotsContainerTr");
    InternalUI& ui = internalUI;
    ui.roulettePanel = &views.Get(kOwner, "roulettePanel");
    ui.rouletteWinPanel = &views.Get(kOwner, "rouletteWinPanel");
    ui.heartInWinPanelImage = &views.Get(kOwner, "heartInWinPanelImage");
    ui.diamondInWinPanelImage = &views.Get(kOwner, "diamondInWinPanelImage");
    ui.rouletteRewardValueText = &views.Get(kOwner, "rouletteRewardValueText");
    ui.rouletteRewardUnitText = &views.Get(kOwner, "rouletteRewardUnitText");
    ui.rouletteSpinButton = &views.Get(kOwner, "rouletteSpinButton");
    ui.rouletteNoSpinsButton = &views.Get(kOwner, "rouletteNoSpinsButton");
    ui.rouletteAdsFreeSpinButton = &views.Get(kOwner, "rouletteAdsFreeSpinButton");
    ui.rouletteTakeRewardButton = &views.Get(kOwner, "rouletteTakeRewardButton");
    ui.rouletteTakeX2RewardButton = &views.Get(kOwner, "rouletteTakeX2RewardButton");
    ui.rouletteCloseButton = &views.Get(kOwner, "rouletteCloseButton");
    ui.rouletteWinRewardHearth = &views.Get(kOwner, "rouletteWinRewardHearth");
    ui.rouletteWinRewardHearthBoost = &views.Get(kOwner, "rouletteWinRewardHearthBoost");
    ui.rouletteWinRewardClickBoost = &views.Get(kOwner, "rouletteWinRewardClickBoost");
    ui.rouletteWinRewardFreeSpin = &views.Get(kOwner, "rouletteWinRewardFreeSpin");
    ui.rouletteWinRewardDiamonds = &views.Get(kOwner, "rouletteWinRewardDiamonds");

    rouletteOpenButton->SetActive(false);
    openPanelButtonAnimtor->SetBool("IsShow", false);
    rouletteNextFreeSpinParent->SetActive(false);
    ui.roulettePanel->SetActive(false);
    ui.roulettePanel->SetBool("IsOpen", false);
    ui.rouletteWinPanel->SetActive(false);
    ui.rouletteWinPanel->SetBool("IsOpen", false);
    rouletteArrowTr->transform.rotation = {};
    m_wheelGate = PanelGate{ui.rouletteSpinButton, ui.rouletteAdsFreeSpinButton, ui.rouletteCloseButton};
    m_wheelGate.Close();
    m_winGate = PanelGate{ui.rouletteTakeRewardButton, ui.rouletteTakeX2RewardButton};
    m_winGate.Close();
}

void RouletteManager::Initialize() {
    const FirebaseParser& balance = FirebaseParser::Require();
    rouletteData = &balance.rouletteData;
}

void RouletteManager::Start() {
    if (!rouletteData) {
        world().GetLog().Error("RouletteManager: no balance in the scene; the roulette stays hidden");
        return;
    }
    UpdateAll();
    const size_t n = std::min(_slots.size(), rouletteData->spins.size());
    for (size_t i = 0; i < n; ++i) {
        _slots[i]->Init(rouletteData->spins[i], 360.0f / static_cast<float>(n) * static_cast<float>(i));
    }
    BindButtons();
    rouletteOpenButton->SetActive(false);
    if (IsUnlocked()) {
        rouletteOpenButton->SetActive(true);
    }
    if (rouletteOpenButton->active) {
        openPanelButtonAnimtor->SetBool("IsShow", FreeSpinsCount() > 0);
    }
}

void RouletteManager::BindButtons() {
    InternalUI& ui = internalUI;
    ui.rouletteSpinButton->RemoveAllListeners();
    ui.rouletteSpinButton->AddListener([this] {
        if (m_wheelGate.IsOpen()) {
            Spin(false);
        }
    });
    ui.rouletteAdsFreeSpinButton->RemoveAllListeners();
    ui.rouletteAdsFreeSpinButton->AddListener([this] { AskVideoSpin(); });
    ui.rouletteTakeRewardButton->RemoveAllListeners();
    ui.rouletteTakeRewardButton->AddListener([this] { OnClick_TakeReward(); });
    ui.rouletteTakeX2RewardButton->RemoveAllListeners();
    ui.rouletteTakeX2RewardButton->AddListener([this] { OnClick_GetAdsX2Reward(); });
    ui.rouletteCloseButton->RemoveAllListeners();
    ui.rouletteCloseButton->AddListener([this] {
        if (m_wheelGate.IsOpen()) {
            HideRoulettePanel();
        }
    });
    rouletteOpenButton->RemoveAllListeners();
    rouletteOpenButton->AddListener([this] { ShowRoulettePanel(); });
}

bool RouletteManager::IsUnlocked() const {
    const WeekManager* weeks = WeekManager::InstanceIfInitialized();
    const GameManager* game = GameManager::InstanceIfInitialized();
    if (!rouletteData || !weeks || !game || game->persons.empty()) {
        return false;
    }
    if (weeks->HackWeek >= rouletteData->weekToShow || game->persons[0]->data.prestigeLevel > 1) {
        return true;
    }
    for (size_t i = 1; i < game->persons.size() && i <= 4; ++i) {
        if (game->persons[i]->isUnlock) {
            return true;
        }
    }
    return false;
}

int RouletteManager::LoadFreeSpinsCount() {
    const SaveStore& store = world().Store();
    const SaveKey& key = RouletteSaveKeys::FreeSpinsCount;
    const SaveStore::Type type = store.TypeOf(key);
    if (type == SaveStore::Type::None) {
        return std::clamp(rouletteData ? rouletteData->initSpinCount : 0, 0, kMaxSpins);
    }
    if (type != SaveStore::Type::Int) {
        world().GetLog().Error(
            fmt::format("save key \"{}\" holds {}, not an int; no spins in stock, the save is left as it is",
                        key.Name(), TypeNameOf(type)));
        return 0;
    }
    const int stored = store.GetInt(key, 0);
    if (stored < 0) {
        world().GetLog().Error(fmt::format(
            "save key \"{}\" holds {} spins, fewer than none; read as 0, the save is left as it is",
            key.Name(), stored));
        return 0;
    }
    if (stored > kMaxSpins) {
        world().GetLog().Error(
            fmt::format("save key \"{}\" holds {} spins, more than a stock holds; cut to {}", key.Name(),
                        stored, kMaxSpins));
        return kMaxSpins;
    }
    return stored;
}

int RouletteManager::FreeSpinsCount() {
    if (!m_countRelevant) {
        m_count = LoadFreeSpinsCount();
        m_countRelevant = true;
    }
    return m_count;
}

void RouletteManager::FreeSpinsCount(int value) {
    value = std::clamp(value, 0, kMaxSpins);
    if (m_countRelevant && m_countWritten && value == m_count) {
        return;
    }
    world().Store().SetInt(RouletteSaveKeys::FreeSpinsCount, value);
    m_count = value;
    m_countRelevant = true;
    m_countWritten = true;
}

void RouletteManager::AddSpin(int amount) {
    const int64_t sum = static_cast<int64_t>(FreeSpinsCount()) + amount;
    FreeSpinsCount(static_cast<int>(std::clamp<int64_t>(sum, 0, kMaxSpins)));
    UpdateAll();
}

void RouletteManager::UpdateAll() {
    const int stock = FreeSpinsCount();
    if (rouletteOpenButton->active) {
        openPanelButtonAnimtor->SetBool("IsShow", stock > 0);
    }
    InternalUI& ui = internalUI;
    if (stock <= 0) {
        ui.rouletteSpinButton->SetActive(false);
        ui.rouletteNoSpinsButton->SetActive(true);
    } else {
        ui.rouletteSpinButton->SetActive(true);
        ui.rouletteNoSpinsButton->SetActive(false);
        ui.rouletteSpinButton->SetText(
            ReplacePlaceholder(LLG::Get("inPanels.spinsN"), std::to_string(stock)));
    }
}

int64_t RouletteManager::WaitLengthMs() const {
    const int minutes = rouletteData ? std::max(rouletteData->freeSpinTimer, 1) : 1;
    return static_cast<int64_t>(minutes) * kMinuteMs;
}

void RouletteManager::SetRouletteFreeSpinTimer() {
    TimeManager::Roulette::Time_SetRouletteFreeSpin(std::chrono::milliseconds(WaitLengthMs()));
    m_fallbackDeadline.reset();
}

int64_t RouletteManager::TimeLeftMs() {
    const int64_t now = TimeManager::NowMs();
    // The longest wait the game sets: the timer's, or the first one from the first start.
    const int64_t longest = std::max(WaitLengthMs(), kFirstWaitMs);
    if (m_fallbackDeadline) {
        if (*m_fallbackDeadline - now > WaitLengthMs()) {
            m_fallbackDeadline = now + WaitLengthMs();  // set back: the wait starts again
        }
        return *m_fallbackDeadline - now;
    }
    try {
        // TimeManager brings a deadline further away than its own saved wait back to now + that wait.
        (void)TimeManager::Roulette::IsNewSpinRewardAvailable();
        const int64_t left = TimeManager::DTOLoad(TimeManager::Roulette::RouletteKey) - now;
        if (left > longest) {
            // Further away than any wait the game sets, whatever its saved wait says.
            world().GetLog().Write(fmt::format(
                "clock key \"{}\" was {} ms away, more than the roulette's wait of {} ms: the clock was set "
                "back; the wait starts again",
                TimeManager::Roulette::RouletteKey.Name(), left, WaitLengthMs()));
            SetRouletteFreeSpinTimer();
            return WaitLengthMs();
        }
        return left;
    } catch (const SaveDataError& e) {
        world().GetLog().Error(std::string(e.what()) +
                               "; the next free spin counts from now, the save is left as it is");
        m_fallbackDeadline = now + WaitLengthMs();
        return WaitLengthMs();
    }
}

std::string RouletteManager::CountdownText(int64_t ms) {
    const TimeDifference left = TimeDifference::FromMilliseconds(std::max<int64_t>(ms, 0));
    // Shown every frame the wheel waits: put together by hand, as "{:02}:{:02}:{:02}" would.
    std::string text;
    text.reserve(8);
    for (const int64_t part : {static_cast<int64_t>(left.hours), static_cast<int64_t>(left.minutes),
                               static_cast<int64_t>(left.seconds)}) {
        if (!text.empty()) {
            text += ':';
        }
        if (part < 10) {
            text += '0';
        }
        text += std::to_string(part);
    }
    return text;
}

const std::string& RouletteManager::Countdown::For(int64_t ms) {
    // CountdownText shows the whole seconds of the wait (a day's worth at most).
    const int64_t whole = std::max<int64_t>(ms, 0) / 1000;
    if (whole != seconds) {
        seconds = whole;
        text = CountdownText(ms);
    }
    return text;
}

int RouletteManager::FirstRouletteMark() {
    const SaveStore& store = world().Store();
    const uint64_t* writeCount = store.WriteCount();
    if (!writeCount || !m_markRead || m_markWriteCount != *writeCount) {
        m_mark = store.GetInt(RouletteSaveKeys::FirstRoulette, 0);
        m_markRead = writeCount != nullptr;
        m_markWriteCount = writeCount ? *writeCount : 0;
    }
    return m_mark;
}

void RouletteManager::TimedSpin() {
    const int64_t left = TimeLeftMs();
    if (left <= 0) {
        // Due: the wait starts over, and an empty stock gets its one spin, however long ago it fell due.
        const int before = FreeSpinsCount();
        const bool beforeWritten = m_countWritten;
        MainData::InOneChange(
            [&] {
                SetRouletteFreeSpinTimer();
                if (FreeSpinsCount() == 0) {
                    AddSpin(1);
                }
            },
            [&] {
                m_count = before;
                m_countWritten = beforeWritten;
            });
        return;
    }
    if (FreeSpinsCount() > 0) {
        rouletteNextFreeSpinParent->SetActive(false);
    } else {
        rouletteNextFreeSpinParent->SetActive(true);
        rouletteNextFreeSpinText->SetText(m_nextSpinCountdown.For(left));
    }
}

void RouletteManager::Update() {
    if (!rouletteData) {
        return;
    }
    TimedSpin();
    if (IsUnlocked()) {
        if (opensAtUnlock && FirstRouletteMark() == 0) {
            ShowRoulettePanel();
            world().Store().SetInt(RouletteSaveKeys::FirstRoulette, 1);
        }
        if (!rouletteOpenButton->active) {
            rouletteOpenButton->SetActive(true);
            openPanelButtonAnimtor->SetBool("IsShow", FreeSpinsCount() > 0);
        }
    }
    InternalUI& ui = internalUI;
    ShowAds* ads = ShowAds::Instance();
    const bool videoReady = ads && ads->RewardAdsIsReady();
    if (panelIsOpen) {
        ui.rouletteAdsFreeSpinButton->interactable = m_wheelGate.IsOpen() && videoReady;
        if (FreeSpinsCount() <= 0) {
            ui.rouletteNoSpinsButton->SetText(m_noSpinsCountdown.For(TimeLeftMs()));
        }
    }
    if (m_winGate.IsOpen()) {
        ui.rouletteTakeX2RewardButton->interactable = !m_winGate.Paid() && videoReady;
    }
    if (m_winDue) {
        m_winDue = false;
        ShowWinPanel();
    }
    if (_isSpinning) {
        rouletteArrowTr->transform.rotation.z = static_cast<float>(m_turn.Step(world().Time().deltaTime));
        if (m_turn.Done()) {
            _isSpinning = false;
            rouletteArrowTr->transform.rotation.z = static_cast<float>(m_turn.Target());
            m_winDue = true;  // the win panel shows on the next frame, the arrow at rest
        }
    }
}

void RouletteManager::ShowRoulettePanel() {
    if (panelIsOpen || m_openWaiting || !rouletteData) {
        return;
    }
    m_openWaiting = true;
    CoroutineActions::WaitForConditionAndDoAction([] { return !UIManager::PanelIsOpen(); },
                                                  [this] {
                                                      m_openWaiting = false;
                                                      OpenStep();
                                                  });
}

void RouletteManager::OpenStep() {
    if (panelIsOpen) {
        return;
    }
    InternalUI& ui = internalUI;
    ui.roulettePanel->SetActive(true);
    ui.roulettePanel->SetBool("IsOpen", true);
    UpdateAll();
    UIManager::PanelIsOpen(true);
    panelIsOpen = true;
    m_wheelGate.Open();
    ShowAds* ads = ShowAds::Instance();
    ui.rouletteAdsFreeSpinButton->interactable = ads && ads->RewardAdsIsReady();
    if (UIManager* hub = UIManager::Instance()) {
        hub->SetCurrentPanel(ui.roulettePanel);
        hub->DiamondsPanelToggle(true, false, true);
    }
    AnalyticsReporter::Report("spin_open",
                              MainData::Combine({MainData::GetStandartParameters(),
                                                 {{"spins_count", static_cast<int64_t>(FreeSpinsCount())}}}));
}

void RouletteManager::HideRoulettePanel() {
    // The arrow's turn ends on the win panel, which needs the roulette behind it: no closing mid-turn.
    if (!panelIsOpen || _isSpinning || m_winDue || m_winGate.IsOpen()) {
        return;
    }
    InternalUI& ui = internalUI;
    m_wheelGate.Close();
    View* panel = ui.roulettePanel;
    CoroutineActions::ExecuteAction(kHideDelay, [panel] {
        if (!panel->GetBool("IsOpen")) {
            panel->SetActive(false);
        }
    });
    panel->SetBool("IsOpen", false);
    panelIsOpen = false;
    UIManager::PanelIsOpen(false);
    if (UIManager* hub = UIManager::Instance()) {
        hub->DiamondsPanelToggle(false, false, true);
    }
    AnalyticsReporter::Report("spin_closed",
                              MainData::Combine({MainData::GetStandartParameters(),
                                                 {{"spins_count", static_cast<int64_t>(FreeSpinsCount())}}}));
}

int RouletteManager::PickSlot(const std::vector<float>& chances, float r) {
    for (size_t i = 0; i < chances.size(); ++i) {
        const float chance = std::isfinite(chances[i]) && chances[i] > 0.0f ? chances[i] : 0.0f;
        r -= chance;
        if (chance > 0.0f && r <= 0.0f) {
            return static_cast<int>(i);
        }
    }
    return std::min(3, static_cast<int>(chances.size()) - 1);
}

int RouletteManager::DrawSlot() {
    const size_t n = rouletteData ? std::min(_slots.size(), rouletteData->chances.size()) : 0;
    if (n == 0) {
        return -1;
    }
    const std::vector<float> chances(rouletteData->chances.begin(),
                                     rouletteData->chances.begin() + static_cast<std::ptrdiff_t>(n));
    float sum = 0.0f;
    for (float c : chances) {
        sum += std::isfinite(c) && c > 0.0f ? c : 0.0f;
    }
    return PickSlot(chances, world().Rng().Range(0.0f, sum));
}

void RouletteManager::Spin(bool isFree) {
    if (_isSpinning || m_winDue || m_winGate.IsOpen() || !rouletteData) {
        return;
    }
    world().GetHaptics().Play(HapticStrength::Medium);
    if (FreeSpinsCount() <= 0) {
        world().GetLog().Write("Not enough spins");
        return;
    }
    const size_t n = std::min(_slots.size(), rouletteData->spins.size());
    if (n == 0 || rouletteData->chances.size() < n) {
        world().GetLog().Error("RouletteManager: the wheel has no slots to spin to");
        return;
    }
    const int before = FreeSpinsCount();
    const bool beforeWritten = m_countWritten;
    MainData::InOneChange(
        [&] {
            FreeSpinsCount(FreeSpinsCount() - 1);
            UpdateAll();
            if (!isFree && FreeSpinsCount() == 0) {
                SetRouletteFreeSpinTimer();
            }
        },
        [&] {
            m_count = before;
            m_countWritten = beforeWritten;
        });
    UpdateAll();
    AnalyticsReporter::Report("spin_start",
                              MainData::Combine({MainData::GetStandartParameters(), {{"is_free?", isFree}}}));
    const int slot = DrawSlot();
    m_rolled = slot;
    _isSpinning = true;
    const float target = -_slots[static_cast<size_t>(slot)]->slot->transform.rotation.z;
    world().GetLog().Write(fmt::format("Target angle: {}", target));
    const RouletteTurn::Settings settings{rouletteData->spinCount, rouletteData->spinSpeed,
                                          rouletteData->minSpinSpeed, rouletteData->startSlowAngle,
                                          rouletteData->beginSlowAngle};
    m_turn = RouletteTurn(rouletteArrowTr->transform.rotation.z, target, settings);
    if (m_turn.Done()) {
        _isSpinning = false;
        rouletteArrowTr->transform.rotation.z = target;
        m_winDue = true;
    }
}

void RouletteManager::AskVideoSpin() {
    if (!m_wheelGate.IsOpen() || _isSpinning || m_winDue) {
        return;
    }
    const int64_t frame = world().Time().frameCount;
    if (m_videoSpinAskedFrame == frame || world().Ads().Playback().Playing()) {
        return;  // one video per press
    }
    ShowAds* ads = ShowAds::Instance();
    if (!ads) {
        world().GetLog().Error("RouletteManager: no ShowAds in the scene; no spin for a video");
        return;
    }
    m_videoSpinAskedFrame = frame;
    ads->ShowRewardAd(BonusTypeEnum::free_spin, [this] {
        // The spin was paid for with the video: it is in the stock whatever became of the panel, and turns
        // at once while the wheel is still on show.
        const int before = FreeSpinsCount();
        const bool beforeWritten = m_countWritten;
        MainData::InOneChange(
            [&] {
                AddSpin(1);
                if (m_wheelGate.IsOpen()) {
                    Spin(true);
                }
            },
            [&] {
                m_count = before;
                m_countWritten = beforeWritten;
                _isSpinning = false;
            });
    });
}

void RouletteManager::ShowWinPanel() {
    if (m_rolled < 0 || static_cast<size_t>(m_rolled) >= rouletteData->spins.size()) {
        return;
    }
    const RouletteData::Spin& spin = rouletteData->spins[static_cast<size_t>(m_rolled)];
    InternalUI& ui = internalUI;
    ui.heartInWinPanelImage->SetActive(false);
    ui.diamondInWinPanelImage->SetActive(false);
    ui.rouletteRewardUnitText->SetActive(false);
    Prize prize;
    prize.type = spin.rewardType;
    prize.booster = spin.optionalBoosterType;
    prize.slot = m_rolled;
    const double value = std::isfinite(spin.value) && spin.value > 0.0 ? spin.value : 0.0;
    auto unit = [&](const std::string& text) {
        ui.rouletteRewardUnitText->SetActive(true);
        ui.rouletteRewardUnitText->SetText(text);
    };
    switch (spin.rewardType) {
        case RewardType::Energy:
            prize.amount = value;
            ui.rouletteRewardValueText->SetText(Utility::FormatK(value).value_or(""));
            ui.heartInWinPanelImage->SetActive(true);
            break;
        case RewardType::Ips: {
            const PassiveEnergy* income = PassiveEnergy::InstanceIfInitialized();
            const double ips = income && std::isfinite(income->addEnergy) ? income->addEnergy : 0.0;
            prize.amount = std::max(100.0, ips) * value;  // fixed now: what is shown is what is paid
            ui.rouletteRewardValueText->SetText(Utility::FormatK(prize.amount).value_or(""));
            ui.heartInWinPanelImage->SetActive(true);
            unit(fmt::format("x{:.0f} {}", value, LLG::Get("global.sec")));
            break;
        }
        case RewardType::Diamonds:
            prize.amount = value;
            ui.diamondInWinPanelImage->SetActive(true);
            ui.rouletteRewardValueText->SetText(Utility::FormatK(value).value_or(""));
            break;
        case RewardType::FreeSpin: {
            const long spins = std::lround(std::min(value, static_cast<double>(kMaxSpins)));
            prize.amount = static_cast<double>(spins);
            ui.rouletteRewardValueText->SetText(std::to_string(spins));
            unit(LLG::Get("roulette.freeSpin"));
            break;
        }
        case RewardType::Booster:
            prize.amount = value;
            ui.rouletteRewardValueText->SetText(std::to_string(std::lround(value / 60.0)));
            unit(LLG::Get("global.min"));
            break;
        case RewardType::RoomItem:
            ui.rouletteRewardValueText->SetText("Room item!");
            break;
    }
    m_prize = prize;

    world().GetHaptics().Play(HapticStrength::Medium);
    m_wheelGate.Close();
    View* wheel = ui.roulettePanel;
    wheel->SetBool("IsOpen", false);
    CoroutineActions::ExecuteAction(kHideDelay, [wheel] {
        if (!wheel->GetBool("IsOpen")) {
            wheel->SetActive(false);
        }
    });
    ui.rouletteWinPanel->SetActive(true);
    ui.rouletteWinPanel->SetBool("IsOpen", true);
    m_winGate.Open();
    const bool autoClick = prize.type == RewardType::Booster && prize.booster == BonusType::autoClick;
    const bool energyX2 = prize.type == RewardType::Booster && prize.booster == BonusType::energyX2;
    ui.rouletteWinRewardClickBoost->SetActive(autoClick);
    ui.rouletteWinRewardHearthBoost->SetActive(energyX2);
    ui.rouletteWinRewardHearth->SetActive(prize.type == RewardType::Ips);
    ui.rouletteWinRewardFreeSpin->SetActive(prize.type == RewardType::FreeSpin);
    ui.rouletteWinRewardDiamonds->SetActive(prize.type == RewardType::Diamonds);

    View* take = ui.rouletteTakeRewardButton;
    if (prize.type == RewardType::RoomItem) {
        take->SetActive(true);
        ui.rouletteTakeX2RewardButton->SetActive(false);
    } else {
        ui.rouletteTakeX2RewardButton->SetActive(true);
        take->SetActive(false);
        const uint64_t opening = m_winGate.Opening();
        CoroutineActions::ExecuteAction(rouletteData->delayShowSimpleTakeButton, [this, take, opening] {
            if (m_winGate.IsOpen() && m_winGate.Opening() == opening) {
                take->SetActive(true);
            }
        });
    }
    ShowAds* ads = ShowAds::Instance();
    ui.rouletteTakeX2RewardButton->interactable = ads && ads->RewardAdsIsReady();
    if (UIManager* hub = UIManager::Instance()) {
        hub->SetCurrentPanel(ui.rouletteWinPanel);
    }
}

void RouletteManager::CloseWinPanel() {
    InternalUI& ui = internalUI;
    m_winGate.Close();
    ui.roulettePanel->SetActive(true);
    ui.roulettePanel->SetBool("IsOpen", true);
    m_wheelGate.Open();
    View* win = ui.rouletteWinPanel;
    win->SetBool("IsOpen", false);
    CoroutineActions::ExecuteAction(kHideDelay, [win] {
        if (!win->GetBool("IsOpen")) {
            win->SetActive(false);
        }
    });
    UpdateAll();
    if (UIManager* hub = UIManager::Instance()) {
        hub->SetCurrentPanel(ui.roulettePanel);
    }
}

void RouletteManager::Pay(const Prize& prize, double mul) {
    MainData* data = MainData::Instance();
    switch (prize.type) {
        case RewardType::Energy:
        case RewardType::Ips:
            if (data) {
                data->AddEnergy(prize.amount * mul, true, false);
            }
            break;
        case RewardType::Diamonds:
            if (data) {
                data->AddDiamonds(prize.amount * mul, true);
            }
            break;
        case RewardType::FreeSpin: {
            const int spins = static_cast<int>(prize.amount);
            AddSpin(mul > 1.0 ? 2 * spins : spins);
            break;
        }
        case RewardType::Booster:
            BonusController::Require().AddWorkTime(static_cast<BonusController::BonusType>(prize.booster),
                                                   static_cast<float>(prize.amount * mul));
            break;
        case RewardType::RoomItem:
            world().GetLog().Write(kRoomItemLine);
            break;
    }
}

bool RouletteManager::Reward(double mul) {
    if (!m_winGate.ClaimPayment()) {
        return false;
    }
    const Prize prize = m_prize;
    const int before = FreeSpinsCount();
    const bool beforeWritten = m_countWritten;
    MainData::InOneChange([&] { Pay(prize, mul); },
                          [&] {
                              m_count = before;
                              m_countWritten = beforeWritten;
                          });
    return true;
}

void RouletteManager::ReportClaim(bool x2) {
    AnalyticsReporter::Report(
        "spin_claim", MainData::Combine({MainData::GetStandartParameters(),
                                         {{"spin_id", static_cast<int64_t>(m_prize.slot)}, {"is_x2", x2}}}));
}

void RouletteManager::OnClick_TakeReward() {
    if (!m_winGate.IsOpen() || m_winGate.Paid()) {
        return;
    }
    // The prize and the panel going back to the wheel are one change of the save; a change the save refuses
    // leaves the stock in memory as it was too (the refusal comes at the outermost commit).
    bool paid = false;
    const int before = FreeSpinsCount();
    const bool beforeWritten = m_countWritten;
    MainData::InOneChange(
        [&] {
            paid = Reward(1.0);
            if (paid) {
                CloseWinPanel();
            }
        },
        [&] {
            m_count = before;
            m_countWritten = beforeWritten;
        });
    if (!paid) {
        return;
    }
    ReportClaim(false);
    world().GetHaptics().Play(HapticStrength::Medium);
}

void RouletteManager::OnClick_GetAdsX2Reward() {
    if (!m_winGate.ClaimPayment()) {
        return;  // closed, or this showing's prize was taken
    }
    const uint64_t opening = m_winGate.Opening();
    const Prize prize = m_prize;
    ShowAds* ads = ShowAds::Instance();
    if (ads) {
        m_videoFor = opening;
        ads->ShowRewardAd(BonusTypeEnum::x2_spins, [this, prize, opening] {
            if (m_videoFor != opening) {
                return;  // paid already
            }
            m_videoFor = 0;
            const int before = FreeSpinsCount();
            const bool beforeWritten = m_countWritten;
            MainData::InOneChange([&] { Pay(prize, 2.0); },
                                  [&] {
                                      m_count = before;
                                      m_countWritten = beforeWritten;
                                  });
        });
    } else {
        world().GetLog().Error("RouletteManager: no ShowAds in the scene; the doubled prize is lost");
    }
    // The panel goes back to the wheel at once; without a video the prize is lost.
    CloseWinPanel();
    world().GetHaptics().Play(HapticStrength::Medium);
    ReportClaim(true);
}

nlohmann::json RouletteManager::StateJson() {
    const int64_t left = rouletteData ? std::max<int64_t>(TimeLeftMs(), 0) : 0;
    nlohmann::json prize = nullptr;
    if (m_winGate.IsOpen()) {
        prize = {{"slot", m_prize.slot},
                 {"rewardType", static_cast<int>(m_prize.type)},
                 {"amount", m_prize.amount},
                 {"paid", m_winGate.Paid()}};
    }
    return {{"unlocked", IsUnlocked()},
            {"iconShown", rouletteOpenButton->active},
            {"spins", FreeSpinsCount()},
            {"nextFreeSpinSeconds", (left + 999) / 1000},
            {"panelOpen", panelIsOpen},
            {"winOpen", m_winGate.IsOpen()},
            {"spinning", _isSpinning},
            {"lastSlot", m_rolled},
            {"arrowAngle", rouletteArrowTr->transform.rotation.z},
            {"slots", static_cast<int>(_slots.size())},
            {"prize", prize}};
}

}  // namespace qv
