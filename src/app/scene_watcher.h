#pragma once
// SceneWatcher (--watch): reloads the running scene when its file, or a file it includes,
// changes on disk, so that a scene can be edited while the game runs.
//
// The files' modification times and sizes are read once a second of game time (no file
// notification service is needed). A changed scene is parsed whole first: a file that no longer
// loads leaves the running scene alone and logs the usual one-line error, and the next save
// that loads replaces it. The camera stays where it is across a reload: the main camera and
// the objects it hangs from keep their live transforms, except those whose transform the edit
// itself changed.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math/rotation.h"
#include "platform/core/math/vector.h"
#include "platform/core/result.h"

namespace pr {
class GameObject;
class SceneLibrary;
class World;
struct SceneDescription;
}  // namespace pr

namespace pr::app {

class SceneWatcher {
  public:
    static constexpr double kPollSeconds = 1.0;

    explicit SceneWatcher(SceneLibrary& library) : library_(library) {}

    // Builds the world's scenes through the library, keeping the camera on a reload. Call
    // after the library's own Install; the watcher must outlive the world's use of it.
    void Install(World& world);
    // Once a frame, before the step: looks at the files when a second has passed.
    void Poll(World& world);

  private:
    struct Stamp {
        std::filesystem::path file;
        std::filesystem::file_time_type time{};
        std::uintmax_t size = 0;
        bool exists = false;
    };
    struct Pose {
        std::vector<std::string> path;  // names from the root down
        Vector3 position{}, scale{1, 1, 1};
        Rotation rotation{};
    };

    static Stamp StampOf(const std::filesystem::path& file);
    // Takes new stamps; true when any differs from the last ones.
    bool Restamp();
    Result<void> Build(World& world, int buildIndex);
    // Takes the stamps of the files `scene` was read from.
    void Watch(std::shared_ptr<const SceneDescription> scene);
    static std::vector<Pose> CameraChain(World& world);
    void KeepCamera(World& world, const std::vector<Pose>& chain,
                    const std::vector<GameObject*>& oldRoots, const SceneDescription* before,
                    const SceneDescription& after) const;

    SceneLibrary& library_;
    std::shared_ptr<const SceneDescription> watched_;
    std::vector<Stamp> stamps_;
    double nextPoll_ = 0;
    bool reloading_ = false;
};

}  // namespace pr::app
