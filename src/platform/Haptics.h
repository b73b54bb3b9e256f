#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv {

enum class HapticStrength { Light, Medium, Heavy, Success };

// Haptic impulses. The default counts every impulse and keeps the newest few, so a game left tapping for
// weeks holds no more than a glance's worth; the desktop flashes the screen edge.
class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void Play(HapticStrength strength);

    // The newest impulses (at least the last kKeep, at most twice that), oldest first.
    const std::vector<HapticStrength>& Played() const { return m_played; }
    // Every impulse since the start (or the last Clear), kept or not.
    int64_t Count() const { return m_count; }
    int64_t Count(HapticStrength strength) const { return m_counts[static_cast<size_t>(strength)]; }
    // Forgets every impulse so far.
    void Clear();

    static constexpr size_t kKeep = 256;

private:
    std::vector<HapticStrength> m_played;
    int64_t m_count = 0;
    std::array<int64_t, static_cast<size_t>(HapticStrength::Success) + 1> m_counts{};
};

}  // namespace qv
