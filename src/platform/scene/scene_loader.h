#pragma once
// Scene files: JSON under assets/scenes/ (the format is docs/scene-format.md). Parse reads the
// file and the files it includes, checks all of it against the type registry and resolves every
// reference, before anything is created; a fault gives one message naming the file, the JSON
// pointer and what was expected.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/folder_paths.h"
#include "platform/core/result.h"
#include "platform/scene/scene_description.h"
#include "platform/scene/scene_limits.h"

namespace pr {

class TypeRegistry;

struct SceneLoadSettings {
    std::filesystem::path scenesRoot;        // includes are relative to it and stay inside it
    std::filesystem::path assetsRoot;        // sprite files are relative to it and stay inside it
    const TypeRegistry* registry = nullptr;  // required: the types scenes are read by; outlives
                                             // the loader
};

// Given an include's path as written, the file to read in its place (itself, when it returns
// the same path): an app can swap one art file for another at each load, the level's object,
// say. What it returns is checked as a written path is.
using IncludeRedirect = std::function<std::string(const std::string&)>;

class SceneLoader {
  public:
    // Throws std::invalid_argument without a registry.
    explicit SceneLoader(SceneLoadSettings settings);

    // `file` is a path as the user gives it (absolute, or relative to the working directory,
    // or to the scenes root when it is not found there). The scene, or the first fault in it or
    // in what it includes.
    Result<std::shared_ptr<const SceneDescription>> ParseFile(
        const std::filesystem::path& file) const;
    // The same for a text; `name` stands for the file in errors.
    Result<std::shared_ptr<const SceneDescription>> ParseText(const std::string& text,
                                                              const std::string& name) const;

    const SceneLoadSettings& settings() const { return settings_; }
    // Applies to every parse from now on; empty: includes are read as written.
    void SetIncludeRedirect(IncludeRedirect redirect) { redirect_ = std::move(redirect); }

  private:
    SceneLoadSettings settings_;
    IncludeRedirect redirect_;
};

}  // namespace pr
