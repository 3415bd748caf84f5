// The mixer: summing voices, clamping, loops, one-shots, stops, volumes, pitch and rate, voice
// stealing, and what happens without an output or with a flooded queue.

#include "platform/services/audio/mixer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace pr;

namespace {

// Drives the mixer without a sound device: a test queues starts, stops and volume changes, then
// pulls frames by hand and compares them with sums worked out from simple clips. Commands take
// effect when frames are mixed, so voice counts are read after a Mix. Volume changes and stops are
// spread over a short ramp, which is why those tests mix more than one ramp's length before
// checking the settled level.
constexpr int kRate = 48000;
// The cast drops any fraction of a frame and the + 1 makes up for it, so mixing kRamp frames
// covers a whole ramp.
constexpr int kRamp = int(AudioMixer::kRampSeconds * kRate) + 1;  // frames a ramp may take

SoundClip Constant(float value, size_t length = 4800, int rate = kRate) {
    return SoundClip{"c", std::vector<float>(length, value), rate};
}

// Sample i holds i / length, so an output value tells which position was read: 0.25 from a
// 100-sample clip is sample 25.
SoundClip Ramp(size_t length, int rate = kRate) {
    SoundClip c{"ramp", {}, rate};
    for (size_t i = 0; i < length; ++i) c.samples.push_back(float(i) / float(length));
    return c;
}

struct Out {
    explicit Out(int channels = 1) { mixer.OpenOutput(kRate, channels); }
    // Mixes n frames; returns the first channel.
    std::vector<float> Mix(int n) {
        // The fill of -9 lies outside the clamped range of -1 to 1, so a frame that Mix failed to
        // write shows up in the comparisons.
        std::vector<float> buf(size_t(n) * size_t(mixer.channels()), -9.0f);
        mixer.Mix(buf.data(), n);
        std::vector<float> first;
        for (int i = 0; i < n; ++i) first.push_back(buf[size_t(i) * size_t(mixer.channels())]);
        last = buf;
        return first;
    }
    AudioMixer mixer;
    std::vector<float> last;
};

}  // namespace

TEST(AudioMixer, VoicesAddUpAndTheSumIsClampedToFullScale) {
    struct Case {
        float a, b, expected;
    } cases[] = {
        {0.25f, 0.5f, 0.75f}, {0.8f, 0.8f, 1.0f}, {-0.7f, -0.6f, -1.0f}, {0.5f, -0.5f, 0.0f}};
    for (const Case& c : cases) {
        Out out;
        const SoundClip a = Constant(c.a), b = Constant(c.b);
        out.mixer.Play(a, 1, 1, false);
        out.mixer.Play(b, 1, 1, false);
        const auto s = out.Mix(256);
        EXPECT_FLOAT_EQ(s[0], c.expected) << c.a << " + " << c.b;
        // The first and last frames are both checked because a start must reach full volume at
        // once, with no fade in.
        EXPECT_FLOAT_EQ(s[255], c.expected) << c.a << " + " << c.b;
        EXPECT_EQ(out.mixer.activeVoices(), 2);
    }
}

TEST(AudioMixer, EveryChannelGetsTheSameSample) {
    Out out(2);
    const SoundClip r = Ramp(100);
    out.mixer.Play(r, 1, 1, false);
    out.Mix(50);
    for (size_t i = 0; i < 50; ++i) {
        EXPECT_FLOAT_EQ(out.last[2 * i], r.samples[i]);
        EXPECT_FLOAT_EQ(out.last[2 * i + 1], r.samples[i]);
    }
}

TEST(AudioMixer, AOneShotEndsWithItsClipAndALoopWrapsAround) {
    Out out;
    const SoundClip r = Ramp(100);
    out.mixer.Play(r, 1, 1, false);
    auto s = out.Mix(150);
    EXPECT_FLOAT_EQ(s[99], r.samples[99]);
    EXPECT_FLOAT_EQ(s[100], 0);
    EXPECT_EQ(out.mixer.activeVoices(), 0);

    out.mixer.Play(r, 1, 1, true);
    s = out.Mix(1000);  // across two blocks of mixing
    // Steps of 37 land on different places in the 100-sample clip: frame 111 must equal sample 11
    // of the second round.
    for (size_t i = 0; i < s.size(); i += 37) EXPECT_FLOAT_EQ(s[i], r.samples[i % 100]) << i;
    EXPECT_EQ(out.mixer.activeVoices(), 1);
}

TEST(AudioMixer, StopFadesTheSoundOutAndFreesItsVoice) {
    Out out;
    const SoundClip loop = Constant(0.5f);
    const SoundClip other = Constant(0.25f);
    const SoundHandle h = out.mixer.Play(loop, 1, 1, true);
    const SoundHandle keep = out.mixer.Play(other, 1, 1, true);
    out.Mix(64);
    out.mixer.Stop(h);
    const auto s = out.Mix(kRamp + 64);
    EXPECT_GT(s[0], 0.25f);  // fading, not cut: no click
    // Halfway through the ramp the sum must already be below the full 0.5 + 0.25.
    EXPECT_LT(s[kRamp / 2], 0.75f);
    EXPECT_FLOAT_EQ(s.back(), 0.25f);  // only the other one is left
    EXPECT_EQ(out.mixer.activeVoices(), 1);
    // The handle is const and still names the ended voice, so the mixer itself must see that it is
    // stale and leave the other voice alone.
    out.mixer.Stop(h);  // again: nothing left to stop
    out.mixer.Stop({});
    EXPECT_FLOAT_EQ(out.Mix(8)[7], 0.25f);
    out.mixer.Stop(keep);
    out.Mix(kRamp + 8);
    EXPECT_EQ(out.mixer.activeVoices(), 0);
    // A sound faded to nothing (a resting gesture) stops too.
    const SoundHandle quiet = out.mixer.Play(loop, 0, 1, true);
    out.Mix(8);
    EXPECT_EQ(out.mixer.activeVoices(), 1);
    out.mixer.Stop(quiet);
    // Eight frames are enough here, far fewer than kRamp: at volume 0 there is nothing to fade,
    // yet the voice must still be freed.
    out.Mix(8);
    EXPECT_EQ(out.mixer.activeVoices(), 0);
}

