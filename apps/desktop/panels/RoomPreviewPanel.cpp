// The preview of one variant ("DecorPreviewUI/panel" "IsOpen"): the category and the style's name, the piece
// alone on a soft stage, seen from the angles of the category's rig ("OrbitalCameraHolder.<c>/
// orbitalCenterTr", rotation x the height, y the turn), turning as the player drags over it (the drag area
// "DecorPreviewUI/dragArea" under the pointer), its bonus, its one button (buy, videos, use, or the mark of
// the one in use) and the close button. The previewed variant is the one the game lifted out of the room's
// layer.
#include <algorithm>
#include <cmath>
#include <string>

#include "ArtColours.h"
#include "FontSet.h"
#include "PanelContext.h"
#include "PanelRegistry.h"
#include "PanelWidgets.h"
#include "Shapes.h"
#include "Theme.h"
#include "contracts/RoomPreviewContract.h"
#include "panels/RoomGlyphs.h"
#include "panels/RoomWidgets.h"

namespace qv {

using Art = ArtColours::Scene;

namespace {

using namespace room_preview;

constexpr int kRoomLayer = 30;
// Design pixels.
constexpr float kCardWidth = 440.0f;
constexpr float kCardHeight = 620.0f;

class RoomPreviewPanel : public Panel {
public:
    const PanelContract& Contract() const override { return kContract; }
    std::vector<std::string> Owners() const override { return {"DecorPreviewUI"}; }

    void Draw(PanelContext& ctx) override {
        const View* panel = ctx.Find(kPanel);
        const float shown = ctx.transitions.Visibility(std::string(kPanel.path) + "#modal",
                                                       PanelWidgets::StateOn(panel, "IsOpen"));
        // What is previewed: the rig that is on, and the variant lifted out of the room.
        for (int c = 0; c < RoomGlyphs::kCategories; ++c) {
            const View* rig = ctx.Find(kRigs, c);
            if (!rig || !rig->active) {
                continue;
            }
            int variant = -1;
            for (int v = 0; v < RoomGlyphs::kVariants; ++v) {
                const View* object = ctx.Find(kVariantObjects, c, v);
                if (object && object->active && object->layer != kRoomLayer) {
                    variant = v;
                }
            }
            m_category = c;
            m_variant = variant;
            m_pitch = rig->transform.rotation.x;
            m_yaw = rig->transform.rotation.y;
        }
        if (shown <= 0.0f) {
            return;
        }
        const float a = EaseInOut(shown);
        ctx.PushGate(PanelContext::Gate::StateOn(panel, "IsOpen"));
        PanelWidgets::BeginModal(ctx, "##decorPreview", kPanel.path, a);
        const ImRect card = PanelWidgets::ModalCard(ctx, kCardWidth, kCardHeight, shown);
        ImDrawList* dl = ctx.draw;
        const float cx = card.GetCenter().x;

        // The names.
        if (const View* item = ctx.Find(kItemName); item && !item->text.empty()) {
            PanelWidgets::FitTextCentered(
                dl, ctx.fonts.title, ctx.S(FontSet::kTitle) * 1.15f, ImVec2(cx, card.Min.y + ctx.S(40.0f)),
                card.GetWidth() - ctx.S(110.0f), Theme::Fade(Theme::kText, a), item->text);
        }
        if (const View* style = ctx.Find(kRoomName); style && !style->text.empty()) {
            PanelWidgets::FitTextCentered(
                dl, ctx.fonts.body, ctx.S(FontSet::kBody), ImVec2(cx, card.Min.y + ctx.S(72.0f)),
                card.GetWidth() - ctx.S(110.0f), Theme::Fade(Theme::kPinkDeep, a), style->text);
        }

        // The stage and the piece turning on it.
        const ImRect stage(ImVec2(card.Min.x + ctx.S(26.0f), card.Min.y + ctx.S(96.0f)),
                           ImVec2(card.Max.x - ctx.S(26.0f), card.Min.y + ctx.S(436.0f)));
        dl->AddRectFilledMultiColor(stage.Min, stage.Max, Theme::Fade(Art::kPreviewStage, a),
                                    Theme::Fade(Art::kPreviewStage, a), Theme::Fade(Theme::kLavenderWash, a),
                                    Theme::Fade(Theme::kLavenderWash, a));
        Shapes::Ellipse(dl, ImVec2(cx, stage.Max.y - ctx.S(46.0f)),
                        ImVec2(stage.GetWidth() * 0.36f, ctx.S(22.0f)),
                        Theme::Fade(Theme::kShadow, a * 0.12f));
        if (m_category >= 0 && m_variant >= 0) {
            const ImRect art(ImVec2(stage.Min.x + ctx.S(16.0f), stage.Min.y + ctx.S(10.0f)),
                             ImVec2(stage.Max.x - ctx.S(16.0f), stage.Max.y - ctx.S(30.0f)));
            RoomGlyphs::Item(dl, static_cast<RoomItemType>(m_category), m_variant, art, m_yaw, m_pitch, a);
        }
        RoomWidgets::Turn(dl, ImVec2(cx, stage.Max.y - ctx.S(16.0f)), ctx.S(30.0f),
                          Theme::Fade(Theme::kLavender, a * 0.9f));
        // Dragging over the stage turns the piece (the game reads the pointer over this name).
        ctx.Element(std::string(kDragArea.path).c_str(), kDragArea.path, stage.Min, stage.Max);
        ctx.Find(kDragArea);

        // The bonus.
        std::string bonus;
        if (const View* multi = ctx.Find(kMulti)) {
            bonus += multi->text;
        }
        if (const View* perSecond = ctx.Find(kMultiSec)) {
            bonus += perSecond->text;
        }
        if (!bonus.empty()) {
            const float size = ctx.S(FontSet::kBody);
            const float h = ctx.S(30.0f);
            const float w = Shapes::TextSize(ctx.fonts.body, size, bonus).x + h * 0.9f;
            PanelWidgets::Chip(dl, ctx.fonts.body, size, ImVec2(cx - w * 0.5f, card.Min.y + ctx.S(466.0f)), h,
                               Theme::Fade(Theme::kDoneBadge, a),
                               Theme::Fade(Theme::Mix(Theme::kIncome, Theme::kText, 0.35f), a), bonus);
        }

        // Its one button.
        const RoomWidgets::Offer offer{ctx.Find(kBuy),       ctx.Find(kPrice),     ctx.Find(kWatch),
                                       ctx.Find(kWatchText), ctx.Find(kWatchFill), ctx.Find(kUse),
                                       ctx.Find(kUsed)};
        RoomWidgets::OfferButton(ctx, offer, ImVec2(card.Min.x + ctx.S(70.0f), card.Max.y - ctx.S(100.0f)),
                                 ImVec2(card.Max.x - ctx.S(70.0f), card.Max.y - ctx.S(40.0f)),
                                 ctx.layout.window, a, ctx.Text(kUseText), "Panel");

        if (View* close = ctx.Find(kClose); close && close->active) {
            PanelWidgets::CloseButton(
                ctx, *close, ImVec2(card.Max.x - ctx.S(10.0f), card.Min.y + ctx.S(10.0f)), ctx.S(20.0f), a);
        }
        PanelWidgets::EndModal();
        ctx.PopGate();
    }

private:
    // Kept through the fade-out, when the game has already let the rig go.
    int m_category = -1;
    int m_variant = -1;
    float m_yaw = RoomGlyphs::kIconYaw;
    float m_pitch = RoomGlyphs::kIconPitch;
};

}  // namespace

QV_REGISTER_PANEL(RoomPreviewPanel, kLayerModal + 15)

}  // namespace qv
