#include "shell/mute_key.h"

#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/storage.h"
#include "platform/world/type_registry.h"
#include "platform/world/world.h"

namespace pr::shell {

bool MuteKey::StoredMute() {
    return Prefs::GetInt(kPreference, 0) != 0;
}

void MuteKey::OnCreate() {
    if (StoredMute()) world().audio().SetMuted(true);
}

void MuteKey::OnUpdate() {
    if (Input::GetKeyDown(Key::M)) Toggle(world());
}

void MuteKey::Toggle(World& world) {
    AudioSystem& audio = world.audio();
    audio.SetMuted(!audio.muted());
    Prefs::SetInt(kPreference, audio.muted() ? 1 : 0);
    Log::Info(audio.muted() ? "Sound off" : "Sound on");
}

MuteKey& MuteKey::AddTo(World& world) {
    GameObject& holder = world.CreateObject("MuteKey");
    holder.SetHidden(true);
    world.KeepAcrossLoads(holder);
    return holder.AddComponent<MuteKey>();
}

void MuteKey::Register(TypeRegistry& r) {
    r.Register<MuteKey>("MuteKey");
}

}  // namespace pr::shell
