#pragma once

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The debug log. Lines go to stderr and/or a file when asked, and are kept so the console can hand out
// what arrived since its last `log` command. Safe to write from any thread.
class Log {
public:
    Log() = default;
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void Write(std::string_view line);
    void Error(std::string_view line);

    void SetEchoToStderr(bool echo) { m_echo = echo; }
    // Appends every line to `path`; returns false when the file cannot be opened.
    bool OpenFile(const std::string& path);

    // Lines written since the last call (at most the newest kKeep).
    std::vector<std::string> TakeNew();
    // Every kept line, oldest first.
    std::vector<std::string> Lines() const;
    bool Contains(std::string_view fragment) const;

    static constexpr size_t kKeep = 4096;

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
    size_t m_taken = 0;
    bool m_echo = false;
    std::FILE* m_file = nullptr;
};

}  // namespace qv
