#pragma once
// LevelSeries: what changes from one level to the next, beside a level controller that starts
// every level from the same state. The level's number is kept in the preference store under
// "Level" (absent, or anything below 1, reads as 1), shown on the HUD ("LEVEL 4") and counted
// up once the level's fifth step is marked. The number picks the object the level restores
// (LevelObjects) and its paint, a colour of a small palette given to the paint ball, the fresh
// paint it leaves and the painted pipe alike.

#include <string>
#include <vector>

#include "platform/core/math/colour.h"
#include "platform/core/ref.h"
#include "platform/world/component.h"

namespace pr {
class GameObject;
class MeshRenderer;
class ParticleSystem;
class Text;
class TypeRegistry;
}  // namespace pr

namespace pr::game {

class MainManager;
class MeshPainter;

class LevelSeries : public Component {
  public:
    static constexpr const char* kPreference = "Level";

    Ref<MainManager> mainManager;
    Ref<Text> label;
    std::string prefix = "LEVEL ";
    std::vector<Colour> palette;            // level 1 takes the first, and so on round
    std::vector<std::string> paletteNames;  // each colour's name, as the trace gives it
    Ref<MeshRenderer> paintBall;            // its material takes the colour
    Ref<MeshPainter> painter;               // the paint it leaves
    Ref<GameObject> paintedPipe;            // every mesh under it
    Ref<ParticleSystem> celebration;        // confetti in the level's colour

    // The stored level, 1 or more.
    static int StoredLevel();
    // The file the next load of the game scene reads for an include: the stored level's
    // object's own in place of the first object's (LevelObjects::IncludeFor).
    static std::string RedirectInclude(const std::string& include);
    int level() const { return level_; }
    // The colour of a level (the first palette colour for level 1); white without a palette.
    Colour ColourOf(int level) const;
    // Its name, or "" when the palette names none.
    std::string ColourNameOf(int level) const;

    static void Register(TypeRegistry& registry);

  protected:
    void OnStart() override;
    void OnUpdate() override;

  private:
    void Paint(Colour c);
    int level_ = 1;
    bool counted_ = false;
};

}  // namespace pr::game
