#include "game/level_sounds.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "platform/services/audio/audio_system.h"
#include "platform/services/audio/synth.h"

namespace pr::game {

namespace {

using synth::Filter;
using synth::Layer;
using synth::Wave;

Layer Tone(Wave wave, float from, float to, float start, float duration, float amplitude) {
    Layer l;
    l.wave = wave;
    l.freqFrom = from;
    l.freqTo = to;
    l.start = start;
    l.duration = duration;
    l.amplitude = amplitude;
    return l;
}

Layer Noise(Filter filter, float cutoffFrom, float cutoffTo, float duration, float amplitude,
            uint32_t seed) {
    Layer l;
    l.wave = Wave::Noise;
    l.filter = filter;
    l.cutoffFrom = cutoffFrom;
    l.cutoffTo = cutoffTo;
    l.duration = duration;
    l.amplitude = amplitude;
    l.seed = seed;
    return l;
}

// A loop of 0.6 s whose end is blended into its start, so it repeats without a click. Its
// layers hold their level (no decay) for the whole loop.
std::vector<float> Loop(std::span<const Layer> layers) {
    auto s = synth::Render(layers, 0.6f);
    synth::LoopSeamlessly(s, 0.05f);
    return s;
}

// A short, bright tick with a soft body under it.
std::vector<float> Click() {
    Layer tick = Tone(Wave::Sine, 2400, 1400, 0, 0.035f, 0.6f);
    tick.curve = 3;
    Layer body = Noise(Filter::BandPass, 3000, 1500, 0.02f, 0.4f, 11);
    body.resonance = 2;
    const Layer layers[] = {tick, body};
    return synth::Render(layers, 0.05f);
}

// A dull knock of metal on rubber; the level raises its pitch tap after tap.
std::vector<float> Pull() {
    Layer knock = Tone(Wave::Triangle, 190, 120, 0, 0.12f, 0.7f);
    knock.curve = 2.5f;
    Layer creak = Noise(Filter::BandPass, 900, 600, 0.09f, 0.5f, 23);
    creak.resonance = 4;
    creak.curve = 2;
    const Layer layers[] = {knock, creak};
    return synth::Render(layers, 0.14f);
}

// A thump and a puff of air falling in brightness.
std::vector<float> Pop() {
    Layer thump = Tone(Wave::Sine, 140, 45, 0, 0.25f, 0.9f);
    thump.curve = 2;
    Layer puff = Noise(Filter::LowPass, 5000, 250, 0.4f, 0.7f, 37);
    puff.attack = 0.002f;
    puff.curve = 2.5f;
    const Layer layers[] = {thump, puff};
    return synth::Render(layers, 0.42f);
}

// Bristles on rust: band-passed noise with a fast rasp, steady so that it loops.
std::vector<float> Scrub() {
    Layer rasp = Noise(Filter::BandPass, 2600, 2600, 0.6f, 0.8f, 41);
    rasp.resonance = 1.2f;
    rasp.decay = 0;
    rasp.tremoloHz = 15;
    rasp.tremoloDepth = 0.5f;
    Layer low = Noise(Filter::LowPass, 700, 700, 0.6f, 0.4f, 43);
    low.decay = 0;
    const Layer layers[] = {rasp, low};
    return Loop(layers);
}

// A blade through a coating: a thin, resonant hiss with a faint ring, looping.
std::vector<float> Blade() {
    Layer hiss = Noise(Filter::BandPass, 5200, 5200, 0.6f, 0.7f, 53);
    hiss.resonance = 5;
    hiss.decay = 0;
    hiss.tremoloHz = 10;
    hiss.tremoloDepth = 0.3f;
    Layer ring = Tone(Wave::Sine, 3150, 3150, 0, 0.6f, 0.08f);
    ring.decay = 0;
    const Layer layers[] = {hiss, ring};
    return Loop(layers);
}

// A coating torn off: a crackling burst whose band slides down.
std::vector<float> Tear() {
    Layer rip = Noise(Filter::BandPass, 2200, 500, 0.55f, 1.0f, 61);
    rip.resonance = 1.5f;
    rip.tremoloHz = 38;
    rip.tremoloDepth = 0.8f;
    rip.curve = 0.6f;  // holds, then lets go
    Layer crack = Noise(Filter::HighPass, 3000, 3000, 0.05f, 0.6f, 67);
    crack.curve = 3;
    const Layer layers[] = {rip, crack};
    return synth::Render(layers, 0.56f);
}

// A spray can: steady high hiss, looping.
std::vector<float> Spray() {
    Layer hiss = Noise(Filter::HighPass, 3500, 3500, 0.6f, 0.6f, 71);
    hiss.decay = 0;
    Layer air = Noise(Filter::BandPass, 6000, 6000, 0.6f, 0.3f, 73);
    air.decay = 0;
    const Layer layers[] = {hiss, air};
    return Loop(layers);
}

// A bell: a fundamental and two inharmonic partials ringing out.
std::vector<float> Chime() {
    Layer f0 = Tone(Wave::Sine, 1320, 1320, 0, 0.7f, 0.6f);
    f0.curve = 2.5f;
    Layer f1 = Tone(Wave::Sine, 2640 * 1.01f, 2640 * 1.01f, 0, 0.4f, 0.25f);
    f1.curve = 3;
    Layer f2 = Tone(Wave::Sine, 3960 * 1.03f, 3960 * 1.03f, 0, 0.2f, 0.12f);
    f2.curve = 3;
    const Layer layers[] = {f0, f1, f2};
    return synth::Render(layers, 0.7f);
}

// Four rising notes, the last one held.
std::vector<float> Fanfare() {
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};  // C E G C
    std::vector<Layer> layers;
    for (int i = 0; i < 4; ++i) {
        const float start = 0.11f * float(i);
        const float length = i == 3 ? 0.55f : 0.16f;
        Layer lead = Tone(Wave::Square, notes[i], notes[i], start, length, 0.22f);
        lead.filter = Filter::LowPass;
        lead.cutoffFrom = lead.cutoffTo = 3000;
        lead.curve = 1.5f;
        Layer under = Tone(Wave::Triangle, notes[i] / 2, notes[i] / 2, start, length, 0.3f);
        under.curve = 1.5f;
        layers.push_back(lead);
        layers.push_back(under);
    }
    return synth::Render(layers, 0.9f);
}

// A bright ping with a shimmer over it.
std::vector<float> Star() {
    Layer ping = Tone(Wave::Sine, 1760, 1980, 0, 0.3f, 0.6f);
    ping.curve = 2;
    Layer shimmer = Tone(Wave::Triangle, 3520, 3960, 0.02f, 0.22f, 0.2f);
    shimmer.curve = 3;
    const Layer layers[] = {ping, shimmer};
    return synth::Render(layers, 0.35f);
}

void Add(AudioSystem& audio, std::string_view name, std::vector<float> samples, float peak) {
    synth::Normalise(samples, peak);
    audio.AddClip(std::string(name), std::move(samples), synth::kSampleRate);
}

}  // namespace

void AddLevelSounds(AudioSystem& audio) {
    if (audio.Find(sounds::kClick)) return;
    // Peaks leave headroom for a few sounds at once; the loops sit under the one-shots.
    Add(audio, sounds::kClick, Click(), 0.5f);
    Add(audio, sounds::kPull, Pull(), 0.6f);
    Add(audio, sounds::kPop, Pop(), 0.7f);
    Add(audio, sounds::kScrub, Scrub(), 0.35f);
    Add(audio, sounds::kBlade, Blade(), 0.3f);
    Add(audio, sounds::kTear, Tear(), 0.7f);
    Add(audio, sounds::kSpray, Spray(), 0.3f);
    Add(audio, sounds::kChime, Chime(), 0.5f);
    Add(audio, sounds::kFanfare, Fanfare(), 0.6f);
    Add(audio, sounds::kStar, Star(), 0.5f);
}

float PullPitch(int tap) {
    const int t = std::clamp(tap, 1, 10);
    return 1.0f + (kTopPullPitch - 1.0f) * float(t - 1) / 9.0f;
}

float ChimePitch(int step) {
    return 1.0f + 0.08f * float(std::clamp(step, 1, 5) - 1);
}

}  // namespace pr::game
