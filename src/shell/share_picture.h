#pragma once
// SharePicture: a button's picture of the restored object to keep or send. Share shows the
// game's name over the screen (the brand) and asks the app for a picture of the next frame
// drawn (PictureRequest, the world's own): natively a PNG written atomically into the data
// folder's screenshots/, in the page the browser's share sheet where it has one, else a download.
// The brand goes again once the picture is taken.

#include <string>

#include "platform/core/ref.h"
#include "platform/world/component.h"

namespace pr {
class GameObject;
class TypeRegistry;
}  // namespace pr

namespace pr::game {
class LevelSeries;
}

namespace pr::shell {

class Garage;

// What a scene asks of the app for its next frame. `name` is the picture's file name without
// its folder or extension, made of lower-case letters, digits and '-' only.
struct PictureRequest {
    bool pending = false;
    std::string name;
    int taken = 0;  // pictures taken so far in this world
};

class SharePicture : public Component {
  public:
    Ref<GameObject> brand;          // the game's name, shown in the picture
    Ref<game::LevelSeries> series;  // on the completion screen: the level just restored
    Ref<Garage> garage;             // in the garage: the entry shown

    void Share();
    // The name a picture of level `level` gets.
    static std::string NameFor(int level);

    static void Register(TypeRegistry& registry);

  protected:
    void OnUpdate() override;

  private:
    bool waiting_ = false;
};

}  // namespace pr::shell
