// Knife cutting: only downward drags play the cut clip; the bar follows the clip's elapsed
// seconds, and the clip's end event ends the phase.

#include "game/main_manager.h"
#include "game/progress_bar.h"
#include "platform/core/input.h"
#include "platform/core/time.h"

namespace pr::game {

void MainManager::StartCuttingObject() {
    ToggleKnife();
    animKnife->SetBool("Start", true);
}

void MainManager::OnAnimationKnifeSwipeInComplete() {
    if (m_bKnifeCutStart) return;
    m_bKnifeCutStart = true;
    m_bIsStateCutting = true;
    SetSpeed(*animKnife, 0);
    animKnife->SetBool("Cut", true);
    progressBar->EnableProgressBar();
    progressBar->ResetProgressBar();
    ShowTouchHandMoveDown();
}

void MainManager::OnUpdateCuttingObject() {
    if (!m_bIsStateCutting) return;
    if (Input::GetMouseButtonUp(0)) {
        SetSpeed(*animKnife, 0);
        bladeLoop_.Stop();
        m_v3CuttingMousePositionLast = Vector3::Zero();
        return;
    }
    if (!Input::GetMouseButton(0)) return;
    const Vector3 pointer = Input::mousePosition();
    if (m_v3CuttingMousePositionLast != Vector3::Zero()) {
        const float dy = pointer.y - m_v3CuttingMousePositionLast.y;
        const float speed = dy < 0 ? DragSpeed(-dy) : 0;
        SetSpeed(*animKnife, speed);
        bladeLoop_.Follow(speed, Time::deltaTime());
    }
    UpdateProgressBarKnifeAnimation();
    m_v3CuttingMousePositionLast = pointer;
}

void MainManager::UpdateProgressBarKnifeAnimation() {
    const float length = animKnife->currentClipLength(0);
    if (!(length > 0)) return;
    const float elapsed = length * animKnife->normalizedTime(0);
    if (elapsed < 1) progressBar->UpdateProgressBar(elapsed);
}

void MainManager::OnCompleteCuttingObject() {
    m_bIsStateCutting = false;
    bladeLoop_.Stop();
    progressBar->DisableProgressBar();
    SetSpeed(*animKnife, 1);
    animKnife->SetBool("StopCut", true);
    HideTouchHandMoveDown();
}

void MainManager::OnAnimationKnifeSwipeOutComplete() {
    if (!m_bKnifeCutStart) return;
    ToggleKnife();
    ValidCurrentStep();
    OnToolsBarKnifeStepComplete();
    StartRippingObject();
}

void MainManager::StartRippingObject() {
    pipeRustyWorkPlan->SetActive(true);
    pipeRipped->SetActive(true);
    pipeWorkPlanStripped->SetActive(true);
    pipeWorkPlanBlend->SetActive(false);
    MoveCameraForStripping();
}

}  // namespace pr::game
