/*
 * Computes UI layout, converts between screen and canvas units, and turns mouse presses and
 * releases into button clicks. Sizes and anchor offsets are worked out on demand by climbing the
 * parents up to the canvas, whose size follows the screen. DispatchUiEvents first lets anchored
 * elements follow a resized screen, then hit-tests the buttons against the new layout. The pressed
 * flag on a button links a press to a release in a later frame.
 */
#include "platform/components/widgets.h"

#include <algorithm>

#include "platform/core/math/mathf.h"
#include "platform/world/send_message.h"
#include "platform/world/world.h"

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

// A canvas wins over a UIRect on the same object and uses the centre pivot. Without either, the
// frame has no size, so anchors add nothing and an element is as large as its sizeDelta.
ParentFrame FrameOf(const GameObject* parent) {
    if (!parent) return {};
    if (auto* canvas = parent->GetComponent<Canvas>()) return {canvas->size()};
    if (auto* rect = parent->GetComponent<UIRect>()) return {rect->size(), rect->pivot};
    return {};
}

// Distance from the parent's pivot to the anchor reference point, which is the element's pivot
// fraction of the way between its anchors. In a parent 800 wide with a centred pivot, both x
// anchors at 1 give 800 * (1 - 0.5) = 400; anchors 0 and 1 with a centred pivot give 0.
Vector2 AnchorOffset(const UIRect& r) {
    const ParentFrame f = FrameOf(r.gameObject().parent());
    const Vector2 ref{r.anchorMin.x + (r.anchorMax.x - r.anchorMin.x) * r.pivot.x,
                      r.anchorMin.y + (r.anchorMax.y - r.anchorMin.y) * r.pivot.y};
    return {f.size.x * (ref.x - f.pivot.x), f.size.y * (ref.y - f.pivot.y)};
}
}  // namespace

Vector2 UIRect::size() const {
    const ParentFrame f = FrameOf(gameObject().parent());
    // Anchors that are apart stretch the element with its parent: anchors 0 and 1 in a parent 800
    // wide, with a sizeDelta of -20, give 780. Anchors that coincide leave just sizeDelta.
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
    anchored_ = true;
    // Remembered so that FollowAnchors can later move the element by the change in offset.
    anchorOffset_ = off;
}

void UIRect::FollowAnchors() {
    if (!anchored_) return;
    const Vector2 off = AnchorOffset(*this);
    if (off == anchorOffset_) return;
    const Vector3 p = transform().localPosition();
    // Shifts by the difference instead of placing anew, so local moves made since, by an animation
    // for instance, survive. If the offset goes from 400 to 500, an element at 390 moves to 490.
    transform().SetLocalPosition(
        {p.x + off.x - anchorOffset_.x, p.y + off.y - anchorOffset_.y, p.z});
    anchorOffset_ = off;
}

Vector3 UIRect::localPosition() const {
    return transform().localPosition();
}
// Leaves the anchored state alone: an element once placed by SetAnchoredPosition still follows its
// anchors after this.
void UIRect::SetLocalPosition(Vector3 p) {
    transform().SetLocalPosition(p);
}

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
        // Carries the pivot from the object's frame into its parent's, scale first and then shift:
        // a child at 10 under a parent at 100 with scale 2 ends at 120. Rotation is not taken into
        // account.
        pivotAt = Vector2{pivotAt.x * ls.x + lp.x, pivotAt.y * ls.y + lp.y};
        scale = {scale.x * ls.x, scale.y * ls.y};
    }
    const Vector2 s = size();
    const Vector2 scaled{s.x * scale.x, s.y * scale.y};
    return {{pivotAt.x - scaled.x * pivot.x, pivotAt.y - scaled.y * pivot.y}, scaled};
}

Vector2 Canvas::size() const {
    const auto& in = world().input();
    // A scale of 0 or less counts as 1, here and in both conversions below, so that the three
    // agree.
    const float s = uiScale > 0 ? uiScale : 1.0f;
    return {float(in.screenWidth()) / s, float(in.screenHeight()) / s};
}

Vector2 Canvas::ScreenToCanvas(Vector2 screen) const {
    const auto& in = world().input();
    const float s = uiScale > 0 ? uiScale : 1.0f;
    // On a screen 800 wide with scale 2, x = 600 becomes (600 - 400) / 2 = 100. CanvasToScreen
    // undoes exactly this.
    return {(screen.x - float(in.screenWidth()) * 0.5f) / s,
            (screen.y - float(in.screenHeight()) * 0.5f) / s};
}

Vector2 Canvas::CanvasToScreen(Vector2 c) const {
    const auto& in = world().input();
    const float s = uiScale > 0 ? uiScale : 1.0f;
    return {c.x * s + float(in.screenWidth()) * 0.5f, c.y * s + float(in.screenHeight()) * 0.5f};
}

