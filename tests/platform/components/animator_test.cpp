// Animation controllers: clip events per pass and per speed, transitions on triggers, bools and
// exit time, key-framed tracks, and what the level code reads back.

#include "platform/components/animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fixtures/scene_world.h"

using namespace pr;
using pr::testing::SceneWorld;

namespace {

// Notes every event it receives as "name@frame".
class EventLog : public Component {
  public:
    // Kept in call order with repeats, so a test can check how often, in which order and in which
    // frame events fired. Tests that look at one step clear it first.
    std::vector<std::string> seen;
    void A() { Note("A"); }
    void B() { Note("B"); }
    void Start() { Note("start"); }
    // The note comes first, so the log shows the call even though the object is inactive when it
    // returns.
    void Hide() {
        Note("hide");
        gameObject().SetActive(false);
    }
    // The object is active again by the time the call returns, so activeSelf() alone cannot tell
    // the animator that it was restarted in the middle of a pass.
    void Blink() {
        Note("blink");
        gameObject().SetActive(false);
        gameObject().SetActive(true);
    }
    // Hands the animator a new controller, dropping the last owner of the one playing.
    void Swap() {
        Note("swap");
        auto next = std::make_shared<AnimatorController>();
        // The clip has no events and the state has its own name, so after a swap the log stays
        // still and currentStateName() shows which controller plays.
        next->states.push_back({"New", std::make_shared<AnimationClip>(), false, 1, {}});
        gameObject().GetComponent<Animator>()->controller = next;
    }

  private:
    void Note(const char* what) {
        seen.push_back(std::string(what) + "@" + std::to_string(world().clock().frameCount));
    }
};

// SetUp calls this before every test, but the type registry is shared by all of them, so the
// static flag lets the registration happen once per process. The names given here are what a clip
// event's "method" is matched against; a new handler must be added here to be callable from JSON.
void RegisterTestTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    pr::testing::SceneTypes()
        .Register<EventLog>("EventLog")
        .Method("A", &EventLog::A)
        .Method("B", &EventLog::B)
        .Method("Start", &EventLog::Start)
        .Method("Hide", &EventLog::Hide)
        .Method("Blink", &EventLog::Blink)
        .Method("Swap", &EventLog::Swap);
}

// One object "Thing" with an EventLog and an Animator playing `controller` (JSON text).
std::string SceneWith(const std::string& controller, const std::string& extraChildren = "") {
    // Both arguments are pasted in as raw JSON. An empty extraChildren leaves a valid empty array,
    // and several children need their own commas.
    return R"({"objects": [{"name": "Thing", "components": [
        {"type": "EventLog"}, {"type": "Animator", "controller": )" +
           controller + R"(}], "children": [)" + extraChildren + "]}]}";
}

// A controller with one state playing a clip of `length` with events at `times` (method A).
std::string OneClip(float length, const std::vector<float>& times, bool loop) {
    // std::to_string writes six decimals, so lengths and times below a millionth would turn into
    // 0. The test with a clip of 1e-30 s writes its JSON by hand for that reason.
    std::string events;
    for (float t : times)
        events += std::string(events.empty() ? "" : ",") + R"({"time": )" + std::to_string(t) +
                  R"(, "method": "A"})";
    return R"({"states": [{"name": "Only", "loop": )" + std::string(loop ? "true" : "false") +
           R"(, "clip": {"length": )" + std::to_string(length) + R"(, "events": [)" + events +
           "]}}]}";
}

// Googletest builds a new fixture for each test, so every test starts with an empty world. The two
// accessors look "Thing" up on each call and need it to exist, so they come after Load or after
// the object is made in code.
struct AnimatorTest : ::testing::Test {
    void SetUp() override { RegisterTestTypes(); }
    SceneWorld w;
    EventLog& log() { return w.Get<EventLog>("Thing"); }
    Animator& animator() { return w.Get<Animator>("Thing"); }
};

// --- events ----------------------------------------------------------------------------------

struct EventTiming {
    const char* what;
    float speed;
    float dt;
    float eventTime;
    // The number of the last frame run, with the load frame counted as 1, so 20 means 19 steps.
    int frames;
    std::vector<std::string> expected;
};

