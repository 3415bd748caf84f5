/*
 * Turns game-thread calls into commands on a queue, which Mix empties before it renders anything.
 * Mix then works in blocks: the voices are summed into scratch_, scaled by the master gain and
 * copied to every channel. While the output is open the voices and the gain belong to the audio
 * thread; OpenOutput and CloseOutput write them too, so the device must not be calling Mix at that
 * time.
 */
#include "platform/services/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace pr {

// --- game thread

bool AudioMixer::Send(const Command& c) {
    // With no output nothing empties the queue, so the command is refused here and not counted as
    // dropped.
    if (!outputOpen()) return false;
    if (commands_.Push(c)) return true;
    ++dropped_;
    return false;
}

SoundHandle AudioMixer::Play(const SoundClip& clip, float volume, float pitch, bool loop) {
    // Written as !(pitch > 0) so that NaN is refused too. RenderVoice reads a sample before it
    // checks the position, so an empty clip must not get that far.
    if (clip.samples.empty() || clip.sampleRate <= 0 || !(pitch > 0)) return {};
    Command c;
    c.kind = Command::Kind::Play;
    c.id = nextId_;
    c.clip = &clip;
    c.volume = std::max(0.0f, volume);
    c.pitch = pitch;
    c.loop = loop;
    if (!Send(c)) return {};
    // Id 0 means a free voice and an empty handle, so the counter skips it when it wraps.
    if (++nextId_ == 0) nextId_ = 1;
    return {c.id};
}

void AudioMixer::Stop(SoundHandle handle) {
    if (!handle) return;
    Command c;
    c.kind = Command::Kind::Stop;
    c.id = handle.id;
    Send(c);
}

void AudioMixer::SetVolume(SoundHandle handle, float volume) {
    if (!handle) return;
    Command c;
    c.kind = Command::Kind::Volume;
    c.id = handle.id;
    c.volume = std::max(0.0f, volume);
    Send(c);
}

void AudioMixer::OpenOutput(int sampleRate, int channels) {
    rate_ = std::max(1, sampleRate);
    channels_ = std::max(1, channels);
    // At 48000 Hz the ramp lasts 0.005 * 48000 = 240 frames, so a full change moves 1/240 per
    // frame.
    ramp_ = 1.0f / std::max(1.0f, kRampSeconds * float(rate_));
    Command stale;
    // Commands left from an earlier output would otherwise start their sounds in this one.
    while (commands_.Pop(stale)) {
    }
    voices_.fill(Voice{});
    gain_ = muted() ? 0.0f : masterVolume();
    dropped_ = 0;
    active_.store(0, std::memory_order_relaxed);
    // Set last, with release order, so that a thread that sees the output open also sees the rate,
    // ramp and voices written above.
    open_.store(true, std::memory_order_release);
}

void AudioMixer::CloseOutput() {
    open_.store(false, std::memory_order_release);
    voices_.fill(Voice{});
    active_.store(0, std::memory_order_relaxed);
}

// --- audio thread

AudioMixer::Voice& AudioMixer::FreeVoice() noexcept {
    Voice* oldestOneShot = nullptr;
    Voice* oldest = &voices_[0];
    for (Voice& v : voices_) {
        if (v.id == 0) return v;
        if (!v.loop && (!oldestOneShot || v.started < oldestOneShot->started)) oldestOneShot = &v;
        if (v.started < oldest->started) oldest = &v;
    }
    // Without a one-shot every voice is a loop, so the oldest voice is the oldest loop.
    return oldestOneShot ? *oldestOneShot : *oldest;
}

