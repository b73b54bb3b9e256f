#pragma once

#include <SDL.h>

#include <string>

namespace qv {

class SoundMixer;

// The sound card, through SDL's audio: opened once with the mixer as its source. Without an audio device
// (or a driver that fails) the game simply stays silent; nothing else depends on it.
class AudioOutput {
public:
    AudioOutput() = default;
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // True when a device plays the mixer; otherwise `Problem()` says why there is no sound.
    bool Open(SoundMixer& mixer);
    void Close();
    bool IsOpen() const { return m_device != 0; }
    const std::string& Problem() const { return m_problem; }

private:
    static void Callback(void* mixer, Uint8* stream, int bytes);

    SDL_AudioDeviceID m_device = 0;
    bool m_subsystem = false;
    std::string m_problem;
};

}  // namespace qv
