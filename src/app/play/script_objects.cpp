/*
 * Resolves a script name by reflection over the first MainManager's fields, then by a world
 * lookup, so a reference field shadows an object of the same name.
 */
#include "app/play/script_objects.h"

#include "game/main_manager.h"
#include "platform/world/type_registry.h"
#include "platform/world/world.h"

namespace pr::app {

GameObject* FindScriptObject(const World& world, const std::string& name) {
    if (const game::MainManager* m = world.FindFirst<game::MainManager>()) {
        if (const FieldInfo* f = m->type().FindField(name)) {
            void* at = f->address(const_cast<game::MainManager&>(*m));
            // Every Ref is one id, whatever it points to.
            if (f->kind == FieldKind::ObjectRef) return static_cast<Ref<GameObject>*>(at)->get();
            if (f->kind == FieldKind::ComponentRef) {
                Component* c = static_cast<Ref<Component>*>(at)->get();
                return c ? &c->gameObject() : nullptr;
            }
        }
    }
    // Also reached when the field is of another kind; an empty reference field has already
    // returned null.
    return world.Find(name);
}

}  // namespace pr::app
