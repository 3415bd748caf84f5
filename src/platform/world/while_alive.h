#pragma once
// WhileAlive: a member function bound to a component's weak reference, for completion actions,
// value callbacks, click handlers and delayed calls. The call reaches the component while it
// lives and does nothing once it is destroyed; arguments are passed on.
//
//   Plindo::LocalEuler(rig, {0, 0.6f, 0}, 1.0f, 0, WhileAlive(*this, &Level::ShowButton));
//   Plindo::Interp(WhileAlive(*this, &Fader::SetAlpha), 0, 1, 0.5f);  // a value callback
//
// A plain lambda that captures `this` (or any raw pointer) is still allowed, and costs nothing
// more, but it is only sound while the callback cannot outlive what it points at. A tween's
// routine ends with its host, not with the component that asked for it: destroy that component
// (or load a scene while it is kept across loads, or the other way round) and a later call of
// the lambda reads freed memory. A routine of the component itself (DelayExtensions::Invoke on
// *this) ends with it, so capturing `this` there is safe.

#include <type_traits>
#include <utility>

#include "platform/core/ref.h"
#include "platform/world/component.h"

namespace pr {

template <class T, class C, class R, class... Args>
requires(std::is_base_of_v<Component, T>&& std::is_base_of_v<C, T>) auto WhileAlive(
    T& component, R (C::*method)(Args...)) {
    return [self = Ref<T>(&component), method](Args... args) {
        if (T* t = self.get()) (t->*method)(std::forward<Args>(args)...);
    };
}

}  // namespace pr
