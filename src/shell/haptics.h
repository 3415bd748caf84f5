#pragma once
// Stand-in for the phone's haptics package: an on/off switch and a warning pulse. There is no
// vibration motor on a desktop, so each call is logged (and counted) where a device would
// vibrate, which lets play scripts and tests see what the game asked for. The switch is app-wide
// on a device; here it belongs to the running world (one per app run), so two worlds of one
// process never share it. With no world running, the calls change nothing and the queries answer
// as on a fresh start.

namespace pr::shell {

class Haptics {
  public:
    Haptics() = delete;

    static void SetHapticsActive(bool active);
    static bool hapticsActive();
    // One warning pulse; a pulse while switched off does nothing, as on a device.
    static void Warning();
    static int warningCount();
};

}  // namespace pr::shell
