#pragma once
// LightParameter: makes the light on its object cycle smoothly and without end through lists of
// colours, intensities and ranges. Each of the three channels has its own flag, list, segment
// time and timer. A segment runs from one entry to the next, the last one back to the first.
//
// With selectedIsFirst, the light's own value at start-up is put in front of each enabled list
// (in memory only); without it the light jumps to the list's first entry. A channel needs two
// values in all; one that has fewer, or a segment time that is not a positive number (it would
// divide by zero), logs an error beginning "Lampe (<object>) : " and stays off while the others
// go on. So does every channel when the object carries no light.

#include <string>
#include <vector>

#include "platform/components/renderers.h"
#include "platform/core/math/colour.h"
#include "platform/core/ref.h"
#include "platform/world/component.h"

namespace pr {
class TypeRegistry;
}

class LightParameter : public pr::Component {
  public:
    static void Register(pr::TypeRegistry& registry);

    // The endings of one channel's error messages.
    struct Words {
        const char* onlyOne;
        const char* noValue;
        const char* badTime;
    };

  protected:
    void OnStart() override;
    void OnUpdate() override;

  private:
    template <class V>
    void StartChannel(bool& modify, std::vector<V>& list, float time, float& countTime, int& index,
                      V& a, V& b, V& lightValue, const Words& words);
    template <class V>
    void UpdateChannel(const std::vector<V>& list, float time, float& countTime, int& index, V& a,
                       V& b, V& lightValue);
    void LogError(const char* ending) const;

    void SetColor();
    void SetIntensity();
    void SetRange();

    // Designer-set, in declaration order.
    bool selectedIsFirst = false;
    bool modifyColor = false;
    std::vector<pr::Colour> colors;
    float timeColor = 1;
    bool modifyIntensity = false;
    std::vector<float> intensities;
    float timeIntensity = 1;
    bool modifyRange = false;
    std::vector<float> ranges;
    float timeRange = 1;

    // Run-time state.
    float countTimeColor = 0;
    float countTimeIntensity = 0;
    float countTimeRange = 0;
    pr::Colour colorA, colorB;
    float intensityA = 0, intensityB = 0;
    float rangeA = 0, rangeB = 0;
    int colorIndex = 0;
    int intensityIndex = 0;
    int rangeIndex = 0;
    pr::Ref<pr::Light> lightComponent;
};
