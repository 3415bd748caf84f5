#pragma once
// World: the scene graph, the frame loop and the engine services of one running game.
//
// One frame (Step), in this order:
//   1. time: deltaTime, time += deltaTime; input latched
//   2. a scene load asked for in an earlier frame happens
//   3. start-up hooks of components that have not started
//   4. UI events (button clicks)
//   5. per-frame hooks
//   6. routines
//   7. animation controllers
//   8. after-frame hooks, then particles advance
//   (9. render: the backend's, after Step returns)
// Hooks run in execution order, ties in creation order. Destroying an object is queued and
// happens at the end of the current phase.
//
// The engine's free functions (Time::, Input::, Log::, Random::, Prefs::, Sound::; all in
// engine/facades.cpp) read the current world: the most recent one constructed (from the first line
// of its construction on) or made current. It is the only global of the engine, beside the counter
// that hands out world tags.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/result.h"
#include "platform/core/storage.h"
#include "platform/core/time.h"
#include "platform/core/trace.h"
#include "platform/services/audio/audio_system.h"
#include "platform/services/camera_list.h"
#include "platform/services/graphics/material.h"
#include "platform/services/particles.h"
#include "platform/services/physics/physics.h"
#include "platform/services/routine_scheduler.h"
#include "platform/world/game_object.h"
#include "platform/world/object_host.h"
#include "platform/world/type_registry.h"

namespace pr {

struct WorldSettings {
    std::filesystem::path dataDirectory;  // empty: DefaultDataDirectory(dataLocation)
    DataLocation dataLocation;
    uint64_t randomSeed = 0x5eed;
    bool consoleLog = true;
    // Attached to the world's log before the world does anything, so that it also sees what
    // construction reports (an unreadable preferences file, say).
    Logger::Sink logSink;
};

// Builds scene `buildIndex` into the world, or says why it can't. Anything it created before
// failing is removed again without hooks.
using SceneBuilder = std::function<Result<void>(World&, int buildIndex)>;

class World final : private RoutineHosts, private ObjectHost {
  public:
    explicit World(WorldSettings settings = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current() { return current_; }
    void MakeCurrent() { current_ = this; }
    // Distinguishes this world's ids from those of every other world of the process.
    uint32_t tag() const { return tag_; }

    // Runs one frame of `deltaTime` seconds (phases 1 to 8).
    void Step(float deltaTime);

    // --- objects
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void KeepAcrossLoads(GameObject& root);
    GameObject* Resolve(Handle h) const { return objects_.Resolve(h); }
    Component* ResolveComponent(Handle h) const { return components_.Resolve(h); }
    // First object with this name in scene order (roots in creation order, depth first), or,
    // when it holds a "/", the first object in scene order that the path "a/b/c" from the roots
    // leads to (object_path.h). Hidden objects are included; inactive ones too.
    GameObject* Find(std::string_view nameOrPath) const;
    std::vector<GameObject*> RootObjects(bool includeHidden = false) const;
    // Every live component of type T, in execution order.
    template <class T>
    void FindAll(std::vector<T*>& out) const;
    template <class T>
    T* FindFirst() const;

    // --- scenes
    void SetSceneBuilder(SceneBuilder builder, int sceneCount);
    int sceneCount() const { return sceneCount_; }
    // Replaces the current scene at the start of the next frame.
    void LoadScene(int buildIndex);
    int activeSceneIndex() const { return activeScene_; }
    // The build index a LoadScene call asked for that the next frame will load, else -1.
    int pendingSceneIndex() const { return pendingScene_; }
    uint32_t sceneLoads() const { return sceneGeneration_; }
    // Lets a builder create objects without running creation hooks until the scene is complete.
    void BeginSceneBuild();
    void EndSceneBuild(bool success);

    // --- registries and per-world state
    // Component types: the engine's own from the start; the app registers the rest.
    TypeRegistry& types() { return types_; }
    const TypeRegistry& types() const { return types_; }
    // Shaders by name: the built-in ones from the start.
    ShaderRegistry& shaders() { return shaders_; }
    const ShaderRegistry& shaders() const { return shaders_; }
    // The one T of this world, made on first use and destroyed with the world. Layers above the
    // engine keep here what must not be shared between two worlds of one process: class-wide
    // instance slots, stand-in services.
    template <class T>
    T& PerWorld();

    // --- services
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    InputState& input() { return input_; }
    const InputState& input() const { return input_; }
    Logger& log() { return log_; }
    AudioSystem& audio() { return audio_; }
    RandomGenerator& random() { return random_; }
    PreferenceStore& preferences() { return prefs_; }
    const std::filesystem::path& dataDirectory() const { return dataDir_; }
    RoutineScheduler& routines() { return routines_; }
    PhysicsScene& physics() { return physics_; }
    const PhysicsScene& physics() const { return physics_; }
    ParticleField& particles() { return particles_; }
    const ParticleField& particles() const { return particles_; }
    // Every camera of the world, in creation order (Camera::main() picks from it).
    CameraList& cameras() { return cameras_; }
    const CameraList& cameras() const { return cameras_; }
    // Not owned; null for none.
    void SetTraceListener(TraceListener* t) { tracer_ = t; }
    TraceListener* tracer() const { return tracer_; }
    bool quitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }

    // Calls hook on c, logging what it throws instead of letting it out.
    void Guarded(const char* what, const std::function<void()>& body);

  private:
    // What the objects call back (object_host.h); final, so that World's own calls are direct.
    void Register(GameObject& o, Component& c, const TypeInfo& type) final;
    void Activate(GameObject& o) final;
    void Deactivate(GameObject& o) final;
    void RunEnable(Component& c) final;
    void RunDisable(Component& c) final;
    GameObject* FindFrom(const GameObject* from, std::string_view path) const final;
    void Reparented(GameObject& o, GameObject* parent) final;
    size_t ChildCount(const GameObject& o) const final;
    Transform* ChildTransform(const GameObject& o, size_t index) const final;

    uint32_t* RoutineCount(Handle host) override;
    std::string HostName(Handle host) const override;
    void RunCreation(Component& c);
    void CallHook(Component& c, void (Component::*hook)(), const char* name);
    void MergePending();
    void FlushDestroyed();
    void DestroyNow(GameObject& o);
    void DestroyComponentNow(Component& c);
    void Bury(std::unique_ptr<Component> c);
    void Compact();  // drops destroyed components from the hook lists, then frees them
    void PerformSceneLoad();
    void RunPhase(FramePhase phase);
    template <class F>
    void ForEachLive(F&& f);

    static World* current_;

    const uint32_t tag_;
    WorldSettings settings_;
    std::filesystem::path dataDir_;
    PhysicsScene physics_;              // before the objects: their colliders leave it as they go
    detail::TransformSlab transforms_;  // before the objects too: their transforms free entries
    CameraList cameras_;                // likewise: cameras leave it as they are destroyed
    SlotTable<GameObject> objects_;
    SlotTable<Component> components_;
    std::vector<std::unique_ptr<GameObject>> owned_;  // index == handle index
    std::vector<Handle> roots_;
    std::vector<Component*> ordered_;           // execution order, then creation order
    std::vector<Component*> pending_;           // added since the last merge
    std::vector<Component*> awaitingCreation_;  // during a scene build
    std::vector<Handle> destroyQueue_;
    std::vector<Handle> componentDestroyQueue_;
    RoutineScheduler routines_;
    ParticleField particles_;
    Clock clock_;
    InputState input_;
    Logger log_;
    AudioSystem audio_{log_};
    RandomGenerator random_;
    PreferenceStore prefs_;
    SceneBuilder sceneBuilder_;
    int sceneCount_ = 0;
    int pendingScene_ = -1;
    int activeScene_ = -1;
    uint32_t sceneGeneration_ = 0;
    uint64_t nextSequence_ = 1;
    int buildDepth_ = 0;
    std::vector<std::unique_ptr<Component>> graveyard_;
    std::vector<std::unique_ptr<GameObject>> objectGraveyard_;
    bool rootsDirty_ = false;
    bool quit_ = false;
    TypeRegistry types_;
    ShaderRegistry shaders_;
    // Type-erased PerWorld state, keyed by PerWorldKey<T>'s address; few entries, so a linear
    // search of pointers beats hashing (and comparing type names).
    std::vector<std::pair<const void*, std::shared_ptr<void>>> perWorld_;
};

namespace detail {
template <class T>
struct PerWorldKey {
    static constexpr char id = 0;  // one address per T in the program
};
}  // namespace detail

template <class T>
T& World::PerWorld() {
    const void* key = &detail::PerWorldKey<T>::id;
    for (auto& [k, state] : perWorld_)
        if (k == key) return *static_cast<T*>(state.get());
    perWorld_.emplace_back(key, std::make_shared<T>());
    return *static_cast<T*>(perWorld_.back().second.get());
}

template <class T>
void World::FindAll(std::vector<T*>& out) const {
    for (Component* c : ordered_)
        if (c && !c->destroying_)
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    for (Component* c : pending_)
        if (c && !c->destroying_)
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
}

template <class T>
T* World::FindFirst() const {
    for (Component* c : ordered_)
        if (c && !c->destroying_)
            if (auto* t = dynamic_cast<T*>(c)) return t;
    for (Component* c : pending_)
        if (c && !c->destroying_)
            if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

}  // namespace pr
