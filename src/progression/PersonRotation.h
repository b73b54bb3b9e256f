#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/View.h"

namespace qv {

// Turns the person's model about the vertical axis while the player drags across it; presses that start on
// the interface do not turn it.
class PersonRotation : public Behaviour {
public:
    // Scene settings.
    float sensitivity = 1.0f;
    float clampMin = -180.0f;
    float clampMax = 180.0f;
    // Elements that always keep a press from turning the model and that IsPointerOverUIObject does not count.
    std::vector<std::string> IgnoreName;

    View* model = nullptr;

    void Start() override;
    void Update() override;
    // Back to the start rotation, no drag.
    void ResetRotate();
    // Whether an element of this name is under the pointer (elements of IgnoreName not counted).
    bool IsPointerOverUIObject(std::string_view objectName) const;
    // Whether a press at the pointer may not start a drag.
    bool IsPressBlocked() const;

    bool IsDragging() const { return m_isDragging; }
    float Angle() const { return m_angle; }

private:
    bool IsIgnored(std::string_view name) const;

    Vec3 m_startRotation;
    float m_angle = 0.0f;
    float m_lastX = 0.0f;
    bool m_isDragging = false;
    bool m_started = false;
};

}  // namespace qv
