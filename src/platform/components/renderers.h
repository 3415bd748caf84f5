#pragma once
// Rendering data components. The window backend draws them; the headless backend keeps them as
// data and draws nothing.

#include <memory>
#include <string>

#include "platform/core/math/colour.h"
#include "platform/core/math/ray.h"
#include "platform/core/math/vector.h"
#include "platform/services/camera_list.h"
#include "platform/services/graphics/material.h"
#include "platform/services/graphics/mesh.h"
#include "platform/services/particles.h"
#include "platform/world/component.h"

namespace pr {

// A sprite: a procedural shape (the window backend's own, "circle", "rounded", ..., or one of
// the app's ArtRegistry) or a PNG file under the assets folder, with its size in pixels.
struct Sprite {
    std::string name;
    std::string shape;  // procedural shape name, or empty
    std::string file;   // PNG path relative to the assets folder, or empty
    Vector2 size{64, 64};
    float pixelsPerUnit = 100;
};

class MeshRenderer : public Component {
  public:
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> sharedMaterial;
    bool castShadows = true;

    // This renderer's own material, copied from the shared one the first time it is asked for.
    Material& material();
    const Material* materialForDrawing() const {
        return instance_ ? instance_.get() : sharedMaterial.get();
    }
    void SetMaterial(std::shared_ptr<Material> m) { instance_ = std::move(m); }
    // The same instance as material(), shared, for whoever must notice when it goes away.
    std::shared_ptr<Material> materialInstance() {
        material();
        return instance_;
    }

  private:
    std::shared_ptr<Material> instance_;
};

class SpriteRenderer : public Component {
  public:
    std::shared_ptr<Sprite> sprite;
    Colour color = Colour::White();
    std::shared_ptr<Material> material;  // empty: the default sprite material
    int sortingOrder = 0;
};

class Light : public Component {
  public:
    enum class Type { Directional, Point };
    Type type = Type::Directional;
    Colour color = Colour::White();
    float intensity = 1;
    float range = 10;
    bool shadows = false;
};

class Camera : public Component {
  public:
    float fieldOfView = 60;  // vertical, degrees
    // Widest aspect (width / height) that widens the view; 0: none. A wider screen sees no more
    // to the sides than this aspect does and gives up height instead, so what a scene keeps
    // just outside a portrait view stays outside a landscape one.
    float maxAspect = 0;
    float nearClip = 0.1f;
    float farClip = 100;
    Colour background{0.55f, 0.75f, 0.9f, 1};
    bool isMain = false;

    // The enabled main camera of the running world, else the first enabled camera, else none
    // (defined in engine/facades.cpp, which reads the current world).
    static Camera* main();
    // The first enabled camera of `cameras` on an active object marked main, else the first
    // enabled camera on an active object, else null.
    static Camera* MainOf(const CameraList& cameras);
    float aspect() const;
    // The vertical field of view, in degrees, drawn at this aspect: `fieldOfView` up to
    // `maxAspect`, narrower beyond it.
    float VerticalFieldOfView(float aspect) const;
    // Screen pixels (origin bottom left; x, y) to the world point `screen.z` units in front of
    // the camera along its view axis. The same perspective as the window backend draws: the
    // vertical field of view, the screen's aspect.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // World point to screen pixels; z is its depth along the view axis.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // The ray through a screen point, from where it crosses the near clip plane.
    Ray ScreenPointToRay(Vector3 screen) const;
};

// Particle bursts: each activation of the object emits `burstCount` particles, which the
// world's ParticleField simulates.
class ParticleSystem : public Component {
  public:
    int burstCount = 40;
    float lifetime = 1.2f;
    float speed = 2.5f;
    float size = 0.08f;
    float gravity = -3.0f;
    Colour startColor = Colour::White();
    Colour endColor{1, 1, 1, 0};
    bool loop = false;
    float rate = 0;  // particles a second when looping

    uint32_t emitCount() const { return bursts_; }
    void Emit() { ++bursts_; }
    // What the system emitted since the last call and is due to spawn this frame of `dt`
    // seconds: its bursts, and a looping system's share of its rate.
    ParticleBurst TakeDue(float dt);

  protected:
    void OnCreate() override;
    void OnEnable() override { Emit(); }

  private:
    uint32_t bursts_ = 0;
    uint32_t spawnedBursts_ = 0;  // bursts the field has spawned
    float carry_ = 0;             // a looping system's fraction of a particle, to the next frame
};

// Post-processing settings; depth of field carries a focus distance.
class PostProcessVolume : public Component {
  public:
    bool depthOfField = true;
    float focusDistance = 10;
    float aperture = 5.6f;
};

namespace systems {
// The particle phase: the systems' due particles spawn, then every particle moves.
void AdvanceParticles(World& world);
}  // namespace systems

}  // namespace pr
