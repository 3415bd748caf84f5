/*
 * Lays out UI rectangles, converts between screen and canvas coordinates, and turns mouse presses
 * into button clicks. Sizes and positions are worked out on each call from the chain of parents,
 * so a changed anchor or screen size shows in the next call. DispatchUiEvents marks the button
 * under a press in pressed_, which lasts until the release; if that is over the same button, Click
 * runs its bindings and then its onClick listeners.
 */
#include "platform/ui/widgets.h"

#include <algorithm>

#include "platform/math/mathf.h"
#include "platform/world.h"

namespace pr {

void UiEvent::Invoke() const {
    // Index loop: a listener may add listeners; those run from the next click on.
    const size_t n = listeners_.size();
    for (size_t i = 0; i < n; ++i) listeners_[i]();
}

namespace {
struct ParentFrame {
    Vector2 size;
    Vector2 pivot{0.5f, 0.5f};
};

// The area a child's anchors refer to. A canvas wins over a rect on the same object and is
// measured from its centre. A rect's size depends on its own parent in turn, so this recurses
// upwards. With neither, the area has no size and the anchors have no effect.
ParentFrame FrameOf(const GameObject* parent) {
    if (!parent) return {};
    if (auto* canvas = parent->GetComponent<Canvas>()) return {canvas->size()};
    if (auto* rect = parent->GetComponent<UIRect>()) return {rect->size(), rect->pivot};
    return {};
}

// Distance from the parent's pivot to the point between the anchors that the rect's own pivot
// picks. In a parent 200 wide with pivot 0.5, both anchors at x = 1 give 200 * (1 - 0.5) = 100.
Vector2 AnchorOffset(const UIRect& r) {
    const ParentFrame f = FrameOf(r.gameObject().parent());
    const Vector2 ref{r.anchorMin.x + (r.anchorMax.x - r.anchorMin.x) * r.pivot.x,
                      r.anchorMin.y + (r.anchorMax.y - r.anchorMin.y) * r.pivot.y};
    return {f.size.x * (ref.x - f.pivot.x), f.size.y * (ref.y - f.pivot.y)};
}
}  // namespace

Vector2 UIRect::size() const {
    const ParentFrame f = FrameOf(gameObject().parent());
    // Anchors that coincide on an axis leave sizeDelta as the whole size. Anchors at 0 and 1 in a
    // parent 200 wide, with a sizeDelta of -20, give 180.
    return {f.size.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            f.size.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Vector2 UIRect::anchoredPosition() const {
    const Vector3 p = transform().localPosition();
    const Vector2 off = AnchorOffset(*this);
    return {p.x - off.x, p.y - off.y};
}

void UIRect::SetAnchoredPosition(Vector2 a) {
    const Vector2 off = AnchorOffset(*this);
    const Vector3 p = transform().localPosition();
    transform().SetLocalPosition({a.x + off.x, a.y + off.y, p.z});
}

Vector3 UIRect::localPosition() const { return transform().localPosition(); }
void UIRect::SetLocalPosition(Vector3 p) { transform().SetLocalPosition(p); }

UIRect* UIRect::parentRect() const {
    GameObject* p = gameObject().parent();
    return p ? p->GetComponent<UIRect>() : nullptr;
}

UIRect::Rect UIRect::CanvasRect() const {
    // Local positions chain pivot to pivot up to the canvas, whose pivot is its centre.
    Vector2 pivotAt{};
    Vector2 scale{1, 1};
    for (const GameObject* o = &gameObject(); o && !o->GetComponent<Canvas>(); o = o->parent()) {
        const Vector3 lp = o->transform().localPosition();
        const Vector3 ls = o->transform().localScale();
        // The point so far is in this object's local space, so it is scaled before the object's
        // position is added. A child at x = 10 under a parent at 100 with scale 2 lands at 10 * 2
        // + 100 = 120.
        pivotAt = Vector2{pivotAt.x * ls.x + lp.x, pivotAt.y * ls.y + lp.y};
        scale = {scale.x * ls.x, scale.y * ls.y};
    }
    const Vector2 s = size();
    const Vector2 scaled{s.x * scale.x, s.y * scale.y};
    return {{pivotAt.x - scaled.x * pivot.x, pivotAt.y - scaled.y * pivot.y}, scaled};
}

Vector2 Canvas::size() const {
    const auto& in = world().input();
    // A scale that isn't positive counts as 1, which also keeps the division below defined.
    const float s = uiScale > 0 ? uiScale : 1.0f;
    return {float(in.screenWidth()) / s, float(in.screenHeight()) / s};
}

Vector2 Canvas::ScreenToCanvas(Vector2 screen) const {
    const auto& in = world().input();
    const float s = uiScale > 0 ? uiScale : 1.0f;
    // The canvas origin is the screen's centre: on a screen 800 wide at scale 2, x = 600 becomes
    // (600 - 400) / 2 = 100. CanvasToScreen is the inverse and has to change along with this.
    return {(screen.x - float(in.screenWidth()) * 0.5f) / s,
            (screen.y - float(in.screenHeight()) * 0.5f) / s};
}

Vector2 Canvas::CanvasToScreen(Vector2 c) const {
    const auto& in = world().input();
    const float s = uiScale > 0 ? uiScale : 1.0f;
    return {c.x * s + float(in.screenWidth()) * 0.5f, c.y * s + float(in.screenHeight()) * 0.5f};
}

void Slider::SetValue(float v) { value_ = mathf::Clamp(v, minValue, maxValue); }

float Slider::normalizedValue() const {
    // An empty or reversed range reads as 0 instead of dividing by zero or a negative span.
    return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.0f;
}

// Methods are looked up by name at each click, and every component of the target that has the
// method gets the call. A binding that can't be resolved is logged, and the remaining ones still
// run.
void Button::Click() {
    for (const Binding& b : bindings) {
        GameObject* target = b.target.get();
        if (!target) {
            world().log().Write(LogLevel::Error, "Button '" + gameObject().name() +
                                                     "' is bound to a destroyed object");
            continue;
        }
        bool found = false;
        for (const auto& c : target->components())
            if (const MethodInfo* m = c->type().FindMethod(b.method)) {
                found = true;
                m->call(*c);
            }
        if (!found)
            world().log().Write(LogLevel::Error, "Button '" + gameObject().name() +
                                                     "': no component of '" + target->name() +
                                                     "' has a method " + b.method);
    }
    onClick.Invoke();
}

namespace systems {
namespace {
bool HitTest(const Button& b, Vector2 screen) {
    const GameObject& o = b.gameObject();
    const UIRect* rect = o.GetComponent<UIRect>();
    if (!rect) return false;
    const Canvas* canvas = nullptr;
    for (const GameObject* a = &o; a && !canvas; a = a->parent()) canvas = a->GetComponent<Canvas>();
    if (!canvas) return false;
    return rect->CanvasRect().Contains(canvas->ScreenToCanvas(screen));
}

bool Clickable(const Button& b) { return b.interactable && b.isActiveAndEnabled(); }
}  // namespace

void DispatchUiEvents(World& world) {
    const InputState& in = world.input();
    const bool down = in.GetMouseButtonDown(0), up = in.GetMouseButtonUp(0);
    if (!down && !up) return;
    const Vector2 at{in.mousePosition().x, in.mousePosition().y};
    std::vector<Button*> buttons;
    world.FindAll(buttons);
    // Later in scene order is drawn on top, so it takes the press.
    Button* hit = nullptr;
    for (Button* b : buttons)
        if (Clickable(*b) && HitTest(*b, at)) hit = b;
    // The press is handled before the release, so a click that starts and ends within one frame
    // still counts.
    if (down) {
        for (Button* b : buttons) b->pressed_ = false;
        if (hit) hit->pressed_ = true;
    }
    if (up) {
        Button* pressed = nullptr;
        for (Button* b : buttons)
            if (b->pressed_) pressed = b;
        for (Button* b : buttons) b->pressed_ = false;
        // A release off the pressed button, or after it stopped being clickable, cancels the
        // click, since hit holds only a clickable button under the pointer.
        if (pressed && pressed == hit) {
            Ref<Button> keep(pressed);
            if (TraceListener* t = world.tracer()) t->OnClick(*pressed);
            world.Guarded("Button click", [&] { keep->Click(); });
        }
    }
}
}  // namespace systems

}  // namespace pr
