#pragma once
// PaintStrip: a second, simpler controller of the restoration, driven by UI buttons and keys
// rather than a state machine. Four handlers are bound to buttons in the scene: PullBut starts
// the pull, StartBut brings the tools bar up and the clean button down, BrushBut and KnifeBut
// bring in a tool. Taps rock the pipe; the tenth pulls it off the bike and sends the camera to
// the work plan. The later stages run from the numeric keypad (0 to 7) and the P key.
//
// The only tracked phase is the pull. Two one-shot requests are consumed by the first check that
// sees them: the cleaning moves (at the next PullBar call) and the slow stripping camera move
// (at the next frame). Because the count is tested before a tap is counted, the tenth tap is
// acted on by the next frame, and the cleaning moves start one frame after that.

#include "platform/components/animator.h"
#include "platform/components/renderers.h"
#include "platform/components/widgets.h"
#include "platform/core/ref.h"
#include "platform/world/component.h"
#include "platform/world/game_object.h"

namespace pr {
class TypeRegistry;
}  // namespace pr

namespace pr::game {

class PaintStrip : public Component {
  public:
    // --- scene references (declared order)
    Ref<Animator> anim1;      // "start" on keypad 2
    Ref<Animator> anim2;      // "Strip" on keypad 5
    Ref<Animator> animKnife;  // "Start" (KnifeBut), "Cut" (keypad 4)
    Ref<Animator> animBrush;  // "Start" (BrushBut), "Paint" (1), "StopPaint" (0), "paintNew"
    Ref<GameObject> strippedobject;
    Ref<GameObject> animatedOBJ;
    Ref<GameObject> blendOBJ;
    Ref<GameObject> finish;
    Ref<GameObject> uiTools;
    Ref<GameObject> buttonClean;
    Ref<GameObject> buttonStart;
    Ref<GameObject> arrowDown;
    Ref<GameObject> arrowDownBrush;
    Ref<GameObject> touchHand;
    Ref<Button> btnToolsRip;
    Ref<Button> btnToolKnife;
    Ref<GameObject> step1, step2, step3, step4, step5;
    Ref<GameObject> completed;
    Ref<GameObject> camerasParent;
    Ref<GameObject> pipeBike;
    Ref<GameObject> dustPoof;
    Ref<GameObject> knifeobj, brushobj;
    Ref<GameObject> pipePaint;
    Ref<GameObject> pipeFullPaint;
    float clickCount = 0;  // taps of the pull; the scene may start it elsewhere
    Ref<PostProcessVolume> vol;

    // Declared for the scene; no step reads them.
    Ref<MeshRenderer> paintSkin;
    float speed = 0;
    Ref<GameObject> Brush, Knife;
    Ref<GameObject> arrowUpBrush;
    Ref<Button> btnToolPaint;
    Ref<GameObject> pipe1, pipe2;
    Ref<Camera> cam1, cam2;

    // --- bound to buttons in the scene
    void StartBut();
    void PullBut();
    void BrushBut();
    void KnifeBut();

    // The pull's per-frame checks.
    void PullBar();

    bool isPulling() const { return m_bIsPulling; }

    static void Register(TypeRegistry& registry);

  protected:
    void OnStart() override;
    void OnUpdate() override;

  private:
    void StartCleaningMoves();
    void CompletePull();
    void CountTap();
    void StartStrippingMove();
    void OnKeys();
    void SetFocusForCleaning();

    Ref<PostProcessVolume> depth;  // empty when the volume has no depth of field
    bool m_bIsPulling = false;
    bool m_bIsStartCleaning = false;
    bool m_bIsStripping = false;
};

}  // namespace pr::game
