// The roulette. On the game screen its icon ("RouletteManager/rouletteOpenButton", while the hub shows the
// gift and roulette group): a small wheel with a badge while spins are in stock and, with none, the countdown
// to the timed spin ("rouletteNextFreeSpinText"). The wheel ("roulettePanel" "IsOpen"): its prize slots
// ("RouletteFreeSlot.<i>/…": the picture of the prize kind shown by "rewardLayoutList", the booster's
// picture, the value and unit texts) turned by the arrow's angle ("rouletteArrowTr" rotation z) under a
// pointer at the top, so the slot the game picked comes to rest under it; the spin button with the stock, or
// the countdown while the stock is empty, the spin for a video and the close button. The win panel
// ("rouletteWinPanel" "IsOpen"): the prize's picture in a glow, its value and unit, x2 for a video and the
// take-once button once the game shows it.
#include <cmath>
#include <string>

#include "ArtColours.h"
#include "Icons.h"
#include "PanelContext.h"
#include "PanelIcons.h"
#include "PanelRegistry.h"
#include "PanelWidgets.h"
#include "Shapes.h"
#include "Theme.h"
#include "contracts/RouletteContract.h"
#include "panels/BoosterGlyphs.h"

namespace qv {

using Art = ArtColours::Scene;

namespace {

using namespace roulette;

constexpr float kPi = 3.14159265358979f;
constexpr float kDegrees = kPi / 180.0f;

// The layouts of the slots, by the prize kind's number.
enum Layout { kEnergy = 0, kRoomItem = 1, kDiamonds = 2, kBooster = 3, kFreeSpin = 4, kIps = 5 };

// Design pixels.
constexpr float kIconRadius = 28.0f;
constexpr float kIconEdge = 44.0f;
constexpr float kIconTop = 400.0f;  // on the left, below the women and the gift
constexpr float kCardWidth = 470.0f;
constexpr float kCardHeight = 660.0f;
constexpr float kWheelRadius = 176.0f;

bool On(const View* view, const char* state) {
    return PanelWidgets::StateOn(view, state);
}
bool Active(const View* view) {
    return view && view->active;
}

// A small wheel: the icon's picture and the free-spin prize's.
void MiniWheel(ImDrawList* dl, ImVec2 c, float r, float turn, float a) {
    constexpr int kParts = 8;
    for (int i = 0; i < kParts; ++i) {
        const float a0 = turn + 2.0f * kPi * static_cast<float>(i) / kParts;
        const float a1 = turn + 2.0f * kPi * static_cast<float>(i + 1) / kParts;
        dl->PathLineTo(c);
        dl->PathArcTo(c, r, a0, a1, 8);
        dl->PathFillConvex(Theme::Fade(i % 2 ? Theme::kPink : Theme::kLavender, a));
    }
    dl->AddCircle(c, r, Theme::Fade(IM_COL32_WHITE, a), 32, r * 0.12f);
    dl->AddCircleFilled(c, r * 0.22f, Theme::Fade(Theme::kEnergy, a), 16);
}

// The picture of a prize: by its layout, with the booster's picture where it has one.
void PrizePicture(ImDrawList* dl, int layout, int booster, ImVec2 c, float size, float a, float turn) {
    switch (layout) {
        case kDiamonds:
            BoosterGlyphs::Draw(dl, BoosterGlyphs::Kind::Diamonds, c, size, a);
            break;
        case kBooster:
            BoosterGlyphs::Draw(dl,
                                booster == 1   ? BoosterGlyphs::Kind::EnergyX2
                                : booster == 2 ? BoosterGlyphs::Kind::AddEnergy
                                               : BoosterGlyphs::Kind::AutoClick,
                                c, size, a);
            break;
        case kFreeSpin:
            MiniWheel(dl, c, size * 0.36f, turn, a);
            break;
        case kIps:
            Icons::Bolt(dl, c, size * 0.7f, Theme::Fade(Theme::kEnergy, a),
                        Theme::Fade(Theme::kEnergyDeep, a));
            break;
        case kRoomItem:
            Icons::House(dl, c, size * 0.6f, Theme::Fade(Theme::kLavender, a),
                         Theme::Fade(IM_COL32_WHITE, a));
            break;
        case kEnergy:
        default:
            Icons::Heart(dl, c, size * 0.6f, Theme::Fade(Theme::kPink, a));
            break;
    }
}

class RoulettePanel : public Panel {
public:
    const PanelContract& Contract() const override { return kContract; }
    std::vector<std::string> Owners() const override {
        std::vector<std::string> owners{"RouletteManager"};
        for (int i = 0; i < kSlots.max; ++i) {
            owners.push_back("RouletteFreeSlot." + std::to_string(i));
        }
        return owners;
    }

