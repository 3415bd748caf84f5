// Pulling the pipe off the bike (nine taps rock it, the tenth pulls it free) and cleaning (the
// pipe and the brush appear on the work plan, the camera follows, the clean button is offered).

#include "game/main_manager.h"
#include "platform/core/input.h"
#include "platform/services/audio/audio_system.h"
#include "tween/plindo.h"
#include "util/delay_extensions.h"

namespace pr::game {

using PlindoUtilities::Plindo;

namespace {
constexpr int kRocksBeforePull = 9;
// The pipe on the bike, seen from where the pull's camera stands: sharp, with the bike and the
// wall behind it soft.
constexpr float kBikeFocus = 2.58f;
}  // namespace

void MainManager::StartPullingObject() {
    // The count must restart here, as both the side of each rock and the final pull are worked out
    // from it.
    m_iCptPullObject = 0;
    m_bIsStatePulling = true;
    ShowTouchHandPullObject();
    MoveCameraToPullingObject();
}

void MainManager::MoveCameraToPullingObject() {
    Transform& rig = camerasParent->transform();
    Plindo::LocalPosition(rig, {10.33f, 3.35f, -3.44f}, 1.0f);
    Plindo::LocalEuler(rig, {0, 0, 0}, 1.0f);
    ChangeCameraFocusBike();
}

void MainManager::OnUpdatePullingObject() {
    if (!m_bIsStatePulling || !Input::GetMouseButtonDown(0)) return;
    HideTouchHandPullObject();
    // Counted before use, so the first tap is 1 for the pitch, the limit and the side.
    const int n = ++m_iCptPullObject;
    Sound::Play(sounds::kPull, 1, PullPitch(n));
    // Taps 1 to 9 fall through to the rocking below; tap 10 is the first above the limit and
    // returns before any rock.
    if (n > kRocksBeforePull) {
        OnCompletePullingObject();
        return;
    }
    // Odd taps turn by -10 and even taps by +10, so each pair cancels out. Nine taps sum to -10,
    // the tilt at which the pipe is pulled off.
    const float angle = n % 2 == 1 ? -10.0f : 10.0f;
    Plindo::LocalEulerAdd(pipeBike->transform(), {angle, 0, 0}, 0.1f);
}

void MainManager::OnCompletePullingObject() {
    // Cleared first, so that taps during the pull and the one-second wait are ignored.
    m_bIsStatePulling = false;
    Plindo::PositionAdd(pipeBike->transform(), {0, 0, -2}, 0.3f);
    MoveCameraFromPullingObject();
    dustPoof->SetActive(true);
    Sound::Play(sounds::kPop);
    ValidCurrentStep();
    DelayExtensions::Invoke(*this, WhileAlive(*this, &MainManager::StartCleaningObject), 1.0f);
}

void MainManager::MoveCameraFromPullingObject() {
    Plindo::PositionAdd(camerasParent->transform(), {0, 0, -2}, 0.2f);
}

void MainManager::StartCleaningObject() {
    m_bIsStateCleaning = true;
    MoveCameraToWorkPlan();
    ToggleBrush();
    pipeRustyWorkPlan->SetActive(true);
}

void MainManager::MoveCameraToWorkPlan() {
    Transform& rig = camerasParent->transform();
    Plindo::LocalPosition(rig, {0.3f, 4.425f, -6.893f}, 0.3f, 1.0f);
    Plindo::LocalEuler(rig, {0, 0.638f, 0}, 1.0f, 0.5f,
                       WhileAlive(*this, &MainManager::ToggleButtonClean));
    // The scene's own focus is set for the work plan, whose views keep the pipe within a few
    // tenths of it. (A focus as near as the work plan of a smaller garage would blur the pipe
    // in this one.)
    ChangeCameraFocusScene();
}

void MainManager::ChangeCameraFocusBike() {
    SetFocusLater(kBikeFocus);
}

void MainManager::ChangeCameraFocusScene() {
    SetFocusLater(sceneFocus_);
}

void MainManager::SetFocusLater(float focusDistance) {
    if (!vol || !vol->depthOfField) return;
    DelayExtensions::Invoke(
        *this,
        [this, focusDistance] {
            if (PostProcessVolume* d = vol.get()) d->focusDistance = focusDistance;
        },
        1.0f);
}

}  // namespace pr::game
