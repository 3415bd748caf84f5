#pragma once
// The build list of scenes (assets/scenes/build.json) and the scene builder that the world
// calls to load one by build index.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/result.h"
#include "platform/scene/scene_loader.h"
#include "platform/world/world.h"

namespace pr {

class SceneLibrary {
  public:
    explicit SceneLibrary(SceneLoadSettings settings);

    // Reads {"scenes": ["boot.json", "game.json", ...]}; build index = position in the list.
    // On a fault the list is as it was.
    Result<void> LoadBuildList(const std::filesystem::path& file);
    void SetBuildList(std::vector<std::string> scenes);
    const std::vector<std::string>& scenes() const;
    // The build index of a scene file, or -1 when it is not in the list.
    int IndexOf(const std::filesystem::path& file) const;

    // Makes the next load build `scene`, whatever index is asked for (starting with a file
    // given on the command line).
    void StartWith(std::shared_ptr<const SceneDescription> scene);

    // Parses scene `buildIndex` and creates it; false with `error` set, creating nothing, when
    // the file has a fault.
    Result<void> Build(World& world, int buildIndex);
    // Lets `world` load the listed scenes; the library must outlive the world's use of it.
    void Install(World& world);

    const SceneLoader& loader() const { return loader_; }
    void SetIncludeRedirect(IncludeRedirect redirect) {
        loader_.SetIncludeRedirect(std::move(redirect));
    }
    // The scene this library built last, null before the first.
    std::shared_ptr<const SceneDescription> current() const { return current_; }

  private:
    SceneLoader loader_;
    std::vector<std::string> scenes_;
    std::shared_ptr<const SceneDescription> startWith_;
    std::shared_ptr<const SceneDescription> current_;
};

}  // namespace pr
