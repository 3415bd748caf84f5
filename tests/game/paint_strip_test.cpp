// The button-driven controller on objects built in code: the pull's timeline (the tenth tap acted
// on by the next frame, the cleaning moves one frame later), the start values of the tap count,
// and buttons and keys that repeat their actions every time.

#include "game/paint_strip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "fixtures/game_stack.h"
#include "fixtures/test_world.h"
#include "platform/components/renderers.h"
#include "platform/core/log.h"
#include "platform/world/world.h"

namespace pr::game {
namespace {

constexpr float kDt = 1.0f / 60;

class PaintStripTest : public ::testing::Test {
  protected:
    void SetUp() override {
        logs.reset();  // called again by table tests: the old capture goes before its world
        world = std::make_unique<World>(pr::testing::QuietWorldSettings("paint_strip_test"));
        pr::testing::RegisterWholeGame(world->types());
        logs = std::make_unique<LogCapture>(world->log());
        p = &world->CreateObject("controller").AddComponent<PaintStrip>();
        for (Ref<GameObject>* f :
             {&p->strippedobject, &p->animatedOBJ, &p->blendOBJ,     &p->finish,
              &p->uiTools,        &p->buttonClean, &p->buttonStart,  &p->arrowDown,
              &p->arrowDownBrush, &p->touchHand,   &p->step1,        &p->step2,
              &p->step3,          &p->step4,       &p->step5,        &p->completed,
              &p->camerasParent,  &p->pipeBike,    &p->dustPoof,     &p->knifeobj,
              &p->brushobj,       &p->pipePaint,   &p->pipeFullPaint})
            *f = world->CreateObject("object");
        for (GameObject* o : {&*p->finish, &*p->step1, &*p->step2, &*p->step3, &*p->step4,
                              &*p->step5, &*p->dustPoof, &*p->knifeobj, &*p->brushobj,
                              &*p->strippedobject, &*p->animatedOBJ, &*p->pipeFullPaint})
            o->SetActive(false);
        p->anim1 = world->CreateObject("anim1").AddComponent<Animator>();
        p->anim2 = world->CreateObject("anim2").AddComponent<Animator>();
        p->animKnife = world->CreateObject("knife").AddComponent<Animator>();
        p->animBrush = world->CreateObject("brush").AddComponent<Animator>();
        p->btnToolsRip = world->CreateObject("rip").AddComponent<Button>();
        p->btnToolKnife = world->CreateObject("cut").AddComponent<Button>();
        p->vol = world->CreateObject("volume").AddComponent<PostProcessVolume>();
        p->vol->focusDistance = 10;
    }
    void TearDown() override {
        logs.reset();
        world.reset();
    }
    void Frame() { world->Step(kDt); }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s / kDt + 0.5f); ++i) Frame();
    }
    void Press() {
        world->input().SetButton(0, true);
        Frame();
    }
    void Release() {
        world->input().SetButton(0, false);
        Frame();
    }
    void Tap() {
        Press();
        Release();
    }
    void Key(pr::Key k) {
        world->input().SetKey(k, true);
        Frame();
        world->input().SetKey(k, false);
        Frame();
    }
    float RockX() const {
        float x = p->pipeBike->transform().localEulerAngles().x;
        return x > 180 ? x - 360 : x;
    }

    std::unique_ptr<World> world;
    std::unique_ptr<LogCapture> logs;
    PaintStrip* p = nullptr;
};

TEST_F(PaintStripTest, TapsRockThePipeAndTheTenthPullsItOnTheNextFrame) {
    p->buttonClean->SetActive(false);
    Frame();
    p->PullBut();
    EXPECT_FALSE(p->buttonStart->activeSelf());
    for (int tap = 1; tap <= 9; ++tap) {
        Tap();
        Seconds(0.2f);
        EXPECT_NEAR(RockX(), tap % 2 ? -10.0f : 0.0f, 0.01f) << "tap " << tap;
    }
    const Vector3 bike = p->pipeBike->transform().position();
    Press();  // the tenth: counted and rocked, not yet acted on
    EXPECT_EQ(p->clickCount, 10);
    EXPECT_FALSE(p->step4->activeSelf());
    EXPECT_TRUE(p->isPulling());
    Frame();  // the pull completes
    EXPECT_EQ(p->clickCount, 11);
    EXPECT_TRUE(p->step4->activeSelf());
    EXPECT_TRUE(p->dustPoof->activeSelf());
    EXPECT_FALSE(p->isPulling());
    Frame();  // the cleaning moves start here: t = 0
    Seconds(0.95f);
    EXPECT_EQ(p->vol->focusDistance, 10);
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(p->vol->focusDistance, 0.63f);
    Seconds(0.4f);
    EXPECT_FALSE(p->buttonClean->activeSelf()) << "activated before the turn ends";
    Seconds(0.1f);
    EXPECT_TRUE(p->buttonClean->activeSelf());
    EXPECT_FALSE(p->knifeobj->activeSelf());
    Seconds(0.5f);
    EXPECT_TRUE(p->knifeobj->activeSelf());
    EXPECT_TRUE(p->brushobj->activeSelf());
    EXPECT_NEAR(p->pipeBike->transform().position().z, bike.z - 2, 0.01f);
    EXPECT_NEAR(RockX(), 0.0f, 0.01f);  // the tenth tap's rock undid the ninth's
    Tap();
    EXPECT_EQ(p->clickCount, 11) << "taps after the pull count nothing";
}

