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
#include "platform/services/graphics/picture.h"

namespace pr::app {

class ShotsBackend final : public WrappedBackend {
  public:
    ShotsBackend(std::unique_ptr<Backend> inner, const Options& o);
    bool Init(const BackendOptions& o, const BackendPorts& p) override;
    void Draw(const FramePacket& packet) override;

    // After the last frame: false when a picture could not be written (the log has said why),
    // or, with `error` set, when a time of --screenshot-at never came.
    bool Finish(std::string& error) const;

  private:
    void Save(const std::filesystem::path& file);

    std::vector<std::pair<float, std::filesystem::path>> at_;
    std::vector<bool> taken_;
    std::filesystem::path dir_;
    long every_ = 1;
    long frame_ = 0;
    double time_ = 0;  // the last frame's game time
    bool failed_ = false;
    Logger* log_ = nullptr;  // from Init
    Picture pixels_;
};

}  // namespace pr::app
