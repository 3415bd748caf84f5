/*
 * Fills the garage from the record in the data directory and shows one entry at a time. Creation
 * makes one empty slot object per entry and hands the slots to the selector, so the selector's
 * index is also an index into entries_. Each frame then polls that index, and a change swaps the
 * model, paint, caption and stars. With no entries, the note replaces the browse objects and the
 * selector is switched off.
 */
#include "shell/garage.h"

#include <cctype>

#include "game/level_objects.h"
#include "platform/components/renderers.h"
#include "platform/components/widgets.h"
#include "platform/core/log.h"
#include "platform/world/game_object.h"
#include "platform/world/type_registry.h"
#include "platform/world/world.h"

namespace pr::shell {

namespace {

void PaintMeshes(GameObject& o, Colour c) {
    if (MeshRenderer* r = o.GetComponent<MeshRenderer>()) r->material().SetColor(c);
    for (size_t i = 0; i < o.children().size(); ++i)
        if (GameObject* child = o.Child(i)) PaintMeshes(*child, c);
}

std::string Upper(std::string s) {
    // std::toupper is undefined for negative values, which a plain char above 127 can be, hence
    // the cast.
    for (char& ch : s) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

}  // namespace

// Before any start-up: the selector starts with its slots in place, or not at all.
void Garage::OnCreate() {
    const game::GarageContents contents = game::GarageRecord::Load(world().dataDirectory());
    // A problem is only logged; whatever entries came with it are still used.
    if (!contents.problem.empty()) Log::Warning("Garage: " + contents.problem);
    entries_ = contents.entries;
    for (const Ref<GameObject>& m : models)
        if (GameObject* o = m.get()) o->SetActive(false);
    const bool any = !entries_.empty();
    for (const Ref<GameObject>& b : browse)
        if (GameObject* o = b.get()) o->SetActive(any);
    if (GameObject* note = emptyNote.get()) note->SetActive(!any);
    UIButton_ShowNext* s = selector.get();
    if (!s) return;
    if (!any) {
        s->SetEnabled(false);
        if (ShowroomMemory* m = memory.get()) m->SetEnabled(false);
        return;
    }
    // Slots already in the list would shift the indices away from entries_.
    s->SceneObjectsList.clear();
    for (size_t i = 0; i < entries_.size(); ++i)
        s->SceneObjectsList.emplace_back(
            world().CreateObject("Slot" + std::to_string(i + 1), slots.get()));
}

void Garage::OnUpdate() {
    const UIButton_ShowNext* s = selector.get();
    if (!s || entries_.empty()) return;
    // The range test keeps Show from indexing outside entries_.
    if (const int i = s->shownIndex(); i != shown_ && i >= 0 && i < int(entries_.size())) Show(i);
}

void Garage::Show(int index) {
    shown_ = index;
    const game::GarageEntry& e = entries_[size_t(index)];
    for (size_t k = 0; k < models.size(); ++k) {
        GameObject* model = models[k].get();
        if (!model) continue;
        // Models pair with kNames by position; one past the end of kNames never matches and stays
        // hidden.
        const bool it =
            k < game::LevelObjects::kNames.size() && e.object == game::LevelObjects::kNames[k];
        model->SetActive(it);
        // Painted on every showing, since two entries may use the same model in different colours.
        if (it) PaintMeshes(*model, e.paint);
    }
    if (Text* t = caption.get())
        t->text = "LEVEL " + std::to_string(e.level) + "  " + Upper(e.object);
    // With e.stars at 2, images 0 and 1 are lit and the rest dim.
    for (size_t k = 0; k < stars.size(); ++k)
        if (Image* star = stars[k].get()) star->color = int(k) < e.stars ? lit : dim;
}

void Garage::Register(TypeRegistry& r) {
    r.Register<Garage>("Garage")
        .Field("selector", &Garage::selector)
        .Field("memory", &Garage::memory)
        .Field("slots", &Garage::slots)
        .Field("models", &Garage::models)
        .Field("caption", &Garage::caption)
        .Field("stars", &Garage::stars)
        .Field("lit", &Garage::lit)
        .Field("dim", &Garage::dim)
        .Field("browse", &Garage::browse)
        .Field("emptyNote", &Garage::emptyNote);
}

}  // namespace pr::shell
