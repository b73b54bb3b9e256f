/*
 * Builds solids out of flat convex faces and balls and paints them on an ImGui draw list by
 * sorting, with no depth buffer. The shape methods hand their corners to AddFace, which applies
 * the placement, stores the points in one shared array, grows the bounds and works out a normal.
 * Draw reads those lists through a RoomView, which turns placed points into depths and screen
 * positions. Face ids are indices in the order of adding, so a face has to exist before a decal
 * can be laid on it.
 */
#include "panels/RoomModel.h"

#include <algorithm>
#include <cmath>

#include "ArtColours.h"
#include "Theme.h"

namespace qv {

using Art = ArtColours::Scene;

namespace {

constexpr float kPi = 3.14159265358979f;
// The nearest depth that is drawn. It also bounds the divisor in Project.
constexpr float kNear = 0.05f;
// Light comes from the window: up, a little from the left and from the front.
const Point3 kLight = Point3{-0.45f, 0.78f, 0.5f}.Normalized();

// Scales the three colour channels and keeps alpha as it is. Factors above 1 brighten and are
// capped: at 1.04 a channel of 200 becomes 208, and one of 250 stops at 255.
ImU32 Shade(ImU32 color, float factor) {
    auto channel = [&](int shift) {
        const float c = static_cast<float>((color >> shift) & 0xFF) * factor;
        return static_cast<ImU32>(std::clamp(c, 0.0f, 255.0f) + 0.5f) << shift;
    };
    return channel(IM_COL32_R_SHIFT) | channel(IM_COL32_G_SHIFT) | channel(IM_COL32_B_SHIFT) |
           (color & IM_COL32_A_MASK);
}

float Lambert(Point3 normal) {
    return 0.7f + 0.38f * std::max(0.0f, Point3::Dot(normal, kLight));
}

}  // namespace

float Point3::Length() const {
    return std::sqrt(x * x + y * y + z * z);
}

Point3 Point3::Normalized() const {
    const float l = Length();
    // A vector too short to have a direction becomes zero instead of dividing by almost nothing;
    // Look relies on that.
    return l > 1e-6f ? Point3{x / l, y / l, z / l} : Point3{0.0f, 0.0f, 0.0f};
}

RoomView RoomView::Look(const ImRect& box, Point3 eye, Point3 target, float fovY) {
    RoomView v;
    v.eye = eye;
    v.forward = (target - eye).Normalized();
    v.right = Point3::Cross(v.forward, Point3{0.0f, 1.0f, 0.0f}).Normalized();
    // Normalized gives a length of either 1 or 0, so one half tells a usable axis from a vanished
    // one.
    if (v.right.Length() < 0.5f) {  // straight down: any right will do
        v.right = Point3{1.0f, 0.0f, 0.0f};
    }
    v.up = Point3::Cross(v.right, v.forward);
    v.center = box.GetCenter();
    // Half the box height over the tangent of half the angle: a box 200 high at 90 degrees gives
    // 100. The clamp keeps the half angle between 0 and a right angle, where the tangent is
    // positive and finite.
    v.focal = box.GetHeight() * 0.5f / std::tan(std::clamp(fovY, 0.05f, 3.0f) * 0.5f);
    v.clip = box;
    return v;
}

RoomView RoomView::Orbit(const ImRect& box, Point3 center, float radius, float yawDeg, float pitchDeg) {
    const float yaw = yawDeg * kPi / 180.0f;
    // Stopping short of 90 degrees keeps the line of sight off the up axis, so Look can still
    // derive its right axis from yaw.
    const float pitch = std::clamp(pitchDeg, -89.0f, 89.0f) * kPi / 180.0f;
    radius = std::max(radius, 0.01f);
    const float dist = radius * 3.4f;
    const Point3 dir{std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
    // The ball fills the shorter side of the box, less a little room for the edges' lines.
    const float half = std::min(box.GetWidth(), box.GetHeight()) * 0.5f - 2.0f;
    // The distance is a fixed multiple of the radius, so this angle is about 17.1 degrees for a
    // ball of any size. In a box of 100 by 100, half is 48 and the focal length comes to about
    // 156.
    const float angle = std::asin(std::min(0.99f, radius / dist));
    const float focal = half / std::tan(angle);
    // Look takes an angle over the box's height, while the focal length was fitted to the shorter
    // side. This converts it so that Look arrives at the same focal length again.
    const float fovY = 2.0f * std::atan(box.GetHeight() * 0.5f / focal);
    return Look(box, center + dir * dist, center, fovY);
}

ImVec2 RoomView::Project(Point3 p) const {
    const Point3 d = p - eye;
    // Draw skips faces that come nearer than this, but it does not test the corners of decals, so
    // the clamp keeps their division finite.
    const float z = std::max(kNear, Point3::Dot(d, forward));
    return ImVec2(center.x + Point3::Dot(d, right) / z * focal, center.y - Point3::Dot(d, up) / z * focal);
}

Point3 RoomModel::Placed(Point3 p) const {
    const float c = std::cos(m_place.yaw), s = std::sin(m_place.yaw);
    // Scale first, then the turn, then the origin, so the origin is not scaled. A yaw of 90
    // degrees takes +z to +x and +x to -z.
    const Point3 q = p * m_place.scale;
    return m_place.origin + Point3{q.x * c + q.z * s, q.y, -q.x * s + q.z * c};
}

// `local` is in the model's own frame, while `inside` must already be placed. Without `inside` the
// order of the points decides the normal, which points to the side from which they run
// counter-clockwise. An empty list still gets an id, and Draw skips it.
int RoomModel::AddFace(std::span<const Point3> local, ImU32 color, bool twoSided, int parent,
                       const Point3* inside) {
    Face f;
    f.first = static_cast<int>(m_points.size());
    f.count = static_cast<int>(local.size());
    f.color = color;
    f.parent = parent;
    f.twoSided = twoSided;
    Point3 centroid;
    for (const Point3& p : local) {
        const Point3 q = Placed(p);
        m_points.push_back(q);
        centroid = centroid + q;
        m_min = {std::min(m_min.x, q.x), std::min(m_min.y, q.y), std::min(m_min.z, q.z)};
        m_max = {std::max(m_max.x, q.x), std::max(m_max.y, q.y), std::max(m_max.z, q.z)};
    }
    centroid = centroid * (1.0f / static_cast<float>(std::max<size_t>(1, local.size())));
    // Newell's normal: sound for any planar polygon, whatever its first three points.
    Point3 n;
    // For (0,0,0), (1,0,0), (1,1,0) only the closing edge adds to z, (1 - 0) * (1 + 0) = 1, so the
    // normal is +z.
    for (int i = 0; i < f.count; ++i) {
        const Point3& a = m_points[f.first + i];
        const Point3& b = m_points[f.first + (i + 1) % f.count];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    f.normal = n.Normalized();
    // Only the normal is turned; the points keep their order. Solids can therefore list their
    // corners either way round.
    if (inside && Point3::Dot(f.normal, centroid - *inside) < 0.0f) {
        f.normal = f.normal * -1.0f;
    }
    m_faces.push_back(f);
    return static_cast<int>(m_faces.size()) - 1;
}

int RoomModel::Box(Point3 m, Point3 M, ImU32 color) {
    const Point3 inside = Placed((m + M) * 0.5f);
    const Point3 faces[6][4] = {
        {{m.x, m.y, M.z}, {M.x, m.y, M.z}, {M.x, M.y, M.z}, {m.x, M.y, M.z}},  // front
        {{M.x, m.y, m.z}, {m.x, m.y, m.z}, {m.x, M.y, m.z}, {M.x, M.y, m.z}},  // back
        {{m.x, m.y, m.z}, {m.x, m.y, M.z}, {m.x, M.y, M.z}, {m.x, M.y, m.z}},  // left
        {{M.x, m.y, M.z}, {M.x, m.y, m.z}, {M.x, M.y, m.z}, {M.x, M.y, M.z}},  // right
        {{m.x, M.y, M.z}, {M.x, M.y, M.z}, {M.x, M.y, m.z}, {m.x, M.y, m.z}},  // top
        {{m.x, m.y, m.z}, {M.x, m.y, m.z}, {M.x, m.y, M.z}, {m.x, m.y, M.z}},  // bottom
    };
    // The rows above must stay in Side order, because callers reach a side by adding its Side
    // value to this id.
    const int first = AddFace(faces[0], color, false, -1, &inside);
    for (int i = 1; i < 6; ++i) {
        AddFace(faces[i], color, false, -1, &inside);
    }
    return first;
}

int RoomModel::Polygon(std::span<const Point3> points, ImU32 color, bool twoSided) {
    return AddFace(points, color, twoSided, -1, nullptr);
}

int RoomModel::Prism(std::span<const ImVec2> outline, float z0, float z1, ImU32 color) {
    return Extrude(outline, z0, z1, color, false);
}

int RoomModel::Slab(std::span<const ImVec2> outline, float y0, float y1, ImU32 color) {
    return Extrude(outline, y0, y1, color, true);
}

// The cap at a1 gets the returned id, the cap at a0 the next one, and the sides follow in outline
// order. An outline of fewer than three points adds nothing and returns -1, which Decal ignores.
int RoomModel::Extrude(std::span<const ImVec2> outline, float a0, float a1, ImU32 color, bool alongY) {
    const int n = static_cast<int>(outline.size());
    if (n < 3) {
        return -1;
    }
    auto at = [&](ImVec2 p, float a) { return alongY ? Point3{p.x, a, p.y} : Point3{p.x, p.y, a}; };
    Point3 mid;
    for (const ImVec2& p : outline) {
        mid = mid + at(p, (a0 + a1) * 0.5f);
    }
    // The average of the corners lies inside a convex outline, which is what makes the normals
    // point outwards; a concave one could break that.
    const Point3 inside = Placed(mid * (1.0f / static_cast<float>(n)));
    std::vector<Point3> cap1, cap0;
    for (int i = 0; i < n; ++i) {
        cap1.push_back(at(outline[i], a1));
        cap0.push_back(at(outline[n - 1 - i], a0));
    }
    const int id = AddFace(cap1, color, false, -1, &inside);
    AddFace(cap0, color, false, -1, &inside);
    for (int i = 0; i < n; ++i) {
        const ImVec2 a = outline[i], b = outline[(i + 1) % n];
        const Point3 side[] = {at(a, a0), at(b, a0), at(b, a1), at(a, a1)};
        AddFace(side, color, false, -1, &inside);
    }
    return id;
}

// `base` is the centre of the near cap. Sides are added first, then the near cap, then the far
// one, so the returned id is the last: 17 for 16 segments in an empty model.
int RoomModel::Cylinder(Point3 base, float radius, float height, ImU32 color, int segments, bool alongZ) {
    segments = std::clamp(segments, 6, 40);
    auto at = [&](float angle, float h) {
        const float c = std::cos(angle) * radius, s = std::sin(angle) * radius;
        return alongZ ? Point3{base.x + c, base.y + s, base.z + h}
                      : Point3{base.x + c, base.y + h, base.z + s};
    };
    const Point3 inside =
        Placed(alongZ ? base + Point3{0, 0, height * 0.5f} : base + Point3{0, height * 0.5f, 0});
    std::vector<Point3> bottom, top;
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
        const Point3 side[] = {at(a0, 0.0f), at(a1, 0.0f), at(a1, height), at(a0, height)};
        AddFace(side, color, false, -1, &inside);
        bottom.push_back(at(a0, 0.0f));
        top.push_back(at(a0, height));
    }
    AddFace(bottom, color, false, -1, &inside);
    return AddFace(top, color, false, -1, &inside);
}

// A turn does not change a ball, so only its centre goes through the whole placement and its
// radius takes just the scale.
void RoomModel::Ball(Point3 center, float radius, ImU32 color) {
    const Point3 c = Placed(center);
    const float r = radius * m_place.scale;
    m_balls.push_back({c, r, color});
    m_min = {std::min(m_min.x, c.x - r), std::min(m_min.y, c.y - r), std::min(m_min.z, c.z - r)};
    m_max = {std::max(m_max.x, c.x + r), std::max(m_max.y, c.y + r), std::max(m_max.z, c.z + r)};
}

void RoomModel::Decal(int face, std::span<const Point3> points, ImU32 color) {
    if (face < 0 || face >= static_cast<int>(m_faces.size())) {
        return;
    }
    // A copy, not a reference: AddFace appends to m_faces and may move its storage.
    const Face parent = m_faces[face];
    const int id = AddFace(points, color, parent.twoSided, face, nullptr);
    // Taking the parent's normal gives the decal the same light as its face, whatever the order of
    // its points.
    m_faces[id].normal = parent.normal;
}

void RoomModel::Draw(ImDrawList* dl, const RoomView& view, float alpha) const {
    struct Item {
        float depth;
        int index;  // a face, or ~ball
    };
    std::vector<Item> items;
    // Decals are grouped under their face and never sorted by depth, as they lie in its plane and
    // would tie with it. Only one level is followed, so the parent has to be an ordinary face.
    std::vector<std::vector<int>> decals(m_faces.size());
    for (int i = 0; i < static_cast<int>(m_faces.size()); ++i) {
        const Face& f = m_faces[i];
        if (f.parent >= 0) {
            decals[f.parent].push_back(i);
            continue;
        }
        float depth = 0.0f;
        bool behind = false;
        Point3 centroid;
        for (int k = 0; k < f.count; ++k) {
            const Point3& p = m_points[f.first + k];
            const float d = view.Depth(p);
            // Faces are not cut at the near plane: one corner too close drops the whole face.
            behind = behind || d < kNear;
            depth += d;
            centroid = centroid + p;
        }
        if (behind || f.count < 3) {
            continue;
        }
        centroid = centroid * (1.0f / static_cast<float>(f.count));
        if (!f.twoSided && Point3::Dot(f.normal, centroid - view.eye) >= 0.0f) {
            continue;  // its back is towards the camera
        }
        // The mean depth of the corners stands for the whole face, so large faces that pass close
        // to small ones can sort wrongly; splitting them makes the order finer.
        items.push_back({depth / static_cast<float>(f.count), i});
    }
    for (int i = 0; i < static_cast<int>(m_balls.size()); ++i) {
        const float d = view.Depth(m_balls[i].center);
        if (d > kNear + m_balls[i].radius) {
            // The complement is negative even for ball 0 (~0 is -1), so the sign alone tells balls
            // from faces.
            items.push_back({d, ~i});
        }
    }
    // Stable, so items of equal depth keep the order in which they were added, with faces before
    // balls.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.depth > b.depth; });

    std::vector<ImVec2> screen;
    const ImDrawListFlags flags = dl->Flags;
    auto drawFace = [&](const Face& f, bool outline) {
        screen.clear();
        ImVec2 lo(1e9f, 1e9f), hi(-1e9f, -1e9f);
        for (int k = 0; k < f.count; ++k) {
            const ImVec2 p = view.Project(m_points[f.first + k]);
            screen.push_back(p);
            lo = ImVec2(std::min(lo.x, p.x), std::min(lo.y, p.y));
            hi = ImVec2(std::max(hi.x, p.x), std::max(hi.y, p.y));
        }
        const float extent = std::max(hi.x - lo.x, hi.y - lo.y);
        if (extent < 0.5f) {
            return;  // smaller than a pixel
        }
        Point3 n = f.normal;
        // Seen from behind, a two-sided face is lit by the normal of the side that shows.
        if (f.twoSided && Point3::Dot(n, m_points[f.first] - view.eye) > 0.0f) {
            n = n * -1.0f;
        }
        const ImU32 fill = Theme::Fade(Shade(f.color, Lambert(n)), alpha);
        // Specks need no soft edge: it would only double their vertices.
        if (extent < 6.0f) {
            dl->Flags &= ~ImDrawListFlags_AntiAliasedFill;
        }
        dl->AddConvexPolyFilled(screen.data(), f.count, fill);
        // Puts back the flags the draw list came with before anything else is drawn.
        dl->Flags = flags;
        // The edges of a face big enough to show them, unless it is seen edge-on (its mitred corners would
        // spike out of it).
        if (outline && extent >= 5.0f &&
            std::abs(Point3::Dot(n, (m_points[f.first] - view.eye).Normalized())) > 0.08f) {
            // The 0.08 above leaves out faces within about 4.6 degrees of edge-on.
            dl->AddPolyline(screen.data(), f.count, Theme::Fade(Shade(f.color, 0.72f), alpha * 0.8f),
                            ImDrawFlags_Closed, 1.0f);
        }
    };
    for (const Item& item : items) {
        if (item.index < 0) {
            const BallPart& b = m_balls[~item.index];
            const ImVec2 c = view.Project(b.center);
            // A radius of 0.1 at depth 2 with a focal length of 300 gives 15 pixels.
            const float r = b.radius * view.focal / std::max(kNear, item.depth);
            dl->AddCircleFilled(c, r, Theme::Fade(Shade(b.color, 0.86f), alpha));
            // The shift is about 0.17 r along the diagonal, and 0.17 + 0.82 stays just under 1, so
            // the lighter disc keeps within the dark one and leaves a rim at the lower right.
            dl->AddCircleFilled(ImVec2(c.x - r * 0.12f, c.y - r * 0.12f), r * 0.82f,
                                Theme::Fade(Shade(b.color, 1.04f), alpha));
            dl->AddCircleFilled(ImVec2(c.x - r * 0.38f, c.y - r * 0.38f), r * 0.22f,
                                Theme::Fade(Art::kRoomHighlight, alpha));
            continue;
        }
        drawFace(m_faces[item.index], true);
        // Decals follow their face at once, in the order they were added, so later ones cover
        // earlier ones and nearer items still cover them all.
        for (int d : decals[item.index]) {
            drawFace(m_faces[d], false);
        }
    }
}

}  // namespace qv
