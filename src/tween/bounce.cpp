#include "tween/bounce.h"

#include "tween/detail/standard_tween.h"

namespace PlindoUtilities::Move {

Bounce::Bounce(pr::Transform& _target, pr::Vector3 _value1, pr::Vector3 _value2, float _duration1,
               float _duration2, float _delay, CompletionAction _onComplete, bool isFrom0)
    : startValue(isFrom0 ? pr::Vector3{0, 0, 0} : _target.localScale()),
      OnComplete_(CombineActions({}, std::move(_onComplete))),
      target_(_target),
      value1_(_value1),
      value2_(_value2),
      duration1_(_duration1),
      duration2_(_duration2),
      delay_(_delay) {}

namespace {

// Both phases in one routine; phase 2 takes its first step in the frame phase 1 ends.
pr::Routine RunBounce(Bounce op) {
    if (op.delay() > 0) co_await pr::WaitSeconds(op.delay());
    float t = 0;
    while (t < 1) {
        t = detail::Advance(t, op.duration1());
        pr::Transform* tr = op.target().get();
        if (!tr) co_return;
        tr->SetLocalScale(pr::Vector3::Lerp(op.startValue, op.value1(), t));
        co_await pr::NextFrame();
    }
    if (pr::Transform* tr = op.target().get()) tr->SetLocalScale(op.value1());
    t = 0;
    while (t < 1) {
        t = detail::Advance(t, op.duration2());
        pr::Transform* tr = op.target().get();
        if (!tr) co_return;
        tr->SetLocalScale(pr::Vector3::Lerp(op.value1(), op.value2(), t));
        co_await pr::NextFrame();
    }
    pr::Transform* tr = op.target().get();
    if (!tr) co_return;
    tr->SetLocalScale(op.value2());
    if (op.OnComplete()) op.OnComplete()();
}

}  // namespace

pr::Routine Bounce::Execute() {
    return RunBounce(*this);
}

}  // namespace PlindoUtilities::Move
