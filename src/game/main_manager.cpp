#include "game/main_manager.h"

#include <cstdio>

#include "game/progress_bar.h"
#include "platform/core/math/mathf.h"
#include "platform/services/audio/audio_system.h"
#include "platform/world/type_registry.h"
#include "platform/world/world.h"

namespace pr::game {

void MainManager::OnStart() {
    AddLevelSounds(world().audio());
    InitUI();
    InitSteps();
    InitTools();
    InitStateBools();
    InitToolsBar();
    InitPipeSceneObjects();
    if (vol) sceneFocus_ = vol->focusDistance;
    ToggleButtonStart();
    progressBar->DisableProgressBar();
}

void MainManager::OnUpdate() {
    FollowCanvasSize();
    OnUpdatePullingObject();
    OnUpdatePaintStrippingObject();
    OnUpdateCuttingObject();
    OnUpdateStrippingObject();
    OnUpdatePaintingObject();
}

void MainManager::OnDisable() {
    scrubLoop_.Stop();
    bladeLoop_.Stop();
    sprayLoop_.Stop();
}

// --- steps

void MainManager::InitSteps() {
    m_iCurrentStep = 0;
    step1->SetActive(false);
    step2->SetActive(false);
    step3->SetActive(false);
    step4->SetActive(false);
    step5->SetActive(false);
}

void MainManager::ValidCurrentStep() {
    // A sixth validation has no marker to show; it still counts.
    const Ref<GameObject>* markers[] = {&step1, &step2, &step3, &step4, &step5};
    if (m_iCurrentStep >= 0 && m_iCurrentStep < kSteps) {
        (*markers[m_iCurrentStep])->SetActive(true);
        Sound::Play(sounds::kChime, 1, ChimePitch(m_iCurrentStep + 1));
    }
    ++m_iCurrentStep;
}

// --- tools

void MainManager::InitTools() {
    knife->SetActive(false);
    brush->SetActive(false);
    paintSphere->SetActive(false);
    m_bTogglePaintSphere = false;
    m_bToggleBrush = false;
    m_bToggleKnife = false;
}

void MainManager::ToggleBrush() {
    m_bToggleBrush = !m_bToggleBrush;
    brush->SetActive(m_bToggleBrush);
    if (!m_bToggleBrush) {
        scrubLoop_.Stop();
        sprayLoop_.Stop();
    }
}

void MainManager::ToggleKnife() {
    m_bToggleKnife = !m_bToggleKnife;
    knife->SetActive(m_bToggleKnife);
    if (!m_bToggleKnife) bladeLoop_.Stop();
}

void MainManager::TogglePaintSphere() {
    m_bTogglePaintSphere = !m_bTogglePaintSphere;
    paintSphere->SetActive(m_bTogglePaintSphere);
    if (!m_bTogglePaintSphere) sprayLoop_.Stop();
}

void MainManager::InitStateBools() {
    m_bBrushStripStart = false;
    m_bKnifeCutStart = false;
    m_bBrushStripGoUp = false;
    m_bIsCurrentlyStripping = false;
    m_bIsStateStripping = false;
    m_bIsStatePainting = false;
    m_bIsStatePulling = false;
    m_bIsStateCleaning = false;
    m_bIsStatePaintStripping = false;
    m_bIsStateCutting = false;
}

void MainManager::InitPipeSceneObjects() {
    pipeRustyWorkPlan->SetActive(false);
    pipeRipped->SetActive(false);
    pipePainted->SetActive(false);
}

void MainManager::SetSpeed(Animator& animator, float speed) {
    const bool changed = animator.speed != speed;
    animator.speed = speed;
    if (!changed) return;
    if (TraceListener* t = animator.world().tracer()) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(speed));
        t->OnAnimator(animator, "speed", text);
    }
}

float MainManager::DragSpeed(float distance) const {
    return mathf::Clamp01(distance / m_fMouseVertMinSpeed);
}

