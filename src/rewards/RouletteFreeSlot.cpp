#include "rewards/RouletteFreeSlot.h"

#include <fmt/format.h>

#include <cmath>

#include "localization/LanguageLocalizationGame.h"

namespace qv {

std::string RouletteFreeSlot::OwnerName(int index) {
    return "RouletteFreeSlot." + std::to_string(index);
}

void RouletteFreeSlot::Bind(ViewRegistry& views, int index, float angle) {
    m_index = index;
    const std::string owner = OwnerName(index);
    slot = &views.Get(owner, "slot");
    slot->transform.position = {};
    slot->transform.rotation = {0.0f, 0.0f, angle};
    for (int k = 0; k < kRewardTypes; ++k) {
        rewardLayoutList[static_cast<size_t>(k)] = &views.Get(owner, "rewardLayoutList", k);
    }
    for (int b = 0; b < kBoosterTypes; ++b) {
        boosterImages[static_cast<size_t>(b)] = &views.Get(owner, "boosterImages", b);
    }
    _mainText = &views.Get(owner, "_mainText");
    _downText = &views.Get(owner, "_downText");
    _freeSpinsNameText = &views.Get(owner, "_freeSpinsNameText");
    secText = &views.Get(owner, "secText");
    minText = &views.Get(owner, "minText");
}

void RouletteFreeSlot::Init(const RouletteData::Spin& data, float /*angle*/) {
    spinData = data;
    const int kind = static_cast<int>(data.rewardType);
    for (int k = 0; k < kRewardTypes; ++k) {
        rewardLayoutList[static_cast<size_t>(k)]->SetActive(k == kind);
    }
    for (View* picture : boosterImages) {
        picture->SetActive(false);
    }
    _mainText->SetText("");
    _downText->SetText("");
    const double value = std::isfinite(data.value) ? data.value : 0.0;
    const long minutes = std::lround(value / 60.0);
    switch (data.rewardType) {
        case RewardType::Diamonds:
            _mainText->SetText(fmt::format("{:.0f}", value));
            break;
        case RewardType::Booster:
            switch (data.optionalBoosterType) {
                case BonusType::autoClick:
                    boosterImages[0]->SetActive(true);
                    _mainText->SetText(std::to_string(minutes));
                    _downText->SetText(LLG::Get("global.min"));
                    break;
                case BonusType::energyX2:
                    boosterImages[1]->SetActive(true);
                    _mainText->SetText("x2");
                    _downText->SetText(fmt::format("{} {}", minutes, LLG::Get("global.min")));
                    break;
                case BonusType::addEnergy:
                    boosterImages[2]->SetActive(true);
                    break;
            }
            break;
        case RewardType::FreeSpin:
            _downText->SetText(fmt::format("{:.0f}", value));
            break;
        case RewardType::Ips:
            _mainText->SetText(fmt::format("{:.0f}", value));
            _downText->SetText(LLG::Get("global.sec"));
            break;
        case RewardType::Energy:
        case RewardType::RoomItem:
            break;
    }
}

void RouletteFreeSlot::Update() {
    if (wheel && !wheel->active) {
        return;
    }
    _freeSpinsNameText->SetText(LLG::Get("roulette.freeSpin"));
    secText->SetText(LLG::Get("global.sec"));
    minText->SetText(LLG::Get("global.min"));
}

}  // namespace qv
