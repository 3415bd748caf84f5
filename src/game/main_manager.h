#pragma once
// MainManager: the controller of one restoration level. It holds the scene's pipe models, tools,
// camera rig and HUD, lays the HUD out at start-up and, every frame, lets each phase's pointer
// handler run. The level state is a set of independent flags and counters; each handler tests
// its own flag. Phases advance on button clicks, on clip events forwarded by the relays, on tween
// completions and on delayed actions.
//
// The implementation is split by phase: main_manager.cpp (start-up, dispatch, steps, tools),
// main_manager_hud.cpp, main_manager_pull.cpp, main_manager_strip.cpp, main_manager_cut.cpp,
// main_manager_peel.cpp, main_manager_paint.cpp.

#include <functional>

#include "game/gesture_loop.h"
#include "game/level_sounds.h"
#include "platform/components/animator.h"
#include "platform/components/renderers.h"
#include "platform/components/widgets.h"
#include "platform/core/math/vector.h"
#include "platform/core/ref.h"
#include "platform/world/component.h"
#include "platform/world/game_object.h"
#include "platform/world/while_alive.h"

namespace pr {
class TypeRegistry;
}  // namespace pr

namespace pr::game {

class ProgressBar;

class MainManager : public Component {
  public:
    // --- scene references, assigned in the scene (declared order)
    Ref<MeshRenderer> paintSkin;  // not used
    Ref<Animator> pipeRustyAnimator;
    Ref<Animator> pipeRippedAnimator;
    Ref<Animator> animKnife;
    Ref<Animator> animBrush;
    Ref<GameObject> pipeRustyWorkPlan;
    Ref<GameObject> pipeRipped;
    Ref<GameObject> pipePainted;
    Ref<GameObject> pipeWorkPlanStripped;
    Ref<GameObject> pipeWorkPlanBlend;
    Ref<GameObject> particulesFinish;
    Ref<GameObject> knife;
    Ref<GameObject> brush;
    Ref<GameObject> brushContainer;
    Ref<GameObject> paintSphere;
    Ref<Canvas> mainCanvas;
    Ref<GameObject> toolsBar;
    Ref<Button> buttonClean;
    Ref<Button> buttonStart;
    Ref<Button> buttonCompleted;
    Ref<GameObject> arrowTouchHandDown;
    Ref<GameObject> arrowTouchHandUpDown;
    Ref<GameObject> touchHandUpDown;
    Ref<GameObject> touchHandPull;
    Ref<Button> btnToolsRip;
    Ref<Button> btnToolKnife;
    Ref<Button> btnToolPaint;
    Ref<GameObject> step1, step2, step3, step4, step5;
    Ref<GameObject> completed;  // not used
    Ref<ProgressBar> progressBar;
    Ref<GameObject> camerasParent;
    Ref<GameObject> pipeBike;
    Ref<GameObject> dustPoof;
    Ref<GameObject> pipe1, pipe2;  // not used
    Ref<GameObject> pipeRusty;
    Ref<GameObject> pipeFullPaint;  // not used
    Ref<Camera> cam1, cam2;         // not used
    Ref<PostProcessVolume> vol;     // its depth of field follows the camera (pull.cpp)

    // --- the paint sweep over the level's pipe (LevelFit sets them for its object): the paint
    // ball climbs to `paintHeight`, leaning out by `paintLean` per share of the climb and, near
    // the top, by `paintLateLean`, where the header bends back
    float paintHeight = 2.2f;
    float paintLean = 0.55f;
    float paintLateLean = 0.25f;

    // --- clip events, reached through the relays (and the rusty pipe's own clip)
    void OnAnimationStripSwipInComplete();
    void OnAnimationStripSwipOutComplete();
    void OnAnimationStripOnTop();
    void OnAnimationStripOnBottom();
    void OnAnimationPaintStrippingComplete();
    void OnAnimationKnifeSwipeInComplete();
    void OnAnimationKnifeSwipeOutComplete();
    void OnCompleteCuttingObject();
    void OnAnimationPipeStrippedComplete();
    void OnAnimationPaintNewSwipIn();
    void OnAnimationPaintNewSwipOut();
    void OnAnimationPaintNewPainting();

