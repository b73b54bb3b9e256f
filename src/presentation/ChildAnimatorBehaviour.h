#pragma once

#include <string>
#include <string_view>

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/View.h"

namespace qv {

// The animation logic of a child figure beside a woman (a baby of an earlier pregnancy): at every entry of
// its "Idle" state it moves on to one of its movements, the little child's "Moving{n}", the bigger ones'
// "BigMove{n}".
class ChildAnimatorBehaviour : public Behaviour {
public:
    // Little: the youngest, on the bed; Big: on the chair; VeryBig: the eldest, standing.
    enum class Size { Little, Big, VeryBig };

    static constexpr std::string_view kIdle = "Idle";
    static constexpr std::string_view kLittleMove = "Moving{0}";
    static constexpr std::string_view kBigMove = "BigMove{0}";
    static constexpr int kLittleMoves = 3;
    static constexpr int kBigMoves = 4;
    static constexpr float kFadeSeconds = 0.25f;

    Size size = Size::Little;
    Animator* m_animator = nullptr;
    const View* m_linkedChild = nullptr;

    // Links the child figure's view and its controller (declaring its states when it has none).
    void InitAnimator(Animator& animator, const View& child, Size childSize);
    void OnStateEnter();

    static std::string Move(Size childSize, int n);
    static void DeclareStates(Animator& animator);

    void OnDestroy() override;

private:
    int m_listener = 0;
};

}  // namespace qv
