#pragma once
// Colour gradients: colour keys and alpha keys on [0, 1], evaluated with linear blending.

#include <vector>

#include "platform/core/math/colour.h"

namespace pr {

struct GradientColourKey {
    Colour colour;
    float time = 0;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

class Gradient {
  public:
    std::vector<GradientColourKey> colorKeys{{Colour::White(), 0}, {Colour::White(), 1}};
    std::vector<GradientAlphaKey> alphaKeys{{1, 0}, {1, 1}};

    void SetKeys(std::vector<GradientColourKey> colours, std::vector<GradientAlphaKey> alphas);
    Colour Evaluate(float time) const;
};

}  // namespace pr
