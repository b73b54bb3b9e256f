#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Singleton.h"
#include "income/IncomeSaveKeys.h"

namespace qv {

// A span of time reduced to its hours, minutes and seconds: whole days and fractions of a second are dropped,
// and a negative span keeps its sign in each part.
struct TimeDifference {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;

    static TimeDifference FromMilliseconds(int64_t ms);
    int64_t TotalSeconds() const { return hours * int64_t{3600} + minutes * int64_t{60} + seconds; }
    double TotalMinutes() const { return static_cast<double>(TotalSeconds()) / 60.0; }
    bool IsNegative() const { return TotalSeconds() < 0; }
    bool operator==(const TimeDifference&) const = default;
};

// The wall-clock deadlines of the game kept in the save store (milliseconds since 1970 as text): the next
// free roulette spin, the daily reward, the gifts, and the moment the app was last left. They run on while
// the app is closed. The first start writes every deadline that is read before its feature writes it.
//
// A deadline set here keeps the length of its wait beside it (its key in IncomeSaveKeys::kDeadlines): a
// clock set back never makes the wait longer than that. Found further away than its length, the deadline
// starts its wait again from now.
class TimeManager : public Singleton<TimeManager> {
public:
    using Duration = std::chrono::milliseconds;
    static constexpr SaveKey FirstLaunchKey = IncomeSaveKeys::FirstLaunch;

    // Now is strictly later than the instant stored under `key`.
    static bool IsCurrentTimeMoreThanSavedValue(std::string_view key);
    // now - stored when `isCurrentMore`, stored - now otherwise, reduced to hours, minutes and seconds.
    static TimeDifference GetTimeDifference(std::string_view key, bool isCurrentMore);
    // The text of now + `add` in milliseconds.
    static std::string ToStrCurrentTime(Duration add);
    // The instant stored under `key`; throws SaveDataError naming the key when its text is empty or not a
    // number.
    static int64_t DTOLoad(std::string_view key);
    // The stored deadline, brought back to now + its wait when the clock was set back (saved so, once);
    // throws as DTOLoad does.
    static int64_t Deadline(std::string_view key);
    // The key that holds the length of the wait of the deadline under `key`; none when `key` is not one of
    // the game's deadlines.
    static std::optional<SaveKey> WaitKey(std::string_view key);

    struct Offline {
        static constexpr SaveKey OfflineTimeKey = IncomeSaveKeys::CloseTime;
    };

    struct Roulette {
        static constexpr SaveKey RouletteKey = IncomeSaveKeys::RouletteFreeSpinTime;
        static void Time_SetRouletteFreeSpin(Duration timeOffset);
        static bool IsNewSpinRewardAvailable();
        // Time until the next free spin; negative once it is due.
        static TimeDifference GetCurrentTimeDifference();
    };

    struct DailyReward {
        static constexpr SaveKey LastRewardDateTime = IncomeSaveKeys::DailyRewardTime;
        // The next reward in 24 hours.
        static void Time_DailyTaken();
        // A reward due at once: the deadline 24 hours ago.
        static void Time_BackTo_ForFirstTime();
        static int64_t Time_GetBackTo();
        static bool Is24HoursLeft();
        // Time until the next reward; zero once it is due.
        static TimeDifference GetCurrentTimeDifference();
    };

    struct Gift {
        static constexpr SaveKey GiftNextTimeKey = IncomeSaveKeys::GiftNextTime;
        static constexpr SaveKey GiftFirstTakeTime = IncomeSaveKeys::GiftFirstTakeTime;
        // The series restarts 24 hours after this take.
        static void Time_SetGiftFirstTakeTime();
        static void Time_SetActiveNextGiftTime(Duration timeToWait);
        // The next gift at once (the series restarts).
        static void Hack_SetNextGiftTime();
        static bool Is24HoursLeft();
        static bool IsNextGiftCouldBeTaken();
        // Time until the next gift; negative once it can be taken.
        static TimeDifference GetCurrentTimeToNextGiftDifference();
    };

    static int64_t NowMs();

protected:
    void Initialize() override;

private:
    // Writes now + `offset` under `key`, and the length of the wait.
    static void SetFromNow(std::string_view key, Duration offset);
    // Makes sure the first-launch values are written before a deadline is read.
    static void EnsureInitialized();

    // A clock's text as the save holds it now, and its number (none when it is not one).
    struct StoredText {
        std::string text;
        std::optional<double> value;
    };
    // Read from the save, or from what was last read of `key` while the save's write count stands.
    static StoredText ReadStored(std::string_view key);

    struct KeptText {
        std::string key;
        const char* keyData = nullptr;  // the caller's text: the game asks with its key constants
        uint64_t writeCount = 0;
        StoredText read;
    };
    std::vector<KeptText> m_kept;  // one entry per clock key read so far
    KeptText* FindKept(std::string_view key);

    // A deadline found within its wait stays so while the save is not written and the clock does not go
    // back: the clocks ask for their deadlines many times a frame.
    struct KeptDeadline {
        std::string key;
        const char* keyData = nullptr;
        uint64_t writeCount = 0;
        int64_t checkedAt = 0;  // the clock when the deadline was found within its wait
        int64_t deadline = 0;
    };
    std::vector<KeptDeadline> m_deadlines;
    bool m_initialized = false;
};

}  // namespace qv
