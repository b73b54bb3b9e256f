// The analytics sender in the browser build: no worker thread and no POST through the browser's fetch yet,
// so the events stay in their durable queue (nothing is lost) and the stats say why none was sent.
#include "platform/HttpAnalyticsSender.h"

namespace qv {

HttpAnalyticsSender::HttpAnalyticsSender(AnalyticsQueue& queue, Options options)
    : m_queue(queue), m_options(std::move(options)) {
    m_stats.lastError = "the browser build does not send analytics yet; the events stay queued";
}

HttpAnalyticsSender::~HttpAnalyticsSender() = default;

void HttpAnalyticsSender::Wake() {}

void HttpAnalyticsSender::Stop() {}

HttpAnalyticsSender::Stats HttpAnalyticsSender::GetStats() const {
    return m_stats;
}

}  // namespace qv
