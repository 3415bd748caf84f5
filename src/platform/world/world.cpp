/*
 * Owns the objects and components of one world and drives them through the frame. New components
 * wait in pending_ until MergePending sorts them into ordered_, the list the per-frame hooks walk.
 * Destruction is queued during the frame; FlushDestroyed then runs the closing hooks and moves the
 * dead to graveyards, and Compact purges the lists before freeing memory. A scene build holds
 * creation hooks back until the whole scene exists. Step ties these together in a fixed order, and
 * errors derived from std::exception thrown by hooks are logged so the frame goes on.
 */
#include "platform/world/world.h"

#include <algorithm>
#include <exception>

#include "platform/world/object_path.h"

namespace pr {

World* World::current_ = nullptr;

namespace {
uint32_t NextWorldTag() {
    static uint32_t last = 0;  // 0 is never handed out: default ids belong to no world
    return ++last;
}

// Equal orders compare as false both ways, so a stable sort keeps such components in the order
// they have on their object.
bool RunsBefore(const Component* a, const Component* b) {
    const int oa = a->type().executionOrder, ob = b->type().executionOrder;
    return oa != ob ? oa < ob : false;
}
}  // namespace

// The services are members constructed after the host part: it keeps their addresses only.
World::World(WorldSettings settings)
    : ObjectHost({this, &physics_, &transforms_, &objects_, &routines_, &log_, &types_}),
      tag_(NextWorldTag()),
      settings_(std::move(settings)),
      objects_(tag_),
      components_(tag_),
      routines_(clock_, log_, *this, tag_),
      random_(settings_.randomSeed) {
    // Current from here on, so that whatever construction logs lands in this world's log.
    World* previous = current_;
    current_ = this;
    try {
        log_.SetConsole(settings_.consoleLog);
        if (settings_.logSink) log_.AddSink(settings_.logSink);
        dataDir_ = settings_.dataDirectory.empty() ? DefaultDataDirectory(settings_.dataLocation)
                                                   : settings_.dataDirectory;
        prefs_.SetFile(dataDir_ / "preferences.json");
        owned_.reserve(256);
        RegisterPlatformTypes(types_);
    } catch (...) {
        // A constructor that throws gets no destructor call, so current_ is restored here and does
        // not point at a dead world.
        current_ = previous;
        throw;
    }
}

World::~World() {
    // Routines first: their frames may hold references into objects.
    routines_.Clear();
    // Walks a copy, because OnDestroy hooks may create root objects and so grow roots_ during the
    // loop.
    for (Handle h : std::vector<Handle>(roots_))
        if (GameObject* o = objects_.Resolve(h)) DestroyNow(*o);
    Compact();
    if (current_ == this) current_ = nullptr;
}

void World::Guarded(const char* what, const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& e) {
        log_.Write(LogLevel::Error, std::string(what) + ": " + e.what());
    }
}

void World::CallHook(Component& c, void (Component::*hook)(), const char* name) {
    try {
        (c.*hook)();
    } catch (const std::exception& e) {
        log_.Write(LogLevel::Error,
                   c.type().name + "." + name + " on '" + c.gameObject().name() + "': " + e.what());
    }
}

// --- objects ---------------------------------------------------------------------------------

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(static_cast<ObjectHost&>(*this), std::move(name));
    GameObject& o = *owned;
    o.handle_ = objects_.Insert(&o);
    // owned_ is indexed by the handle's slot index, so DestroyNow can find the owner of an object
    // without a search.
    if (owned_.size() <= o.handle_.index) owned_.resize(o.handle_.index + 1);
    owned_[o.handle_.index] = std::move(owned);
    o.sceneGeneration_ = sceneGeneration_;
    if (parent) {
        o.parent_ = parent->handle_;
        o.transform_.parent_ = &parent->transform_;
        parent->children_.push_back(o.handle_);
        o.activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        roots_.push_back(o.handle_);
    }
    return o;
}

// Wires the component up before any hook can see it: attach already finds its object, host, type
// and handle set. On an inactive object the creation hook waits for Activate; during a scene build
// it waits for EndSceneBuild; otherwise OnCreate and OnEnable run before this returns.
void World::Register(GameObject& o, Component& c, const TypeInfo& type) {
    c.object_ = &o;
    c.host_ = this;
    c.type_ = &type;
    c.handle_ = components_.Insert(&c);
    c.sequence_ = nextSequence_++;
    pending_.push_back(&c);
    if (type.attach) type.attach(c);
    if (!o.activeInHierarchy_) return;
    if (buildDepth_ > 0) {
        awaitingCreation_.push_back(&c);
        return;
    }
    RunCreation(c);
    RunEnable(c);
}

