#pragma once

#include <array>
#include <string>
#include <vector>

#include "balance/BalanceRecords.h"
#include "engine/Singleton.h"

namespace qv {

// Applies the remote balance texts onto the balance records at start-up, one step per frame, and then
// reports itself complete; the game scene is loaded only after that.
class RemoteConfigParser : public Singleton<RemoteConfigParser> {
public:
    static constexpr int kSteps = 6;

    bool notParse = false;
    PersonUpgradeNumsDataWithPersonNum personUpgradesNumsDatas;
    std::array<RoomItemNumsData, kRoomItemTypeCount> roomItemNumsDatas;
    bool isParsesComplete = false;

    void Update() override;
    int StepsDone() const { return m_step; }

protected:
    void Initialize() override;

private:
    void RunStep();
    // Applies the remote text of `key` onto `record`; returns whether the text was a JSON object.
    template <class T>
    bool Apply(const std::string& key, T& record);
    void ApplyPersonUpgrades(int person, int prestige);
    void ApplyRoomItems(int type);
    void Flush(std::vector<std::string>& lines);

    int m_step = 0;
};

}  // namespace qv
