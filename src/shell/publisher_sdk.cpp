#include "shell/publisher_sdk.h"

#include "platform/core/log.h"
#include "platform/world/world.h"

namespace pr::shell {

namespace {
struct SdkState {
    int initializations = 0;
};
}  // namespace

void PublisherSdk::Initialize() {
    World* w = World::Current();
    if (!w) return;
    ++w->PerWorld<SdkState>().initializations;
    Log::Info("Publisher SDK initialised");
}

int PublisherSdk::initializeCount() {
    World* w = World::Current();
    return w ? w->PerWorld<SdkState>().initializations : 0;
}

}  // namespace pr::shell
