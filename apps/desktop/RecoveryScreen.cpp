#include "RecoveryScreen.h"

#include <imgui.h>
#include <time.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "ArtColours.h"
#include "PointerTracker.h"
#include "Shapes.h"
#include "Theme.h"

namespace qv {

using Art = ArtColours::Scene;

namespace {

constexpr const char* kSelftestVariable = "QUIVANTA_SELFTEST_CLICKS";
constexpr long long kReleaseAfter = 2;

}  // namespace

RecoveryScreen::RecoveryScreen(std::string title, std::string detail, std::vector<Row> rows)
    : m_title(std::move(title)), m_detail(std::move(detail)), m_rows(std::move(rows)) {
    // Only this screen's own targets are taken; the rest are the game's, for after a restore.
    const char* spec = std::getenv(kSelftestVariable);
    std::string list = spec ? spec : "";
    for (size_t start = 0; start < list.size();) {
        size_t end = list.find(',', start);
        std::string item = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? list.size() : end + 1;
        const size_t at = item.rfind('@');
        if (at == std::string::npos || !item.starts_with("RecoveryScreen/")) {
            continue;
        }
        m_clicks.emplace_back(item.substr(0, at), std::atoll(item.c_str() + at + 1));
    }
}

std::string RecoveryScreen::DateText(int64_t unixMs) {
    const time_t seconds = static_cast<time_t>(unixMs / 1000);
    tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

std::string RecoveryScreen::AmountText(double amount) {
    static const char* kSuffixes[] = {"", "k", "M", "B", "T", "aa", "ab", "ac"};
    int step = 0;
    while (amount >= 1000.0 && step + 1 < static_cast<int>(std::size(kSuffixes))) {
        amount /= 1000.0;
        ++step;
    }
    char text[48];
    std::snprintf(text, sizeof text, step == 0 ? "%.0f%s" : "%.2f%s", amount, kSuffixes[step]);
    return text;
}

bool RecoveryScreen::Button(const char* id, ImVec2 min, ImVec2 max, const char* label, bool enabled,
                            const FontSet& fonts, float s) {
    ImDrawList* dl = ImGui::GetWindowDrawList();
    ImGui::SetCursorScreenPos(min);
    const bool clicked = ImGui::InvisibleButton(id, ImVec2(max.x - min.x, max.y - min.y)) && enabled;
    const bool hovered = ImGui::IsItemHovered() && enabled;
    const float height = max.y - min.y;
    dl->AddRectFilled(min, max,
                      !enabled  ? Theme::kDisabled
                      : hovered ? Theme::kPinkDeep
                                : Theme::kPink,
                      height * 0.5f);
    Shapes::TextCentered(dl, fonts.title, FontSet::kBody * s,
                         ImVec2((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f), Theme::kTextOnAccent, label);
    m_targets.emplace_back(id + 2, ImVec2((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f));  // past the "##"
    return clicked;
}

void RecoveryScreen::PushSelftestClicks(long long frame, uint32_t windowId) {
    for (const auto& [target, at] : m_clicks) {
        if (frame != at && frame != at + kReleaseAfter) {
            continue;
        }
        bool found = false;
        for (const auto& [name, center] : m_targets) {
            if (name == target) {
                PointerTracker::PushSyntheticClick(windowId, center, frame == at);
                found = true;
            }
        }
        if (!found && frame == at) {
            std::fprintf(stderr, "quivanta: self-test: \"%s\" is not on the recovery screen\n",
                         target.c_str());
        }
    }
}

RecoveryScreen::Choice RecoveryScreen::Draw(const Layout& layout, const FontSet& fonts, long long frame,
                                            uint32_t windowId) {
    m_targets.clear();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(layout.window.GetSize());
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::Begin("##recovery", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus);
    ImGui::PopStyleVar();
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const float s = layout.scale;
    dl->AddRectFilled(layout.window.Min, layout.window.Max, Theme::kBackdrop);
    dl->AddRectFilledMultiColor(layout.screen.Min, layout.screen.Max, Theme::kSkyTop, Theme::kSkyTop,
                                Theme::kSkyBottom, Theme::kSkyBottom);

    const float margin = 22.0f * s;
    const float pad = 18.0f * s;
    const float left = layout.screen.Min.x + margin;
    const float width = layout.screen.GetWidth() - margin * 2.0f;
    const float wrap = width - pad * 2.0f;
    Choice choice;

    // What is wrong.
    float y = layout.screen.Min.y + 30.0f * s;
    const float bodySize = FontSet::kBody * s;
    const float smallSize = FontSet::kSmall * s;
    const std::string kept =
        "Pick a backup to go on from there. The damaged file is kept beside the save, exactly as it is.";
    const ImVec2 detailSize = fonts.small->CalcTextSizeA(smallSize, FLT_MAX, wrap, m_detail.c_str());
    const ImVec2 keptSize = fonts.small->CalcTextSizeA(smallSize, FLT_MAX, wrap, kept.c_str());
    const float headHeight =
        pad + FontSet::kTitle * s + 10.0f * s + detailSize.y + 8.0f * s + keptSize.y + pad;
    Shapes::Card(dl, ImVec2(left, y), ImVec2(left + width, y + headHeight), Theme::kRounding * s,
                 Theme::kCardGlass, s);
    float ty = y + pad;
    const float titleSize = Shapes::FitSize(fonts.title, FontSet::kTitle * s, m_title, wrap);
    Shapes::TextCentered(dl, fonts.title, titleSize, ImVec2(left + width * 0.5f, ty + titleSize * 0.5f),
                         Theme::kText, m_title);
    ty += FontSet::kTitle * s + 10.0f * s;
    Shapes::WrappedText(dl, fonts.small, smallSize, ImVec2(left + pad, ty), Theme::kText, m_detail, wrap,
                        y + headHeight);
    ty += detailSize.y + 8.0f * s;
    Shapes::WrappedText(dl, fonts.small, smallSize, ImVec2(left + pad, ty), Theme::kTextSoft, kept, wrap,
                        y + headHeight);
    y += headHeight + 16.0f * s;

    // The backups, newest first.
    const float rowHeight = 74.0f * s;
    const float buttonWidth = 150.0f * s;
    const float buttonHeight = 40.0f * s;
    for (const Row& row : m_rows) {
        if (y + rowHeight > layout.screen.Max.y - 140.0f * s) {
            break;  // the oldest that do not fit stay off screen
        }
        Shapes::Card(dl, ImVec2(left, y), ImVec2(left + width, y + rowHeight), Theme::kRounding * s,
                     Art::kRecoveryCard, s);
        const std::string head =
            "Backup " + std::to_string(row.number) + "  \xC2\xB7  " + DateText(row.madeUnixMs);
        const float textWidth = width - pad * 3.0f - buttonWidth;
        const float headSize = Shapes::FitSize(fonts.title, bodySize, head, textWidth);
        Shapes::Text(dl, fonts.title, headSize, ImVec2(left + pad, y + 12.0f * s), Theme::kText, head);
        const float progressSize = Shapes::FitSize(fonts.small, smallSize, row.progress, textWidth);
        Shapes::Text(dl, fonts.small, progressSize, ImVec2(left + pad, y + 42.0f * s),
                     row.good ? Theme::kTextSoft : Theme::kPinkDeep, row.progress);
        const ImVec2 bMin(left + width - pad - buttonWidth, y + (rowHeight - buttonHeight) * 0.5f);
        const std::string id = "##RecoveryScreen/restore/" + std::to_string(row.number);
        if (Button(id.c_str(), bMin, ImVec2(bMin.x + buttonWidth, bMin.y + buttonHeight),
                   row.good ? "Restore this one" : "Damaged", row.good, fonts, s)) {
            choice.restore = row.number;
        }
        y += rowHeight + 10.0f * s;
    }

    if (!m_problem.empty()) {
        Shapes::WrappedText(dl, fonts.small, smallSize, ImVec2(left + pad, y), Theme::kPinkDeep, m_problem,
                            wrap, layout.screen.Max.y - 90.0f * s);
    }
    const float quitWidth = 180.0f * s;
    const ImVec2 qMin(left + (width - quitWidth) * 0.5f, layout.screen.Max.y - 90.0f * s);
    if (Button("##RecoveryScreen/quit", qMin, ImVec2(qMin.x + quitWidth, qMin.y + 48.0f * s), "Quit", true,
               fonts, s)) {
        choice.quit = true;
    }
    ImGui::End();
    PushSelftestClicks(frame, windowId);
    return choice;
}

}  // namespace qv
