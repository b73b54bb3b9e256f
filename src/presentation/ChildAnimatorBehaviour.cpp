/*
 * Keeps a child figure moving by answering its animator's entries of "Idle" with a random
 * movement. InitAnimator links the view, the size and the listener; each movement ends in "Idle",
 * which brings the next choice.
 */
#include "presentation/ChildAnimatorBehaviour.h"

#include <fmt/format.h>

#include "engine/World.h"

namespace qv {

namespace {
constexpr float kIdleLoop = 0.5f;
constexpr float kLittleLengths[ChildAnimatorBehaviour::kLittleMoves] = {3.0f, 3.5f, 4.0f};
constexpr float kBigLengths[ChildAnimatorBehaviour::kBigMoves] = {3.5f, 4.0f, 3.0f, 4.5f};
}  // namespace

// Only Little has its own set: Big and VeryBig share the "BigMove" names, so Move(Size::VeryBig,
// 2) gives "BigMove2".
std::string ChildAnimatorBehaviour::Move(Size childSize, int n) {
    return fmt::format(fmt::runtime(childSize == Size::Little ? kLittleMove : kBigMove), n);
}

void ChildAnimatorBehaviour::DeclareStates(Animator& animator) {
    animator.AddState(kIdle, kIdleLoop, false, kIdle);
    animator.SetEntryState(kIdle);
    for (int n = 1; n <= kLittleMoves; ++n) {
        animator.AddState(Move(Size::Little, n), kLittleLengths[n - 1], false, kIdle);
    }
    for (int n = 1; n <= kBigMoves; ++n) {
        animator.AddState(Move(Size::Big, n), kBigLengths[n - 1], false, kIdle);
    }
}

void ChildAnimatorBehaviour::InitAnimator(Animator& animator, const View& child, Size childSize) {
    // A repeated call drops the earlier listener first, or this figure would answer twice.
    if (m_animator && m_listener) {
        m_animator->RemoveStateEnterListener(m_listener);
    }
    m_animator = &animator;
    m_linkedChild = &child;
    size = childSize;
    if (!animator.HasState(kIdle)) {
        DeclareStates(animator);
    }
    m_listener = animator.AddStateEnterListener(kIdle, [this](const std::string&) { OnStateEnter(); });
}

void ChildAnimatorBehaviour::OnStateEnter() {
    if (!m_animator || !m_linkedChild || !m_linkedChild->active) {
        // "Idle" ends in itself, so a figure shown later gets its movement at a following entry.
        return;  // a figure not shown keeps still
    }
    const int moves = size == Size::Little ? kLittleMoves : kBigMoves;
    // The upper bound is exclusive: a big child draws from Range(1, 5), so 1 to 4.
    m_animator->CrossFadeInFixedTime(Move(size, world().Rng().Range(1, moves + 1)), kFadeSeconds);
}

void ChildAnimatorBehaviour::OnDestroy() {
    // The listener holds a pointer to this object and must go with it.
    if (m_animator && m_listener) {
        m_animator->RemoveStateEnterListener(m_listener);
    }
    m_listener = 0;
}

}  // namespace qv