TEST_F(PaintStripTest, TheClickOnThePullButtonIsNotATap) {
    Frame();
    Press();
    p->PullBut();  // as the release over the button would
    Release();
    EXPECT_EQ(p->clickCount, 0);
    Tap();
    EXPECT_EQ(p->clickCount, 1);
}

TEST_F(PaintStripTest, TheStartValueOfTheCountDecidesWhenThePullEnds) {
    struct Case {
        float start;
        int taps;
        bool completes;
        bool rocks;
    };
    const Case cases[] = {
        {4, 6, true, true},
        {10, 0, true, false},  // on the first frame, before any button
        {11, 10, false, true},
        {4.5f, 10, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        TearDown();
        SetUp();
        p->clickCount = c.start;
        Frame();
        if (c.taps > 0) p->PullBut();
        float largestRock = 0;
        for (int i = 0; i < c.taps; ++i) {
            Tap();
            Seconds(0.2f);
            largestRock = std::max(largestRock, std::fabs(RockX()));
        }
        Frame();
        EXPECT_EQ(p->step4->activeSelf(), c.completes);
        EXPECT_EQ(largestRock > 5, c.rocks);
    }
}

TEST_F(PaintStripTest, ButtonsRepeatTheirMovesAndToolButtonsLockThemselves) {
    Frame();
    const Vector3 tools = p->uiTools->transform().position();
    const Vector3 clean = p->buttonClean->transform().position();
    p->StartBut();
    Seconds(0.4f);
    p->StartBut();
    Seconds(0.4f);
    EXPECT_NEAR(p->uiTools->transform().position().y, tools.y + 600, 0.01f);
    EXPECT_NEAR(p->buttonClean->transform().position().y, clean.y - 1200, 0.01f);
    p->BrushBut();
    EXPECT_TRUE(logs->Contains("brush button pressed"));
    EXPECT_TRUE(p->animBrush->GetBool("Start"));
    EXPECT_FALSE(p->btnToolsRip->interactable);
    Seconds(0.4f);
    p->KnifeBut();
    EXPECT_TRUE(p->animKnife->GetBool("Start"));
    EXPECT_FALSE(p->btnToolKnife->interactable);
    Seconds(0.4f);
    EXPECT_NEAR(p->uiTools->transform().position().y, tools.y, 0.01f);
    Seconds(0.4f);
}

TEST_F(PaintStripTest, KeypadFiveTwiceArmsTheSlowMoveTwice) {
    Frame();
    Key(Key::Keypad5);
    Seconds(0.1f);
    Key(Key::Keypad5);
    EXPECT_TRUE(p->anim2->GetBool("Strip"));
    EXPECT_TRUE(p->strippedobject->activeSelf());
    EXPECT_TRUE(p->animatedOBJ->activeSelf());
    EXPECT_FALSE(p->blendOBJ->activeSelf());
    EXPECT_TRUE(p->step2->activeSelf());
    Seconds(1.0f);
    size_t stripping = 0;
    for (const LogEntry& e : logs->entries()) stripping += e.text == "Camera Stripping";
    EXPECT_EQ(stripping, 2u);
    EXPECT_EQ(std::count_if(logs->entries().begin(), logs->entries().end(),
                            [](const LogEntry& e) { return e.text == "Camera Not Stripping"; }),
              2);
}

TEST_F(PaintStripTest, KeysSetTheirParametersAndShowTheirObjects) {
    Frame();
    Key(Key::Keypad2);
    EXPECT_TRUE(p->anim1->GetBool("start"));
    Key(Key::Keypad1);
    EXPECT_TRUE(p->animBrush->GetBool("Paint"));
    Key(Key::Keypad4);
    EXPECT_TRUE(p->animKnife->GetBool("Cut"));
    Key(Key::Keypad0);
    EXPECT_TRUE(p->animBrush->GetBool("StopPaint"));
    EXPECT_TRUE(p->step1->activeSelf());
    Key(Key::Keypad7);
    EXPECT_TRUE(p->finish->activeSelf());
    EXPECT_TRUE(p->step3->activeSelf());
    p->step3->SetActive(false);
    Key(Key::Keypad6);
    EXPECT_TRUE(p->step3->activeSelf());
    Seconds(1.4f);
    EXPECT_FALSE(p->animBrush->GetBool("paintNew"));
    Seconds(0.2f);
    EXPECT_TRUE(p->animBrush->GetBool("paintNew"));
}

TEST_F(PaintStripTest, HoldingPActsOnEveryHeldFrame) {
    Frame();
    p->strippedobject->SetActive(true);
    world->input().SetKey(Key::P, true);
    for (int i = 0; i < 10; ++i) {
        Frame();
        EXPECT_FALSE(p->strippedobject->activeSelf());
        EXPECT_FALSE(p->pipePaint->activeSelf());
        EXPECT_TRUE(p->pipeFullPaint->activeSelf());
        EXPECT_TRUE(p->finish->activeSelf());
        EXPECT_TRUE(p->step5->activeSelf());
        p->strippedobject->SetActive(true);  // shown again: the next held frame hides it
    }
    world->input().SetKey(Key::P, false);
    Frame();
    EXPECT_TRUE(p->strippedobject->activeSelf());
}

TEST_F(PaintStripTest, WithoutDepthOfFieldTheFocusChangeDoesNothing) {
    p->vol->depthOfField = false;
    p->clickCount = 10;
    Frame();
    Frame();
    Seconds(1.2f);
    EXPECT_EQ(p->vol->focusDistance, 10);
    EXPECT_EQ(logs->Count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace pr::game
