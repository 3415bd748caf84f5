#pragma once
// AssistiveHud: the level's HUD for players who do not see the canvas or use a keyboard. Each
// frame it reads the level's state and, when something changed, tells its AssistiveOutput the
// hint in words ("Tap the pipe to pull it off", ..., "Restored!") and which of the HUD's
// buttons are offered; Press clicks one of them as a tap would.

#include <array>
#include <string>

#include "game/main_manager.h"
#include "platform/core/ref.h"

namespace pr {
class AssistiveOutput;
class Button;
class World;
}  // namespace pr

namespace pr::game {

// The hint for a level in this state: what the player can do now, or empty while the level
// plays something out (the camera flies, a clip runs).
std::string HintFor(const MainManager::State& state);

class AssistiveHud {
  public:
    // The HUD's buttons, numbered as AssistiveOutput::Offer and Press number them.
    struct Control {
        const char* object;  // the button's object in the game scene
        const char* label;
    };
    static constexpr std::array<Control, 8> kControls{{{"buttonStart", "PLAY"},
                                                       {"buttonClean", "CLEAN"},
                                                       {"btnToolsRip", "Brush"},
                                                       {"btnToolKnife", "Knife"},
                                                       {"btnToolPaint", "Paint"},
                                                       {"buttonCompleted", "NEXT"},
                                                       {"SoundButton", "Sound"},
                                                       {"VibButton", "Vibration"}}};

    explicit AssistiveHud(AssistiveOutput& out) : out_(out) {}

    void Update(World& world);
    // Clicks control number `control` if it is offered now; false when it is not.
    bool Press(int control);

  private:
    void FindControls(World& world);
    bool Offered(int control) const;

    AssistiveOutput& out_;
    uint32_t searchedAt_ = ~0u;
    Ref<MainManager> level_;
    std::array<Ref<Button>, kControls.size()> buttons_;
    std::array<bool, kControls.size()> offered_{};
    std::string hint_;
};

}  // namespace pr::game
