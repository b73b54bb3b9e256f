#include "RecordedNotifier.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace qv {

bool RecordedNotifier::Show(const Note& note) {
    std::ofstream out(m_path, std::ios::app | std::ios::binary);
    if (!out) {
        return false;
    }
    const nlohmann::json line = {{"title", note.title},
                                 {"text", note.text},
                                 {"icon", note.icon},
                                 {"fireTimeMs", note.fireTimeMs},
                                 {"shownAtMs", m_nowMs}};
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return static_cast<bool>(out);
}

}  // namespace qv
