#pragma once

#include <imgui.h>

#include <cstdint>

namespace qv {

// A fingerprint of a built frame's picture: every vertex, index, clip rectangle and texture of its draw
// lists. Two frames with the same fingerprint put the same pixels on screen, so the second need not be
// drawn.
uint64_t PictureHash(const ImDrawData* data);

}  // namespace qv
