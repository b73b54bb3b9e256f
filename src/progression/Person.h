#pragma once

#include <string>

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/View.h"
#include "progression/PersonData.h"
#include "progression/SpecialAnimation.h"

namespace qv {

struct PersonSceneData;
class AnimatorBehaviour;
class PersonRotation;

// One woman (or the man) of the game: unlocked or not, the day of her current pregnancy (derived from her
// upgrade levels), whether the current baby is born, and its gender; kept in the save store.
class Person : public Behaviour {
public:
    int personNum = 0;
    PersonData data;
    bool isUnlock = false;
    bool isComplete = false;
    int day = 0;
    int week = 0;
    int babyLevel = 0;

    // Scene data, set when the scene is built.
    const PersonSceneData* sceneData = nullptr;
    View* model = nullptr;         // the model: shown while she is the current person; turned by dragging
    View* personClone = nullptr;   // the copy drawn by the second camera
    View* babyGo = nullptr;        // the child beside her once the baby is born
    Animator* animator = nullptr;  // the model's animation controller
    Animator* cloneAnimator = nullptr;
    // The animation logic of the model and of the copy (set when the scene is built; without one the
    // model's controller is set directly).
    AnimatorBehaviour* animatorBehaviour = nullptr;
    AnimatorBehaviour* cloneAnimatorBehaviour = nullptr;
    PersonRotation* rotation = nullptr;

    // Brings her state up to date and shows it; `GameManager.currentPerson` is her already.
    void SelectThisPerson(bool _isNewBaby);
    // Recomputes day and week, completes the baby when due, refreshes the baby panel and saves.
    void CheckBabyState(int daysPassed);
    void Init();
    void NewBabyInit();
    void BabyComplete();
    // The first baby's gender is drawn and kept; every later baby has the other gender of the one before.
    void UpdateGender();
    void RefreshAnim();
    void BabyLevelUp();
    void SaveInfo();
    bool IsBabyGenderBoy() const { return m_isBabyGenderBoy; }

    // What a purchase may change of her in memory; put back when the save refuses the purchase (after
    // the upgrade levels, from which her calendar is recomputed).
    struct Memo {
        bool isUnlock = false;
        bool isComplete = false;
        int babyLevel = 0;
        int prestigeLevel = 1;
        bool boy = false;
    };
    Memo Remember() const;
    void Restore(const Memo& memo);

    // Queues the special animation of a bought upgrade for the animation logic.
    void SetSpecialAnimation(SpecialAnimation specialAnimation);
    bool HasSpecialAnimation() const;
    SpecialAnimation QueuedSpecialAnimation() const;

    // Save keys (declared in ProgressionSaveKeys and RewardsSaveKeys).
    static std::string UnlockKey(int person);
    static std::string CompleteKey(int person);
    static std::string BabyLevelKey(int person);
    static std::string GenderKey(int person, int baby);
    static std::string NameKey(int person, int baby);
    static std::string ShowNextWeekKey(int person);

    void Awake() override;

private:
    void UpdateCalendar();
    // Whether the current baby has a name stored.
    bool HasName() const;
    // The finished babies beside her (or in the room after the third).
    void ShowFinishedBabies();
    // The animation logic's answers to the pregnancy state.
    void SetPregnancyLevel(float value);
    void OnWomanWithChild(int prestigeLevel);
    void OnRestartGame();

    bool m_isBabyGenderBoy = false;
};

}  // namespace qv
