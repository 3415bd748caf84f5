#pragma once
// CompletionMoment: the end of a level lands. The moment the paint reaches the top of its drag,
// the banner pops in and the confetti bursts; the banner stays while the brush swipes out and
// the fifth step is marked, and goes as the level's next button slides in, so that the player
// has it for the 1.6 s in between. A level whose paint was never seen to finish (its step 5
// marked by other means) gets the moment at step 5.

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

    bool played() const { return played_; }

    static void Register(TypeRegistry& registry);

  protected:
    void OnUpdate() override;
    // After the frame's routines: the next button that one of them brought in hides the
    // banner in the same frame.
    void OnLateUpdate() override;

  private:
    void Play();
    bool played_ = false;
    bool painting_ = false;  // the paint took the pointer in the frame before
    bool hidden_ = false;
};

}  // namespace pr::game
