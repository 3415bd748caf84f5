#pragma once
// AudioMixer: a fixed number of voices summed into the output stream. The game thread starts,
// stops and re-levels sounds; the audio device's thread calls Mix. The two meet only through a
// lock-free command queue and a few atomics, so Mix never waits on the game thread, and Mix
// never allocates: voices, the command queue and the mixing buffer are fixed in size.
//
// Clips are not copied: a started sound reads its clip's samples, so a clip must outlive every
// sound started from it (AudioSystem keeps every clip for the life of its world).
//
// Mixing: each voice reads its clip at `pitch` × clip rate / output rate (linear interpolation),
// times its volume; the voices are summed, times the master volume (0 while muted), clamped to
// [-1, 1] and written to every output channel. Volume changes, mute and stops ramp over a few
// milliseconds so that they do not click.

#include <array>
#include <atomic>
#include <cstdint>

#include "platform/services/audio/sound_clip.h"
#include "platform/services/audio/spsc_queue.h"

namespace pr {

class AudioMixer {
  public:
    static constexpr int kVoices = 16;
    static constexpr float kRampSeconds = 0.005f;

    AudioMixer() = default;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // --- game thread
    // Starts `clip` on a free voice; when all are busy the oldest one-shot (else the oldest
    // loop) gives way. Returns an empty handle while no output is open or when the command
    // queue is full (a burst of hundreds of starts within one audio block).
    SoundHandle Play(const SoundClip& clip, float volume, float pitch, bool loop);
    // Fades the sound out and frees its voice. A handle whose sound has ended is ignored.
    void Stop(SoundHandle handle);
    void SetVolume(SoundHandle handle, float volume);
    void SetMasterVolume(float volume) { master_.store(volume, std::memory_order_relaxed); }
    float masterVolume() const { return master_.load(std::memory_order_relaxed); }
    void SetMuted(bool muted) { muted_.store(muted, std::memory_order_relaxed); }
    bool muted() const { return muted_.load(std::memory_order_relaxed); }
    // Commands dropped because the queue was full, since the output opened.
    uint32_t dropped() const { return dropped_; }

    // --- the device
    // Before the device's thread starts calling Mix / after it has stopped for good.
    void OpenOutput(int sampleRate, int channels);
    void CloseOutput();
    bool outputOpen() const { return open_.load(std::memory_order_acquire); }
    int sampleRate() const { return rate_; }
    int channels() const { return channels_; }
    // Writes `frames` frames of interleaved float samples (channels() per frame) to `out`.
    void Mix(float* out, int frames) noexcept;
    // Voices sounding after the last Mix (read on any thread).
    int activeVoices() const { return active_.load(std::memory_order_relaxed); }

  private:
    static constexpr int kBlock = 512;
    struct Command {
        enum class Kind : uint8_t { Play, Stop, Volume } kind = Kind::Play;
        bool loop = false;
        uint32_t id = 0;
        const SoundClip* clip = nullptr;
        float volume = 1;
        float pitch = 1;
    };
    struct Voice {
        uint32_t id = 0;  // 0: free
        const float* data = nullptr;
        uint32_t length = 0;
        double position = 0;
        double step = 1;
        float volume = 1;  // applied, ramps towards target
        float target = 1;
        bool loop = false;
        bool stopping = false;
        uint64_t started = 0;
    };

    bool Send(const Command& c);
    void Apply(const Command& c) noexcept;
    Voice& FreeVoice() noexcept;
    void MixBlock(float* out, int frames) noexcept;
    void RenderVoice(Voice& v, int frames) noexcept;

    // game thread
    uint32_t nextId_ = 1;
    uint32_t dropped_ = 0;
    SpscQueue<Command, 256> commands_;
    std::atomic<float> master_{1};
    std::atomic<bool> muted_{false};
    std::atomic<bool> open_{false};
    int rate_ = 48000;
    int channels_ = 2;
    float ramp_ = 1.0f / 240;  // volume change per frame while ramping
    // audio thread
    std::array<Voice, kVoices> voices_{};
    std::array<float, kBlock> scratch_{};
    float gain_ = 1;
    uint64_t starts_ = 0;
    std::atomic<int> active_{0};
};

}  // namespace pr