uint32_t* World::RoutineCount(Handle host) {
    Component* c = components_.Resolve(host);
    return c ? &c->routines_ : nullptr;
}

std::string World::HostName(Handle host) const {
    const Component* c = components_.Resolve(host);
    return c ? c->gameObject().name() : "?";
}

void World::RunCreation(Component& c) {
    if (c.created_ || c.destroying_) return;
    // Set before the call, so a hook that leads back here cannot run OnCreate twice. DestroyNow
    // also reads it: a component that was never created gets no OnDestroy.
    c.created_ = true;
    CallHook(c, &Component::OnCreate, "OnCreate");
}

void World::RunEnable(Component& c) {
    // live_ is true from just before OnEnable until just before OnDisable, which keeps the two
    // hooks paired however often activation is requested. The per-frame hooks reach live
    // components only.
    if (c.live_ || !c.enabled_ || c.destroying_ || !c.object_->activeInHierarchy()) return;
    c.live_ = true;
    CallHook(c, &Component::OnEnable, "OnEnable");
}

void World::RunDisable(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    CallHook(c, &Component::OnDisable, "OnDisable");
}

void World::Activate(GameObject& o) {
    if (buildDepth_ > 0) {
        // A component may already be in this list from Register. A second entry does no harm,
        // since created_ and live_ stop the hooks from repeating.
        for (auto& c : o.components_) awaitingCreation_.push_back(c.get());
        return;
    }
    // Creation hooks of the newly active components first, in execution order.
    std::vector<Component*> fresh;
    for (auto& c : o.components_)
        if (!c->created_) fresh.push_back(c.get());
    std::stable_sort(fresh.begin(), fresh.end(), RunsBefore);
    for (Component* c : fresh) RunCreation(*c);
    // All creation hooks have run by now, so OnEnable can count on the other components of the
    // object. The active flag is read again each time because a hook may have switched the object
    // off.
    for (auto& c : o.components_)
        if (o.activeInHierarchy_) RunEnable(*c);
}

void World::Deactivate(GameObject& o) {
    for (auto& c : o.components_) {
        // Routines stop for every component of the object, including those that are disabled and
        // get no OnDisable.
        routines_.StopAllOf(c->handle_);
        RunDisable(*c);
    }
}

void World::Destroy(GameObject& object) {
    if (object.destroyQueued_) return;
    object.destroyQueued_ = true;
    destroyQueue_.push_back(object.handle_);
}

void World::Destroy(Component& component) {
    if (component.destroying_) return;
    // A component queued twice is destroyed once: Bury removes its handle, so the second entry no
    // longer resolves.
    componentDestroyQueue_.push_back(component.handle_);
}

void World::KeepAcrossLoads(GameObject& root) {
    // Scene loading tests the flag on root objects only, so it is set on the topmost ancestor and
    // the whole tree is kept.
    GameObject* top = &root;
    while (GameObject* p = top->parent()) top = p;
    top->keepAcrossLoads_ = true;
}

// Components leave their lists in one pass at the next Compact, so mass destruction (a scene
// unload, a world shutdown) stays linear.
void World::Bury(std::unique_ptr<Component> c) {
    // detach runs while the handle still resolves and the memory is intact. After Remove, weak
    // references find nothing, but raw pointers stay readable until Compact frees the component.
    c->destroying_ = true;
    if (c->type_ && c->type_->detach) c->type_->detach(*c);
    components_.Remove(c->handle_);
    graveyard_.push_back(std::move(c));
}

void World::DestroyNow(GameObject& o) {
    // Children go first, from last to first: each one erases itself from children_, which leaves
    // the indices below it unchanged.
    for (size_t i = o.children_.size(); i-- > 0;)
        if (GameObject* child = objects_.Resolve(o.children_[i])) DestroyNow(*child);
    // Every component is disabled before the first OnDestroy runs, so no OnDestroy hook finds a
    // sibling still live. Burying waits for a third pass, so handles to siblings still resolve in
    // both kinds of hook.
    for (auto& c : o.components_) {
        routines_.StopAllOf(c->handle_);
        if (c->live_) RunDisable(*c);
    }
    for (auto& c : o.components_)
        if (c->created_) CallHook(*c, &Component::OnDestroy, "OnDestroy");
    for (auto& c : o.components_) Bury(std::move(c));
    o.components_.clear();
    if (GameObject* p = o.parent()) {
        auto& siblings = p->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), o.handle_), siblings.end());
    } else {
        rootsDirty_ = true;  // compacted with the graveyard
    }
    const uint32_t index = o.handle_.index;
    objects_.Remove(o.handle_);
    ++o.transform_.data_->generation;  // every LocalPose of it reads as gone from now on
    // Ownership moves to the graveyard instead of ending here, so callers further up the stack may
    // still hold a reference to the object.
    objectGraveyard_.push_back(std::move(owned_[index]));
}