MainManager::State MainManager::state() const {
    State s{};
    s.pulling = m_bIsStatePulling;
    s.cleaning = m_bIsStateCleaning;
    s.paintStripping = m_bIsStatePaintStripping;
    s.cutting = m_bIsStateCutting;
    s.stripping = m_bIsStateStripping;
    s.painting = m_bIsStatePainting;
    s.currentlyStripping = m_bIsCurrentlyStripping;
    s.brushStripStart = m_bBrushStripStart;
    s.knifeCutStart = m_bKnifeCutStart;
    s.brushStripGoUp = m_bBrushStripGoUp;
    s.toggleToolsBar = m_bToggleToolsBar;
    s.toggleButtonStart = m_bToggleButtonStart;
    s.toggleButtonClean = m_bToggleButtonClean;
    s.toggleButtonCompleted = m_bToggleButtonCompleted;
    s.handPull = m_bTouchHandPullObjectEnable;
    s.handStrip = m_bTouchHandStripObjectEnable;
    s.handCut = m_bTouchHandCutObjecEnable;
    s.toggleBrush = m_bToggleBrush;
    s.toggleKnife = m_bToggleKnife;
    s.togglePaintSphere = m_bTogglePaintSphere;
    s.currentStep = m_iCurrentStep;
    s.pullCount = m_iCptPullObject;
    s.clicksTaken = clicksTaken_;
    s.clicksRefused = clicksRefused_;
    s.strippingProgress = m_fCptStrippingProgress;
    s.strippingTotal = m_fCptStrippingTotal;
    s.canvasSize = m_v3CanvasSizeDelta;
    return s;
}

void MainManager::Register(TypeRegistry& r) {
    using M = MainManager;
    r.Register<M>("MainManager")
        .Field("paintSkin", &M::paintSkin)
        .Field("pipeRustyAnimator", &M::pipeRustyAnimator)
        .Field("pipeRippedAnimator", &M::pipeRippedAnimator)
        .Field("animKnife", &M::animKnife)
        .Field("animBrush", &M::animBrush)
        .Field("pipeRustyWorkPlan", &M::pipeRustyWorkPlan)
        .Field("pipeRipped", &M::pipeRipped)
        .Field("pipePainted", &M::pipePainted)
        .Field("pipeWorkPlanStripped", &M::pipeWorkPlanStripped)
        .Field("pipeWorkPlanBlend", &M::pipeWorkPlanBlend)
        .Field("particulesFinish", &M::particulesFinish)
        .Field("knife", &M::knife)
        .Field("brush", &M::brush)
        .Field("brushContainer", &M::brushContainer)
        .Field("paintSphere", &M::paintSphere)
        .Field("mainCanvas", &M::mainCanvas)
        .Field("toolsBar", &M::toolsBar)
        .Field("buttonClean", &M::buttonClean)
        .Field("buttonStart", &M::buttonStart)
        .Field("buttonCompleted", &M::buttonCompleted)
        .Field("arrowTouchHandDown", &M::arrowTouchHandDown)
        .Field("arrowTouchHandUpDown", &M::arrowTouchHandUpDown)
        .Field("touchHandUpDown", &M::touchHandUpDown)
        .Field("touchHandPull", &M::touchHandPull)
        .Field("btnToolsRip", &M::btnToolsRip)
        .Field("btnToolKnife", &M::btnToolKnife)
        .Field("btnToolPaint", &M::btnToolPaint)
        .Field("step1", &M::step1)
        .Field("step2", &M::step2)
        .Field("step3", &M::step3)
        .Field("step4", &M::step4)
        .Field("step5", &M::step5)
        .Field("completed", &M::completed)
        .Field("progressBar", &M::progressBar)
        .Field("camerasParent", &M::camerasParent)
        .Field("pipeBike", &M::pipeBike)
        .Field("dustPoof", &M::dustPoof)
        .Field("pipe1", &M::pipe1)
        .Field("pipe2", &M::pipe2)
        .Field("pipeRusty", &M::pipeRusty)
        .Field("pipeFullPaint", &M::pipeFullPaint)
        .Field("cam1", &M::cam1)
        .Field("cam2", &M::cam2)
        .Field("vol", &M::vol)
        .Method("OnAnimationStripSwipInComplete", &M::OnAnimationStripSwipInComplete)
        .Method("OnAnimationStripSwipOutComplete", &M::OnAnimationStripSwipOutComplete)
        .Method("OnAnimationStripOnTop", &M::OnAnimationStripOnTop)
        .Method("OnAnimationStripOnBottom", &M::OnAnimationStripOnBottom)
        .Method("OnAnimationPaintStrippingComplete", &M::OnAnimationPaintStrippingComplete)
        .Method("OnAnimationKnifeSwipeInComplete", &M::OnAnimationKnifeSwipeInComplete)
        .Method("OnAnimationKnifeSwipeOutComplete", &M::OnAnimationKnifeSwipeOutComplete)
        .Method("OnCompleteCuttingObject", &M::OnCompleteCuttingObject)
        .Method("OnAnimationPipeStrippedComplete", &M::OnAnimationPipeStrippedComplete)
        .Method("OnAnimationPaintNewSwipIn", &M::OnAnimationPaintNewSwipIn)
        .Method("OnAnimationPaintNewSwipOut", &M::OnAnimationPaintNewSwipOut)
        .Method("OnAnimationPaintNewPainting", &M::OnAnimationPaintNewPainting);
}

}  // namespace pr::game
