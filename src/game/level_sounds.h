#pragma once
// The level's sounds, made from a few lines of synthesis each when the level first starts in a
// world (no audio files), and the names the level plays them by.

#include <string_view>

namespace pr {
class AudioSystem;
}  // namespace pr

namespace pr::game {

namespace sounds {
inline constexpr std::string_view kClick = "click";      // a button
inline constexpr std::string_view kPull = "pull";        // each tap on the pipe on the bike
inline constexpr std::string_view kPop = "pop";          // the pipe comes off, with the dust
inline constexpr std::string_view kScrub = "scrub";      // loop: the brush strokes
inline constexpr std::string_view kBlade = "blade";      // loop: the knife cuts
inline constexpr std::string_view kTear = "tear";        // the cut coating peels off
inline constexpr std::string_view kSpray = "spray";      // loop: painting
inline constexpr std::string_view kChime = "chime";      // a step marker lights up
inline constexpr std::string_view kFanfare = "fanfare";  // the pipe is restored
inline constexpr std::string_view kStar = "star";        // an earned star of the result
}  // namespace sounds

// Adds every sound above to `audio`, unless it holds them already.
void AddLevelSounds(AudioSystem& audio);

// Playback pitch of pull tap `tap` (1 to 10): 1 at the first, rising to kTopPullPitch at the
// tenth, the one that pulls the pipe free.
inline constexpr float kTopPullPitch = 1.6f;
float PullPitch(int tap);

// Playback pitch of the chime of step `step` (1 to 5): each step a little higher.
float ChimePitch(int step);

}  // namespace pr::game
