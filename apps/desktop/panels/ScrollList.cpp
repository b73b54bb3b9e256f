#include "ScrollList.h"

#include <algorithm>
#include <cmath>

#include "Motion.h"
#include "Theme.h"

namespace qv {

namespace {
constexpr float kDragThreshold = 8.0f;  // pixels a press may wander and still be a click
constexpr float kWheelStep = 60.0f;     // design pixels per wheel notch
constexpr float kRevealMargin = 8.0f;   // design pixels left above or below a row the keyboard brings in
}  // namespace

float ScrollList::Begin(PanelContext& ctx, const ImRect& area, float contentHeight, View* scrollView,
                        float reveal) {
    m_area = area;
    m_content = contentHeight;
    const float range = std::max(0.0f, contentHeight - area.GetHeight());
    ImGuiIO& io = ImGui::GetIO();

    // The game moved the list (to the first open rows, to the top): follow it.
    if (scrollView && (m_first || std::fabs(scrollView->scrollPosition - m_lastWritten) > 1e-4f)) {
        m_target =
            reveal >= 0.0f ? reveal : (1.0f - std::clamp(scrollView->scrollPosition, 0.0f, 1.0f)) * range;
        if (m_first) {
            m_offset = m_target;
        }
    }
    m_first = false;

    const bool hovered = ImGui::IsWindowHovered() && area.Contains(io.MousePos);
    if (hovered && io.MouseWheel != 0.0f) {
        m_target -= io.MouseWheel * ctx.S(kWheelStep);
    }
    if (ImGui::IsMouseClicked(ImGuiMouseButton_Left)) {
        m_pressInside = hovered;
        m_dragged = false;
        m_dragStart = m_offset;
    }
    if (m_pressInside && io.MouseDown[0]) {
        const float dy = ImGui::GetMouseDragDelta(ImGuiMouseButton_Left, 0.0f).y;
        if (m_dragged || std::fabs(dy) > kDragThreshold) {
            m_dragged = true;
            m_target = m_dragStart - dy;
            m_offset = m_target;
        }
    } else if (!io.MouseDown[0]) {
        m_pressInside = false;
        // A release after a drag is not a click; the next press starts clean.
        if (!ImGui::IsMouseReleased(ImGuiMouseButton_Left)) {
            m_dragged = false;
        }
    }
    m_target = std::clamp(m_target, 0.0f, range);
    m_offset += (m_target - m_offset) * (Motion::Reduced() ? 1.0f : std::clamp(ctx.dt * 14.0f, 0.0f, 1.0f));
    if (std::fabs(m_target - m_offset) < 0.5f) {
        m_offset = m_target;
    }
    m_offset = std::clamp(m_offset, 0.0f, range);
    if (scrollView) {
        scrollView->scrollPosition = range > 0.0f ? 1.0f - m_target / range : 1.0f;
        m_lastWritten = scrollView->scrollPosition;
    }
    ImGui::PushClipRect(area.Min, area.Max, true);
    m_drawn = std::round(m_offset);
    m_margin = ctx.S(kRevealMargin);
    ctx.scrollList = this;
    return m_drawn;
}

std::function<void()> ScrollList::Revealer(const ImRect& row) {
    const float top = row.Min.y - m_area.Min.y + m_drawn;  // in the list's own coordinates
    const float bottom = row.Max.y - m_area.Min.y + m_drawn;
    float target = m_drawn;
    if (top - m_margin < m_drawn) {
        target = top - m_margin;
    } else if (bottom + m_margin > m_drawn + m_area.GetHeight()) {
        target = std::min(top - m_margin, bottom + m_margin - m_area.GetHeight());
    }
    return [this, target] { ScrollTo(target); };
}

void ScrollList::End(PanelContext& ctx, float alpha) {
    ImGui::PopClipRect();
    ctx.scrollList = nullptr;
    const float range = std::max(0.0f, m_content - m_area.GetHeight());
    if (range <= 0.0f) {
        return;
    }
    // A slim bar along the right edge: where the visible part is.
    const float h = m_area.GetHeight();
    const float thumb = std::max(ctx.S(28.0f), h * h / m_content);
    const float y = m_area.Min.y + (h - thumb) * (m_offset / range);
    const float x = m_area.Max.x - ctx.S(5.0f);
    ctx.draw->AddRectFilled(ImVec2(x - ctx.S(2.0f), y + ctx.S(2.0f)),
                            ImVec2(x + ctx.S(2.0f), y + thumb - ctx.S(2.0f)),
                            Theme::Fade(Theme::kLavender, 0.55f * alpha), ctx.S(2.0f));
}

}  // namespace qv