TEST_F(AnimatorTest, EventFiresOnceAtTheFrameThePlayHeadPassesIt) {
    // The load frame (frame 1) has dt 0: it enters the state and fires its time-0 events; frame
    // k then ends with the play head at (k - 1) x dt x speed.
    const std::vector<EventTiming> cases = {
        {"speed 1", 1, 0.1f, 0.5f, 20, {"A@6"}},
        {"speed 2", 2, 0.1f, 0.5f, 20, {"A@4"}},
        {"speed 0.5", 0.5f, 0.1f, 0.5f, 20, {"A@11"}},
        {"60 fps, event at the clip's end", 1, 1.0f / 60, 1.0f, 90, {"A@61"}},
        {"speed 0 holds the play head", 0, 0.1f, 0.5f, 20, {}},
        {"an event at 0 fires on entry, even at speed 0", 0, 0.1f, 0.0f, 20, {"A@1"}},
        {"a long frame passes the event once", 1, 5.0f, 0.5f, 3, {"A@2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SceneWorld local;
        local.Load(SceneWith(OneClip(1, {c.eventTime}, false)), 0);
        // The speed can be set this late because the load frame ran with dt 0 and has not moved
        // the play head.
        local.Get<Animator>("Thing").speed = c.speed;
        for (int f = 2; f <= c.frames; ++f) local.Step(c.dt);
        EXPECT_EQ(local.Get<EventLog>("Thing").seen, c.expected);
    }
}

// The eight calls are the entry's time 0, then 0.25 and 0.75 in the first pass, all three events
// in the second, and 0 and 0.25 in the third, which stops at 0.6.
TEST_F(AnimatorTest, LoopingClipFiresEveryPassIncludingSeveralInOneLongFrame) {
    w.Load(SceneWith(OneClip(1, {0, 0.25f, 0.75f}, true)), 2.6f);
    // Entry fires time 0; then the play head runs over 2.6 passes in the same frame.
    EXPECT_EQ(log().seen,
              (std::vector<std::string>{"A@1", "A@1", "A@1", "A@1", "A@1", "A@1", "A@1", "A@1"}));
    EXPECT_NEAR(animator().normalizedTime(), 2.6f, 1e-4);
    log().seen.clear();
    w.Step(0.2f);  // 2.6 -> 2.8: the event at 0.75 of the third pass
    EXPECT_EQ(log().seen, (std::vector<std::string>{"A@2"}));
    w.Step(0.2f);  // 2.8 -> 3.0: the fourth pass's time 0
    // The log was not cleared between the two steps, so the earlier entry is still in front.
    EXPECT_EQ(log().seen, (std::vector<std::string>{"A@2", "A@3"}));
}

// More passes in one update than an integer holds: the last ones are played, a bounded number,
// and the arithmetic stays in range (a pass count once overflowed its integer).
TEST_F(AnimatorTest, ATinyLoopAtAHugeSpeedPlaysItsLastPassesOnly) {
    w.Load(SceneWith(R"({"states": [{"name": "Only", "loop": true, "clip": {"length": 1e-30,
        "events": [{"time": 0, "method": "A"}]}}]})"));
    // Near the top of the float range: a step of 0.1 s covers 3e37 s of a 1e-30 s clip, about 3e67
    // passes, which neither a 64-bit integer nor a float can hold.
    animator().speed = 3e38f;
    for (int f = 0; f < 3; ++f) {
        log().seen.clear();
        w.Step(0.1f);
        EXPECT_GE(log().seen.size(), 1u);
        // The clip has one event per pass, so the number of calls shows how many passes were
        // played.
        EXPECT_LE(log().seen.size(), 1001u);
    }
    EXPECT_TRUE(std::isfinite(animator().normalizedTime()));
}

// This "Thing" has no EventLog, so nothing can receive the call. The problem is reported twice: as
// a warning when the scene loads and as an error when the event fires.
TEST_F(AnimatorTest, EventWithoutReceiverIsALoggedError) {
    w.Load(R"({"objects": [{"name": "Thing", "components": [{"type": "Animator", "controller":
        {"states": [{"name": "S", "clip": {"length": 1, "events": [{"time": 0, "method": "Nobody"}]}}]}}]}]})");
    ASSERT_EQ(w.errors.size(), 1u);
    EXPECT_NE(w.errors[0].find("Nobody"), std::string::npos);
    EXPECT_NE(w.errors[0].find("Thing"), std::string::npos);
    // The scene said so when it loaded, too.
    ASSERT_EQ(w.warnings.size(), 1u);
    EXPECT_NE(w.warnings[0].find("calls Nobody, which no component of \"Thing\" offers"),
              std::string::npos)
        << w.warnings[0];
}

