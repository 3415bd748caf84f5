#pragma once
// Stand-in for the phone's haptics package: an on/off switch, a warning pulse and short pulses
// of a given length. There is no vibration motor on a desktop, so each pulse is counted where a
// device would vibrate and handed to the listeners (the trace), and the warning is logged, which
// lets play scripts and tests see what the game asked for; in a browser the page's vibration
// call plays it. The switch is app-wide on a device; here it belongs to the running world (one per
// app run), so two worlds of one process never share it. With no world running, the calls change
// nothing and the queries answer as on a fresh start.

#include <functional>

namespace pr {
class World;
}

namespace pr::shell {

class Haptics {
  public:
    Haptics() = delete;

    // The warning pulse's length.
    static constexpr int kWarningMs = 40;

    static void SetHapticsActive(bool active);
    static bool hapticsActive();
    // One warning pulse; a pulse while switched off does nothing, as on a device.
    static void Warning();
    static int warningCount();
    // One short pulse of `ms` milliseconds (clamped to 1..100); nothing while switched off.
    static void Pulse(int ms);
    // Every pulse played (the warnings with them).
    static int pulseCount();

    // Called with each pulse's length as `world` plays it. An id for RemoveListener.
    using Listener = std::function<void(int ms)>;
    static int AddListener(World& world, Listener listener);
    static void RemoveListener(World& world, int id);
};

}  // namespace pr::shell
