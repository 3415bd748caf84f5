#include "platform/world/send_message.h"

#include "platform/world/game_object.h"
#include "platform/world/type_registry.h"
#include "platform/world/world.h"

namespace pr {

int SendMessage(GameObject& target, const std::string& method, const MethodArgument* argument) {
    // A method may add or remove components of its own object: walk by index over the ids of
    // the components present at the call, and skip those gone since.
    const Handle self = target.handle();
    World& world = target.world();
    int received = 0;
    const size_t count = target.components().size();
    for (size_t i = 0; i < count; ++i) {
        GameObject* object = world.Resolve(self);
        if (!object || i >= object->components().size()) break;
        Component& c = *object->components()[i];
        if (!world.ResolveComponent(c.handle())) continue;
        if (const MethodInfo* m = c.type().FindMethod(method)) {
            ++received;
            if (argument && m->callWith)
                m->callWith(c, *argument);
            else
                m->call(c);
        }
    }
    return received;
}

}  // namespace pr
