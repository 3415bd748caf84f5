#include "platform/backend/sdl/audio.h"

// A page's sound goes through the browser's audio worklet instead (audio_page.cpp).
#if !defined(__EMSCRIPTEN__)

#include <SDL2/SDL.h>

#include <string>

#include "platform/core/log.h"
#include "platform/services/audio/mixer.h"

namespace pr {

bool SdlAudioDevice::Open(AudioMixer& mixer, Logger& log) {
    Close();
    const auto fail = [&](const char* what) {
        log.Write(LogLevel::Warning, std::string("No sound: ") + what + ": " + SDL_GetError());
        Close();
        return false;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("audio could not start");
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;  // about 10 ms: short enough for a tap to be heard at once
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    // Any rate and channel count will do (the mixer adapts); the sample format stays float,
    // SDL converts when the device wants another.
    device_ =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device_ == 0) return fail("the audio device did not open");
    mixer_ = &mixer;
    mixer.OpenOutput(have.freq, have.channels);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::Close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // returns once the callback has finished
        device_ = 0;
    }
    if (mixer_) mixer_->CloseOutput();
    mixer_ = nullptr;
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
}

void SdlAudioDevice::Callback(void* mixer, uint8_t* stream, int bytes) {
    auto* m = static_cast<AudioMixer*>(mixer);
    const int frames = bytes / int(sizeof(float)) / m->channels();
    m->Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace pr

#endif  // !__EMSCRIPTEN__
