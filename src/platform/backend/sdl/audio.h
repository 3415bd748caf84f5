#pragma once
// The window backend's sound output: an SDL2 audio device whose callback pulls float samples
// from the world's mixer; in a page, the browser's audio worklet (audio_page.cpp), which asks the
// mixer for samples ahead of what it plays.
//
// Implemented:
//  [x] 48 kHz stereo float samples asked for; any rate and channel count the device gives is
//      taken (the mixer adapts), SDL converts the sample format when the device wants another
//  [x] blocks of 512 samples (about 10 ms), so that a tap is heard at once
//  [x] the callback only calls AudioMixer::Mix, which never waits on the game thread and never
//      allocates
//  [x] a device that does not open leaves the game silent, with one warning; everything else
//      runs as before
//  [x] Close stops the callback for good before the mixer's output closes
//  [x] in a page: an AudioWorkletNode (web/sound-worklet.js) keeps about 60 ms mixed ahead in a
//      ring and asks the page for more as it plays; the page's audio context is created
//      suspended and started, suspended and resumed by the page (a tap, a hidden page)
//  [ ] choosing a device, or following one that is plugged in later

#include <cstdint>
#include <vector>

namespace pr {

class AudioMixer;
class Logger;

class SdlAudioDevice {
  public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice() { Close(); }
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Starts SDL's audio subsystem and the device; false (after one warning on `log`) when
    // either fails.
    bool Open(AudioMixer& mixer, Logger& log);
    // Stops the callback for good, then closes the mixer's output.
    void Close();
    bool open() const { return device_ != 0; }
    // A page's worklet asks for `frames` frames: mixed into a buffer of the device's own, whose
    // samples are returned (interleaved), valid until the next call.
    const float* MixForPage(int frames);

  private:
    static void Callback(void* mixer, uint8_t* stream, int bytes);

    uint32_t device_ = 0;
    AudioMixer* mixer_ = nullptr;
    bool subsystem_ = false;
    std::vector<float> pageBuffer_;  // a page's mixed samples, sized once when it opens
};

}  // namespace pr