void World::DestroyComponentNow(Component& c) {
    routines_.StopAllOf(c.handle_);
    RunDisable(c);
    if (c.created_) CallHook(c, &Component::OnDestroy, "OnDestroy");
    auto& list = c.gameObject().components_;
    auto it = std::find_if(list.begin(), list.end(), [&c](const auto& p) { return p.get() == &c; });
    // Ownership is taken out before the erase, which would otherwise delete the component that c
    // refers to.
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
    Bury(std::move(owned));
}

void World::Compact() {
    if (graveyard_.empty() && objectGraveyard_.empty() && !rootsDirty_) return;
    // The test reads destroying_ from the component itself, so the three lists must be purged
    // before graveyard_ is cleared.
    auto dead = [](const Component* c) { return !c || c->destroying_; };
    ordered_.erase(std::remove_if(ordered_.begin(), ordered_.end(), dead), ordered_.end());
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), dead), pending_.end());
    awaitingCreation_.erase(
        std::remove_if(awaitingCreation_.begin(), awaitingCreation_.end(), dead),
        awaitingCreation_.end());
    graveyard_.clear();  // components before the objects they may still point at
    objectGraveyard_.clear();
    if (rootsDirty_) {
        // Destroyed roots leave stale handles in roots_ until this point, which is why code
        // walking the list resolves each handle and skips nulls.
        roots_.erase(std::remove_if(roots_.begin(), roots_.end(),
                                    [this](Handle h) { return !objects_.Resolve(h); }),
                     roots_.end());
        rootsDirty_ = false;
    }
}

void World::FlushDestroyed() {
    // OnDestroy hooks may queue further destruction. Each queue is swapped out before it is
    // walked, so additions land in the fresh one, and the loop repeats until both are empty.
    while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
        std::vector<Handle> comps;
        comps.swap(componentDestroyQueue_);
        for (Handle h : comps)
            if (Component* c = components_.Resolve(h)) DestroyComponentNow(*c);
        std::vector<Handle> objs;
        objs.swap(destroyQueue_);
        for (Handle h : objs)
            if (GameObject* o = objects_.Resolve(h)) DestroyNow(*o);
    }
    Compact();
}

// Keeps ordered_ sorted by execution order, then by age. With entries (order 0, sequence 5) and
// (order 10, sequence 2), a new (0, 7) goes between them.
void World::MergePending() {
    if (pending_.empty()) return;
    for (Component* c : pending_) {
        if (!c || c->destroying_) continue;
        auto at = std::upper_bound(ordered_.begin(), ordered_.end(), c,
                                   [](const Component* a, const Component* b) {
                                       const int oa = a->type().executionOrder;
                                       const int ob = b->type().executionOrder;
                                       return oa != ob ? oa < ob : a->sequence_ < b->sequence_;
                                   });
        ordered_.insert(at, c);
    }
    pending_.clear();
}

namespace {
// The live scene graph as object_path.h sees it: null stands for the scene (its roots).
struct LiveTree {
    using Node = const GameObject*;
    const SlotTable<GameObject>& objects;
    const std::vector<Handle>& roots;

    Node Scene() const { return nullptr; }
    bool IsScene(Node n) const { return n == nullptr; }
    Node Parent(Node n) const { return n->parent(); }
    template <class F>
    bool ForEachChild(Node n, F&& f) const {
        // The visitor ends the walk by returning true, and that result is passed on; handles that
        // no longer resolve are skipped.
        for (Handle h : n ? n->children() : roots)
            if (const GameObject* c = objects.Resolve(h); c && f(c, std::string_view(c->name())))
                return true;
        return false;
    }
};
}  // namespace

GameObject* World::FindFrom(const GameObject* from, std::string_view path) const {
    const LiveTree tree{objects_, roots_};
    const PathResult<const GameObject*> r = WalkPath(tree, from, path);
    return r.found() ? const_cast<GameObject*>(r.node) : nullptr;
}

