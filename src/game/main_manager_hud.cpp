// The level's HUD: three buttons, the tools bar and three hint hands. Each element waits at a
// hidden position just outside the canvas and slides to its display position when shown; hiding
// is immediate (deactivate and park), except for the tools bar, which slides both ways.

#include <cstdio>

#include "game/main_manager.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/services/audio/audio_system.h"
#include "platform/world/world.h"
#include "tween/plindo.h"

namespace pr::game {

using PlindoUtilities::Plindo;

namespace {
Vector2 SizeOf(const Ref<UIRect>& rect) {
    return rect->size();
}

std::string NumberText(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}
}  // namespace

void MainManager::InitUI() {
    touchHandPull->SetActive(false);

    m_bTouchHandPullObjectEnable = false;
    m_bTouchHandStripObjectEnable = false;
    m_bTouchHandCutObjecEnable = false;
    m_bToggleToolsBar = false;
    m_bToggleButtonClean = false;
    m_bToggleButtonStart = false;
    m_bToggleButtonCompleted = false;

    buttonStart->gameObject().SetActive(false);
    buttonClean->gameObject().SetActive(false);
    buttonCompleted->gameObject().SetActive(false);

    AddClick(*buttonStart, &MainManager::OnClickBtnStart);
    AddClick(*buttonClean, &MainManager::OnClickBtnClean);
    AddClick(*buttonCompleted, &MainManager::OnClickBtnCompleted);

    m_rtTouchHandDown = arrowTouchHandDown->GetComponent<UIRect>();
    m_rtTouchHandUpDown = touchHandUpDown->GetComponent<UIRect>();
    m_rtTouchHandPull = touchHandPull->GetComponent<UIRect>();
    m_rtToolsBar = toolsBar->GetComponent<UIRect>();
    m_rtBtnPlay = buttonStart->gameObject().GetComponent<UIRect>();
    m_rtBtnClean = buttonClean->gameObject().GetComponent<UIRect>();
    m_rtBtnComplete = buttonCompleted->gameObject().GetComponent<UIRect>();

    const Vector2 canvas = mainCanvas->size();
    m_v3CanvasSizeDelta = {canvas.x, canvas.y, 0};
    Log::Info(NumberText(canvas.y));

    LayOutHud(true);
}

void MainManager::LayOutHud(bool park) {
    const float W = m_v3CanvasSizeDelta.x, H = m_v3CanvasSizeDelta.y;
    const auto place = [park](GameObject& element, Vector3 hidden) {
        if (park) element.transform().SetLocalPosition(hidden);
    };
    Vector2 s = SizeOf(m_rtTouchHandPull);
    m_v3TouchHandPullInitPosition = {W * 0.5f + s.x, 0, 0};
    m_v3TouchHandPullDisplayPosition = {0, 0, 0};
    place(*touchHandPull, m_v3TouchHandPullInitPosition);

    s = SizeOf(m_rtTouchHandDown);
    m_v3TouchHandDownInitPosition = {W * 0.5f * 0.75f, H * 0.5f + s.y, 0};
    m_v3TouchHandDownDisplayPosition =
        m_v3TouchHandDownInitPosition - Vector3{0, H * 0.2f + s.y, 0};
    place(*arrowTouchHandDown, m_v3TouchHandDownInitPosition);

    s = SizeOf(m_rtTouchHandUpDown);
    m_v3TouchHandUpDownInitPosition = {W * 0.5f * 0.75f, -(H * 0.5f + s.y), 0};
    m_v3TouchHandUpDownDisplayPosition =
        m_v3TouchHandUpDownInitPosition + Vector3{0, H * 0.2f + s.y, 0};
    place(*arrowTouchHandUpDown, m_v3TouchHandUpDownInitPosition);

    s = SizeOf(m_rtToolsBar);
    m_v3ToolsBarInitPosition = {0, -(H * 0.5f + s.y), 0};
    m_v3ToolsBarDisplayPosition = m_v3ToolsBarInitPosition + Vector3{0, s.y * 1.25f, 0};
    place(*toolsBar, m_v3ToolsBarInitPosition);

    const Vector3 buttonDisplay{0, H * 0.5f * -0.75f, 0};
    s = SizeOf(m_rtBtnPlay);
    m_v3BtnPlayInitPosition = {0, -(H * 0.5f + s.y), 0};
    m_v3BtnPlayDisplayPosition = buttonDisplay;
    place(buttonStart->gameObject(), m_v3BtnPlayInitPosition);

    s = SizeOf(m_rtBtnClean);
    m_v3BtnCleanInitPosition = {0, -(H * 0.5f + s.y), 0};
    m_v3BtnCleanDisplayPosition = buttonDisplay;
    place(buttonClean->gameObject(), m_v3BtnCleanInitPosition);

    s = SizeOf(m_rtBtnComplete);
    m_v3BtnCompleteInitPosition = {0, -(H * 0.5f + s.y), 0};
    m_v3BtnCompleteDisplayPosition = buttonDisplay;
    place(buttonCompleted->gameObject(), m_v3BtnCompleteInitPosition);
}

// The canvas changed size (a window resized, a phone turned): the HUD is laid out again for the
// new size and every element goes where a level started at that size would have it now. Slides
// under way still end where they were headed, so the elements are put in place again each frame
// until the longest slide (the pull hint's, 1.2 s with its delay) has had time to end.
void MainManager::FollowCanvasSize() {
    const Vector2 canvas = mainCanvas->size();
    const bool changed = canvas.x != m_v3CanvasSizeDelta.x || canvas.y != m_v3CanvasSizeDelta.y;
    if (changed) {
        m_v3CanvasSizeDelta = {canvas.x, canvas.y, 0};
        LayOutHud(false);
        hudSettledAt_ = Time::time() + kHudSettleTime;
    }
    if (changed || Time::time() < hudSettledAt_) PlaceHud();
}

void MainManager::PlaceHud() {
    const auto at = [](GameObject& element, bool shown, Vector3 hidden, Vector3 display) {
        element.transform().SetLocalPosition(shown ? display : hidden);
    };
    at(*touchHandPull, m_bTouchHandPullObjectEnable, m_v3TouchHandPullInitPosition,
       m_v3TouchHandPullDisplayPosition);
    at(*arrowTouchHandDown, m_bTouchHandCutObjecEnable, m_v3TouchHandDownInitPosition,
       m_v3TouchHandDownDisplayPosition);
    at(*arrowTouchHandUpDown, m_bTouchHandStripObjectEnable, m_v3TouchHandUpDownInitPosition,
       m_v3TouchHandUpDownDisplayPosition);
    at(*toolsBar, m_bToggleToolsBar, m_v3ToolsBarInitPosition, m_v3ToolsBarDisplayPosition);
    at(buttonStart->gameObject(), m_bToggleButtonStart, m_v3BtnPlayInitPosition,
       m_v3BtnPlayDisplayPosition);
    at(buttonClean->gameObject(), m_bToggleButtonClean, m_v3BtnCleanInitPosition,
       m_v3BtnCleanDisplayPosition);
    at(buttonCompleted->gameObject(), m_bToggleButtonCompleted, m_v3BtnCompleteInitPosition,
       m_v3BtnCompleteDisplayPosition);
}

void MainManager::InitToolsBar() {
    SetToolsInteractable(true, false, false);
    // A tool button takes no click while its bar slides down or waits hidden: a quick second
    // tap on the tool just picked lands on the leaving bar, and would toggle it back up for good
    // (or hide the tool it had just brought in).
    AddClick(*btnToolsRip, &MainManager::OnClickBtnToolsStrip, &MainManager::m_bToggleToolsBar);
    AddClick(*btnToolPaint, &MainManager::OnClickBtnToolsPaint, &MainManager::m_bToggleToolsBar);
    AddClick(*btnToolKnife, &MainManager::OnClickBtnToolsKnife, &MainManager::m_bToggleToolsBar);
}

void MainManager::AddClick(Button& button, void (MainManager::*handler)(),
                           bool MainManager::*guard) {
    const Ref<MainManager> self = *this;
    button.onClick.AddListener([self, handler, guard] {
        MainManager* m = self.get();
        if (!m) return;
        if (guard && !(m->*guard)) {
            ++m->clicksRefused_;
            return;
        }
        ++m->clicksTaken_;
        Sound::Play(sounds::kClick);
        (m->*handler)();
    });
}

// --- toggles

void MainManager::ToggleToolsBar() {
    const bool wasShown = m_bToggleToolsBar;
    m_bToggleToolsBar = !m_bToggleToolsBar;
    Plindo::LocalPosition(toolsBar->transform(),
                          wasShown ? m_v3ToolsBarInitPosition : m_v3ToolsBarDisplayPosition, 0.3f);
}

void MainManager::ToggleButton(bool& flag, Button& button, Vector3 hidden, Vector3 display) {
    const bool wasShown = flag;
    flag = !flag;
    GameObject& object = button.gameObject();
    if (!wasShown) {
        object.SetActive(true);
        Plindo::LocalPosition(object.transform(), display, 0.15f);
    } else {
        object.SetActive(false);
        object.transform().SetLocalPosition(hidden);
    }
}

void MainManager::ToggleButtonStart() {
    ToggleButton(m_bToggleButtonStart, *buttonStart, m_v3BtnPlayInitPosition,
                 m_v3BtnPlayDisplayPosition);
}

void MainManager::ToggleButtonClean() {
    ToggleButton(m_bToggleButtonClean, *buttonClean, m_v3BtnCleanInitPosition,
                 m_v3BtnCleanDisplayPosition);
}

void MainManager::ToggleButtonCompleted() {
    ToggleButton(m_bToggleButtonCompleted, *buttonCompleted, m_v3BtnCompleteInitPosition,
                 m_v3BtnCompleteDisplayPosition);
}

// --- hint hands

void MainManager::ShowHint(bool& flag, GameObject& hint, Vector3 display, float duration,
                           float delay) {
    if (flag) return;
    flag = true;
    hint.SetActive(true);
    Plindo::LocalPosition(hint.transform(), display, duration, delay);
}

void MainManager::HideHint(bool& flag, GameObject& hint, Vector3 hidden) {
    if (!flag) return;
    flag = false;
    hint.SetActive(false);
    hint.transform().SetLocalPosition(hidden);
}

void MainManager::ShowTouchHandPullObject() {
    ShowHint(m_bTouchHandPullObjectEnable, *touchHandPull, m_v3TouchHandPullDisplayPosition, 0.2f,
             1.0f);
}

void MainManager::HideTouchHandPullObject() {
    HideHint(m_bTouchHandPullObjectEnable, *touchHandPull, m_v3TouchHandPullInitPosition);
}

void MainManager::ShowTouchHandMoveDown() {
    ShowHint(m_bTouchHandCutObjecEnable, *arrowTouchHandDown, m_v3TouchHandDownDisplayPosition,
             0.3f, 0);
}

void MainManager::HideTouchHandMoveDown() {
    HideHint(m_bTouchHandCutObjecEnable, *arrowTouchHandDown, m_v3TouchHandDownInitPosition);
}

void MainManager::ShowTouchHandMoveUpDown() {
    ShowHint(m_bTouchHandStripObjectEnable, *arrowTouchHandUpDown,
             m_v3TouchHandUpDownDisplayPosition, 0.3f, 0);
}

void MainManager::HideTouchHandMoveUpDown() {
    HideHint(m_bTouchHandStripObjectEnable, *arrowTouchHandUpDown, m_v3TouchHandUpDownInitPosition);
}

// --- tool buttons

void MainManager::SetToolsInteractable(bool rip, bool knifeTool, bool paint) {
    btnToolsRip->interactable = rip;
    btnToolKnife->interactable = knifeTool;
    btnToolPaint->interactable = paint;
}

void MainManager::OnToolsBarStripStepComplete() {
    SetToolsInteractable(false, true, false);
}
void MainManager::OnToolsBarKnifeStepComplete() {
    SetToolsInteractable(false, false, true);
}
void MainManager::OnToolsBarPainStepComplete() {
    SetToolsInteractable(false, false, false);
}

// --- clicks

void MainManager::OnClickBtnStart() {
    ToggleButtonStart();
    StartPullingObject();
}

void MainManager::OnClickBtnClean() {
    ToggleButtonClean();
    ToggleToolsBar();
}

void MainManager::OnClickBtnCompleted() {
    Log::Info("OnClickBtnCompleted...");
    world().LoadScene(1);
}

void MainManager::OnClickBtnToolsStrip() {
    ToggleToolsBar();
    StartPainStrippingObject();
}

void MainManager::OnClickBtnToolsKnife() {
    ToggleToolsBar();
    StartCuttingObject();
}

void MainManager::OnClickBtnToolsPaint() {
    ToggleToolsBar();
    StartPaintingObject();
}

}  // namespace pr::game
