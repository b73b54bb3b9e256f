// The person in the middle of the screen: a friendly vector figure of the active "Person.<name>/model"
// view, moving as the animator at the same path plays (FigureAnimation: the idle variants, the special
// scenes with their props, the baby in her arms in "WithChild", the glow of "Protoss Warp"), whose belly
// grows with "BellySize". The game turns the model (PersonRotation, from the Input the window feeds it) and
// the figure follows its rotation; without a model view the figure turns by dragging on its own.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "ArtColours.h"
#include "FigureAnimation.h"
#include "FigureProps.h"
#include "Icons.h"
#include "PanelContext.h"
#include "PanelRegistry.h"
#include "PersonLooks.h"
#include "Shapes.h"
#include "Theme.h"
#include "contracts/PersonContract.h"

namespace qv {

using Art = ArtColours::Scene;

namespace {

using namespace person;

constexpr float kPi = 3.14159265358979f;
constexpr float kSmallBelly = 0.12f;  // no animator: early weeks
constexpr float kPoseTurn = 22.0f;    // the model stands at a slight three-quarter turn, so the belly reads
constexpr float kMaxAngle = 60.0f;    // own turning, when the game has no model view
constexpr float kDegreesPerPixel = 0.35f;  // own turning sensitivity
constexpr float kKnee = 60.0f;             // body units: the legs bend below, the body moves above
constexpr float kHip = 150.0f;

using Look = PersonLooks::Look;

float Radians(float degrees) {
    return degrees * kPi / 180.0f;
}

// The figure in body space: x to her left-right, y up, z toward the viewer; turned by `yaw` (positive turns
// her front to the viewer's right) and mapped onto the screen with her feet at `feet`.
struct Figure {
    ImVec2 feet;
    float s = 1.0f;  // screen pixels per body unit
    float yaw = 0.0f;
    float sway = 0.0f;
    const Look* look = &PersonLooks::Of("");
    const FigureAnimation::Pose* pose = nullptr;

    // Above the knees the body follows the pose: lowered by a squat, tilted about the hips, shifted.
    ImVec2 P(float x, float y, float z = 0.0f) const {
        float px = x * std::cos(yaw) + z * std::sin(yaw);
        float py = y;
        if (pose) {
            py += pose->bob;
            if (y >= kKnee) {
                const float w = std::clamp((y - kKnee) / (kHip - kKnee), 0.0f, 1.0f);
                py -= pose->crouch * w;
                px += pose->hipShift * w;
                if (y > kHip) {
                    const float dy = py - (kHip - pose->crouch);
                    const float c = std::cos(pose->lean), sn = std::sin(pose->lean);
                    const float rx = px * c + dy * sn;
                    const float ry = -px * sn + dy * c;
                    px = rx;
                    py = ry + (kHip - pose->crouch);
                }
            }
        }
        return ImVec2(feet.x + (px + sway) * s, feet.y - py * s);
    }
    ImVec2 P(const FigureAnimation::Point& p) const { return P(p.x, p.y, p.z); }
    float Depth(float x, float z) const { return -x * std::sin(yaw) + z * std::cos(yaw); }
    // Half-width on screen of a body slice `halfWidth` wide and `halfDepth` deep.
    float Width(float halfWidth, float halfDepth) const {
        return std::sqrt(std::pow(halfWidth * std::cos(yaw), 2.0f) +
                         std::pow(halfDepth * std::sin(yaw), 2.0f));
    }
};

// The belly in body units: a sphere in front of the waist that grows with the pregnancy.
struct Belly {
    float y, z, r;
    explicit Belly(float size) : y(204.0f), z(4.0f + size * 28.0f), r(24.0f + size * 30.0f) {}
};

// What the game shows of the person on screen this frame.
struct Shown {
    std::string owner;  // "Person.velisse"
    const View* model = nullptr;
    const View* babyGo = nullptr;
    const Animator* animator = nullptr;
};

class PersonPanel : public Panel {
public:
    const PanelContract& Contract() const override { return kContract; }

