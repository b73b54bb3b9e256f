#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

#include "SoundBank.h"

namespace qv {

// Mixes the sounds that are playing into the output: effects played from the game's frames, the music
// looping under them, the player's volume and mute. The audio thread calls Mix; everything else is called
// from the window's frame. The volume moves smoothly across a buffer, so a change never clicks.
class SoundMixer {
public:
    static constexpr float kMusicShare = 0.35f;  // the music under the effects
    static constexpr size_t kMaxVoices = 12;     // more effects at once drop the oldest

    explicit SoundMixer(const SoundBank& bank);

    void Play(SoundEffect effect);
    void SetVolume(float volume);  // 0..1
    void SetMuted(bool muted);
    void SetMusic(bool on);
    // Writes `frames` stereo frames (interleaved left, right) of the mix into `out`.
    void Mix(float* out, size_t frames);
    size_t Playing() const;

private:
    struct Voice {
        const std::vector<float>* samples = nullptr;
        size_t at = 0;
    };

    const SoundBank& m_bank;
    mutable std::mutex m_mutex;
    std::vector<Voice> m_voices;
    size_t m_musicAt = 0;
    bool m_music = true;
    bool m_muted = false;
    float m_volume = 0.7f;
    float m_gain = -1.0f;  // the gain the last buffer ended at; none before the first
};

}  // namespace qv
