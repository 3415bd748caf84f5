// Brush paint-stripping: vertical drags set the brush clip's playback speed, only in the direction
// the stroke needs; the clip reports each stroke end, four of them fill the bar.

#include "game/main_manager.h"
#include "game/progress_bar.h"
#include "platform/core/input.h"
#include "platform/core/time.h"

namespace pr::game {

void MainManager::StartPainStrippingObject() {
    animBrush->SetBool("Start", true);
}

void MainManager::OnAnimationStripSwipInComplete() {
    // A repeated report of the swipe-in's end must not set the progress back to zero.
    if (m_bBrushStripStart) return;
    m_bIsStatePaintStripping = true;
    m_bBrushStripGoUp = true;
    m_fCptStrippingProgress = 0;
    // Two strokes up and two down, each end adding one.
    m_fCptStrippingTotal = 4;
    m_bBrushStripStart = true;
    // Holds the clip still until a drag in the needed direction gives it a speed.
    SetSpeed(*animBrush, 0);
    animBrush->SetBool("Paint", true);
    progressBar->EnableProgressBar();
    progressBar->UpdateProgressBar(m_fCptStrippingProgress / m_fCptStrippingTotal);
    ShowTouchHandMoveUpDown();
}

void MainManager::OnUpdatePaintStrippingObject() {
    if (!m_bIsStatePaintStripping || !(m_fCptStrippingProgress < m_fCptStrippingTotal)) return;
    if (Input::GetMouseButtonUp(0)) {
        SetSpeed(*animBrush, 0);
        scrubLoop_.Stop();
        // Forgets the pointer on release; otherwise the jump from there to the next press would
        // count as a drag.
        m_v3PaintStrippingMousePositionLast = Vector3::Zero();
        return;
    }
    if (!Input::GetMouseButton(0)) return;
    const Vector3 pointer = Input::mousePosition();
    if (m_v3PaintStrippingMousePositionLast != Vector3::Zero()) {
        const float dy = pointer.y - m_v3PaintStrippingMousePositionLast.y;
        // Stays 0 for a drag against the needed direction or a still pointer, which halts both the
        // clip and the scrub sound.
        float speed = 0;
        if (m_bBrushStripGoUp && dy > 0)
            speed = DragSpeed(dy);
        else if (!m_bBrushStripGoUp && dy < 0)
            speed = DragSpeed(-dy);
        SetSpeed(*animBrush, speed);
        scrubLoop_.Follow(speed, Time::deltaTime());
    }
    m_v3PaintStrippingMousePositionLast = pointer;
}

// Tops bring the count to 1 and 3, filling the bar to 0.25 and 0.75, so the end of the job needs
// no test here.
void MainManager::OnAnimationStripOnTop() {
    m_fCptStrippingProgress += 1;
    progressBar->UpdateProgressBar(m_fCptStrippingProgress / m_fCptStrippingTotal);
    m_bBrushStripGoUp = false;
}

void MainManager::OnAnimationStripOnBottom() {
    m_fCptStrippingProgress += 1;
    progressBar->UpdateProgressBar(m_fCptStrippingProgress / m_fCptStrippingTotal);
    m_bBrushStripGoUp = true;
    // The exact comparison holds because both floats are small whole numbers, the count rising by
    // one from 0. With strokes alternating from the bottom, the fourth end is reached here.
    if (m_fCptStrippingProgress == m_fCptStrippingTotal) OnCompleteStrippingObject();
}

void MainManager::OnCompleteStrippingObject() {
    // Cleared first, so that OnUpdatePaintStrippingObject no longer writes the brush's speed.
    m_bIsStatePaintStripping = false;
    scrubLoop_.Stop();
    progressBar->DisableProgressBar();
    // The last drag may have left any speed on the animator; the closing clip has to run at the
    // normal one, without the player's hand.
    SetSpeed(*animBrush, 1);
    animBrush->SetBool("StopPaint", true);
    HideTouchHandMoveUpDown();
}

void MainManager::OnAnimationStripSwipOutComplete() {
    // Only a swipe-out that follows a started paint job completes the step; the flag comes from
    // OnAnimationStripSwipInComplete.
    if (!m_bBrushStripStart) return;
    ValidCurrentStep();
    OnToolsBarStripStepComplete();
    StartStrippingObject();
    ToggleBrush();
}

void MainManager::StartStrippingObject() {
    pipeRustyAnimator->SetBool("start", true);
}

void MainManager::OnAnimationPaintStrippingComplete() {
    ToggleToolsBar();
}

}  // namespace pr::game
