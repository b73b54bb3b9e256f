#include "progression/PersonRotation.h"

#include <algorithm>

#include "engine/World.h"

namespace qv {

namespace {
// Interface elements that keep a press from turning the model, and the render of the woman that allows it.
constexpr std::string_view kBlocking[] = {
    "Panel",         "BackgroundImage", "BabyGrowingButton", "EnergyEarnButtonAnimator",  "GiftImage",
    "RouletteImage", "DailyOpenButton", "Background",        "OpenRoomUpgradeModeButton",
};
constexpr std::string_view kAllowing = "RendRoomWomanOnlyPanel";
}  // namespace

void PersonRotation::Start() {
    if (model) {
        m_startRotation = model->transform.rotation;
        m_angle = m_startRotation.y;
    }
    m_lastX = world().GetInput().x;
    m_started = true;
}

void PersonRotation::ResetRotate() {
    m_isDragging = false;
    if (!m_started || !model) {
        return;
    }
    model->transform.rotation = m_startRotation;
    m_angle = m_startRotation.y;
}

bool PersonRotation::IsIgnored(std::string_view name) const {
    return std::find(IgnoreName.begin(), IgnoreName.end(), name) != IgnoreName.end();
}

bool PersonRotation::IsPressBlocked() const {
    const auto& under = world().GetInput().elementsUnderPointer;
    for (const std::string& name : under) {
        if (IsIgnored(name)) {
            return true;
        }
    }
    for (const std::string& name : under) {
        if (std::find(std::begin(kBlocking), std::end(kBlocking), name) != std::end(kBlocking)) {
            return true;
        }
        if (name == kAllowing) {
            return false;
        }
    }
    return true;  // nothing decided: the press is not on the woman
}

bool PersonRotation::IsPointerOverUIObject(std::string_view objectName) const {
    for (const std::string& name : world().GetInput().elementsUnderPointer) {
        if (name == objectName && !IsIgnored(name)) {
            return true;
        }
    }
    return false;
}

void PersonRotation::Update() {
    const Input& input = world().GetInput();
    if (!model || !model->active) {
        m_isDragging = false;
        m_lastX = input.x;
        return;
    }
    if (input.pointerDown && !IsPressBlocked()) {
        m_isDragging = true;
        m_lastX = input.x;
    }
    if (m_isDragging && input.pointerHeld) {
        const float delta = (input.x - m_lastX) * sensitivity;
        m_angle = std::clamp(m_angle - delta, clampMin, clampMax);
        model->transform.rotation = {0.0f, m_angle, 0.0f};
    }
    if (input.pointerUp) {
        m_isDragging = false;
    }
    m_lastX = input.x;
}

}  // namespace qv
