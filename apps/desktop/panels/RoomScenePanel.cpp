// The child's room of room mode ("RoomKidsManager/anyRoomObject" active), between the readouts at the top
// and the sheet below: every variant object the game shows ("RoomKidsManager/newRoomData/<c>/list/<v>"
// active) stands in its place, a previewed one before the selected one, the plain first bed, chair and
// wallpaper while theirs are up, the children the game shows ("RoomKidsManager/m_dataInRoom/<person>/
// m_bedGirl" …), and the camera glides as "RoomRender/roomRenderCameraTr" moves between the
// close and the wide view. A piece whose choice changes ("RoomKidsManager/itemAnimators/<c>" "IsPlay") pops.
#include <algorithm>
#include <cmath>
#include <string>

#include "Motion.h"
#include "PanelContext.h"
#include "PanelRegistry.h"
#include "PanelWidgets.h"
#include "Theme.h"
#include "contracts/RoomSceneContract.h"
#include "panels/RoomGlyphs.h"
#include "panels/RoomLayout.h"

namespace qv {

namespace {

using namespace room_scene;

constexpr int kRoomLayer = 30;  // the room's own layer; a previewed variant is lifted out of it
constexpr float kPopSeconds = 0.35f;

class RoomScenePanel : public Panel {
public:
    const PanelContract& Contract() const override { return kContract; }

    void Draw(PanelContext& ctx) override {
        const View* root = ctx.Find(kRoomRoot);
        const float shown =
            ctx.transitions.Visibility(std::string(kRoomRoot.path) + "#room", root && root->active, 0.25f);
        if (shown <= 0.0f) {
            return;
        }
        const float a = EaseInOut(shown);
        const ImRect box = RoomLayout::Of(ctx.layout).room;
        RoomGlyphs::Room(ctx.draw, Dressing(ctx), box, ShownBlend(ctx), a);
        // A soft shade where the sheet meets the room.
        ctx.draw->AddRectFilledMultiColor(
            ImVec2(box.Min.x, box.Max.y - ctx.S(26.0f)), box.Max, Theme::Fade(Theme::kShadow, 0.0f),
            Theme::Fade(Theme::kShadow, 0.0f), Theme::Fade(Theme::kShadow, 0.18f * a),
            Theme::Fade(Theme::kShadow, 0.18f * a));
    }

private:
    static RoomGlyphs::Dressing Dressing(PanelContext& ctx) {
        RoomGlyphs::Dressing d;
        for (int c = 0; c < RoomGlyphs::kCategories; ++c) {
            // A new choice pops for a moment.
            const View* animator = ctx.Find(kItemAnimators, c);
            const float since = ctx.transitions.SincePulse(kItemAnimators.At(c) + "#IsPlay",
                                                           animator ? animator->TriggerCount("IsPlay") : 0);
            d.pop[c] = since < kPopSeconds ? since / kPopSeconds : 0.0f;
            for (int v = 0; v < RoomGlyphs::kVariants; ++v) {
                const View* object = ctx.Find(kVariantObjects, c, v);
                if (!object || !object->active) {
                    continue;
                }
                // While a variant is previewed it stands in the room in the selected one's place.
                if (d.variant[c] < 0 || object->layer != kRoomLayer) {
                    d.variant[c] = v;
                }
            }
        }
        auto plain = [&](const ViewName& name, RoomItemType c) {
            const View* view = ctx.Find(name);
            d.plain[static_cast<int>(c)] = view && view->active;
        };
        plain(kStartBed, RoomItemType::BedKey);
        plain(kStartChair, RoomItemType::ChildChairKey);
        plain(kStartRoom, RoomItemType::RoomWallKey);
        // The children the game shows in the room (the current person's).
        const struct {
            const IndexedViewName* figures;
            RoomGlyphs::Child slot;
            RoomGlyphs::Kid kid;
        } kids[] = {
            {&kBedGirl, RoomGlyphs::kChildOnBed, RoomGlyphs::Kid::Girl},
            {&kBedBoy, RoomGlyphs::kChildOnBed, RoomGlyphs::Kid::Boy},
            {&kChairGirl, RoomGlyphs::kChildOnChair, RoomGlyphs::Kid::Girl},
            {&kChairBoy, RoomGlyphs::kChildOnChair, RoomGlyphs::Kid::Boy},
            {&kBigGirl, RoomGlyphs::kChildStanding, RoomGlyphs::Kid::Girl},
            {&kBigBoy, RoomGlyphs::kChildStanding, RoomGlyphs::Kid::Boy},
        };
        for (const auto& k : kids) {
            for (int person = 0; person < k.figures->outer.max; ++person) {
                const View* figure = ctx.Find(*k.figures, person);
                if (!figure) {
                    break;
                }
                if (figure->active) {
                    d.kids[k.slot] = k.kid;
                }
            }
        }
        return d;
    }

    // The camera as drawn: where it is, or with reduced motion the end it is gliding to.
    float ShownBlend(PanelContext& ctx) {
        const float blend = Blend(ctx);
        float drawn = blend;
        if (Motion::Reduced()) {
            if (m_lastBlend < 0.0f) {
                drawn = std::round(blend);
            } else if (blend > m_lastBlend + 1e-4f) {
                drawn = 1.0f;
            } else if (blend < m_lastBlend - 1e-4f) {
                drawn = 0.0f;
            } else {
                drawn = blend <= 0.0f || blend >= 1.0f ? blend : m_lastDrawn;
            }
        }
        m_lastBlend = blend;
        m_lastDrawn = drawn;
        return drawn;
    }
    float m_lastBlend = -1.0f;  // none yet
    float m_lastDrawn = 0.0f;

    // Where the camera is between the close view (0) and the wide view (1).
    static float Blend(PanelContext& ctx) {
        const View* camera = ctx.Find(kRoomCamera);
        const View* wide = ctx.Find(kWideView);
        const View* close = ctx.Find(kCloseView);
        if (!camera || !wide || !close) {
            return 0.0f;
        }
        const Vec3& c = camera->transform.position;
        const Vec3& w = wide->transform.position;
        const Vec3& n = close->transform.position;
        const float dx = w.x - n.x, dy = w.y - n.y, dz = w.z - n.z;
        const float length = dx * dx + dy * dy + dz * dz;
        if (length < 1e-6f) {
            return 0.0f;
        }
        const float t = ((c.x - n.x) * dx + (c.y - n.y) * dy + (c.z - n.z) * dz) / length;
        return std::clamp(t, 0.0f, 1.0f);
    }
};

}  // namespace

// Above the readouts' neighbours (the selector, the baby card, the booster icons), below the sheet.
QV_REGISTER_PANEL(RoomScenePanel, kLayerHud + 40)

}  // namespace qv