TEST_F(AnimatorTest, EventThatDeactivatesItsObjectStopsTheRestOfThePass) {
    w.Load(SceneWith(R"({"states": [{"name": "S", "clip": {"length": 1, "events": [
        {"time": 0.1, "method": "Hide"}, {"time": 0.2, "method": "A"}]}}]})"),
           0);
    // One step carries the play head over both events, so A would be called in the same update if
    // the pass went on after Hide.
    w.Step(0.5f);
    EXPECT_EQ(log().seen, (std::vector<std::string>{"hide@2"}));
    EXPECT_FALSE(w.Get("Thing").activeSelf());
}

// Both methods pull the running clip away from under the loop that is firing its events. The event
// at 0.2 lies within the same step and must not follow, whether the object was restarted or the
// controller it came from is gone.
TEST_F(AnimatorTest, EventThatRestartsOrReplacesTheControllerEndsThePass) {
    for (const char* method : {"Blink", "Swap"}) {
        SCOPED_TRACE(method);
        SceneWorld local;
        local.Load(
            SceneWith(std::string(R"({"states": [{"name": "S", "clip": {"length": 1, "events": [
            {"time": 0.1, "method": ")") +
                      method + R"("}, {"time": 0.2, "method": "A"}]}}]})"),
            0);
        local.Step(0.5f);
        const std::string first =
            std::string(method == std::string("Swap") ? "swap" : "blink") + "@2";
        EXPECT_EQ(local.Get<EventLog>("Thing").seen, (std::vector<std::string>{first}));
        // After Blink this update plays from 0, passes 0.1 and blinks again: two entries, and no
        // current state until the next update enters one. After Swap it enters "New", which has no
        // events, so the log stays at one.
        local.Step(0.5f);
        // Blink: the fresh start plays the clip from 0 again; Swap: the new controller plays.
        EXPECT_EQ(local.Get<Animator>("Thing").currentStateName(),
                  method == std::string("Swap") ? "New" : "");
        EXPECT_EQ(local.Get<EventLog>("Thing").seen.size(),
                  method == std::string("Swap") ? 1u : 2u);
    }
}

// --- transitions -----------------------------------------------------------------------------

const char* kTriggerChain = R"({
    "parameters": [{"name": "Go", "type": "trigger"}],
    "states": [
      {"name": "A", "clip": {"length": 1}, "loop": true,
       "transitions": [{"to": "B", "conditions": [{"trigger": "Go"}]}]},
      {"name": "B", "clip": {"length": 1, "events": [{"time": 0, "method": "B"}]}, "loop": true,
       "transitions": [{"to": "C", "conditions": [{"trigger": "Go"}]}]},
      {"name": "C", "clip": {"length": 1}, "loop": true}
    ]})";

// A and B both leave on the same trigger, so a trigger that outlived its transition would carry
// the animator on to C. The extra step after reaching B is there to catch that.
TEST_F(AnimatorTest, TriggerIsConsumedByTheOneTransitionThatUsesIt) {
    w.Load(SceneWith(kTriggerChain));
    animator().SetTrigger("Go");
    EXPECT_TRUE(animator().GetBool("Go"));
    w.Step();
    EXPECT_EQ(animator().currentStateName(), "B");
    EXPECT_FALSE(animator().GetBool("Go"));
    EXPECT_EQ(log().seen, (std::vector<std::string>{"B@2"}));  // entry event, once
    w.Step();
    EXPECT_EQ(animator().currentStateName(), "B");
    animator().SetTrigger("Go");
    w.Step();
    EXPECT_EQ(animator().currentStateName(), "C");
}

TEST_F(AnimatorTest, TriggerThatNoTransitionUsesStaysSet) {
    w.Load(SceneWith(kTriggerChain));
    w.Step();
    // C has no transitions, so once the next step has entered it nothing can use up the trigger.
    animator().Play("C");
    w.Step();
    animator().SetTrigger("Go");
    w.Step();
    w.Step();
    EXPECT_EQ(animator().currentStateName(), "C");
    EXPECT_TRUE(animator().GetBool("Go"));
}

TEST_F(AnimatorTest, BoolStaysSetAcrossTransitions) {
    w.Load(SceneWith(R"({
        "parameters": [{"name": "On", "type": "bool"}],
        "states": [
          {"name": "Off", "clip": {"length": 1}, "loop": true,
           "transitions": [{"to": "On", "conditions": [{"if": "On"}]}]},
          {"name": "On", "clip": {"length": 1}, "loop": true,
           "transitions": [{"to": "Off", "conditions": [{"ifNot": "On"}]}]}
        ]})"));
    animator().SetBool("On", true);
    // Several steps, since a bool cleared by the transition to "On" would send the state back to
    // "Off" on a later one.
    for (int i = 0; i < 5; ++i) w.Step();
    EXPECT_EQ(animator().currentStateName(), "On");
    EXPECT_TRUE(animator().GetBool("On"));
    animator().SetBool("On", false);
    w.Step();
    EXPECT_EQ(animator().currentStateName(), "Off");
}

