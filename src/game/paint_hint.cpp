/*
 * Shows a hint once, slides it in and then hides it for good. OnUpdate follows the main manager's
 * state through two one-way flags: shown_ when the paint sphere is toggled on, done_ at the first
 * press while painting or when the job is complete. In between, Place works out the position anew
 * each frame.
 */
#include "game/paint_hint.h"

#include <algorithm>

#include "game/main_manager.h"
#include "platform/components/widgets.h"
#include "platform/core/input.h"
#include "platform/core/time.h"
#include "platform/world/game_object.h"
#include "platform/world/type_registry.h"

namespace pr::game {

void PaintHint::OnUpdate() {
    const MainManager* m = mainManager.get();
    GameObject* h = hint.get();
    if (done_ || !m || !h) return;
    const MainManager::State s = m->state();
    if (!shown_) {
        // A job already complete never brings the hint up.
        if (!s.togglePaintSphere || s.complete()) return;
        shown_ = true;
        slid_ = 0;
        h->SetActive(true);
    } else if ((s.painting && Input::GetMouseButtonDown(0)) || s.complete()) {
        done_ = true;
        h->SetActive(false);
        return;
    }
    slid_ += Time::deltaTime();
    Place(*h);
}

void PaintHint::Place(GameObject& h) const {
    const Canvas* c = canvas.get();
    if (!c) return;
    const Vector2 size = c->size();
    const UIRect* rect = h.GetComponent<UIRect>();
    const float height = rect ? rect->size().y : 0;
    // On an 800 by 600 canvas a hint 100 high slides from (300, -400) to (300, -180).
    const Vector3 hidden{size.x * 0.375f, -(size.y * 0.5f + height), 0};
    const Vector3 display{size.x * 0.375f, -size.y * 0.3f, 0};
    // Without a positive slide time the hint stands in place at once.
    const float t = slideTime > 0 ? std::clamp(slid_ / slideTime, 0.0f, 1.0f) : 1.0f;
    h.transform().SetLocalPosition(Vector3::Lerp(hidden, display, t));
}

void PaintHint::Register(TypeRegistry& r) {
    r.Register<PaintHint>("PaintHint")
        .Field("mainManager", &PaintHint::mainManager)
        .Field("canvas", &PaintHint::canvas)
        .Field("hint", &PaintHint::hint)
        .Field("slideTime", &PaintHint::slideTime);
}

}  // namespace pr::game
