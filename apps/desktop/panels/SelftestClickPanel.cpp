// Developer tool for the end-to-end tests: the environment variable QUIVANTA_SELFTEST_CLICKS, a
// comma-separated list of TARGET@FRAME ("PersonUpgradesUI/upgradeButtons/0@20,AdCloseButton@90"), presses the
// pointer on the target at that frame and releases it two frames later, as SDL mouse events: the path a
// player's click takes. A target is a view path on screen, else a screen element's name. A target not on
// screen is reported on stderr. TARGET@FRAME~DX:DY drags instead: pressed on the target, the pointer moves
// DX, DY pixels over the following frames and is released where it ends.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "PanelContext.h"
#include "PanelContract.h"
#include "PanelRegistry.h"
#include "PointerTracker.h"

namespace qv {

namespace {

constexpr const char* kVariable = "QUIVANTA_SELFTEST_CLICKS";
constexpr long long kReleaseAfter = 2;
constexpr long long kDragFrames = 12;

// Its targets come from the environment, not from the game's names.
constexpr PanelContract kContract{"SelftestClickPanel"};

class SelftestClickPanel : public Panel {
public:
    const PanelContract& Contract() const override { return kContract; }

    SelftestClickPanel() {
        const char* spec = std::getenv(kVariable);
        std::string list = spec ? spec : "";
        size_t start = 0;
        while (start < list.size()) {
            size_t end = list.find(',', start);
            std::string item = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
            start = end == std::string::npos ? list.size() : end + 1;
            ImVec2 drag(0.0f, 0.0f);
            bool dragged = false;
            if (const size_t tilde = item.rfind('~'); tilde != std::string::npos) {
                float dx = 0.0f, dy = 0.0f;
                if (std::sscanf(item.c_str() + tilde + 1, "%f:%f", &dx, &dy) != 2) {
                    std::fprintf(stderr, "quivanta: self-test: \"%s\" is not TARGET@FRAME~DX:DY\n",
                                 item.c_str());
                    continue;
                }
                drag = ImVec2(dx, dy);
                dragged = true;
                item.resize(tilde);
            }
            const size_t at = item.rfind('@');
            char* rest = nullptr;
            const long long frame =
                at == std::string::npos ? -1 : std::strtoll(item.c_str() + at + 1, &rest, 10);
            if (at == std::string::npos || at == 0 || frame < 0 || (rest && *rest != '\0')) {
                std::fprintf(stderr, "quivanta: self-test: \"%s\" is not TARGET@FRAME\n", item.c_str());
                continue;
            }
            m_clicks.push_back({item.substr(0, at), frame, {0.0f, 0.0f}, false, drag, dragged});
        }
    }

    void Draw(PanelContext& ctx) override {
        const long long frame = m_frame++;
        for (Click& click : m_clicks) {
            if (frame == click.frame) {
                const HitMap::Element* target = Find(ctx.hits, click.target);
                if (!target) {
                    std::fprintf(stderr, "quivanta: self-test: %s is not on screen at frame %lld\n",
                                 click.target.c_str(), frame);
                    continue;
                }
                click.at = target->Center();
                click.pressed = true;
                Push(click.at, true);
            } else if (click.pressed && click.dragged && frame > click.frame &&
                       frame <= click.frame + kDragFrames) {
                const float t = static_cast<float>(frame - click.frame) / static_cast<float>(kDragFrames);
                Move(ImVec2(click.at.x + click.drag.x * t, click.at.y + click.drag.y * t));
            } else if (click.pressed &&
                       frame == click.frame + (click.dragged ? kDragFrames + 1 : kReleaseAfter)) {
                Push(click.dragged ? ImVec2(click.at.x + click.drag.x, click.at.y + click.drag.y) : click.at,
                     false);
            }
        }
    }

private:
    struct Click {
        std::string target;
        long long frame = 0;
        ImVec2 at{0.0f, 0.0f};
        bool pressed = false;
        ImVec2 drag{0.0f, 0.0f};
        bool dragged = false;
    };

    static const HitMap::Element* Find(const HitMap& hits, const std::string& target) {
        if (const HitMap::Element* view = hits.FindView(target)) {
            return view;
        }
        const auto& elements = hits.Elements();
        for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
            if (it->name == target) {
                return &*it;
            }
        }
        return nullptr;
    }

    static void Push(ImVec2 at, bool press) {
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        PointerTracker::PushSyntheticClick(window ? SDL_GetWindowID(window) : 0, at, press);
    }

    // The pointer moved while held, as a player's finger moves.
    static void Move(ImVec2 to) {
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        SDL_Event move{};
        move.type = SDL_MOUSEMOTION;
        move.motion.windowID = window ? SDL_GetWindowID(window) : 0;
        move.motion.state = SDL_BUTTON_LMASK;
        move.motion.x = static_cast<Sint32>(to.x);
        move.motion.y = static_cast<Sint32>(to.y);
        SDL_PushEvent(&move);
    }

    std::vector<Click> m_clicks;
    long long m_frame = 0;
};

}  // namespace

QV_REGISTER_PANEL(SelftestClickPanel, kLayerDebug + 10)

}  // namespace qv
