#pragma once
// Garage: the restored objects on the showroom's turntable. It reads the garage's record
// (game::GarageRecord) when the scene is made and gives the object selector one slot per entry,
// oldest first; `<` and `>` step through them and ShowroomMemory keeps the last one shown. The
// entry shown puts its object's painted model on the turntable in its paint, with its level
// number and stars. With nothing restored it says so, and its button leads back to the level.
// A record it cannot read in full is reported in one line and shown as far as it can be.

#include <string>
#include <vector>

#include "game/garage_record.h"
#include "platform/core/math/colour.h"
#include "platform/core/ref.h"
#include "platform/world/component.h"
#include "shell/showroom_memory.h"
#include "shell/ui_button_show_next.h"

namespace pr {
class GameObject;
class Image;
class Text;
class TypeRegistry;
}  // namespace pr

namespace pr::shell {

class Garage : public Component {
  public:
    Ref<UIButton_ShowNext> selector;
    Ref<ShowroomMemory> memory;
    Ref<GameObject> slots;                // the selector's slots are made under it
    std::vector<Ref<GameObject>> models;  // a painted model per object, as the levels bring them
    Ref<Text> caption;                    // "LEVEL 7  RACER"
    std::vector<Ref<Image>> stars;        // three
    Colour lit{1, 0.8f, 0.15f, 1};
    Colour dim{0.3f, 0.32f, 0.38f, 1};
    std::vector<Ref<GameObject>> browse;  // what shows only with something to show
    Ref<GameObject> emptyNote;            // what shows only with nothing

    const std::vector<game::GarageEntry>& entries() const { return entries_; }
    // The entry on the turntable, -1 for none.
    int shown() const { return shown_; }

    static void Register(TypeRegistry& registry);

  protected:
    void OnCreate() override;
    void OnUpdate() override;

  private:
    void Show(int index);
    std::vector<game::GarageEntry> entries_;
    int shown_ = -1;
};

}  // namespace pr::shell
