/*
 * Drives the Slider on its own object, and shows or hides it by switching that object on and off.
 * Writes go through slider(), which repeats the lookup while the reference is empty; OnStart hides
 * the bar and sets it to 0.
 */
#include "game/progress_bar.h"

#include "platform/world/game_object.h"
#include "platform/world/type_registry.h"

namespace pr::game {

void ProgressBar::OnCreate() {
    m_progressSlider = gameObject().GetComponent<Slider>();
}

void ProgressBar::OnStart() {
    m_progressSlider = gameObject().GetComponent<Slider>();
    DisableProgressBar();
    slider().SetValue(0);
}

// The object must carry a Slider, since the result is a reference.
Slider& ProgressBar::slider() {
    if (!m_progressSlider) m_progressSlider = gameObject().GetComponent<Slider>();
    return *m_progressSlider;
}

void ProgressBar::EnableProgressBar() {
    gameObject().SetActive(true);
}
void ProgressBar::DisableProgressBar() {
    gameObject().SetActive(false);
}
void ProgressBar::ResetProgressBar() {
    slider().SetValue(0);
}
void ProgressBar::UpdateProgressBar(float _percent) {
    slider().SetValue(_percent);
}

// Const, so it does no lookup of its own: it reads 0 until a slider has been found.
float ProgressBar::value() const {
    const Slider* s = m_progressSlider.get();
    return s ? s->value() : 0;
}

void ProgressBar::Register(TypeRegistry& r) {
    r.Register<ProgressBar>("ProgressBar", kExecutionOrder);
}

}  // namespace pr::game
