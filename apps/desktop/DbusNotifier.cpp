#include "DbusNotifier.h"

#ifdef __EMSCRIPTEN__
// A page has no session bus: its reminders are not shown outside it (said once).
#include <cstdio>

namespace qv {

DbusNotifier::~DbusNotifier() = default;

bool DbusNotifier::Show(const Note&) {
    if (!m_failed) {
        m_failed = true;
        std::fprintf(stderr, "quivanta: the browser shows no reminders outside the page\n");
    }
    return false;
}

}  // namespace qv
#else
#include <gio/gio.h>

#include <cstdio>

#include "platform/Utf8.h"

namespace qv {

namespace {

// At most `max` bytes, cut on a character's start, and valid UTF-8 (D-Bus refuses anything else).
std::string Bounded(const std::string& text, size_t max) {
    std::string s = ToWellFormedUtf8(text);
    if (s.size() <= max) {
        return s;
    }
    size_t end = max;
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) {
        --end;
    }
    return s.substr(0, end);
}

}  // namespace

DbusNotifier::~DbusNotifier() {
    if (m_bus) {
        g_object_unref(m_bus);
    }
}

bool DbusNotifier::Connect() {
    if (m_bus || m_failed) {
        return m_bus != nullptr;
    }
    GError* error = nullptr;
    m_bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!m_bus) {
        m_failed = true;
        std::fprintf(stderr, "quivanta: reminders: no session bus (%s); none are shown on the desktop\n",
                     error ? error->message : "unknown");
        g_clear_error(&error);
    }
    return m_bus != nullptr;
}

bool DbusNotifier::Show(const Note& note) {
    if (!Connect()) {
        return false;
    }
    const std::string title = Bounded(note.title, kMaxTextBytes);
    const std::string text = Bounded(note.text, kMaxTextBytes);
    const std::string icon = Bounded(note.icon, 256);
    GError* error = nullptr;
    // A short wait: a daemon that does not answer must not hold the window.
    GVariant* reply =
        g_dbus_connection_call_sync(m_bus, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                    "org.freedesktop.Notifications", "Notify",
                                    g_variant_new("(susssasa{sv}i)", "Quivanta", 0u, icon.c_str(),
                                                  title.c_str(), text.c_str(), nullptr, nullptr, -1),
                                    G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, &error);
    if (!reply) {
        std::fprintf(stderr, "quivanta: reminders: the notification daemon refused one (%s)\n",
                     error ? error->message : "unknown");
        g_clear_error(&error);
        return false;
    }
    g_variant_unref(reply);
    return true;
}

}  // namespace qv
#endif