void AudioMixer::Apply(const Command& c) noexcept {
    if (c.kind == Command::Kind::Play) {
        Voice& v = FreeVoice();
        v = Voice{};
        v.id = c.id;
        v.data = c.clip->samples.data();
        v.length = uint32_t(c.clip->samples.size());
        // Clip samples advanced per output frame: a 44100 Hz clip at pitch 1 into 48000 Hz output
        // moves 0.91875.
        v.step = double(c.pitch) * double(c.clip->sampleRate) / double(rate_);
        v.volume = v.target = c.volume;  // at once: a sound's own attack is part of its clip
        v.loop = c.loop;
        v.started = ++starts_;
        return;
    }
    for (Voice& v : voices_) {
        if (v.id != c.id) continue;
        if (c.kind == Command::Kind::Stop) {
            v.stopping = true;
            v.target = 0;
            // With volume and target both 0 the ramp in RenderVoice would not run, and a silent
            // loop would hold its voice for good.
            if (v.volume <= 0) v.id = 0;  // silent already: nothing to fade
        } else if (!v.stopping) {
            // A stopping voice keeps its target of 0; a later volume change would otherwise undo
            // the fade.
            v.target = c.volume;
        }
        return;
    }
}

void AudioMixer::RenderVoice(Voice& v, int frames) noexcept {
    const double length = double(v.length);
    for (int i = 0; i < frames; ++i) {
        if (v.volume != v.target) {
            // The min and max land exactly on the target, which ends the ramp.
            v.volume = v.volume < v.target ? std::min(v.target, v.volume + ramp_)
                                           : std::max(v.target, v.volume - ramp_);
            if (v.stopping && v.volume <= 0) {
                v.id = 0;
                return;
            }
        }
        const uint32_t at = uint32_t(v.position);
        const float frac = float(v.position - double(at));
        const float a = v.data[at];
        // After the last sample a loop blends into its first one and a one-shot into silence.
        const float b = at + 1 < v.length ? v.data[at + 1] : (v.loop ? v.data[0] : 0.0f);
        scratch_[size_t(i)] += (a + (b - a) * frac) * v.volume;
        v.position += v.step;
        if (v.position >= length) {
            if (!v.loop) {
                v.id = 0;
                return;
            }
            // The remainder keeps the fraction and copes with a step longer than the clip: length
            // 100 and position 250.5 give 50.5.
            v.position = std::fmod(v.position, length);
        }
    }
}

void AudioMixer::MixBlock(float* out, int frames) noexcept {
    const float target = muted() ? 0.0f : masterVolume();
    bool sounding = false;
    for (const Voice& v : voices_) sounding = sounding || v.id != 0;
    if (!sounding) {  // the usual case between gestures: silence, the gain still moves on
        gain_ = gain_ < target ? std::min(target, gain_ + ramp_ * float(frames))
                               : std::max(target, gain_ - ramp_ * float(frames));
        std::fill_n(out, size_t(frames) * size_t(channels_), 0.0f);
        return;
    }
    std::fill_n(scratch_.begin(), frames, 0.0f);
    for (Voice& v : voices_)
        if (v.id != 0) RenderVoice(v, frames);
    for (int i = 0; i < frames; ++i) {
        if (gain_ != target)
            gain_ =
                gain_ < target ? std::min(target, gain_ + ramp_) : std::max(target, gain_ - ramp_);
        // Clamped after the gain, so a sum of 1.5 at master volume 0.5 comes out whole, as 0.75.
        const float s = std::clamp(scratch_[size_t(i)] * gain_, -1.0f, 1.0f);
        for (int ch = 0; ch < channels_; ++ch) *out++ = s;
    }
}

void AudioMixer::Mix(float* out, int frames) noexcept {
    if (!out || frames <= 0) return;
    Command c;
    while (commands_.Pop(c)) Apply(c);
    while (frames > 0) {
        // scratch_ holds kBlock frames, so a longer request is mixed in pieces.
        const int n = std::min(frames, kBlock);
        MixBlock(out, n);
        out += size_t(n) * size_t(channels_);
        frames -= n;
    }
    int active = 0;
    for (const Voice& v : voices_) active += v.id != 0 ? 1 : 0;
    active_.store(active, std::memory_order_relaxed);
}

}  // namespace pr
