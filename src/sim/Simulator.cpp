/*
 * Plays the game with a bot on a simulated clock and gathers what happened into a report. Boot
 * builds the world, the bot and a store that calls back on balance changes; Run then alternates
 * Play and Break through the profile's sessions until a stop condition sets m_finished. Play
 * advances Frame by Frame, and at regular looks the bot buys, Observe turns the game's state into
 * waits, babies and weeks, and CheckStop tests for the end. OnBalance runs from inside the game's
 * own writes, so the bot and m_draining must already say what is going on when a balance moves.
 */
#include "sim/Simulator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "balance/FirebaseParser.h"
#include "core/CoreSaveKeys.h"
#include "core/GameManager.h"
#include "core/MainData.h"
#include "game/AppServices.h"
#include "game/GameScenes.h"
#include "income/PassiveEnergy.h"
#include "platform/SimulatedAdService.h"
#include "progression/Person.h"
#include "progression/PersonUpgrades.h"
#include "progression/WeekManager.h"
#include "rewards/AddDiamondsBooster.h"
#include "rewards/AddEnergyBonusScript.h"
#include "rewards/AutoclickScript.h"
#include "rooms/RoomKidsManager.h"
#include "sim/LedgerSaveStore.h"

namespace qv {

namespace {

// The bot looks at the screen five times a second, about as often as a quick player glances at prices.
constexpr double kLookSeconds = 0.2;
// The timeline is written every minute of play for the first hour, then every five minutes.
constexpr double kFineSampleUntil = 3600.0;
constexpr double kFineSample = 60.0;
constexpr double kCoarseSample = 300.0;
constexpr int kPersons = BalanceDatabase::kPersonCount;
constexpr int kBabies = BalanceDatabase::kBabiesPerPerson;
constexpr int kWeeks = BalanceDatabase::kWeekCount;

// Validation comes first because the lookup's result is dereferenced unchecked: an unknown profile
// name has to be rejected there.
const PlayerProfile& ProfileOf(const SimOptions& options) {
    options.Validate();
    return *PlayerProfile::Find(options.profile);
}

}  // namespace

// The later members read m_options, so it must be declared ahead of them in the class. At 60 fps
// the bot looks every lround(0.2 * 60) = 12 frames; at 2 fps the rounding gives 0, which is raised
// to 1 so that the modulo in Frame never divides by zero.
Simulator::Simulator(SimOptions options)
    : m_options(std::move(options)),
      m_profile(ProfileOf(m_options)),
      m_dt(1.0 / m_options.fps),
      m_lookEvery(std::max(1, static_cast<int>(std::lround(kLookSeconds * m_options.fps)))) {}

// The bot was built on a reference to the world, so it goes first.
Simulator::~Simulator() {
    m_bot.reset();
    m_world.reset();
}

// Runs once: later calls return as soon as a world exists, which lets Play, Break, Run and Report
// each begin with it.
void Simulator::Boot() {
    if (m_world) {
        return;
    }
    AppOptions app;
    app.clockMs = kStartClockMs;
    app.settingsPath = m_options.settingsPath;
    app.remoteConfigPath = m_options.remoteConfigPath;
    AppServices services = MakeAppServices(app);
    // Null when the services carry another kind of clock; SetClock then does nothing.
    m_clock = dynamic_cast<FakeClock*>(services.clock);
    // The simulated ad network of the settings, drawn from the run's seed and handing its events over in
    // lockstep, so the same seed plays the same videos.
    SimulatedAdService::Options ads = SimulatedAdService::OptionsFromSettings(services.settings);
    ads.seed = m_options.seed;
    ads.lockstep = true;
    services.services.ads = std::make_unique<SimulatedAdService>(ads);
    // The ledger wraps the store already chosen and has to be in place before the world takes the
    // services over. Its listener captures this, so the simulator must not move while the store
    // lives, and it can fire before m_bot is made, which is why OnBalance checks for a bot.
    auto ledger = std::make_unique<LedgerSaveStore>(std::move(services.services.store));
    ledger->SetListener([this](std::string_view key, double delta) { OnBalance(key, delta); });
    services.services.store = std::move(ledger);
    m_world = std::make_unique<World>(std::move(services.services), m_options.seed);

    GameOptions game;
    game.contentDir = m_options.contentDir;
    // The wall-clock rewards open by themselves as for a player at the screen; the bot uses or closes them.
    game.rouletteOpensAtUnlock = true;
    game.dailyGiftOpensAtUnlock = true;
    // From an empty save through the tutorial, with the taps it asks for: the curve is the game a new player
    // gets.
    game.startPastTutorial = m_options.startPastTutorial;
    StartGame(*m_world, game);
    const float dt = static_cast<float>(m_dt);
    // A new player whose country is not known is asked for consent at the first start, and accepts.
    if (!RunUntilGameScene(*m_world, dt) &&
        !(AcceptConsent(*m_world, dt) && RunUntilGameScene(*m_world, dt))) {
        // Reached when no consent could be accepted, or when the scene still did not come after it
        // was.
        throw std::runtime_error("the game scene did not load");
    }
    m_bot = std::make_unique<SimBot>(*m_world, m_profile, m_options.videos);
    m_report.summary.profile = m_profile.name;
    m_report.summary.profileDescription = m_profile.description;
    m_report.summary.seed = m_options.seed;
    m_report.summary.fps = m_options.fps;
    m_report.summary.videos = SimOptions::VideosName(m_options.videos);
    m_report.summary.hoursLimit = m_options.hours;
    if (m_options.untilPerson >= 0) {
        m_report.summary.until = fmt::format("woman {} baby {}", m_options.untilPerson, m_options.untilBaby);
    }
    // Sets the starting point before any session: the clock at its start, the women already
    // unlocked with their babies, and a first sample.
    SetClock();
    Observe();
    Sample();
}

// Sets the clock from the whole elapsed time instead of adding a step per frame, so rounding to
// milliseconds does not pile up. At 60 fps a frame rounds to 17 ms, and sixty such steps would
// make 1020 ms of one second.
void Simulator::SetClock() {
    if (m_clock) {
        m_clock->Set(kStartClockMs + std::llround(TotalSeconds() * 1000.0));
    }
}

// One step of play. The bot's tap goes in before the world's frame so that this frame can take it,
// and the clock moves after it, so the game runs each frame at the time the previous one ended.
void Simulator::Frame() {
    m_bot->Tap(m_dt);
    // What the ad service handed over pays at the start of the frame: a video's reward, booked to the
    // video the bot asked for.
    if (m_world->Dispatcher().Pending() > 0) {
        World::Scope scope(*m_world);
        // While this is set, OnBalance tells the bot that a gain comes from a delivered ad event
        // and not from a click.
        m_draining = true;
        m_world->Dispatcher().Drain();
        m_draining = false;
    }
    m_world->Frame(static_cast<float>(m_dt));
    ++m_activeFrames;
    SetClock();
    if (m_activeFrames % m_lookEvery == 0) {
        // What the player could buy as she looks, before the bot spends it.
        if (m_inSession && !m_report.sessions.empty() && !m_bot->CanBuySomething()) {
            // One check stands for the whole interval between looks, so all of it is charged: 12
            // frames of 1/60 s add 0.2 s.
            m_report.sessions.back().nothingAffordable += m_dt * m_lookEvery;
        }
        // The order matters: Look may buy, Observe records the purchase and any week it completes,
        // and CheckStop reads the births Observe marked.
        m_bot->Look();
        Observe();
        CheckStop();
    }
    // The small tolerance keeps a sample from slipping a frame when the summed time lands a hair
    // under the mark.
    if (ActiveSeconds() + 1e-9 >= m_nextSample) {
        Sample();
    }
}

// Compares the game with what was last recorded and writes down the differences. In play it runs
// at looks, so its marks carry the time of the look that noticed a change, not of the change
// itself.
void Simulator::Observe() {
    World::Scope scope(*m_world);
    const int64_t purchases = m_bot->Purchases();
    if (purchases != m_lastPurchases) {
        const double now = ActiveSeconds();
        // A negative count means there is no baseline yet. Several purchases seen at one look end
        // a single wait but are all counted, and the wait must be noted before m_lastPurchaseAt
        // moves on.
        if (m_lastPurchases >= 0 && m_inSession) {
            NoteWait(now);
            m_report.sessions.back().purchases += purchases - m_lastPurchases;
        }
        m_lastPurchases = purchases;
        m_lastPurchaseAt = now;
    }
    GameManager* game = GameManager::Instance();
    PersonUpgrades* upgrades = PersonUpgrades::Instance();
    FirebaseParser* balance = FirebaseParser::Instance();
    MainData* data = MainData::Instance();
    PassiveEnergy* income = PassiveEnergy::Instance();
    // Optional here: the simulator also looks during the loading scene, before the game's managers exist.
    if (!game || !upgrades || !balance || !data) {
        return;
    }
    const int persons = std::min(kPersons, static_cast<int>(game->persons.size()));
    for (int p = 0; p < persons; ++p) {
        const Person& person = *game->persons[static_cast<size_t>(p)];
        if (!person.isUnlock) {
            continue;
        }
        const int baby = person.data.prestigeLevel;
        // A changed baby number starts a new record with no weeks done. The birth times keep their
        // default of -1, which Born reads as not yet born.
        if (m_babyOf[static_cast<size_t>(p)] != baby) {
            m_babyOf[static_cast<size_t>(p)] = baby;
            m_weeksDone[static_cast<size_t>(p)] = 0;
            m_report.babies.push_back({p, baby, ActiveSeconds(), TotalSeconds()});
        }
        const PersonUpgradesState* levels = upgrades->FindState(p, baby);
        auto thresholds = balance->weeksDatas.find(p);
        if (!levels || thresholds == balance->weeksDatas.end()) {
            continue;
        }
        // Weeks follow from the sum of upgrade levels: each threshold reached is one week done.
        // With thresholds 5, 12 and 30, a sum of 14 passes two and stops at 30. Stopping at the
        // first larger value relies on ascending thresholds.
        const int sum = levels->GetAllLevelsSum();
        int done = 0;
        for (int32_t t : thresholds->second.countsForWeeks) {
            if (t > sum) {
                break;
            }
            ++done;
        }
        int& recorded = m_weeksDone[static_cast<size_t>(p)];
        // Catches up when one look finds several new weeks. From 3 recorded to 5 done, weeks 4 and
        // 5 get the same time, so week 4 carries the whole duration and week 5 lasts 0. The cap
        // ignores thresholds beyond the last week.
        while (recorded < std::min(done, kWeeks)) {
            ++recorded;
            SimReport::BabyMark* mark = nullptr;
            for (SimReport::BabyMark& b : m_report.babies) {
                if (b.person == p && b.baby == baby) {
                    mark = &b;
                }
            }
            const SimReport::WeekMark* previous = nullptr;
            for (const SimReport::WeekMark& w : m_report.weeks) {
                if (w.person == p && w.baby == baby && w.week == recorded - 1) {
                    previous = &w;
                }
            }
            // A week lasts from the end of the one before it, or from the baby's start for the
            // first week. The pointer reaches into m_report.weeks, so it has to be read before the
            // push_back below, which may move the elements.
            const double fromActive = previous ? previous->active : (mark ? mark->startActive : 0.0);
            const double fromTotal = previous ? previous->total : (mark ? mark->startTotal : 0.0);
            SimReport::WeekMark w;
            w.person = p;
            w.baby = baby;
            w.week = recorded;
            w.active = ActiveSeconds();
            w.total = TotalSeconds();
            w.weekActive = w.active - fromActive;
            w.weekTotal = w.total - fromTotal;
            w.taps = m_bot->counters().taps;
            w.videos = m_world->Ads().EmittedCount(AdEventType::RewardedVideoRewarded);
            w.energy = data->energy;
            w.ips = income ? income->addEnergy : 0.0;
            m_report.weeks.push_back(w);
            // The last week is the birth, and these times are what makes Born true for the stop
            // conditions.
            if (recorded == kWeeks && mark) {
                mark->bornActive = w.active;
                mark->bornTotal = w.total;
            }
        }
    }
}

// Books one balance change to a source or a spending. Any key other than diamonds is taken as
// energy.
void Simulator::OnBalance(std::string_view key, double delta) {
    const bool diamonds = key == CoreSaveKeys::Diamonds.Name();
    // Written as a negation so that zero and NaN also leave here without being booked. A loss is
    // negative, and subtracting it makes the spent totals grow.
    if (!(delta > 0.0)) {
        if (delta < 0.0) {
            const int spend =
                m_bot ? m_bot->SpendTarget().value_or(SimReport::OtherSpending) : SimReport::OtherSpending;
            (diamonds ? m_earned.diamondsSpent : m_earned.energySpent)[static_cast<size_t>(spend)] -= delta;
        }
        return;
    }
    // The bot's click or the video it waits for names the source; else the game paid by its own clock.
    const std::optional<int> tagged = m_bot ? m_bot->GainSource(m_draining) : std::nullopt;
    int source = tagged.value_or(SimReport::Income);
    if (diamonds) {
        m_earned.diamonds += delta;
        m_earned.diamondsBy[static_cast<size_t>(source)] += delta;
        return;
    }
    m_earned.energy += delta;
    // The lump has to be handled before the split below, which would otherwise hand part of it to
    // energy x2.
    const AddEnergyBonusScript* lump = AddEnergyBonusScript::InstanceIfInitialized();
    if (lump && lump->Paying()) {
        m_earned.addEnergy += delta;  // paid at the single rate whatever the multiplier
        m_earned.energyBy[SimReport::AddEnergy] += delta;
        return;
    }
    // Splits a gain into its single-rate part and the extra. A gain of 20 at multiplier 2 books 10
    // to energy x2 and 10 to the source, so the parts still add up to 20. At multiplier 1 the
    // extra is 0.
    const double single = delta / std::max(1, MainData::EnergyMultiplier());
    m_earned.energyX2 += delta - single;
    m_earned.energyBy[SimReport::EnergyX2] += delta - single;
    const AutoclickScript* autoclick = AutoclickScript::InstanceIfInitialized();
    // A running automatic tap overrides the source the bot named, for the single-rate part.
    if (autoclick && autoclick->Tapping()) {
        m_earned.autoclick += single;
        source = SimReport::Autoclick;
    }
    m_earned.energyBy[static_cast<size_t>(source)] += single;
}

// Works on a copy. The offer's diamonds come from the booster's own total, as OnBalance does not
// fill that field.
SimReport::Earnings Simulator::Earned() const {
    SimReport::Earnings e = m_earned;
    if (m_world) {
        if (const auto* offer = m_world->FindObjectOfType<AddDiamondsBooster>()) {
            e.offerDiamonds = offer->Paid();
        }
    }
    return e;
}

bool Simulator::Born(int person, int baby) const {
    for (const SimReport::BabyMark& b : m_report.babies) {
        if (b.person == person && b.baby == baby && b.Born()) {
            return true;
        }
    }
    return false;
}

// The first condition met fixes the stop reason, since later calls return at once. A negative
// untilPerson means that no target birth was set.
void Simulator::CheckStop() {
    if (m_finished) {
        return;
    }
    if (m_options.untilPerson >= 0 && Born(m_options.untilPerson, m_options.untilBaby)) {
        m_finished = true;
        m_report.summary.stopReason =
            fmt::format("woman {}'s baby {} was born", m_options.untilPerson, m_options.untilBaby);
        return;
    }
    int born = 0;
    for (const SimReport::BabyMark& b : m_report.babies) {
        born += b.Born() ? 1 : 0;
    }
    if (born >= kPersons * kBabies) {
        m_finished = true;
        m_report.summary.stopReason = "all fifteen babies were born";
        return;
    }
    if (TotalSeconds() + 1e-9 >= m_options.hours * 3600.0) {
        m_finished = true;
        m_report.summary.stopReason = fmt::format("the time limit of {:g} hours", m_options.hours);
    }
}

void Simulator::Sample() {
    World::Scope scope(*m_world);
    SimReport::Sample s;
    s.active = ActiveSeconds();
    s.total = TotalSeconds();
    const GameManager* game = GameManager::Instance();
    const Person* person = game ? game->currentPerson : nullptr;
    s.person = person ? person->personNum : 0;
    s.baby = person ? person->data.prestigeLevel : 1;
    const WeekManager* weeks = WeekManager::Instance();
    s.week = weeks ? weeks->HackWeek : 1;
    if (const MainData* data = MainData::Instance()) {
        s.energy = data->energy;
        s.diamonds = data->diamonds;
        s.tapValue = data->CreateEnergy();
    }
    if (const PassiveEnergy* income = PassiveEnergy::Instance()) {
        s.ips = income->addEnergy;
    }
    s.taps = m_bot->counters().taps;
    s.purchases = m_bot->Purchases();
    s.videos = m_world->Ads().EmittedCount(AdEventType::RewardedVideoRewarded);
    s.decorPercent = MainData::Instance() ? MainData::Instance()->decorProcent : 0.0;
    s.earned = Earned();
    // A second sample at the same moment replaces the first, as when a session starts right after
    // Boot. The test uses total time because play time stands still over a break, and the samples
    // on both sides of it must be kept.
    if (!m_report.samples.empty() && m_report.samples.back().total == s.total) {
        m_report.samples.back() = s;
    } else {
        m_report.samples.push_back(s);
    }
    // Counted from this sample, so one taken out of turn shifts the next: after 90 s comes 150 s.
    // From 3600 s on the step is 300 s.
    m_nextSample = s.active + (s.active < kFineSampleUntil ? kFineSample : kCoarseSample);
}

// Closes the stretch that began at m_lastPurchaseAt. It leaves that start alone, so the caller has
// to move it.
void Simulator::NoteWait(double now) {
    const double length = now - m_lastPurchaseAt;
    double& longest =
        m_sessions <= 1 ? m_report.summary.longestWaitFirstSession : m_report.summary.longestWaitLater;
    longest = std::max(longest, length);
    m_report.waits.push_back({m_sessions, m_lastPurchaseAt, length});
}

void Simulator::StartSession() {
    ++m_sessions;
    m_inSession = true;
    // Waits are measured from the session's start, so none reaches back into the previous session.
    m_lastPurchaseAt = ActiveSeconds();
    m_report.sessions.push_back({m_sessions, ActiveSeconds(), TotalSeconds()});
    Sample();
}

void Simulator::EndSession() {
    // When the run has stopped, the stretch it cut off is not recorded and does not count towards
    // the longest waits.
    if (!m_finished) {
        NoteWait(ActiveSeconds());
    }
    if (!m_report.sessions.empty()) {
        m_report.sessions.back().play = ActiveSeconds() - m_report.sessions.back().startActive;
    }
    m_inSession = false;
    Sample();
}

// Plays one session. An infinite length means until the first woman's first baby is born, and gets
// the largest frame count because infinity cannot be rounded to an integer. Otherwise 600 s at 60
// fps make 36000 frames.
void Simulator::Play(double seconds) {
    Boot();
    if (m_finished) {
        return;
    }
    StartSession();
    const bool untilFirstBaby = std::isinf(seconds);
    const int64_t frames =
        untilFirstBaby ? std::numeric_limits<int64_t>::max() : std::llround(seconds / m_dt);
    const double limit = m_options.hours * 3600.0;
    for (int64_t i = 0; i < frames && !m_finished; ++i) {
        Frame();
        if (untilFirstBaby && Born(0, 1)) {
            break;
        }
        // Tests the time limit on each frame, so the run ends there instead of at the bot's next
        // look.
        if (TotalSeconds() + 1e-9 >= limit) {
            CheckStop();
        }
    }
    EndSession();
}

// Lets time pass with the app in the background, cut short at the time limit: with half an hour
// left, a break of eight hours adds half an hour.
void Simulator::Break(double seconds) {
    Boot();
    if (m_finished || !(seconds > 0.0)) {
        return;
    }
    const double left = m_options.hours * 3600.0 - TotalSeconds();
    const double away = std::min(seconds, std::max(left, 0.0));
    // The clock jumps between the pause and the resume, so the game finds the whole absence when
    // it comes back.
    m_world->Pause(true);
    m_awaySeconds += away;
    SetClock();
    if (away < seconds) {
        CheckStop();  // the run ends with the app in the background
        Sample();
        return;
    }
    m_world->Pause(false);
}

// Repeats the profile's sessions in a circle until the run stops; a profile without sessions goes
// straight to the report. The open-ended form applies to the very first session, and when the
// circle returns to that entry it plays for its set length.
const SimReport& Simulator::Run() {
    Boot();
    const auto& sessions = m_profile.sessions;
    for (size_t i = 0; !m_finished && !sessions.empty(); ++i) {
        const PlayerProfile::Session& s = sessions[i % sessions.size()];
        const bool openEnded = i == 0 && m_profile.firstSessionUntilFirstBaby;
        m_bot->SetOpenEndedSession(openEnded);
        Play(openEnded ? std::numeric_limits<double>::infinity() : s.playSeconds);
        m_bot->SetOpenEndedSession(false);
        Break(s.awaySeconds);
    }
    return Report();
}

// Overwrites the totals instead of adding to them, so it can be called again as the run goes on.
void Simulator::FinishSummary() {
    World::Scope scope(*m_world);
    SimReport::Summary& s = m_report.summary;
    s.sessions = m_sessions;
    s.active = ActiveSeconds();
    s.total = TotalSeconds();
    s.counters = m_bot->counters();
    AdService& ads = m_world->Ads();
    s.videosWatched = ads.EmittedCount(AdEventType::RewardedVideoRewarded);
    s.videosFailed = ads.EmittedCount(AdEventType::RewardedVideoShowFailed);
    s.interstitials = ads.EmittedCount(AdEventType::InterstitialOpened);
    if (const MainData* data = MainData::Instance()) {
        s.energy = data->energy;
        s.diamonds = data->diamonds;
    }
    if (const PassiveEnergy* income = PassiveEnergy::Instance()) {
        s.ips = income->addEnergy;
    }
    if (const MainData* data = MainData::Instance()) {
        s.decorPercent = data->decorProcent;
    }
    if (const RoomKidsManager* kids = RoomKidsManager::InstanceIfInitialized()) {
        // Cleared first because an earlier call may have left its counts here.
        s.decorOwned = 0;
        s.decorOwnedByVideo = 0;
        for (int p = 0; p < kids->PersonCount(); ++p) {
            for (int c = 0; c < RoomKidsManager::kCategories; ++c) {
                for (int v = 0; v < RoomKidsManager::kVariants; ++v) {
                    const auto type = static_cast<RoomItemType>(c);
                    if (kids->IsBuyed(p, type, v)) {
                        ++s.decorOwned;
                        const RoomItemData* item = kids->Item(type, v);
                        // Counted as unlocked by video when the item's data asks for videos to
                        // open it.
                        s.decorOwnedByVideo += item && item->adWatchToOpen > 0 ? 1 : 0;
                    }
                }
            }
        }
    }
    s.earned = Earned();
    // A placeholder for a run in progress; CheckStop replaces it without looking at the old text.
    if (s.stopReason.empty()) {
        s.stopReason = "still playing";
    }
}

// Can be called before or during play. The reference is to the live report, which further play
// keeps changing.
const SimReport& Simulator::Report() {
    Boot();
    FinishSummary();
    return m_report;
}

}  // namespace qv
