#pragma once
// Sound synthesis from a few numbers: a sound is a sum of layers, each an oscillator or noise,
// with a pitch sweep, an optional filter sweep, a tremolo and an attack/decay envelope. Games
// describe their sounds with it at start-up instead of shipping audio files.
//
// Noise comes from the layer's own seed, never from the game's random generator, so making
// sounds changes nothing else in a run, and the same description gives the same samples.

#include <cstdint>
#include <span>
#include <vector>

namespace pr::synth {

constexpr int kSampleRate = 44100;

enum class Wave : uint8_t { Sine, Triangle, Square, Saw, Noise };
enum class Filter : uint8_t { None, LowPass, BandPass, HighPass };

struct Layer {
    Wave wave = Wave::Sine;
    float start = 0;        // seconds into the sound
    float duration = 0.1f;  // seconds
    float amplitude = 0.5f;
    float freqFrom = 440;  // Hz, swept exponentially to freqTo (oscillators)
    float freqTo = 440;
    Filter filter = Filter::None;
    float cutoffFrom = 1000;  // Hz, swept exponentially to cutoffTo
    float cutoffTo = 1000;
    float resonance = 0.7f;  // filter Q
    float tremoloHz = 0;     // amplitude wobble, 0 for none
    float tremoloDepth = 0;  // 0 to 1
    float attack = 0.003f;   // seconds to full amplitude
    float decay = 1;         // 0 to 1: how far the level falls by the end (1: to silence)
    float curve = 1;         // decay shape: 1 linear, higher falls faster at first
    uint32_t seed = 1;
};

// The layers summed over `seconds`, at kSampleRate.
std::vector<float> Render(std::span<const Layer> layers, float seconds);

// Makes `samples` loop without a seam: the last `seconds` are faded into the first and cut.
void LoopSeamlessly(std::vector<float>& samples, float seconds);

// Scales so that the largest magnitude is `peak` (silence stays silence).
void Normalise(std::vector<float>& samples, float peak);

}  // namespace pr::synth
