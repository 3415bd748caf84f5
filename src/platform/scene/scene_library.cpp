/*
 * Keeps an ordered list of scene files and turns a build index into objects in a world. The list
 * comes from a JSON file or straight from the caller, and Install hands the world a callback that
 * leads back to Build. Build takes a scene set by StartWith if one is waiting, otherwise it
 * resolves the listed path under the scenes root and parses it. Faults come back as Result errors,
 * before InstantiateScene touches the world.
 */
#include "platform/scene/scene_library.h"

#include <algorithm>

#include "platform/core/file_read.h"
#include "platform/core/json_text.h"
#include "platform/scene/detail/scene_reader.h"

namespace pr {

SceneLibrary::SceneLibrary(SceneLoadSettings settings) : loader_(std::move(settings)) {}

Result<void> SceneLibrary::LoadBuildList(const std::filesystem::path& file) {
    const Result<std::string, FileReadFault> read = ReadWholeFile(file, SceneLimits::kFileBytes);
    if (!read)
        return Error{file.generic_string() + (read.fault().kind == FileFault::Missing
                                                  ? ": no build list"
                                                  : ": " + read.fault().why)};
    const std::string& text = *read;
    const std::string name = file.filename().generic_string();
    try {
        const Result<scene::Json, JsonTextFault> parsed =
            ParseJsonText<scene::Json>(text, SceneLimits::kNesting);
        if (!parsed) throw scene::Fault(name, parsed.fault().pointer, parsed.fault().what);
        const scene::Json& doc = *parsed;
        const scene::Where at{&name, ""};
        scene::CheckKeys(doc, at, {"scenes"});
        const scene::Json* list = scene::Member(doc, "scenes");
        if (!list) at.Fail("a build list needs \"scenes\": an array of scene files");
        // Assigned only after the whole list has been read, so a Fault thrown on the way leaves
        // the previous list in place.
        scenes_ = scene::ReadList<std::string>(*list, at / "scenes", scene::ReadString);
        return {};
    } catch (const scene::Fault& f) {
        return Error{f.what()};
    }
}

void SceneLibrary::SetBuildList(std::vector<std::string> scenes) {
    scenes_ = std::move(scenes);
}
const std::vector<std::string>& SceneLibrary::scenes() const {
    return scenes_;
}

int SceneLibrary::IndexOf(const std::filesystem::path& file) const {
    std::error_code ec;
    std::filesystem::path given = file;
    // A relative path that exists from the working directory is taken as it stands; otherwise it
    // is looked up under the scenes root.
    if (given.is_relative() && !std::filesystem::exists(given, ec))
        given = loader_.settings().scenesRoot / given;  // as ParseFile finds it
    const auto wanted = std::filesystem::weakly_canonical(given, ec);
    for (size_t i = 0; i < scenes_.size(); ++i) {
        const Result<std::filesystem::path> listed =
            ResolveInside(loader_.settings().scenesRoot, scenes_[i]);
        // An entry that does not resolve is passed over, and a file listed twice gives its first
        // index.
        if (listed && *listed == wanted) return int(i);
    }
    return -1;
}

void SceneLibrary::StartWith(std::shared_ptr<const SceneDescription> scene) {
    startWith_ = std::move(scene);
}

Result<void> SceneLibrary::Build(World& world, int buildIndex) {
    std::shared_ptr<const SceneDescription> scene;
    // The swap empties startWith_, so the waiting scene serves one load and later loads go by
    // index again.
    scene.swap(startWith_);
    if (!scene) {
        if (buildIndex < 0 || size_t(buildIndex) >= scenes_.size()) {
            return Error{"Scene with build index " + std::to_string(buildIndex) +
                         " is not in the build"};
        }
        // The list is the project's own, but it is a file like any other: keep it inside.
        const Result<std::filesystem::path> path =
            ResolveInside(loader_.settings().scenesRoot, scenes_[size_t(buildIndex)]);
        if (!path)
            return Error{"build.json: /scenes/" + std::to_string(buildIndex) + ": " + path.error()};
        auto read = loader_.ParseFile(*path);
        if (!read) return Error{read.error()};
        scene = *std::move(read);
    }
    InstantiateScene(world, *scene);
    current_ = std::move(scene);
    return {};
}

void SceneLibrary::Install(World& world) {
    // At least 1, so that index 0 exists for a StartWith scene even with an empty list. The count
    // is fixed here, while Build reads the list at each load: set the list before installing.
    const int count = std::max<int>(1, int(scenes_.size()));
    world.SetSceneBuilder([this](World& w, int index) -> Result<void> { return Build(w, index); },
                          count);
}

}  // namespace pr
