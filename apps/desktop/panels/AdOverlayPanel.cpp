// The video on screen: while the ad service plays one (`AdService::Playback`), a dark cover with the
// simulated video, the seconds left in a countdown ring, a progress bar and the player's close button
// (`AdService::ClosePlayback`). Game time stands still behind it; the window's clock keeps it moving. The
// kind and placement of the simulated video show under it only with the F1 overlay on (and in its list).
#include <algorithm>
#include <cmath>
#include <string>

#include "ArtColours.h"
#include "Icons.h"
#include "PanelContext.h"
#include "PanelContract.h"
#include "PanelIcons.h"
#include "PanelRegistry.h"
#include "PanelWidgets.h"
#include "Shapes.h"
#include "Theme.h"
#include "platform/AdService.h"

namespace qv {

using Art = ArtColours::Scene;

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr const char* kCloseElement = "AdCloseButton";

// It reads and closes the ad service's playback, no views.
constexpr PanelContract kContract{"AdOverlayPanel"};

// Each draw takes a copy of the playback, asks the transitions how visible the cover is, and draws
// from the live copy or, while fading out, from the last one that played. The only state kept
// between frames is that last copy. The only thing sent back to the ad service is the close
// request, made after the window has been ended.
class AdOverlayPanel : public Panel {
public:
    const PanelContract& Contract() const override { return kContract; }

