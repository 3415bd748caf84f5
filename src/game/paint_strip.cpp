/*
 * Drives a pipe workshop sequence with tweens, animator flags and objects switched on and off,
 * triggered by four button handlers, taps and keys. OnUpdate runs a pending stripping move, then
 * PullBar, then OnKeys. Flags hand work on to a later frame: PullBut opens tap counting,
 * CompletePull requests the cleaning moves, and the camera's arrival after Keypad5 requests the
 * stripping move. PositionAdd moves are relative, so running one twice shifts its object twice as
 * far.
 */
#include "game/paint_strip.h"

#include <cmath>

#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/world/type_registry.h"
#include "tween/plindo.h"
#include "util/delay_extensions.h"

namespace pr::game {

using PlindoUtilities::Plindo;

namespace {
// A float like the count it is compared with; whole numbers this small are exact, so == is
// reliable.
constexpr float kPullTaps = 10;
constexpr float kCleaningFocus = 0.63f;
const Vector3 kWorkPlanPosition{0.3f, 4.425f, -6.893f};
const Vector3 kWorkPlanEuler{0, 0.638f, 0};
}  // namespace

void PaintStrip::OnStart() {
    // Left empty when the volume has no depth of field, which turns SetFocusForCleaning into a
    // no-op.
    depth = vol && vol->depthOfField ? vol : Ref<PostProcessVolume>();
}

void PaintStrip::StartBut() {
    // BrushBut and KnifeBut bring the tools back by the same 300, so the three offsets belong
    // together.
    Plindo::PositionAdd(uiTools->transform(), {0, 300, 0}, 0.3f);
    Plindo::PositionAdd(buttonClean->transform(), {0, -600, 0}, 0.3f);
}

void PaintStrip::PullBut() {
    Plindo::PositionAdd(touchHand->transform(), {-650, 0, 0}, 0.2f, 1.0f);
    Transform& rig = camerasParent->transform();
    Plindo::LocalPosition(rig, {10.33f, 3.35f, -3.44f}, 1.0f);
    Plindo::LocalEuler(rig, {0, 0, 0}, 1.0f);
    // From now on PullBar counts presses.
    m_bIsPulling = true;
    buttonStart->SetActive(false);
}

void PaintStrip::BrushBut() {
    Log::Info("brush button pressed");
    Plindo::PositionAdd(uiTools->transform(), {0, -300, 0}, 0.3f);
    animBrush->SetBool("Start", true);
    // Stops a second press, which would shift the tools and the arrow by another step.
    btnToolsRip->interactable = false;
    Plindo::PositionAdd(arrowDownBrush->transform(), {0, 350, 0}, 0.3f);
}

// Works as BrushBut does, but with the knife's animator and button, and its arrow moves down
// instead of up.
void PaintStrip::KnifeBut() {
    Plindo::PositionAdd(uiTools->transform(), {0, -300, 0}, 0.3f);
    animKnife->SetBool("Start", true);
    btnToolKnife->interactable = false;
    Plindo::PositionAdd(arrowDown->transform(), {0, -350, 0}, 0.3f);
}

// The order of the tests spreads the work over frames. The tap that makes ten is counted last, the
// next frame completes the pull, and the one after that starts the cleaning moves.
void PaintStrip::PullBar() {
    if (m_bIsStartCleaning) StartCleaningMoves();
    // Exactly ten: a start value above it, or with a fraction, never completes the pull.
    if (clickCount == kPullTaps) CompletePull();
    if (m_bIsPulling && Input::GetMouseButtonDown(0)) CountTap();
}

void PaintStrip::StartCleaningMoves() {
    Transform& rig = camerasParent->transform();
    Plindo::LocalPosition(rig, kWorkPlanPosition, 0.3f, 1.0f);
    // The button appears when the turn ends, at 0.5 + 1.0 = 1.5, after the position move has ended
    // at 1.0 + 0.3 = 1.3. The callback holds its own reference to the button and checks it, as the
    // object may be gone by then.
    Plindo::LocalEuler(rig, kWorkPlanEuler, 1.0f, 0.5f, [clean = buttonClean] {
        if (GameObject* o = clean.get()) o->SetActive(true);
    });
    // Knife and brush wait until 2.0, when both camera moves are over.
    DelayExtensions::Invoke(
        *this,
        [this] {
            knifeobj->SetActive(true);
            brushobj->SetActive(true);
        },
        2.0f);
    // The focus changes at 1.0, just as the camera's position starts to move.
    DelayExtensions::Invoke(
        *this, [this] { SetFocusForCleaning(); }, 1.0f);
    // PullBar tests this flag each frame; left set, it would start the moves over and over.
    m_bIsStartCleaning = false;
}

void PaintStrip::SetFocusForCleaning() {
    if (PostProcessVolume* d = depth.get()) d->focusDistance = kCleaningFocus;
}

void PaintStrip::CompletePull() {
    // Cleared before PullBar reaches its tap test, so a press in this same frame is not counted.
    m_bIsPulling = false;
    Plindo::PositionAdd(pipeBike->transform(), {0, 0, -2}, 0.3f);
    Plindo::PositionAdd(camerasParent->transform(), {0, 0, -2}, 0.2f);
    m_bIsStartCleaning = true;
    step4->SetActive(true);
    // Takes the count from 10 to 11, so that PullBar's equality test fails from the next frame on
    // and the pull completes only once.
    clickCount += 1;
    dustPoof->SetActive(true);
}

void PaintStrip::CountTap() {
    Plindo::PositionAdd(touchHand->transform(), {800, 0, 0}, 0.2f);
    clickCount += 1;
    // The count is raised first, so tap 1 tilts by -10 and tap 2 by +10, and each pair cancels
    // out. After ten taps the pipe is back at its starting tilt. A count with a fraction matches
    // neither case.
    const float parity = std::fmod(clickCount, 2.0f);
    if (parity == 0) Plindo::LocalEulerAdd(pipeBike->transform(), {10, 0, 0}, 0.1f);
    if (parity == 1) Plindo::LocalEulerAdd(pipeBike->transform(), {-10, 0, 0}, 0.1f);
}

// Follows the approach begun by Keypad5 with a slow move that waits 0.8 and then takes 3.5.
void PaintStrip::StartStrippingMove() {
    Log::Info("Camera Stripping");
    Transform& rig = camerasParent->transform();
    Plindo::LocalPosition(rig, {0.41f, 3.43f, -4.92f}, 3.5f, 0.8f);
    Plindo::LocalEuler(rig, kWorkPlanEuler, 1.0f);
    // Makes the request one-shot; OnUpdate would otherwise restart the tweens each frame.
    m_bIsStripping = false;
}

void PaintStrip::OnUpdate() {
    if (m_bIsStripping) StartStrippingMove();
    PullBar();
    OnKeys();
}

// The tests are independent, so several keys pressed in one frame all act, in the order written.
void PaintStrip::OnKeys() {
    Transform& rig = camerasParent->transform();
    if (Input::GetKeyDown(Key::Keypad2)) anim1->SetBool("start", true);
    if (Input::GetKeyDown(Key::Keypad5)) {
        Log::Info("Camera Not Stripping");
        // The slow move can't begin until this approach ends, so the callback only raises a flag
        // for the next OnUpdate. It checks its reference first, since the component may be gone by
        // then.
        Plindo::LocalPosition(rig, {0.53f, 4.62f, -4.92f}, 0.5f, 0, [self = Ref<PaintStrip>(this)] {
            if (PaintStrip* p = self.get()) p->m_bIsStripping = true;
        });
        Plindo::LocalEuler(rig, kWorkPlanEuler, 1.0f);
        anim2->SetBool("Strip", true);
        // The animated and the stripped models come on in the same frame as blendOBJ goes off, so
        // the pipe does not vanish between them.
        strippedobject->SetActive(true);
        animatedOBJ->SetActive(true);
        blendOBJ->SetActive(false);
        step2->SetActive(true);
    }
    if (Input::GetKeyDown(Key::Keypad6)) {
        // Covers 100 units in 50, so the model drifts off slowly while the camera is back after
        // 0.5.
        Plindo::PositionAdd(animatedOBJ->transform(), {-100, 0, 0}, 50.0f);
        Plindo::LocalPosition(rig, kWorkPlanPosition, 0.2f);
        Plindo::LocalEuler(rig, kWorkPlanEuler, 0.5f);
        step3->SetActive(true);
        // Lets the camera settle on the work plan before the brush's next clip is set off.
        DelayExtensions::Invoke(
            *this, [this] { animBrush->SetBool("paintNew", true); }, 1.5f);
    }
    if (Input::GetKeyDown(Key::Keypad1)) {
        animBrush->SetBool("Paint", true);
        Plindo::PositionAdd(arrowDownBrush->transform(), {0, 1500, 0}, 0.3f);
    }
    if (Input::GetKeyDown(Key::Keypad4)) {
        animKnife->SetBool("Cut", true);
        Plindo::PositionAdd(arrowDown->transform(), {0, -1500, 0}, 0.6f);
    }
    if (Input::GetKeyDown(Key::Keypad3))
        Plindo::PositionAdd(uiTools->transform(), {0, 250, 0}, 0.3f);
    if (Input::GetKeyDown(Key::Keypad7)) {
        finish->SetActive(true);
        step3->SetActive(true);
        Plindo::PositionAdd(completed->transform(), {0, 300, 0}, 0.3f);
    }
    if (Input::GetKeyDown(Key::Keypad0)) {
        animBrush->SetBool("StopPaint", true);
        step1->SetActive(true);
    }
    if (Input::GetKey(Key::P)) {
        // The two earlier models go off as pipeFullPaint comes on, so they do not overlap.
        pipePaint->SetActive(false);
        pipeFullPaint->SetActive(true);
        strippedobject->SetActive(false);
        Plindo::LocalEulerAdd(pipeFullPaint->transform(), {0, -6000, 0}, 0.5f);
        finish->SetActive(true);
        step5->SetActive(true);
    }
}

void PaintStrip::Register(TypeRegistry& r) {
    using P = PaintStrip;
    // Only the four button handlers are registered as methods; the other steps are reached through
    // OnStart and OnUpdate.
    r.Register<P>("PaintStrip")
        .Field("anim1", &P::anim1)
        .Field("anim2", &P::anim2)
        .Field("animKnife", &P::animKnife)
        .Field("animBrush", &P::animBrush)
        .Field("strippedobject", &P::strippedobject)
        .Field("animatedOBJ", &P::animatedOBJ)
        .Field("blendOBJ", &P::blendOBJ)
        .Field("finish", &P::finish)
        .Field("uiTools", &P::uiTools)
        .Field("buttonClean", &P::buttonClean)
        .Field("buttonStart", &P::buttonStart)
        .Field("arrowDown", &P::arrowDown)
        .Field("arrowDownBrush", &P::arrowDownBrush)
        .Field("touchHand", &P::touchHand)
        .Field("btnToolsRip", &P::btnToolsRip)
        .Field("btnToolKnife", &P::btnToolKnife)
        .Field("step1", &P::step1)
        .Field("step2", &P::step2)
        .Field("step3", &P::step3)
        .Field("step4", &P::step4)
        .Field("step5", &P::step5)
        .Field("completed", &P::completed)
        .Field("camerasParent", &P::camerasParent)
        .Field("pipeBike", &P::pipeBike)
        .Field("dustPoof", &P::dustPoof)
        .Field("knifeobj", &P::knifeobj)
        .Field("brushobj", &P::brushobj)
        .Field("pipePaint", &P::pipePaint)
        .Field("pipeFullPaint", &P::pipeFullPaint)
        .Field("clickCount", &P::clickCount)
        .Field("vol", &P::vol)
        .Field("paintSkin", &P::paintSkin)
        .Field("speed", &P::speed)
        .Field("Brush", &P::Brush)
        .Field("Knife", &P::Knife)
        .Field("arrowUpBrush", &P::arrowUpBrush)
        .Field("btnToolPaint", &P::btnToolPaint)
        .Field("pipe1", &P::pipe1)
        .Field("pipe2", &P::pipe2)
        .Field("cam1", &P::cam1)
        .Field("cam2", &P::cam2)
        .Method("StartBut", &P::StartBut)
        .Method("PullBut", &P::PullBut)
        .Method("BrushBut", &P::BrushBut)
        .Method("KnifeBut", &P::KnifeBut);
}

}  // namespace pr::game
