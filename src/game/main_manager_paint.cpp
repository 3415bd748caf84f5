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
// Share of the climb per screen height of drag, the same for every pipe's height.
constexpr float kDragToShare = 5.0f / 2.2f;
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
    const float p = mathf::Clamp(dy / H * kDragToShare, 0, 1);
    const float x = p * (p < kLateStrokeFrom ? paintLean : paintLateLean);
    brushContainer->transform().SetPosition({x, p * paintHeight, 0});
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