    void Draw(PanelContext& ctx) override {
        DrawIcon(ctx);
        const View* wheel = ctx.Find(kWheel);
        const float wheelShown =
            ctx.transitions.Visibility("RouletteManager/roulettePanel#modal", On(wheel, "IsOpen"));
        if (wheelShown > 0.0f) {
            ctx.PushGate(PanelContext::Gate::StateOn(wheel, "IsOpen"));
            DrawWheelPanel(ctx, wheelShown);
            ctx.PopGate();
        }
        const View* win = ctx.Find(kWin);
        const float winShown =
            ctx.transitions.Visibility("RouletteManager/rouletteWinPanel#modal", On(win, "IsOpen"));
        if (winShown > 0.0f) {
            ctx.PushGate(PanelContext::Gate::StateOn(win, "IsOpen"));
            DrawWinPanel(ctx, winShown);
            ctx.PopGate();
        }
    }

private:
    static void DrawIcon(PanelContext& ctx) {
        View* button = ctx.Find(kOpenButton);
        const View* group = ctx.Find(kGroup);
        const bool on = Active(button) && (!group || PanelContext::IsShown(*group));
        const float shown = ctx.transitions.Visibility("RouletteManager/rouletteOpenButton#shown", on, 0.25f);
        if (!button || shown <= 0.0f) {
            return;
        }
        ImDrawList* dl = ctx.draw;
        const float t = static_cast<float>(ctx.time);
        const ImVec2 c(ctx.layout.screen.Min.x + ctx.S(kIconEdge), ctx.layout.stage.Min.y + ctx.S(kIconTop));
        float r = ctx.S(kIconRadius) * (0.4f + 0.6f * EaseOut(shown));
        ctx.PushGate(PanelContext::Gate::Shown(button));
        const PanelContext::ButtonState state =
            ctx.Button(*button, "RouletteImage", ImVec2(c.x - r, c.y - r), ImVec2(c.x + r, c.y + r));
        ctx.PopGate();
        if (state.held) {
            r *= 0.93f;
        }
        const bool spins = On(ctx.Find(kHasSpins), "IsShow");
        Shapes::SoftShadow(dl, ImVec2(c.x - r, c.y - r), ImVec2(c.x + r, c.y + r), r, ctx.S(8.0f),
                           Theme::kShadow, 0.16f * shown);
        if (spins) {
            const float breathe = 0.5f + 0.5f * std::sin(t * 3.0f);
            dl->AddCircleFilled(c, r + ctx.S(4.0f + 4.0f * breathe),
                                Theme::Fade(Theme::kLavender, 0.22f * shown), 48);
        }
        dl->AddCircleFilled(c, r, Theme::Fade(state.hovered ? Theme::kHoverFace : IM_COL32_WHITE, shown), 48);
        MiniWheel(dl, c, r * 0.72f, spins ? t * 0.8f : 0.0f, shown);
        if (spins) {
            const ImVec2 badge(c.x + r * 0.72f, c.y - r * 0.72f);
            dl->AddCircleFilled(badge, ctx.S(8.0f), Theme::Fade(Theme::kPinkDeep, shown), 16);
            Shapes::TextCentered(dl, ctx.fonts.number, ctx.S(FontSet::kSmall), badge,
                                 Theme::Fade(IM_COL32_WHITE, shown), "!");
        }
        const View* parent = ctx.Find(kNextFreeSpinParent);
        const View* countdown = ctx.Find(kNextFreeSpinText);
        if (Active(parent) && countdown && !countdown->text.empty()) {
            const float size = ctx.S(FontSet::kSmall);
            const ImVec2 ts = Shapes::TextSize(ctx.fonts.number, size, countdown->text);
            const ImVec2 min(c.x - ts.x * 0.5f - ctx.S(8.0f), c.y + r + ctx.S(4.0f));
            const ImVec2 max(c.x + ts.x * 0.5f + ctx.S(8.0f), min.y + ts.y + ctx.S(6.0f));
            dl->AddRectFilled(min, max, Theme::Fade(Theme::kLavender, shown), ctx.S(9.0f));
            Shapes::TextCentered(dl, ctx.fonts.number, size,
                                 ImVec2((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f),
                                 Theme::Fade(IM_COL32_WHITE, shown), countdown->text);
        }
    }

    static void DrawWheelPanel(PanelContext& ctx, float shown) {
        const float a = EaseInOut(shown);
        PanelWidgets::BeginModal(ctx, "##roulette", kWheel.path, a);
        const ImRect card = PanelWidgets::ModalCard(ctx, kCardWidth, kCardHeight, shown);
        ImDrawList* dl = ctx.draw;
        const float cx = card.GetCenter().x;
        PanelWidgets::FitTextCentered(dl, ctx.fonts.title, ctx.S(30.0f),
                                      ImVec2(cx, card.Min.y + ctx.S(44.0f)), card.GetWidth() - ctx.S(90.0f),
                                      Theme::Fade(Theme::kPinkDeep, a), ctx.Text(kTitle));
        const ImVec2 centre(cx, card.Min.y + ctx.S(86.0f) + ctx.S(kWheelRadius));
        DrawWheel(ctx, centre, ctx.S(kWheelRadius), a);

        // The buttons: spin with the stock (or the countdown with none), and a spin for a video.
        const float bottom = card.Max.y - ctx.S(26.0f);
        const float h = ctx.S(62.0f);
        const ImVec2 sMin(card.Min.x + ctx.S(40.0f), bottom - h * 2.0f - ctx.S(14.0f));
        const ImVec2 sMax(card.Max.x - ctx.S(40.0f), sMin.y + h);
        View* spin = ctx.Find(kSpin);
        const View* none = ctx.Find(kNoSpins);
        if (Active(spin)) {
            const PanelContext::ButtonState state =
                PanelWidgets::Button(ctx, *spin, "Panel", sMin, sMax, ctx.layout.window);
            const float breathe =
                state.enabled ? 0.25f * (0.5f + 0.5f * std::sin(static_cast<float>(ctx.time) * 3.0f)) : 0.0f;
            PanelWidgets::DrawFace(dl, sMin, sMax, {Theme::kPinkDeep, h * 0.5f, a, breathe}, state.enabled,
                                   state);
            PanelWidgets::FitTextCentered(
                dl, ctx.fonts.title, ctx.S(FontSet::kTitle) * 1.05f,
                ImVec2(cx, (sMin.y + sMax.y) * 0.5f + (state.held ? ctx.S(3.0f) : 0.0f)),
                sMax.x - sMin.x - ctx.S(30.0f),
                Theme::Fade(state.enabled ? Theme::kTextOnAccent : Theme::kTextSoft, a), spin->text);
        } else if (Active(none)) {
            dl->AddRectFilled(sMin, sMax, Theme::Fade(Theme::kDisabled, a), h * 0.5f);
            const float size = ctx.S(FontSet::kTitle);
            const std::string text = none->text;
            const ImVec2 ts = Shapes::TextSize(ctx.fonts.number, size, text);
            const float icon = h * 0.5f;
            const float left = cx - (ts.x + icon + ctx.S(8.0f)) * 0.5f;
            PanelIcons::DrawGlyph(dl, PanelIcons::Glyph::Hourglass,
                                  ImVec2(left + icon * 0.5f, (sMin.y + sMax.y) * 0.5f), icon, {a, false});
            Shapes::Text(
                dl, ctx.fonts.number, size,
                ImVec2(std::round(left + icon + ctx.S(8.0f)), std::round((sMin.y + sMax.y - ts.y) * 0.5f)),
                Theme::Fade(IM_COL32_WHITE, a), text);
        }
        if (View* video = ctx.Find(kVideoSpin); Active(video)) {
            const ImVec2 vMin(card.Min.x + ctx.S(84.0f), bottom - h + ctx.S(6.0f));
            const ImVec2 vMax(card.Max.x - ctx.S(84.0f), bottom);
            const PanelContext::ButtonState state =
                PanelWidgets::Button(ctx, *video, "Panel", vMin, vMax, ctx.layout.window);
            PanelWidgets::DrawFace(dl, vMin, vMax, {Theme::kPaleButton, (vMax.y - vMin.y) * 0.5f, a, 0.0f},
                                   state.enabled, state);
            const float cy = (vMin.y + vMax.y) * 0.5f + (state.held ? ctx.S(3.0f) : 0.0f);
            const float icon = (vMax.y - vMin.y) * 0.6f;
            PanelIcons::DrawGlyph(dl, PanelIcons::Glyph::Video, ImVec2(cx - ctx.S(26.0f), cy), icon,
                                  {a, !state.enabled});
            MiniWheel(dl, ImVec2(cx + ctx.S(14.0f), cy), icon * 0.42f, 0.0f, state.enabled ? a : a * 0.5f);
            Shapes::Text(dl, ctx.fonts.number, ctx.S(FontSet::kTitle) * 0.9f,
                         ImVec2(cx + ctx.S(34.0f), std::round(cy - ctx.S(11.0f))),
                         Theme::Fade(state.enabled ? Theme::kPinkDeep : Theme::kTextSoft, a), "+1");
        }
        if (View* close = ctx.Find(kClose); Active(close)) {
            PanelWidgets::CloseButton(
                ctx, *close, ImVec2(card.Max.x - ctx.S(10.0f), card.Min.y + ctx.S(10.0f)), ctx.S(20.0f), a);
        }
        PanelWidgets::EndModal();
    }

    // The slots turned by the arrow's angle; the pointer stays at the top.
    static void DrawWheel(PanelContext& ctx, ImVec2 c, float r, float a) {
        ImDrawList* dl = ctx.draw;
        const View* arrow = ctx.Find(kArrow);
        const float turn = arrow ? arrow->transform.rotation.z : 0.0f;
        int n = 0;
        while (n < kSlots.max && ctx.Find(kSlot, n)) {
            ++n;
        }
        Shapes::SoftShadow(dl, ImVec2(c.x - r, c.y - r), ImVec2(c.x + r, c.y + r), r, ctx.S(14.0f),
                           Theme::kShadow, 0.2f * a);
        dl->AddCircleFilled(c, r + ctx.S(10.0f), Theme::Fade(Theme::kPinkDeep, a), 96);
        if (n == 0) {
            return;
        }
        const float wedge = 2.0f * kPi / static_cast<float>(n);
        for (int i = 0; i < n; ++i) {
            const View* slot = ctx.Find(kSlot, i);
            // Screen angle from the top, clockwise: the slot's place on the wheel turned by the arrow.
            const float angle = -(slot->transform.rotation.z + turn) * kDegrees;
            const float mid = angle - kPi * 0.5f;  // ImGui's angles start at the right
            dl->PathLineTo(c);
            dl->PathArcTo(c, r, mid - wedge * 0.5f, mid + wedge * 0.5f, 24);
            dl->PathFillConvex(Theme::Fade(Theme::kWedges[i % 4], a));
            const ImVec2 edge(c.x + std::cos(mid - wedge * 0.5f) * r, c.y + std::sin(mid - wedge * 0.5f) * r);
            dl->AddLine(c, edge, Theme::Fade(IM_COL32_WHITE, a), ctx.S(3.0f));
        }
        for (int i = 0; i < n; ++i) {
            const View* slot = ctx.Find(kSlot, i);
            const float angle = -(slot->transform.rotation.z + turn) * kDegrees;
            const float mid = angle - kPi * 0.5f;
            int layout = kEnergy;
            for (int k = 0; k < kLayouts.inner.min; ++k) {
                if (Active(ctx.Find(kLayouts, i, k))) {
                    layout = k;
                }
            }
            int booster = 0;
            for (int b = 0; b < kBoosterPictures.inner.min; ++b) {
                if (Active(ctx.Find(kBoosterPictures, i, b))) {
                    booster = b;
                }
            }
            const ImVec2 pic(c.x + std::cos(mid) * r * 0.7f, c.y + std::sin(mid) * r * 0.7f);
            PrizePicture(dl, layout, booster, pic, ctx.S(44.0f), a, static_cast<float>(ctx.time));
            const View* main = ctx.Find(kMainText, i);
            const View* down = ctx.Find(kDownText, i);
            const View* name = ctx.Find(kFreeSpinsName, i);
            std::string label = main ? main->text : "";
            if (down && !down->text.empty()) {
                label += label.empty() ? down->text : " " + down->text;
            }
            if (layout == kFreeSpin && name && down) {
                label = down->text;
            }
            if (!label.empty()) {
                const ImVec2 at(c.x + std::cos(mid) * r * 0.4f, c.y + std::sin(mid) * r * 0.4f);
                PanelWidgets::FitTextCentered(dl, ctx.fonts.number, ctx.S(FontSet::kBody), at, r * 0.5f,
                                              Theme::Fade(Theme::kText, a), label);
            }
        }
        // The hub and the pointer at the top.
        dl->AddCircleFilled(c, r * 0.14f, Theme::Fade(IM_COL32_WHITE, a), 32);
        dl->AddCircleFilled(c, r * 0.09f, Theme::Fade(Theme::kEnergy, a), 32);
        const float w = ctx.S(18.0f);
        const ImVec2 tip(c.x, c.y - r + ctx.S(22.0f));
        const ImVec2 pointer[] = {ImVec2(c.x - w, c.y - r - ctx.S(16.0f)),
                                  ImVec2(c.x + w, c.y - r - ctx.S(16.0f)), tip};
        dl->AddConvexPolyFilled(pointer, 3, Theme::Fade(Theme::kEnergyDeep, a));
        dl->AddPolyline(pointer, 3, Theme::Fade(IM_COL32_WHITE, a), ImDrawFlags_Closed, ctx.S(3.0f));
    }

    static void DrawWinPanel(PanelContext& ctx, float shown) {
        const float a = EaseInOut(shown);
        PanelWidgets::BeginModal(ctx, "##rouletteWin", kWin.path, a);
        const ImRect card = PanelWidgets::ModalCard(ctx, 420.0f, 480.0f, shown);
        ImDrawList* dl = ctx.draw;
        const float cx = card.GetCenter().x;
        const ImVec2 sun(cx, card.Min.y + ctx.S(150.0f));
        const float sr = ctx.S(96.0f);
        const float turn = static_cast<float>(ctx.time) * 0.35f;
        dl->AddCircleFilled(sun, sr, Theme::Fade(Art::kWinSun, a * 0.85f), 64);
        for (int i = 0; i < 12; ++i) {
            const float a0 = turn + 2.0f * kPi * static_cast<float>(i) / 12.0f;
            const ImVec2 ray[] = {sun,
                                  ImVec2(sun.x + std::cos(a0 - 0.1f) * sr, sun.y + std::sin(a0 - 0.1f) * sr),
                                  ImVec2(sun.x + std::cos(a0 + 0.1f) * sr, sun.y + std::sin(a0 + 0.1f) * sr)};
            dl->AddConvexPolyFilled(ray, 3, Theme::Fade(IM_COL32_WHITE, a * 0.6f));
        }
        dl->AddCircleFilled(sun, sr * 0.6f, Theme::Fade(IM_COL32_WHITE, a), 48);
        const float size = sr * 1.05f;
        // Exactly one win icon shows, or none: then the heart or diamond picture says what it is.
        const bool autoClick = Active(ctx.Find(kWinAutoClick));
        const bool energyX2 = Active(ctx.Find(kWinEnergyX2));
        const bool freeSpin = Active(ctx.Find(kWinFreeSpin));
        const bool diamondWin = Active(ctx.Find(kWinDiamonds));
        const bool diamonds = Active(ctx.Find(kDiamond)) || diamondWin;
        const bool heartWin = Active(ctx.Find(kWinHeart));
        const bool heart = Active(ctx.Find(kHeart)) || heartWin;
        if (autoClick) {
            BoosterGlyphs::Draw(dl, BoosterGlyphs::Kind::AutoClick, sun, size, a);
        } else if (energyX2) {
            BoosterGlyphs::Draw(dl, BoosterGlyphs::Kind::EnergyX2, sun, size, a);
        } else if (freeSpin) {
            MiniWheel(dl, sun, size * 0.36f, turn * 3.0f, a);
        } else if (diamonds) {
            BoosterGlyphs::Draw(dl, BoosterGlyphs::Kind::Diamonds, sun, size, a);
        } else if (heart) {
            Icons::Bolt(dl, sun, size * 0.7f, Theme::Fade(Theme::kEnergy, a),
                        Theme::Fade(Theme::kEnergyDeep, a));
        } else {
            BoosterGlyphs::Draw(dl, BoosterGlyphs::Kind::AddEnergy, sun, size, a);
        }
        const View* value = ctx.Find(kValue);
        const View* unit = ctx.Find(kUnit);
        std::string text = value ? value->text : "";
        if (Active(unit) && !unit->text.empty()) {
            text += " " + unit->text;
        }
        PanelWidgets::FitTextCentered(dl, ctx.fonts.number, ctx.S(40.0f),
                                      ImVec2(cx, card.Min.y + ctx.S(282.0f)), card.GetWidth() - ctx.S(60.0f),
                                      Theme::Fade(Theme::kText, a), text);

        const float bottom = card.Max.y - ctx.S(26.0f);
        const float h = ctx.S(62.0f);
        if (View* x2 = ctx.Find(kTakeX2); Active(x2)) {
            const ImVec2 min(card.Min.x + ctx.S(44.0f), bottom - h * 2.0f - ctx.S(12.0f));
            const ImVec2 max(card.Max.x - ctx.S(44.0f), min.y + h);
            const PanelContext::ButtonState state =
                PanelWidgets::Button(ctx, *x2, "Panel", min, max, ctx.layout.window);
            const float breathe =
                state.enabled ? 0.25f * (0.5f + 0.5f * std::sin(static_cast<float>(ctx.time) * 3.0f)) : 0.0f;
            PanelWidgets::DrawFace(dl, min, max, {Theme::kPinkDeep, h * 0.5f, a, breathe}, state.enabled,
                                   state);
            const float cy = (min.y + max.y) * 0.5f + (state.held ? ctx.S(3.0f) : 0.0f);
            PanelIcons::DrawGlyph(dl, PanelIcons::Glyph::Video, ImVec2(cx - ctx.S(30.0f), cy), h * 0.6f,
                                  {a, !state.enabled});
            Shapes::Text(dl, ctx.fonts.title, ctx.S(FontSet::kTitle) * 1.1f,
                         ImVec2(cx, std::round(cy - ctx.S(14.0f))),
                         Theme::Fade(state.enabled ? Theme::kTextOnAccent : Theme::kTextSoft, a), "x2");
        }
        if (View* take = ctx.Find(kTake); Active(take)) {
            const ImVec2 min(card.Min.x + ctx.S(96.0f), bottom - h + ctx.S(8.0f));
            const ImVec2 max(card.Max.x - ctx.S(96.0f), bottom);
            const PanelContext::ButtonState state =
                PanelWidgets::Button(ctx, *take, "Panel", min, max, ctx.layout.window);
            PanelWidgets::DrawFace(dl, min, max, {Theme::kIncome, (max.y - min.y) * 0.5f, a, 0.0f},
                                   state.enabled, state);
            PanelWidgets::FitTextCentered(
                dl, ctx.fonts.title, ctx.S(FontSet::kTitle),
                ImVec2(cx, (min.y + max.y) * 0.5f + (state.held ? ctx.S(3.0f) : 0.0f)),
                max.x - min.x - ctx.S(24.0f),
                Theme::Fade(state.enabled ? Theme::kTextOnAccent : Theme::kTextSoft, a), ctx.Text(kClaim));
        }
        PanelWidgets::EndModal();
    }
};

}  // namespace

QV_REGISTER_PANEL(RoulettePanel, kLayerModal + 24)

}  // namespace qv
