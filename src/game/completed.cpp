#include "game/completed.h"

#include "platform/core/input.h"
#include "platform/world/type_registry.h"
#include "tween/plindo.h"

namespace pr::game {

using PlindoUtilities::Plindo;

void Completed::OnUpdate() {
    if (!Input::GetKey(Key::C)) return;
    particle->SetActive(true);
    tex->SetActive(true);
    Plindo::PositionAdd(propUI->transform(), {0, 300, 0}, 0.3f);
    Plindo::PositionAdd(propUI2->transform(), {0, 300, 0}, 0.3f);
}

void Completed::Register(TypeRegistry& r) {
    r.Register<Completed>("Completed")
        .Field("particle", &Completed::particle)
        .Field("tex", &Completed::tex)
        .Field("propUI", &Completed::propUI)
        .Field("propUI2", &Completed::propUI2);
}

}  // namespace pr::game