// A transition without an exit time depends on its conditions only, so it must be checked in every
// update, also when the play head stands still.
TEST_F(AnimatorTest, ConditionTransitionIsTakenAtSpeedZero) {
    w.Load(SceneWith(kTriggerChain));
    animator().speed = 0;
    w.Step();
    animator().SetTrigger("Go");
    w.Step();
    EXPECT_EQ(animator().currentStateName(), "B");
    EXPECT_EQ(animator().normalizedTime(), 0);
}

struct ExitCase {
    const char* what;
    bool loop;
    // Counted in passes of the clip, not seconds: 0.5 is half-way and 2 is the end of the second
    // pass.
    float exitTime;
    int setGoAtFrame;  // 0: the transition has no condition
    int expectedFrame;
};

// With Go set at frame 8 the play head has reached 0.7, past the exit time of 0.5. A clip that
// holds leaves at once; a loop waits until the head reaches 1.5, which is frame 16.
TEST_F(AnimatorTest, ExitTimeTransitions) {
    // Frames of 0.1 s over a 1 s clip; the load frame has dt 0 and is frame 1.
    const std::vector<ExitCase> cases = {
        {"at the end of a clip", false, 1, 0, 11},
        {"half-way", false, 0.5f, 0, 6},
        {"condition set after the exit time of a clip that holds", false, 0.5f, 8, 8},
        {"loop: the next time the play head reaches it", true, 0.5f, 8, 16},
        {"loop: after two passes", true, 2, 0, 21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SceneWorld local;
        // For 0 the conditions are left out altogether, and the loop below starts at frame 2, so
        // it never sets Go for such a case.
        const std::string cond = c.setGoAtFrame ? R"("conditions": [{"if": "Go"}],)" : "";
        local.Load(SceneWith(R"({"parameters": [{"name": "Go", "type": "bool"}], "states": [
            {"name": "A", "loop": )" +
                             std::string(c.loop ? "true" : "false") +
                             R"(, "clip": {"length": 1},
             "transitions": [{"to": "B", )" +
                             cond + R"("exitTime": )" + std::to_string(c.exitTime) + R"(}]},
            {"name": "B", "clip": {"length": 1, "events": [{"time": 0, "method": "B"}]}}]})"),
                   0);
        Animator& a = local.Get<Animator>("Thing");
        for (int frame = 2; frame <= 30; ++frame) {
            if (frame == c.setGoAtFrame) a.SetBool("Go", true);
            local.Step(0.1f);
        }
        EXPECT_EQ(a.currentStateName(), "B");
        // B's event at time 0 stamps the frame of entry; the state's name after 30 frames would
        // show only that the change happened at some point.
        EXPECT_EQ(local.Get<EventLog>("Thing").seen,
                  (std::vector<std::string>{"B@" + std::to_string(c.expectedFrame)}));
    }
}

TEST_F(AnimatorTest, DefaultStateAndPlay) {
    w.Load(SceneWith(R"({"defaultState": "B", "states": [
        {"name": "A", "clip": {"length": 2}},
        {"name": "B", "clip": {"length": 4}}]})"),
           0.5f);
    EXPECT_EQ(animator().currentStateName(), "B");
    EXPECT_FLOAT_EQ(animator().currentClipLength(), 4);
    // The load frame's 0.5 s of a 4 s clip.
    EXPECT_FLOAT_EQ(animator().normalizedTime(), 0.125f);
    // The second argument is a fraction of the clip, not seconds: the state starts half-way
    // through A's 2 s, and the next step of 0.5 s adds 0.25, giving 0.75.
    animator().Play("A", 0.5f);
    EXPECT_EQ(animator().currentStateName(), "B");  // entered at the next update
    w.Step(0.5f);
    EXPECT_EQ(animator().currentStateName(), "A");
    EXPECT_FLOAT_EQ(animator().normalizedTime(), 0.75f);
    animator().Play("Missing");
    EXPECT_EQ(w.warnings.size(), 1u);
}

