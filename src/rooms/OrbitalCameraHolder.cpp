#include "rooms/OrbitalCameraHolder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "rooms/RoomsViews.h"

namespace qv {

void OrbitalCameraHolder::Bind(ViewRegistry& views, int c) {
    category = c;
    orbitalCenterTr = &views.Get(fmt::format(fmt::runtime(RoomsViews::kRig), c));
    orbitalCenterTr->SetActive(false);
}

void OrbitalCameraHolder::Publish() {
    orbitalCenterTr->transform.rotation = {_totalVerical, _totalHorizontal, 0.0f};
    orbitalCenterTr->SetActive(m_enabled);
}

void OrbitalCameraHolder::Enable() {
    _totalVerical = kStartAngle;
    _totalHorizontal = kStartAngle;
    if (isRestrictedRotationY) {
        _totalHorizontal = std::clamp(_totalHorizontal, fromToRestrictionX, fromToRestrictionY);
    }
    m_enabled = true;
    Publish();
}

void OrbitalCameraHolder::Disable() {
    m_enabled = false;
    Publish();
}

void OrbitalCameraHolder::Rotate(float dragX, float dragY, float dt) {
    if (!m_enabled || !std::isfinite(dragX) || !std::isfinite(dragY) || !std::isfinite(dt)) {
        return;
    }
    const float dx = dragX * _sens;
    const float dy = dragY * _sens;
    float horizontal = _totalHorizontal + dx * dt;
    if (isRestrictedRotationY) {
        horizontal = std::clamp(horizontal, fromToRestrictionX, fromToRestrictionY);
    }
    // Whole turns are folded away so the angle stays small however long the player spins.
    if (!isRestrictedRotationY) {
        horizontal = std::remainder(horizontal, 360.0f);
    }
    _totalHorizontal = horizontal;
    _totalVerical = std::clamp(_totalVerical - dy * dt, kMinVertical, kMaxVertical);
    Publish();
}

}  // namespace qv
