#include "SoundMixer.h"

#include <algorithm>
#include <cmath>

namespace qv {

SoundMixer::SoundMixer(const SoundBank& bank) : m_bank(bank) {}

void SoundMixer::Play(SoundEffect effect) {
    std::lock_guard lock(m_mutex);
    if (m_muted) {
        return;  // nothing stored up to burst out when the sound comes back
    }
    if (m_voices.size() >= kMaxVoices) {
        m_voices.erase(m_voices.begin());
    }
    m_voices.push_back({&m_bank.Effect(effect), 0});
}

void SoundMixer::SetVolume(float volume) {
    std::lock_guard lock(m_mutex);
    m_volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

void SoundMixer::SetMuted(bool muted) {
    std::lock_guard lock(m_mutex);
    m_muted = muted;
    if (muted) {
        m_voices.clear();
    }
}

void SoundMixer::SetMusic(bool on) {
    std::lock_guard lock(m_mutex);
    m_music = on;
}

size_t SoundMixer::Playing() const {
    std::lock_guard lock(m_mutex);
    return m_voices.size();
}

void SoundMixer::Mix(float* out, size_t frames) {
    std::lock_guard lock(m_mutex);
    std::fill(out, out + frames * 2, 0.0f);
    const float target = m_muted ? 0.0f : m_volume * m_volume;  // the ear hears the square as even steps
    const float from = m_gain < 0.0f ? target : m_gain;
    m_gain = target;
    if (from == 0.0f && target == 0.0f) {
        m_voices.clear();
        return;  // silent: the music stands still rather than play unheard
    }
    const std::vector<float>& music = m_bank.Music();
    for (size_t i = 0; i < frames; ++i) {
        float s = 0.0f;
        for (Voice& v : m_voices) {
            if (v.at < v.samples->size()) {
                s += (*v.samples)[v.at++];
            }
        }
        if (m_music && !music.empty()) {
            s += kMusicShare * music[m_musicAt];
            m_musicAt = (m_musicAt + 1) % music.size();
        }
        const float k = frames > 1 ? static_cast<float>(i) / static_cast<float>(frames - 1) : 1.0f;
        // A soft limit keeps several effects at once from clipping.
        const float mixed = std::tanh(s * (from + (target - from) * k));
        out[2 * i] = mixed;
        out[2 * i + 1] = mixed;
    }
    std::erase_if(m_voices, [](const Voice& v) { return v.at >= v.samples->size(); });
}

}  // namespace qv
