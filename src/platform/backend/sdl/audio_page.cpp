#include "platform/backend/sdl/audio.h"

// In a page the sound goes through an AudioWorkletNode: SDL2's own page audio plays through the
// browser's deprecated ScriptProcessorNode. The worklet (web/sound-worklet.js, beside the page)
// keeps a ring of mixed samples and asks for more as it plays; the mixer runs on the page's
// thread, where the answer is mixed (a module without shared memory has no other thread).
#if defined(__EMSCRIPTEN__)

#include <emscripten.h>

#include <algorithm>
#include <string>

#include "platform/core/log.h"
#include "platform/services/audio/mixer.h"

namespace {

constexpr int kChannels = 2;
constexpr double kAheadSeconds = 0.06;  // mixed ahead: bridges a slow frame, still heard at once

// Starts the page's audio context (suspended until the page resumes it from a tap) and its
// worklet; the context's sample rate, or 0 when the browser has no audio worklet. What the
// worklet asks for is mixed by `device` (pr_page_audio_mix). Module.pageSound is what the page
// reads: the context, the frames mixed so far and the underruns the worklet has reported.
// clang-format off
EM_JS(int, pr_page_audio_open, (void* device, int channels, double aheadSeconds), {
    const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
    if (!Context || typeof AudioWorkletNode === "undefined") return 0;
    let context;
    try {
        context = new Context({ latencyHint: "interactive" });
    } catch (e) {
        return 0;
    }
    if (!context.audioWorklet) { context.close(); return 0; }
    const sound = Module.pageSound =
        { context: context, node: null, underruns: 0, mixed: 0, device: device };
    const targetFrames = Math.round(context.sampleRate * aheadSeconds);
    context.audioWorklet.addModule("sound-worklet.js").then(function () {
        if (sound.device === 0) return;
        const node = new AudioWorkletNode(context, "pipe-restore-sound", {
            numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [channels],
            processorOptions: { targetFrames: targetFrames } });
        node.port.onmessage = function (event) {
            const m = event.data;
            if (m.underruns !== undefined) sound.underruns = m.underruns;
            if (!m.need) return;
            // Every ask is answered with as many frames, silence once the device has closed.
            let samples;
            if (sound.device !== 0) {
                const at = Module._pr_page_audio_mix(sound.device, m.need) >> 2;
                samples = HEAPF32.slice(at, at + m.need * channels);
            } else {
                samples = new Float32Array(m.need * channels);
            }
            sound.mixed += m.need;
            node.port.postMessage(samples, [samples.buffer]);
        };
        node.connect(context.destination);
        sound.node = node;
    }).catch(function (e) {
        err("No sound: the audio worklet did not load: " + (e && e.message ? e.message : e));
    });
    return context.sampleRate;
});

EM_JS(void, pr_page_audio_close, (), {
    const sound = Module.pageSound;
    if (!sound) return;
    sound.device = 0;
    if (sound.node) sound.node.disconnect();
    sound.context.close();
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const float* pr_page_audio_mix(void* device, int frames) {
    return static_cast<pr::SdlAudioDevice*>(device)->MixForPage(frames);
}

namespace pr {

bool SdlAudioDevice::Open(AudioMixer& mixer, Logger& log) {
    Close();
    const int rate = pr_page_audio_open(this, kChannels, kAheadSeconds);
    if (rate <= 0) {
        log.Write(LogLevel::Warning, "No sound: this browser has no audio worklet");
        return false;
    }
    // The worklet asks for at most what it keeps ahead, and once a little more.
    pageBuffer_.assign(size_t(rate * kAheadSeconds * 2 + 1024) * kChannels, 0.0f);
    mixer_ = &mixer;
    mixer.OpenOutput(rate, kChannels);
    device_ = 1;
    return true;
}

void SdlAudioDevice::Close() {
    if (device_ != 0) pr_page_audio_close();
    device_ = 0;
    if (mixer_) mixer_->CloseOutput();
    mixer_ = nullptr;
}

const float* SdlAudioDevice::MixForPage(int frames) {
    const int most = int(pageBuffer_.size()) / kChannels;
    frames = std::clamp(frames, 0, most);
    if (mixer_) {
        mixer_->Mix(pageBuffer_.data(), frames);
    } else {
        std::fill(pageBuffer_.begin(), pageBuffer_.end(), 0.0f);
    }
    return pageBuffer_.data();
}

}  // namespace pr

#endif  // __EMSCRIPTEN__
