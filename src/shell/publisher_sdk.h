#pragma once
// Stand-in for the publisher's ads and analytics SDK: the one set-up call the boot scene makes.
// Nothing is sent anywhere; the call is logged and counted, per running world (one per app run),
// so that a run shows it happened once. With no world running the call does nothing.

namespace pr::shell {

class PublisherSdk {
  public:
    PublisherSdk() = delete;

    static void Initialize();
    static int initializeCount();
};

}  // namespace pr::shell
