#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "balance/BalanceDatabase.h"
#include "engine/World.h"
#include "platform/Clock.h"
#include "sim/PlayerProfile.h"
#include "sim/SimBot.h"
#include "sim/SimOptions.h"
#include "sim/SimReport.h"

namespace qv {

// The balance simulator: the real game in a World with a memory save and a fake wall clock, played by a
// SimBot at a fixed frame rate through the sessions and breaks of a player profile. A break is the app
// going to the background, the wall clock moved on, and the app coming back, so offline earnings are paid
// as on a phone. The same options give the same report.
class Simulator {
public:
    // Throws SimOptionError when an option cannot be used.
    explicit Simulator(SimOptions options);
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Starts the game and runs the loading scene into the game scene. Throws ContentError on broken content,
    // SettingsError on a broken settings file, std::runtime_error when the game scene does not come.
    void Boot();
    // Boots when needed and plays the profile's sessions until a stop condition; the report is then final.
    const SimReport& Run();

    // Pieces of a run, for tests and benchmarks. Play stops early at a stop condition; Break stops at the
    // time limit.
    void Play(double seconds);
    void Break(double seconds);
    bool Finished() const { return m_finished; }

    const SimReport& Report();
    double ActiveSeconds() const { return static_cast<double>(m_activeFrames) * m_dt; }
    double TotalSeconds() const { return ActiveSeconds() + m_awaySeconds; }
    const SimBot& Bot() const { return *m_bot; }
    World& GetWorld() { return *m_world; }
    const SimOptions& Options() const { return m_options; }

    // Wall clock at the first frame: 2026-01-01 09:00 UTC.
    static constexpr int64_t kStartClockMs = 1'767'258'000'000;

private:
    void Frame();
    void SetClock();
    void Observe();
    void Sample();
    void CheckStop();
    // A stretch of play without a purchase ends now.
    void NoteWait(double now);
    void StartSession();
    void EndSession();
    void FinishSummary();
    bool Born(int person, int baby) const;
    // A change of a balance the save was given: a gain is sorted by where it came from.
    void OnBalance(std::string_view key, double delta);
    // What was earned so far, the diamonds offer's diamonds read at this moment.
    SimReport::Earnings Earned() const;

    SimOptions m_options;
    const PlayerProfile& m_profile;
    double m_dt;
    int m_lookEvery;

    std::unique_ptr<World> m_world;
    FakeClock* m_clock = nullptr;
    std::unique_ptr<SimBot> m_bot;
    SimReport m_report;
    SimReport::Earnings m_earned;

    int64_t m_activeFrames = 0;
    double m_awaySeconds = 0.0;
    int m_sessions = 0;
    bool m_inSession = false;
    bool m_finished = false;
    double m_nextSample = 0.0;

    // Per person: the baby being followed and how many of its weeks are done.
    std::array<int, BalanceDatabase::kPersonCount> m_babyOf{};
    std::array<int, BalanceDatabase::kPersonCount> m_weeksDone{};
    bool m_draining = false;  // the ad service's hand-over is paying
    int64_t m_lastPurchases = -1;
    double m_lastPurchaseAt = 0.0;
};

}  // namespace qv
