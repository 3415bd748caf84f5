#pragma once
// AudioSystem: the sounds of one world, on the game thread. It keeps the world's clips by name
// (for the life of the world, since playing sounds read them), starts and stops sounds on its
// mixer, and tells its sinks about every sound it starts (the trace and play scripts listen).
// The device that pulls samples out of the mixer belongs to the backend; without one, sounds
// are still started and reported, and nothing is heard.
//
// Sound:: reaches the running world's AudioSystem, like Log:: and Prefs::.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/audio/mixer.h"
#include "platform/services/audio/sound_clip.h"

namespace pr {

class Logger;

struct SoundStart {
    std::string_view name;
    float volume;
    float pitch;
    bool loop;
};

class AudioSystem {
  public:
    using Sink = std::function<void(const SoundStart&)>;

    explicit AudioSystem(Logger& log) : log_(log) {}
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Adds a clip under `name`; a later clip of the same name takes its place for new sounds.
    const SoundClip& AddClip(std::string name, std::vector<float> samples, int sampleRate);
    const SoundClip* Find(std::string_view name) const;

    // Starts the named clip once / looping until stopped. An unknown name is logged as an error
    // (once per name) and starts nothing.
    SoundHandle Play(std::string_view name, float volume = 1, float pitch = 1);
    SoundHandle Loop(std::string_view name, float volume = 1, float pitch = 1);
    // Stops the sound and empties the handle; an empty handle is ignored.
    void Stop(SoundHandle& handle);
    void SetVolume(SoundHandle handle, float volume) { mixer_.SetVolume(handle, volume); }

    void SetMuted(bool muted) { mixer_.SetMuted(muted); }
    bool muted() const { return mixer_.muted(); }

    int AddSink(Sink sink);
    void RemoveSink(int id);

    AudioMixer& mixer() { return mixer_; }

  private:
    SoundHandle Start(std::string_view name, float volume, float pitch, bool loop);

    struct Entry {
        int id;
        Sink sink;
    };
    Logger& log_;
    AudioMixer mixer_;
    std::vector<std::unique_ptr<SoundClip>> clips_;  // newest last
    std::vector<std::string> unknown_;               // names already reported
    std::vector<Entry> sinks_;
    int nextSink_ = 1;
};

// The running world's sounds; without a world every call does nothing. Defined in
// engine/facades.cpp, like every free function that reads the current world.
namespace Sound {
SoundHandle Play(std::string_view name, float volume = 1, float pitch = 1);
SoundHandle Loop(std::string_view name, float volume = 1, float pitch = 1);
void Stop(SoundHandle& handle);
void SetVolume(SoundHandle handle, float volume);
}  // namespace Sound

}  // namespace pr
