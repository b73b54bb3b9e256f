/*
 * Builds a child's room and its furniture as small 3D models from boxes, balls, prisms and flat
 * decals, and draws them into an ImGui draw list. A variant index picks a Style, and Build hands
 * that style to the function of the piece's category, which adds solids and lays the style's print
 * on their faces. Item frames a single piece by its bounds, while Room draws the shell, the
 * window's light, the pieces, the children and the lamp one after another. Each of these is a
 * separate model drawn over the earlier ones, so the drawing order in Room decides what covers
 * what. Colours, prints and shapes come from the tables and constants here, so the same inputs
 * build the same model.
 */
#include "panels/RoomGlyphs.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "ArtColours.h"
#include "Theme.h"

namespace qv {

using Art = ArtColours::Scene;

namespace {

constexpr float kPi = 3.14159265358979f;

// The room, in metres: the back wall at z = 0, the floor at y = 0.
constexpr float kRoomHalfWidth = 2.0f;
constexpr float kRoomDepth = 3.2f;
// The lamp's cord starts at this height too, so it stays attached to the top of the walls if the
// value changes.
constexpr float kRoomHeight = 2.6f;

// Stripes, Bands, Checks and Zigzag have their own branch in Lay. The other motifs share its
// default branch, where a value that is not handled would come out as leaves.
enum class Pattern { Plain, Stripes, Bands, Dots, Stars, Checks, Zigzag, Leaves, Hearts };

// The look of a style: the palette named by its title, a pattern and one of three forms.
struct Style {
    // As a rule `main` colours the body or wood, `second` the cloth or inner field, and `accent`
    // the knobs, trims and small parts. The inks of the prints are mixed from `main` and `second`.
    ImU32 main, second, accent;
    Pattern pattern;
    int form;    // 0…2: the shape of the piece
    int detail;  // 0…1: a smaller difference in the shape
};

// Opaque on purpose: fading is done when the models are drawn. The parts must lie in 0…255, since
// they are packed as they are.
constexpr ImU32 Rgb(int r, int g, int b) {
    return IM_COL32(r, g, b, 255);
}

// By variant index, as the style titles go: azure, berry, caramel, forest, grotto, lavender, lemon, lollipop,
// marine, marshmallow, meringues, snowy, starry, sweet, tender.
constexpr Style kStyles[RoomGlyphs::kVariants] = {
    {Rgb(104, 168, 232), Rgb(208, 232, 252), Rgb(255, 255, 255), Pattern::Dots, 0, 0},
    {Rgb(198, 58, 108), Rgb(252, 196, 214), Rgb(118, 188, 92), Pattern::Dots, 1, 0},
    {Rgb(196, 136, 78), Rgb(246, 216, 172), Rgb(132, 84, 48), Pattern::Stripes, 2, 0},
    {Rgb(78, 148, 92), Rgb(204, 232, 184), Rgb(140, 98, 60), Pattern::Leaves, 0, 1},
    {Rgb(88, 118, 130), Rgb(172, 204, 204), Rgb(232, 200, 120), Pattern::Checks, 1, 1},
    {Rgb(168, 138, 220), Rgb(232, 222, 252), Rgb(255, 255, 255), Pattern::Dots, 2, 1},
    {Rgb(248, 212, 70), Rgb(255, 246, 192), Rgb(118, 178, 78), Pattern::Stripes, 0, 0},
    {Rgb(240, 88, 150), Rgb(255, 222, 118), Rgb(118, 200, 232), Pattern::Zigzag, 1, 1},
    {Rgb(40, 78, 150), Rgb(240, 244, 255), Rgb(228, 70, 70), Pattern::Bands, 2, 0},
    {Rgb(250, 198, 214), Rgb(255, 250, 246), Rgb(198, 168, 230), Pattern::Hearts, 0, 1},
    {Rgb(244, 232, 210), Rgb(255, 255, 255), Rgb(238, 168, 168), Pattern::Zigzag, 1, 0},
    {Rgb(222, 238, 250), Rgb(255, 255, 255), Rgb(118, 168, 220), Pattern::Stars, 2, 1},
    {Rgb(50, 52, 112), Rgb(92, 92, 172), Rgb(255, 220, 92), Pattern::Stars, 0, 0},
    {Rgb(255, 148, 180), Rgb(255, 230, 240), Rgb(160, 108, 80), Pattern::Hearts, 1, 0},
    {Rgb(248, 208, 188), Rgb(255, 242, 232), Rgb(218, 158, 148), Pattern::Plain, 2, 1},
};
// The room's own plain pieces: white wood and a warm cream.
constexpr Style kPlain{Rgb(236, 228, 220), Rgb(252, 248, 242), Rgb(200, 186, 172), Pattern::Plain, 0, 0};

// The room's first wallpaper, up while no wallpaper of the catalogue is chosen.
constexpr Style kStartPaper{
    Rgb(250, 236, 222), Rgb(255, 248, 240), Rgb(236, 200, 196), Pattern::Stripes, 0, 0};

// Any index outside the table, and so the -1 of "nothing chosen", gives the plain style. Callers
// may index with what they have, and the reference stays valid because both sources are static.
const Style& StyleOf(int variant) {
    return variant >= 0 && variant < RoomGlyphs::kVariants ? kStyles[variant] : kPlain;
}

ImU32 Lighter(ImU32 c, float t) {
    return Theme::Mix(c, IM_COL32_WHITE, t);
}
// Mixes towards a dark violet and not towards black, so shaded wood and cloth keep some colour.
ImU32 Darker(ImU32 c, float t) {
    return Theme::Mix(c, Rgb(40, 30, 50), t);
}

using M = RoomModel;

// A rectangle of a face in metres: o + ux·x + vy·y for x in [0, w], y in [0, h].
struct Panel3 {
    // The model's index of the face that decals from this panel are attached to. It has to be the
    // face the panel's origin lies on, as returned when the solid was added.
    int face;
    // `o` is the panel's lower left corner as the viewer sees it. `ux` and `vy` have length one,
    // so x and y are true metres, and their cross product points out of the face towards the
    // viewer.
    Point3 o, ux, vy;
    float w, h;
    // Nothing is clamped here: a point beyond `w` or `h` lands outside the face, so the callers
    // keep their shapes within it.
    Point3 At(float x, float y) const { return o + ux * x + vy * y; }
    // The arguments are two corners in this panel's coordinates, not margins. On the 1.8 × 1.2
    // rug, Inset(0.16, 0.16, 1.64, 1.04) gives a panel of 1.48 × 0.88. The default -2 for `onFace`
    // keeps the present face.
    Panel3 Inset(float x0, float y0, float x1, float y1, int onFace = -2) const {
        return {onFace == -2 ? face : onFace, At(x0, y0), ux, vy, x1 - x0, y1 - y0};
    }
};

// The faces of a box added by RoomModel::Box, as panels.
Panel3 FrontOf(int first, Point3 lo, Point3 hi) {
    // `first` is what Box returned, and `lo` and `hi` must be the corners given to that same Box,
    // or the print would float off the solid.
    return {first + RoomModel::kFront, {lo.x, lo.y, hi.z}, {1, 0, 0}, {0, 1, 0}, hi.x - lo.x, hi.y - lo.y};
}
Panel3 TopOf(int first, Point3 lo, Point3 hi) {
    // The origin is the front left corner and y runs towards the back, so y = 0 is the edge
    // nearest to the viewer.
    return {first + RoomModel::kTop, {lo.x, hi.y, hi.z}, {1, 0, 0}, {0, 0, -1}, hi.x - lo.x, hi.z - lo.z};
}

// The corners go counter-clockwise as seen from the front of the panel, the same way round as Disc
// and the outlines from Arch and Ellipse.
void Rect(M& m, const Panel3& p, float x0, float y0, float x1, float y1, ImU32 color) {
    const Point3 pts[] = {p.At(x0, y0), p.At(x1, y0), p.At(x1, y1), p.At(x0, y1)};
    m.Decal(p.face, pts, color);
}

// An ellipse as a polygon, turned by `angle` radians about its own centre. Ten corners are enough
// for small motifs; the large fields pass 20 or 28 so that their edge looks round.
void Disc(M& m, const Panel3& p, float x, float y, float rx, float ry, ImU32 color, float angle = 0.0f,
          int segments = 10) {
    std::vector<Point3> pts;
    const float c = std::cos(angle), s = std::sin(angle);
    for (int i = 0; i < segments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const float dx = std::cos(a) * rx, dy = std::sin(a) * ry;
        pts.push_back(p.At(x + dx * c - dy * s, y + dx * s + dy * c));
    }
    m.Decal(p.face, pts, color);
}

void Tri(M& m, const Panel3& p, ImVec2 a, ImVec2 b, ImVec2 c, ImU32 color) {
    const Point3 pts[] = {p.At(a.x, a.y), p.At(b.x, b.y), p.At(c.x, c.y)};
    m.Decal(p.face, pts, color);
}

// A star's outline is concave, so it is laid as six convex decals: five points and the pentagon
// between them. The first point stands straight up, and the notches lie at 0.45 of the radius.
void Star(M& m, const Panel3& p, float x, float y, float r, ImU32 color) {
    ImVec2 outer[5], inner[5];
    for (int i = 0; i < 5; ++i) {
        const float a = kPi * 0.5f + 2.0f * kPi * static_cast<float>(i) / 5.0f;
        const float b = a + kPi / 5.0f;
        outer[i] = ImVec2(x + std::cos(a) * r, y + std::sin(a) * r);
        inner[i] = ImVec2(x + std::cos(b) * r * 0.45f, y + std::sin(b) * r * 0.45f);
    }
    std::vector<Point3> core;
    for (int i = 0; i < 5; ++i) {
        core.push_back(p.At(inner[i].x, inner[i].y));
        // Point i lies between notch i - 1 and notch i; adding 4 modulo 5 makes the notch before
        // the first one the last.
        Tri(m, p, inner[(i + 4) % 5], outer[i], inner[i], color);
    }
    m.Decal(p.face, core, color);
}

// Two discs and a triangle, each convex. The whole reaches 0.95 r to the sides and down, and 0.7 r
// up.
void Heart(M& m, const Panel3& p, float x, float y, float r, ImU32 color) {
    Disc(m, p, x - r * 0.45f, y + r * 0.2f, r * 0.5f, r * 0.5f, color);
    Disc(m, p, x + r * 0.45f, y + r * 0.2f, r * 0.5f, r * 0.5f, color);
    Tri(m, p, ImVec2(x - r * 0.93f, y + r * 0.05f), ImVec2(x, y - r * 0.95f),
        ImVec2(x + r * 0.93f, y + r * 0.05f), color);
}

// The style's pattern over a panel, motifs `cell` metres apart. With `oval`, only motifs inside the ellipse
// the panel's rectangle holds are laid (round rugs, the toy's body).
void Lay(M& m, const Panel3& p, Pattern pattern, ImU32 ink, float cell, bool oval = false) {
    // A panel without area is left out before the divisions below; small insets can shrink to
    // nothing.
    if (pattern == Pattern::Plain || p.w <= 0.0f || p.h <= 0.0f) {
        return;
    }
    // A lower bound of 3 cm keeps the number of motifs down. The shelf boards ask for 2 cm and get
    // 3.
    cell = std::max(cell, 0.03f);
    // Tells whether a motif of reach `r` around (x, y) stays within the panel, and with `oval`
    // whether its centre lies in the ellipse made smaller by `r`. The rectangle test comes first,
    // so `r` is at most half of either side when the ellipse is worked out.
    auto inside = [&](float x, float y, float r) {
        if (x - r < 0.0f || y - r < 0.0f || x + r > p.w || y + r > p.h) {
            return false;
        }
        if (!oval) {
            return true;
        }
        const float dx = (x - p.w * 0.5f) / (p.w * 0.5f - r), dy = (y - p.h * 0.5f) / (p.h * 0.5f - r);
        return dx * dx + dy * dy <= 1.0f;
    };
    // The count is rounded down and the cells are then stretched to fill the panel. A 1.48 × 0.88
    // field with a 0.2 cell gets 7 columns of about 0.211 and 4 rows of 0.22, so no part cell is
    // left at the edge.
    const int cols = std::max(1, static_cast<int>(p.w / cell));
    const int rows = std::max(1, static_cast<int>(p.h / cell));
    const float cw = p.w / static_cast<float>(cols), ch = p.h / static_cast<float>(rows);
    switch (pattern) {
        case Pattern::Stripes:
            for (int i = 0; i < cols; ++i) {
                // A stripe takes the middle 40% of its column, from 0.3 to 0.7.
                const float x0 = (static_cast<float>(i) + 0.3f) * cw;
                if (!oval) {
                    Rect(m, p, x0, 0.0f, x0 + cw * 0.4f, p.h, ink);
                } else if (inside(x0 + cw * 0.2f, p.h * 0.5f, cw * 0.2f)) {
                    // On a round piece a full-height stripe would stick out past the edge, so only
                    // the middle 40% of the height is drawn, and only for columns whose centre
                    // passes the test.
                    Rect(m, p, x0, p.h * 0.3f, x0 + cw * 0.4f, p.h * 0.7f, ink);
                }
            }
            break;
        case Pattern::Bands:
            for (int j = 0; j < rows; ++j) {
                const float y0 = (static_cast<float>(j) + 0.3f) * ch;
                if (!oval) {
                    Rect(m, p, 0.0f, y0, p.w, y0 + ch * 0.35f, ink);
                } else if (inside(p.w * 0.5f, y0 + ch * 0.17f, ch * 0.17f)) {
                    // The same shortening as for stripes, along the width: a band runs from 0.3 to
                    // 0.7 of it.
                    Rect(m, p, p.w * 0.3f, y0, p.w * 0.7f, y0 + ch * 0.35f, ink);
                }
            }
            break;
        case Pattern::Checks:
            for (int j = 0; j < rows; ++j) {
                // Starting at the row's parity and stepping by two gives the chessboard. Each
                // check fills 90% of its cell, which leaves a thin gap at the corners.
                for (int i = (j % 2); i < cols; i += 2) {
                    const float x = (static_cast<float>(i) + 0.5f) * cw,
                                y = (static_cast<float>(j) + 0.5f) * ch;
                    if (inside(x, y, std::min(cw, ch) * 0.45f)) {
                        Rect(m, p, x - cw * 0.45f, y - ch * 0.45f, x + cw * 0.45f, y + ch * 0.45f, ink);
                    }
                }
            }
            break;
        case Pattern::Zigzag:
            for (int j = 0; j < rows; ++j) {
                // The line swings by `a` to either side of the row's middle and is `t` thick. Each
                // cell holds one rising and one falling piece that meet at `x1`, and the ends
                // match the next cell, so the row reads as one line.
                const float y = (static_cast<float>(j) + 0.5f) * ch, a = ch * 0.22f, t = ch * 0.12f;
                for (int i = 0; i < cols; ++i) {
                    const float x0 = static_cast<float>(i) * cw, x1 = x0 + cw * 0.5f, x2 = x0 + cw;
                    if (!inside(x1, y, cw * 0.5f)) {
                        continue;
                    }
                    const Point3 up[] = {p.At(x0, y - a), p.At(x1, y + a), p.At(x1, y + a + t),
                                         p.At(x0, y - a + t)};
                    const Point3 down[] = {p.At(x1, y + a), p.At(x2, y - a), p.At(x2, y - a + t),
                                           p.At(x1, y + a + t)};
                    m.Decal(p.face, up, ink);
                    m.Decal(p.face, down, ink);
                }
            }
            break;
        default:
            for (int j = 0; j < rows; ++j) {
                for (int i = 0; i < cols; ++i) {
                    // Every other row shifted by half a cell, like a printed fabric.
                    const float shift = (j % 2) ? 0.5f : 0.0f;
                    // Centres lie at 0.25 of a cell in even rows and at 0.5 in odd ones, so the
                    // actual offset between rows is a quarter of a cell.
                    const float x = (static_cast<float>(i) + 0.25f + shift * 0.5f) * cw;
                    const float y = (static_cast<float>(j) + 0.5f) * ch;
                    // Taken from the shorter side of the cell, so motifs stay round and clear of
                    // each other when the stretched cells are not square.
                    const float r = std::min(cw, ch) * 0.22f;
                    if (!inside(x, y, r)) {
                        continue;
                    }
                    if (pattern == Pattern::Dots) {
                        Disc(m, p, x, y, r, r, ink);
                    } else if (pattern == Pattern::Stars) {
                        Star(m, p, x, y, r * 1.3f, ink);
                    } else if (pattern == Pattern::Hearts) {
                        Heart(m, p, x, y, r * 1.1f, ink);
                    } else {  // leaves, turned every other way
                        // A leaf is a slim ellipse turned by 0.7 radians, about 40 degrees, to one
                        // side or the other by the parity of column plus row.
                        Disc(m, p, x, y, r * 1.3f, r * 0.55f, ink, (i + j) % 2 ? 0.7f : -0.7f, 8);
                    }
                }
            }
            break;
    }
}

// The ink of the pattern on a face of the main colour, and on a face of the second colour.
ImU32 InkOnMain(const Style& s) {
    // A tint between the style's own two colours, so the print stands out from the face without
    // bringing in a third colour.
    return Theme::Mix(s.main, s.second, 0.6f);
}
ImU32 InkOnSecond(const Style& s) {
    return Theme::Mix(s.second, s.main, 0.55f);
}

// The points run counter-clockwise: the two bottom corners, then the curve from right to left. The
// straight sides end at 45% of the height, so an arch from 0.18 to 1.05 has its shoulders at about
// 0.57.
std::vector<ImVec2> Arch(float x0, float x1, float y0, float y1, int segments = 12) {
    // A rectangle from y0 with a half-ellipse on top reaching y1.
    std::vector<ImVec2> pts;
    const float cx = (x0 + x1) * 0.5f, rx = (x1 - x0) * 0.5f;
    const float shoulder = y0 + (y1 - y0) * 0.45f;
    pts.push_back(ImVec2(x0, y0));
    pts.push_back(ImVec2(x1, y0));
    for (int i = 0; i <= segments; ++i) {
        const float a = kPi * static_cast<float>(i) / static_cast<float>(segments);
        pts.push_back(ImVec2(cx + std::cos(a) * rx, shoulder + std::sin(a) * (y1 - shoulder)));
    }
    return pts;
}

// Goes counter-clockwise from angle zero without repeating the first point. Also used lying down:
// Carpet hands the result to Slab, where the second coordinate runs along the floor.
std::vector<ImVec2> Ellipse(float cx, float cy, float rx, float ry, int segments = 20, float angle = 0.0f) {
    std::vector<ImVec2> pts;
    const float c = std::cos(angle), s = std::sin(angle);
    for (int i = 0; i < segments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const float x = std::cos(a) * rx, y = std::sin(a) * ry;
        pts.push_back(ImVec2(cx + x * c - y * s, cy + x * s + y * c));
    }
    return pts;
}

// --- The pieces. Each stands on the floor (or hangs on the wall) at its own origin, facing +z. ---

void Bed(M& m, const Style& s) {
    // Form 0 is a cot, form 1 a low bed with rounded boards, and form 2 that low bed with a
    // canopy. Mattress, blanket and pillow are the same for all three, and the blanket's top at
    // 0.47 is the height Room seats a child at.
    const ImU32 wood = s.main, sheet = s.second;
    const float top = s.form == 0 ? 0.95f : 0.5f;
    // The mattress, the blanket with its print and the pillow.
    m.Box({-0.6f, 0.3f, 0.06f}, {0.6f, 0.42f, 0.64f}, Rgb(252, 252, 250));
    // The blanket begins at z 0.26, just in front of the pillow, which ends at 0.25.
    const Point3 bm{-0.6f, 0.42f, 0.26f}, bM{0.6f, 0.47f, 0.66f};
    const int blanket = m.Box(bm, bM, sheet);
    Lay(m, TopOf(blanket, bm, bM), s.pattern, InkOnSecond(s), 0.14f);
    // The blanket's front edge is only 5 cm high, too low for motifs, so any print becomes a
    // single band there and a plain style stays plain.
    Lay(m, FrontOf(blanket, bm, bM), s.pattern == Pattern::Plain ? Pattern::Plain : Pattern::Bands,
        InkOnSecond(s), 0.05f);
    m.Box({-0.38f, 0.42f, 0.08f}, {0.38f, 0.53f, 0.25f}, Lighter(sheet, 0.6f));
    if (s.form == 0) {
        // A cot: corner posts, rails and bars in front.
        for (float x : {-0.65f, 0.58f}) {
            for (float z : {0.0f, 0.63f}) {
                m.Box({x, 0.0f, z}, {x + 0.07f, top, z + 0.07f}, wood);
                if (s.detail) {
                    m.Ball({x + 0.035f, top + 0.04f, z + 0.035f}, 0.045f, s.accent);
                }
            }
        }
        m.Box({-0.58f, top - 0.08f, 0.64f}, {0.58f, top - 0.02f, 0.69f}, wood);
        m.Box({-0.58f, 0.22f, 0.64f}, {0.58f, 0.3f, 0.69f}, wood);
        // Nine bars at 12.5 cm steps, from x -0.5 to 0.5, filling the space between the lower and
        // the upper rail.
        for (int i = 0; i < 9; ++i) {
            const float x = -0.5f + static_cast<float>(i) * 0.125f;
            m.Box({x, 0.3f, 0.65f}, {x + 0.03f, top - 0.08f, 0.68f}, Lighter(wood, 0.15f));
        }
        const Point3 hm{-0.58f, 0.22f, 0.01f}, hM{0.58f, top - 0.02f, 0.05f};
        const int head = m.Box(hm, hM, wood);
        Lay(m, FrontOf(head, hm, hM), s.pattern, InkOnMain(s), 0.16f);
        for (float x : {-0.65f, 0.58f}) {
            m.Box({x, 0.55f, 0.07f}, {x + 0.07f, 0.6f, 0.63f}, wood);
        }
        return;
    }
    // A low bed on legs with a rounded headboard and footboard.
    for (float x : {-0.62f, 0.56f}) {
        for (float z : {0.02f, 0.62f}) {
            m.Box({x, 0.0f, z}, {x + 0.06f, 0.18f, z + 0.06f}, Darker(wood, 0.2f));
        }
    }
    m.Box({-0.64f, 0.18f, 0.02f}, {0.64f, 0.3f, 0.7f}, wood);
    // The canopy bed has a fixed, lower headboard so that it stays well under the canopy at 1.33;
    // only form 1 uses `detail` here.
    const float headTop = s.form == 2 ? 1.0f : (s.detail ? 1.15f : 1.05f);
    const std::vector<ImVec2> head = Arch(-0.64f, 0.64f, 0.18f, headTop);
    const int headFace = m.Prism(head, 0.0f, 0.06f, wood);
    // The print covers y 0.5 up to 12 cm below the headboard's top. It is laid as an oval because
    // the corners of this rectangle could reach past the curve.
    Lay(m, Panel3{headFace, {-0.5f, 0.5f, 0.06f}, {1, 0, 0}, {0, 1, 0}, 1.0f, headTop - 0.62f}, s.pattern,
        InkOnMain(s), 0.15f, true);
    m.Prism(Arch(-0.64f, 0.64f, 0.18f, 0.62f), 0.66f, 0.72f, wood);
    if (s.form == 2) {
        // A canopy on four posts, with drapes at the front corners.
        for (float x : {-0.64f, 0.6f}) {
            for (float z : {0.0f, 0.68f}) {
                m.Cylinder({x + 0.02f, 0.0f, z + 0.02f}, 0.03f, 1.35f, Darker(wood, 0.1f), 8);
            }
        }
        const Point3 cm{-0.7f, 1.33f, -0.03f}, cM{0.7f, 1.4f, 0.75f};
        const int canopy = m.Box(cm, cM, s.accent);
        Lay(m, FrontOf(canopy, cm, cM), Pattern::Bands, Lighter(s.accent, 0.4f), 0.03f);
        for (float x : {-0.7f, 0.7f}) {
            // `in` points from each outer corner towards the middle, so both drapes are triangles
            // that narrow down along the posts.
            const float in = x < 0 ? 0.28f : -0.28f;
            const Point3 drape[] = {{x, 1.33f, 0.76f}, {x + in, 1.33f, 0.76f}, {x, 0.45f, 0.78f}};
            m.Polygon(drape, Theme::Fade(Lighter(s.accent, 0.3f), 0.85f), true);
        }
    }
}

void Toy(M& m, const Style& s) {
    // A horse seen from its side, facing +x, on rockers or wheels; a horn on the third form.
    const ImU32 coat = s.main, mane = s.accent;
    // The body's two sides in z. Neck, head, ears, eyes, saddle and legs are all placed from them,
    // so the horse can be made thicker here.
    const float z0 = 0.08f, z1 = 0.24f;
    // The wheeled form stands 6 cm higher to make room for its board. The horn below does without
    // `lift`, because its form has none.
    const float lift = s.form == 1 ? 0.06f : 0.0f;
    const std::vector<ImVec2> body = Ellipse(0.0f, 0.44f + lift, 0.23f, 0.12f, 18);
    const int bodyFace = m.Prism(body, z0, z1, coat);
    // The panel is exactly the box around the body's ellipse, 2 × 0.23 by 2 × 0.12, so the oval
    // test in Lay matches the body's outline.
    Lay(m, Panel3{bodyFace, {-0.23f, 0.32f + lift, z1}, {1, 0, 0}, {0, 1, 0}, 0.46f, 0.24f}, s.pattern,
        InkOnMain(s), 0.08f, true);
    const ImVec2 neck[] = {
        {0.1f, 0.46f + lift}, {0.22f, 0.42f + lift}, {0.31f, 0.64f + lift}, {0.2f, 0.69f + lift}};
    m.Prism(neck, z0 + 0.02f, z1 - 0.02f, coat);
    m.Prism(Ellipse(0.3f, 0.68f + lift, 0.11f, 0.065f, 14, -0.35f), z0 + 0.01f, z1 - 0.01f, coat);
    const ImVec2 ear[] = {{0.21f, 0.72f + lift}, {0.26f, 0.73f + lift}, {0.22f, 0.82f + lift}};
    m.Prism(ear, z0 + 0.04f, z1 - 0.04f, Darker(coat, 0.15f));
    // Each eye is centred 5 mm inside the side of the neck's depth range, so part of the ball
    // stands out, one eye to each side of the head.
    m.Ball({0.33f, 0.7f + lift, z1 - 0.005f}, 0.014f, Rgb(50, 40, 60));
    m.Ball({0.31f, 0.7f + lift, z0 + 0.005f}, 0.014f, Rgb(50, 40, 60));
    for (int i = 0; i < 4; ++i) {
        const float t = static_cast<float>(i) / 3.0f;
        // Four overlapping balls run down the back of the neck, from (0.17, 0.70) to (0.20, 0.50).
        m.Ball({0.17f + 0.03f * t, 0.7f + lift - 0.2f * t, (z0 + z1) * 0.5f}, 0.04f, mane);
    }
    m.Ball({-0.25f, 0.46f + lift, 0.16f}, 0.05f, mane);
    m.Ball({-0.29f, 0.39f + lift, 0.16f}, 0.045f, mane);
    // The saddle is 5 mm wider than the body on both sides, so it wraps round it and does not
    // share a plane with it.
    m.Box({-0.1f, 0.55f + lift, z0 - 0.005f}, {0.08f, 0.58f + lift, z1 + 0.005f}, s.second);
    if (s.form == 2) {
        const ImVec2 horn[] = {{0.33f, 0.74f}, {0.37f, 0.73f}, {0.42f, 0.9f}};
        m.Prism(horn, 0.14f, 0.18f, Rgb(255, 214, 90));
    }
    for (float x : {-0.15f, 0.12f}) {
        for (float z : {z0, z1 - 0.04f}) {
            m.Box({x, 0.1f + lift, z}, {x + 0.04f, 0.38f + lift, z + 0.04f}, Darker(coat, 0.1f));
        }
    }
    if (s.form == 1) {
        // A board on four wheels.
        m.Box({-0.26f, 0.1f, 0.04f}, {0.26f, 0.16f, 0.28f}, s.second);
        for (float x : {-0.18f, 0.18f}) {
            for (float z : {0.0f, 0.28f}) {
                // The centre's height equals the radius, 0.065, so the wheels just touch the
                // floor.
                m.Cylinder({x, 0.065f, z}, 0.065f, 0.04f, Darker(s.accent, 0.2f), 12, true);
            }
        }
        return;
    }
    // Two curved rockers.
    const ImU32 rocker = s.detail ? s.accent : Darker(s.second, 0.35f);
    for (float z : {z0 - 0.03f, z1 - 0.02f}) {
        constexpr int kParts = 6;
        // The curve is cut into six short quads because each prism part is then convex, while the
        // whole bent strip would not be.
        for (int i = 0; i < kParts; ++i) {
            // A parabola with its lowest point 2 cm above the floor in the middle and about 12 cm
            // at the ends, x = ±0.34.
            auto at = [](float x) { return 0.02f + 0.9f * x * x; };
            const float xa = -0.34f + 0.68f * static_cast<float>(i) / kParts;
            const float xb = -0.34f + 0.68f * static_cast<float>(i + 1) / kParts;
            const ImVec2 part[] = {{xa, at(xa)}, {xb, at(xb)}, {xb, at(xb) + 0.05f}, {xa, at(xa) + 0.05f}};
            m.Prism(part, z, z + 0.05f, rocker);
        }
    }
}

void Carpet(M& m, const Style& s) {
    // Centred on the origin, lying on the floor.
    const ImU32 edge = s.main, field = s.second;
    // Form 0 is a fringed rectangle, form 1 a circle and form 2 an oval. All are 2 cm thick, and
    // all are laid in layers: edge colour, field, then the print on top.
    if (s.form == 0) {
        const Point3 a{-0.9f, 0.0f, -0.6f}, b{0.9f, 0.02f, 0.6f};
        const int rug = m.Box(a, b, edge);
        const Panel3 top = TopOf(rug, a, b);
        // Leaves a 10 cm border of the edge colour all round the 1.8 × 1.2 rug. The print then
        // keeps another 6 cm away from the field's rim.
        Rect(m, top, 0.1f, 0.1f, 1.7f, 1.1f, field);
        Lay(m, top.Inset(0.16f, 0.16f, 1.64f, 1.04f), s.pattern, InkOnSecond(s), 0.2f);
        for (int i = 0; i < 10; ++i) {
            // Ten tassels at each short end, 12 cm apart, thinner than the rug so that they lie
            // below its top.
            const float z = -0.55f + static_cast<float>(i) * 0.12f;
            for (float x : {-0.96f, 0.9f}) {
                m.Box({x, 0.0f, z}, {x + 0.06f, 0.01f, z + 0.04f}, s.accent);
            }
        }
        return;
    }
    const float rx = s.form == 1 ? 0.75f : 0.98f, rz = s.form == 1 ? 0.75f : 0.6f;
    const int rug = m.Slab(Ellipse(0.0f, 0.0f, rx, rz, 28), 0.0f, 0.02f, edge);
    // The panel is the rectangle around the ellipse, which puts the rug's centre at (rx, rz) in
    // panel coordinates.
    const Panel3 top{rug, {-rx, 0.02f, rz}, {1, 0, 0}, {0, 0, -1}, rx * 2.0f, rz * 2.0f};
    Disc(m, top, rx, rz, rx * 0.86f, rz * 0.86f, field, 0.0f, 28);
    if (s.detail) {
        // Laid after the field and before the print, so motifs may lie on the medallion.
        Disc(m, top, rx, rz, rx * 0.3f, rz * 0.3f, s.accent, 0.0f, 20);
    }
    // Takes the middle 80% in both directions, which keeps the motifs inside the field at 86%.
    Lay(m, top.Inset(rx * 0.2f, rz * 0.2f, rx * 1.8f, rz * 1.8f), s.pattern, InkOnSecond(s), 0.2f, true);
}

// Form 0 is a low chair, form 1 a high chair with a tray, and form 2 an armchair. The cushions end
// at 0.39, 0.69 and 0.37, and Room repeats these heights to seat a child, so a change here has to
// be made there too.
void Chair(M& m, const Style& s) {
    const ImU32 wood = s.main, cushion = s.second;
    if (s.form == 2) {
        // A little armchair.
        for (float x : {-0.27f, 0.22f}) {
            for (float z : {0.02f, 0.44f}) {
                m.Box({x, 0.0f, z}, {x + 0.05f, 0.08f, z + 0.05f}, Darker(wood, 0.3f));
            }
        }
        m.Box({-0.3f, 0.08f, 0.0f}, {0.3f, 0.3f, 0.5f}, wood);
        const Point3 cm{-0.22f, 0.3f, 0.1f}, cM{0.22f, 0.37f, 0.5f};
        const int seat = m.Box(cm, cM, cushion);
        Lay(m, TopOf(seat, cm, cM), s.pattern, InkOnSecond(s), 0.1f);
        // The back starts at the seat's base, 0.3, and rises behind the cushion; `detail` makes it
        // 8 cm higher.
        const int back = m.Prism(Arch(-0.3f, 0.3f, 0.3f, s.detail ? 0.86f : 0.78f), 0.0f, 0.1f, wood);
        Lay(m, Panel3{back, {-0.22f, 0.38f, 0.1f}, {1, 0, 0}, {0, 1, 0}, 0.44f, 0.3f}, s.pattern,
            InkOnMain(s), 0.1f, true);
        for (float x : {-0.3f, 0.22f}) {
            m.Box({x, 0.3f, 0.1f}, {x + 0.08f, 0.48f, 0.5f}, Lighter(wood, 0.1f));
        }
        return;
    }
    const bool high = s.form == 1;
    // The one height the rest of the simple chair hangs on: legs end there, and seat, cushion,
    // tray arms and back are measured from it.
    const float seatY = high ? 0.6f : 0.3f;
    for (float x : {-0.24f, 0.2f}) {
        for (float z : {0.02f, 0.42f}) {
            m.Box({x, 0.0f, z}, {x + 0.04f, seatY, z + 0.04f}, Darker(wood, 0.12f));
        }
    }
    if (high) {
        m.Box({-0.22f, 0.2f, 0.44f}, {0.22f, 0.24f, 0.5f}, Darker(wood, 0.12f));
        // The tray on two arms.
        m.Box({-0.26f, 0.86f, 0.3f}, {0.26f, 0.9f, 0.6f}, s.accent);
        for (float x : {-0.25f, 0.22f}) {
            m.Box({x, seatY + 0.06f, 0.3f}, {x + 0.03f, 0.86f, 0.34f}, Darker(wood, 0.12f));
        }
    }
    const Point3 sm{-0.25f, seatY, 0.0f}, sM{0.25f, seatY + 0.06f, 0.47f};
    m.Box(sm, sM, wood);
    const Point3 cm{-0.21f, seatY + 0.06f, 0.08f}, cM{0.21f, seatY + 0.09f, 0.44f};
    const int seat = m.Box(cm, cM, cushion);
    Lay(m, TopOf(seat, cm, cM), s.pattern, InkOnSecond(s), 0.1f);
    // Measured from the seat, so both the low and the high chair get a back that rises 40 or 50 cm
    // above it.
    const float backTop = seatY + (s.detail ? 0.5f : 0.4f);
    const Point3 bm{-0.25f, seatY + 0.06f, 0.0f}, bM{0.25f, backTop, 0.05f};
    const int back = m.Box(bm, bM, wood);
    const Panel3 front = FrontOf(back, bm, bM);
    // With the 40 cm back the panel is 34 cm high, and this field takes 0.06 to 0.28 of it. The
    // wood stays visible as a frame.
    Rect(m, front, 0.05f, 0.06f, 0.45f, bM.y - bm.y - 0.06f, cushion);
    Lay(m, front.Inset(0.06f, 0.07f, 0.44f, bM.y - bm.y - 0.07f), s.pattern, InkOnSecond(s), 0.09f);
}

// The hands of a clock at `minutes` past midnight on a face centred at (cx, cy) of the panel.
void Hands(M& m, const Panel3& p, float cx, float cy, float r, int minutes, ImU32 ink) {
    // The angle goes clockwise from twelve, which is why sine gives x and cosine gives y. The quad
    // narrows to 40% of its width at the tip.
    auto hand = [&](float angle, float length, float width) {
        const float dx = std::sin(angle), dy = std::cos(angle);
        const float nx = dy * width, ny = -dx * width;
        const Point3 pts[] = {p.At(cx - nx, cy - ny), p.At(cx + nx, cy + ny),
                              p.At(cx + dx * length + nx * 0.4f, cy + dy * length + ny * 0.4f),
                              p.At(cx + dx * length - nx * 0.4f, cy + dy * length - ny * 0.4f)};
        m.Decal(p.face, pts, ink);
    };
    // Minutes past the hour are kept in the fraction, so the hour hand creeps on. 610 minutes are
    // 10.17 hours, or 305 degrees, while the minute hand stands at 60 degrees.
    const float hours = static_cast<float>(minutes % 720) / 60.0f;
    hand(hours / 12.0f * 2.0f * kPi, r * 0.5f, r * 0.07f);
    hand(static_cast<float>(minutes % 60) / 60.0f * 2.0f * kPi, r * 0.78f, r * 0.05f);
    Disc(m, p, cx, cy, r * 0.08f, r * 0.08f, ink);
}

void Dial(M& m, const Panel3& p, float cx, float cy, float r, const Style& s, int minutes) {
    // Mark 0 is at the top, and every third mark is larger. With `detail` the marks are dots;
    // otherwise they are upright bars, which do not turn with the angle.
    for (int i = 0; i < 12; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / 12.0f;
        const float x = cx + std::sin(a) * r * 0.8f, y = cy + std::cos(a) * r * 0.8f;
        const float d = (i % 3 == 0 ? 0.09f : 0.05f) * r;
        if (s.detail) {
            Disc(m, p, x, y, d, d, s.accent, 0.0f, 8);
        } else {
            Rect(m, p, x - d * 0.5f, y - d, x + d * 0.5f, y + d, Darker(s.main, 0.3f));
        }
    }
    // Drawn last so that the hands lie over the marks.
    Hands(m, p, cx, cy, r, minutes, Rgb(60, 48, 70));
}

void Clock(M& m, const Style& s, int variant) {
    // Hanging on the wall at its centre; each style shows its own time.
    const int minutes = 10 * 60 + 10 + std::max(0, variant) * 47;
    if (s.form == 0) {
        const int face = m.Cylinder({0.0f, 0.0f, 0.0f}, 0.21f, 0.05f, s.main, 28, true);
        // The panel's origin is the corner of the square around the dial, so the dial's centre is
        // (0.21, 0.21) in its coordinates.
        const Panel3 p{face, {-0.21f, -0.21f, 0.05f}, {1, 0, 0}, {0, 1, 0}, 0.42f, 0.42f};
        Disc(m, p, 0.21f, 0.21f, 0.175f, 0.175f, s.second, 0.0f, 28);
        Dial(m, p, 0.21f, 0.21f, 0.175f, s, minutes);
        return;
    }
    if (s.form == 1) {
        const Point3 a{-0.19f, -0.19f, 0.0f}, b{0.19f, 0.19f, 0.05f};
        const int box = m.Box(a, b, s.main);
        const Panel3 p = FrontOf(box, a, b);
        Rect(m, p, 0.03f, 0.03f, 0.35f, 0.35f, s.second);
        // A strip 3 cm high along the lower rim, one row of 12 cells of which every other one is
        // filled.
        Lay(m, p.Inset(0.0f, 0.0f, 0.38f, 0.03f), Pattern::Checks, s.accent, 0.03f);
        Dial(m, p, 0.19f, 0.19f, 0.15f, s, minutes);
        return;
    }
    // A cuckoo house with its pendulum.
    const ImVec2 house[] = {{-0.17f, -0.2f}, {0.17f, -0.2f}, {0.17f, 0.08f}, {0.0f, 0.26f}, {-0.17f, 0.08f}};
    const int face = m.Prism(house, 0.0f, 0.08f, s.main);
    // Its origin is the house's lower left corner, so the eaves at y 0.08 become 0.28 and the peak
    // becomes (0.17, 0.46). The accent triangle below uses just these points.
    const Panel3 p{face, {-0.17f, -0.2f, 0.08f}, {1, 0, 0}, {0, 1, 0}, 0.34f, 0.46f};
    Tri(m, p, ImVec2(0.0f, 0.28f), ImVec2(0.34f, 0.28f), ImVec2(0.17f, 0.46f), s.accent);
    Disc(m, p, 0.17f, 0.14f, 0.1f, 0.1f, s.second, 0.0f, 20);
    Dial(m, p, 0.17f, 0.14f, 0.1f, s, minutes);
    // The pendulum hangs below the house, down to about 40 cm under the origin, so a clock of this
    // form needs free wall beneath it.
    m.Box({-0.01f, -0.34f, 0.03f}, {0.01f, -0.2f, 0.04f}, Darker(s.accent, 0.3f));
    m.Ball({0.0f, -0.36f, 0.04f}, 0.035f, s.accent);
}

// Form 0 is plain, form 1 stands on bun feet with a rounded crown, and form 2 has two drawers
// under shorter doors.
void Closet(M& m, const Style& s) {
    const ImU32 body = s.main, door = Lighter(s.main, 0.22f);
    const float foot = s.form == 1 ? 0.08f : 0.0f;
    const float top = 1.8f;
    const Point3 a{-0.45f, foot, 0.0f}, b{0.45f, top, 0.55f};
    const int box = m.Box(a, b, body);
    const Panel3 front = FrontOf(box, a, b);
    // Form 2 starts its doors at 0.5, because the upper drawer ends at 0.26 + 0.16 = 0.42.
    const float doorsFrom = s.form == 2 ? 0.5f : 0.08f;
    const float h = b.y - a.y;
    for (int i = 0; i < 2; ++i) {
        const float x0 = 0.05f + static_cast<float>(i) * 0.41f, x1 = x0 + 0.39f;
        Rect(m, front, x0, doorsFrom, x1, h - 0.08f, door);
        Lay(m, front.Inset(x0 + 0.03f, doorsFrom + 0.03f, x1 - 0.03f, h - 0.11f), s.pattern, InkOnMain(s),
            0.13f);
        // The x is a panel coordinate, and subtracting 0.45, half the closet's width, brings it to
        // the piece's own. The knobs land at -0.05 and 0.05, either side of the gap between the
        // doors.
        m.Ball({x0 + (i == 0 ? 0.35f : 0.04f) - 0.45f, foot + h * 0.55f, 0.57f}, 0.025f, s.accent);
    }
    if (s.form == 2) {
        for (int i = 0; i < 2; ++i) {
            const float y0 = 0.06f + static_cast<float>(i) * 0.2f;
            Rect(m, front, 0.05f, y0, 0.85f, y0 + 0.16f, door);
            m.Ball({0.0f, y0 + 0.08f, 0.57f}, 0.022f, s.accent);
        }
    }
    if (s.form == 1) {
        // Bun feet and a rounded crown.
        for (float x : {-0.38f, 0.38f}) {
            for (float z : {0.07f, 0.48f}) {
                m.Ball({x, 0.04f, z}, 0.045f, Darker(body, 0.25f));
            }
        }
        m.Prism(Arch(-0.42f, 0.42f, top, top + 0.15f, 10), 0.04f, 0.52f, s.second);
    } else {
        m.Box({-0.48f, top, -0.01f}, {0.48f, top + 0.06f, 0.58f}, Darker(body, 0.12f));
    }
    if (s.detail) {
        m.Box({-0.45f, top - 0.12f, 0.55f}, {0.45f, top - 0.06f, 0.57f}, s.accent);
    }
}

void Curtains(M& m, const Style& s) {
    // In the window's frame: the window spans x -0.5…0.5 from its sill (y 0) to y 1.
    const ImU32 cloth = s.main;
    // The rod lies just above the cloth, which ends at y 1.12, and reaches past it at both ends.
    m.Box({-0.9f, 1.12f, 0.1f}, {0.9f, 1.15f, 0.13f}, Darker(s.accent, 0.2f));
    m.Ball({-0.92f, 1.135f, 0.115f}, 0.035f, s.accent);
    m.Ball({0.92f, 1.135f, 0.115f}, 0.035f, s.accent);
    for (float side : {-1.0f, 1.0f}) {
        // The shapes are written for the right-hand side, with x growing outwards; this mirrors
        // them to the left.
        auto X = [&](float x) { return side * x; };
        // Mirroring turns the order of the corners round. The lists are counter-clockwise on the
        // left as written, so the right side is reversed, and both prisms get outlines running the
        // same way.
        auto drape = [&](std::vector<ImVec2> pts) {
            if (side > 0) {
                std::reverse(pts.begin(), pts.end());
            }
            return pts;
        };
        if (s.form == 1) {
            // Tied back at a third of the height.
            const int upper =
                m.Prism(drape({{X(0.86f), 0.35f}, {X(0.64f), 0.35f}, {X(0.44f), 1.12f}, {X(0.86f), 1.12f}}),
                        0.04f, 0.08f, cloth);
            // The cloth is slanted, so the print takes only a narrow upright strip, 18 cm wide,
            // that lies inside it over its whole height.
            Lay(m, Panel3{upper, {side < 0 ? -0.8f : 0.62f, 0.5f, 0.08f}, {1, 0, 0}, {0, 1, 0}, 0.18f, 0.55f},
                s.pattern, InkOnMain(s), 0.09f);
            m.Prism(drape({{X(0.86f), -0.15f}, {X(0.58f), -0.15f}, {X(0.64f), 0.35f}, {X(0.86f), 0.35f}}),
                    0.04f, 0.08f, cloth);
            m.Box({side < 0 ? -0.87f : 0.6f, 0.3f, 0.08f}, {side < 0 ? -0.6f : 0.87f, 0.38f, 0.1f}, s.accent);
        } else {
            const int d =
                m.Prism(drape({{X(0.86f), -0.15f}, {X(0.46f), -0.15f}, {X(0.46f), 1.12f}, {X(0.86f), 1.12f}}),
                        0.04f, 0.08f, cloth);
            Lay(m, Panel3{d, {side < 0 ? -0.84f : 0.48f, -0.1f, 0.08f}, {1, 0, 0}, {0, 1, 0}, 0.36f, 1.17f},
                s.pattern, InkOnMain(s), 0.11f);
            // The folds.
            for (int i = 1; i < 3; ++i) {
                const float x = 0.46f + 0.4f * static_cast<float>(i) / 3.0f;
                // The folds start 1 mm in front of the cloth at z 0.08, so the two do not share a
                // plane.
                m.Box({side < 0 ? -x - 0.01f : x - 0.01f, -0.15f, 0.081f},
                      {side < 0 ? -x + 0.01f : x + 0.01f, 1.1f, 0.083f}, Darker(cloth, 0.12f));
            }
        }
    }
    if (s.form == 2) {
        // A valance with scallops across the top.
        const Point3 a{-0.92f, 0.96f, 0.09f}, b{0.92f, 1.2f, 0.14f};
        const int v = m.Box(a, b, s.second);
        const Panel3 p = FrontOf(v, a, b);
        // Nine scallops at 20.5 cm steps, from 0.1 to 1.74 on a front 1.84 wide, which leaves the
        // same space at both ends.
        for (int i = 0; i < 9; ++i) {
            const float x = 0.1f + static_cast<float>(i) * 0.205f;
            Disc(m, p, x, 0.06f, 0.07f, 0.05f, s.accent, 0.0f, 10);
        }
        // The dots keep to the upper half, above the scallops.
        Lay(m, p.Inset(0.0f, 0.12f, 1.84f, 0.24f), Pattern::Dots, InkOnSecond(s), 0.1f);
    }
}

// Form 0 is a chest of three drawers, form 1 has two drawers on tall legs, and form 2 is a
// changing table.
void Comod(M& m, const Style& s) {
    const ImU32 body = s.main, front = Lighter(s.main, 0.2f);
    const float foot = s.form == 1 ? 0.2f : 0.0f;
    const float top = s.form == 2 ? 0.75f : 0.8f;
    if (s.form == 1) {
        for (float x : {-0.42f, 0.37f}) {
            for (float z : {0.03f, 0.42f}) {
                m.Box({x, 0.0f, z}, {x + 0.05f, foot, z + 0.05f}, Darker(body, 0.25f));
            }
        }
    } else {
        m.Box({-0.43f, 0.0f, 0.02f}, {0.43f, 0.06f, 0.48f}, Darker(body, 0.2f));
    }
    // The body starts at the top of the legs or, without them, on the 6 cm base, so neither form
    // leaves a gap.
    const Point3 a{-0.45f, std::max(foot, 0.06f), 0.0f}, b{0.45f, top, 0.5f};
    const int box = m.Box(a, b, body);
    const Panel3 p = FrontOf(box, a, b);
    const int drawers = s.form == 1 ? 2 : 3;
    // The drawers share the height left after a 4 cm allowance. For form 0 that is (0.8 - 0.06 -
    // 0.04) / 3, about 23 cm each, of which 3 cm is the gap to the next one.
    const float h = (b.y - a.y - 0.04f) / static_cast<float>(drawers);
    for (int i = 0; i < drawers; ++i) {
        const float y0 = 0.03f + static_cast<float>(i) * h, y1 = y0 + h - 0.03f;
        Rect(m, p, 0.04f, y0, 0.86f, y1, front);
        Lay(m, p.Inset(0.06f, y0 + 0.02f, 0.84f, y1 - 0.02f), s.pattern, InkOnMain(s), 0.09f);
        for (float x : {-0.2f, 0.2f}) {
            // With `detail` both passes run and give two knobs, at ±0.2. Without it only the first
            // pass counts, and its single knob is moved to the middle.
            if (s.detail || x < 0.0f) {
                m.Ball({s.detail ? x : 0.0f, a.y + (y0 + y1) * 0.5f, 0.52f}, 0.022f, s.accent);
            }
        }
    }
    if (s.form == 2) {
        // A changing table: a mat inside a low rail.
        m.Box({-0.45f, top, 0.0f}, {0.45f, top + 0.12f, 0.04f}, body);
        m.Box({-0.45f, top, 0.04f}, {-0.41f, top + 0.1f, 0.5f}, body);
        m.Box({0.41f, top, 0.04f}, {0.45f, top + 0.1f, 0.5f}, body);
        const Point3 ma{-0.41f, top, 0.05f}, mb{0.41f, top + 0.05f, 0.48f};
        const int mat = m.Box(ma, mb, s.second);
        Lay(m, TopOf(mat, ma, mb), Pattern::Bands, InkOnSecond(s), 0.08f);
    } else {
        m.Box({-0.47f, top, -0.01f}, {0.47f, top + 0.03f, 0.52f}, Darker(body, 0.1f));
    }
}

void Shelf(M& m, const Style& s) {
    // On the wall: its lowest board at y 0.
    const ImU32 wood = s.main;
    // Sets `count` books side by side from `x0`, standing on height `y`. Widths alternate between
    // 5 and 6.5 cm and heights run 18, 22, 26 and again 18, so the row looks uneven and yet is the
    // same every frame.
    auto books = [&](float y, float x0, int count) {
        const ImU32 colors[] = {s.accent, s.second, Darker(s.main, 0.3f), Lighter(s.accent, 0.35f)};
        float x = x0;
        for (int i = 0; i < count; ++i) {
            const float w = 0.05f + 0.015f * static_cast<float>(i % 2);
            const float h = 0.18f + 0.04f * static_cast<float>((i * 7) % 3);
            m.Box({x, y, 0.04f}, {x + w, y + h, 0.2f}, colors[i % 4]);
            x += w + 0.008f;
        }
    };
    if (s.form == 2) {
        // A cubby: a box open at the front, its back in the style's print.
        const Point3 ba{-0.42f, 0.0f, 0.0f}, bb{0.42f, 0.5f, 0.02f};
        const int back = m.Box(ba, bb, s.second);
        Lay(m, FrontOf(back, ba, bb), s.pattern, InkOnSecond(s), 0.1f);
        m.Box({-0.45f, -0.03f, 0.0f}, {0.45f, 0.0f, 0.26f}, wood);
        m.Box({-0.45f, 0.5f, 0.0f}, {0.45f, 0.53f, 0.26f}, wood);
        m.Box({-0.45f, 0.0f, 0.0f}, {-0.42f, 0.5f, 0.26f}, wood);
        m.Box({0.42f, 0.0f, 0.0f}, {0.45f, 0.5f, 0.26f}, wood);
        m.Box({-0.015f, 0.0f, 0.0f}, {0.015f, 0.5f, 0.26f}, wood);
        // Four books take about 25 cm and end near x -0.13, short of the divider in the middle;
        // the jar and its ball have the right half.
        books(0.0f, -0.38f, 4);
        m.Cylinder({0.2f, 0.0f, 0.12f}, 0.07f, 0.14f, Lighter(s.accent, 0.3f), 14);
        m.Ball({0.2f, 0.17f, 0.12f}, 0.04f, s.accent);
        return;
    }
    const int boards = s.form == 1 ? 2 : 1;
    for (int i = 0; i < boards; ++i) {
        const float y = static_cast<float>(i) * 0.36f;
        // The board lies below `y`, so things placed at `y` stand on its top.
        const Point3 a{-0.45f, y - 0.04f, 0.0f}, b{0.45f, y, 0.25f};
        const int board = m.Box(a, b, wood);
        Lay(m, FrontOf(board, a, b), Pattern::Bands, InkOnMain(s), 0.02f);
        // The upper row has one book more and begins 10 cm further right. It ends near x -0.05,
        // just clear of the ball.
        books(y, -0.4f + 0.1f * static_cast<float>(i), 3 + i);
    }
    if (s.form == 1) {
        m.Box({-0.47f, -0.04f, 0.0f}, {-0.44f, 0.5f, 0.25f}, Darker(wood, 0.1f));
        m.Box({0.44f, -0.04f, 0.0f}, {0.47f, 0.5f, 0.25f}, Darker(wood, 0.1f));
    } else {
        // Brackets under the board.
        for (float x : {-0.3f, 0.26f}) {
            const Point3 pts[] = {{x, -0.04f, 0.0f}, {x, -0.04f, 0.2f}, {x, -0.22f, 0.0f}};
            m.Polygon(pts, Darker(wood, 0.2f), true);
        }
    }
    // A ball and a little bear on the top board.
    const float y = static_cast<float>(boards - 1) * 0.36f;
    m.Ball({0.12f, y + 0.07f, 0.13f}, 0.07f, s.detail ? s.accent : Lighter(s.main, 0.4f));
    m.Ball({0.3f, y + 0.07f, 0.13f}, 0.07f, Rgb(206, 160, 112));
    m.Ball({0.3f, y + 0.18f, 0.13f}, 0.05f, Rgb(206, 160, 112));
}

// The wallpaper on a wall panel of `w` × `h` metres.
void Paper(M& m, int face, Point3 o, Point3 ux, float w, float h, const Style& s) {
    // The walls differ only in `ux`, so one function papers the back wall, both side walls and the
    // sample.
    const Panel3 p{face, o, ux, {0, 1, 0}, w, h};
    float from = 0.0f;
    if (s.form == 1) {
        // Wainscot: the lower third in the second colour, a rail above it.
        Rect(m, p, 0.0f, 0.0f, w, h * 0.34f, s.second);
        Lay(m, p.Inset(0.0f, 0.0f, w, h * 0.34f), Pattern::Stripes, InkOnSecond(s), 0.22f);
        Rect(m, p, 0.0f, h * 0.34f, w, h * 0.36f, Lighter(s.accent, 0.2f));
        // The wall's own print begins above the rail, so it does not run into the stripes of the
        // wainscot.
        from = h * 0.36f;
    }
    Lay(m, p.Inset(0.0f, from, w, h), s.pattern, Theme::Mix(s.main, s.second, 0.45f), 0.32f);
    if (s.form == 2) {
        // The border is laid after the print and covers the motifs under it. On the 2.6 m wall it
        // runs from about 1.61 to 1.77.
        Rect(m, p, 0.0f, h * 0.62f, w, h * 0.68f, s.accent);
    }
}

void Wall(M& m, const Style& s) {
    // A sample of the wallpaper with its skirting.
    const Point3 a{-0.6f, 0.0f, 0.0f}, b{0.6f, 1.3f, 0.04f};
    const int face = m.Box(a, b, s.main);
    // The face index of the box's front is worked out by hand here because Paper takes a face and
    // an origin, not a panel.
    Paper(m, face + RoomModel::kFront, {a.x, a.y, b.z}, {1, 0, 0}, b.x - a.x, b.y - a.y, s);
    m.Box({-0.6f, 0.0f, 0.04f}, {0.6f, 0.08f, 0.07f}, Rgb(250, 248, 244));
}

// Only the starry style, row 12 of the table, gets the night sky. The snowy style has stars as
// well, which is why the main colour is compared too. If the rows are moved, this index has to
// follow.
ImU32 SkyOf(const Style& s) {
    return s.pattern == Pattern::Stars && s.main == kStyles[12].main ? Rgb(54, 62, 128) : Rgb(196, 228, 250);
}

void Sky(M& m, const Panel3& p, const Style& s, bool oval) {
    // Night is recognised by the colour not being the day blue, so this literal has to stay equal
    // to the one SkyOf returns.
    const bool night = SkyOf(s) != Rgb(196, 228, 250);
    if (night) {
        Star(m, p, p.w * 0.3f, p.h * 0.7f, 0.04f, Rgb(255, 236, 150));
        Star(m, p, p.w * 0.7f, p.h * 0.45f, 0.03f, Rgb(255, 236, 150));
        Disc(m, p, p.w * 0.68f, p.h * 0.78f, 0.07f, 0.07f, Rgb(255, 246, 200), 0.0f, 16);
        return;
    }
    // The cloud sits left of the middle so that the upright bar does not cut through its centre;
    // in the round window it moves a little further in.
    const float cx = p.w * (oval ? 0.4f : 0.32f), cy = p.h * 0.62f;
    for (const ImVec2 puff : {ImVec2(-0.07f, 0.0f), ImVec2(0.0f, 0.035f), ImVec2(0.07f, 0.0f)}) {
        Disc(m, p, cx + puff.x, cy + puff.y, 0.06f, 0.045f, Rgb(255, 255, 255), 0.0f, 12);
    }
}

void Window(M& m, const Style& s) {
    // On the wall: the opening spans x -0.5…0.5 from the sill (y 0) to y 1.
    const ImU32 frame = s.form == 0 && s.main == kPlain.main ? Rgb(252, 252, 252) : s.main;
    m.Box({-0.6f, -0.06f, 0.0f}, {0.6f, 0.0f, 0.14f}, Lighter(frame, 0.3f));  // the sill
    const ImU32 bar = Lighter(frame, 0.1f);
    if (s.form == 2) {
        const int face = m.Cylinder({0.0f, 0.5f, 0.0f}, 0.45f, 0.05f, frame, 28, true);
        const Panel3 p{face, {-0.45f, 0.05f, 0.05f}, {1, 0, 0}, {0, 1, 0}, 0.9f, 0.9f};
        Disc(m, p, 0.45f, 0.45f, 0.38f, 0.38f, SkyOf(s), 0.0f, 28);
        Sky(m, p.Inset(0.1f, 0.1f, 0.8f, 0.8f), s, true);
        // The bars are laid after the sky and cross it; the same order holds for the other forms
        // below.
        Rect(m, p, 0.43f, 0.07f, 0.47f, 0.83f, bar);
        Rect(m, p, 0.07f, 0.43f, 0.83f, 0.47f, bar);
        return;
    }
    // The outline is used twice, for the frame's solid and for the glass. Both are convex, which
    // the shrinking below relies on to stay inside.
    const std::vector<ImVec2> outline =
        s.form == 1 ? Arch(-0.5f, 0.5f, 0.0f, 1.1f, 14)
                    : std::vector<ImVec2>{{-0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}, {-0.5f, 1.0f}};
    const int face = m.Prism(outline, 0.0f, 0.05f, frame);
    const Panel3 p{face, {-0.5f, 0.0f, 0.05f}, {1, 0, 0}, {0, 1, 0}, 1.0f, s.form == 1 ? 1.1f : 1.0f};
    // The glass: the outline shrunk towards its centre.
    std::vector<Point3> glass;
    const ImVec2 c(0.0f, 0.5f);
    for (const ImVec2& q : outline) {
        // At 0.86 a half-width of 0.5 becomes 0.43, so 7 cm of frame remain at the sides. That is
        // where the 0.07 and 0.93 of the bars come from.
        glass.push_back({c.x + (q.x - c.x) * 0.86f, c.y + (q.y - c.y) * 0.86f, 0.05f});
    }
    m.Decal(face, glass, SkyOf(s));
    Sky(m, p.Inset(0.1f, 0.1f, 0.9f, p.h - 0.1f), s, false);
    Rect(m, p, 0.48f, 0.07f, 0.52f, p.h - 0.07f, bar);
    Rect(m, p, 0.07f, 0.5f, 0.93f, 0.54f, bar);
    if (s.detail) {
        // Shutters beside it.
        for (float side : {-1.0f, 1.0f}) {
            // The shutters are 26 cm wide and stand 2 cm clear of the opening on either side.
            const float x0 = side < 0 ? -0.78f : 0.52f;
            const Point3 a{x0, 0.02f, 0.0f}, b{x0 + 0.26f, 0.98f, 0.03f};
            const int sh = m.Box(a, b, s.accent);
            Lay(m, FrontOf(sh, a, b), Pattern::Bands, Darker(s.accent, 0.15f), 0.07f);
        }
    }
}

// Where each piece stands in the room, and how big: (origin, turn).
struct Spot {
    Point3 origin;
    float yaw;
};
// Shared by the window, the curtains and the patch of light on the floor, so moving it moves all
// three together.
constexpr Point3 kWindowAt{0.25f, 1.0f, 0.0f};
// Wall-hung pieces have their height in y and sit at z 0 on the back wall, while standing pieces
// have y 0. Room also reads the bed's and the chair's spot to seat the children.
Spot SpotOf(RoomItemType c) {
    switch (c) {
        case RoomItemType::BedKey:
            return {{-1.22f, 0.0f, 0.04f}, 0.0f};
        case RoomItemType::PonieKey:
            return {{-0.2f, 0.0f, 1.55f}, 0.35f};
        case RoomItemType::CarpetKey:
            return {{0.1f, 0.0f, 1.7f}, 0.0f};
        case RoomItemType::ChildChairKey:
            return {{1.3f, 0.0f, 2.35f}, -0.6f};
        case RoomItemType::ClockKey:
            return {{1.45f, 2.26f, 0.0f}, 0.0f};
        case RoomItemType::ClosetKey:
            return {{1.47f, 0.0f, 0.02f}, 0.0f};
        case RoomItemType::CurtainKey:
            return {kWindowAt, 0.0f};
        case RoomItemType::ComodKey:
            return {{0.25f, 0.0f, 0.03f}, 0.0f};
        case RoomItemType::ShelfKey:
            return {{-1.22f, 1.62f, 0.0f}, 0.0f};
        case RoomItemType::RoomWallKey:
            return {{0.0f, 0.0f, 0.0f}, 0.0f};
        case RoomItemType::WindowKey:
            return {kWindowAt, 0.0f};
    }
    return {};
}

// Adds the piece at the model's own origin; where it stands is settled by the Place the model was
// made with. The clock also gets the variant itself, because its time depends on it. A category
// without a case adds nothing and leaves the model empty.
void Build(M& m, RoomItemType c, int variant) {
    const Style& s = StyleOf(variant);
    switch (c) {
        case RoomItemType::BedKey:
            Bed(m, s);
            break;
        case RoomItemType::PonieKey:
            Toy(m, s);
            break;
        case RoomItemType::CarpetKey:
            Carpet(m, s);
            break;
        case RoomItemType::ChildChairKey:
            Chair(m, s);
            break;
        case RoomItemType::ClockKey:
            Clock(m, s, variant);
            break;
        case RoomItemType::ClosetKey:
            Closet(m, s);
            break;
        case RoomItemType::CurtainKey:
            Curtains(m, s);
            break;
        case RoomItemType::ComodKey:
            Comod(m, s);
            break;
        case RoomItemType::ShelfKey:
            Shelf(m, s);
            break;
        case RoomItemType::RoomWallKey:
            Wall(m, s);
            break;
        case RoomItemType::WindowKey:
            Window(m, s);
            break;
    }
}

// The room's shell: floor, back and side walls in the wallpaper's style, skirting, and the floorboards.
RoomModel Shell(const Style& paper) {
    RoomModel m;
    const float w = kRoomHalfWidth, d = kRoomDepth, h = kRoomHeight;
    const ImU32 floor = Rgb(226, 190, 150);
    // The floor as a slab under the room, so the wide view shows its thickness.
    const Point3 fa{-w - 0.1f, -0.12f, -0.1f}, fb{w + 0.1f, 0.0f, d};
    const int slab = m.Box(fa, fb, floor);
    const Panel3 top = TopOf(slab, fa, fb);
    // Eleven dark joints 12 mm wide divide the 4.2 m into twelve boards of 35 cm. They start at 1
    // because the edge needs none.
    for (int i = 1; i < 12; ++i) {
        const float x = static_cast<float>(i) * (fb.x - fa.x) / 12.0f;
        Rect(m, top, x - 0.006f, 0.0f, x + 0.006f, top.h, Darker(floor, 0.12f));
    }
    const Point3 back[] = {{-w, 0.0f, 0.0f}, {w, 0.0f, 0.0f}, {w, h, 0.0f}, {-w, h, 0.0f}};
    const int backFace = m.Polygon(back, paper.main, true);
    Paper(m, backFace, {-w, 0.0f, 0.0f}, {1, 0, 0}, 2.0f * w, h, paper);
    // The side walls are a little darker than the back wall, which makes the corners of the room
    // visible even with a plain paper.
    const ImU32 side = Darker(paper.main, 0.06f);
    const Point3 left[] = {{-w, 0.0f, d}, {-w, 0.0f, 0.0f}, {-w, h, 0.0f}, {-w, h, d}};
    const int leftFace = m.Polygon(left, side, true);
    // The left wall's panel runs from the front to the back and the right wall's from the back to
    // the front. That way both have x going to the right as seen from inside.
    Paper(m, leftFace, {-w, 0.0f, d}, {0, 0, -1}, d, h, paper);
    const Point3 right[] = {{w, 0.0f, 0.0f}, {w, 0.0f, d}, {w, h, d}, {w, h, 0.0f}};
    const int rightFace = m.Polygon(right, side, true);
    Paper(m, rightFace, {w, 0.0f, 0.0f}, {0, 0, 1}, d, h, paper);
    return m;
}

// Draws a piece by category, `variant` -1 meaning its plain piece.
// `pop` (0…1) swells it from its base and back, the bounce of a new choice.
RoomModel Placed(RoomItemType c, int variant, float pop = 0.0f) {
    const Spot spot = SpotOf(c);
    // Half a sine wave: the size is 1 at `pop` 0 and 1, and 1.12 at 0.5. The clamp keeps a value
    // outside that range from shrinking the piece.
    const float swell = 1.0f + 0.12f * std::sin(std::clamp(pop, 0.0f, 1.0f) * kPi);
    RoomModel m(RoomModel::Place{spot.origin, swell, spot.yaw});
    Build(m, c, variant);
    return m;
}

// A child in the room, standing on the floor at `at` or sitting at that height, facing the viewer.
RoomModel ChildFigure(RoomGlyphs::Kid kid, Point3 at, bool sitting, float yaw) {
    RoomModel m(RoomModel::Place{at, 1.0f, yaw});
    const bool girl = kid == RoomGlyphs::Kid::Girl;
    const ImU32 clothes = girl ? Rgb(246, 140, 176) : Rgb(110, 160, 228);
    const ImU32 skin = Rgb(252, 220, 196), hair = girl ? Rgb(150, 92, 60) : Rgb(110, 74, 52);
    // When sitting, `at` is the height of the seat and the body starts right there; when standing,
    // it is the floor, and the legs take the first 30 cm.
    const float hip = sitting ? 0.0f : 0.3f;
    if (sitting) {
        // The legs forward over the seat.
        for (float x : {-0.07f, 0.02f}) {
            m.Box({x, 0.0f, 0.0f}, {x + 0.06f, 0.06f, 0.24f}, Darker(clothes, 0.15f));
            m.Ball({x + 0.03f, 0.03f, 0.26f}, 0.035f, Rgb(250, 250, 250));
        }
    } else {
        for (float x : {-0.07f, 0.02f}) {
            m.Box({x, 0.0f, -0.03f}, {x + 0.06f, hip, 0.03f}, Darker(clothes, 0.15f));
        }
    }
    // A dress flares; a shirt does not.
    const ImVec2 body[] = {{girl ? -0.14f : -0.1f, hip},
                           {girl ? 0.14f : 0.1f, hip},
                           {0.09f, hip + 0.26f},
                           {-0.09f, hip + 0.26f}};
    m.Prism(body, -0.06f, 0.06f, clothes);
    for (float side : {-1.0f, 1.0f}) {
        m.Box({side < 0 ? -0.14f : 0.09f, hip + 0.1f, -0.03f},
              {side < 0 ? -0.09f : 0.14f, hip + 0.25f, 0.03f}, clothes);
        m.Ball({side * 0.115f, hip + 0.09f, 0.0f}, 0.03f, skin);
    }
    // The hair is a slightly larger ball, set 2 cm higher and 2.5 cm further back than the face.
    // It shows above and behind, while the face still comes out 1 cm in front.
    m.Ball({0.0f, hip + 0.38f, -0.015f}, 0.125f, hair);
    m.Ball({0.0f, hip + 0.36f, 0.01f}, 0.11f, skin);
    for (float x : {-0.04f, 0.04f}) {
        m.Ball({x, hip + 0.37f, 0.115f}, 0.014f, Rgb(60, 46, 70));
        m.Ball({x * 1.9f, hip + 0.33f, 0.1f}, 0.018f, Rgb(252, 180, 180));
    }
    if (girl) {
        m.Ball({-0.12f, hip + 0.4f, -0.02f}, 0.04f, Rgb(246, 140, 176));
        m.Ball({0.12f, hip + 0.4f, -0.02f}, 0.04f, Rgb(246, 140, 176));
    }
    return m;
}

// The order pieces are laid in the room: wall-hung and floor-lying ones first, then the standing pieces
// from the back to the front.
constexpr RoomItemType kRoomOrder[] = {
    RoomItemType::WindowKey, RoomItemType::CurtainKey,   RoomItemType::ClockKey, RoomItemType::CarpetKey,
    RoomItemType::ClosetKey, RoomItemType::ComodKey,     RoomItemType::BedKey,   RoomItemType::ShelfKey,
    RoomItemType::PonieKey,  RoomItemType::ChildChairKey};

}  // namespace

// Reads a picture name such as "cupboard_07" into category 5 and variant 6. On failure it returns
// false and leaves both outputs as they were.
bool RoomGlyphs::FromSprite(std::string_view sprite, RoomItemType& category, int& variant) {
    // The picture names of the catalogue, by category.
    constexpr std::string_view kPrefixes[kCategories] = {
        "bed", "toy", "carpet", "chair", "clock", "cupboard", "curtains", "comod", "shelf", "wall", "window"};
    const size_t underscore = sprite.rfind('_');
    // The missing underscore is tested first, since adding one to npos would wrap to zero. The
    // last test allows at most three digits, so the number stays below 1000 and cannot overflow.
    if (underscore == std::string_view::npos || underscore + 1 >= sprite.size() ||
        sprite.size() - underscore > 4) {
        return false;
    }
    int number = 0;
    for (char ch : sprite.substr(underscore + 1)) {
        if (ch < '0' || ch > '9') {
            return false;
        }
        number = number * 10 + (ch - '0');
    }
    // The names count from 1 and the variants from 0, so number 0 is refused here and one is taken
    // off below.
    if (number < 1 || number > kVariants) {
        return false;
    }
    for (int c = 0; c < kCategories; ++c) {
        // The whole part before the last underscore has to match. The place in the list is cast to
        // the category, so the list must follow the order of RoomItemType.
        if (sprite.substr(0, underscore) == kPrefixes[c]) {
            category = static_cast<RoomItemType>(c);
            variant = number - 1;
            return true;
        }
    }
    return false;
}

// In the room the piece gets its spot and its turn; otherwise it is built at its own origin, as
// Item needs it.
RoomModel RoomGlyphs::Model(RoomItemType category, int variant, bool inRoom) {
    if (inRoom) {
        return Placed(category, variant);
    }
    RoomModel m;
    Build(m, category, variant);
    return m;
}

void RoomGlyphs::Item(ImDrawList* dl, RoomItemType category, int variant, const ImRect& box, float yawDeg,
                      float pitchDeg, float alpha) {
    const RoomModel m = Model(category, variant);
    // Nothing is drawn for an empty model, which has no bounds to frame, or for a box of a pixel
    // or less.
    if (m.Empty() || box.GetWidth() <= 1.0f || box.GetHeight() <= 1.0f) {
        return;
    }
    // Framed by its bounding ball, so turning it never changes its size.
    const Point3 center = (m.Min() + m.Max()) * 0.5f;
    // Half the diagonal of the model's bounds, so the ball holds the piece at any turn.
    const float radius = (m.Max() - m.Min()).Length() * 0.5f;
    // A rug lies flat: it is looked at from higher up so it never shows only its edge.
    if (category == RoomItemType::CarpetKey) {
        // Raises a low pitch only: 20 becomes 35, while 50 stays.
        pitchDeg = std::max(pitchDeg, 35.0f);
    }
    const RoomView view = RoomView::Orbit(box, center, radius, yawDeg, pitchDeg);
    dl->PushClipRect(box.Min, box.Max, true);
    m.Draw(dl, view, alpha);
    dl->PopClipRect();
}

RoomView RoomGlyphs::Camera(const ImRect& box, float blend) {
    blend = std::clamp(blend, 0.0f, 1.0f);
    // Eases the move in and out, with no speed at either end: a blend of 0.25 gives about 0.16,
    // and 0.5 gives 0.5.
    const float t = blend * blend * (3.0f - 2.0f * blend);
    // A blend of 0 looks straight at the back wall from 4.7 m; 1 is the wide view, from further
    // back, higher and to the right. The target moves with the same `t`, so the two stay in step.
    const Point3 eye = Point3::Lerp({0.0f, 1.3f, 4.7f}, {0.45f, 1.75f, 6.6f}, t);
    const Point3 target = Point3::Lerp({0.0f, 1.05f, 0.0f}, {0.3f, 0.85f, 1.0f}, t);
    // The field of view follows the box's shape so the back wall fills a wide box as well as a tall one.
    const float aspect = box.GetWidth() / std::max(1.0f, box.GetHeight());
    // A square box gets 0.94 radians, a wide one down to about 0.61 and a tall one up to about
    // 1.41. The clamp stops extreme shapes from distorting the view further.
    const float fov = 2.0f * std::atan(std::tan(0.47f) / std::clamp(aspect, 0.6f, 1.6f));
    return RoomView::Look(box, eye, target, fov);
}

void RoomGlyphs::Room(ImDrawList* dl, const Dressing& dressing, const ImRect& box, float blend, float alpha) {
    if (box.GetWidth() <= 1.0f || box.GetHeight() <= 1.0f) {
        return;
    }
    const RoomView view = Camera(box, blend);
    auto shown = [&](RoomItemType c) { return dressing.variant[static_cast<int>(c)]; };
    dl->PushClipRect(box.Min, box.Max, true);
    // Behind the room, a soft backdrop that the wide view shows around it.
    dl->AddRectFilledMultiColor(box.Min, box.Max, Theme::Fade(Theme::kSkyTop, alpha),
                                Theme::Fade(Theme::kSkyTop, alpha), Theme::Fade(Theme::kSkyBottom, alpha),
                                Theme::Fade(Theme::kSkyBottom, alpha));
    const int wall = shown(RoomItemType::RoomWallKey);
    // The first wallpaper needs both: none chosen and the room's plain flag set for the walls.
    // Without the flag StyleOf gets the negative index and the walls take the plain style.
    const bool startPaper = wall < 0 && dressing.plain[static_cast<int>(RoomItemType::RoomWallKey)];
    Shell(startPaper ? kStartPaper : StyleOf(wall)).Draw(dl, view, alpha);

    // The light of the window on the floor.
    const Point3 patch[] = {{kWindowAt.x - 0.55f, 0.003f, 0.15f},
                            {kWindowAt.x + 0.55f, 0.003f, 0.15f},
                            {kWindowAt.x + 1.05f, 0.003f, 1.9f},
                            {kWindowAt.x - 0.15f, 0.003f, 1.9f}};
    // The patch lies 3 mm above the floor and goes straight into the draw list, not through a
    // model. It has to come after the shell and before the pieces, so that the furniture covers
    // it.
    ImVec2 light[4];
    for (int i = 0; i < 4; ++i) {
        light[i] = view.Project(patch[i]);
    }
    dl->AddConvexPolyFilled(light, 4, Theme::Fade(Art::kWindowLight, alpha * 0.35f));

    for (RoomItemType c : kRoomOrder) {
        const int i = static_cast<int>(c);
        int variant = dressing.variant[i];
        const bool always = c == RoomItemType::WindowKey;
        // A piece that is neither chosen nor present in its plain form is left out. The window is
        // the exception, as the wall is never without one.
        if (variant < 0 && !dressing.plain[i] && !always) {
            continue;
        }
        // An index that is too high falls to the last variant, and any negative one becomes -1,
        // the plain piece.
        Placed(c, std::clamp(variant, -1, kVariants - 1), dressing.pop[i]).Draw(dl, view, alpha);
    }

    // The children: on the bed's mattress, on the chair's seat, and the eldest on the rug.
    const int chair = shown(RoomItemType::ChildChairKey);
    // The tops of the cushions from Chair: 0.69 for the high chair, 0.37 for the armchair and 0.39
    // for the simple one, which is also the plain chair's form.
    const float seat = StyleOf(chair).form == 1 ? 0.69f : StyleOf(chair).form == 2 ? 0.37f : 0.39f;
    // Taking the spots from SpotOf keeps the children on the furniture when it is moved. The child
    // on the chair also takes over its turn.
    const Spot bedAt = SpotOf(RoomItemType::BedKey), chairAt = SpotOf(RoomItemType::ChildChairKey);
    const struct {
        RoomGlyphs::Child slot;
        Point3 at;
        bool sitting;
        float yaw;
    } kids[] = {
        {kChildOnBed, bedAt.origin + Point3{0.1f, 0.47f, 0.3f}, true, 0.0f},
        {kChildOnChair, chairAt.origin + Point3{0.0f, seat, 0.12f}, true, chairAt.yaw},
        {kChildStanding, Point3{0.75f, 0.0f, 1.45f}, false, -0.3f},
    };
    // Drawn after all the furniture, so the children come out in front of the pieces they sit on.
    for (const auto& k : kids) {
        if (dressing.kids[k.slot] != Kid::None) {
            ChildFigure(dressing.kids[k.slot], k.at, k.sitting, k.yaw).Draw(dl, view, alpha);
        }
    }

    // The lamp hanging from the ceiling, and its glow.
    RoomModel lamp;
    const Point3 hang{0.0f, kRoomHeight, 1.3f};
    // The cord ends at 2.15 and the shade reaches up to 2.16, so the two overlap and show no gap.
    lamp.Box({hang.x - 0.008f, 2.15f, hang.z - 0.008f}, {hang.x + 0.008f, kRoomHeight, hang.z + 0.008f},
             Rgb(120, 110, 130));
    // The shade picks up the accent of the chosen wallpaper; with none chosen it takes the plain
    // style's accent, also under the first wallpaper.
    lamp.Cylinder({hang.x, 2.0f, hang.z}, 0.2f, 0.16f, Lighter(StyleOf(wall).accent, 0.2f), 20);
    lamp.Ball({hang.x, 1.99f, hang.z}, 0.06f, Rgb(255, 246, 200));
    const ImVec2 glow = view.Project({hang.x, 1.95f, hang.z});
    // Turns 0.9 m at the lamp's distance into pixels, so the glow shrinks with the lamp in the
    // wide view. The lower bound on the depth guards the division.
    const float r = 0.9f * view.focal / std::max(0.1f, view.Depth({hang.x, 1.95f, hang.z}));
    // Five faint discs, each a fifth smaller, lie over one another. The centre is under all five
    // and the rim under one, which gives a soft falloff without a gradient.
    for (int k = 5; k >= 1; --k) {
        dl->AddCircleFilled(glow, r * static_cast<float>(k) / 5.0f,
                            Theme::Fade(Art::kLampGlow, alpha * 0.06f), 40);
    }
    // Drawn over its own glow, so the shade and the bulb keep clear edges.
    lamp.Draw(dl, view, alpha);
    dl->PopClipRect();
}

}  // namespace qv
