#include "sim/SimBot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "balance/BalanceDatabase.h"
#include "balance/FirebaseParser.h"
#include "core/GameManager.h"
#include "core/MainData.h"
#include "income/PassiveEnergy.h"
#include "progression/BabyInfoPanel.h"
#include "progression/MaxBuyManager.h"
#include "progression/Person.h"
#include "progression/PersonUpgrades.h"
#include "progression/PersonUpgradesUI.h"
#include "progression/WeekManager.h"
#include "rewards/AddDiamondsBooster.h"
#include "rewards/BonusUI.h"
#include "rewards/DailyRewardManager.h"
#include "rewards/DailyRewardPanel.h"
#include "rewards/GiftRewardManager.h"
#include "rewards/GiftRewardPanel.h"
#include "rewards/RouletteManager.h"
#include "rewards/ShowAds.h"
#include "rooms/RoomKidsManager.h"
#include "rooms/RoomMode.h"
#include "rooms/RoomUpgradeUI.h"
#include "rooms/RoomsViews.h"
#include "sim/SimReport.h"
#include "sim/SimTutorial.h"
#include "tutorial/TutorialManager.h"
#include "ui/UIManager.h"
#include "upgrades/GeneralUpgrades.h"
#include "upgrades/GeneralUpgradesUI.h"
#include "upgrades/GroupsUpgrades.h"
#include "upgrades/GroupsUpgradesUI.h"

