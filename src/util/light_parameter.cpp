/*
 * Drives up to three independent channels of one light through looping lists of values. OnStart
 * validates each enabled channel, places the light on its first value and loads the first segment;
 * a channel that fails has its flag cleared, and OnUpdate looks at nothing but those flags. Each
 * frame then blends between the segment's two ends by the time left, and moves on to the next
 * segment once the timer has run out.
 */
#include "util/light_parameter.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/math/mathf.h"
#include "platform/core/time.h"
#include "platform/world/game_object.h"
#include "platform/world/type_registry.h"

namespace {

// Entries follow the order of Words: one value, no value, bad time. Each begins with the bracket
// that closes the one LogError opens before the object's name.
constexpr LightParameter::Words kColourWords{") : Une seule couleur est sélectionnée",
                                             ") : Aucune couleur sélectionnée",
                                             ") : La durée d'une couleur doit être positive"};
constexpr LightParameter::Words kIntensityWords{") : Une seule intensité est sélectionnée",
                                                ") : Aucune intensité sélectionnée",
                                                ") : La durée d'une intensité doit être positive"};
constexpr LightParameter::Words kRangeWords{") : Une seule range est sélectionnée",
                                            ") : Aucune range sélectionnée",
                                            ") : La durée d'une range doit être positive"};

// Steps `index` to the next segment: from the entry at index to the one after it, wrapping.
template <class V>
void Advance(const std::vector<V>& list, int& index, V& a, V& b) {
    // The list must not be empty. On return, index is the entry held in b, so the next call starts
    // where this one ended. With three entries and index 0, successive calls give the pairs 0-1,
    // 1-2, 2-0, and index goes 1, 2, 0.
    a = list[static_cast<size_t>(index)];
    if (index == static_cast<int>(list.size()) - 1) {
        b = list[0];
        index = 0;
    } else {
        ++index;
        b = list[static_cast<size_t>(index)];
    }
}

// These two overloads let the UpdateChannel template blend colours and floats through one name.
pr::Colour Lerp(pr::Colour from, pr::Colour to, float t) {
    return pr::Colour::Lerp(from, to, t);
}
float Lerp(float from, float to, float t) {
    return pr::mathf::Lerp(from, to, t);
}

}  // namespace

void LightParameter::LogError(const char* ending) const {
    pr::Log::Error("Lampe (" + gameObject().name() + ending);
}

void LightParameter::SetColor() {
    Advance(colors, colorIndex, colorA, colorB);
}
void LightParameter::SetIntensity() {
    Advance(intensities, intensityIndex, intensityA, intensityB);
}
void LightParameter::SetRange() {
    Advance(ranges, rangeIndex, rangeA, rangeB);
}

template <class V>
void LightParameter::StartChannel(bool& modify, std::vector<V>& list, float time, float& countTime,
                                  int& index, V& a, V& b, V& lightValue, const Words& words) {
    index = 0;
    countTime = time;
    // The factor is the time left over the segment time: zero, a negative or NaN would make
    // every frame's value meaningless.
    if (!(time > 0) || !std::isfinite(time)) {
        LogError(words.badTime);
        modify = false;
        return;
    }
    // The light's own value counts as one of the two needed, so a single listed entry is enough
    // here. It goes in front before Advance runs, which makes it the start of the first segment.
    if (selectedIsFirst) {
        if (list.empty()) {
            LogError(words.onlyOne);
            modify = false;
            return;
        }
        list.insert(list.begin(), lightValue);
    } else {
        if (list.size() < 2) {
            LogError(list.size() == 1 ? words.onlyOne : words.noValue);
            modify = false;
            return;
        }
        lightValue = list[0];
    }
    // The list has at least two entries by now, so a and b come from entries 0 and 1.
    Advance(list, index, a, b);
}

void LightParameter::OnStart() {
    lightComponent = gameObject().GetComponent<pr::Light>();
    // Clearing all three flags keeps OnUpdate from reaching through an empty reference.
    if (!lightComponent) {
        if (modifyColor || modifyIntensity || modifyRange)
            LogError(") : Aucune lumière sur l'objet");
        modifyColor = modifyIntensity = modifyRange = false;
        return;
    }
    pr::Light& light = *lightComponent;
    if (modifyColor)
        StartChannel(modifyColor, colors, timeColor, countTimeColor, colorIndex, colorA, colorB,
                     light.color, kColourWords);
    if (modifyIntensity)
        StartChannel(modifyIntensity, intensities, timeIntensity, countTimeIntensity,
                     intensityIndex, intensityA, intensityB, light.intensity, kIntensityWords);
    if (modifyRange)
        StartChannel(modifyRange, ranges, timeRange, countTimeRange, rangeIndex, rangeA, rangeB,
                     light.range, kRangeWords);
}

// The value is written before the timer is tested, so each boundary value shows on two frames:
// the last of one segment and the first of the next.
template <class V>
void LightParameter::UpdateChannel(const std::vector<V>& list, float time, float& countTime,
                                   int& index, V& a, V& b, V& lightValue) {
    // The factor falls from 1 to 0, hence b comes first: a full timer gives a, a spent one gives
    // b. With time 2 and 0.5 left it is 0.25, three quarters of the way to b. The clamp matters
    // when the last subtraction takes the timer below zero.
    lightValue = Lerp(b, a, pr::mathf::Clamp01(countTime / time));
    if (countTime > 0) {
        countTime -= pr::Time::deltaTime();
    } else {
        Advance(list, index, a, b);
        // The timer restarts at the full time; whatever it ran below zero is dropped, not carried
        // into the next segment.
        countTime = time;
    }
}

void LightParameter::OnUpdate() {
    if (!modifyColor && !modifyIntensity && !modifyRange) return;
    pr::Light& light = *lightComponent;
    if (modifyColor)
        UpdateChannel(colors, timeColor, countTimeColor, colorIndex, colorA, colorB, light.color);
    if (modifyIntensity)
        UpdateChannel(intensities, timeIntensity, countTimeIntensity, intensityIndex, intensityA,
                      intensityB, light.intensity);
    if (modifyRange)
        UpdateChannel(ranges, timeRange, countTimeRange, rangeIndex, rangeA, rangeB, light.range);
}

void LightParameter::Register(pr::TypeRegistry& r) {
    using L = LightParameter;
    // The timers, indices and segment ends are left out, since StartChannel sets them for each
    // channel that runs.
    r.Register<L>("LightParameter")
        .Field("selectedIsFirst", &L::selectedIsFirst)
        .Field("modifyColor", &L::modifyColor)
        .Field("colors", &L::colors)
        .Field("timeColor", &L::timeColor)
        .Field("modifyIntensity", &L::modifyIntensity)
        .Field("intensities", &L::intensities)
        .Field("timeIntensity", &L::timeIntensity)
        .Field("modifyRange", &L::modifyRange)
        .Field("ranges", &L::ranges)
        .Field("timeRange", &L::timeRange);
}
