#pragma once
// --screenshot-at S:FILE (each once, on the first frame whose game time reaches S) and
// --record DIR --every N (frame numbers from 1, zero-padded so the files sort), as a layer
// around the backend.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/backend/wrapped_backend.h"
#include "app/options.h"

namespace pr::app {

class ShotsBackend final : public WrappedBackend {
  public:
    ShotsBackend(std::unique_ptr<Backend> inner, const Options& o);
    void Render(World& world) override;

    // After the last frame: false when a picture could not be written (the backend has said
    // why), or, with `error` set, when a time of --screenshot-at never came.
    bool Finish(const World& world, std::string& error) const;

  private:
    void Save(World& world, const std::filesystem::path& file);

    std::vector<std::pair<float, std::filesystem::path>> at_;
    std::vector<bool> taken_;
    std::filesystem::path dir_;
    long every_ = 1;
    long frame_ = 0;
    bool failed_ = false;
};

}  // namespace pr::app
