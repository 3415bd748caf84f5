#pragma once
// DownHintStyle: the down hint serves two gestures that must not look alike: the knife's cut, a
// long steady drag down, and the peel, one short quick flick. It sets the hint's animator bool
// (`parameter`, "Flick") while the level's peel is armed, so that the hint's controller plays
// its flick there and its long cut otherwise.

#include <string>

#include "platform/core/ref.h"
#include "platform/world/component.h"

namespace pr {
class Animator;
class TypeRegistry;
}  // namespace pr

namespace pr::game {

class MainManager;

class DownHintStyle : public Component {
  public:
    Ref<MainManager> mainManager;
    Ref<Animator> animator;
    std::string parameter = "Flick";

    static void Register(TypeRegistry& registry);

  protected:
    void OnUpdate() override;

  private:
    bool flick_ = false;
    bool set_ = false;
};

}  // namespace pr::game
