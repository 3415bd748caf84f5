#include "tween/detail/swing.h"

#include "tween/detail/standard_tween.h"

namespace PlindoUtilities::detail {

pr::Routine Swing(SwingSettings s) {
    float t = 0;
    const int count = s.count < 1 ? 0 : s.count;
    const float subdiviser = count > 0 ? s.duration / static_cast<float>(count) : s.duration;
    pr::Rotation lastRot = s.rest;
    pr::Rotation endValue = s.firstEnd;
    if (s.delay > 0) co_await pr::WaitSeconds(s.delay);
    if (count == 0) {
        pr::Transform* tr = s.target.get();
        if (!tr) co_return;
        lastRot = tr->localRotation();
    }
    // Both sides come from the rest rotation and the offset as they stand at Execute, so a
    // caller that rewrites startValue or move1Shake first moves every later swing, not half.
    const pr::Rotation back = s.rest * pr::Rotation::Inverse(s.offset);
    const pr::Rotation forth = s.rest * s.offset;
    for (int i = 0; i < count; ++i) {
        const float step = i == 0 ? subdiviser * 0.5f : subdiviser;
        while (t < 1) {
            t = Advance(t, step);
            pr::Transform* tr = s.target.get();
            if (!tr) co_return;
            tr->SetLocalRotation(pr::Rotation::Lerp(lastRot, endValue, t));
            co_await pr::NextFrame();
        }
        pr::Transform* tr = s.target.get();
        if (!tr) co_return;
        lastRot = tr->localRotation();
        endValue = i % 2 == 0 ? back : forth;
        t = 0;
    }
    endValue = s.rest;
    while (t < 1) {
        t = Advance(t, subdiviser * 0.5f);
        pr::Transform* tr = s.target.get();
        if (!tr) co_return;
        tr->SetLocalRotation(pr::Rotation::Lerp(lastRot, endValue, t));
        co_await pr::NextFrame();
    }
    pr::Transform* tr = s.target.get();
    if (!tr) co_return;
    tr->SetLocalRotation(endValue);
    if (s.onComplete) s.onComplete();
}

}  // namespace PlindoUtilities::detail
