// Synthesis: the same description gives the same samples, layers land where they say, the
// envelope and filters shape them, and loops and normalising behave.

#include "platform/services/audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace pr;
using namespace pr::synth;

namespace {
float Peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    float p = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}
float Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += double(v) * v;
    return float(std::sqrt(sum / double(s.size())));
}
}  // namespace

TEST(Synth, LayersLandWhereTheySayAndNoiseRepeatsByItsSeed) {
    Layer noise;
    noise.wave = Wave::Noise;
    noise.start = 0.1f;
    noise.duration = 0.1f;
    noise.decay = 0;
    const Layer layers[] = {noise};
    const auto a = Render(layers, 0.3f);
    ASSERT_EQ(a.size(), size_t(0.3f * kSampleRate));
    EXPECT_EQ(Peak(a, 0, size_t(0.1f * kSampleRate)), 0.0f);
    EXPECT_GT(Peak(a, size_t(0.1f * kSampleRate), size_t(0.2f * kSampleRate)), 0.4f);
    EXPECT_EQ(Peak(a, size_t(0.2f * kSampleRate) + 1), 0.0f);
    EXPECT_EQ(Render(layers, 0.3f), a);
    Layer other = noise;
    other.seed = 7;
    const Layer others[] = {other};
    EXPECT_NE(Render(others, 0.3f), a);
    // A layer running past the end is cut there.
    EXPECT_EQ(Render(layers, 0.15f).size(), size_t(0.15f * kSampleRate));
}

TEST(Synth, TheEnvelopeDecaysAndALowPassTakesTheEdgeOffNoise) {
    Layer tone;
    tone.duration = 0.5f;
    tone.amplitude = 1;
    tone.decay = 1;
    const Layer tones[] = {tone};
    const auto t = Render(tones, 0.5f);
    EXPECT_GT(Peak(t, 0, 2000), 0.9f);
    EXPECT_LT(Peak(t, t.size() - 500), 0.05f);

    Layer raw;
    raw.wave = Wave::Noise;
    raw.duration = 0.5f;
    raw.decay = 0;
    Layer soft = raw;
    soft.filter = Filter::LowPass;
    soft.cutoffFrom = soft.cutoffTo = 500;
    const Layer raws[] = {raw}, softs[] = {soft};
    EXPECT_LT(Rms(Render(softs, 0.5f)), 0.5f * Rms(Render(raws, 0.5f)));
}

TEST(Synth, ASeamlessLoopEndsWhereItBeginsAndNormalisingSetsThePeak) {
    std::vector<float> s;
    for (int i = 0; i < 1000; ++i) s.push_back(float(i) / 1000.0f);  // a saw: one big seam
    LoopSeamlessly(s, 100.0f / kSampleRate);
    ASSERT_EQ(s.size(), 900u);
    // Going round, the last sample leads into the first as it led into its own successor.
    EXPECT_NEAR(s.front(), s.back() + 0.001f, 1e-4);
    Normalise(s, 0.5f);
    EXPECT_NEAR(Peak(s), 0.5f, 1e-6);
    std::vector<float> quiet(10, 0.0f);
    Normalise(quiet, 1);
    EXPECT_EQ(Peak(quiet), 0.0f);
}