    void Draw(PanelContext& ctx) override {
        const ImRect& stage = ctx.layout.stage;
        Shown shown = Find(ctx);
        ctx.Element("RendRoomWomanOnlyPanel", shown.model ? shown.model->Path() : std::string(), stage.Min,
                    stage.Max);
        float angle = 0.0f;
        if (shown.model) {
            // The game's turn: a positive angle turns her front to the viewer's left.
            angle = -shown.model->transform.rotation.y;
        } else {
            ImGui::SetCursorScreenPos(stage.Min);
            ImGui::InvisibleButton(
                "##person", ImVec2(std::max(1.0f, stage.GetWidth()), std::max(1.0f, stage.GetHeight())));
            if (ImGui::IsItemActive()) {
                m_angle =
                    std::clamp(m_angle + ImGui::GetIO().MouseDelta.x * kDegreesPerPixel / ctx.layout.scale,
                               -kMaxAngle, kMaxAngle);
            }
            angle = m_angle;
        }
        if (shown.model && !shown.model->active) {
            return;
        }

        const Look& look = PersonLooks::Of(shown.owner.size() > kModels.prefix.size()
                                               ? std::string_view(shown.owner).substr(kModels.prefix.size())
                                               : "");
        float belly =
            shown.animator ? std::clamp(shown.animator->GetFloat("BellySize"), 0.0f, 1.0f) : kSmallBelly;
        if (look.man) {
            belly = 0.0f;
        }
        belly = ctx.transitions.Follow(shown.owner + "#BellySize", belly, 3.0f);
        const float t = static_cast<float>(ctx.time);
        const FigureAnimation::Pose pose = FigureAnimation::Of(shown.animator, belly, t);

        // 420 body units tall, fitted to the stage.
        Figure f;
        f.s = std::min(stage.GetHeight() * 0.9f / 420.0f, ctx.layout.scale);
        f.feet = ImVec2(stage.GetCenter().x, stage.Max.y - ctx.S(6.0f));
        f.yaw = Radians(angle + kPoseTurn);
        f.look = &look;
        f.pose = &pose;
        f.sway = std::sin(t * 0.9f) * 2.0f;

        ImDrawList* dl = ctx.draw;
        if (pose.prop == FigureAnimation::Prop::Mat) {
            FigureProps::Mat(dl, f.feet, f.s, pose.propAlpha);
        }
        Shapes::Ellipse(dl, ImVec2(f.feet.x + (f.sway + pose.hipShift * 0.5f) * f.s, f.feet.y - 2.0f * f.s),
                        ImVec2((64.0f + belly * 12.0f) * f.s, 13.0f * f.s),
                        Theme::Fade(Theme::kShadow, 0.14f));
        if (pose.warp > 0.0f) {
            FigureProps::Warp(dl, f.feet, f.s, pose.warp, t, false);
        }
        const View* name = ctx.Find(kBabyName);
        const bool boy = name && name->GetBool("IsBoy");
        DrawFigure(dl, f, belly, boy, t);
        if (pose.warp > 0.0f) {
            FigureProps::Warp(dl, f.feet, f.s, pose.warp, t, true);
        }
        if (name && name->active && !name->text.empty() && !look.man) {
            FigureProps::NameTag(dl, ctx.fonts.title, ImVec2(f.feet.x, f.feet.y - 14.0f * f.s), f.s,
                                 name->text, boy);
        }
    }

private:
    // The active person model of the game.
    static Shown Find(PanelContext& ctx) {
        Shown shown;
        const View* firstModel = nullptr;
        ctx.ForEach(kModels, [&](const View& view) {
            if (shown.model) {
                return;
            }
            if (!firstModel) {
                firstModel = &view;
            }
            if (view.active) {
                shown.model = &view;
            }
        });
        if (!shown.model && firstModel) {
            shown.model = firstModel;  // nobody on screen yet: drawn hidden
        }
        if (shown.model) {
            shown.owner = shown.model->Path().substr(0, shown.model->Path().find('/'));
            shown.animator = ctx.AnimatorOf(kModels, *shown.model);
            shown.babyGo = ctx.Sibling(kModels, *shown.model, kBabyGo.field);
        }
        return shown;
    }

