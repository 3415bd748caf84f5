/*
 * Renders each layer sample by sample and adds it into one shared buffer: oscillator, then filter,
 * then envelope and tremolo. Phase, noise and filter state start afresh for each layer, so no
 * layer disturbs another. LoopSeamlessly and Normalise rework a finished buffer in place, and the
 * first of them shortens it.
 */
#include "platform/services/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pr::synth {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// xorshift32: small, fast, and independent of every other generator.
class Noise {
  public:
    // Zero is the one state xorshift cannot leave; every sample would then be -1.
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return float(state_) / 2147483648.0f - 1.0f;
    }

  private:
    uint32_t state_;
};

// The phase is in cycles, from 0 up to 1, not in radians.
float Oscillator(Wave wave, float phase, Noise& noise) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Triangle:
            return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
        case Wave::Square:
            return phase < 0.5f ? 1.0f : -1.0f;
        case Wave::Saw:
            return 2.0f * phase - 1.0f;
        case Wave::Noise:
            return noise.Next();
    }
    return 0;
}

float Sweep(float from, float to, float t) {
    if (from == to) return from;
    // A ratio needs both ends above zero; otherwise the sweep is linear.
    if (from <= 0 || to <= 0) return from + (to - from) * t;
    // Equal times give equal ratios: halfway from 200 to 800 is 400, where a linear sweep gives
    // 500.
    return from * std::pow(to / from, t);
}

// Chamberlin state-variable filter; the cutoff is kept well below the rate / 6 where it stays
// stable.
class StateVariable {
  public:
    // low_ and band_ carry over from call to call, so one filter must see one layer's samples in
    // order.
    float Run(Filter mode, float in, float cutoff, float q) {
        const float f = 2.0f * std::sin(std::numbers::pi_v<float> *
                                        std::min(cutoff, kSampleRate / 7.0f) / kSampleRate);
        const float damp = 1.0f / std::max(0.5f, q);
        low_ += f * band_;
        const float high = in - low_ - damp * band_;
        band_ += f * high;
        switch (mode) {
            case Filter::LowPass:
                return low_;
            case Filter::BandPass:
                return band_;
            case Filter::HighPass:
                return high;
            case Filter::None:
                break;
        }
        return in;
    }

  private:
    float low_ = 0, band_ = 0;
};

float Envelope(const Layer& l, float t) {
    const float attack = l.attack > 0 ? std::min(1.0f, t / l.attack) : 1.0f;
    const float u = l.duration > 0 ? std::clamp(t / l.duration, 0.0f, 1.0f) : 1.0f;
    // A curve of 2 at a quarter of the duration gives sqrt(0.25) = 0.5, so with decay 1 the level
    // is already halved; a linear fall would leave 0.75.
    const float fall = l.curve == 1 ? u : std::pow(u, 1.0f / std::max(0.05f, l.curve));
    return attack * (1.0f - l.decay * fall);
}

void AddLayer(std::vector<float>& out, const Layer& l) {
    const size_t first = size_t(std::max(0.0f, l.start) * kSampleRate);
    const size_t count = size_t(std::max(0.0f, l.duration) * kSampleRate);
    Noise noise(l.seed);
    StateVariable filter;
    float phase = 0;
    // A layer that runs past the end of the buffer is cut there.
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = float(i) / kSampleRate;
        const float u = count > 1 ? float(i) / float(count - 1) : 0.0f;
        float s = Oscillator(l.wave, phase, noise);
        // Adding up the frequency step by step keeps the wave continuous while the pitch sweeps;
        // 441 Hz adds 0.01 cycles per sample.
        phase += Sweep(l.freqFrom, l.freqTo, u) / kSampleRate;
        phase -= std::floor(phase);
        if (l.filter != Filter::None)
            s = filter.Run(l.filter, s, Sweep(l.cutoffFrom, l.cutoffTo, u), l.resonance);
        float level = l.amplitude * Envelope(l, t);
        // The factor starts at 1 and dips to 1 - tremoloDepth: a depth of 0.4 swings between 1 and
        // 0.6.
        if (l.tremoloHz > 0)
            level *= 1.0f - l.tremoloDepth * 0.5f * (1.0f - std::cos(kTwoPi * l.tremoloHz * t));
        out[first + i] += s * level;
    }
}

}  // namespace

std::vector<float> Render(std::span<const Layer> layers, float seconds) {
    std::vector<float> out(size_t(std::max(0.0f, seconds) * kSampleRate), 0.0f);
    for (const Layer& l : layers) AddLayer(out, l);
    return out;
}

void LoopSeamlessly(std::vector<float>& samples, float seconds) {
    // At most half the samples, so that the faded head and tail do not overlap.
    const size_t n = std::min(samples.size() / 2, size_t(std::max(0.0f, seconds) * kSampleRate));
    if (n == 0) return;
    const size_t tail = samples.size() - n;
    for (size_t i = 0; i < n; ++i) {
        const float w = float(i) / float(n);
        // Sample 0 becomes purely the tail's first sample, which used to follow the sample that is
        // now last. With 1000 samples and n = 100, old sample 900 follows 899 across the loop.
        samples[i] = samples[i] * w + samples[tail + i] * (1.0f - w);
    }
    samples.resize(tail);
}

void Normalise(std::vector<float>& samples, float peak) {
    float most = 0;
    for (float s : samples) most = std::max(most, std::fabs(s));
    if (most <= 0) return;
    const float k = peak / most;
    for (float& s : samples) s *= k;
}

}  // namespace pr::synth