    // The steps of a level (pull, clean, cut, peel, paint), each with its marker.
    static constexpr int kSteps = 5;

    // Read-only views of the run-time state, for tests and tools.
    struct State {
        bool pulling, cleaning, paintStripping, cutting, stripping, painting;
        bool currentlyStripping, brushStripStart, knifeCutStart, brushStripGoUp;
        bool toggleToolsBar, toggleButtonStart, toggleButtonClean, toggleButtonCompleted;
        bool handPull, handStrip, handCut;
        bool toggleBrush, toggleKnife, togglePaintSphere;
        int currentStep, pullCount;
        int clicksTaken;    // clicks on the level's buttons that it acted on
        int clicksRefused;  // clicks on a tool button while its bar was not up
        float strippingProgress, strippingTotal;
        Vector3 canvasSize;
        bool complete() const { return currentStep >= kSteps; }
        bool operator==(const State&) const = default;
    };
    State state() const;

    static void Register(TypeRegistry& registry);

  protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

  private:
    friend struct MainManagerTestAccess;

    // start-up, steps and tools (main_manager.cpp)
    void InitSteps();
    void ValidCurrentStep();
    void InitTools();
    void ToggleBrush();
    void ToggleKnife();
    void TogglePaintSphere();
    void InitStateBools();
    void InitPipeSceneObjects();

    // HUD (main_manager_hud.cpp)
    void InitUI();
    // The hidden and display positions of the moving HUD elements for m_v3CanvasSizeDelta;
    // with park, each element goes to its hidden position as its pair is computed.
    void LayOutHud(bool park);
    void FollowCanvasSize();
    void PlaceHud();
    void InitToolsBar();
    void ToggleToolsBar();
    void ToggleButtonStart();
    void ToggleButtonClean();
    void ToggleButtonCompleted();
    void ToggleButton(bool& flag, Button& button, Vector3 hidden, Vector3 display);
    void ShowTouchHandPullObject();
    void HideTouchHandPullObject();
    void ShowTouchHandMoveDown();
    void HideTouchHandMoveDown();
    void ShowTouchHandMoveUpDown();
    void HideTouchHandMoveUpDown();
    void ShowHint(bool& flag, GameObject& hint, Vector3 display, float duration, float delay);
    void HideHint(bool& flag, GameObject& hint, Vector3 hidden);
    void OnToolsBarStripStepComplete();
    void OnToolsBarKnifeStepComplete();
    void OnToolsBarPainStepComplete();
    void SetToolsInteractable(bool rip, bool knifeTool, bool paint);
    void OnClickBtnStart();
    void OnClickBtnClean();
    void OnClickBtnCompleted();
    void OnClickBtnToolsStrip();
    void OnClickBtnToolsKnife();
    void OnClickBtnToolsPaint();
    // Binds a click of the button to the handler, with the click sound; with a guard, a click
    // while that flag is clear is ignored (no sound, no handler).
    void AddClick(Button& button, void (MainManager::*handler)(),
                  bool MainManager::*guard = nullptr);

    // pulling and cleaning (main_manager_pull.cpp)
    void StartPullingObject();
    void MoveCameraToPullingObject();
    void OnUpdatePullingObject();
    void OnCompletePullingObject();
    void MoveCameraFromPullingObject();
    void StartCleaningObject();
    void MoveCameraToWorkPlan();
    // Focus presets, one second after the call (as the camera arrives): on the pipe on the
    // bike, and back to the scene's own focus (set for the work plan). Nothing while `vol` has
    // no depth of field.
    void ChangeCameraFocusBike();
    void ChangeCameraFocusScene();
    void SetFocusLater(float focusDistance);

    // brush stripping (main_manager_strip.cpp)
    void StartPainStrippingObject();
    void OnUpdatePaintStrippingObject();
    void OnCompleteStrippingObject();
    void StartStrippingObject();