    static void Arm(ImDrawList* dl, const Figure& f, int i, float breath) {
        const Look& c = *f.look;
        const float side = i == 0 ? -1.0f : 1.0f;
        const FigureAnimation::Point shoulderAt{side * 40.0f, 292.0f + breath, 0.0f};
        FigureAnimation::Point h = f.pose->hand[i];
        if (c.man && i == 0 && f.pose->cradle <= 0.0f) {
            h = FigureAnimation::Point{side * 56.0f, 178.0f, 4.0f};  // no belly to rest on
        }
        // The elbow bends outward and back, more the closer the hand comes to the shoulder.
        const float dx = h.x - shoulderAt.x, dy = h.y - shoulderAt.y, dz = h.z - shoulderAt.z;
        const float reach = std::sqrt(dx * dx + dy * dy + dz * dz);
        const float bend = std::sqrt(std::max(0.0f, 118.0f * 118.0f - reach * reach)) * 0.5f;
        const FigureAnimation::Point elbowAt{(shoulderAt.x + h.x) * 0.5f + side * bend * 0.8f,
                                             (shoulderAt.y + h.y) * 0.5f - bend * 0.35f,
                                             (shoulderAt.z + h.z) * 0.5f - bend * 0.3f};
        const ImVec2 shoulder = f.P(shoulderAt), elbow = f.P(elbowAt), hand = f.P(h);
        Shapes::Capsule(dl, shoulder, elbow, 9.5f * f.s, c.skin);
        Shapes::Capsule(dl, elbow, hand, 8.5f * f.s, c.skin);
        dl->AddCircleFilled(hand, 10.0f * f.s, c.skin, 20);
        // Short puffed sleeve.
        Shapes::Ellipse(dl, f.P(side * 44.0f, 282.0f + breath, 0.0f), ImVec2(14.0f * f.s, 16.0f * f.s),
                        c.dress);
    }

    static void Leg(ImDrawList* dl, const Figure& f, float side) {
        const Look& c = *f.look;
        ImVec2 hip = f.P(side * 16.0f, c.man ? 200.0f : 110.0f, 0.0f);
        ImVec2 ankle = f.P(side * 18.0f, 12.0f, 0.0f);
        // A squat bends the knees outward.
        const float crouch = f.pose->crouch;
        ImVec2 knee = f.P(side * (17.0f + crouch * 0.9f), kKnee, crouch * 0.4f);
        Shapes::Capsule(dl, hip, knee, (c.man ? 13.0f : 10.5f) * f.s, c.legs);
        Shapes::Capsule(dl, knee, ankle, (c.man ? 13.0f : 10.5f) * f.s, c.legs);
        ImVec2 toe = f.P(side * 18.0f, 6.0f, 10.0f);
        Shapes::Ellipse(dl, ImVec2((ankle.x + toe.x) * 0.5f, toe.y), ImVec2(14.0f * f.s, 7.5f * f.s),
                        Art::kPersonShoes);
    }

