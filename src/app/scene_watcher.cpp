/*
 * Polls file stamps and turns a change into a scene load that comes back through Build. Poll
 * parses the changed scene, hands it to the library, sets `reloading_` and requests the load;
 * Build consumes that flag, and on a reload captures the camera's chain before building and
 * restores it after. Each build that leaves a current scene renews the stamps and `watched_`,
 * which Poll compares with the library's scene.
 */
#include "app/scene_watcher.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "platform/components/renderers.h"
#include "platform/scene/scene_library.h"
#include "platform/world/game_object.h"
#include "platform/world/world.h"

namespace pr::app {

namespace {

// The node at `path` (names from a root down), first match at each level; -1 when none.
int FindNode(const SceneDescription& scene, const std::vector<std::string>& path) {
    // -1 also stands for the level above the roots, so an empty path gives -1. There is no
    // backtracking: with two roots named "Rig", a child of the second is not found.
    int node = -1;
    for (const std::string& name : path) {
        const std::vector<int>& candidates =
            node < 0 ? scene.roots : scene.nodes[size_t(node)].children;
        const auto it = std::find_if(candidates.begin(), candidates.end(),
                                     [&](int n) { return scene.nodes[size_t(n)].name == name; });
        if (it == candidates.end()) return -1;
        node = *it;
    }
    return node;
}

bool SameTransform(const SceneDescription::Node& a, const SceneDescription::Node& b) {
    return a.position == b.position && a.euler == b.euler && a.scale == b.scale;
}

GameObject* ChildNamed(World& world, const GameObject& parent, const std::string& name) {
    for (Handle h : parent.children())
        if (GameObject* c = world.Resolve(h); c && c->name() == name) return c;
    return nullptr;
}

}  // namespace

void SceneWatcher::Install(World& world) {
    // Only the builder is replaced; the scene count is read back from the world, so it must
    // already be set.
    world.SetSceneBuilder([this](World& w, int index) -> Result<void> { return Build(w, index); },
                          world.sceneCount());
}

Result<void> SceneWatcher::Build(World& world, int buildIndex) {
    // Cleared before the build can fail, so a failed reload does not make the next ordinary load
    // restore a camera.
    const bool reload = std::exchange(reloading_, false);
    // The old scene still stands while the new one is built: read its camera first.
    std::vector<Pose> chain;
    std::vector<GameObject*> oldRoots;
    if (reload) {
        chain = CameraChain(world);
        // Old and new roots can share a name; this list lets KeepCamera tell them apart.
        oldRoots = world.RootObjects(true);
    }
    const std::shared_ptr<const SceneDescription> before = library_.current();
    if (Result<void> built = library_.Build(world, buildIndex); !built) return built;
    const std::shared_ptr<const SceneDescription> after = library_.current();
    if (!after) return {};
    if (reload) KeepCamera(world, chain, oldRoots, before.get(), *after);
    Watch(after);
    return {};
}

void SceneWatcher::Watch(std::shared_ptr<const SceneDescription> scene) {
    stamps_.clear();
    for (const auto& file : scene->sources) stamps_.push_back(StampOf(file));
    watched_ = std::move(scene);
}

std::vector<SceneWatcher::Pose> SceneWatcher::CameraChain(World& world) {
    std::vector<Pose> chain;
    const Camera* camera = Camera::main();
    // Camera::main() takes no world, so its camera is used only when this world is the current
    // one.
    if (!camera || World::Current() != &world) return chain;
    for (const GameObject* o = &camera->gameObject(); o; o = o->parent()) {
        Pose p;
        p.position = o->transform().localPosition();
        p.rotation = o->transform().localRotation();
        p.scale = o->transform().localScale();
        chain.insert(chain.begin(), std::move(p));
    }
    // Each pose's path: its ancestors' names and its own.
    std::vector<std::string> names;
    for (const GameObject* o = &camera->gameObject(); o; o = o->parent())
        names.insert(names.begin(), o->name());
    // For Rig/Arm/Camera, chain[1] gets the first two names, {"Rig", "Arm"}.
    for (size_t i = 0; i < chain.size(); ++i)
        chain[i].path.assign(names.begin(), names.begin() + long(i) + 1);
    return chain;
}

void SceneWatcher::KeepCamera(World& world, const std::vector<Pose>& chain,
                              const std::vector<GameObject*>& oldRoots,
                              const SceneDescription* before, const SceneDescription& after) const {
    if (chain.empty()) return;
    GameObject* o = nullptr;
    for (GameObject* root : world.RootObjects(true))
        if (root->name() == chain.front().path.front() &&
            std::find(oldRoots.begin(), oldRoots.end(), root) == oldRoots.end()) {
            o = root;
            break;
        }
    // Walks down from the new root and stops at the first missing object; poses already restored
    // above it stay. The poses are local: if the edit moves only the rig, the rig takes the file's
    // place and the camera regains its live offset from it.
    for (size_t i = 0; o && i < chain.size(); ++i) {
        if (i > 0) o = ChildNamed(world, *o, chain[i].path.back());
        if (!o) return;
        const int was = before ? FindNode(*before, chain[i].path) : -1;
        const int now = FindNode(after, chain[i].path);
        if (was < 0 || now < 0 ||
            !SameTransform(before->nodes[size_t(was)], after.nodes[size_t(now)]))
            continue;  // the edit moved this one: the file's new transform holds
        o->transform().SetLocalPosition(chain[i].position);
        o->transform().SetLocalRotation(chain[i].rotation);
        o->transform().SetLocalScale(chain[i].scale);
    }
}

SceneWatcher::Stamp SceneWatcher::StampOf(const std::filesystem::path& file) {
    Stamp s;
    s.file = file;
    std::error_code ec;
    s.time = std::filesystem::last_write_time(file, ec);
    // A missing file still yields a stamp, with `exists` false, so its return counts as a change.
    if (ec) return s;
    s.size = std::filesystem::file_size(file, ec);
    s.exists = !ec;
    return s;
}

// Renews every stamp even after finding a difference, so files saved together cause one reload. As
// a change is reported once, Poll skips this call while a load is pending, leaving the edit to be
// found later.
bool SceneWatcher::Restamp() {
    bool changed = false;
    for (Stamp& s : stamps_) {
        const Stamp now = StampOf(s.file);
        changed = changed || now.exists != s.exists || now.time != s.time || now.size != s.size;
        s = now;
    }
    return changed;
}

void SceneWatcher::Poll(World& world) {
    const double now = world.clock().time;
    if (now < nextPoll_) return;
    // Counted from now, not from the time that was due: a poll at 5.02 sets 6.02, and a long frame
    // causes no burst of polls.
    nextPoll_ = now + kPollSeconds;
    const std::shared_ptr<const SceneDescription> current = library_.current();
    if (!current || current->sources.empty()) return;
    if (current != watched_) {  // built before the watcher took over
        Watch(current);
        return;
    }
    // A load the game asked for comes first; the files are looked at again a second later.
    if (world.pendingSceneIndex() >= 0 || !Restamp()) return;
    // Whichever source changed, parsing starts again from the first.
    auto scene = library_.loader().ParseFile(current->sources.front());
    if (!scene) {
        // The stamps are already renewed, so a broken file is logged once per change, not at each
        // poll.
        world.log().Write(LogLevel::Error, scene.error());
        return;
    }
    world.log().Write(LogLevel::Info, "Scene reloaded: " + (*scene)->file);
    library_.StartWith(*std::move(scene));
    reloading_ = true;
    // A negative active index becomes 0, as it does for the starting scene in StartScenes.
    world.LoadScene(std::max(0, world.activeSceneIndex()));
}

}  // namespace pr::app
