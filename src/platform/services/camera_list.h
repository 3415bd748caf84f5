#pragma once
// The cameras of one world in creation order: a camera joins when it is added to its object and
// leaves when it is destroyed, so finding the main camera each frame walks a short list and
// allocates nothing.

#include <cstddef>
#include <vector>

namespace pr {

class Camera;

class CameraList {
  public:
    void Join(Camera& camera) { cameras_.push_back(&camera); }
    void Leave(const Camera& camera);
    const std::vector<Camera*>& all() const { return cameras_; }
    size_t size() const { return cameras_.size(); }

  private:
    std::vector<Camera*> cameras_;
};

}  // namespace pr
