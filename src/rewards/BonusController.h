#pragma once

#include <array>
#include <cstdint>

#include "core/CoroutineActions.h"
#include "engine/Singleton.h"
#include "rewards/BonusUI.h"

namespace qv {

struct BonusesData;

// The three boosters: when each is introduced (its week, or a later woman or baby), their panels, the
// random offer routine, and boosters granted as prizes by the other reward features.
class BonusController : public Singleton<BonusController> {
public:
    enum class BonusType : int32_t { autoClick = 0, energyX2 = 1, addEnergy = 2 };

    BonusUI* autoClickBonus = nullptr;
    BonusUI* addEnergyBonus = nullptr;
    BonusUI* energyX2Bonus = nullptr;
    const BonusesData* data = nullptr;

    // A booster as a prize: `time` seconds, 0 for one step of its own length.
    void AddWorkTime(BonusType bonusType, float time);
    // Offers a random booster every 50 s of game time, when it is neither offered nor running.
    void StartPickBonus();
    BonusUI* Panel(BonusType bonusType) const;
    // Whether the booster has been introduced to the player.
    bool IsIntroduced(BonusType bonusType) const;

    void Start() override;
    void Update() override;

protected:
    void Initialize() override;

private:
    // Whether a booster introduced at `week` may show: that week reached, or a later baby or woman.
    static bool MayIntroduce(int week);
    void Introduce(BonusType bonusType);
    void PickBonus();

    std::array<bool, 3> m_introduced{};
    CoroutineHandle m_pick;
};

}  // namespace qv