// Six seconds over a 2 s clip that does not loop still read as 3, so code can tell how long ago
// the clip ended.
TEST_F(AnimatorTest, NormalizedTimeKeepsCountingPastTheEndOfAClip) {
    w.Load(SceneWith(OneClip(2, {}, false)), 0);
    for (int i = 0; i < 6; ++i) w.Step(1);
    EXPECT_FLOAT_EQ(animator().normalizedTime(), 3);
    EXPECT_FLOAT_EQ(animator().currentClipLength(), 2);
}

TEST_F(AnimatorTest, UnknownParameterIsAWarningAndChangesNothing) {
    w.Load(SceneWith(kTriggerChain));
    animator().SetBool("Typo", true);
    EXPECT_FALSE(animator().GetBool("Typo"));
    // One warning for the SetBool and the GetBool together.
    EXPECT_EQ(w.warnings.size(), 1u);
}

TEST_F(AnimatorTest, ReenablingStartsAfreshAtTheDefaultState) {
    w.Load(SceneWith(kTriggerChain));
    animator().SetTrigger("Go");
    w.Step();
    ASSERT_EQ(animator().currentStateName(), "B");
    w.Get("Thing").SetActive(false);
    w.Step();
    w.Get("Thing").SetActive(true);
    // Go was used up by the move to B, so nothing takes the fresh start out of A again in this
    // step.
    w.Step();
    EXPECT_EQ(animator().currentStateName(), "A");
}

// --- tracks ----------------------------------------------------------------------------------

TEST_F(AnimatorTest, TracksMoveTheObjectAndSwitchAChild) {
    // Paths are relative to the animator's object, and a track without one moves that object
    // itself. The load frame already samples the tracks at 0.25: 2 x 0.25 = 0.5 for the position
    // and 90 x 0.25 = 22.5 degrees for the blade.
    w.Load(SceneWith(R"({"states": [{"name": "S", "clip": {"length": 1, "tracks": [
          {"property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 2, 0]}]},
          {"property": "scale", "keys": [{"time": 0.5, "value": [2, 2, 2]}]},
          {"path": "Blade/Tip", "property": "active", "keys": [{"time": 0, "value": true}, {"time": 0.5, "value": false}]},
          {"path": "Blade", "property": "euler", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 90, 0]}]}
        ]}}]})",
                     R"({"name": "Blade", "children": [{"name": "Tip"}]})"),
           0.25f);
    GameObject& thing = w.Get("Thing");
    GameObject& tip = w.Get("Thing/Blade/Tip");
    EXPECT_NEAR(thing.transform().localPosition().y, 0.5f, 1e-5);
    EXPECT_NEAR(thing.transform().localScale().x, 2, 1e-5);  // before its only key: that key
    EXPECT_TRUE(tip.activeSelf());
    EXPECT_NEAR(w.Get("Thing/Blade").transform().localEulerAngles().y, 22.5f, 1e-3);
    w.Step(0.5f);
    EXPECT_NEAR(thing.transform().localPosition().y, 1.5f, 1e-5);
    // An active track switches at its key and is not blended: at 0.75 the key at 0.5 decides.
    EXPECT_FALSE(tip.activeSelf());
    w.Step(1);  // past the end: the last keys hold
    EXPECT_NEAR(thing.transform().localPosition().y, 2, 1e-5);
}

TEST_F(AnimatorTest, CodeBuiltControllerAndDestroyedAnimatorsAreSkipped) {
    auto controller = std::make_shared<AnimatorController>();
    auto clip = std::make_shared<AnimationClip>();
    clip->length = 1;
    clip->events.push_back({0.5f, "A"});
    controller->states.push_back({"S", clip, true, 1, {}});
    GameObject& a = w.world->CreateObject("Thing");
    a.AddComponent(*pr::testing::SceneTypes().Find("EventLog"));  // with its bindable methods
    a.AddComponent<Animator>().controller = controller;
    GameObject& b = w.world->CreateObject("Other");
    b.AddComponent<Animator>().controller = controller;
    // Destroyed before the first step, while the other animator still shares the controller and
    // its clip.
    w.world->Destroy(b);
    // Ten steps of 0.25 s end exactly on 2.5, as 0.25 has no rounding error in binary, so the
    // third event falls in the last step.
    for (int i = 0; i < 10; ++i) w.Step(0.25f);
    EXPECT_EQ(log().seen.size(), 3u);  // 0.5, 1.5, 2.5
    EXPECT_TRUE(w.errors.empty());
    // The world's list of enabled animators must have let go of the destroyed one, or a later
    // update would reach it.
    EXPECT_TRUE(w.world->PerWorld<AnimatorList>().enabled.size() == 1u);
}

}  // namespace
