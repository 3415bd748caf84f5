/*
 * Sorts colour and alpha keys by time and blends between the two neighbours of a given time.
 * Evaluate relies on that order; the key vectors are public, so code that fills them without
 * SetKeys has to keep it.
 */
#include "platform/services/graphics/gradient.h"

#include <algorithm>

#include "platform/core/math/mathf.h"

namespace pr {

void Gradient::SetKeys(std::vector<GradientColourKey> colours,
                       std::vector<GradientAlphaKey> alphas) {
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    // Stable, so keys at equal times keep the caller's order. Two keys at 0.5 make a hard step:
    // 0.5 itself gives the first, and times just above blend on from the second.
    std::stable_sort(colours.begin(), colours.end(), byTime);
    std::stable_sort(alphas.begin(), alphas.end(), byTime);
    colorKeys = std::move(colours);
    alphaKeys = std::move(alphas);
}

namespace {
template <class Key, class Get>
auto Sample(const std::vector<Key>& keys, float t, Get get) -> decltype(get(keys[0])) {
    using V = decltype(get(keys[0]));
    if (keys.empty()) return V{};
    if (t <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
            return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * f;
        }
    }
    return get(keys.back());
}
}  // namespace

Colour Gradient::Evaluate(float time) const {
    const float t = mathf::Clamp01(time);
    Colour c = Sample(colorKeys, t, [](const GradientColourKey& k) { return k.colour; });
    // Alpha comes from its own keys alone and replaces what the colour keys held; with no alpha
    // keys it is 0.
    c.a = Sample(alphaKeys, t, [](const GradientAlphaKey& k) { return k.alpha; });
    return c;
}

}  // namespace pr
