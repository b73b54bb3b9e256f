#pragma once

#include <array>
#include <string>

#include "balance/BalanceRecords.h"
#include "engine/Behaviour.h"
#include "engine/View.h"
#include "engine/ViewRegistry.h"

namespace qv {

// One prize slot of the roulette wheel: the layout of its prize kind with the value and unit, the booster's
// picture, and its fixed labels in the current language. Its views are under "RouletteFreeSlot.<index>".
class RouletteFreeSlot : public Behaviour {
public:
    static constexpr int kRewardTypes = 6;
    static constexpr int kBoosterTypes = 3;

    RouletteData::Spin spinData;
    View* slot = nullptr;  // its turn about the screen axis places it on the wheel
    std::array<View*, kRewardTypes> rewardLayoutList{};
    std::array<View*, kBoosterTypes> boosterImages{};
    View* _mainText = nullptr;
    View* _downText = nullptr;
    View* _freeSpinsNameText = nullptr;
    View* secText = nullptr;
    View* minText = nullptr;
    // The wheel's panel: the labels are written while it is on screen (reading the language costs a look at
    // the device's, so not for a wheel nobody sees).
    const View* wheel = nullptr;

    static std::string OwnerName(int index);
    // Builds the slot's views; `angle` is its place on the wheel, degrees about the screen axis.
    void Bind(ViewRegistry& views, int index, float angle);
    // Shows `data`: its kind's layout only, and the value as that kind shows it.
    void Init(const RouletteData::Spin& data, float angle);
    int Index() const { return m_index; }

    void Update() override;

private:
    int m_index = 0;
};

}  // namespace qv
