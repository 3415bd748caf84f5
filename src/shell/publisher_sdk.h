#pragma once
// Stand-in for the publisher's ads and analytics SDK: the one set-up call the boot scene makes.
// Nothing is sent anywhere; the call is logged and counted so that a run shows it happened once.

namespace pr::shell {

class PublisherSdk {
public:
    PublisherSdk() = delete;

    static void Initialize();
    static int initializeCount() { return initializations_; }
    static void ResetForTests() { initializations_ = 0; }

private:
    static inline int initializations_ = 0;
};

}  // namespace pr::shell
