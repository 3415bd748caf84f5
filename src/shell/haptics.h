#pragma once
// Stand-in for the phone's haptics package: a global on/off switch and a warning pulse. There is
// no vibration motor on a desktop, so each call is logged (and counted) where a device would
// vibrate, which lets play scripts and tests see what the game asked for.

namespace pr::shell {

class Haptics {
public:
    Haptics() = delete;

    static void SetHapticsActive(bool active);
    static bool hapticsActive() { return active_; }
    // One warning pulse; a pulse while switched off does nothing, as on a device.
    static void Warning();
    static int warningCount() { return warnings_; }

    // Back to the state of a fresh app start, for tests.
    static void ResetForTests();

private:
    // The package's switch is app-wide, like the device's.
    static inline bool active_ = true;
    static inline int warnings_ = 0;
};

}  // namespace pr::shell
