#pragma once
// ShowroomMemory: remembers, through the save store, which object an object selector showed
// last, and shows it again at the next start. The save holds a ShowroomChoice.

#include <string>

#include "platform/core/ref.h"
#include "platform/world/component.h"
#include "shell/ui_button_show_next.h"

namespace pr {
class TypeRegistry;
}  // namespace pr

namespace pr::shell {

struct ShowroomChoice {
    int shown = 0;
};

class ShowroomMemory : public Component {
  public:
    // After the selector's own start-up, which shows the first object.
    static constexpr int kExecutionOrder = 10;

    Ref<UIButton_ShowNext> selector;
    std::string saveName = "showroom";

    static void Register(TypeRegistry& registry);

  protected:
    void OnStart() override;
    void OnUpdate() override;

  private:
    int remembered_ = -1;
};

}  // namespace pr::shell
