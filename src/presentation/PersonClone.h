#pragma once

#include "engine/Behaviour.h"

namespace qv {

class AnimatorBehaviour;
class Person;

// The copy of a woman's model that the second camera draws; it carries an animation link of its own, which
// plays her idle variants and special animations but never holds the baby.
class PersonClone : public Behaviour {
public:
    Person* person = nullptr;
    AnimatorBehaviour* animatorBehaviour = nullptr;
};

}  // namespace qv
