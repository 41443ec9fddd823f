/*
 * Drives an Animator by triggers, direct Play calls and JSON descriptions, then checks its state,
 * its clock, the animated child and the events a probe received. Time moves in two ways: Frames
 * and Seconds step the whole runtime, while Advance moves the one animator by an exact amount,
 * which suits checks at the edges of a clip. Log lines are captured for the whole test, so set-up
 * must stay silent for the warning counts to hold.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AnimTest.hpp"
#include "engine/anim/AnimationEventReceiver.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/render/SpriteRenderer.hpp"

using engine::AnimationClip;
using engine::Animator;
using engine::AnimProperty;
using engine::Ease;
using engine::GameObject;
using engine::Vec3;

namespace {

// Records the animation events it takes; `react` runs inside the event.
class EventProbe : public engine::Component, public engine::AnimationEventReceiver {
 public:
  std::vector<std::string> received;
  std::function<void()> react;
  bool OnAnimationEvent(std::string_view function) override {
    // Other names are declined and not recorded, so the size of `received` counts this one event.
    if (function != "PlaySoundFromAnimation") return false;
    received.emplace_back(function);
    // A copy: the reaction may destroy this component, and with it `react`.
    if (auto reaction = react) reaction();
    return true;
  }
};

// A bubble that pops up on a trigger and then idles: "Show" scales the child
// "Bubble" from 0 through 1.2 to 1 in 0.5 s and fires its event at 0.2 s.
class AnimatorTest : public test::AnimTest {
 protected:
  void SetUp() override {
    go = GameObject::Create("Bubble Root");
    child = GameObject::Create("Bubble", go->transform());
    probe = go->AddComponent<EventProbe>();
    animator = go->AddComponent<Animator>();

    auto show = std::make_shared<AnimationClip>("Show");
    show->AddTrack("Bubble", AnimProperty::Scale)
        .Key(0, Vec3{0, 0, 1})
        .Key(0.3f, Vec3{1.2f, 1.2f, 1}, Ease::OutQuad)
        .Key(0.5f, Vec3{1, 1, 1});
    show->AddEvent(0.2f, "PlaySoundFromAnimation");
    auto idle = std::make_shared<AnimationClip>("Idle", true);
    // The rotation returns to 0 at 2 s, so the loop joins without a jump.
    idle->AddTrack("Bubble", AnimProperty::Rotation).Key(0, 0).Key(1, 10).Key(2, 0);
    // The second argument is the state to enter when Show ends. It can name Idle before Idle has
    // been added.
    animator->AddState(show, "Idle");
    animator->AddState(idle);
    animator->BindTrigger("ShowBubble", "Show");
  }
  Vec3 BubbleScale() const { return child->transform()->localScale(); }

  GameObject* go = nullptr;
  GameObject* child = nullptr;
  EventProbe* probe = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, UnknownTriggerWarnsOncePerCallAndChangesNothing) {
  animator->Play("Idle");
  Frames(10);
  // Idle has to be some way in already; otherwise a restart could not be told from carrying on.
  const float timeBefore = animator->stateTime();
  const std::size_t linesBefore = log.lines.size();

  animator->SetTrigger("ShowBubbel");
  // The name is checked inside SetTrigger, before a frame runs, and a repeated mistake is reported
  // again.
  ASSERT_EQ(log.lines.size(), linesBefore + 1);
  EXPECT_EQ(log.lines.back().level, engine::LogLevel::Warning);
  EXPECT_NE(log.lines.back().text.find("ShowBubbel"), std::string::npos);
  EXPECT_NE(log.lines.back().text.find("Bubble Root"), std::string::npos);
  animator->SetTrigger("ShowBubbel");
  EXPECT_EQ(log.lines.size(), linesBefore + 2);

  Frames(1);
  EXPECT_EQ(animator->currentState(), "Idle");
  EXPECT_GT(animator->stateTime(), timeBefore);  // Idle carried on, not restarted
  EXPECT_EQ(log.lines.size(), linesBefore + 2);
  EXPECT_TRUE(probe->received.empty());
}

TEST_F(AnimatorTest, TriggerPlaysItsClipToTheEndAndFiresItsEventOnce) {
  animator->SetTrigger("ShowBubble");
  Frames(1);
  EXPECT_EQ(animator->currentState(), "Show");
  EXPECT_TRUE(animator->isPlaying());
  // With the frame above this is seven frames, about 0.117 s: short of the event at 0.2 s and
  // still on the rise from 0 to 1.2.
  Seconds(0.1f);
  EXPECT_TRUE(probe->received.empty());  // the event waits for 0.2 s
  EXPECT_GT(BubbleScale().x, 0.0f);
  EXPECT_LT(BubbleScale().x, 1.2f);

  // Now 34 frames or about 0.57 s have run, past the 0.5 s end of Show. Idle turns the child but
  // leaves its scale alone, so the 1 from Show's last key remains.
  Seconds(0.45f);
  EXPECT_EQ(probe->received.size(), 1u);
  EXPECT_TRUE(engine::NearlyEqual(BubbleScale(), Vec3{1, 1, 1}));
  EXPECT_EQ(animator->currentState(), "Idle");  // "on finished" went on to Idle

  Seconds(3);
  EXPECT_EQ(probe->received.size(), 1u);
  EXPECT_EQ(Warnings(), 0);
}

TEST_F(AnimatorTest, ResetTriggerInTheSameFrameCancelsIt) {
  animator->Play("Idle");
  animator->SetTrigger("ShowBubble");
  // A trigger waits for the next update instead of switching state at once, and that wait is what
  // makes it possible to withdraw it.
  animator->ResetTrigger("ShowBubble");
  Frames(30);
  EXPECT_EQ(animator->currentState(), "Idle");
  EXPECT_TRUE(probe->received.empty());
}

TEST_F(AnimatorTest, TimeLeftAtTheEndOfAStateRunsInTheNext) {
  animator->Play("Show");
  // Show uses 0.5 s of the step and the other 0.2 s goes to Idle, which turns 10 in its first
  // second and so stands at 2.
  animator->Advance(0.7f);
  EXPECT_EQ(animator->currentState(), "Idle");
  EXPECT_NEAR(animator->stateTime(), 0.2f, 1e-5f);
  EXPECT_NEAR(child->transform()->localRotation(), 2.0f, 1e-4f);  // Idle at 0.2 s
  EXPECT_EQ(probe->received.size(), 1u);
}

TEST_F(AnimatorTest, SpeedScalesTheClock) {
  animator->SetSpeed(2);
  animator->Play("Show");
  // This rounds to 16 frames, about 0.267 s, which double speed turns into 0.533 s of clip time.
  Seconds(0.27f);
  EXPECT_EQ(animator->currentState(), "Idle");  // a 0.5 s clip ran in about 0.25 s
  EXPECT_EQ(probe->received.size(), 1u);
}

TEST_F(AnimatorTest, LoopingEventsFireOncePerLoop) {
  auto ping = std::make_shared<AnimationClip>("Ping", true);
  ping->AddTrack("", AnimProperty::PositionX).Key(0, 0).Key(0.5f, 1);
  // An event at time 0 lies on the seam of the loop, where the end of one pass meets the start of
  // the next. It must fire on the very first step and then once for each wrap.
  ping->AddEvent(0, "PlaySoundFromAnimation");
  animator->AddState(ping);
  animator->Play("Ping");
  // Steps that straddle the loop end fire the next loop's event as well.
  for (float step : {0.3f, 0.3f, 0.3f, 0.3f}) animator->Advance(step);
  // The steps add up to 1.2 s over a 0.5 s loop: two wraps with 0.2 s left over.
  EXPECT_EQ(probe->received.size(), 3u);  // at 0, 0.5 and 1.0
  EXPECT_NEAR(animator->stateTime(), 0.2f, 1e-5f);
}

TEST_F(AnimatorTest, EventHandlersMaySwitchStateOrDestroyTheObject) {
  probe->react = [this] { animator->Play("Idle"); };
  animator->Play("Show");
  // The step crosses the event at 0.2 s with 0.05 s still to go. The handler calls Play from
  // inside Advance, and the rest of the step is dropped, so Idle stands at 0 and not at 0.05.
  animator->Advance(0.25f);
  EXPECT_EQ(animator->currentState(), "Idle");
  EXPECT_NEAR(animator->stateTime(), 0.0f, 1e-6f);  // the old step did not run on into Idle

  // The Ref tests false once its object is destroyed, so it can still be asked after the step,
  // when `go`, `probe` and `animator` must no longer be used.
  engine::Ref<GameObject> handle(go);
  probe->react = [this] { engine::Object::DestroyImmediate(go); };
  animator->Play("Show");
  animator->Advance(0.25f);  // must not touch the destroyed animator (ASan)
  EXPECT_FALSE(handle);
}

TEST_F(AnimatorTest, EventWithoutReceiverWarnsOnceByName) {
  auto clip = std::make_shared<AnimationClip>("Chime", true);
  clip->AddEvent(0.1f, "Nobody");
  // Makes the loop longer than the event's own 0.1 s. The six steps of 0.5 s below then pass the
  // event six times, yet one warning is expected.
  clip->SetLength(0.5f);
  animator->AddState(clip);
  animator->Play("Chime");
  for (int i = 0; i < 6; ++i) animator->Advance(0.5f);
  EXPECT_EQ(Warnings(), 1);
  EXPECT_TRUE(log.Contains("Nobody"));
}

TEST_F(AnimatorTest, EnablingStartsTheDefaultStateAndDisablingDropsTriggers) {
  animator->SetDefaultState("Idle");
  // The component was enabled back in SetUp, before it had a default state, so it takes an off and
  // on cycle to start one.
  go->SetActive(false);
  go->SetActive(true);
  Frames(1);
  EXPECT_EQ(animator->currentState(), "Idle");

  animator->SetTrigger("ShowBubble");
  // The trigger is still pending here. Were it kept across the disabling, the next frame would
  // enter Show.
  animator->SetEnabled(false);
  animator->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorTest, ColourTracksTintTheRendererAndMissingChildrenAreSkipped) {
  auto* renderer = child->AddComponent<engine::SpriteRenderer>();
  auto fade = std::make_shared<AnimationClip>("Fade");
  fade->AddTrack("Bubble", AnimProperty::Color).Key(0, engine::Color{1, 0, 0, 1}).Key(1, engine::Color{0, 0, 1, 1});
  // Both tracks write to the same renderer, and the colour keys carry an alpha of 1 throughout.
  // The alpha track is added after them and its value must win, giving 0.5 half way.
  fade->AddTrack("Bubble", AnimProperty::Alpha).Key(0, 1.0f).Key(1, 0.0f);
  fade->AddTrack("Tail", AnimProperty::Rotation).Key(0, 0).Key(1, 90);
  animator->AddState(fade);
  animator->Play("Fade");
  // Track paths are resolved during Play, so the missing child is reported before time has moved.
  EXPECT_EQ(Warnings(), 1);
  EXPECT_TRUE(log.Contains("Tail"));
  animator->Advance(0.5f);
  const engine::Color c = renderer->color();
  EXPECT_NEAR(c.r, 0.5f, 1e-5f);
  EXPECT_NEAR(c.b, 0.5f, 1e-5f);
  EXPECT_NEAR(c.a, 0.5f, 1e-5f);
  animator->Play("Fade");  // bound once: no second warning
  EXPECT_EQ(Warnings(), 1);
}

// The member initialisers run after the base fixture is built, so the runtime exists before the
// object is created. `go` has to stay declared ahead of `animator`, which is made from it.
class AnimatorJson : public test::AnimTest {
 protected:
  GameObject* go = GameObject::Create("Gate");
  Animator* animator = go->AddComponent<Animator>();
};

TEST_F(AnimatorJson, LoadsStatesTriggersAndDefault) {
  const char* text = R"({
    "clips": [
      {"name": "Open", "next": "Shown",
       "tracks": [{"property": "scale", "keys": [{"time": 0, "value": 0}, {"time": 0.2, "value": [1, 1], "ease": "OutBack"}]}]},
      {"name": "Shown", "loop": true, "length": 1},
      {"name": "Close", "tracks": [{"property": "positionY", "keys": [{"time": 0, "value": 0}, {"time": 0.2, "value": -8}]}]}
    ],
    "triggers": {"CloseTrigger": "Close"},
    "default": "Open"
  })";
  ASSERT_TRUE(animator->LoadJson(text, "gate.json"));
  // No Play call is needed, as loading the description also starts its default state.
  Frames(1);
  EXPECT_EQ(animator->currentState(), "Open");
  Seconds(0.3f);
  EXPECT_EQ(animator->currentState(), "Shown");
  EXPECT_TRUE(engine::NearlyEqual(go->transform()->localScale(), Vec3{1, 1, 1}));
  animator->SetTrigger("CloseTrigger");
  Seconds(0.3f);
  // Close neither loops nor names a next state, so its last value stays in place after its 0.2 s
  // are over.
  EXPECT_NEAR(go->transform()->localPosition().y, -8.0f, 1e-4f);
  EXPECT_EQ(Errors() + Warnings(), 0);
}

TEST_F(AnimatorJson, BadDescriptionsLogOneErrorAndAddNothing) {
  // Each text has one flaw, from input that does not parse to references to clips that do not
  // exist. A single number is refused for a position, although a scale accepts one.
  const char* cases[] = {
      "not json",
      "[1, 2]",
      R"({"clips": {"name": "A"}})",
      R"({"clips": [{"loop": true}]})",
      R"({"clips": [{"name": "A", "tracks": [{"property": "wobble", "keys": [{"time": 0, "value": 1}]}]}]})",
      R"({"clips": [{"name": "A", "tracks": [{"property": "position", "keys": [{"time": 0, "value": 1}]}]}]})",
      R"({"clips": [{"name": "A", "tracks": [{"property": "rotation", "keys": [{"time": -1, "value": 1}]}]}]})",
      R"({"clips": [{"name": "A", "tracks": [{"property": "alpha", "keys": [{"time": 0, "value": 1, "ease": "Wiggly"}]}]}]})",
      R"({"clips": [{"name": "A", "events": [{"time": 0.1}]}]})",
      R"({"clips": [{"name": "A", "next": "Nowhere"}]})",
      R"({"clips": [{"name": "A"}], "triggers": {"Go": "B"}})",
      R"({"clips": [{"name": "A"}], "default": "B"})",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    // Read afresh for each text, so whatever the failed Play at the end of the loop may log does
    // not count against the next one.
    const int before = Errors();
    EXPECT_FALSE(animator->LoadJson(text, "bad.json"));
    EXPECT_EQ(Errors(), before + 1);
    // In the last three texts clip A is well formed and only a reference is wrong, so this shows
    // that loading is all or nothing.
    EXPECT_FALSE(animator->Play("A"));  // nothing was added
  }
}

}  // namespace
