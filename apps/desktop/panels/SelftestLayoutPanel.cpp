// Developer tool for the end-to-end tests: the environment variable QUIVANTA_SELFTEST_LAYOUT names a file
// that gets the boxes of the frame just built, in window pixels: the screen's parts as the layout placed them
// (hud, stage, tap area, dock, bottom bar) and every element of the hit map in drawing order, with its view
// and role. The window tests compare a screenshot with these boxes: a part holds the colour it should, where
// the layout says. The file is rewritten only when the boxes change, so the one left at the end is the last
// frame's.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "PanelContext.h"
#include "PanelContract.h"
#include "PanelRegistry.h"

namespace qv {

namespace {

constexpr const char* kVariable = "QUIVANTA_SELFTEST_LAYOUT";

// It reads no view of the game: only the frame's layout and hit map.
constexpr PanelContract kContract{"SelftestLayoutPanel"};

nlohmann::json Box(ImVec2 min, ImVec2 max) {
    return nlohmann::json::array({min.x, min.y, max.x, max.y});
}

const char* RoleName(HitMap::Role role) {
    switch (role) {
        case HitMap::Role::Button:
            return "button";
        case HitMap::Role::Close:
            return "close";
        case HitMap::Role::Modal:
            return "modal";
        case HitMap::Role::Readout:
            break;
    }
    return "readout";
}

class SelftestLayoutPanel : public Panel {
public:
    const PanelContract& Contract() const override { return kContract; }

    SelftestLayoutPanel() {
        const char* path = std::getenv(kVariable);
        m_path = path ? path : "";
    }

    void Draw(PanelContext& ctx) override {
        if (m_path.empty()) {
            return;
        }
        const Layout& l = ctx.layout;
        nlohmann::json out;
        out["window"] = {l.window.Max.x, l.window.Max.y};
        out["scale"] = l.scale;
        out["layout"] = {{"screen", Box(l.screen.Min, l.screen.Max)},
                         {"hud", Box(l.hud.Min, l.hud.Max)},
                         {"stage", Box(l.stage.Min, l.stage.Max)},
                         {"tapArea", Box(l.tapArea.Min, l.tapArea.Max)},
                         {"dock", Box(l.dock.Min, l.dock.Max)},
                         {"bottomBar", Box(l.bottomBar.Min, l.bottomBar.Max)}};
        nlohmann::json elements = nlohmann::json::array();
        for (const HitMap::Element& e : ctx.hits.Elements()) {
            elements.push_back({{"name", e.name},
                                {"view", e.viewPath},
                                {"box", Box(e.min, e.max)},
                                {"role", RoleName(e.role)}});
        }
        out["elements"] = std::move(elements);
        std::string text = out.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
        if (text == m_written) {
            return;
        }
        // Written beside and moved into place: a reader never sees half a file.
        const std::string partial = m_path + ".partial";
        {
            std::ofstream file(partial, std::ios::trunc);
            file << text << '\n';
            if (!file) {
                std::fprintf(stderr, "quivanta: self-test: cannot write the layout to %s\n", partial.c_str());
                m_path.clear();
                return;
            }
        }
        std::error_code error;
        std::filesystem::rename(partial, m_path, error);
        if (error) {
            std::fprintf(stderr, "quivanta: self-test: cannot write the layout to %s: %s\n", m_path.c_str(),
                         error.message().c_str());
            m_path.clear();
            return;
        }
        m_written = std::move(text);
    }

private:
    std::string m_path;
    std::string m_written;
};

}  // namespace

QV_REGISTER_PANEL(SelftestLayoutPanel, kLayerDebug + 20)

}  // namespace qv
