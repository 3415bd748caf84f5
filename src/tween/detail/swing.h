#pragma once
// The swing routine shared by Shaking and ShakingUI.

#include "platform/core/math/rotation.h"
#include "platform/core/ref.h"
#include "platform/services/routine.h"
#include "platform/world/transform.h"
#include "tween/operation.h"

namespace PlindoUtilities::detail {

struct SwingSettings {
    CompletionAction onComplete;
    pr::Ref<pr::Transform> target;
    pr::Rotation rest;      // the local rotation at the call
    pr::Rotation firstEnd;  // where the first swing heads: the operation's endValue
    pr::Rotation offset;    // one swing
    int count = 1;
    float duration = 0;
    float delay = 0;
};

// Half a swing to firstEnd, count - 1 full swings alternating towards rest * inverse(offset)
// and rest * offset, half a swing back to rest. Each swing starts from where the target actually
// is. A count below 1 makes no swing: only the return to rest, over half of `duration`.
pr::Routine Swing(SwingSettings s);

}  // namespace PlindoUtilities::detail
