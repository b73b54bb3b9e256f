/*
 * Splits the screen into the stacked rectangles of room mode. Heights are design pixels turned
 * into screen pixels by the layout's S, and the category bar and the cells each start from the
 * bottom of the strip above, so one changed height moves what follows.
 */
#include "panels/RoomLayout.h"

namespace qv {

namespace {
// Design pixels from the top of the screen: the readouts keep their first two rows.
constexpr float kRoomTop = 124.0f;
constexpr float kSheetTop = 532.0f;
constexpr float kHeaderHeight = 56.0f;
constexpr float kCategoriesHeight = 60.0f;
constexpr float kMargin = 10.0f;
}  // namespace

RoomLayout RoomLayout::Of(const Layout& layout) {
    const ImRect& s = layout.screen;
    auto y = [&](float design) { return s.Min.y + layout.S(design); };
    RoomLayout r;
    // The room runs to design height 550 while the sheet starts at 532, so the two overlap by 18.
    r.room = ImRect(ImVec2(s.Min.x, y(kRoomTop)), ImVec2(s.Max.x, y(kSheetTop + 18.0f)));
    r.sheet = ImRect(ImVec2(s.Min.x, y(kSheetTop)), s.Max);
    r.header = ImRect(ImVec2(s.Min.x + layout.S(kMargin), y(kSheetTop)),
                      ImVec2(s.Max.x - layout.S(kMargin), y(kSheetTop + kHeaderHeight)));
    r.categories = ImRect(ImVec2(s.Min.x + layout.S(kMargin), r.header.Max.y),
                          ImVec2(s.Max.x - layout.S(kMargin), r.header.Max.y + layout.S(kCategoriesHeight)));
    r.cells = ImRect(ImVec2(s.Min.x + layout.S(kMargin), r.categories.Max.y + layout.S(8.0f)),
                     ImVec2(s.Max.x - layout.S(kMargin), s.Max.y - layout.S(8.0f)));
    return r;
}

}  // namespace qv
