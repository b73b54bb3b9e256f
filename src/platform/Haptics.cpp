#include "platform/Haptics.h"

namespace qv {

void Haptics::Play(HapticStrength strength) {
    ++m_count;
    ++m_counts[static_cast<size_t>(strength)];
    m_played.push_back(strength);
    // Every tap and heartbeat plays one: drop the old ones in batches, so a push stays cheap.
    if (m_played.size() > kKeep * 2) {
        m_played.erase(m_played.begin(), m_played.end() - static_cast<std::ptrdiff_t>(kKeep));
    }
}

void Haptics::Clear() {
    m_played.clear();
    m_count = 0;
    m_counts.fill(0);
}

}  // namespace qv
