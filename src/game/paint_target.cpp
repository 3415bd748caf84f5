/*
 * Marks on the canvas how far a paint drag has to rise, and clears the mark for good once the
 * paint has completed. OnUpdate polls the controller's state: a press while painting goes to Show,
 * which stores targetY_ and picks the line or the note; the first frame with a stored target and
 * painting off goes to Hide and sets done_.
 */
#include "game/paint_target.h"

#include <algorithm>

#include "game/main_manager.h"
#include "platform/components/widgets.h"
#include "platform/core/input.h"
#include "platform/world/game_object.h"
#include "platform/world/type_registry.h"
#include "platform/world/world.h"

namespace pr::game {

void PaintTarget::OnUpdate() {
    const MainManager* m = mainManager.get();
    if (done_ || !m) return;
    const MainManager::State s = m->state();
    // targetY_ starts at -1, so painting being off before the first press is not taken for a
    // finished paint.
    if (targetY_ >= 0 && !s.painting) {  // the drag reached it: the paint is done
        done_ = true;
        Hide();
        return;
    }
    if (s.painting && Input::GetMouseButtonDown(0)) Show(Input::mousePosition().y);
}

void PaintTarget::Show(float pressY) {
    const Canvas* c = canvas.get();
    if (!c) return;
    const float height = float(world().input().screenHeight());
    targetY_ = pressY + share * height;
    GameObject* line = target.get();
    GameObject* note = startLower.get();
    const float lineHalf = [&] {
        const UIRect* r = line ? line->GetComponent<UIRect>() : nullptr;
        return r ? r->size().y * 0.5f * c->uiScale : 0.0f;
    }();
    // The line's upper half must fit too. On a 960 pixel screen with share 0.44 and a half height
    // of 10, a press at 520 needs 952.4 and fits; one at 530 needs 962.4 and brings the note.
    const bool reachable = targetY_ + lineHalf <= height;
    if (line) {
        line->SetActive(reachable);
        if (reachable)
            line->transform().SetLocalPosition({0, c->ScreenToCanvas({0, targetY_}).y, 0});
    }
    if (note) {
        note->SetActive(!reachable);
        // Above the finger, where the eye is, and below the HUD's top row.
        const float top = c->size().y * 0.5f;
        // Canvas heights count from the centre here. With a canvas 1920 high the cap is 960 * 0.4
        // = 384, so a press at 300 gives 384, not 440.
        const float y = std::min(c->ScreenToCanvas({0, pressY}).y + 140, top * 0.4f);
        note->transform().SetLocalPosition({0, y, 0});
    }
}

void PaintTarget::Hide() {
    if (GameObject* line = target.get()) line->SetActive(false);
    if (GameObject* note = startLower.get()) note->SetActive(false);
}

void PaintTarget::Register(TypeRegistry& r) {
    r.Register<PaintTarget>("PaintTarget")
        .Field("mainManager", &PaintTarget::mainManager)
        .Field("canvas", &PaintTarget::canvas)
        .Field("target", &PaintTarget::target)
        .Field("startLower", &PaintTarget::startLower)
        .Field("share", &PaintTarget::share);
}

}  // namespace pr::game
