/*
 * Decides what a woman's animator plays by answering its entries of "Idle". Attach registers the
 * listener; later calls either play a state at once (birth, restart) or leave a flag that
 * OnStateEnter reads at the next entry. The choice goes by rank: the held baby, a queued special,
 * a finished person, then a random idle variant. The declared states all end in "Idle", so each
 * one leads back to the choice.
 */
#include "presentation/AnimatorBehaviour.h"

#include <fmt/format.h>

#include "balance/BalanceDatabase.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "presentation/PersonClone.h"
#include "progression/Person.h"
#include "progression/WeekManager.h"

namespace qv {

namespace {

// Lengths in seconds of the drawn clips; each ends where "Idle" starts, so a change never jumps.
constexpr float kIdleLoop = 0.5f;
constexpr float kIdleLengths[AnimatorBehaviour::kIdleVariants] = {6.0f, 7.0f, 6.5f, 5.5f, 7.5f, 6.0f};
constexpr float kSpecialLength = 4.5f;
constexpr float kWithChildLength = 4.0f;
constexpr float kRestartLength = 1.5f;

}  // namespace

std::string AnimatorBehaviour::IdleVariant(int n) {
    return fmt::format(fmt::runtime(kIdleVariant), n);
}

std::string AnimatorBehaviour::Special(int n) {
    return fmt::format(fmt::runtime(kSpecial), n);
}

void AnimatorBehaviour::DeclareStates(Animator& animator) {
    // "Idle" ends in itself, so a choice that had to wait is asked again half a second later.
    animator.AddState(kIdle, kIdleLoop, false, kIdle);
    animator.SetEntryState(kIdle);
    // States count from 1 and the array from 0: "Animation2" lasts kIdleLengths[1], 7 seconds.
    for (int n = 1; n <= kIdleVariants; ++n) {
        animator.AddState(IdleVariant(n), kIdleLengths[n - 1], false, kIdle);
    }
    for (int n = 1; n < kSpecialAnimationCount; ++n) {
        animator.AddState(Special(n), kSpecialLength, false, kIdle);
    }
    animator.AddState(kWithChild, kWithChildLength, false, kIdle);
    animator.AddState(kRestart, kRestartLength, false, kIdle);
}

void AnimatorBehaviour::Attach(Animator& animator, const View* shown) {
    // Without this the former animator would keep calling this object after a second Attach.
    if (m_animator && m_listener) {
        m_animator->RemoveStateEnterListener(m_listener);
    }
    m_animator = &animator;
    m_shown = shown;
    if (!animator.HasState(kIdle)) {
        DeclareStates(animator);
    }
    m_listener = animator.AddStateEnterListener(kIdle, [this](const std::string&) { OnStateEnter(); });
}

void AnimatorBehaviour::OnDestroy() {
    // The listener captures this object, so it must not outlive it.
    if (m_animator && m_listener) {
        m_animator->RemoveStateEnterListener(m_listener);
    }
    m_listener = 0;
}

// Tried at each choice until one of the two is found; the copy is looked for only when the object
// holds no Person.
void AnimatorBehaviour::Link() {
    if (m_linkedPerson || linkedClone || !gameObject()) {
        return;
    }
    m_linkedPerson = gameObject()->GetComponent<Person>();
    if (!m_linkedPerson) {
        linkedClone = gameObject()->GetComponent<PersonClone>();
    }
}

bool AnimatorBehaviour::ChildrenInRoom(int prestigeLevel) {
    WeekManager* weeks = WeekManager::Instance();
    return prestigeLevel == 3 && weeks && weeks->HackWeek == BalanceDatabase::kWeekCount;
}

void AnimatorBehaviour::SetPregnancyLevel(float value) {
    if (m_animator) {
        m_animator->SetFloat(kBellySize, value);
    }
}

void AnimatorBehaviour::SetSpecialAnimation(SpecialAnimation specialAnimation) {
    if (specialAnimation == SpecialAnimation::None) {
        m_isSpecialAnimation = false;
        return;
    }
    // The upper bound of Range is exclusive, hence the + 1 that lets Exercise3 be drawn.
    if (specialAnimation == SpecialAnimation::Exercise1) {
        specialAnimation = static_cast<SpecialAnimation>(
            world().Rng().Range(static_cast<int>(SpecialAnimation::Exercise1),
                                static_cast<int>(SpecialAnimation::Exercise3) + 1));
    }
    // Must run before the flag is set, since CrossFade returns early while a special is queued. A
    // second request therefore replaces the waiting one without hurrying the idle again.
    CrossFade();
    m_specialAnimation = specialAnimation;
    m_isSpecialAnimation = true;
}

void AnimatorBehaviour::CrossFade() {
    if (!m_animator || m_isSpecialAnimation) {
        return;
    }
    for (int n = 1; n <= kIdleVariants; ++n) {
        const std::string state = IdleVariant(n);
        if (!m_animator->IsPlaying(Animator::kBaseLayer, state)) {
            continue;
        }
        const float length = m_animator->CurrentStateLength();
        const float played = m_animator->NormalizedTime() * length;
        // Variant 2 lasts 7 s: at 3 s it fades into itself at the 5 s mark, while at 6 s it has
        // less than 2 s left and simply runs on.
        if (played < length - kHurryLeftSeconds) {
            m_animator->CrossFadeInFixedTime(state, kHurryFadeSeconds, Animator::kBaseLayer,
                                             length - kHurryLeftSeconds);
        }
        return;
    }
}

void AnimatorBehaviour::OnWomanWithChild(int prestigeLevel) {
    if (!ChildrenInRoom(prestigeLevel) && m_animator) {
        // Makes each later "Idle" entry choose the baby pose again, until OnRestartGame clears the
        // flag.
        m_isCompleteAnimation = true;
        m_animator->Play(kWithChild, Animator::kBaseLayer, 0.0f);
        world().GetLog().Write("OnWomanWithChildBeh");
    }
    SetPregnancyLevel(0.0f);
}

void AnimatorBehaviour::OnRestartGame() {
    m_isCompleteAnimation = false;
    // A special still waiting is dropped here, so it does not play in the new pregnancy.
    m_isSpecialAnimation = false;
    if (m_animator) {
        m_animator->Play(kRestart, Animator::kBaseLayer, 0.0f);
    }
}

void AnimatorBehaviour::OnStateEnter() {
    if (!m_animator || (m_shown && !m_shown->active)) {
        return;  // nobody sees her: chosen when she is shown
    }
    Link();
    if (m_isCompleteAnimation) {
        m_animator->CrossFadeInFixedTime(kWithChild, kFadeSeconds);
        return;
    }
    if (m_isSpecialAnimation) {
        m_animator->CrossFadeInFixedTime(Special(static_cast<int>(m_specialAnimation)), kFadeSeconds);
        m_isSpecialAnimation = false;
        return;
    }
    // Reached when the flag above is not set but the person herself counts as finished.
    if (!linkedClone && m_linkedPerson && m_linkedPerson->isComplete) {
        if (!ChildrenInRoom(m_linkedPerson->data.prestigeLevel)) {
            m_animator->Play(kWithChild, Animator::kBaseLayer, 0.0f);
        }
        // With the children in the room she stays in "Idle", which asks again at its next entry.
        return;
    }
    // Draws 1 to 5; variant 6 is declared, and looked for by CrossFade, but not chosen here.
    const int n = world().Rng().Range(1, kChosenIdleVariants + 1);
    m_animator->CrossFadeInFixedTime(IdleVariant(n), kFadeSeconds);
}

}  // namespace qv
