#pragma once
// LevelResult: how well a level went, 1 to 3 stars, reckoned when its fifth step is marked from
// the gestures the player wasted (the gesture rule's count, LevelGestures) and the seconds from
// the start of the pull to that moment:
//   3 stars: no gesture wasted;
//   2 stars: up to kFewWasted wasted, and the level done within kBriskSeconds;
//   1 star:  anything else.
// When the completed button shows, the stars beside it pop in one by one, the earned ones lit
// and each with its sound, the others dim. The restored object, its paint and its stars go into
// the garage's record at once (GarageRecord).

#include <vector>

#include "platform/core/math/colour.h"
#include "platform/core/ref.h"
#include "platform/world/component.h"

namespace pr {
class GameObject;
class Image;
class TypeRegistry;
}  // namespace pr

namespace pr::game {

class LevelGestures;
class LevelSeries;
class MainManager;

class LevelResult : public Component {
  public:
    static constexpr int kFewWasted = 3;
    static constexpr double kBriskSeconds = 60;

    Ref<MainManager> mainManager;
    Ref<LevelGestures> gestures;
    Ref<LevelSeries> series;            // the level's number, object and paint, for the garage
    Ref<GameObject> next;               // the completed button the stars show beside
    std::vector<Ref<Image>> stars;      // three, the first one leftmost
    Colour lit{1, 0.8f, 0.15f, 1};      // an earned star
    Colour dim{0.3f, 0.32f, 0.38f, 1};  // one not earned
    float interval = 0.3f;              // seconds between one star and the next

    // The rule above.
    static int StarsFor(int wasted, double seconds);

    bool reckoned() const { return reckoned_; }
    int earned() const { return earned_; }
    int wasted() const { return wasted_; }
    double seconds() const { return seconds_; }

    static void Register(TypeRegistry& registry);

  protected:
    void OnStart() override;
    void OnUpdate() override;

  private:
    void Reckon(const MainManager& m);
    void ShowNextStar();

    double startedAt_ = -1;  // the pull's start, once seen
    bool reckoned_ = false;
    bool shown_ = false;
    int starsShown_ = 0;
    int earned_ = 0;
    int wasted_ = 0;
    double seconds_ = 0;
};

}  // namespace pr::game
