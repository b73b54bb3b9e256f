#pragma once

#include "engine/Behaviour.h"
#include "engine/View.h"
#include "engine/ViewRegistry.h"

// A front end reads RoomsViews::kRoomCamera every frame: its position, and in `fill` the blend from the close
// view (0) to the wide view with the chair (1).

namespace qv {

// The room camera: it glides between the close view and the wider view that frames the child's chair.
class RoomRender : public Behaviour {
public:
    static constexpr float kArrived = 0.001f;  // squared distance at which a glide ends

    View* roomRenderCameraTr = nullptr;
    View* withChairViewTr = nullptr;
    View* withoutChairViewTr = nullptr;
    float moveCameraSpeed = 10.0f;
    // The screen's aspect ratio (width / height); above 0.7 the wide view moves 0.5 further along x.
    float aspect = 0.5625f;

    void Bind(ViewRegistry& views, Vec3 withChair, Vec3 withoutChair);

    // Glides to the view with chair (true) or the close view (false); a running glide is replaced.
    void MoveToChairView(bool withChair);
    void ForceToFarView();
    void ForceToCloseView();
    bool IsMoving() const { return m_moving; }
    // The view the camera is on or gliding to.
    bool TargetIsWithChair() const { return m_targetWithChair; }

    void Start() override;
    void Update() override;

private:
    void Place(const Vec3& position);

    bool m_moving = false;
    bool m_targetWithChair = false;
    bool m_aspectApplied = false;
};

}  // namespace qv
