#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace qv {

// One reminder waiting on the device.
struct ScheduledNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::string channel;
    int64_t fireTimeMs = 0;
};

// The device's local notifications: one channel, cancel all, schedule. The schedule outlives the app: it
// is kept in a JSON file when given one (the console lists it), and a front end that can show them (the
// desktop's notification daemon) takes the due ones. Records every call, so tests read what the game did.
class NotificationService {
public:
    struct Channel {
        std::string id;
        std::string name;
        std::string description;
        int importance = 0;
    };

    NotificationService() = default;
    // Keeps the schedule in `path`; reads what an earlier run left there (a damaged file is reported in
    // LoadError() and set aside as path + ".damaged", never read as a schedule).
    explicit NotificationService(std::string path);
    virtual ~NotificationService() = default;

    virtual void RegisterChannel(const Channel& channel);
    virtual void CancelAll();
    virtual void Schedule(ScheduledNotification notification);

    std::vector<ScheduledNotification> Scheduled() const;
    // The scheduled ones whose time has come, taken off the schedule.
    std::vector<ScheduledNotification> TakeDue(int64_t nowMs);
    const std::vector<Channel>& Channels() const { return m_channels; }
    int CancelCount() const { return m_cancels; }
    const std::string& LoadError() const { return m_loadError; }

    static constexpr size_t kMaxScheduled = 64;
    static constexpr size_t kMaxFileBytes = 256 * 1024;

private:
    void Save() const;

    std::string m_path;
    mutable std::mutex m_mutex;
    std::vector<ScheduledNotification> m_scheduled;
    std::vector<Channel> m_channels;
    int m_cancels = 0;
    std::string m_loadError;
};

}  // namespace qv
