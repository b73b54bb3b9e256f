#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace qv {

// The game's sounds, made here rather than shipped: each effect is synthesised once at start from a few
// soft bell and pluck tones, and the music is a slow loop of pad chords with a quiet plucked line.
enum class SoundEffect { Tap, Purchase, Week, Reward, Birth, VideoEnd };
inline constexpr int kSoundEffectCount = 6;

class SoundBank {
public:
    static constexpr int kRate = 44100;  // samples a second, mono

    SoundBank();

    const std::vector<float>& Effect(SoundEffect effect) const {
        return m_effects[static_cast<size_t>(effect)];
    }
    // One seamless period of the music, to be looped.
    const std::vector<float>& Music() const { return m_music; }
    static const char* Name(SoundEffect effect);

private:
    std::array<std::vector<float>, kSoundEffectCount> m_effects;
    std::vector<float> m_music;
};

}  // namespace qv
