#include "shell/publisher_sdk.h"

#include "platform/log.h"

namespace pr::shell {

void PublisherSdk::Initialize() {
    ++initializations_;
    Log::Info("Publisher SDK initialised");
}

}  // namespace pr::shell
