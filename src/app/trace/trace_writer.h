#pragma once
// TraceWriter: writes what a level does as JSON lines, one event each, with the frame number and
// the game time: objects switching on and off, button clicks, animation parameters and speeds,
// log messages with their level, sounds started, scene loads, the level's phases and progress
// bar, whether the level takes a gesture, each haptic pulse, and each gesture of the pointer
// judged by the gesture rule. Designers read it to see what a level did, and `--report` draws
// it.

#include <cstdio>
#include <filesystem>
#include <string>

#include "game/gesture_rule.h"
#include "game/level_phase.h"
#include "platform/core/ref.h"
#include "platform/core/trace.h"

namespace pr {
class GameObject;
class World;
}  // namespace pr

namespace pr::game {
class LevelResult;
}  // namespace pr::game

namespace pr::app {

class TraceWriter final : public TraceListener {
  public:
    TraceWriter() = default;
    ~TraceWriter() override;
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    // Opens (truncates) the file and starts listening to the world and its log.
    bool Open(World& world, const std::filesystem::path& file, std::string& error);
    void Close();
    // Closes the file; false with `error` set when any line of it, or the close, failed (a full
    // disk, say): the trace is then incomplete.
    bool Finish(std::string& error);
    // Whether a stop signal cut the trace short while its output (standard output, a pipe)
    // took nothing more.
    bool cutShort() const { return cutShort_; }

    void OnActiveChanged(const GameObject& object, bool active) override;
    void OnClick(const Button& button) override;
    void OnAnimator(const Animator& animator, const std::string& parameter,
                    const std::string& value) override;
    void OnSceneLoaded(int buildIndex) override;

    // Called once a frame after the frame's last hook, by a hidden object that Open adds: the
    // phase and progress lines of what changed, and the line of a gesture the frame ended.
    void AfterFrame();

  private:
    void WriteLevel();
    void WriteResult(const game::LevelResult& result);
    void WritePhase(game::LevelPhase phase);
    void WriteProgress(const game::LevelProgress& level);
    void WriteGesture(const game::Gesture& g);
    void WriteReady(bool ready);

    // `fields` is the JSON text of the event's own members, without braces.
    void Write(const std::string& fields);

    World* world_ = nullptr;
    int out_ = -1;
    std::filesystem::path file_;
    std::string fault_;  // why the first failed write failed; nothing is written after it
    bool cutShort_ = false;
    int sinkId_ = 0;
    int soundSinkId_ = 0;
    int hapticsListener_ = 0;
    Ref<GameObject> hook_;
    game::LevelWatch level_;
    game::GestureRule gestures_;
    bool clicked_ = false;  // a button took a click since the last frame's end
    bool wrotePhase_ = false;
    bool levelPending_ = false;      // a scene was loaded whose level has no line yet
    Ref<game::LevelResult> result_;  // the loaded level's
    bool wroteResult_ = false;
    game::LevelPhase phase_ = game::LevelPhase::None;
    float bar_ = 0;
    bool barShown_ = false;
    bool ready_ = false;
};

}  // namespace pr::app
