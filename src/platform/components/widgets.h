#pragma once
// UI widgets. The canvas is as large as the screen in pixels divided by the UI scale (1 in
// headless mode). An element's transform local position is the place of its pivot relative to
// its parent's pivot (the centre, for the canvas and for default pivots), in canvas units; its
// UI rectangle adds the size, anchors and pivot.
//
// Clicks: a press goes to the top-most active button under the pointer (buttons later in the
// scene, or on a canvas with a higher sorting order, lie on top); a button that is not
// interactable takes the press and does nothing with it. The click fires when the pointer is
// released over that same button while it is still active and interactable.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/components/renderers.h"
#include "platform/core/math/colour.h"
#include "platform/core/math/vector.h"
#include "platform/services/graphics/material.h"
#include "platform/world/component.h"
#include "platform/world/type_registry.h"

namespace pr {

class World;
namespace systems {
void DispatchUiEvents(World& world);
// After the screen changes size, moves every element placed by its anchored position with its
// anchors. Runs from DispatchUiEvents; walks the elements only on a frame whose size changed.
void KeepUiAnchors(World& world);
}  // namespace systems

// An event with listeners added by code, run in the order they were added.
class UiEvent {
  public:
    void AddListener(std::function<void()> f) { listeners_.push_back(std::move(f)); }
    void RemoveAllListeners() { listeners_.clear(); }
    void Invoke() const;
    size_t size() const { return listeners_.size(); }

  private:
    std::vector<std::function<void()>> listeners_;
};

class UIRect : public Component {
  public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};

    // Width and height in canvas units.
    Vector2 size() const;
    // Pivot position relative to the anchor reference point. An element placed by its anchored
    // position keeps it when the screen changes size: it moves with its anchors, as it would
    // stand had the scene started at the new size.
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    Vector3 localPosition() const;
    void SetLocalPosition(Vector3 p);
    // Lower-left corner and size in canvas units, origin at the canvas centre.
    struct Rect {
        Vector2 min, size;
        bool Contains(Vector2 p) const {
            return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
        }
    };
    Rect CanvasRect() const;
    UIRect* parentRect() const;

  private:
    friend void systems::KeepUiAnchors(World& world);
    void FollowAnchors();
    bool anchored_ = false;   // placed by its anchored position
    Vector2 anchorOffset_{};  // the anchors' offset it was placed with
};

class Canvas : public Component {
  public:
    float uiScale = 1;  // screen pixels per canvas unit: size = screen / uiScale
    int sortingOrder = 0;
    Vector2 size() const;
    // Screen pixels (origin bottom left) to canvas units (origin at the centre).
    Vector2 ScreenToCanvas(Vector2 screen) const;
    Vector2 CanvasToScreen(Vector2 canvas) const;
};

class Image : public Component {
  public:
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    std::shared_ptr<Sprite> sprite;
    Colour color = Colour::White();
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool filled = false;                 // draws only `fillAmount` of itself
    std::shared_ptr<Material> material;  // empty: the default UI material
    bool raycastTarget = true;
};

class Text : public Component {
  public:
    enum class Align { Left, Centre, Right };
    std::string text;
    Colour color = Colour::Black();
    float fontSize = 32;
    Align alignment = Align::Centre;
    bool bold = true;
};

class Button : public Component {
  public:
    bool interactable = true;
    UiEvent onClick;
    // Method bindings made in a scene file: object path and method name.
    struct Binding {
        Ref<GameObject> target;
        std::string method;
        bool withArgument = false;  // the method takes `argument`
        MethodArgument argument;
    };
    std::vector<Binding> bindings;
    // Colour multipliers the renderer applies to the button's image.
    Colour normalColor = Colour::White();
    Colour disabledColor{0.6f, 0.6f, 0.6f, 0.55f};

    // Runs bindings (the method on every component of the target that offers it), then
    // listeners. Faults are logged: a destroyed target, a method nobody offers.
    void Click();
    bool pressed() const { return pressed_; }
    // How many clicks this button has taken: lets automation tell a click from a press and a
    // release that missed it.
    uint32_t clickCount() const { return clickCount_; }

  private:
    friend void systems::DispatchUiEvents(World&);
    bool pressed_ = false;
    uint32_t clickCount_ = 0;
};

class Slider : public Component {
  public:
    float minValue = 0;
    float maxValue = 1;
    float value() const { return value_; }
    // Clamps to [minValue, maxValue] and stretches the fill rectangle to match.
    void SetValue(float v);
    float normalizedValue() const;
    // The part that grows with the value, if any: from the left, its right anchor follows the
    // normalised value.
    Ref<UIRect> fillRect;

  private:
    float value_ = 0;
};

}  // namespace pr