// Transform::SetParent has already changed its own pointer, but the object's parent_ handle is
// still the old one, so o.parent() names the list to leave. The object joins the end of its new
// list, and a root counts as having an active parent.
void World::Reparented(GameObject& o, GameObject* parent) {
    const Handle h = o.handle_;
    if (GameObject* old = o.parent()) {
        auto& s = old->children_;
        s.erase(std::remove(s.begin(), s.end(), h), s.end());
    } else {
        roots_.erase(std::remove(roots_.begin(), roots_.end(), h), roots_.end());
    }
    if (parent) {
        parent->children_.push_back(h);
        o.parent_ = parent->handle_;
    } else {
        roots_.push_back(h);
        o.parent_ = {};
    }
    o.RefreshActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
}

size_t World::ChildCount(const GameObject& o) const {
    return o.children_.size();
}

Transform* World::ChildTransform(const GameObject& o, size_t index) const {
    GameObject* c = o.Child(index);
    return c ? &c->transform_ : nullptr;
}

// A name with a slash is a path from the scene's roots. A plain name is searched depth first,
// parents before children and roots in list order, so a match deep under the first root wins over
// the second root itself. Inactive and hidden objects are found too.
GameObject* World::Find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) return FindFrom(nullptr, nameOrPath);
    const GameObject* found = nullptr;
    const auto search = [&](const auto& self, const GameObject& o) -> bool {
        if (o.name() == nameOrPath) return found = &o, true;
        for (Handle h : o.children_)
            if (const GameObject* c = objects_.Resolve(h); c && self(self, *c)) return true;
        return false;
    };
    for (Handle h : roots_)
        if (const GameObject* o = objects_.Resolve(h); o && search(search, *o)) break;
    return const_cast<GameObject*>(found);
}

std::vector<GameObject*> World::RootObjects(bool includeHidden) const {
    std::vector<GameObject*> out;
    for (Handle h : roots_)
        if (GameObject* o = objects_.Resolve(h); o && (includeHidden || !o->hidden_))
            out.push_back(o);
    return out;
}

// --- scenes ----------------------------------------------------------------------------------

void World::SetSceneBuilder(SceneBuilder builder, int sceneCount) {
    sceneBuilder_ = std::move(builder);
    sceneCount_ = sceneCount;
}

void World::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount_) {
        log_.Write(LogLevel::Error, "Scene with build index " + std::to_string(buildIndex) +
                                        " is not in the build (" + std::to_string(sceneCount_) +
                                        " scenes)");
        return;
    }
    // Only records the request; the load happens at the start of the next Step. A later call
    // before then replaces it.
    pendingScene_ = buildIndex;
}

void World::BeginSceneBuild() {
    ++buildDepth_;
}

void World::EndSceneBuild(bool success) {
    // Builds may nest, and only the outermost end releases the waiting hooks.
    if (--buildDepth_ > 0) return;
    std::vector<Component*> created;
    // Taken out with the depth already back at 0: objects that these hooks create run their own
    // creation hooks at once instead of joining this list.
    created.swap(awaitingCreation_);
    if (!success) return;
    created.erase(std::remove(created.begin(), created.end(), nullptr), created.end());
    std::stable_sort(created.begin(), created.end(), [](const Component* a, const Component* b) {
        const int oa = a->type().executionOrder, ob = b->type().executionOrder;
        return oa != ob ? oa < ob : a->sequence_ < b->sequence_;
    });
    // Two passes: every OnCreate of the scene runs before the first OnEnable. Handles are resolved
    // again each time because a component may have been destroyed since it was listed; its memory
    // lasts until the next Compact.
    for (Component* c : created)
        if (components_.Resolve(c->handle_) && c->object_->activeInHierarchy()) RunCreation(*c);
    for (Component* c : created)
        if (components_.Resolve(c->handle_)) RunEnable(*c);
}

