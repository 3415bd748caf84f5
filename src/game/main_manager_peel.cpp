// Peel-stripping: the camera moves close to the pipe, one quick downward movement peels the cut
// coating away while the camera drifts, then the peeled model slides off.

#include <cstdio>

#include "game/main_manager.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/services/audio/audio_system.h"
#include "tween/plindo.h"

namespace pr::game {

using PlindoUtilities::Plindo;

namespace {
// The three camera moves of this step end on this same rotation, so their views differ by position
// alone.
constexpr Vector3 kWorkPlanEuler{0, 0.638f, 0};
}

// The callback hangs on the position tween only: the stroke is accepted once the 0.5 move ends,
// while the 1.0 rotation is still settling.
void MainManager::MoveCameraForStripping() {
    Transform& rig = camerasParent->transform();
    Plindo::LocalPosition(rig, {0.53f, 4.62f, -4.92f}, 0.5f, 0,
                          WhileAlive(*this, &MainManager::OnCameraInPositionStripping));
    Plindo::LocalEuler(rig, kWorkPlanEuler, 1.0f);
}

void MainManager::OnCameraInPositionStripping() {
    m_bIsStateStripping = true;
    ShowTouchHandMoveDown();
}

// The stroke is judged by the change in pointer height between two held frames, with no scaling by
// frame time.
void MainManager::OnUpdateStrippingObject() {
    if (!m_bIsStateStripping || m_bIsCurrentlyStripping || !Input::GetMouseButton(0)) return;
    const Vector3 pointer = Input::mousePosition();
    // A zero last position means there is nothing to compare with yet, so that frame only records
    // the pointer.
    if (m_v3StrippingMousePositionLast != Vector3::Zero()) {
        const float dy = pointer.y - m_v3StrippingMousePositionLast.y;
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(dy));
        Log::Info(text);
        if (dy < m_fMouseVertMinSpeedStrip) OnAnimationPipeStrippedStart();
    }
    m_v3StrippingMousePositionLast = pointer;
}

void MainManager::OnAnimationPipeStrippedStart() {
    HideTouchHandMoveDown();
    // Closes the test in OnUpdateStrippingObject, so further movement can't start the sound and
    // the clip again.
    m_bIsCurrentlyStripping = true;
    Sound::Play(sounds::kTear);
    MoveCameraDuringStripping();
    SetSpeed(*pipeRippedAnimator, 0.5f);
    pipeRippedAnimator->SetBool("Strip", true);
}

void MainManager::MoveCameraDuringStripping() {
    Transform& rig = camerasParent->transform();
    // Much longer than the other moves, so the camera drifts while the coating tears.
    Plindo::LocalPosition(rig, {0.41f, 3.43f, -4.92f}, 3.5f);
    Plindo::LocalEuler(rig, kWorkPlanEuler, 1.0f);
}

// Both moves start together, but only the model's slide reports its end, and that is what finishes
// the step.
void MainManager::OnAnimationPipeStrippedComplete() {
    MoveCameraFromStripping();
    Plindo::PositionAdd(pipeRipped->transform(), {-5, 0, 0}, 1.0f, 0,
                        WhileAlive(*this, &MainManager::OnMovementPipeStrippedComplete));
}

void MainManager::MoveCameraFromStripping() {
    Transform& rig = camerasParent->transform();
    // The same position as MoveCameraToWorkPlan uses in the pull step; change the two together.
    Plindo::LocalPosition(rig, {0.3f, 4.425f, -6.893f}, 0.2f);
    Plindo::LocalEuler(rig, kWorkPlanEuler, 0.5f);
}

// The model is switched off only after its slide, so it stays in view the whole way out.
void MainManager::OnMovementPipeStrippedComplete() {
    pipeRipped->SetActive(false);
    ValidCurrentStep();
    ToggleToolsBar();
}

}  // namespace pr::game