    static void DrawFigure(ImDrawList* dl, const Figure& f, float bellySize, bool boy, float t) {
        const Look& c = *f.look;
        const FigureAnimation::Pose& pose = *f.pose;
        const float breath = pose.breath;
        const float sinYaw = std::sin(f.yaw);
        // The arm on the side she turns away from goes behind her, the near one in front.
        const int nearArm = f.Depth(-40.0f, 0.0f) >= 0.0f ? 0 : 1;
        const Belly belly(bellySize);

        // Hair behind the head.
        ImVec2 head = f.P(0.0f, 352.0f + breath * 0.6f + pose.headLift, 0.0f);
        if (!c.man) {
            ImVec2 back = f.P(0.0f, 336.0f + breath * 0.6f, -14.0f);
            Shapes::Ellipse(dl, back, ImVec2(f.Width(44.0f, 40.0f) * f.s, 56.0f * f.s), c.hair);
        }

        // Far arm and legs behind the clothes.
        Arm(dl, f, 1 - nearArm, breath);
        Leg(dl, f, -1.0f);
        Leg(dl, f, 1.0f);

        const float waistW = f.Width(31.0f, 24.0f);
        if (!c.man) {
            // Skirt: a soft trapezoid from the waist to below the knees, with a pale band along the hem.
            float hemW = f.Width(64.0f, 44.0f);
            ImVec2 waistL = f.P(0.0f, 222.0f, 0.0f), hemL = f.P(0.0f, 92.0f, 0.0f);
            const ImVec2 skirt[] = {ImVec2(waistL.x - waistW * f.s, waistL.y),
                                    ImVec2(waistL.x + waistW * f.s, waistL.y),
                                    ImVec2(hemL.x + hemW * f.s, hemL.y), ImVec2(hemL.x - hemW * f.s, hemL.y)};
            Shapes::Convex(dl, skirt, 4, c.dress);
            Shapes::Ellipse(dl, hemL, ImVec2(hemW * f.s, 7.0f * f.s), c.dress);
            dl->AddLine(ImVec2(skirt[3].x + 4.0f * f.s, hemL.y - 3.0f * f.s),
                        ImVec2(skirt[2].x - 4.0f * f.s, hemL.y - 3.0f * f.s), c.dressLight, 4.0f * f.s);
        }

        // Bodice (a shirt for the man, down to the hips).
        const float shoulderW = f.Width(40.0f, 22.0f);
        ImVec2 top = f.P(0.0f, 300.0f + breath, 0.0f), waist = f.P(0.0f, c.man ? 190.0f : 214.0f, 0.0f);
        const float lowW = c.man ? f.Width(34.0f, 24.0f) : waistW;
        const ImVec2 bodice[] = {
            ImVec2(top.x - shoulderW * f.s, top.y), ImVec2(top.x + shoulderW * f.s, top.y),
            ImVec2(waist.x + lowW * f.s, waist.y), ImVec2(waist.x - lowW * f.s, waist.y)};
        Shapes::Convex(dl, bodice, 4, c.dress);
        dl->AddCircleFilled(ImVec2(bodice[0].x + 6.0f * f.s, bodice[0].y + 8.0f * f.s), 10.0f * f.s, c.dress,
                            20);
        dl->AddCircleFilled(ImVec2(bodice[1].x - 6.0f * f.s, bodice[1].y + 8.0f * f.s), 10.0f * f.s, c.dress,
                            20);

        if (!c.man) {
            // Belly, lit from the upper left: the shade shows as a crescent on the lower right.
            const float r = belly.r;
            ImVec2 bc = f.P(0.0f, belly.y, belly.z);
            ImVec2 radius(r * f.s, r * 1.04f * f.s);
            Shapes::Ellipse(dl, bc, radius, c.dressShade, 0.0f, 48);
            Shapes::Ellipse(dl, ImVec2(bc.x - radius.x * 0.07f, bc.y - radius.y * 0.07f),
                            ImVec2(radius.x * 0.95f, radius.y * 0.95f), c.dress, 0.0f, 48);
            Shapes::Ellipse(
                dl, ImVec2(bc.x - radius.x * 0.3f + sinYaw * radius.x * 0.15f, bc.y - radius.y * 0.34f),
                ImVec2(radius.x * 0.36f, radius.y * 0.22f), Theme::Fade(c.dressLight, 0.7f), -0.5f, 32);
            // Empire line under the bust.
            ImVec2 lineL(waist.x - waistW * f.s * 1.05f, f.P(0.0f, 252.0f).y),
                lineR(waist.x + waistW * f.s * 1.05f, lineL.y);
            dl->AddLine(lineL, lineR, c.dressShade, 3.0f * f.s);
            // A small heart on the belly.
            Icons::Heart(dl, ImVec2(bc.x + sinYaw * r * 0.35f * f.s, bc.y + r * 0.1f * f.s),
                         (15.0f + bellySize * 10.0f) * f.s, Theme::kPinkDeep);
        }

        // Neck and head.
        Shapes::Capsule(dl, f.P(0.0f, 316.0f + breath * 0.8f), f.P(0.0f, 298.0f + breath), 9.0f * f.s,
                        c.skinShade);
        dl->AddCircleFilled(head, 38.0f * f.s, c.skin, 48);
        DrawFace(dl, f, head, t);
        DrawHair(dl, f, head);
        if (pose.prop == FigureAnimation::Prop::Headphones) {
            FigureProps::Headphones(dl, head, 38.0f * f.s, std::sin(f.yaw), pose.propAlpha);
        }

        if (pose.cradle > 0.0f) {
            // The baby, swaddled in a blanket of its colour, in her arms.
            ImVec2 bundle = f.P(4.0f, 250.0f, 46.0f);
            FigureProps::Swaddled(dl, bundle, f.s, boy, c.skin, pose.cradle, t);
        }

        // Near arm last, over the clothes; the props it holds over it.
        Arm(dl, f, nearArm, breath);
        FigureProps::Held(
            dl, pose, [&f](const FigureAnimation::Point& p) { return f.P(p); }, head, f.s, t);
    }