void Slider::SetValue(float v) {
    // An empty or reversed range pins the value to minValue, and normalizedValue then gives 0
    // instead of dividing by zero.
    value_ = maxValue > minValue ? mathf::Clamp(v, minValue, maxValue) : minValue;
    if (UIRect* fill = fillRect.get()) {
        fill->anchorMin.x = 0;
        // Moves just the anchor: with a range of 0 to 10, a value of 4 sets it to 0.4, and
        // UIRect::size() works out the width when next asked.
        fill->anchorMax.x = normalizedValue();
    }
}

float Slider::normalizedValue() const {
    return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.0f;
}

void Button::Click() {
    // Counted before anything runs, so a click whose bindings fail still counts, and handlers
    // already see the new number.
    ++clickCount_;
    for (const Binding& b : bindings) {
        GameObject* target = b.target.get();
        if (!target) {
            world().log().Write(LogLevel::Error, "Button '" + gameObject().name() +
                                                     "' is bound to a destroyed object");
            // A broken binding is logged and skipped; the remaining bindings and the listeners
            // still run.
            continue;
        }
        if (SendMessage(*target, b.method, b.withArgument ? &b.argument : nullptr) == 0)
            world().log().Write(LogLevel::Error, "Button '" + gameObject().name() +
                                                     "': no component of '" + target->name() +
                                                     "' has a method " + b.method);
    }
    onClick.Invoke();
}

namespace systems {
namespace {
const Canvas* CanvasOf(const GameObject& o) {
    for (const GameObject* a = &o; a; a = a->parent())
        if (const Canvas* c = a->GetComponent<Canvas>()) return c;
    return nullptr;
}

bool HitTest(const Button& b, const Canvas& canvas, Vector2 screen) {
    // A button without a UIRect has no area and cannot be hit.
    const UIRect* rect = b.gameObject().GetComponent<UIRect>();
    return rect && rect->CanvasRect().Contains(canvas.ScreenToCanvas(screen));
}

// The top-most active button under the pointer, interactable or not: one that is not still
// covers what lies below it.
Button* TopButtonAt(const std::vector<Button*>& buttons, Vector2 screen) {
    Button* top = nullptr;
    int topOrder = 0;
    for (Button* b : buttons) {
        if (!b->isActiveAndEnabled()) continue;
        const Canvas* canvas = CanvasOf(b->gameObject());
        if (!canvas || !canvas->isActiveAndEnabled() || !HitTest(*b, *canvas, screen)) continue;
        // Buttons come in creation order, so among equals the later one is drawn on top.
        if (!top || canvas->sortingOrder >= topOrder) {
            top = b;
            topOrder = canvas->sortingOrder;
        }
    }
    return top;
}
}  // namespace

namespace {
struct ScreenSeen {
    // No real screen has these sizes, so the first call in a world goes through to the walk.
    int width = -1, height = -1;
};
}  // namespace

void KeepUiAnchors(World& world) {
    const InputState& in = world.input();
    ScreenSeen& seen = world.PerWorld<ScreenSeen>();
    if (seen.width == in.screenWidth() && seen.height == in.screenHeight()) return;
    seen = {in.screenWidth(), in.screenHeight()};
    std::vector<UIRect*> rects;
    world.FindAll(rects);
    // The order of the elements does not matter: offsets depend on sizes, anchors and pivots,
    // while FollowAnchors changes positions.
    for (UIRect* r : rects) r->FollowAnchors();
}

void DispatchUiEvents(World& world) {
    // Runs before the early return below, so elements follow a resize on frames without a click
    // too.
    KeepUiAnchors(world);
    const InputState& in = world.input();
    const bool down = in.GetMouseButtonDown(0), up = in.GetMouseButtonUp(0);
    if (!down && !up) return;
    const Vector2 at{in.mousePosition().x, in.mousePosition().y};
    std::vector<Button*> buttons;
    world.FindAll(buttons);
    Button* hit = TopButtonAt(buttons, at);
    if (hit && !hit->interactable) hit = nullptr;
    // The press is handled before the release, so both arriving in one frame over the same button
    // still make a click.
    if (down) {
        for (Button* b : buttons) b->pressed_ = false;
        if (hit) hit->pressed_ = true;
    }
    if (up) {
        Button* pressed = nullptr;
        for (Button* b : buttons)
            if (b->pressed_) pressed = b;
        // Cleared before the click runs, so handlers see pressed() as false, and a release
        // elsewhere drops the press.
        for (Button* b : buttons) b->pressed_ = false;
        if (pressed && pressed == hit) {
            Ref<Button> keep(pressed);
            if (TraceListener* t = world.tracer()) t->OnClick(*pressed);
            world.Guarded("Button click", [&] { keep->Click(); });
        }
    }
}
}  // namespace systems

}  // namespace pr
