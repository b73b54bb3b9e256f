/*
 * Reads and writes whole files in binary mode, so a save's bytes come through unchanged, and turns
 * a directory into a map from name to content that can be compared with a later one.
 */
#include "support/FileBytes.h"

#include <fstream>
#include <iterator>

namespace qv::test {

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::map<std::string, std::string> Snapshot(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        // A symlink is recorded as its target and not followed, so a file swapped for a link shows
        // up.
        files[entry.path().filename().string()] =
            entry.is_symlink() ? "-> " + std::filesystem::read_symlink(entry.path()).string()
                               : ReadBytes(entry.path());
    }
    return files;
}

}  // namespace qv::test
