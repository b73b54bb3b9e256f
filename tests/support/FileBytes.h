#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace qv::test {

// Whole files as bytes, to build damaged saves and to see that a refused one was left as it was.
std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);
// Every file in a directory with its bytes.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& dir);

}  // namespace qv::test
