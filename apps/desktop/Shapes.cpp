#include "Shapes.h"

#include <algorithm>
#include <cmath>

#include "Theme.h"

namespace qv {

namespace {
constexpr float kPi = 3.14159265358979f;
}

void Shapes::Ellipse(ImDrawList* dl, ImVec2 center, ImVec2 radius, ImU32 color, float rotation,
                     int segments) {
    if (radius.x <= 0.0f || radius.y <= 0.0f) {
        return;
    }
    segments = std::clamp(segments, 8, 96);
    float c = std::cos(rotation), s = std::sin(rotation);
    for (int i = 0; i < segments; ++i) {
        float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        float x = std::cos(a) * radius.x, y = std::sin(a) * radius.y;
        dl->PathLineTo(ImVec2(center.x + x * c - y * s, center.y + x * s + y * c));
    }
    dl->PathFillConvex(color);
}

void Shapes::Capsule(ImDrawList* dl, ImVec2 a, ImVec2 b, float radius, ImU32 color) {
    float dx = b.x - a.x, dy = b.y - a.y;
    float len = std::sqrt(dx * dx + dy * dy);
    if (len < 0.01f) {
        dl->AddCircleFilled(a, radius, color, 24);
        return;
    }
    float angle = std::atan2(dy, dx);
    dl->PathArcTo(b, radius, angle - kPi * 0.5f, angle + kPi * 0.5f, 12);
    dl->PathArcTo(a, radius, angle + kPi * 0.5f, angle + kPi * 1.5f, 12);
    dl->PathFillConvex(color);
}

void Shapes::Convex(ImDrawList* dl, const ImVec2* points, int count, ImU32 color) {
    dl->AddConvexPolyFilled(points, count, color);
}

void Shapes::SoftShadow(ImDrawList* dl, ImVec2 min, ImVec2 max, float rounding, float spread, ImU32 color,
                        float alpha) {
    constexpr int kSteps = 6;
    for (int i = kSteps; i >= 1; --i) {
        float t = static_cast<float>(i) / kSteps;
        float grow = spread * t;
        float a = alpha * (1.0f - t) * (1.0f - t) * 0.9f + alpha * 0.04f;
        dl->AddRectFilled(ImVec2(min.x - grow * 0.6f, min.y - grow * 0.3f + spread * 0.35f),
                          ImVec2(max.x + grow * 0.6f, max.y + grow + spread * 0.1f), Theme::Fade(color, a),
                          rounding + grow);
    }
}

void Shapes::Card(ImDrawList* dl, ImVec2 min, ImVec2 max, float rounding, ImU32 fill, float shadowScale) {
    SoftShadow(dl, min, max, rounding, 10.0f * shadowScale, Theme::kShadow, 0.16f);
    dl->AddRectFilled(min, max, fill, rounding);
    dl->AddRect(min, max, Theme::Fade(Theme::kCardBorder, 0.9f), rounding, 0, 1.5f);
}

ImVec2 Shapes::TextSize(ImFont* font, float size, std::string_view text) {
    return font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), text.data() + text.size());
}

void Shapes::Text(ImDrawList* dl, ImFont* font, float size, ImVec2 pos, ImU32 color, std::string_view text) {
    if (s_textProbe && !text.empty()) {
        const ImVec2 ts = TextSize(font, size, text);
        const ImVec2 clipMin = dl->GetClipRectMin(), clipMax = dl->GetClipRectMax();
        const bool beside =
            pos.y + ts.y > clipMin.y && pos.y < clipMax.y;  // a row half out of its list is not cut
        if (beside && (pos.x < clipMin.x - 1.0f || pos.x + ts.x > clipMax.x + 1.0f)) {
            s_textProbe(text, "cut at the side by its clip rectangle");
        }
    }
    dl->AddText(font, size, pos, color, text.data(), text.data() + text.size());
}

void Shapes::WrappedText(ImDrawList* dl, ImFont* font, float size, ImVec2 pos, ImU32 color,
                         std::string_view text, float wrapWidth, float maxBottom) {
    if (s_textProbe && !text.empty()) {
        const char* begin = text.data();
        const char* end = begin + text.size();
        const float scale = size / font->FontSize;
        bool wide = false;
        for (const char* s = begin; s < end && !wide;) {
            const char* lineEnd = font->CalcWordWrapPositionA(scale, s, end, wrapWidth);
            if (lineEnd == s) {
                ++lineEnd;  // as the draw list does: one character a line at least
            }
            const char* shown = lineEnd;
            while (shown > s && (shown[-1] == ' ' || shown[-1] == '\n' || shown[-1] == '\r')) {
                --shown;  // the spaces a line breaks at take no room
            }
            wide = TextSize(font, size, std::string_view(s, static_cast<size_t>(shown - s))).x >
                   wrapWidth + 1.0f;
            s = lineEnd;
            while (s < end && (*s == ' ' || *s == '\n')) {
                ++s;
            }
        }
        if (wide) {
            s_textProbe(text, "a word wider than the width it is wrapped to");
        }
        const ImVec2 block = font->CalcTextSizeA(size, FLT_MAX, wrapWidth, begin, end);
        const ImVec2 clipMin = dl->GetClipRectMin(), clipMax = dl->GetClipRectMax();
        if (pos.x < clipMin.x - 1.0f || pos.x + std::min(block.x, wrapWidth) > clipMax.x + 1.0f) {
            s_textProbe(text, "cut at the side by its clip rectangle");
        }
        if (pos.y + block.y > std::min(maxBottom, clipMax.y) + 1.0f) {
            s_textProbe(text, "runs past the bottom of its box");
        }
    }
    dl->AddText(font, size, pos, color, text.data(), text.data() + text.size(), wrapWidth);
}

void Shapes::TextCentered(ImDrawList* dl, ImFont* font, float size, ImVec2 center, ImU32 color,
                          std::string_view text) {
    ImVec2 ts = TextSize(font, size, text);
    Text(dl, font, size, ImVec2(std::round(center.x - ts.x * 0.5f), std::round(center.y - ts.y * 0.5f)),
         color, text);
}

float Shapes::FitSize(ImFont* font, float size, std::string_view text, float maxWidth) {
    float w = TextSize(font, size, text).x;
    if (w <= maxWidth || w <= 0.0f) {
        return size;
    }
    const float smallest = size * 0.55f;
    if (s_textProbe && w * 0.55f > maxWidth + 1.0f) {
        s_textProbe(text, "wider than its box at the smallest size");
    }
    return std::max(smallest, size * maxWidth / w);
}

}  // namespace qv
