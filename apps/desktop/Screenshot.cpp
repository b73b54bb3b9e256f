#include "Screenshot.h"

#include <SDL_opengl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <vector>

namespace qv {

std::string WriteScreenshot(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) {
        return "the window has no pixels";
    }
    const size_t stride = static_cast<size_t>(width) * 3;
    std::vector<unsigned char> pixels(stride * static_cast<size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    if (GLenum error = glGetError(); error != GL_NO_ERROR) {
        return "glReadPixels failed (GL error " + std::to_string(error) + ")";
    }
    // OpenGL rows go bottom-up; a PNG's go top-down.
    std::vector<unsigned char> flipped(pixels.size());
    for (int y = 0; y < height; ++y) {
        std::copy_n(
            pixels.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<size_t>(height - 1 - y)),
            stride, flipped.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<size_t>(y)));
    }
    if (!stbi_write_png(path.c_str(), width, height, 3, flipped.data(), static_cast<int>(stride))) {
        return "cannot write \"" + path + "\"";
    }
    return {};
}

}  // namespace qv
