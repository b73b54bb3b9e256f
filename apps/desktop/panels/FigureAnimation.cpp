#include "FigureAnimation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Animator.h"

namespace qv {

namespace {

using Point = FigureAnimation::Point;
using Pose = FigureAnimation::Pose;
using Prop = FigureAnimation::Prop;

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;
constexpr float kEase = 0.6f;  // seconds a scene takes to leave and return to the rest pose

float Smooth(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

// 0 at the start and the end of a clip, 1 in between: every clip leaves the rest pose and returns to it.
float Envelope(float seconds, float length) {
    return Smooth(seconds / kEase) * Smooth((length - seconds) / kEase);
}

Point Lerp(Point a, Point b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// The number in a state name after its prefix ("Special7" → 7), 0 when it is not one.
int Numbered(std::string_view state, std::string_view prefix) {
    if (state.substr(0, prefix.size()) != prefix || state.size() == prefix.size()) {
        return 0;
    }
    int n = 0;
    for (char c : state.substr(prefix.size())) {
        if (c < '0' || c > '9') {
            return 0;
        }
        n = n * 10 + (c - '0');
    }
    return n;
}

constexpr Point kMouth{0.0f, 338.0f, 34.0f};
constexpr Point kChest{0.0f, 262.0f, 38.0f};

void IdleVariant(Pose& p, int n, float s, float length, float belly, float e) {
    const float u = s / length;
    switch (n) {
        case 1:  // a deep breath, both hands on the belly
            p.breath += 3.2f * std::sin(kTwoPi * u) * e;
            p.headLift += 4.0f * std::sin(kPi * u) * e;
            p.hand[1] = Lerp(p.hand[1], FigureAnimation::HandOnBelly(belly, 1.0f), e);
            break;
        case 2:  // shifting her weight from foot to foot
            p.hipShift += 9.0f * std::sin(kTwoPi * 2.0f * u) * e;
            p.lean += -0.04f * std::sin(kTwoPi * 2.0f * u) * e;
            break;
        case 3:  // looking around, to one side and the other
            p.headYaw += 38.0f * std::sin(kTwoPi * u) * e;
            p.headLift += 3.0f * std::sin(kTwoPi * 2.0f * u) * e;
            break;
        case 4: {  // stroking the belly in slow circles, looking down at it
            const Point on = FigureAnimation::HandOnBelly(belly, -1.0f);
            const float a = kTwoPi * 2.0f * u;
            p.hand[0] =
                Lerp(p.hand[0], Point{on.x + 10.0f * std::cos(a), on.y + 10.0f * std::sin(a), on.z}, e);
            p.headLift -= 7.0f * e;
            p.headYaw -= 10.0f * e;
            break;
        }
        case 5:  // hands to the small of the back, a stretch
            p.hand[0] = Lerp(p.hand[0], Point{-30.0f, 214.0f, -22.0f}, e);
            p.hand[1] = Lerp(p.hand[1], Point{30.0f, 214.0f, -22.0f}, e);
            p.headLift += 6.0f * e;
            p.breath += 2.0f * e;
            break;
        default:  // a little wave
            p.hand[1] = Lerp(p.hand[1], Point{70.0f + 8.0f * std::sin(kTwoPi * 3.0f * u), 340.0f, 10.0f}, e);
            p.headYaw += 12.0f * e;
            break;
    }
}

void Special(Pose& p, int n, float s, float length, float belly, float e) {
    const float u = s / length;
    p.propAlpha = e;
    p.propPhase = u;
    switch (n) {
        case 1: {  // an apple, bitten three times
            const float bite = std::max(0.0f, std::sin(kTwoPi * 3.0f * u));
            p.prop = Prop::Apple;
            p.propAt = Lerp(Point{44.0f, 250.0f, 34.0f}, Point{14.0f, 330.0f, 40.0f}, bite);
            p.hand[1] = Lerp(p.hand[1], p.propAt, e);
            p.headLift -= 2.0f * e;
            break;
        }
        case 2: {  // a glass of water
            const float sip = Smooth((u - 0.2f) / 0.2f) * Smooth((0.85f - u) / 0.2f);
            p.prop = Prop::Glass;
            p.propAt = Lerp(Point{40.0f, 262.0f, 34.0f}, Point{12.0f, 334.0f, 40.0f}, sip);
            p.hand[1] = Lerp(p.hand[1], p.propAt, e);
            p.headLift += 8.0f * sip;
            break;
        }
        case 3: {  // vitamins: the jar in one hand, a pill to the mouth with the other
            p.prop = Prop::Vitamins;
            p.propAt = Point{-30.0f, 250.0f, 36.0f};
            p.hand[0] = Lerp(p.hand[0], p.propAt, e);
            const float lift = Smooth((u - 0.3f) / 0.25f) * Smooth((0.8f - u) / 0.15f);
            p.hand[1] = Lerp(p.hand[1], Lerp(Point{-12.0f, 262.0f, 40.0f}, kMouth, lift), e);
            break;
        }
        case 4: {  // arms up and down with light weights
            const float up = 0.5f - 0.5f * std::cos(kTwoPi * 3.0f * u);
            p.prop = Prop::Dumbbells;
            for (int i = 0; i < 2; ++i) {
                const float side = i == 0 ? -1.0f : 1.0f;
                p.hand[i] =
                    Lerp(p.hand[i],
                         Lerp(Point{side * 64.0f, 250.0f, 6.0f}, Point{side * 46.0f, 410.0f, 0.0f}, up), e);
            }
            p.bob += 3.0f * up * e;
            break;
        }
        case 5: {  // gentle squats, arms forward
            const float down = 0.5f - 0.5f * std::cos(kTwoPi * 2.0f * u);
            p.prop = Prop::Mat;
            p.crouch += 34.0f * down * e;
            p.hand[0] = Lerp(p.hand[0], Point{-22.0f, 270.0f - 30.0f * down, 60.0f}, e);
            p.hand[1] = Lerp(p.hand[1], Point{22.0f, 270.0f - 30.0f * down, 60.0f}, e);
            break;
        }
        case 6: {  // side stretches with a band over the head
            const float side = std::sin(kTwoPi * 1.5f * u);
            p.prop = Prop::Band;
            p.lean += 0.22f * side * e;
            p.hand[0] = Lerp(p.hand[0], Point{-34.0f, 418.0f, 0.0f}, e);
            p.hand[1] = Lerp(p.hand[1], Point{34.0f, 418.0f, 0.0f}, e);
            break;
        }
        case 7:  // a nap standing up, her cheek on a pillow
            p.prop = Prop::Pillow;
            p.eyesClosed = e;
            p.headYaw += 18.0f * e;
            p.headLift -= 6.0f * e;
            p.breath += 1.5f * std::sin(kTwoPi * 1.2f * u) * e;
            p.propAt = Point{34.0f, 330.0f, 16.0f};
            p.hand[0] = Lerp(p.hand[0], Point{20.0f, 316.0f, 24.0f}, e);
            p.hand[1] = Lerp(p.hand[1], Point{40.0f, 312.0f, 20.0f}, e);
            break;
        case 8:  // reading a book held at the chest
            p.prop = Prop::Book;
            p.propAt = Point{0.0f, 274.0f, 52.0f};
            p.hand[0] = Lerp(p.hand[0], Point{-26.0f, 268.0f, 50.0f}, e);
            p.hand[1] = Lerp(p.hand[1], Point{26.0f, 268.0f, 50.0f}, e);
            p.headLift -= 8.0f * e;
            break;
        case 9:  // music on headphones: a sway and a nod
            p.prop = Prop::Headphones;
            p.hipShift += 7.0f * std::sin(kTwoPi * 2.0f * u) * e;
            p.headLift += 3.0f * std::sin(kTwoPi * 4.0f * u) * e;
            p.hand[1] = Lerp(p.hand[1], Point{40.0f, 350.0f, 6.0f}, e);  // a hand on the ear cup
            break;
        default:  // typing on a laptop held at the waist
            p.prop = Prop::Laptop;
            p.propAt = Point{0.0f, 236.0f + belly * 6.0f, 56.0f + belly * 20.0f};
            p.hand[0] =
                Lerp(p.hand[0],
                     Point{-18.0f, p.propAt.y + 4.0f + 2.0f * std::sin(s * 19.0f), p.propAt.z + 4.0f}, e);
            p.hand[1] = Lerp(
                p.hand[1],
                Point{18.0f, p.propAt.y + 4.0f + 2.0f * std::sin(s * 23.0f + 1.0f), p.propAt.z + 4.0f}, e);
            p.headLift -= 7.0f * e;
            break;
    }
}

}  // namespace

Point FigureAnimation::HandOnBelly(float belly, float side) {
    const float y = 204.0f, z = 4.0f + belly * 28.0f, r = 24.0f + belly * 30.0f;
    return {side * r * 0.5f, y + r * 0.15f, z + r * 0.82f};
}

Pose FigureAnimation::Rest(float belly, float time) {
    Pose p;
    p.breath = std::sin(time * 1.7f) * 1.2f;
    p.hand[0] = HandOnBelly(belly, -1.0f);
    p.hand[1] = Point{56.0f, 178.0f, 4.0f};
    return p;
}

Pose FigureAnimation::Of(std::string_view state, float seconds, float length, float belly, float time) {
    Pose p = Rest(belly, time);
    length = std::max(length, 0.1f);
    seconds = std::clamp(seconds, 0.0f, length);
    const float e = Envelope(seconds, length);
    if (const int n = Numbered(state, "Animation")) {
        IdleVariant(p, n, seconds, length, belly, e);
    } else if (const int m = Numbered(state, "Special")) {
        Special(p, m, seconds, length, belly, e);
    } else if (state == "WithChild") {
        // Rocking the baby in her arms.
        p.cradle = 1.0f;
        p.hipShift += 5.0f * std::sin(kTwoPi * seconds / length);
        p.hand[0] = Point{-14.0f, 244.0f, 44.0f};
        p.hand[1] = Point{26.0f, 256.0f, 40.0f};
        p.headLift -= 6.0f;
        p.headYaw += 8.0f * std::sin(kTwoPi * seconds / length);
    } else if (state == "Protoss Warp") {
        p.warp = 1.0f - Smooth(seconds / length);
        p.bob += 10.0f * p.warp;
    }
    return p;
}

Pose FigureAnimation::Blend(const Pose& a, const Pose& b, float t) {
    Pose p;
    p.breath = Lerp(a.breath, b.breath, t);
    p.hipShift = Lerp(a.hipShift, b.hipShift, t);
    p.lean = Lerp(a.lean, b.lean, t);
    p.crouch = Lerp(a.crouch, b.crouch, t);
    p.bob = Lerp(a.bob, b.bob, t);
    p.headYaw = Lerp(a.headYaw, b.headYaw, t);
    p.headLift = Lerp(a.headLift, b.headLift, t);
    p.eyesClosed = Lerp(a.eyesClosed, b.eyesClosed, t);
    for (int i = 0; i < 2; ++i) {
        p.hand[i] = Lerp(a.hand[i], b.hand[i], t);
    }
    p.cradle = Lerp(a.cradle, b.cradle, t);
    p.warp = Lerp(a.warp, b.warp, t);
    // The prop of the scene faded into, else the one faded out of, fading with the blend.
    if (b.prop != Prop::None) {
        p.prop = b.prop;
        p.propAlpha = b.propAlpha * t;
        p.propPhase = b.propPhase;
        p.propAt = b.propAt;
        if (a.prop == b.prop) {
            p.propAlpha = Lerp(a.propAlpha, b.propAlpha, t);
        }
    } else {
        p.prop = a.prop;
        p.propAlpha = a.propAlpha * (1.0f - t);
        p.propPhase = a.propPhase;
        p.propAt = a.propAt;
    }
    return p;
}

Pose FigureAnimation::Of(const Animator* animator, float belly, float time) {
    if (!animator || animator->CurrentState().empty()) {
        return Rest(belly, time);
    }
    const float length = animator->CurrentStateLength();
    Pose now = Of(animator->CurrentState(), animator->NormalizedTime() * length, length, belly, time);
    if (!animator->IsInTransition() || animator->PreviousState().empty()) {
        return now;
    }
    const float before = animator->StateLength(animator->PreviousState());
    const Pose was =
        Of(animator->PreviousState(), animator->PreviousNormalizedTime() * before, before, belly, time);
    return Blend(was, now, Smooth(animator->TransitionProgress()));
}

}  // namespace qv