TEST(AudioMixer, VoiceMasterAndMuteVolumesScaleTheOutput) {
    Out out;
    const SoundClip c = Constant(0.8f, 48000);
    const SoundHandle h = out.mixer.Play(c, 0.5f, 1, true);
    EXPECT_FLOAT_EQ(out.Mix(16)[0], 0.4f);  // a start's volume applies at once
    out.mixer.SetVolume(h, 0.25f);
    auto s = out.Mix(kRamp + 16);
    EXPECT_GT(s[0], 0.2f);  // ramps
    EXPECT_FLOAT_EQ(s.back(), 0.2f);
    out.mixer.SetMasterVolume(0.5f);
    // The volumes multiply: 0.8 from the clip, 0.25 from the voice and 0.5 from the master give
    // 0.1.
    EXPECT_FLOAT_EQ(out.Mix(kRamp + 16).back(), 0.1f);
    out.mixer.SetMuted(true);
    EXPECT_FLOAT_EQ(out.Mix(kRamp + 16).back(), 0.0f);
    EXPECT_EQ(out.mixer.activeVoices(), 1);  // muted sounds go on, unheard
    out.mixer.SetMuted(false);
    EXPECT_FLOAT_EQ(out.Mix(kRamp + 16).back(), 0.1f);
}

TEST(AudioMixer, PitchAndTheClipsRateSetHowFastItIsRead) {
    struct Case {
        float pitch;
        int clipRate;
        double step;
    } cases[] = {{2.0f, kRate, 2.0}, {1.0f, kRate / 2, 0.5}, {1.5f, kRate, 1.5}};
    // The step is pitch times clip rate over output rate. At half rate, frame 7 reads position 3.5
    // and expects 0.0035, which takes interpolation: either neighbouring sample would be off by
    // 0.0005, far beyond the tolerance. The fastest case reads up to position 598, so no clip runs
    // out.
    for (const Case& c : cases) {
        Out out;
        const SoundClip r = Ramp(1000, c.clipRate);
        out.mixer.Play(r, 1, c.pitch, false);
        const auto s = out.Mix(300);
        for (size_t i = 0; i < s.size(); i += 7)
            EXPECT_NEAR(s[i], double(i) * c.step / 1000.0, 1e-5)
                << "pitch " << c.pitch << " at " << i;
    }
}

TEST(AudioMixer, WhenEveryVoiceIsBusyTheOldestOneShotGivesWay) {
    Out out;
    const SoundClip loop = Constant(0.5f);
    const SoundClip shot = Constant(0.01f);
    out.mixer.Play(loop, 1, 1, true);
    // With the loop this makes one start more than there are voices. The loop is the oldest of
    // all, so it survives only because one-shots are taken first.
    for (int i = 0; i < AudioMixer::kVoices; ++i) out.mixer.Play(shot, 1, 1, false);
    const auto s = out.Mix(8);
    EXPECT_EQ(out.mixer.activeVoices(), AudioMixer::kVoices);
    EXPECT_NEAR(s[0], 0.5 + 0.01 * (AudioMixer::kVoices - 1), 1e-5);  // the loop kept its voice
}

TEST(AudioMixer, NothingStartsWithoutAnOutputOrWithAFloodedQueue) {
    AudioMixer m;
    const SoundClip c = Constant(0.5f);
    EXPECT_FALSE(m.Play(c, 1, 1, false));
    m.OpenOutput(kRate, 1);
    const SoundClip empty{"empty", {}, kRate};
    EXPECT_FALSE(m.Play(empty, 1, 1, false));
    EXPECT_FALSE(m.Play(c, 1, 0, false));  // no pitch
    int started = 0;
    for (int i = 0; i < 300; ++i) started += m.Play(c, 0.001f, 1, false) ? 1 : 0;
    EXPECT_EQ(started, 256);  // the queue's capacity; nothing has been mixed in between
    // 300 starts less the 256 accepted. The three refusals above are not in this count, nor did
    // they use up room in the queue.
    EXPECT_EQ(m.dropped(), 44u);
    std::vector<float> buf(64);
    m.Mix(buf.data(), 64);
    EXPECT_TRUE(m.Play(c, 1, 1, false));  // drained: room again
    m.CloseOutput();
    EXPECT_FALSE(m.Play(c, 1, 1, false));
    // Closing ends the voices that were sounding as well as leaving the last queued start unheard;
    // no Mix is needed for the count to fall.
    EXPECT_EQ(m.activeVoices(), 0);
}
