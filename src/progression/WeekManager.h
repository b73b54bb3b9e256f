#pragma once

#include <cstdint>
#include <vector>

#include "engine/Singleton.h"

namespace qv {

// Turns the level sum of the current baby's upgrades into the pregnancy day, the week being worked on,
// the week's progress bar and the week shown to the player, against the current person's thresholds.
class WeekManager : public Singleton<WeekManager> {
public:
    // Valid after the last UpdateWeek, for the person and baby of that update.
    int m_currentLevelSum = 0;
    int m_week = 1;
    int m_levelsToReach = 0;
    int m_prevLevelsToReach = 0;
    int m_day = 0;
    int currentWeekAmount = 0;
    int nextWeekAmount = 0;
    int HackWeek = 1;
    float progressBarFill = 0.0f;

    // Recomputes every field for the current person's current baby and updates the HUD's week readouts.
    void UpdateWeek();
    // The week being worked on, computed fresh: 1-based position of the first threshold above the level sum,
    // or 1 when the sum has reached the last threshold.
    int GetCurrentWeek() const;

    // Levels still to buy before the week shown to the player moves on (after the last UpdateWeek); 0 in
    // the last week or without thresholds.
    int LevelsToNextWeek() const;

    // The current person's thresholds (empty when the balance has none for her).
    const std::vector<int32_t>& Thresholds() const;
};

}  // namespace qv
