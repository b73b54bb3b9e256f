#pragma once

#include <string>

namespace qv {

// Reads the back buffer of the current OpenGL context (before the swap) and writes it as a PNG.
// Returns an empty string on success, otherwise what went wrong.
std::string WriteScreenshot(const std::string& path, int width, int height);

}  // namespace qv
