#include "progression/Person.h"

#include <algorithm>
#include <cmath>

#include "balance/FirebaseParser.h"
#include "core/CoroutineActions.h"
#include "core/LifetimeStats.h"
#include "core/MainData.h"
#include "presentation/AnimatorBehaviour.h"
#include "progression/BabyUI.h"
#include "progression/ProgressionSaveKeys.h"
#include "progression/WeekManager.h"
#include "rewards/RewardsSaveKeys.h"
#include "services/AnalyticsReporter.h"
#include "ui/UIManager.h"

namespace qv {

std::string Person::UnlockKey(int person) {
    return ProgressionSaveKeys::PersonIsUnlock(person);
}
std::string Person::CompleteKey(int person) {
    return ProgressionSaveKeys::PersonIsComplete(person);
}
std::string Person::BabyLevelKey(int person) {
    return ProgressionSaveKeys::BabyLevel(person);
}
std::string Person::GenderKey(int person, int baby) {
    return ProgressionSaveKeys::BabyGender(person, baby);
}
std::string Person::NameKey(int person, int baby) {
    return RewardsSaveKeys::BabyName(person, baby);
}
std::string Person::ShowNextWeekKey(int person) {
    return RewardsSaveKeys::IsShowNextWeek(person);
}

void Person::Awake() {
    SetPregnancyLevel(isComplete ? 0.0f : static_cast<float>(day) / MainData::daysOfPregnancy);
}

void Person::SelectThisPerson(bool _isNewBaby) {
    if (_isNewBaby) {
        NewBabyInit();
        OnRestartGame();
        UpdateGender();
    } else {
        // The gender first: a baby completed by this check opens the naming at once, which tells its sex.
        UpdateGender();
        CheckBabyState(0);
        Init();
    }
    AnalyticsReporter::Report("character_select", MainData::GetStandartParameters());
    if (isComplete) {
        CoroutineActions::ExecuteAction(0.2f, [this] { OnWomanWithChild(data.prestigeLevel); });
    } else {
        if (WeekManager* weeks = WeekManager::Instance()) {
            weeks->UpdateWeek();
        }
        if (BabyUI* baby = BabyUI::Instance()) {
            baby->NotNewBabyShow();
        }
        RefreshAnim();
    }
    if (world().Store().GetInt(ShowNextWeekKey(personNum), 0) == 1) {
        // A week reward of hers was never taken: offer it again.
        if (UIManager* ui = UIManager::Instance()) {
            ui->ShowNextWeekPanel();
        }
    }
}

void Person::UpdateCalendar() {
    if (WeekManager* weeks = WeekManager::Instance()) {
        weeks->UpdateWeek();
        day = weeks->m_day;
    }
    week = static_cast<int>(std::ceil(static_cast<float>(day) / static_cast<float>(MainData::daysInWeek)));
}

void Person::Init() {
    SaveStore& store = world().Store();
    if (!isUnlock) {
        isUnlock = store.GetInt(UnlockKey(personNum), 0) == 1;
    }
    if (personNum == 0) {
        isUnlock = true;
        store.SetInt(UnlockKey(0), 1);
    }
    isComplete = store.GetInt(CompleteKey(personNum), 0) == 1;
    BabyUI* baby = BabyUI::Instance();
    if (isComplete) {
        ShowFinishedBabies();
        babyLevel = store.GetInt(BabyLevelKey(personNum), 0);
        if (baby) {
            baby->NewBabyShow();
        }
        RefreshAnim();
    } else {
        if (baby) {
            baby->NotNewBabyShow();
        }
        babyLevel = store.GetInt(BabyLevelKey(personNum), 0);
    }
    UpdateCalendar();
}

void Person::CheckBabyState(int /*daysPassed*/) {
    UpdateCalendar();
    // Day 275 means every upgrade is at its cap: the baby is born, whether or not a name was stored for her
    // before. Until she has a name, every check completes her again, so the naming panel comes back.
    if (day >= MainData::daysOfPregnancy &&
        (world().Store().GetInt(CompleteKey(personNum), 0) != 1 || !HasName())) {
        BabyComplete();
    }
    RefreshAnim();
    babyLevel = std::clamp(day, 0, MainData::daysOfPregnancy);

    WeekManager* weeks = WeekManager::Instance();
    FirebaseParser* balance = FirebaseParser::Instance();
    BabyUI* baby = BabyUI::Instance();
    if (weeks && balance && baby) {
        const size_t i = static_cast<size_t>(weeks->GetCurrentWeek() - 1);
        const NewBabySizesData& sizes = balance->newBabySizesData;
        if (i < sizes.lengthList.size() && i < sizes.weightList.size()) {
            baby->RefreshInfo(static_cast<int>(i), sizes.lengthList[i], sizes.weightList[i]);
        }
    }
    SaveInfo();
}

bool Person::HasName() const {
    return !world().Store().GetString(NameKey(personNum, data.prestigeLevel)).empty();
}

void Person::SaveInfo() {
    world().Store().SetInt(BabyLevelKey(personNum), babyLevel);
}

void Person::BabyComplete() {
    isComplete = true;
    SaveStore& store = world().Store();
    if (store.GetInt(CompleteKey(personNum), 0) != 1) {
        // A birth and its count in the statistics are one change; completing her again counts nothing.
        store.InOneChange([&] {
            store.SetInt(CompleteKey(personNum), 1);
            LifetimeStats::CountBaby(world());
        });
    }
    if (BabyUI* baby = BabyUI::Instance()) {
        baby->NewBabyShow();
    }
    UIManager* ui = UIManager::Instance();
    if (ui && !HasName()) {
        ui->ShowCongratulationsPanel();
    }
    RefreshAnim();
    ShowFinishedBabies();
    OnWomanWithChild(data.prestigeLevel);
}

void Person::ShowFinishedBabies() {
    WeekManager* weeks = WeekManager::Instance();
    if (data.prestigeLevel == 3 && weeks && weeks->HackWeek == BalanceDatabase::kWeekCount) {
        return;  // after the third baby the children are shown in the room, which arrives with the rooms
    }
    if (babyGo) {
        babyGo->SetActive(true);
    }
}

void Person::NewBabyInit() {
    if (babyGo) {
        babyGo->SetActive(false);
    }
    isComplete = false;
    SaveStore& store = world().Store();
    store.SetInt(CompleteKey(personNum), 0);
    store.SetInt(BabyLevelKey(personNum), 0);
    UpdateCalendar();
    babyLevel = 0;
    if (BabyUI* baby = BabyUI::Instance()) {
        baby->BabyLevelUpButtonOn();
    }
    // The room view of the new baby arrives with the rooms.
}

void Person::UpdateGender() {
    SaveStore& store = world().Store();
    const int b = data.prestigeLevel;
    const std::string previous = GenderKey(personNum, b - 1);
    const std::string current = GenderKey(personNum, b);
    bool boy = false;
    if (store.HasKey(previous)) {
        boy = store.GetInt(previous, 0) != 1;
    } else if (store.HasKey(current)) {
        boy = store.GetInt(current, 0) == 1;
    } else {
        boy = world().Rng().Range(0, 2) == 0;
    }
    store.SetInt(current, boy ? 1 : 0);
    m_isBabyGenderBoy = boy;
}

void Person::RefreshAnim() {
    if (isComplete) {
        SetPregnancyLevel(0.0f);
        OnWomanWithChild(data.prestigeLevel);
    } else {
        SetPregnancyLevel(static_cast<float>(day) / static_cast<float>(MainData::daysOfPregnancy));
    }
}

void Person::BabyLevelUp() {
    MainData* data_ = MainData::Instance();
    if (!data_ || data_->energy < 0.0 || day >= MainData::daysOfPregnancy || !isUnlock || isComplete) {
        return;
    }
    const Memo before = Remember();
    MainData::InOneChange(
        [&] {
            if (data_->SpendEnergy(data_->PriceForGrowingBaby(), "baby level-up")) {
                CheckBabyState(0);
            }
        },
        [&] { Restore(before); });
}

Person::Memo Person::Remember() const {
    return {isUnlock, isComplete, babyLevel, data.prestigeLevel, m_isBabyGenderBoy};
}

void Person::Restore(const Memo& memo) {
    isUnlock = memo.isUnlock;
    isComplete = memo.isComplete;
    babyLevel = memo.babyLevel;
    data.prestigeLevel = memo.prestigeLevel;
    m_isBabyGenderBoy = memo.boy;
    UpdateCalendar();
}

void Person::SetSpecialAnimation(SpecialAnimation specialAnimation) {
    if (animatorBehaviour) {
        animatorBehaviour->SetSpecialAnimation(specialAnimation);
    }
}

bool Person::HasSpecialAnimation() const {
    return animatorBehaviour && animatorBehaviour->IsSpecialAnimation();
}

SpecialAnimation Person::QueuedSpecialAnimation() const {
    return animatorBehaviour ? animatorBehaviour->QueuedSpecialAnimation() : SpecialAnimation::None;
}

void Person::SetPregnancyLevel(float value) {
    if (animatorBehaviour) {
        animatorBehaviour->SetPregnancyLevel(value);
    } else if (animator) {
        animator->SetFloat("BellySize", value);
    }
    if (cloneAnimatorBehaviour) {
        cloneAnimatorBehaviour->SetPregnancyLevel(value);
    }
}

void Person::OnWomanWithChild(int prestigeLevel) {
    if (animatorBehaviour) {
        animatorBehaviour->OnWomanWithChild(prestigeLevel);
        if (cloneAnimatorBehaviour) {
            cloneAnimatorBehaviour->SetPregnancyLevel(0.0f);
        }
        return;
    }
    if (animator) {
        // No animation logic on the model: its controller holds the baby all the same.
        animator->Play("WithChild");
        world().GetLog().Write("ManualOnWomanWithChildBeh");
    }
    SetPregnancyLevel(0.0f);
}

void Person::OnRestartGame() {
    for (AnimatorBehaviour* logic : {animatorBehaviour, cloneAnimatorBehaviour}) {
        if (logic) {
            logic->OnRestartGame();
        }
    }
}

}  // namespace qv
