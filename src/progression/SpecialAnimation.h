#pragma once

#include <cstdint>

namespace qv {

// The special animation a person upgrade plays on the woman (the animation controller's "Special{n}" states).
// Exercise1 stands for any of the three exercises.
enum class SpecialAnimation : int32_t {
    None = 0,
    EatApple = 1,
    DrinkWater = 2,
    EatVitamins = 3,
    Exercise1 = 4,
    Exercise2 = 5,
    Exercise3 = 6,
    Sleep = 7,
    Read = 8,
    Music = 9,
    Laptop = 10,
};
inline constexpr int kSpecialAnimationCount = 11;

const char* SpecialAnimationName(SpecialAnimation animation);

}  // namespace qv