void World::PerformSceneLoad() {
    const int index = pendingScene_;
    // Cleared before building, so a LoadScene call made by the builder or a hook survives as the
    // request for the next Step.
    pendingScene_ = -1;
    if (!sceneBuilder_) return;
    // The roots present before the build tell old from new afterwards: on failure the others are
    // destroyed, on success these are, unless kept across loads.
    std::vector<Handle> old(roots_);
    ++sceneGeneration_;
    BeginSceneBuild();
    std::string error;
    bool ok = false;
    try {
        const Result<void> built = sceneBuilder_(*this, index);
        ok = built.ok();
        error = built.error();
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!ok) {
        // Take back what the failed build made; the previous scene stays.
        for (Handle h : std::vector<Handle>(roots_))
            if (std::find(old.begin(), old.end(), h) == old.end())
                if (GameObject* o = objects_.Resolve(h)) {
                    for (auto& c : o->components_) c->created_ = false;
                    DestroyNow(*o);
                }
        // Drops the waiting component pointers without running their hooks, before Compact frees
        // what they point at.
        EndSceneBuild(false);
        Compact();
        --sceneGeneration_;
        log_.Write(LogLevel::Error, error.empty() ? "Scene load failed" : error);
        return;
    }
    // The old scene goes only once the new one is built, and before EndSceneBuild, so its
    // OnDestroy hooks come before the OnCreate hooks of the new scene.
    for (Handle h : old)
        if (GameObject* o = objects_.Resolve(h); o && !o->keepAcrossLoads_) DestroyNow(*o);
    activeScene_ = index;
    if (tracer_) tracer_->OnSceneLoaded(index);
    EndSceneBuild(true);
    // Must follow EndSceneBuild, whose list may point at components buried just above; this call
    // frees them.
    FlushDestroyed();
}

// --- the frame -------------------------------------------------------------------------------

template <class F>
void World::ForEachLive(F&& f) {
    MergePending();
    // Index loop: hooks may add components (they go to pending_) but never reorder ordered_.
    for (size_t i = 0; i < ordered_.size(); ++i) {
        Component* c = ordered_[i];
        // Checked at the moment of the call, so a component disabled by an earlier hook in this
        // pass is skipped.
        if (c && c->live_ && !c->destroying_) f(*c);
    }
    // Flushed only after the pass, because Compact erases from ordered_ and would shift the
    // indices under the loop.
    FlushDestroyed();
}

void World::Step(float deltaTime) {
    // Set on every step, so with several worlds the one being stepped is current.
    current_ = this;
    clock_.deltaTime = deltaTime;
    clock_.time += deltaTime;
    ++clock_.frameCount;
    input_.Latch();

    // Loading comes before the start hooks, so a scene requested in frame 10 is built in frame 11
    // and its active, enabled components get OnStart and OnUpdate in that same frame.
    if (pendingScene_ >= 0) PerformSceneLoad();

    ForEachLive([this](Component& c) {
        if (!c.started_) {
            c.started_ = true;
            CallHook(c, &Component::OnStart, "OnStart");
        }
    });
    // Components added by OnStart hooks enter ordered_ here, before the Events phase.
    MergePending();
    RunPhase(FramePhase::Events);
    ForEachLive([this](Component& c) {
        // A component that became live after the start pass is not started yet; it waits for
        // OnStart in the next frame before any update.
        if (c.started_) CallHook(c, &Component::OnUpdate, "OnUpdate");
    });
    routines_.Step(clock_.frameCount, clock_.time);
    FlushDestroyed();
    RunPhase(FramePhase::Animation);
    ForEachLive([this](Component& c) {
        if (c.started_) CallHook(c, &Component::OnLateUpdate, "OnLateUpdate");
    });
    RunPhase(FramePhase::FrameEnd);
}

// Each step is guarded on its own, so one that fails does not keep the rest of the phase from
// running. Flushing in between means no step meets objects that an earlier one destroyed.
void World::RunPhase(FramePhase phase) {
    for (const PhaseStep& step : types_.phases().Steps(phase)) {
        Guarded(step.name, [this, &step] { step.run(*this); });
        FlushDestroyed();
    }
}

// --- weak reference resolution ---------------------------------------------------------------

namespace detail {
Handle HandleOf(const GameObject* o) {
    return o->handle();
}
// A transform has no id of its own; its object's handle stands for it, and TransformOf goes the
// other way.
Handle HandleOf(const Transform* t) {
    return t->gameObject().handle();
}
Handle HandleOf(const Component* c) {
    return c->handle();
}
bool IsExactly(const Component& c, const std::type_info& type) {
    // Compares the dynamic type, so a component of a class derived from type does not match.
    return typeid(c) == type;
}
Transform* TransformOf(GameObject* o) {
    return &o->transform();
}
void ThrowOrphaned(const char* kind, Handle h) {
    throw OrphanedReference(std::string("this id is orphaned: ") + kind + " #" +
                            std::to_string(h.index) + " (generation " +
                            std::to_string(h.generation) +
                            ") was destroyed, never set, or belongs to another world or class");
}
}  // namespace detail

}  // namespace pr