namespace qv {

namespace {

// Enough for a return with a pile of offline earnings; a look that needs more goes on at the next look.
constexpr int kMaxActionsPerLook = 4000;
// While saving for a woman or a baby, only purchases below this share of its price.
constexpr double kSideShare = 0.05;
constexpr int kLastBaby = BalanceDatabase::kBabiesPerPerson;
// After a room visit that found the cell it wanted not selling, the bot keeps away this long.
constexpr double kRoomRetrySeconds = 60.0;
// How long the bot reads a panel that asks for a decision before it presses a button.
constexpr double kReadSeconds = 1.0;
// The four groups in the order of GroupsUpgrades::Group, by the category names of the person upgrades.
constexpr const char* kGroupCategory[GroupsUpgrades::kGroupCount] = {"diet", "leisure", "physical",
                                                                     "relaxation"};
// Names the bot gives, one per person and baby.
constexpr const char* kNames[] = {"Mila", "Noah", "Ava", "Leo", "Emma", "Liam", "Nora", "Eli",
                                  "Zoe",  "Finn", "Ivy", "Max", "Ella", "Theo", "Lily"};

using GType = GeneralUpgrades::Type;
using Group = GroupsUpgrades::Group;

View* PanelButton(GeneralUpgradesUI& ui, GType type, bool video) {
    switch (type) {
        case GType::Tap:
            return video ? ui.adsTapUprgadeButton : ui.tapUprgadeButton;
        case GType::OfflineTime:
            return video ? ui.adsOfflineTimeUprgadeButton : ui.offlineTimeUpgradeButton;
        case GType::BonusInMin:
            break;
    }
    return video ? ui.adsBonusInMinUprgadeButton : ui.bonusInMinUpgradeButton;
}

View* PanelButton(GroupsUpgradesUI& ui, Group group) {
    switch (group) {
        case Group::Diet:
            return ui.dietUprgadeButton;
        case Group::Leisure:
            return ui.leisureUpgradeButton;
        case Group::Physical:
            return ui.physicalUpgradeButton;
        case Group::Relaxation:
            break;
    }
    return ui.relaxationUpgradeButton;
}

bool BelowMax(const GeneralUpgrades& general, GType type) {
    return static_cast<double>(general.Level(type)) < static_cast<double>(general.MaxLevel(type));
}

}  // namespace

SimBot::SimBot(World& world, const PlayerProfile& profile, SimVideos videos)
    : m_world(world), m_profile(profile), m_videos(videos) {
    ViewRegistry& views = world.Views();
    m_tapArea = &views.Get("UIManager/energyEarnButton");
    m_buyAmountButton = &views.Get("UIManager/m_maxBuyButton");
    m_upgradesPanelButton = &views.Get("UIManager/openGeneralUpgradesPanelButton");
    m_restartButton = &views.Get("OfferRestartPanel/restartButton");
    m_newBabyPanel = &views.Get("UIManager/newBabyPanelAnimator");
    m_newBabyButton = &views.Get("UIManager/newBabyResetButton");
    m_unlockButton = &views.Get("UnlockPersonPanel/unlockButton");
    m_babyInfoPanel = &views.Get(BabyInfoPanel::kOwner, "panel");
    m_babyInfoClose = &views.Get(BabyInfoPanel::kOwner, "closeButton");
    for (int t = 0; t < BalanceDatabase::kUpgradeCount; ++t) {
        m_upgradeButtons.push_back(&views.Get("PersonUpgradesUI/upgradeButtons/" + std::to_string(t)));
    }
    World::Scope scope(world);
    const GameManager* game = GameManager::Instance();
    const size_t persons = game ? game->persons.size() : 0;
    for (size_t i = 0; i < persons; ++i) {
        m_selectButtons.push_back(&views.Get("SelectPerson/selectButtons/" + std::to_string(i)));
    }
    const char* owners[] = {"RewardPanel.NextWeek", "RewardPanel.DiamondsReward", "RewardPanel.Offline"};
    const int sources[] = {SimReport::WeekRewards, SimReport::RoomWeekRewards, SimReport::Offline};
    for (size_t i = 0; i < m_rewards.size(); ++i) {
        const std::string owner = owners[i];
        m_rewards[i].panel = &views.Get(owner + "/panelAnimator");
        m_rewards[i].video = &views.Get(owner + "/rewardButton");
        m_rewards[i].take = &views.Get(owner + "/closePanelButton");
        m_rewards[i].offline = owner == "RewardPanel.Offline";
        m_rewards[i].source = sources[i];
    }
    const std::string boosters[] = {
        BonusUI::OwnerName(BonusUI::BonusType::AutoClick), BonusUI::OwnerName(BonusUI::BonusType::EnergyX2),
        BonusUI::OwnerName(BonusUI::BonusType::AddEnergy), AddDiamondsBooster::kOwner};
    for (size_t i = 0; i < m_boosters.size(); ++i) {
        BoosterViews& b = m_boosters[i];
        b.icon = &views.Get(boosters[i] + "/openBonusPanelButton");
        b.panel = &views.Get(boosters[i] + "/panelAnimator");
        b.watch = &views.Get(boosters[i] + "/watchButton");
        b.claim = &views.Get(boosters[i] + "/claimButton");
        b.close = &views.Get(boosters[i] + "/closeButton");
    }

    const std::string roulette = RouletteManager::kOwner;
    m_roulette.icon = &views.Get(roulette + "/rouletteOpenButton");
    m_roulette.call = &views.Get(roulette + "/openPanelButtonAnimtor");
    m_roulette.panel = &views.Get(roulette + "/roulettePanel");
    m_roulette.take = &views.Get(roulette + "/rouletteTakeRewardButton");
    m_roulette.takeX2 = &views.Get(roulette + "/rouletteTakeX2RewardButton");
    m_roulette.close = &views.Get(roulette + "/rouletteCloseButton");
    m_rouletteSpin = &views.Get(roulette + "/rouletteSpinButton");
    m_rouletteVideoSpin = &views.Get(roulette + "/rouletteAdsFreeSpinButton");
    const std::string daily = DailyRewardPanel::kOwner;
    m_daily.icon = &views.Get("UIManager/openDailyRewardPanelButton");
    m_daily.call = &views.Get(daily + "/openButtonAnimator");
    m_daily.panel = &views.Get(daily + "/panelAnimator");
    m_daily.take = &views.Get(daily + "/getRewardButton");
    m_daily.takeX2 = &views.Get(daily + "/getRewardX2Button");
    m_daily.close = &views.Get(daily + "/closeButton");
    const std::string gifts = GiftRewardPanel::kOwner;
    m_gifts.icon = &views.Get("UIManager/openGiftRewardPanelButton");
    m_gifts.call = &views.Get(gifts + "/openPanelButtonAnimator");
    m_gifts.panel = &views.Get(gifts + "/panelAnimator");
    m_gifts.take = &views.Get(gifts + "/getRewardButton");
    m_gifts.takeX2 = &views.Get(gifts + "/getRewardX2Button");
    m_gifts.close = &views.Get(gifts + "/closeButton");

    m_roomButton = &views.Get(std::string(RoomsViews::kRoomButton));
    m_roomBack = &views.Get(std::string(RoomsViews::kBackButton));
    for (int c = 0; c < RoomsViews::kCategories; ++c) {
        m_categoryButtons.push_back(&views.Get(fmt::format(fmt::runtime(RoomsViews::kCategoryButton), c)));
    }
    for (int v = 0; v < RoomsViews::kVariants; ++v) {
        m_cellBuy.push_back(&views.Get(fmt::format(fmt::runtime(RoomsViews::kCellBuyButton), v)));
        m_cellWatch.push_back(&views.Get(fmt::format(fmt::runtime(RoomsViews::kCellWatchAdButton), v)));
        m_cellUse.push_back(&views.Get(fmt::format(fmt::runtime(RoomsViews::kCellUseButton), v)));
    }
}

const char* SimBot::BoosterName(int booster) {
    switch (booster) {
        case AutoClick:
            return "autoclick";
        case EnergyX2:
            return "energy x2";
        case AddEnergy:
            return "add energy";
        default:
            break;
    }
    return "diamonds offer";
}

int64_t SimBot::Purchases() const {
    return m_counters.personPurchases + m_counters.generalPurchases + m_counters.groupPurchases +
           m_counters.decorBought + m_counters.unlocks + m_counters.newBabies;
}

bool SimBot::CanBuySomething() const {
    World::Scope scope(m_world);
    const MainData* data = MainData::Instance();
    if (!data) {
        return false;
    }
    std::vector<Candidate> all;
    AddPersonCandidates(all, true);
    AddPanelCandidates(all, true);
    for (const Candidate& c : all) {
        if (c.price > 0.0 &&
            (c.kind == Kind::Person ? data->energy > c.required : data->energy >= c.required)) {
            return true;
        }
    }
    if (std::optional<Goal> goal = NextGoal(); goal && data->energy > goal->price) {
        return true;
    }
    const RoomKidsManager* kids = RoomKidsManager::InstanceIfInitialized();
    const std::optional<DecorChoice> decor = BestDecor();
    return kids && decor && !decor->byVideo &&
           !kids->IsBuyed(static_cast<RoomItemType>(decor->category), decor->variant);
}

bool SimBot::Click(View* view) {
    ++m_clicks;
    return view && view->Click();
}

bool SimBot::ClickFor(View* view, std::optional<int> source, std::optional<int> spend) {
    m_source = source;
    m_spend = spend;
    const bool clicked = Click(view);
    m_source.reset();
    m_spend.reset();
    return clicked;
}

bool SimBot::VideoClick(View* view, int source) {
    if (!Click(view)) {
        return false;
    }
    m_videoSource = source;
    ++m_counters.videoRequests;
    return true;
}

std::optional<int> SimBot::GainSource(bool video) const {
    return video ? m_videoSource : m_source;
}

void SimBot::Tap(double seconds) {
    m_tapsOwed += m_profile.tapsPerSecond * seconds;
    if (m_tapsOwed < 1.0) {
        return;
    }
    World::Scope scope(m_world);
    // A panel or a video over the woman: those taps are lost, not saved up.
    const bool covered = m_world.Ads().Playback().Playing() || UIManager::PanelIsOpen();
    while (m_tapsOwed >= 1.0) {
        m_tapsOwed -= 1.0;
        if (!covered && ClickFor(m_tapArea, SimReport::Taps)) {
            ++m_counters.taps;
        }
    }
}

void SimBot::Look() {
    World::Scope scope(m_world);
    if (m_tutorialSpend == SimReport::Decor) {
        // The first bed of the room step: bought when its step let go of the screen.
        const RoomKidsManager* kids = RoomKidsManager::InstanceIfInitialized();
        const TutorialManager* tutorial = TutorialManager::InstanceIfInitialized();
        if (kids && tutorial && tutorial->OnScreen() != TutorialManager::Showing::Bed &&
            kids->IsBuyed(RoomItemType::BedKey, 0)) {
            ++m_counters.decorBought;
        }
    }
    m_tutorialSpend.reset();  // the touch of the last look was pressed in the frame before this one
    NoteClaims();
    for (int i = 0; i < kMaxActionsPerLook && Act(); ++i) {
    }
}

bool SimBot::Act() {
    if (SimTutorial::TouchLiveControl(m_world)) {
        m_tutorialSpend = SimTutorial::SpendOfLiveControl();
        return true;  // the tutorial holds the screen and lets one control through
    }
    if (std::optional<bool> reward = TakeRewardPanel()) {
        return *reward;
    }
    if (m_world.Ads().Playback().Playing()) {
        return false;  // an interstitial or a video covers the game
    }
    if (std::optional<bool> typed = TypeName()) {
        return *typed;
    }
    if (std::optional<bool> info = CloseBabyInfo()) {
        return *info;
    }
    if (std::optional<bool> room = FurnishRooms()) {
        return *room;
    }
    if (std::optional<bool> roulette = PlayRoulette()) {
        return *roulette;
    }
    if (std::optional<bool> daily = TakeDaily()) {
        return *daily;
    }
    if (std::optional<bool> gift = TakeGift()) {
        return *gift;
    }
    if (std::optional<bool> booster = UseBoosters()) {
        return *booster;
    }
    GameManager* game = GameManager::Instance();
    Person* person = game ? game->currentPerson : nullptr;
    if (!person) {
        return false;
    }
    if (!person->isUnlock) {
        return OnLockedPerson();
    }
    if (person->isComplete) {
        return BetweenBabies();
    }
    return Buy(std::numeric_limits<double>::infinity());
}

std::optional<bool> SimBot::TakeRewardPanel() {
    const int64_t frame = m_world.Time().frameCount;
    AdService& ads = m_world.Ads();
    const int64_t rewarded = ads.EmittedCount(AdEventType::RewardedVideoRewarded);
    for (RewardViews& r : m_rewards) {
        if (r.rewardedBefore >= 0) {
            if (rewarded > r.rewardedBefore) {
                // Watched to the end: the panel pays three times and closes on the next frame.
                ++(r.offline ? m_counters.offlineRewards : m_counters.weekRewards);
                ++(r.offline ? m_counters.offlineRewardsByVideo : m_counters.weekRewardsByVideo);
                r.rewardedBefore = -1;
                r.videoTried = false;
                r.notBefore = frame + 1;
            } else if (ads.Playback().Playing()) {
                return false;
            } else {
                r.rewardedBefore = -1;  // no video came, or it failed: the reward is taken once
            }
        }
        if (!r.panel->GetBool("IsOpen")) {
            r.videoTried = false;
            r.notBefore = -1;
            continue;
        }
        if (frame < r.notBefore) {
            return false;
        }
        if (m_videos == SimVideos::All && !r.videoTried) {
            if (r.notBefore < 0) {
                r.notBefore = frame + 1;  // the video button shows whether a video is ready on the next frame
                return false;
            }
            if (r.video->active && r.video->interactable) {
                r.videoTried = true;
                r.rewardedBefore = rewarded;
                VideoClick(r.video, r.source);
                return false;
            }
        }
        if (ClickFor(r.take, r.source)) {
            ++(r.offline ? m_counters.offlineRewards : m_counters.weekRewards);
        }
        r.videoTried = false;
        r.notBefore = -1;
        return false;  // what waited for the panel to close opens at the end of this frame
    }
    return std::nullopt;
}

std::optional<bool> SimBot::UseBoosters() {
    const int64_t frame = m_world.Time().frameCount;
    const bool watcher = m_videos == SimVideos::All;
    for (size_t i = 0; i < m_boosters.size(); ++i) {
        BoosterViews& b = m_boosters[i];
        if (!b.panel->GetBool("IsOpen")) {
            continue;
        }
        if (frame < b.notBefore) {
            return false;  // the panel shows its buttons on the frame after it opened
        }
        const int source = i == AutoClick   ? SimReport::Autoclick
                           : i == EnergyX2  ? SimReport::EnergyX2
                           : i == AddEnergy ? SimReport::AddEnergy
                                            : SimReport::DiamondsOffer;
        if (ClickFor(b.claim, source)) {
            ++m_counters.boostersFree[i];
            return false;  // the screen changes over the next frames
        }
        b.noFreeTry = true;
        // The diamonds offer for a video once the rooms are open, where diamonds buy decor.
        const bool worth = i != Diamonds || m_roomButton->active;
        if (watcher && worth && VideoClick(b.watch, source)) {
            ++m_counters.boostersByVideo[i];
            return false;
        }
        // Nothing here for this player: the close button, once the panel shows it.
        Click(b.close);
        return false;
    }
    ShowAds* ads = ShowAds::Instance();
    const bool videoReady = watcher && ads && ads->RewardAdsIsReady();
    if (UIManager::PanelIsOpen()) {
        return std::nullopt;
    }
    for (size_t i = 0; i < m_boosters.size(); ++i) {
        BoosterViews& b = m_boosters[i];
        const bool worth = i != Diamonds || m_roomButton->active;
        if (!b.icon->GetBool("IsShow") || (b.noFreeTry && (!videoReady || !worth))) {
            continue;
        }
        if (Click(b.icon) && b.panel->GetBool("IsOpen")) {
            b.notBefore = frame + 1;
            return false;
        }
    }
    return std::nullopt;
}

std::optional<bool> SimBot::OpenWhenCalled(FeatureViews& f) {
    if (UIManager::PanelIsOpen() || RoomMode::IsOpen() || !f.icon->active || !f.call->GetBool("IsShow")) {
        return std::nullopt;
    }
    if (!Click(f.icon)) {
        return std::nullopt;
    }
    f.notBefore = m_world.Time().frameCount + 1;  // its buttons show on the panel's first frame
    return false;
}

std::optional<bool> SimBot::PlayRoulette() {
    RouletteManager* r = RouletteManager::InstanceIfInitialized();
    if (!r) {
        return std::nullopt;
    }
    const int64_t frame = m_world.Time().frameCount;
    const bool watcher = m_videos == SimVideos::All;
    if (m_winOpeningsAtSpin >= 0) {
        if (static_cast<int64_t>(r->WinOpenings()) > m_winOpeningsAtSpin) {
            m_winOpeningsAtSpin = -1;  // at rest: the win panel shows
        } else if (r->_isSpinning || m_world.Ads().Playback().Playing() || frame <= m_roulette.notBefore) {
            m_roulette.notBefore = std::max(m_roulette.notBefore, frame);
            return false;  // turning, or the spin's video plays
        } else if (frame > m_roulette.notBefore + 30) {
            m_winOpeningsAtSpin = -1;  // the video gave no spin
        } else {
            return false;  // the win panel comes a frame after the arrow stops
        }
    }
    if (r->WinPanelIsOpen()) {
        if (watcher && m_roulette.takeX2->active && m_roulette.takeX2->interactable &&
            VideoClick(m_roulette.takeX2, SimReport::Roulette)) {
            ++m_counters.spinPrizesDoubled;
            return false;
        }
        if (m_roulette.take->active && m_roulette.take->interactable) {
            ClickFor(m_roulette.take, SimReport::Roulette);
        }
        return false;  // the take-once button shows after its delay
    }
    if (r->panelIsOpen) {
        if (frame < m_roulette.notBefore) {
            return false;
        }
        if (r->FreeSpinsCount() > 0 && m_rouletteSpin->active && Click(m_rouletteSpin)) {
            ++m_counters.spins;
            m_winOpeningsAtSpin = static_cast<int64_t>(r->WinOpenings());
            m_roulette.notBefore = frame;
            return false;
        }
        if (watcher && !m_videoSpinTried && m_rouletteVideoSpin->active &&
            m_rouletteVideoSpin->interactable && VideoClick(m_rouletteVideoSpin, SimReport::Roulette)) {
            m_videoSpinTried = true;
            ++m_counters.spins;
            ++m_counters.videoSpins;
            m_winOpeningsAtSpin = static_cast<int64_t>(r->WinOpenings());
            m_roulette.notBefore = frame;
            return false;
        }
        Click(m_roulette.close);  // no spins left
        return false;
    }
    m_videoSpinTried = false;
    if (r->FreeSpinsCount() <= 0) {
        return std::nullopt;
    }
    return OpenWhenCalled(m_roulette);
}

std::optional<bool> SimBot::TakeDaily() {
    DailyRewardManager* daily = DailyRewardManager::InstanceIfInitialized();
    if (!daily) {
        return std::nullopt;
    }
    FeatureViews& f = m_daily;
    if (!f.panel->GetBool("IsOpen")) {
        return OpenWhenCalled(f);
    }
    if (m_world.Time().frameCount < f.notBefore) {
        return false;
    }
    const int claim = daily->dailyRewardDaysCount;
    if (m_videos == SimVideos::All && f.videoTriedFor != claim && f.takeX2->active &&
        f.takeX2->interactable && VideoClick(f.takeX2, SimReport::Daily)) {
        f.videoTriedFor = claim;
        f.videoPending = true;
        return false;
    }
    if (f.take->active && f.take->interactable && ClickFor(f.take, SimReport::Daily)) {
        f.videoPending = false;
        return false;
    }
    if (!f.takeX2->active) {
        Click(f.close);  // nothing to claim today
    }
    return false;  // the take-once button shows after its delay
}

std::optional<bool> SimBot::TakeGift() {
    GiftRewardManager* gifts = GiftRewardManager::InstanceIfInitialized();
    if (!gifts) {
        return std::nullopt;
    }
    FeatureViews& f = m_gifts;
    if (!f.panel->GetBool("IsOpen")) {
        return OpenWhenCalled(f);
    }
    if (m_world.Time().frameCount < f.notBefore) {
        return false;
    }
    const int take = static_cast<int>(m_giftTakes.size());
    if (m_videos == SimVideos::All && f.videoTriedFor != take && f.takeX2->active && f.takeX2->interactable &&
        VideoClick(f.takeX2, SimReport::Gifts)) {
        f.videoTriedFor = take;
        f.videoPending = true;
        return false;
    }
    if (f.take->active && f.take->interactable && ClickFor(f.take, SimReport::Gifts)) {
        f.videoPending = false;
        return false;
    }
    if (!f.takeX2->active) {
        Click(f.close);  // the next gift is not due yet
    }
    return false;
}

void SimBot::NoteClaims() {
    const int64_t now = m_world.Clock().NowUnixMs();
    if (DailyRewardManager* daily = DailyRewardManager::InstanceIfInitialized()) {
        const int days = daily->dailyRewardDaysCount;
        if (m_dailySeen >= 0) {
            for (int i = m_dailySeen; i < days; ++i) {
                m_dailyClaims.push_back({i, now, m_daily.videoPending});
                ++m_counters.dailyClaims;
                m_counters.dailyDoubled += m_daily.videoPending ? 1 : 0;
                m_daily.videoPending = false;
            }
        }
        m_dailySeen = days;
    }
    if (GiftRewardManager* gifts = GiftRewardManager::InstanceIfInitialized()) {
        // Before the unlock the chain's clock means nothing; the unlock starts the first gift's wait.
        const bool available = gifts->IsUnlocked() && gifts->NextGiftAvailable();
        // A gift taken: the one that was available is not any more (a new cycle makes one available).
        if (m_giftAvailableSeen && !available) {
            m_giftTakes.push_back({m_giftIndexSeen, now, m_gifts.videoPending});
            ++m_counters.giftTakes;
            m_counters.giftsDoubled += m_gifts.videoPending ? 1 : 0;
            m_gifts.videoPending = false;
        }
        m_giftAvailableSeen = available;
        m_giftIndexSeen = gifts->CurrentIndex();
    }
}

std::optional<SimBot::DecorChoice> SimBot::BestDecor() const {
    const int64_t frame = m_world.Time().frameCount;
    if (m_decorMemo.frame != frame || m_decorMemo.clicks != m_clicks) {
        m_decorMemo = {frame, m_clicks, FindBestDecor()};
    }
    return m_decorMemo.choice;
}

std::optional<SimBot::DecorChoice> SimBot::FindBestDecor() const {
    const RoomKidsManager* kids = RoomKidsManager::InstanceIfInitialized();
    const MainData* data = MainData::Instance();
    if (!kids || !data) {
        return std::nullopt;
    }
    ShowAds* ads = ShowAds::Instance();
    const bool videos = m_videos == SimVideos::All && ads && ads->RewardAdsIsReady();
    // Looked at five times a second: the woman and what she is offered are found once.
    const int person = kids->CurrentPersonNumber();
    std::array<bool, RoomsViews::kVariants> offered{};
    for (int v = 0; v < RoomsViews::kVariants; ++v) {
        offered[static_cast<size_t>(v)] = kids->IsOffered(person, v);
    }
    std::optional<DecorChoice> best;
    double bestRank = 0.0;
    for (int c = 0; c < RoomsViews::kCategories; ++c) {
        const auto type = static_cast<RoomItemType>(c);
        const int selected = kids->Selected(person, type);
        const RoomItemData* current = selected >= 0 ? kids->Item(type, selected) : nullptr;
        const double inUse = current ? current->multi : 0.0;
        for (int v = 0; v < RoomsViews::kVariants; ++v) {
            if (!offered[static_cast<size_t>(v)]) {
                continue;
            }
            const RoomItemData* item = kids->Item(type, v);
            if (!item || !(item->multi > inUse)) {
                continue;
            }
            DecorChoice choice{c, v, false, item->multi - inUse, item->price};
            // Owned and better: selected for nothing; a video unlock costs no diamonds; else percent per
            // diamond.
            double rank = 0.0;
            if (kids->IsBuyed(person, type, v)) {
                rank = 3e300;
            } else if (item->adWatchToOpen > 0) {
                if (!videos) {
                    continue;
                }
                choice.byVideo = true;
                rank = 2e300 + choice.gain;
            } else if (item->price <= data->diamonds && item->price > 0.0) {
                rank = choice.gain / item->price;
            } else {
                continue;
            }
            if (!best || rank > bestRank) {
                best = choice;
                bestRank = rank;
            }
        }
    }
    return best;
}

std::optional<bool> SimBot::FurnishRooms() {
    RoomKidsManager* kids = RoomKidsManager::InstanceIfInitialized();
    RoomUpgradeUI* room = RoomUpgradeUI::InstanceIfInitialized();
    if (!kids || !room) {
        return std::nullopt;
    }
    const int64_t frame = m_world.Time().frameCount;
    if (!RoomMode::IsOpen()) {
        if (frame < m_roomAgainAt || UIManager::PanelIsOpen() || !m_roomButton->active || !BestDecor()) {
            return std::nullopt;
        }
        if (Click(m_roomButton) && RoomMode::IsOpen()) {
            ++m_counters.roomVisits;
            m_roomNotBefore = frame + 1;
            return false;
        }
        return std::nullopt;
    }
    if (frame < m_roomNotBefore) {
        return false;
    }
    const double dt = std::max(1e-6, static_cast<double>(m_world.Time().unscaledDeltaTime));
    const int64_t retry = frame + static_cast<int64_t>(kRoomRetrySeconds / dt);
    if (m_roomVideoRewardedBefore >= 0) {
        // The video asked for has played (the bot does nothing while one does), or none came.
        const bool paid =
            m_world.Ads().EmittedCount(AdEventType::RewardedVideoRewarded) > m_roomVideoRewardedBefore;
        m_roomVideoRewardedBefore = -1;
        if (!paid) {
            Click(m_roomBack);
            m_roomAgainAt = retry;
            return false;
        }
        ++m_counters.decorVideos;
    }
    const std::optional<DecorChoice> best = BestDecor();
    if (!best) {
        Click(m_roomBack);  // nothing more worth buying
        return false;
    }
    m_roomNotBefore = frame + 1;  // the cells show the new state on the next frame
    if (room->categoryId != best->category) {
        Click(m_categoryButtons[static_cast<size_t>(best->category)]);
        return false;
    }
    const auto cell = static_cast<size_t>(best->variant);
    const auto type = static_cast<RoomItemType>(best->category);
    if (kids->IsBuyed(type, best->variant)) {
        Click(m_cellUse[cell]);
        return false;
    }
    if (best->byVideo) {
        const int64_t rewarded = m_world.Ads().EmittedCount(AdEventType::RewardedVideoRewarded);
        if (m_cellWatch[cell]->active && VideoClick(m_cellWatch[cell], SimReport::Income)) {
            m_videoSource.reset();  // a decor video pays no energy
            m_roomVideoRewardedBefore = rewarded;
            return false;
        }
    } else {
        View* buy = m_cellBuy[cell];
        if (buy->active && buy->interactable && ClickFor(buy, std::nullopt, SimReport::Decor)) {
            ++m_counters.decorBought;
            return false;
        }
    }
    // The cell does not offer what the bot wants: back to the game, and no new visit for a while.
    Click(m_roomBack);
    m_roomAgainAt = retry;
    return false;
}

const char* SimBot::NameFor(int person, int baby) {
    return kNames[static_cast<size_t>(person * kLastBaby + baby - 1) % std::size(kNames)];
}

std::optional<bool> SimBot::TypeName() {
    View* panel = m_world.Views().Find("CongratulationsPanel/panelAnimator");
    View* field = m_world.Views().Find("CongratulationsPanel/inputFieldText");
    View* button = m_world.Views().Find("CongratulationsPanel/namedButton");
    if (!panel || !field || !button || !panel->GetBool("IsOpen")) {
        return std::nullopt;
    }
    GameManager* game = GameManager::Instance();
    if (field->text.empty() && game && game->currentPerson) {
        field->SetText(NameFor(game->currentPerson->personNum, game->currentPerson->data.prestigeLevel));
        return false;  // the name button takes a name on the panel's next frame
    }
    if (button->interactable && Click(button)) {
        ++m_counters.names;
        return true;
    }
    return false;
}

std::optional<bool> SimBot::CloseBabyInfo() {
    if (!m_babyInfoPanel->GetBool("IsOpen")) {
        m_babyInfoSeen = -1.0;
        return std::nullopt;
    }
    const double now = m_world.Time().unscaledTime;
    if (m_babyInfoSeen < 0.0) {
        m_babyInfoSeen = now;
    }
    if (now >= m_babyInfoSeen + kReadSeconds) {
        Click(m_babyInfoClose);
    }
    return false;  // nothing under the panel takes a press while it shows
}

std::optional<SimBot::Goal> SimBot::NextGoal() const {
    const GameManager* game = GameManager::Instance();
    const FirebaseParser* balance = FirebaseParser::Instance();
    if (!game || !balance) {
        return std::nullopt;
    }
    std::optional<Goal> best;
    int bestTier = 0;
    for (size_t i = 0; i < game->persons.size() && i < balance->personPricesDatas.size(); ++i) {
        const Person& p = *game->persons[i];
        const PersonPricesData& prices = balance->personPricesDatas[i];
        Goal goal;
        int tier = 0;
        const int person = static_cast<int>(i);
        if (!p.isUnlock) {
            goal = {true, person, prices.unlockPrice};
            tier = person;
        } else if (p.isComplete && p.data.prestigeLevel < kLastBaby &&
                   static_cast<size_t>(p.data.prestigeLevel) < prices.newBabyPrices.size()) {
            goal = {false, person, prices.newBabyPrices[static_cast<size_t>(p.data.prestigeLevel)]};
            tier = p.data.prestigeLevel * static_cast<int>(game->persons.size()) + person;
        } else {
            continue;
        }
        // The cheapest goal in sight; of two at one price, the earlier one in the order of play.
        if (!best || goal.price < best->price || (goal.price == best->price && tier < bestTier)) {
            best = goal;
            bestTier = tier;
        }
    }
    return best;
}

bool SimBot::OnLockedPerson() {
    GameManager* game = GameManager::Instance();
    MainData* data = MainData::Instance();
    const int current = game->currentPerson->personNum;
    std::optional<Goal> goal = NextGoal();
    if (goal && goal->unlock && goal->person == current && data && data->energy > goal->price) {
        if (m_unlockButton->active && m_unlockButton->interactable &&
            ClickFor(m_unlockButton, std::nullopt, SimReport::Unlocks)) {
            ++m_counters.unlocks;
            return true;
        }
        return false;  // the panel shows that she can be bought on its next frame
    }
    // Not hers to buy now: back to a woman who plays, the one with a baby on the way first.
    int back = -1;
    for (size_t i = 0; i < game->persons.size(); ++i) {
        const Person& p = *game->persons[i];
        if (p.isUnlock && (back < 0 || !p.isComplete)) {
            back = static_cast<int>(i);
        }
    }
    if (back >= 0) {
        Click(m_selectButtons[static_cast<size_t>(back)]);
    }
    return false;  // the screen changes over the next frames
}

bool SimBot::BetweenBabies() {
    GameManager* game = GameManager::Instance();
    MainData* data = MainData::Instance();
    for (size_t i = 0; i < game->persons.size(); ++i) {
        const Person& p = *game->persons[i];
        if (p.isUnlock && !p.isComplete) {
            Click(m_selectButtons[i]);
            return false;  // the screen changes over the next frames
        }
    }
    std::optional<Goal> goal = NextGoal();
    if (!goal) {
        return Buy(std::numeric_limits<double>::infinity());  // every baby is born
    }
    if (!(data->energy > goal->price)) {
        return Buy(kSideShare * goal->price);
    }
    if (goal->person != game->currentPerson->personNum) {
        Click(m_selectButtons[static_cast<size_t>(goal->person)]);
        return false;  // her panel comes over the next frames
    }
    if (goal->unlock) {
        return false;
    }
    // The restart offer's button opens the new-baby panel; its button starts the baby once the player has
    // read the panel.
    const double now = m_world.Time().unscaledTime;
    if (!m_newBabyPanel->GetBool("IsOpen")) {
        m_newBabySeen = -1.0;
    } else {
        if (m_newBabySeen < 0.0) {
            m_newBabySeen = now;
        }
        if (now < m_newBabySeen + kReadSeconds) {
            return false;
        }
        const int before = game->currentPerson->data.prestigeLevel;
        if (m_newBabyButton->active && m_newBabyButton->interactable &&
            ClickFor(m_newBabyButton, std::nullopt, SimReport::NewBabies) &&
            game->currentPerson->data.prestigeLevel != before) {
            ++m_counters.newBabies;
            return true;
        }
        return false;
    }
    if (m_restartButton->active && m_restartButton->interactable) {
        Click(m_restartButton);
    }
    return false;  // the panels open over the next frames
}

double SimBot::PaidAwayMinutes(double capMinutes) const {
    double minutes = 0.0;
    for (const PlayerProfile::Session& s : m_profile.sessions) {
        const double away = s.awaySeconds / 60.0;
        // Absences of under four whole minutes pay nothing.
        if (std::trunc(away) > 3.0) {
            minutes += std::min(away, capMinutes);
        }
    }
    return minutes;
}

double SimBot::IncomeFactor() const {
    const GeneralUpgrades* general = GeneralUpgrades::Instance();
    const double play = m_profile.CyclePlaySeconds();
    if (m_openEndedSession || !general || !(play > 0.0)) {
        return 1.0;
    }
    return 1.0 + general->bonusInMinValue / 100.0 * 60.0 * PaidAwayMinutes(general->offlineTimeValue) / play;
}

double SimBot::EnergyPerSecond() const {
    const PassiveEnergy* income = PassiveEnergy::Instance();
    const MainData* data = MainData::Instance();
    const double ips = income ? income->addEnergy : 0.0;
    const double tap = data ? data->CreateEnergy() * MainData::EnergyMultiplier() : 0.0;
    return ips + m_profile.tapsPerSecond * tap;
}

std::array<double, GroupsUpgrades::kGroupCount> SimBot::GroupBases() const {
    std::array<double, GroupsUpgrades::kGroupCount> sums{};
    const GameManager* game = GameManager::Instance();
    const PersonUpgrades* upgrades = PersonUpgrades::Instance();
    const PassiveEnergy* income = PassiveEnergy::Instance();
    if (!game || !upgrades || !upgrades->datas) {
        return sums;
    }
    const bool earlierBabies = income && income->addPrevIPS;
    for (const auto& [personNum, babies] : *upgrades->datas) {
        if (personNum < 0 || static_cast<size_t>(personNum) >= game->persons.size()) {
            continue;
        }
        const int current = game->persons[static_cast<size_t>(personNum)]->data.prestigeLevel;
        const int last = std::min(current, static_cast<int>(babies.prestige.size()) - 1);
        for (int k = earlierBabies ? 1 : current; k <= last; ++k) {
            const auto& list = babies.prestige[static_cast<size_t>(k)].personUpgradesData;
            const PersonUpgradesState* states = upgrades->FindState(personNum, k);
            for (size_t i = 0; states && i < list.size() && i < states->upgrades.size(); ++i) {
                const PersonUpgradeData& u = list[i];
                const int level = states->upgrades[i].currentLevel;
                if (level == 0) {
                    continue;
                }
                for (size_t g = 0; g < sums.size(); ++g) {
                    if (u.category == kGroupCategory[g]) {
                        sums[g] += u.ips * level;
                        break;
                    }
                }
            }
        }
    }
    return sums;
}

void SimBot::AddPersonCandidates(std::vector<Candidate>& out, bool pricesOnly) const {
    GameManager* game = GameManager::Instance();
    PersonUpgrades* upgrades = PersonUpgrades::Instance();
    MaxBuyManager* buy = MaxBuyManager::Instance();
    MainData* data = MainData::Instance();
    const WeekManager* weeks = WeekManager::Instance();
    const Person* person = game ? game->currentPerson : nullptr;
    if (!person || !upgrades || !buy || !data || !person->isUnlock || person->isComplete) {
        return;
    }
    const int untilWeek = buy->GetAmountUntilNextWeek();
    if (untilWeek <= 0) {
        return;
    }
    const bool singleLevels = person->personNum == 0 && person->data.prestigeLevel == 1 && weeks &&
                              weeks->HackWeek < m_profile.singleLevelsUntilWeek;
    const double factor = pricesOnly ? 0.0 : (1.0 + data->decorProcent / 100.0) * IncomeFactor();
    const auto& list = upgrades->Current().personUpgradesData;
    const auto& states = upgrades->CurrentState().upgrades;
    const int rows = std::min({static_cast<int>(list.size()), static_cast<int>(states.size()),
                               static_cast<int>(m_upgradeButtons.size())});
    for (int t = 0; t < rows; ++t) {
        const PersonUpgradeData& u = list[static_cast<size_t>(t)];
        const PersonUpgradeState& state = states[static_cast<size_t>(t)];
        const int level = state.currentLevel;
        const int untilCap = u.LevelCap() - level;
        if (!state.isOpen || untilCap <= 0) {
            continue;
        }
        if (pricesOnly && u.baseCost > 0.0 && u.coeff > 0.0f && level >= 0) {
            // With a positive base cost and coefficient more levels cost more: whatever x10 or Max asks
            // for, one level asks less.
            const double price = u.GetTotalCost(level, 1);
            out.push_back({Kind::Person, t, 1, 0.0, price, price});
            continue;
        }
        const double perLevel = pricesOnly ? 0.0 : u.ips * data->GetCategoryMultiplier(u.category) * factor;
        auto add = [&](int amount, int n, double required) {
            const double price = u.GetTotalCost(level, n);
            out.push_back({Kind::Person, t, amount, perLevel * n, price, std::max(required, price)});
        };
        add(1, 1, 0.0);
        if (singleLevels) {
            continue;
        }
        // x10 cut short by the cap or the week still asks for the energy of ten levels.
        if (const int n = std::min({10, untilCap, untilWeek}); n > 1) {
            add(10, n, u.GetTotalCost(level, 10));
        }
        // Max buys what the energy pays for now.
        const int canBuy = MaxBuyManager::AmountCanBuy(u, level, data->energy);
        if (const int n = std::min({MaxBuyManager::kMax, untilCap, untilWeek, canBuy}); n > 1) {
            add(MaxBuyManager::kMax, n, 0.0);
        }
    }
}

void SimBot::AddPanelCandidates(std::vector<Candidate>& out, bool pricesOnly) const {
    const GeneralUpgrades* general = GeneralUpgrades::Instance();
    const GroupsUpgrades* groups = GroupsUpgrades::Instance();
    const GroupsUpgradesUI* groupRows = GroupsUpgradesUI::Instance();
    const PassiveEnergy* income = PassiveEnergy::Instance();
    const MainData* data = MainData::Instance();
    if (!general || !groups || !groupRows || !data) {
        return;
    }
    const double ips = income ? income->addEnergy : 0.0;
    // A video level hides the row's buy button: those levels come only from a video.
    auto buyable = [&](GType type) {
        return BelowMax(*general, type) && !general->IsVideoLevel(type, general->Level(type));
    };
    if (buyable(GType::Tap)) {
        const double gain = pricesOnly ? 0.0
                                       : general->ValueDifference(GType::Tap) * m_profile.tapsPerSecond *
                                             MainData::EnergyMultiplier();
        const double price = general->Price(GType::Tap);
        out.push_back({Kind::General, static_cast<int>(GType::Tap), 1, gain, price, price});
    }
    const double play = m_profile.CyclePlaySeconds();
    if (!m_openEndedSession && play > 0.0) {
        const double percent = general->bonusInMinValue;
        const double cap = general->offlineTimeValue;
        if (buyable(GType::OfflineTime)) {
            const double extra = pricesOnly
                                     ? 0.0
                                     : PaidAwayMinutes(cap + general->ValueDifference(GType::OfflineTime)) -
                                           PaidAwayMinutes(cap);
            const double price = general->Price(GType::OfflineTime);
            out.push_back({Kind::General, static_cast<int>(GType::OfflineTime), 1,
                           percent / 100.0 * ips * 60.0 * extra / play, price, price});
        }
        if (buyable(GType::BonusInMin)) {
            const double price = general->Price(GType::BonusInMin);
            out.push_back({Kind::General, static_cast<int>(GType::BonusInMin), 1,
                           pricesOnly ? 0.0
                                      : general->ValueDifference(GType::BonusInMin) / 100.0 * ips * 60.0 *
                                            PaidAwayMinutes(cap) / play,
                           price, price});
        }
    }
    const double factor = pricesOnly ? 0.0 : (1.0 + data->decorProcent / 100.0) * IncomeFactor();
    const std::array<double, GroupsUpgrades::kGroupCount> bases =
        pricesOnly ? std::array<double, GroupsUpgrades::kGroupCount>{} : GroupBases();
    for (int g = 0; g < GroupsUpgrades::kGroupCount; ++g) {
        const auto group = static_cast<Group>(g);
        if (!groupRows->IsGroupOpen(group) || groups->Level(group) >= groups->Data(group).maxLevel) {
            continue;
        }
        const double price = groups->Price(group);
        out.push_back({Kind::Group, g, 1,
                       bases[static_cast<size_t>(g)] * groups->NextValue(group) / 100.0 * factor, price,
                       price});
    }
}

std::optional<SimBot::Candidate> SimBot::FreeVideoLevel() const {
    const GeneralUpgrades* general = GeneralUpgrades::Instance();
    ShowAds* ads = ShowAds::Instance();
    if (m_videos == SimVideos::None || !general || !ads || !ads->RewardAdsIsReady()) {
        return std::nullopt;
    }
    for (GType type : {GType::Tap, GType::OfflineTime, GType::BonusInMin}) {
        if (BelowMax(*general, type) && general->IsVideoLevel(type, general->Level(type))) {
            return Candidate{Kind::FreeVideoLevel, static_cast<int>(type), 1, 0.0, 0.0, 0.0};
        }
    }
    return std::nullopt;
}

bool SimBot::Buy(double priceLimit) {
    if (std::optional<Candidate> free = FreeVideoLevel()) {
        return Press(*free);
    }
    std::vector<Candidate> all;
    AddPersonCandidates(all);
    AddPanelCandidates(all);
    std::erase_if(all, [&](const Candidate& c) { return !(c.gain > 0.0) || !(c.price < priceLimit); });
    if (all.empty()) {
        return false;
    }
    const double energy = MainData::Instance()->energy;
    // A person upgrade's price must stay below the energy; the panels' rows take energy equal to it.
    auto affordable = [&](const Candidate& c) {
        return c.kind == Kind::Person ? energy > c.required : energy >= c.required;
    };
    auto better = [](const Candidate& a, const Candidate& b) { return a.Ratio() < b.Ratio(); };
    const Candidate* best = &*std::max_element(all.begin(), all.end(), better);
    if (!affordable(*best)) {
        const double rate = EnergyPerSecond();
        if (rate > 0.0 && (best->required - energy) / rate <= m_profile.patienceSeconds) {
            return false;  // worth the wait
        }
        best = nullptr;
        for (const Candidate& c : all) {
            if (affordable(c) && (!best || better(*best, c))) {
                best = &c;
            }
        }
        if (!best) {
            return false;
        }
    }
    return Press(*best);
}

bool SimBot::Press(const Candidate& c) {
    return c.kind == Kind::Person ? PressPerson(c) : PressInPanel(c);
}

bool SimBot::PressPerson(const Candidate& c) {
    PersonUpgradesUI* list = PersonUpgradesUI::Instance();
    GeneralUpgradesUI* general = GeneralUpgradesUI::Instance();
    MaxBuyManager* buy = MaxBuyManager::Instance();
    if (!list || !buy) {
        return false;
    }
    if (!list->panelIsOpen) {
        if (general && general->panelIsOpen) {
            // The upgrades button takes the player back from the general upgrades to the person's list.
            return Click(m_upgradesPanelButton) && list->panelIsOpen;
        }
        // Something else closed her list: her button in the row of women shows it again.
        if (GameManager* game = GameManager::Instance(); game && game->currentPerson) {
            Click(m_selectButtons[static_cast<size_t>(game->currentPerson->personNum)]);
            ++m_counters.listReopened;
        }
        return false;
    }
    if (buy->GetAmountCap() != c.amount) {
        for (int i = 0; i < 3 && buy->GetAmountCap() != c.amount; ++i) {
            Click(m_buyAmountButton);
        }
        ++m_counters.buyAmountChanges;
        return false;  // the buttons show the new amount on the next frame
    }
    View* button = m_upgradeButtons[static_cast<size_t>(c.index)];
    if (!button->interactable) {
        return false;
    }
    const int before = PersonUpgrades::Instance()->CurrentState().GetAllLevelsSum();
    if (!ClickFor(button, std::nullopt, SimReport::PersonUpgrades)) {
        return false;
    }
    const int bought = PersonUpgrades::Instance()->CurrentState().GetAllLevelsSum() - before;
    ++m_counters.personPurchases;
    m_counters.personLevels += std::max(bought, 0);
    return bought > 0;
}

bool SimBot::PressInPanel(const Candidate& c) {
    GeneralUpgradesUI* general = GeneralUpgradesUI::Instance();
    GroupsUpgradesUI* groups = GroupsUpgradesUI::Instance();
    if (!general || !groups) {
        return false;
    }
    if (!general->panelIsOpen) {
        if (m_upgradesPanelButton->interactable) {
            Click(m_upgradesPanelButton);
        }
        return false;  // its buttons show what can be bought on its next frame
    }
    View* button = c.kind == Kind::Group
                       ? PanelButton(*groups, static_cast<Group>(c.index))
                       : PanelButton(*general, static_cast<GType>(c.index), c.kind == Kind::FreeVideoLevel);
    const int spend = c.kind == Kind::Group ? SimReport::GroupUpgrades : SimReport::GeneralUpgrades;
    if (!button->active || !button->interactable || !ClickFor(button, std::nullopt, spend)) {
        return false;
    }
    if (c.kind == Kind::FreeVideoLevel) {
        m_videoSource.reset();  // a video level pays no energy
    }
    switch (c.kind) {
        case Kind::FreeVideoLevel:
            ++m_counters.videoRequests;
            break;
        case Kind::General:
            ++m_counters.generalPurchases;
            break;
        case Kind::Group:
            ++m_counters.groupPurchases;
            break;
        case Kind::Person:
            break;
    }
    return false;  // one press per frame in a panel whose buttons only refresh in its frame
}

}  // namespace qv
