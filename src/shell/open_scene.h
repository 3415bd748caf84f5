#pragma once
// OpenScene: a button's way to another scene of the build list (the garage from the level, the
// level from the garage): Open loads scene `buildIndex` at the end of the frame.

#include "platform/world/component.h"

namespace pr {
class TypeRegistry;
}  // namespace pr

namespace pr::shell {

class OpenScene : public Component {
  public:
    int buildIndex = 1;

    void Open();

    static void Register(TypeRegistry& registry);
};

}  // namespace pr::shell
