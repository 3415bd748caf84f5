// The vibration toggle: the stored "Vib" is its only state.

#include "shell/tog_vib.h"

#include <gtest/gtest.h>

#include <optional>

#include "shell_fixture.h"

namespace pr::shell::testing {
namespace {

class TogVibTest : public ShellWorld {
  protected:
    // The HUD button with its two pictures, as the game scene has it.
    TogVib& MakeButton() {
        GameObject& button = world->CreateObject("VibButton");
        Image& shown = button.AddComponent<Image>();
        GameObject& on = world->CreateObject("VibOn", &button);
        GameObject& off = world->CreateObject("VibOff", &button);
        Image& onImage = on.AddComponent<Image>();
        Image& offImage = off.AddComponent<Image>();
        onImage.sprite = vibOn;
        offImage.sprite = vibOff;
        TogVib& t = button.AddComponent<TogVib>();
        t.IphoneImg = &shown;
        t.IphoneVib = &onImage;
        t.IphoneNotVib = &offImage;
        return t;
    }
    const Sprite* Shown(TogVib& t) { return t.IphoneImg->sprite.get(); }

    static std::shared_ptr<Sprite> Picture(const char* shape) {
        auto s = std::make_shared<Sprite>();
        s->shape = shape;
        return s;
    }
    std::shared_ptr<Sprite> vibOn = Picture("vibration_on");
    std::shared_ptr<Sprite> vibOff = Picture("vibration_off");
};

TEST_F(TogVibTest, StartUpFollowsTheStoredChoiceAndTheNextClickFlipsIt) {
    struct Case {
        std::optional<int> stored;
        bool onAtStart;
        int storedAfterClick;
        int pulsesAfterClick;
    };
    const Case cases[] = {
        {std::nullopt, true, 1, 0},  // first run
        {0, true, 1, 0},
        {1, false, 0, 1},
        {5, false, 0, 1},  // any non-zero value reads as off
        {-1, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        SetUp();
        if (c.stored) Prefs::SetInt("Vib", *c.stored);
        TogVib& t = MakeButton();
        Frame();
        EXPECT_EQ(Shown(t), c.onAtStart ? vibOn.get() : vibOff.get());
        EXPECT_EQ(Haptics::hapticsActive(), c.onAtStart);
        EXPECT_EQ(Prefs::HasKey("Vib"), c.stored.has_value());  // start-up writes nothing

        t.Vibration();
        EXPECT_EQ(Prefs::GetInt("Vib", -99), c.storedAfterClick);
        EXPECT_EQ(Shown(t), c.onAtStart ? vibOff.get() : vibOn.get());
        EXPECT_EQ(Haptics::hapticsActive(), !c.onAtStart);
        EXPECT_EQ(Haptics::warningCount(), c.pulsesAfterClick);
    }
}

TEST_F(TogVibTest, TwoClicksFromTheFirstRunComeBackOnWithOnePulse) {
    TogVib& t = MakeButton();
    Frame();
    t.Vibration();
    t.Vibration();
    EXPECT_EQ(Prefs::GetInt("Vib", -99), 0);
    EXPECT_EQ(Shown(t), vibOn.get());
    EXPECT_EQ(Haptics::warningCount(), 1);
    EXPECT_TRUE(logs->Contains("Haptic pulse: warning", LogLevel::Info));
}

TEST_F(TogVibTest, TheChoiceOutlivesTheRun) {
    MakeButton();
    Frame();
    world->FindFirst<TogVib>()->Vibration();
    Reopen();
    TogVib& t = MakeButton();
    Frame();
    EXPECT_EQ(Shown(t), vibOff.get());
    EXPECT_FALSE(Haptics::hapticsActive());
}

}  // namespace
}  // namespace pr::shell::testing
