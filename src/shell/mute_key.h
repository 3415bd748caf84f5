#pragma once
// MuteKey: the M key mutes and unmutes the game's sound, for the whole run. The choice is kept in
// the preference store under "Mute" (0 or absent: sound on; anything else: muted), like "Vib"
// for vibration, and a stored mute is applied when the component is created. It only ever
// mutes at creation, so a run started muted (--mute) stays muted until M is pressed.

#include "platform/world/component.h"

namespace pr {
class TypeRegistry;
class World;
}  // namespace pr

namespace pr::shell {

class MuteKey : public Component {
  public:
    static constexpr const char* kPreference = "Mute";

    static bool StoredMute();
    // Mutes a sounding game or unmutes a muted one, keeps the choice and says so in the log:
    // what the M key and the HUD's sound button do.
    static void Toggle(World& world);
    // Puts one on a hidden object of `world` that lives across scene loads.
    static MuteKey& AddTo(World& world);
    static void Register(TypeRegistry& registry);

  protected:
    void OnCreate() override;
    void OnUpdate() override;
};

}  // namespace pr::shell
