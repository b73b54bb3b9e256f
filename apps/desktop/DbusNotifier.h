#pragma once

#include "DesktopNotifier.h"

typedef struct _GDBusConnection GDBusConnection;

namespace qv {

// The desktop's notification daemon (org.freedesktop.Notifications on the session bus). With no bus or no
// daemon it says so once on stderr and shows nothing; the game goes on.
class DbusNotifier : public DesktopNotifier {
public:
    DbusNotifier() = default;
    ~DbusNotifier() override;
    DbusNotifier(const DbusNotifier&) = delete;
    DbusNotifier& operator=(const DbusNotifier&) = delete;

    bool Show(const Note& note) override;

    // A reminder's text is the game's; the daemon gets at most this much of it.
    static constexpr size_t kMaxTextBytes = 1024;

private:
    bool Connect();

    GDBusConnection* m_bus = nullptr;
    bool m_failed = false;
};

}  // namespace qv
