// Painting and completion: one upward drag, measured from where its press began, repaints the
// pipe; then the painted pipe replaces the others, spins without end, and the completed button
// offers the next level.

#include "game/main_manager.h"
#include "game/progress_bar.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/math/mathf.h"
#include "platform/services/audio/audio_system.h"
#include "tween/plindo.h"
#include "util/delay_extensions.h"

namespace pr::game {

using PlindoUtilities::Plindo;

namespace {
constexpr float kPaintHeight = 2.2f;      // world height the container climbs
constexpr float kDragToHeight = 5.0f;     // world units per screen height of drag
constexpr float kLateStrokeFrom = 0.85f;  // progress from which the stroke hugs the pipe
}  // namespace

void MainManager::StartPaintingObject() {
    ToggleBrush();
    TogglePaintSphere();
    animBrush->SetTrigger("PaintNew_SwipIn");
    progressBar->ResetProgressBar();
    progressBar->EnableProgressBar();
}

void MainManager::OnAnimationPaintNewSwipIn() {
    Log::Info("OnAnimationPaintNewSwipIn");
    m_bIsStatePainting = true;
}

void MainManager::OnAnimationPaintNewPainting() {}

void MainManager::OnUpdatePaintingObject() {
    if (!m_bIsStatePainting) return;
    if (Input::GetMouseButtonDown(0)) {
        m_v3PaintingMousePositionStart = Input::mousePosition();
        sprayLoop_.Hold();
        return;
    }
    if (!Input::GetMouseButton(0)) {
        sprayLoop_.Stop();
        return;
    }
    const float H = static_cast<float>(Screen::height());
    const float dy = Input::mousePosition().y - m_v3PaintingMousePositionStart.y;
    const float v = mathf::Clamp(dy / H * kDragToHeight, 0, kPaintHeight);
    const float p = v / kPaintHeight;
    const float x = p < kLateStrokeFrom ? p * 0.55f : p * 0.25f;
    brushContainer->transform().SetPosition({x, v, 0});
    progressBar->UpdateProgressBar(p);
    if (p >= 1) OnPaintingObjectCompleted();
}

void MainManager::OnPaintingObjectCompleted() {
    animBrush->SetTrigger("PaintNew_SwipOut");
    m_bIsStatePainting = false;
    sprayLoop_.Stop();
    progressBar->DisableProgressBar();
}

void MainManager::OnAnimationPaintNewSwipOut() {
    Log::Info("OnAnimationPaintNewSwipOut");
    OnComplete();
}

void MainManager::OnComplete() {
    pipePainted->SetActive(true);
    pipeRusty->SetActive(false);
    pipeRipped->SetActive(false);
    pipeRustyWorkPlan->SetActive(false);
    particulesFinish->SetActive(true);
    Sound::Play(sounds::kFanfare);
    ValidCurrentStep();
    RotatePipe();
    DelayExtensions::Invoke(*this, WhileAlive(*this, &MainManager::ToggleButtonCompleted), 1.0f);
}

void MainManager::RotatePipe() {
    Plindo::LocalEulerAdd(pipePainted->transform(), {0, -6000, 0}, 0.5f, 0,
                          WhileAlive(*this, &MainManager::RotatePipe));
}

}  // namespace pr::game
