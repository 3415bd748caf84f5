#pragma once
// Scene singletons: a manager exists once in a scene and is reached through its class. Creation
// registers it as the one instance of its class (the last one created wins), then calls Init.
// Reading Instance when none is registered, or the registered one is gone, logs
// "<ClassName> is NULL" and yields nothing; it never creates or searches for one. The class-wide
// slot is kept by the running world, so a manager of one world is never another world's.

#include <string>

#include "platform/core/log.h"
#include "platform/core/ref.h"
#include "platform/world/component.h"
#include "platform/world/world.h"

namespace pr {

class Camera;
class TypeRegistry;

template <class T>
class SceneSingleton : public Component {
  public:
    static T* Instance() {
        World* world = World::Current();
        T* t = world ? world->PerWorld<InstanceSlot>().instance.get() : nullptr;
        if (!t) Log::Error(std::string(T::kClassName) + " is NULL");
        return t;
    }

  protected:
    virtual void Init() {}

    void OnCreate() override {
        world().template PerWorld<InstanceSlot>().instance = Ref<T>(static_cast<T*>(this));
        Init();
    }

  private:
    // One slot per manager class and world; refers to the scene's component, owns nothing.
    struct InstanceSlot {
        Ref<T> instance;
    };
};

// Sets the frame-rate target of the game.
class GameManager : public SceneSingleton<GameManager> {
  public:
    static constexpr const char* kClassName = "GameManager";
    static constexpr int kExecutionOrder = -50;
    static constexpr int kTargetFrameRate = 60;

  protected:
    void Init() override;
};

class UIManager : public SceneSingleton<UIManager> {
  public:
    static constexpr const char* kClassName = "UIManager";
    static constexpr int kExecutionOrder = -45;
};

// Captures the main camera for the controllers that need it.
class CameraManager : public SceneSingleton<CameraManager> {
  public:
    static constexpr const char* kClassName = "CameraManager";
    static constexpr int kExecutionOrder = -40;

    Camera* MainCamera() const;

  protected:
    void Init() override;

  private:
    Ref<Camera> mainCamera_;
};

// The managers above; the save store's manager (io_manager.h) registers beside them.
void RegisterManagerTypes(TypeRegistry& registry);

}  // namespace pr
