#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include <span>
#include <vector>

namespace qv {

// A point or direction in the room, in metres: x to the right, y up, z out of the back wall towards the
// viewer.
struct Point3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;

    Point3 operator+(Point3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Point3 operator-(Point3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Point3 operator*(float s) const { return {x * s, y * s, z * s}; }
    static float Dot(Point3 a, Point3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Point3 Cross(Point3 a, Point3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Point3 Lerp(Point3 a, Point3 b, float t) { return a + (b - a) * t; }
    float Length() const;
    Point3 Normalized() const;
};

// A camera on the room: where it stands, where it looks, and the screen box it draws into.
struct RoomView {
    Point3 eye;
    Point3 right, up, forward;  // its axes
    ImVec2 center;              // of the screen box
    float focal = 1.0f;         // screen pixels per unit of x/depth
    ImRect clip;

    // Looking from `eye` at `target`; `fovY` (radians) spans the height of `box`.
    static RoomView Look(const ImRect& box, Point3 eye, Point3 target, float fovY);
    // Turning around `center` so a ball of `radius` fills `box`: `yaw` about the up axis, `pitch` from the
    // horizon (0) to straight down (90), both in degrees.
    static RoomView Orbit(const ImRect& box, Point3 center, float radius, float yawDeg, float pitchDeg);

    // The view-space depth of a point (distance along the line of sight).
    float Depth(Point3 p) const { return Point3::Dot(p - eye, forward); }
    ImVec2 Project(Point3 p) const;
};

// One piece of furniture (or the room's shell) as flat convex faces, drawn back to front from any camera
// with a light from the window's side, so the same pieces serve the room, the cells' icons and the turning
// preview. Points are placed through the model's placement (origin, scale, turn about the up axis).
class RoomModel {
public:
    struct Place {
        Point3 origin{};
        float scale = 1.0f;
        float yaw = 0.0f;  // radians
    };
    // Faces of a box, in the order Box() adds them.
    enum Side { kFront = 0, kBack, kLeft, kRight, kTop, kBottom };

    RoomModel() = default;
    explicit RoomModel(Place place) : m_place(place) {}

    // An axis-aligned box (in the model's own frame); returns the id of its first face (kFront), the other
    // sides follow in Side order.
    int Box(Point3 min, Point3 max, ImU32 color);
    // A flat convex polygon; a two-sided one is seen from behind too.
    int Polygon(std::span<const Point3> points, ImU32 color, bool twoSided = false);
    // A convex outline in the x-y plane pushed out from depth z0 to z1: front, back and sides. Returns the
    // id of its front face (at z1).
    int Prism(std::span<const ImVec2> outline, float z0, float z1, ImU32 color);
    // A convex outline in the x-z plane (x, z) raised from height y0 to y1; returns the id of its top face.
    int Slab(std::span<const ImVec2> outline, float y0, float y1, ImU32 color);
    // A round column standing on `base` along the up axis (or lying along z with `alongZ`); returns the id
    // of its far cap (the top, or the front).
    int Cylinder(Point3 base, float radius, float height, ImU32 color, int segments = 16,
                 bool alongZ = false);
    // A ball, drawn as a shaded disc.
    void Ball(Point3 center, float radius, ImU32 color);
    // A flat shape laid on face `face` (slightly in front of it), drawn right after it and only when it is.
    void Decal(int face, std::span<const Point3> points, ImU32 color);

    // Draws the faces facing `view`, far ones first; `alpha` fades the whole piece.
    void Draw(ImDrawList* dl, const RoomView& view, float alpha = 1.0f) const;

    // The bounds of every point so far (placed).
    Point3 Min() const { return m_min; }
    Point3 Max() const { return m_max; }
    bool Empty() const { return m_faces.empty() && m_balls.empty(); }
    int Faces() const { return static_cast<int>(m_faces.size()); }

private:
    struct Face {
        int first = 0, count = 0;  // in m_points
        ImU32 color = 0;
        int parent = -1;  // a decal's face
        bool twoSided = false;
        Point3 normal;
    };
    struct BallPart {
        Point3 center;
        float radius;
        ImU32 color;
    };

    Point3 Placed(Point3 p) const;
    // `inside` (placed) is a point inside the solid the face belongs to: its normal is turned away from it.
    // `outline` pushed along z (Prism) or y (Slab) from a0 to a1; returns the id of the face at a1.
    int Extrude(std::span<const ImVec2> outline, float a0, float a1, ImU32 color, bool alongY);
    int AddFace(std::span<const Point3> local, ImU32 color, bool twoSided, int parent, const Point3* inside);

    Place m_place;
    std::vector<Point3> m_points;
    std::vector<Face> m_faces;
    std::vector<BallPart> m_balls;
    Point3 m_min{1e9f, 1e9f, 1e9f};
    Point3 m_max{-1e9f, -1e9f, -1e9f};
};

}  // namespace qv
