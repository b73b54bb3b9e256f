#pragma once

#include <string_view>

namespace qv {

class Animator;

// What the woman on the stage does this frame, worked out from her animation controller's state: the idle
// variants as motions (a deep breath, shifting her weight, looking around, stroking the belly, stretching
// her back), each special animation as a short scene with its prop, the baby in her arms, the glow of a new
// pregnancy. Body units as the figure's (420 tall, y up, z toward the viewer). A pure function of the
// controller and the time, blended across the controller's cross-fades.
struct FigureAnimation {
    struct Point {
        float x = 0.0f, y = 0.0f, z = 0.0f;
    };
    enum class Prop {
        None,
        Apple,
        Glass,
        Vitamins,
        Dumbbells,
        Band,
        Mat,
        Pillow,
        Book,
        Headphones,
        Laptop,
    };

    struct Pose {
        float breath = 0.0f;    // chest rise
        float hipShift = 0.0f;  // the body over the feet, sideways
        float lean = 0.0f;      // the upper body's tilt, radians, positive to the viewer's right
        float crouch = 0.0f;    // knees bent: the upper body lower
        float bob = 0.0f;       // the whole body up (a hop)
        float headYaw = 0.0f;   // degrees, positive turns her face to the viewer's right
        float headLift = 0.0f;  // the head up (looking up) or down (negative)
        float eyesClosed = 0.0f;
        // The hands (0 her right, on the viewer's left; 1 her left) and how far they have left the rest.
        Point hand[2];
        float cradle = 0.0f;  // the baby in her arms
        float warp = 0.0f;    // the glow of a new pregnancy, fading
        Prop prop = Prop::None;
        float propAlpha = 0.0f;
        float propPhase = 0.0f;  // 0…1 through the scene (bites taken, pages turned …)
        Point propAt;            // where the prop is held
    };

    // The rest pose: one hand on the belly, the other at her side.
    static Pose Rest(float belly, float time);
    // The pose of state `state` after `seconds` in it (of `length`).
    static Pose Of(std::string_view state, float seconds, float length, float belly, float time);
    // The pose of the controller now, blending the state it fades out of into the one it fades into.
    static Pose Of(const Animator* animator, float belly, float time);
    static Pose Blend(const Pose& a, const Pose& b, float t);
    // Where the hand rests on a belly of `belly` (0…1), on side `side` (-1 her right, 1 her left).
    static Point HandOnBelly(float belly, float side);
};

}  // namespace qv
