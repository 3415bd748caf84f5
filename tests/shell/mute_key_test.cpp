// The M key: mutes and unmutes for the whole run, keeps the choice under "Mute" beside "Vib",
// applies a stored mute at start-up and never unmutes a run started with --mute.

#include "shell/mute_key.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/core/storage.h"
#include "shell_fixture.h"

namespace pr::shell::testing {
namespace {

class MuteKeyTest : public ShellWorld {
  protected:
    void PressM() {
        world->input().SetKey(Key::M, true);
        Frame();
        world->input().SetKey(Key::M, false);
        Frame();
    }
    bool muted() { return world->audio().muted(); }
};

TEST_F(MuteKeyTest, StartUpFollowsTheStoredChoiceAndMFlipsAndStoresIt) {
    struct Case {
        std::optional<int> stored;
        bool startMuted;  // --mute
        bool mutedAtStart;
        int storedAfterM;
    };
    const Case cases[] = {
        {std::nullopt, false, false, 1},  // first run
        {0, false, false, 1},
        {1, false, true, 0},
        {7, false, true, 0},  // any non-zero value reads as muted
        {0, true, true, 0},   // --mute wins over a stored "sound on", M then unmutes
        {std::nullopt, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.stored ? std::to_string(*c.stored) : "absent")
                                          << (c.startMuted ? " --mute" : ""));
        SetUp();
        if (c.stored) Prefs::SetInt(MuteKey::kPreference, *c.stored);
        if (c.startMuted) world->audio().SetMuted(true);
        MuteKey::AddTo(*world);
        Frame();
        EXPECT_EQ(muted(), c.mutedAtStart);
        EXPECT_EQ(Prefs::HasKey(MuteKey::kPreference), c.stored.has_value());  // nothing written
        PressM();
        EXPECT_EQ(muted(), !c.mutedAtStart);
        EXPECT_EQ(Prefs::GetInt(MuteKey::kPreference, -99), c.storedAfterM);
        EXPECT_TRUE(logs->Contains(c.mutedAtStart ? "Sound on" : "Sound off", LogLevel::Info));
    }
}

TEST_F(MuteKeyTest, TheChoiceOutlivesTheRunAndSceneLoadsAndLeavesVibrationAlone) {
    Prefs::SetInt("Vib", 1);
    MuteKey::AddTo(*world);
    Frame();
    PressM();
    EXPECT_TRUE(muted());
    Reopen();
    MuteKey::AddTo(*world);
    Frame();
    EXPECT_TRUE(muted());
    EXPECT_EQ(Prefs::GetInt("Vib", -99), 1);
    world->SetSceneBuilder([](World&, int) -> Result<void> { return {}; }, 1);
    world->LoadScene(0);
    Frame();
    PressM();  // the key still answers after a scene load
    EXPECT_FALSE(muted());
    EXPECT_EQ(Prefs::GetInt(MuteKey::kPreference, -99), 0);
}

}  // namespace
}  // namespace pr::shell::testing
