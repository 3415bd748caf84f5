/*
 * Mirrors the audio system's mute state in the button's sprite and leaves the switching to
 * MuteKey. The state last drawn is remembered, so the check made each frame redraws only after a
 * change.
 */
#include "shell/tog_sound.h"

#include "platform/world/type_registry.h"
#include "platform/world/world.h"
#include "shell/mute_key.h"

namespace pr::shell {

void TogSound::OnStart() {
    ShowState();
}

void TogSound::OnUpdate() {
    if (world().audio().muted() != shownMuted_) ShowState();
}

void TogSound::ToggleSound() {
    MuteKey::Toggle(world());
    ShowState();
}

void TogSound::ShowState() {
    shownMuted_ = world().audio().muted();
    const Ref<Image>& picture = shownMuted_ ? SoundOff : SoundOn;
    // With either image gone, the button keeps the sprite it has.
    if (Image* img = SoundImg.get())
        if (const Image* from = picture.get()) img->sprite = from->sprite;
}

void TogSound::Register(TypeRegistry& r) {
    r.Register<TogSound>("TogSound")
        .Field("SoundOn", &TogSound::SoundOn)
        .Field("SoundOff", &TogSound::SoundOff)
        .Field("SoundImg", &TogSound::SoundImg)
        .Method("ToggleSound", &TogSound::ToggleSound);
}

}  // namespace pr::shell
