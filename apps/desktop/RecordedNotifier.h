#pragma once

#include <string>

#include "DesktopNotifier.h"

namespace qv {

// Stands in for the desktop's notifications in tests: each reminder shown is one JSON line appended to a
// file (title, text, icon, fire time, and the game clock when it was shown).
class RecordedNotifier : public DesktopNotifier {
public:
    explicit RecordedNotifier(std::string path) : m_path(std::move(path)) {}
    bool Show(const Note& note) override;
    // The game clock of the next shown reminder.
    void SetNow(long long nowMs) { m_nowMs = nowMs; }

private:
    std::string m_path;
    long long m_nowMs = 0;
};

}  // namespace qv
