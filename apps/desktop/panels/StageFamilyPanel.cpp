// The family beside the woman on the main screen: the bed ("RoomKidsManager/visibleBed/<v>", or the plain
// "startVisibleBed") on her right with the youngest child lying in it, the chair ("visibleChair/<v>" or
// "startVisibleChair") on her left with the middle child on it, and the eldest standing beside her
// ("RoomKidsManager/m_data/<person>/m_bedGirl" … whichever the game shows), each child moving as its animator
// at the same path plays ("Moving<n>", "BigMove<n>"). Hidden while room mode shows the room.
#include <algorithm>
#include <string>

#include "PanelContext.h"
#include "PanelRegistry.h"
#include "Shapes.h"
#include "Theme.h"
#include "contracts/StageFamilyContract.h"
#include "panels/FigureProps.h"
#include "panels/RoomGlyphs.h"

namespace qv {

namespace {

using namespace stage_family;

class StageFamilyPanel : public Panel {
public:
    const PanelContract& Contract() const override { return kContract; }

    void Draw(PanelContext& ctx) override {
        const ImRect& stage = ctx.layout.stage;
        const float s = std::min(stage.GetHeight() * 0.9f / 420.0f, ctx.layout.scale);
        const float floor = stage.Max.y - ctx.S(6.0f);
        const float cx = stage.GetCenter().x;
        const float t = static_cast<float>(ctx.time);
        ImDrawList* dl = ctx.draw;

        const ImRect bedBox(ImVec2(cx - 250.0f * s, floor - 120.0f * s), ImVec2(cx - 110.0f * s, floor));
        const ImRect chairBox(ImVec2(cx + 130.0f * s, floor - 120.0f * s), ImVec2(cx + 230.0f * s, floor));
        const int bed = Shown(ctx, kVisibleBed, kStartBed);
        const int chair = Shown(ctx, kVisibleChair, kStartChair);
        if (bed != kNone) {
            RoomGlyphs::Item(dl, RoomItemType::BedKey, bed, bedBox, 25.0f, 18.0f);
        }
        if (chair != kNone) {
            RoomGlyphs::Item(dl, RoomItemType::ChildChairKey, chair, chairBox, -25.0f, 18.0f);
        }
        struct Slot {
            const IndexedViewName* figures;
            bool boy;
            int size;  // 0 lying, 1 sitting, 2 standing
            ImVec2 base;
        };
        const Slot slots[] = {
            {&kBedGirl, false, 0, ImVec2(bedBox.GetCenter().x, bedBox.Min.y + bedBox.GetHeight() * 0.45f)},
            {&kBedBoy, true, 0, ImVec2(bedBox.GetCenter().x, bedBox.Min.y + bedBox.GetHeight() * 0.45f)},
            {&kChairGirl, false, 1,
             ImVec2(chairBox.GetCenter().x, chairBox.Min.y + chairBox.GetHeight() * 0.62f)},
            {&kChairBoy, true, 1,
             ImVec2(chairBox.GetCenter().x, chairBox.Min.y + chairBox.GetHeight() * 0.62f)},
            {&kBigGirl, false, 2, ImVec2(cx + 100.0f * s, floor - 4.0f * s)},
            {&kBigBoy, true, 2, ImVec2(cx + 100.0f * s, floor - 4.0f * s)},
        };
        for (const Slot& slot : slots) {
            for (int person = 0; person < slot.figures->outer.max; ++person) {
                const View* figure = ctx.Find(*slot.figures, person);
                if (!figure) {
                    break;
                }
                if (!figure->active) {
                    continue;
                }
                const Animator* animator = ctx.FindAnimator(*slot.figures, person);
                const std::string move = animator ? animator->CurrentState() : std::string();
                const float length = animator ? animator->CurrentStateLength() : 1.0f;
                const float seconds = animator ? animator->NormalizedTime() * length : 0.0f;
                if (slot.size == 2) {
                    Shapes::Ellipse(dl, ImVec2(slot.base.x, floor - 2.0f * s), ImVec2(26.0f * s, 6.0f * s),
                                    Theme::Fade(Theme::kShadow, 0.12f));
                }
                FigureProps::Child(dl, slot.base, s * 1.3f, slot.size, slot.boy, move, seconds, length, t);
            }
        }
    }

private:
    static constexpr int kNone = -2;

    // The variant of the group the game shows, -1 for the plain piece, kNone for nothing.
    static int Shown(PanelContext& ctx, const IndexedViewName& group, const ViewName& plain) {
        for (int v = 0; v < group.outer.max; ++v) {
            const View* piece = ctx.Find(group, v);
            if (!piece) {
                break;
            }
            if (piece->active) {
                return v;
            }
        }
        const View* start = ctx.Find(plain);
        return start && start->active ? -1 : kNone;
    }
};

}  // namespace

// Behind the woman, who stands in front of her children's things.
QV_REGISTER_PANEL(StageFamilyPanel, kLayerStage - 5)

}  // namespace qv
