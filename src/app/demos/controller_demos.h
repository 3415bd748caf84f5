#pragma once
// The helpers of the controller demo scenes (assets/scenes/demo/*.json): what moves on its own
// or switches modes there, so that each controller has something to do.

#include <string>
#include <vector>

#include "controllers/runner_movement.h"
#include "platform/components/widgets.h"
#include "platform/world/component.h"
#include "platform/world/game_object.h"
#include "platform/world/type_registry.h"

namespace pr::app {

// Wanders over the ground on a figure of eight, facing where it goes; a tap on the ground sends
// it there, where it rests `pause` seconds before it wanders on. The follow demo's target.
class Wanderer : public Component {
  public:
    float speed = 2.5f;  // units a second
    float radius = 4;    // of the figure of eight
    float seconds = 12;  // one figure of eight
    float pause = 2;     // rest at a tapped point

  protected:
    void OnStart() override;
    void OnUpdate() override;

  private:
    Vector3 PathPoint(float t) const;
    void MoveTowards(Vector3 goal);

    Vector3 centre_{};
    Vector3 goal_{};
    bool hasGoal_ = false;
    float rest_ = 0;  // seconds left to rest
    float phase_ = 0;
};

// The runner demo's steering switch (key N or the button bound to NextMode) and its endless
// track: the tiles behind the runner move ahead of it.
class RunnerDemo : public Component {
  public:
    Ref<controllers::RunnerMovement> runner;
    Ref<Text> label;
    std::vector<Ref<GameObject>> tiles;
    float tileLength = 10;

    void NextMode();

  protected:
    void OnStart() override;
    void OnUpdate() override;

  private:
    void ShowMode();
};

void RegisterControllerDemoTypes(TypeRegistry& registry);

}  // namespace pr::app
