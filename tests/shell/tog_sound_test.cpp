// The sound button: clicks mute and unmute as the M key does, the choice is kept, and the
// picture shows the sound's state whichever of the two changed it.

#include "shell/tog_sound.h"

#include <gtest/gtest.h>

#include "platform/core/input.h"
#include "platform/core/storage.h"
#include "shell/mute_key.h"
#include "shell_fixture.h"

namespace pr::shell::testing {
namespace {

class TogSoundTest : public ShellWorld {
  protected:
    // The mute key and the HUD button with its two pictures, as the game has them.
    TogSound& MakeButton() {
        MuteKey::AddTo(*world);
        GameObject& button = world->CreateObject("SoundButton");
        Image& shown = button.AddComponent<Image>();
        Image& onImage = world->CreateObject("SoundOn", &button).AddComponent<Image>();
        Image& offImage = world->CreateObject("SoundOff", &button).AddComponent<Image>();
        onImage.sprite = Picture("sound_on");
        offImage.sprite = Picture("sound_off");
        TogSound& t = button.AddComponent<TogSound>();
        t.SoundImg = &shown;
        t.SoundOn = &onImage;
        t.SoundOff = &offImage;
        return t;
    }
    static std::shared_ptr<Sprite> Picture(const char* shape) {
        auto s = std::make_shared<Sprite>();
        s->shape = shape;
        return s;
    }
    static std::string Shown(const TogSound& t) { return t.SoundImg->sprite->shape; }
    void PressM() {
        world->input().SetKey(Key::M, true);
        Frame();
        world->input().SetKey(Key::M, false);
        Frame();
    }
};

TEST_F(TogSoundTest, ClicksAndTheMKeyFlipTheSameKeptChoiceAndThePictureFollowsBoth) {
    TogSound* t = &MakeButton();
    Frame();
    EXPECT_EQ(Shown(*t), "sound_on");
    t->ToggleSound();
    EXPECT_TRUE(world->audio().muted());
    EXPECT_EQ(Shown(*t), "sound_off");
    EXPECT_EQ(Prefs::GetInt("Mute", 0), 1);
    PressM();
    EXPECT_FALSE(world->audio().muted());
    EXPECT_EQ(Shown(*t), "sound_on");
    EXPECT_EQ(Prefs::GetInt("Mute", 0), 0);
    t->ToggleSound();

    Reopen();  // the next run starts muted and says so
    t = &MakeButton();
    Frame();
    EXPECT_TRUE(world->audio().muted());
    EXPECT_EQ(Shown(*t), "sound_off");
    t->ToggleSound();
    EXPECT_FALSE(world->audio().muted());
    EXPECT_EQ(Shown(*t), "sound_on");
}

}  // namespace
}  // namespace pr::shell::testing
