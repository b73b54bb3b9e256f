#include "progression/WeekManager.h"

#include <algorithm>
#include <cmath>

#include "balance/FirebaseParser.h"
#include "core/GameManager.h"
#include "core/MainData.h"
#include "progression/Person.h"
#include "progression/PersonUpgrades.h"
#include "ui/UIManager.h"

namespace qv {

namespace {
const std::vector<int32_t> kNoThresholds;
}  // namespace

const std::vector<int32_t>& WeekManager::Thresholds() const {
    GameManager* game = GameManager::Instance();
    FirebaseParser* balance = FirebaseParser::Instance();
    if (!game || !game->currentPerson || !balance) {
        return kNoThresholds;
    }
    auto it = balance->weeksDatas.find(game->currentPerson->personNum);
    return it == balance->weeksDatas.end() ? kNoThresholds : it->second.countsForWeeks;
}

void WeekManager::UpdateWeek() {
    PersonUpgrades* upgrades = PersonUpgrades::Instance();
    if (!upgrades) {
        return;
    }
    const int L = upgrades->CurrentState().GetAllLevelsSum();
    const int T = upgrades->Current().GetTotalLevelsSum();
    const std::vector<int32_t>& t = Thresholds();
    m_currentLevelSum = L;
    if (t.empty()) {
        return;
    }

    auto reached = std::find_if(t.begin(), t.end(), [L](int32_t threshold) { return threshold >= L; });
    if (reached != t.end()) {
        const size_t k = static_cast<size_t>(reached - t.begin());
        const int c = k > 0 ? t[k - 1] : 0;
        const int b = t[k];
        m_levelsToReach = b;
        m_prevLevelsToReach = c;
        m_week = static_cast<int>(k) + 1;
        currentWeekAmount = b;
        nextWeekAmount = k + 1 < t.size() ? t[k + 1] : b;
        // The day within the week, in single precision as the calendar always did.
        const float part = static_cast<float>(7 * (L - c)) / static_cast<float>(b - c);
        const int d = 7 * static_cast<int>(k) + static_cast<int>(std::ceil(part));
        m_day = L < T ? std::clamp(d, 0, MainData::daysOfPregnancy - 1) : MainData::daysOfPregnancy;
    }
    // Past the last threshold the week fields keep their previous values (broken balance).

    const int span = m_levelsToReach - m_prevLevelsToReach;
    const float x = span != 0 ? static_cast<float>(L - m_prevLevelsToReach) / static_cast<float>(span) : 0.0f;
    const bool onThreshold = x == 1.0f;
    progressBarFill = onThreshold ? (m_week == BalanceDatabase::kWeekCount ? 1.0f : 0.0f) : x;
    HackWeek = onThreshold && m_week != BalanceDatabase::kWeekCount ? m_week + 1 : m_week;

    if (UIManager* ui = UIManager::Instance()) {
        ui->UpdateProgressBarFill(progressBarFill);
        ui->UpdateCurrentWeek(HackWeek);
    }
}

int WeekManager::LevelsToNextWeek() const {
    if (Thresholds().empty()) {
        return 0;
    }
    // On a threshold the week shown is already the next one: its goal is the threshold after.
    if (m_currentLevelSum == m_levelsToReach) {
        return m_week == BalanceDatabase::kWeekCount ? 0 : std::max(0, nextWeekAmount - m_currentLevelSum);
    }
    return std::max(0, m_levelsToReach - m_currentLevelSum);
}

int WeekManager::GetCurrentWeek() const {
    PersonUpgrades* upgrades = PersonUpgrades::Instance();
    if (!upgrades) {
        return 1;
    }
    const int L = upgrades->CurrentState().GetAllLevelsSum();
    const std::vector<int32_t>& t = Thresholds();
    auto above = std::find_if(t.begin(), t.end(), [L](int32_t threshold) { return threshold > L; });
    return above == t.end() ? 1 : static_cast<int>(above - t.begin()) + 1;
}

}  // namespace qv