    // cutting (main_manager_cut.cpp)
    void StartCuttingObject();
    void OnUpdateCuttingObject();
    void UpdateProgressBarKnifeAnimation();
    void StartRippingObject();

    // peel (main_manager_peel.cpp)
    void MoveCameraForStripping();
    void OnCameraInPositionStripping();
    void OnUpdateStrippingObject();
    void OnAnimationPipeStrippedStart();
    void MoveCameraDuringStripping();
    void MoveCameraFromStripping();
    void OnMovementPipeStrippedComplete();

    // painting and completion (main_manager_paint.cpp)
    void StartPaintingObject();
    void OnUpdatePaintingObject();
    void OnPaintingObjectCompleted();
    void OnComplete();
    void RotatePipe();

    // Speed writes go through here so that a trace sees them.
    static void SetSpeed(Animator& animator, float speed);
    // Playback speed for a pointer move of `distance` pixels in one frame in the needed direction.
    float DragSpeed(float distance) const;

    // --- run-time state, with its start values
    bool m_bIsStatePulling = false;
    bool m_bIsStateCleaning = false;
    bool m_bIsStatePaintStripping = false;
    bool m_bIsStateCutting = false;
    bool m_bIsStateStripping = false;
    bool m_bIsStatePainting = false;
    bool m_bTouchHandPullObjectEnable = false;
    bool m_bTouchHandStripObjectEnable = false;
    bool m_bTouchHandCutObjecEnable = false;
    int m_iCurrentStep = 0;
    bool m_bToggleToolsBar = false;
    bool m_bToggleButtonClean = false;
    bool m_bToggleButtonStart = false;
    bool m_bToggleButtonCompleted = false;
    float sceneFocus_ = 0;  // `vol`'s focus distance as the scene set it
    Ref<UIRect> m_rtTouchHandDown, m_rtTouchHandUpDown, m_rtTouchHandPull, m_rtToolsBar,
        m_rtBtnPlay, m_rtBtnClean, m_rtBtnComplete;
    Vector3 m_v3TouchHandPullInitPosition, m_v3TouchHandDownInitPosition,
        m_v3TouchHandUpDownInitPosition, m_v3ToolsBarInitPosition, m_v3BtnPlayInitPosition,
        m_v3BtnCleanInitPosition, m_v3BtnCompleteInitPosition;
    Vector3 m_v3TouchHandPullDisplayPosition, m_v3TouchHandDownDisplayPosition,
        m_v3TouchHandUpDownDisplayPosition, m_v3ToolsBarDisplayPosition, m_v3BtnPlayDisplayPosition,
        m_v3BtnCleanDisplayPosition, m_v3BtnCompleteDisplayPosition;
    Vector3 m_v3CanvasSizeDelta;
    bool m_bToggleBrush = false;
    bool m_bToggleKnife = false;
    bool m_bTogglePaintSphere = false;
    int m_iCptPullObject = 0;
    Vector3 m_v3PaintStrippingMousePositionLast;
    const float m_fMouseVertMinSpeed = 0.5f;
    bool m_bBrushStripGoUp = false;
    float m_fCptStrippingProgress = 0;
    float m_fCptStrippingTotal = 0;
    bool m_bBrushStripStart = false;
    bool m_bKnifeCutStart = false;
    Vector3 m_v3CuttingMousePositionLast;
    bool m_bIsCurrentlyStripping = false;
    Vector3 m_v3StrippingMousePositionLast;
    const float m_fMouseVertMinSpeedStrip = -0.5f;
    Vector3 m_v3PaintingMousePositionStart;
    int clicksTaken_ = 0;
    int clicksRefused_ = 0;

    static constexpr float kHudSettleTime = 1.5f;
    float hudSettledAt_ = 0;  // game time until which a resized HUD is put in place each frame

    // Sounds of the gestures that last: they follow the tool, they change nothing else.
    GestureLoop scrubLoop_{sounds::kScrub};
    GestureLoop bladeLoop_{sounds::kBlade};
    GestureLoop sprayLoop_{sounds::kSpray};
};

}  // namespace pr::game
