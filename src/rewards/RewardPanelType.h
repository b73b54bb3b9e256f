#pragma once

namespace qv {

// Which of the three reward panels: the week's energy, the energy for time away, the week's diamonds.
enum class RewardPanelType { NextWeek = 0, Offline = 1, DiamondsReward = 2 };

}  // namespace qv
