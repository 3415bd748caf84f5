#pragma once
// CompletionMoment: the end of a level lands. When the fifth step is marked, the banner pops in
// and the confetti bursts; the banner goes again before the level's next button slides in.

#include "platform/core/ref.h"
#include "platform/world/component.h"

namespace pr {
class GameObject;
class TypeRegistry;
}  // namespace pr

namespace pr::game {

class MainManager;

class CompletionMoment : public Component {
  public:
    Ref<MainManager> mainManager;
    Ref<GameObject> banner;
    Ref<GameObject> confetti;
    float bannerTime = 0.9f;  // seconds the banner stays

    bool played() const { return played_; }

    static void Register(TypeRegistry& registry);

  protected:
    void OnUpdate() override;

  private:
    void HideBanner();
    bool played_ = false;
};

}  // namespace pr::game
