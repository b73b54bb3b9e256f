#include "platform/Log.h"

#include <algorithm>

namespace qv {

Log::~Log() {
    if (m_file) {
        std::fclose(m_file);
    }
}

void Log::Write(std::string_view line) {
    std::lock_guard lock(m_mutex);
    if (m_echo) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
    if (m_file) {
        std::fprintf(m_file, "%.*s\n", static_cast<int>(line.size()), line.data());
        std::fflush(m_file);
    }
    m_lines.emplace_back(line);
    if (m_lines.size() > kKeep * 2) {
        size_t drop = m_lines.size() - kKeep;
        m_lines.erase(m_lines.begin(), m_lines.begin() + static_cast<std::ptrdiff_t>(drop));
        m_taken = m_taken > drop ? m_taken - drop : 0;
    }
}

void Log::Error(std::string_view line) {
    std::string text = "ERROR: ";
    text += line;
    Write(text);
}

bool Log::OpenFile(const std::string& path) {
    std::lock_guard lock(m_mutex);
    if (m_file) {
        std::fclose(m_file);
    }
    m_file = std::fopen(path.c_str(), "a");
    return m_file != nullptr;
}

std::vector<std::string> Log::TakeNew() {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> out(m_lines.begin() + static_cast<std::ptrdiff_t>(m_taken), m_lines.end());
    m_taken = m_lines.size();
    return out;
}

std::vector<std::string> Log::Lines() const {
    std::lock_guard lock(m_mutex);
    return m_lines;
}

bool Log::Contains(std::string_view fragment) const {
    std::lock_guard lock(m_mutex);
    return std::any_of(m_lines.begin(), m_lines.end(),
                       [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

}  // namespace qv