    void Draw(PanelContext& ctx) override {
        // One copy serves the whole draw, so the picture and the test before closing agree on
        // whether a video is playing.
        const AdPlayback playback = ctx.world.Ads().Playback();
        if (playback.Playing()) {
            m_last = playback;  // kept for the fade-out only
        }
        // Asked on every draw, also when nothing plays and before the early return, so the
        // transition sees both the start and the end of a video.
        const float shown = ctx.transitions.Visibility("AdService#playback", playback.Playing(), 0.2f);
        if (shown <= 0.0f) {
            return;
        }
        // Once the video has ended the live copy no longer describes it, so the fade-out takes its
        // ring, bar and caption from `m_last`.
        const AdPlayback& p = playback.Playing() ? playback : m_last;
        const float a = EaseInOut(shown);
        const ImRect& window = ctx.layout.window;
        const ImRect& screen = ctx.layout.screen;
        ImDrawList* dl = ctx.draw;

        // The cover fills the whole window, also beside the portrait screen, while the video and
        // the close button are placed within the screen.
        dl->AddRectFilled(window.Min, window.Max, Theme::Fade(Art::kAdWindow, 0.94f * a));
        // This ImGui window spans the same area and has no background of its own: it holds the
        // close button, and the picture goes through `ctx.draw`.
        ImGui::SetNextWindowPos(window.Min);
        ImGui::SetNextWindowSize(window.GetSize());
        ImGui::Begin("##AdPlayback", nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                         ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoNav);
        // NoBringToFrontOnFocus keeps a click from raising the window, so it is raised by hand
        // once, in the frame where it appears.
        if (ImGui::IsWindowAppearing()) {
            ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
        }
        ctx.Element("Panel", "", window.Min, window.Max);

        const float t = static_cast<float>(ctx.time);
        // From 200 above the screen's centre to 120 below it: the video is 320 design pixels high
        // and sits a little above the middle.
        const ImRect frame(ImVec2(screen.Min.x + ctx.S(24.0f), screen.GetCenter().y - ctx.S(200.0f)),
                           ImVec2(screen.Max.x - ctx.S(24.0f), screen.GetCenter().y + ctx.S(120.0f)));
        DrawVideo(ctx, frame, t, a);

        // Seconds left, in a ring that empties.
        const double length = std::max(p.lengthSeconds, 0.001);
        // The floor of 0.001 on the length prevents a division by zero, and the clamp keeps the
        // share in range if the elapsed time runs past the end. 5 of 20 seconds gives 0.25.
        const float done = static_cast<float>(std::clamp(p.elapsedSeconds / length, 0.0, 1.0));
        const ImVec2 ring(frame.Max.x - ctx.S(36.0f), frame.Min.y + ctx.S(36.0f));
        const float rr = ctx.S(24.0f);
        dl->AddCircleFilled(ring, rr, Theme::Fade(Art::kAdCountdownRing, a), 32);
        // Angles start at the top (-90 degrees) and run clockwise, as y points down. The end stays
        // fixed at 270 degrees and the start moves towards it: at 0.25 the arc starts at 0 degrees
        // and three quarters of the ring are left.
        dl->PathArcTo(ring, rr - ctx.S(3.0f), -kPi * 0.5f + 2.0f * kPi * done, kPi * 1.5f, 32);
        dl->PathStroke(Theme::Fade(Theme::kEnergy, a), 0, ctx.S(4.0f));
        // Rounded up, so 4.2 seconds left reads 5 and the last second reads 1 until it is over.
        // Taking off 1e-6 keeps a value a hair above 5 from showing as 6.
        const std::string seconds = std::to_string(static_cast<int>(std::ceil(p.SecondsLeft() - 1e-6)));
        Shapes::TextCentered(dl, ctx.fonts.number, ctx.S(24.0f), ring, Theme::Fade(IM_COL32_WHITE, a),
                             seconds);

        // Progress along the bottom of the video.
        PanelWidgets::Bar(dl, ImVec2(frame.Min.x + ctx.S(18.0f), frame.Max.y - ctx.S(22.0f)),
                          ImVec2(frame.Max.x - ctx.S(18.0f), frame.Max.y - ctx.S(14.0f)), done,
                          Theme::kEnergy, Theme::kEnergyDeep, a);

        // What the simulation plays is developer information: only with the F1 overlay on.
        if (ctx.debugOverlay) {
            // An empty placement drops the separator too, so the caption never ends in a dangling
            // dot.
            const std::string caption =
                std::string(AdPlayback::KindName(p.kind)) + (p.placement.empty() ? "" : " · " + p.placement);
            Shapes::TextCentered(dl, ctx.fonts.small, ctx.S(FontSet::kSmall),
                                 ImVec2(frame.GetCenter().x, frame.Max.y + ctx.S(22.0f)),
                                 Theme::Fade(Art::kAdCaption, a), caption);
        }

        // The player's close button.
        const float cr = ctx.S(22.0f);
        const ImVec2 cc(screen.Max.x - ctx.S(34.0f), screen.Min.y + ctx.S(40.0f));
        ctx.Element(kCloseElement, "", ImVec2(cc.x - cr, cc.y - cr), ImVec2(cc.x + cr, cc.y + cr));
        // The button is submitted before its disc is drawn, so the hover colour is right in the
        // same frame. Its area is the square around the disc, 44 design pixels a side, so the
        // corners take clicks as well.
        ImGui::SetCursorScreenPos(ImVec2(cc.x - cr, cc.y - cr));
        const bool clicked = ImGui::InvisibleButton("##ad-close", ImVec2(cr * 2.0f, cr * 2.0f));
        const bool hovered = ImGui::IsItemHovered();
        dl->AddCircleFilled(cc, cr, Theme::Fade(hovered ? Art::kAdCloseHover : Art::kAdClose, a), 32);
        const ImU32 x = Theme::Fade(IM_COL32_WHITE, a);
        Shapes::Capsule(dl, ImVec2(cc.x - cr * 0.32f, cc.y - cr * 0.32f),
                        ImVec2(cc.x + cr * 0.32f, cc.y + cr * 0.32f), ctx.S(2.2f), x);
        Shapes::Capsule(dl, ImVec2(cc.x - cr * 0.32f, cc.y + cr * 0.32f),
                        ImVec2(cc.x + cr * 0.32f, cc.y - cr * 0.32f), ctx.S(2.2f), x);
        ImGui::End();
        // The button is still there during the fade-out, but a click then does nothing, as the
        // playback is already over. Closing comes after End, so the service changes state only
        // once the window is complete.
        if (clicked && playback.Playing()) {
            ctx.world.Ads().ClosePlayback();
        }
    }

private:
    // The simulated video: soft colours drifting behind a bouncing bolt and hearts.
    static void DrawVideo(PanelContext& ctx, const ImRect& frame, float t, float a) {
        ImDrawList* dl = ctx.draw;
        const float r = ctx.S(18.0f);
        dl->AddRectFilled(frame.Min, frame.Max, Theme::Fade(Art::kAdVideo, a), r);
        // The blobs need the clip: a centre can come within 0.15 of the height from an edge, while
        // the radius is 0.3 of it.
        dl->PushClipRect(frame.Min, frame.Max, true);
        constexpr ImU32 kBlobs[] = {Art::kAdBlobPink, Art::kAdBlobLilac, Art::kAdBlobPeach,
                                    Art::kAdBlobViolet};
        for (int i = 0; i < 4; ++i) {
            const float fi = static_cast<float>(i);
            // Every blob has its own speed and phase on both axes, so the four do not move
            // together. The centres swing 0.4 of the width and 0.35 of the height around the
            // middle.
            const ImVec2 c(
                frame.Min.x + frame.GetWidth() * (0.5f + 0.4f * std::sin(t * (0.4f + 0.1f * fi) + fi * 1.7f)),
                frame.Min.y + frame.GetHeight() * (0.5f + 0.35f * std::cos(t * (0.5f + 0.07f * fi) + fi)));
            dl->AddCircleFilled(c, frame.GetHeight() * 0.3f, Theme::Fade(kBlobs[i], 0.24f * a), 48);
        }
        dl->PopClipRect();
        const ImVec2 c = frame.GetCenter();
        // The absolute value turns the sine into bounces with a sharp landing, one about every
        // 1.05 seconds (pi / 3), up to 18 design pixels high.
        const float hop = std::fabs(std::sin(t * 3.0f)) * ctx.S(18.0f);
        dl->AddCircleFilled(ImVec2(c.x, c.y + ctx.S(10.0f)), ctx.S(62.0f), Theme::Fade(Art::kAdVideoShine, a),
                            48);
        Icons::Bolt(dl, ImVec2(c.x, c.y - hop), ctx.S(96.0f), Theme::Fade(Theme::kEnergy, a),
                    Theme::Fade(Theme::kEnergyDeep, a));
        for (int i = 0; i < 3; ++i) {
            const float fi = static_cast<float>(i);
            // How far the heart has risen, 0 to 1 over two seconds, with the three hearts a third
            // of the way apart. The heart fades by 1 - k, so its jump back to the bottom is not
            // seen. At t = 1 the first is halfway up at half strength.
            const float k = std::fmod(t * 0.5f + fi / 3.0f, 1.0f);
            const ImVec2 h(c.x + (fi - 1.0f) * ctx.S(110.0f),
                           frame.Max.y - ctx.S(40.0f) - k * frame.GetHeight() * 0.7f);
            Icons::Heart(dl, h, ctx.S(26.0f), Theme::Fade(Theme::kPink, a * (1.0f - k)));
        }
        // Drawn last, so the rim lies over the blobs, whose clip is a plain rectangle without the
        // rounded corners.
        dl->AddRect(frame.Min, frame.Max, Theme::Fade(Art::kAdVideoRim, a), r, 0, ctx.S(2.0f));
    }

    // Replaced on every draw while a video plays and left alone afterwards.
    AdPlayback m_last;
};

}  // namespace

// A higher layer than the baby information pop-up, which registers at kLayerModal + 10.
QV_REGISTER_PANEL(AdOverlayPanel, kLayerModal + 50)

}  // namespace qv
