#pragma once

#include "engine/Behaviour.h"
#include "engine/View.h"
#include "engine/ViewRegistry.h"

// A front end reads RoomsViews::kRig for the previewed category: `active` while it previews, and in
// `transform.rotation` the vertical (x) and horizontal (y) angles in degrees to look at the variant from.

namespace qv {

// One category's preview rig: a camera orbiting the previewed variant, turned by dragging.
class OrbitalCameraHolder : public Behaviour {
public:
    static constexpr float kStartAngle = 20.0f;
    static constexpr float kMinVertical = 0.0f;
    static constexpr float kMaxVertical = 75.0f;

    int category = 0;
    View* orbitalCenterTr = nullptr;
    bool isRestrictedRotationY = false;
    float fromToRestrictionX = -180.0f;  // lower limit of the horizontal angle
    float fromToRestrictionY = 180.0f;   // upper limit
    float _totalVerical = 0.0f;
    float _totalHorizontal = 0.0f;
    float _sens = 5.0f;

    void Bind(ViewRegistry& views, int category);

    // Becomes the active rig with its pivot at the start angles.
    void Enable();
    // Lets the preview go.
    void Disable();
    bool IsEnabled() const { return m_enabled; }
    // Turns by a drag speed (pixels per frame) over `dt` seconds.
    void Rotate(float dragX, float dragY, float dt);

private:
    void Publish();
    bool m_enabled = false;
};

}  // namespace qv
