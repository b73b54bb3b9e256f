#pragma once

#include <vector>

namespace qv {

enum class HapticStrength { Light, Medium, Heavy, Success };

// Haptic impulses. The default records them; the desktop flashes the screen edge.
class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void Play(HapticStrength strength) { m_played.push_back(strength); }
    const std::vector<HapticStrength>& Played() const { return m_played; }
    void Clear() { m_played.clear(); }

private:
    std::vector<HapticStrength> m_played;
};

}  // namespace qv