    static void DrawFace(ImDrawList* dl, const Figure& f, ImVec2 head, float t) {
        const float R = 38.0f;
        // Features sit on the head's sphere; one that turns away narrows and is hidden past the edge.
        auto feature = [&](float degrees, float& x, float& facing) {
            float a = Radians(degrees + f.pose->headYaw) + f.yaw;
            x = head.x + R * std::sin(a) * f.s;
            facing = std::cos(a);
        };
        const bool blink = std::fmod(t, 4.2f) > 4.05f || f.pose->eyesClosed > 0.5f;
        for (float side : {-1.0f, 1.0f}) {
            float x = 0.0f, facing = 0.0f;
            feature(side * 24.0f, x, facing);
            if (facing < 0.15f) {
                continue;
            }
            float w = 5.0f * f.s * facing;
            ImVec2 eye(x, head.y + 2.0f * f.s);
            if (blink) {
                dl->AddLine(ImVec2(eye.x - w, eye.y), ImVec2(eye.x + w, eye.y), Art::kEye, 2.2f * f.s);
            } else {
                Shapes::Ellipse(dl, eye, ImVec2(w, 6.0f * f.s), Art::kEye, 0.0f, 20);
                dl->AddCircleFilled(ImVec2(eye.x + 1.5f * f.s * facing, eye.y - 2.0f * f.s), 1.8f * f.s,
                                    IM_COL32_WHITE, 10);
            }
            float bx = 0.0f, bf = 0.0f;
            feature(side * 38.0f, bx, bf);
            if (bf > 0.1f) {
                Shapes::Ellipse(dl, ImVec2(bx, head.y + 14.0f * f.s), ImVec2(7.0f * f.s * bf, 4.5f * f.s),
                                Art::kBlush);
            }
        }
        float mx = 0.0f, mf = 0.0f;
        feature(0.0f, mx, mf);
        if (mf > 0.1f) {
            ImVec2 mouth(mx, head.y + 14.0f * f.s);
            float w = 9.0f * f.s * mf;
            dl->PathArcTo(ImVec2(mouth.x, mouth.y - 4.0f * f.s), w, 0.2f * kPi, 0.8f * kPi, 12);
            dl->PathStroke(Art::kPersonMouth, 0, 2.4f * f.s);
        }
    }

    static void DrawHair(ImDrawList* dl, const Figure& f, ImVec2 head) {
        const Look& c = *f.look;
        const float s = f.s;
        const float yaw = f.yaw + Radians(f.pose->headYaw);
        // Cap over the top of the head, and a fringe swept toward the side she faces.
        dl->PathArcTo(ImVec2(head.x, head.y + 1.0f * s), 40.0f * s, kPi * 1.02f, kPi * 1.98f, 32);
        dl->PathFillConvex(c.hair);
        float lean = std::sin(yaw);
        Shapes::Ellipse(dl, ImVec2(head.x + (lean * 16.0f - 10.0f) * s, head.y - 18.0f * s),
                        ImVec2(26.0f * s, 13.0f * s), c.hair, 0.35f);
        Shapes::Ellipse(dl, ImVec2(head.x + (lean * 16.0f + 16.0f) * s, head.y - 20.0f * s),
                        ImVec2(18.0f * s, 10.0f * s), c.hair, -0.45f);
        if (c.man) {
            return;  // short hair: no locks, no bun
        }
        // Side locks framing the face.
        for (float side : {-1.0f, 1.0f}) {
            float a = Radians(side * 80.0f) + yaw;
            if (std::cos(a) < -0.2f) {
                continue;
            }
            ImVec2 lock(head.x + 37.0f * std::sin(a) * s, head.y + 6.0f * s);
            Shapes::Ellipse(dl, lock, ImVec2(8.0f * s, 24.0f * s), c.hair);
        }
        // Bun on top, a little to the back, with its band.
        ImVec2 bun(head.x - std::sin(yaw) * 14.0f * s, head.y - 44.0f * s);
        dl->AddCircleFilled(bun, 19.0f * s, c.hair, 32);
        dl->AddCircleFilled(ImVec2(bun.x - 5.0f * s, bun.y - 6.0f * s), 7.0f * s, c.hairLight, 16);
        Shapes::Ellipse(dl, ImVec2(bun.x, bun.y + 15.0f * s), ImVec2(13.0f * s, 5.0f * s), Theme::kPink);
    }

    float m_angle = 0.0f;  // own turn, when the game has no model view
};

}  // namespace

QV_REGISTER_PANEL(PersonPanel, kLayerStage)

}  // namespace qv
