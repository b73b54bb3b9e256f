#include "Layout.h"

#include <algorithm>

namespace qv {

namespace {
constexpr float kHudHeight = 176.0f;
constexpr float kTapAreaHeight = 200.0f;
constexpr float kBottomBarHeight = 104.0f;
constexpr float kMinStageHeight = 220.0f;
}  // namespace

Layout Layout::Compute(ImVec2 window, float dockHeight) {
    Layout l;
    window.x = std::max(window.x, 1.0f);
    window.y = std::max(window.y, 1.0f);
    l.window = ImRect(ImVec2(0, 0), window);
    // Portrait column: never wider than 9:16 of the height; a wide window gets margins.
    float columnWidth = std::min(window.x, window.y * kDesignWidth / kDesignHeight);
    l.scale = std::max(0.25f, std::min(columnWidth / kDesignWidth, window.y / kDesignHeight));
    float left = (window.x - columnWidth) * 0.5f;
    l.screen = ImRect(ImVec2(left, 0), ImVec2(left + columnWidth, window.y));

    const float s = l.scale;
    float top = l.screen.Min.y;
    float bottom = l.screen.Max.y;
    l.hud = ImRect(ImVec2(l.screen.Min.x, top), ImVec2(l.screen.Max.x, top + kHudHeight * s));
    l.bottomBar =
        ImRect(ImVec2(l.screen.Min.x, bottom - kBottomBarHeight * s), ImVec2(l.screen.Max.x, bottom));
    // The dock never squeezes the woman below a readable size.
    float room = l.bottomBar.Min.y - l.hud.Max.y - (kTapAreaHeight + kMinStageHeight) * s;
    float dock = std::clamp(dockHeight * s, 0.0f, std::max(0.0f, room));
    l.dock =
        ImRect(ImVec2(l.screen.Min.x, l.bottomBar.Min.y - dock), ImVec2(l.screen.Max.x, l.bottomBar.Min.y));
    l.tapArea = ImRect(ImVec2(l.screen.Min.x, l.dock.Min.y - kTapAreaHeight * s),
                       ImVec2(l.screen.Max.x, l.dock.Min.y));
    l.stage = ImRect(ImVec2(l.screen.Min.x, l.hud.Max.y), ImVec2(l.screen.Max.x, l.tapArea.Min.y));
    return l;
}

}  // namespace qv
