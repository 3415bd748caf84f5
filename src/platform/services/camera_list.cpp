#include "platform/services/camera_list.h"

#include <algorithm>

#include "platform/components/renderers.h"

namespace pr {

void CameraList::Leave(const Camera& camera) {
    cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), &camera), cameras_.end());
}

Camera* CameraList::Main() const {
    Camera* first = nullptr;
    for (Camera* c : cameras_) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->isMain) return c;
        if (!first) first = c;
    }
    return first;
}

}  // namespace pr
