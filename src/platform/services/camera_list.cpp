/*
 * Removes a camera by address, keeping the others in their order.
 */
#include "platform/services/camera_list.h"

#include <algorithm>

namespace pr {

void CameraList::Leave(const Camera& camera) {
    cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), &camera), cameras_.end());
}

}  // namespace pr
