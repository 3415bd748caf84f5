#pragma once
// The page's side of the HUD for screen readers and keyboards: the level's hint goes to a live
// region of the page (`Module.onHint`), each HUD button that is offered gets a keyboard twin
// there (`Module.onControl`), and a twin pressed comes back as a click of the game's own button
// (`Module.pressControl`). Outside a page it says nothing.

#include <string>

#include "game/assistive_hud.h"
#include "platform/services/assistive_output.h"

namespace pr {
class World;
}

namespace pr::app {

class PageAssistive final : public AssistiveOutput {
  public:
    PageAssistive();
    ~PageAssistive() override;
    PageAssistive(const PageAssistive&) = delete;
    PageAssistive& operator=(const PageAssistive&) = delete;

    // Once a frame: tells the page what changed on the HUD.
    void Update(World& world) { hud_.Update(world); }
    game::AssistiveHud& hud() { return hud_; }

    void Say(const std::string& words) override;
    void Offer(int control, const std::string& label, bool offered) override;

  private:
    game::AssistiveHud hud_{*this};
};

}  // namespace pr::app
