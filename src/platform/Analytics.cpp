/*
 * Passes each reported event along one path: it is counted by name, kept in memory, stored in the
 * sending queue if one is attached, then appended to a JSON Lines file if one is open. The queue
 * step comes before the file step, so the file line carries the id the event got there. The file
 * is turned over by size, while m_taken marks how far into the memory list TakeNew has read.
 * Nothing here takes a lock.
 */
#include "platform/Analytics.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/AnalyticsQueue.h"
#include "platform/HttpAnalyticsSender.h"

namespace qv {

Analytics::~Analytics() {
    // The sender reads the queue, so it must end before the queue is destroyed.
    m_sender.reset();
    m_queue.reset();
    if (m_file) {
        std::fclose(m_file);
    }
}

void Analytics::Report(std::string sink, std::string name, AnalyticsParams params, int64_t timeMs) {
    ++m_counts[name];
    m_events.push_back({std::move(sink), std::move(name), std::move(params), timeMs, {}});
    if (m_queue) {
        AnalyticsEvent& event = m_events.back();
        // The id is set before the event is turned to JSON, so the stored body contains it.
        event.id = m_queue->Push([&event](const std::string& id) {
            event.id = id;
            return ToJsonLine(event);
        });
        if (m_sender) {
            m_sender->Wake();
        }
    }
    if (m_file) {
        WriteLine(ToJsonLine(m_events.back()));
    }
    // Trimming waits for twice kKeep, so the costly erase is rare: at 4097 events the oldest 2049
    // go and 2048 stay. m_taken shifts with them, 3000 becoming 951; at 0, some events went before
    // TakeNew could hand them out.
    if (m_events.size() > kKeep * 2) {
        size_t drop = m_events.size() - kKeep;
        m_events.erase(m_events.begin(), m_events.begin() + static_cast<std::ptrdiff_t>(drop));
        m_taken = m_taken > drop ? m_taken - drop : 0;
    }
}

void Analytics::Start(std::string sink, AnalyticsParams setup, int64_t timeMs) {
    // A service is brought up once a run; an app coming back to the front starts none again.
    if (m_starts.size() < kKeep && !IsStarted(sink)) {
        m_starts.push_back({std::move(sink), std::move(setup), timeMs});
    }
}

bool Analytics::IsStarted(const std::string& sink) const {
    return std::any_of(m_starts.begin(), m_starts.end(),
                       [&](const AnalyticsStart& s) { return s.sink == sink; });
}

void Analytics::SendThrough(std::unique_ptr<AnalyticsQueue> queue,
                            std::unique_ptr<HttpAnalyticsSender> sender) {
    m_sender.reset();
    m_queue = std::move(queue);
    m_sender = std::move(sender);
}

bool Analytics::OpenFile(const std::string& path, int64_t maxBytes) {
    if (m_file) {
        std::fclose(m_file);
    }
    m_filePath = path;
    m_fileMax = std::max<int64_t>(maxBytes, 1);
    m_file = std::fopen(path.c_str(), "a");
    if (!m_file) {
        return false;
    }
    // What an earlier run wrote counts toward the size.
    std::error_code ec;
    // Opening for append has already created a missing file, which then counts as 0 bytes.
    const auto size = std::filesystem::file_size(path, ec);
    m_fileBytes = ec ? 0 : static_cast<int64_t>(size);
    return true;
}

void Analytics::WriteLine(const std::string& line) {
    // The extra byte is the newline: with a limit of 100 and 95 bytes held, a 9-byte line would
    // make 105 and so starts a new file.
    const int64_t bytes = static_cast<int64_t>(line.size()) + 1;
    // A line never straddles two files; one longer than the whole limit gets a file of its own.
    if (m_fileBytes > 0 && m_fileBytes + bytes > m_fileMax) {
        TurnFileOver();
        if (!m_file) {
            return;
        }
    }
    std::fwrite(line.data(), 1, line.size(), m_file);
    std::fputc('\n', m_file);
    std::fflush(m_file);
    m_fileBytes += bytes;
}

void Analytics::TurnFileOver() {
    std::fclose(m_file);
    std::error_code ec;
    std::filesystem::rename(m_filePath, m_filePath + ".1", ec);
    // Renaming failed (a read-only folder): start the same file again rather than let it grow.
    m_file = std::fopen(m_filePath.c_str(), ec ? "w" : "a");
    m_fileBytes = 0;
}

std::vector<AnalyticsEvent> Analytics::TakeNew() {
    std::vector<AnalyticsEvent> out(m_events.begin() + static_cast<std::ptrdiff_t>(m_taken), m_events.end());
    m_taken = m_events.size();
    return out;
}

int Analytics::Count(const std::string& name) const {
    auto it = m_counts.find(name);
    return it == m_counts.end() ? 0 : it->second;
}

std::string Analytics::ToJsonLine(const AnalyticsEvent& event) {
    nlohmann::json params = nlohmann::json::object();
    for (const auto& entry : event.params) {
        std::visit([&](const auto& v) { params[entry.first] = v; }, entry.second);
    }
    nlohmann::json j = {
        {"sink", event.sink}, {"name", event.name}, {"params", params}, {"time", event.timeMs}};
    if (!event.id.empty()) {
        j["id"] = event.id;
    }
    // Invalid UTF-8 is replaced, where the default handler would throw. Line breaks inside texts
    // come out escaped, so an event stays on one line.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace qv
