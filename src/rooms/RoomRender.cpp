/*
 * Moves the room camera between a close and a wide view position and publishes, as the camera
 * view's fill, how far along the way it stands. Bind has to run first, since the other methods use
 * the view pointers it stores. Jumps and glide steps alike go through Place, which keeps position
 * and fill in step.
 */
#include "rooms/RoomRender.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"
#include "rooms/RoomsViews.h"

namespace qv {

namespace {

float DistanceSquared(const Vec3& a, const Vec3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

}  // namespace

void RoomRender::Bind(ViewRegistry& views, Vec3 withChair, Vec3 withoutChair) {
    roomRenderCameraTr = &views.Get(RoomsViews::kRoomCamera);
    withChairViewTr = &views.Get(RoomsViews::kWithChairView);
    withoutChairViewTr = &views.Get(RoomsViews::kWithoutChairView);
    withChairViewTr->transform.position = withChair;
    withoutChairViewTr->transform.position = withoutChair;
    Place(withoutChair);
}

void RoomRender::Start() {
    // A wide screen shows more of the room: the wide view steps aside to keep the chair framed.
    if (!m_aspectApplied && aspect > 0.7f) {
        withChairViewTr->transform.position.x += 0.5f;
    }
    m_aspectApplied = true;
}

void RoomRender::Place(const Vec3& position) {
    roomRenderCameraTr->transform.position = position;
    // The blend: where the camera stands between the close view (0) and the wide view (1).
    const Vec3& close = withoutChairViewTr->transform.position;
    const Vec3& wide = withChairViewTr->transform.position;
    // Squared length is enough: dot / length projects the position onto the line from close to
    // wide. With close (0, 1.6, -3.2) and wide (0, 2.2, -5), length is 3.6; the midpoint gives dot
    // 1.8 and blend 0.5. Equal views would divide by zero, so they keep blend 0.
    const float length = DistanceSquared(close, wide);
    float blend = 0.0f;
    if (length > 0.0f) {
        const float dot = (position.x - close.x) * (wide.x - close.x) +
                          (position.y - close.y) * (wide.y - close.y) +
                          (position.z - close.z) * (wide.z - close.z);
        blend = std::clamp(dot / length, 0.0f, 1.0f);
    }
    roomRenderCameraTr->SetFill(blend);
}

void RoomRender::MoveToChairView(bool withChair) {
    m_targetWithChair = withChair;
    m_moving = true;
}

void RoomRender::ForceToFarView() {
    m_moving = false;
    m_targetWithChair = true;
    Place(withChairViewTr->transform.position);
}

void RoomRender::ForceToCloseView() {
    m_moving = false;
    m_targetWithChair = false;
    Place(withoutChairViewTr->transform.position);
}

void RoomRender::Update() {
    if (!m_moving) {
        return;
    }
    const Vec3 target = (m_targetWithChair ? withChairViewTr : withoutChairViewTr)->transform.position;
    const Vec3& current = roomRenderCameraTr->transform.position;
    if (DistanceSquared(current, target) <= kArrived) {
        m_moving = false;
        return;
    }
    // Each frame covers a share of the remaining distance, 0.2 of it at 0.02 s and speed 10, so
    // the glide slows near the target and needs kArrived to end. Lerp clamps the share to 1, so a
    // long frame cannot overshoot.
    Place(Lerp(current, target, world().Time().deltaTime * moveCameraSpeed));
}

}  // namespace qv
