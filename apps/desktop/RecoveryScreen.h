#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "FontSet.h"
#include "Layout.h"

namespace qv {

// The window shown instead of the game when the save is no usable save but backups of it exist: what is
// wrong, each backup with its date and where it stood (woman, baby, week, energy), "Restore this one" and
// "Quit". It only draws and says what the player picked; the app restores.
class RecoveryScreen {
public:
    struct Row {
        int number = 0;  // the backup's number, 1 the newest
        int64_t madeUnixMs = 0;
        bool good = false;
        std::string progress;  // "Woman 1 · baby 2 · week 12 · 4.51k energy", or what is wrong with it
    };
    struct Choice {
        bool quit = false;
        int restore = 0;  // the backup picked; 0 for none
    };

    RecoveryScreen(std::string title, std::string detail, std::vector<Row> rows);

    // Draws one frame; `frame` drives the window tests' synthesized clicks (QUIVANTA_SELFTEST_CLICKS with
    // the targets "RecoveryScreen/restore/N" and "RecoveryScreen/quit").
    Choice Draw(const Layout& layout, const FontSet& fonts, long long frame, uint32_t windowId);
    // A restore that failed: said on the screen, the choice stays open.
    void SetProblem(std::string problem) { m_problem = std::move(problem); }

    static std::string DateText(int64_t unixMs);
    static std::string AmountText(double amount);

private:
    bool Button(const char* id, ImVec2 min, ImVec2 max, const char* label, bool enabled, const FontSet& fonts,
                float s);
    void PushSelftestClicks(long long frame, uint32_t windowId);

    std::string m_title;
    std::string m_detail;
    std::vector<Row> m_rows;
    std::string m_problem;
    std::vector<std::pair<std::string, ImVec2>> m_targets;  // this frame's buttons by self-test name
    std::vector<std::pair<std::string, long long>> m_clicks;
};

}  // namespace qv
