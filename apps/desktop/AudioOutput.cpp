#include "AudioOutput.h"

#include "SoundBank.h"
#include "SoundMixer.h"

namespace qv {

AudioOutput::~AudioOutput() {
    Close();
}

bool AudioOutput::Open(SoundMixer& mixer) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        m_problem = std::string("no audio: ") + SDL_GetError();
        return false;
    }
    m_subsystem = true;
    SDL_AudioSpec want{};
    want.freq = SoundBank::kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // about 23 ms: a tap is heard at once
    want.callback = &AudioOutput::Callback;
    want.userdata = &mixer;
    SDL_AudioSpec got{};
    // SDL converts to whatever the device wants; the mixer always writes stereo floats at its own rate.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (m_device == 0) {
        m_problem = std::string("no audio device: ") + SDL_GetError();
        Close();
        return false;
    }
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void AudioOutput::Close() {
    if (m_device != 0) {
        SDL_CloseAudioDevice(m_device);
        m_device = 0;
    }
    if (m_subsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_subsystem = false;
    }
}

void AudioOutput::Callback(void* mixer, Uint8* stream, int bytes) {
    const auto frames = static_cast<size_t>(bytes) / (2 * sizeof(float));
    static_cast<SoundMixer*>(mixer)->Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace qv
