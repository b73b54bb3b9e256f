#include "income/TimeManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/MainData.h"
#include "core/StoredNumber.h"
#include "core/Utility.h"

namespace qv {

namespace {
constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;
constexpr TimeManager::Duration kFirstFreeSpinDelay = std::chrono::hours(3);
constexpr TimeManager::Duration kDay = std::chrono::hours(24);

// A clock text as ParseStoredDouble reads it. The clocks are read every frame and are nearly always
// whole milliseconds written by std::to_string: read as an integer they give the same double as the
// decimal reader (both round to the nearest), without it; 15 digits keep clear of overflow.
std::optional<double> ParseClockText(std::string_view text) {
    const std::string_view digits = !text.empty() && text.front() == '-' ? text.substr(1) : text;
    if (!digits.empty() && digits.size() <= 15 &&
        std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        int64_t value = 0;
        for (char c : digits) {
            value = value * 10 + (c - '0');
        }
        return static_cast<double>(digits.size() == text.size() ? value : -value);
    }
    return ParseStoredDouble(text);
}
}  // namespace

TimeDifference TimeDifference::FromMilliseconds(int64_t ms) {
    // Integer division and remainder keep the sign of the span in every part.
    const int64_t totalSeconds = ms / 1000;
    const int64_t withinDay = totalSeconds % (kDayMs / 1000);
    return {static_cast<int>(withinDay / 3600), static_cast<int>(withinDay % 3600 / 60),
            static_cast<int>(withinDay % 60)};
}

void TimeManager::Initialize() {
    if (m_initialized) {
        return;
    }
    m_initialized = true;
    SaveStore& store = world().Store();
    if (!store.HasKey(FirstLaunchKey)) {
        store.InOneChange([&] {
            store.SetString(FirstLaunchKey, "no");
            SetFromNow(Roulette::RouletteKey, kFirstFreeSpinDelay);
            SetFromNow(Gift::GiftNextTimeKey, Duration::zero());
            SetFromNow(Gift::GiftFirstTakeTime, Duration::zero());
            store.SetString(Offline::OfflineTimeKey, ToStrCurrentTime(Duration::zero()));
        });
    }
    enabled = true;
}

void TimeManager::EnsureInitialized() {
    Instance();
}

int64_t TimeManager::NowMs() {
    return static_cast<int64_t>(Utility::DateToTimeUnix(World::Current().Clock()));
}

std::optional<SaveKey> TimeManager::WaitKey(std::string_view key) {
    for (const IncomeSaveKeys::Deadline& deadline : IncomeSaveKeys::kDeadlines) {
        if (deadline.at.Name() == key) {
            return deadline.wait;
        }
    }
    return std::nullopt;
}

void TimeManager::SetFromNow(std::string_view key, Duration offset) {
    const std::optional<SaveKey> wait = WaitKey(key);
    if (!wait) {
        throw std::logic_error("TimeManager: \"" + std::string(key) + "\" is not a deadline of the game");
    }
    SaveStore& store = World::Current().Store();
    store.InOneChange([&] {
        store.SetString(key, ToStrCurrentTime(offset));
        store.SetString(*wait, std::to_string(std::max<int64_t>(offset.count(), 0)));
    });
}

TimeManager::KeptText* TimeManager::FindKept(std::string_view key) {
    // The game asks with its key constants: the same text at the same address, found without comparing.
    for (KeptText& kept : m_kept) {
        if (kept.keyData == key.data() && kept.key.size() == key.size()) {
            return &kept;
        }
    }
    for (KeptText& kept : m_kept) {
        if (kept.key == key) {
            return &kept;
        }
    }
    return nullptr;
}

TimeManager::StoredText TimeManager::ReadStored(std::string_view key) {
    const SaveStore& store = World::Current().Store();
    const uint64_t* writeCount = store.WriteCount();
    TimeManager* self = InstanceIfInitialized();
    auto read = [&] {
        StoredText out{store.GetString(key, ""), std::nullopt};
        out.value = ParseClockText(out.text);
        return out;
    };
    if (!writeCount || !self) {
        return read();
    }
    if (KeptText* kept = self->FindKept(key)) {
        if (kept->writeCount != *writeCount) {
            kept->read = read();
            kept->writeCount = *writeCount;
        }
        return kept->read;
    }
    self->m_kept.push_back(KeptText{std::string(key), key.data(), *writeCount, read()});
    return self->m_kept.back().read;
}

int64_t TimeManager::Deadline(std::string_view key) {
    World& world = World::Current();
    const uint64_t* writeCount = world.Store().WriteCount();
    TimeManager* self = writeCount ? Instance() : nullptr;
    KeptDeadline* kept = nullptr;
    if (self) {
        for (KeptDeadline& d : self->m_deadlines) {
            if (d.keyData == key.data() && d.key.size() == key.size()) {
                kept = &d;
                break;
            }
        }
        for (size_t i = 0; !kept && i < self->m_deadlines.size(); ++i) {
            if (self->m_deadlines[i].key == key) {
                kept = &self->m_deadlines[i];
            }
        }
        if (kept && kept->writeCount == *writeCount && NowMs() >= kept->checkedAt) {
            return kept->deadline;
        }
    }
    const int64_t stored = DTOLoad(key);
    const std::optional<SaveKey> waitKey = WaitKey(key);
    const std::optional<double> wait = waitKey ? ReadStored(*waitKey).value : std::nullopt;
    if (!wait || *wait < 0.0) {
        return stored;  // a deadline written before its wait was kept beside it
    }
    const int64_t now = NowMs();
    const int64_t length = std::llround(*wait);
    if (stored - now <= length) {
        // Still within its wait at any later moment, until the save is written or the clock goes back.
        if (self) {
            if (!kept) {
                self->m_deadlines.push_back(KeptDeadline{std::string(key), key.data()});
                kept = &self->m_deadlines.back();
            }
            kept->writeCount = *writeCount;
            kept->checkedAt = now;
            kept->deadline = stored;
        }
        return stored;
    }
    const int64_t again = now + length;
    world.Store().SetString(key, std::to_string(again));
    world.GetLog().Write("clock key \"" + std::string(key) + "\" was " + std::to_string(stored - now) +
                         " ms away, more than its wait of " + std::to_string(length) +
                         " ms: the clock was set back; the wait starts again");
    return again;
}

std::string TimeManager::ToStrCurrentTime(Duration add) {
    return std::to_string(NowMs() + add.count());
}

int64_t TimeManager::DTOLoad(std::string_view key) {
    EnsureInitialized();
    const StoredText stored = ReadStored(key);
    const std::string& text = stored.text;
    if (text.empty()) {
        throw SaveDataError("clock key \"" + std::string(key) + "\" is empty or missing");
    }
    // Written as an integer here and as the text of a whole-millisecond double by the offline clock.
    const std::optional<double>& value = stored.value;
    if (!value) {
        throw SaveDataError("clock key \"" + std::string(key) + "\" holds \"" + text +
                            "\", which is not a time; the save is left as it is");
    }
    return std::llround(*value);
}

bool TimeManager::IsCurrentTimeMoreThanSavedValue(std::string_view key) {
    return NowMs() > Deadline(key);
}

TimeDifference TimeManager::GetTimeDifference(std::string_view key, bool isCurrentMore) {
    const int64_t stored = Deadline(key);
    const int64_t now = NowMs();
    return TimeDifference::FromMilliseconds(isCurrentMore ? now - stored : stored - now);
}

void TimeManager::Roulette::Time_SetRouletteFreeSpin(Duration timeOffset) {
    SetFromNow(RouletteKey, timeOffset);
}
bool TimeManager::Roulette::IsNewSpinRewardAvailable() {
    return IsCurrentTimeMoreThanSavedValue(RouletteKey);
}
TimeDifference TimeManager::Roulette::GetCurrentTimeDifference() {
    return GetTimeDifference(RouletteKey, false);
}

void TimeManager::DailyReward::Time_DailyTaken() {
    SetFromNow(LastRewardDateTime, kDay);
}
void TimeManager::DailyReward::Time_BackTo_ForFirstTime() {
    SetFromNow(LastRewardDateTime, -kDay);
}
int64_t TimeManager::DailyReward::Time_GetBackTo() {
    return DTOLoad(LastRewardDateTime);
}
bool TimeManager::DailyReward::Is24HoursLeft() {
    return IsCurrentTimeMoreThanSavedValue(LastRewardDateTime);
}

TimeDifference TimeManager::DailyReward::GetCurrentTimeDifference() {
    if (Is24HoursLeft()) {
        return {};
    }
    return GetTimeDifference(LastRewardDateTime, false);
}

void TimeManager::Gift::Time_SetGiftFirstTakeTime() {
    SetFromNow(GiftFirstTakeTime, kDay);
}
void TimeManager::Gift::Time_SetActiveNextGiftTime(Duration timeToWait) {
    SetFromNow(GiftNextTimeKey, timeToWait);
}
void TimeManager::Gift::Hack_SetNextGiftTime() {
    SetFromNow(GiftNextTimeKey, Duration::zero());
}
bool TimeManager::Gift::Is24HoursLeft() {
    return IsCurrentTimeMoreThanSavedValue(GiftFirstTakeTime);
}
bool TimeManager::Gift::IsNextGiftCouldBeTaken() {
    return IsCurrentTimeMoreThanSavedValue(GiftNextTimeKey);
}
TimeDifference TimeManager::Gift::GetCurrentTimeToNextGiftDifference() {
    return GetTimeDifference(GiftNextTimeKey, false);
}

}  // namespace qv
