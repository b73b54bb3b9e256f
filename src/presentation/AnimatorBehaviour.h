#pragma once

#include <string>
#include <string_view>

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/View.h"
#include "progression/SpecialAnimation.h"

namespace qv {

class Person;
class PersonClone;

// The animation logic of a woman's model or of her copy: which state her controller plays next (an idle
// variant, the special animation of a bought upgrade, her baby in her arms, the start of a new pregnancy)
// and how big her belly is. The controller asks at every entry of its "Idle" state, the one every other
// state ends in.
class AnimatorBehaviour : public Behaviour {
public:
    // The controller's state names: the contract with the drawings.
    static constexpr std::string_view kIdle = "Idle";  // where every state ends; the choice is made here
    static constexpr std::string_view kIdleVariant = "Animation{0}";
    static constexpr std::string_view kSpecial = "Special{0}";
    static constexpr std::string_view kWithChild = "WithChild";
    static constexpr std::string_view kRestart = "Protoss Warp";
    static constexpr std::string_view kBellySize = "BellySize";
    // The idle variants a running one is looked for among, and those chosen.
    static constexpr int kIdleVariants = 6;
    static constexpr int kChosenIdleVariants = 5;
    static constexpr float kFadeSeconds = 0.25f;
    // Hurrying an idle variant for a special animation: to its last seconds, over a slower fade.
    static constexpr float kHurryLeftSeconds = 2.0f;
    static constexpr float kHurryFadeSeconds = 1.5f;

    Animator* m_animator = nullptr;
    Person* m_linkedPerson = nullptr;
    PersonClone* linkedClone = nullptr;

    // Drives `animator`: declares its states when it has none and answers its entries of "Idle". While
    // `shown` (the model's view) is hidden the choice waits for the next entry.
    void Attach(Animator& animator, const View* shown);

    void SetPregnancyLevel(float value);
    // Queues a special animation for the next state change (any of the three exercises for Exercise1) and
    // hurries the running idle variant to its end.
    void SetSpecialAnimation(SpecialAnimation specialAnimation);
    void CrossFade();
    // The baby is born: she holds it, unless it is the third baby at week 40 (then the children are in the
    // room). The belly is flat in every case.
    void OnWomanWithChild(int prestigeLevel);
    // A new pregnancy starts.
    void OnRestartGame();
    // The choice made at every entry of "Idle".
    void OnStateEnter();

    bool IsSpecialAnimation() const { return m_isSpecialAnimation; }
    bool IsCompleteAnimation() const { return m_isCompleteAnimation; }
    SpecialAnimation QueuedSpecialAnimation() const { return m_specialAnimation; }

    static std::string IdleVariant(int n);
    static std::string Special(int n);
    // The states of a woman's controller, their lengths and where they end.
    static void DeclareStates(Animator& animator);

    void OnDestroy() override;

private:
    void Link();
    // Prestige 3 at week 40: the finished babies are shown in the room, not in her arms.
    static bool ChildrenInRoom(int prestigeLevel);

    const View* m_shown = nullptr;
    int m_listener = 0;
    bool m_isSpecialAnimation = false;
    bool m_isCompleteAnimation = false;
    SpecialAnimation m_specialAnimation = SpecialAnimation::None;
};

}  // namespace qv
