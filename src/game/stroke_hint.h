#pragma once
// StrokeHint: the up-and-down hint's arrows tell which way the brush wants to go next. The arrow
// of the needed direction is lit and a little larger, the other one dimmed; the hint's own clip
// and the controller's showing and hiding of it are left as they are.

#include "platform/core/math/colour.h"
#include "platform/core/ref.h"
#include "platform/world/component.h"

namespace pr {
class Image;
class TypeRegistry;
}  // namespace pr

namespace pr::game {

class MainManager;

class StrokeHint : public Component {
  public:
    Ref<MainManager> mainManager;
    Ref<Image> arrowUp;
    Ref<Image> arrowDown;
    Colour litColor = Colour::White();
    Colour dimColor{1, 1, 1, 0.3f};
    float litScale = 1.2f;

    static void Register(TypeRegistry& registry);

  protected:
    void OnUpdate() override;

  private:
    void Light(Image& arrow, bool lit) const;
};

}  // namespace pr::game
