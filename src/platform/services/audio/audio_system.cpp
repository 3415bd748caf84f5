/*
 * Turns a sound's name into a running voice: Play and Loop both go through Start, which looks up
 * the clip, hands it to the mixer and then reports the start to the sinks. Clips are added and
 * never removed here, and each has its own allocation, so the pointers that voices hold stay good
 * while the list grows.
 */
#include "platform/services/audio/audio_system.h"

#include <algorithm>

#include "platform/core/log.h"

namespace pr {

const SoundClip& AudioSystem::AddClip(std::string name, std::vector<float> samples,
                                      int sampleRate) {
    auto clip = std::make_unique<SoundClip>();
    clip->name = std::move(name);
    clip->samples = std::move(samples);
    clip->sampleRate = sampleRate;
    clips_.push_back(std::move(clip));
    return *clips_.back();
}

const SoundClip* AudioSystem::Find(std::string_view name) const {
    // Newest first, so a name added twice finds the later clip.
    for (auto it = clips_.rbegin(); it != clips_.rend(); ++it)
        if ((*it)->name == name) return it->get();
    return nullptr;
}

SoundHandle AudioSystem::Start(std::string_view name, float volume, float pitch, bool loop) {
    const SoundClip* clip = Find(name);
    if (!clip) {
        if (std::find(unknown_.begin(), unknown_.end(), name) == unknown_.end()) {
            unknown_.emplace_back(name);
            log_.Write(LogLevel::Error, "No sound named \"" + std::string(name) + "\"");
        }
        return {};
    }
    const SoundHandle h = mixer_.Play(*clip, volume, pitch, loop);
    // The reported name views the clip's own string, not the caller's text.
    const SoundStart start{clip->name, volume, pitch, loop};
    for (size_t i = 0; i < sinks_.size(); ++i) sinks_[i].sink(start);
    return h;
}

SoundHandle AudioSystem::Play(std::string_view name, float volume, float pitch) {
    return Start(name, volume, pitch, false);
}

SoundHandle AudioSystem::Loop(std::string_view name, float volume, float pitch) {
    return Start(name, volume, pitch, true);
}

void AudioSystem::Stop(SoundHandle& handle) {
    // The mixer needs the id, so the handle is emptied only afterwards.
    mixer_.Stop(handle);
    handle = {};
}

int AudioSystem::AddSink(Sink sink) {
    sinks_.push_back({nextSink_, std::move(sink)});
    // Ids count up, so an old id does not remove a later sink.
    return nextSink_++;
}

void AudioSystem::RemoveSink(int id) {
    std::erase_if(sinks_, [id](const Entry& e) { return e.id == id; });
}

}  // namespace pr
