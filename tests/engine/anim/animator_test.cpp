/*
 * Checks how an Animator plays clips, raises clip events, follows the transitions of its set and
 * poses a skeleton. The clips and sets come from the JSON text below, so each expected time can be
 * worked out from numbers in view. A typical test sets parameters and then calls Advance by hand;
 * only the test of the system lets the world do the advancing. Setting a parameter records a
 * value, and the next Advance acts on it. The step that enters a state plays none of it, so many
 * tests advance by zero first and count time from there.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animation_library.h"
#include "engine/anim/animator_system.h"
#include "engine/anim/skeleton.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/support/frame_times.h"

namespace {

using engine::AnimationLibrary;
using engine::Animator;
using engine::Component;
using engine::SceneObject;
using engine::Subscription;
using engine::World;

// The dot product of two unit quaternions is the cosine of half the angle between them, hence the
// doubling: 45 degrees apart gives cos(22.5) = 0.924 and back to 45. The absolute value is needed
// because q and -q are the same rotation, and the cap at 1 keeps rounding from handing acos a
// value it answers with NaN.
float DegreesBetween(const glm::quat& a, const glm::quat& b) {
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}
glm::quat Pitch(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)); }

// A one-shot "swing" (2 s, events A at 0.5 and B at 1.0, lifts the right upper arm to 90 degrees at 1 s), a
// looping "tick" (1 s, event Tick at 0.25) and a still "rest".
constexpr const char* kClips = R"({"clips": [
  {"name": "rest", "length": 1, "loop": true},
  {"name": "swing", "length": 2,
   "events": [{"time": 1.0, "name": "B"}, {"time": 0.5, "name": "A"}],
   "tracks": {"upper_arm_r": {"rot": [[0, 0, 0, 0], [1, -90, 0, 0]]},
              "hips": {"pos": [[0, 0, 0, 0], [2, 0, -0.4, 0]]}}},
  {"name": "tick", "length": 1, "loop": true, "events": [{"time": 0.25, "name": "Tick"}]},
  {"name": "start_event", "length": 1, "events": [{"time": 0, "name": "Start"}]}
]})";

// The conditions of one transition must all hold: n = 7 passes "> 5" but fails "!= 7", so it does
// not reach "big". The exit_time of 1.0 is one whole play of the clip, 2 s for "swing". Defaults
// of zero and false meet none of the conditions, so an untouched animator stays in "idle".
constexpr const char* kSet = R"({"name": "test", "default_state": "idle", "enter_blend": 0,
  "parameters": [{"name": "go", "type": "trigger"}, {"name": "loop", "type": "trigger"},
                 {"name": "on", "type": "bool"}, {"name": "n", "type": "int"}, {"name": "f", "type": "float"}],
  "states": [{"name": "idle", "clip": "rest"}, {"name": "swing", "clip": "swing"}, {"name": "tick", "clip": "tick"},
             {"name": "on", "clip": "rest"}, {"name": "three", "clip": "rest"}, {"name": "big", "clip": "rest"},
             {"name": "fast", "clip": "rest"}, {"name": "start", "clip": "start_event"}],
  "transitions": [
    {"from": "any", "to": "swing", "conditions": [{"param": "go"}]},
    {"from": "any", "to": "tick", "conditions": [{"param": "loop"}]},
    {"from": "swing", "to": "idle", "exit_time": 1.0},
    {"from": "idle", "to": "on", "conditions": [{"param": "on", "value": true}]},
    {"from": "on", "to": "idle", "conditions": [{"param": "on", "value": false}]},
    {"from": "idle", "to": "three", "conditions": [{"param": "n", "op": "==", "value": 3}]},
    {"from": "idle", "to": "big", "conditions": [{"param": "n", "op": ">", "value": 5}, {"param": "n", "op": "!=", "value": 7}]},
    {"from": "idle", "to": "fast", "conditions": [{"param": "f", "op": ">", "value": 0.5}]},
    {"from": "idle", "to": "start", "conditions": [{"param": "n", "op": "<", "value": 0}]}
  ]})";

// Shares "on" and "go" with the first set but does not declare "n", so a swap can show what
// happens to shared and to undeclared parameters. Its enter_blend of 0.2 s makes the blend after a
// swap observable.
constexpr const char* kOtherSet = R"({"name": "other", "default_state": "ticking", "enter_blend": 0.2,
  "parameters": [{"name": "on", "type": "bool"}, {"name": "go", "type": "trigger"}],
  "states": [{"name": "ticking", "clip": "tick"}, {"name": "swing", "clip": "swing"}],
  "transitions": [{"from": "any", "to": "swing", "conditions": [{"param": "go"}]}]})";

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clips go in before the sets that refer to them by name. A failed ASSERT here ends SetUp, and
    // the test body is then skipped.
    ASSERT_TRUE(library_.LoadClipsFromText(kClips, "clips.json"));
    ASSERT_TRUE(library_.LoadSetFromText(kSet, "test.json"));
    ASSERT_TRUE(library_.LoadSetFromText(kOtherSet, "other.json"));
    object_ = &world_.CreateObject("figure");
    animator_ = &object_->AddComponent<Animator>(library_.FindSet("test"));
    world_.FlushCreated();
  }

  // Counts the events an animator raises, by name, with the state time at which each came.
  struct Recorder {
    // Filled in step with times: entry i of both describes the same event.
    std::vector<std::string> names;
    std::vector<float> times;
    // Declared last, so it is destroyed before the vectors the handlers write to.
    std::vector<Subscription> subscriptions;
    void Listen(Animator& animator, std::initializer_list<const char*> events) {
      for (const char* e : events) {
        // The handler keeps this recorder's address, so a Recorder must not be copied or moved
        // once it listens. The event name is kept as a bare pointer, which is fine for the string
        // literals passed here.
        subscriptions.push_back(animator.AddEventHandler(e, [this, &animator, e] {
          names.emplace_back(e);
          times.push_back(animator.state_time());
        }));
      }
    }
  };

  // Declared before the world, so it is destroyed after it, and the sets outlast the animators
  // that play them.
  AnimationLibrary library_;
  World world_;
  SceneObject* object_ = nullptr;
  Animator* animator_ = nullptr;
};

TEST_F(AnimatorTest, ClipEventsFireOncePerPlayAtTheirTimeWhateverTheSpeed) {
  struct Case {
    float speed;
    // Event times are in clip seconds, so the wait is 0.5 divided by the speed: 0.25 s at speed 2,
    // 1 s at speed 0.5.
    float a_after;  // seconds of animator time until A must have fired
  };
  for (const Case c : {Case{1.0f, 0.5f}, Case{2.0f, 0.25f}, Case{0.5f, 1.0f}}) {
    SCOPED_TRACE(c.speed);
    World world;
    SceneObject& o = world.CreateObject("o");
    Animator& a = o.AddComponent<Animator>(library_.FindSet("test"));
    a.set_speed(c.speed);
    Recorder rec;
    rec.Listen(a, {"A", "B"});
    a.SetTrigger("go");
    // A zero step takes the transition without playing, so elapsed and the state time both start
    // at 0.
    a.Advance(0.0f);  // enters the swing
    ASSERT_EQ(a.state_name(), "swing");
    float elapsed = 0.0f;
    while (rec.names.empty()) {
      a.Advance(kFrame);
      elapsed += kFrame;
      // Ends the loop with a failure if A never comes, where the test would otherwise hang.
      ASSERT_LT(elapsed, 5.0f);
    }
    EXPECT_EQ(rec.names.front(), "A");
    // An event is raised by the step that reaches it, and summed frame times can fall a hair short
    // of 0.5, so it may come one frame late.
    EXPECT_NEAR(elapsed, c.a_after, kFrame + 1e-4f);
    EXPECT_GE(rec.times.front(), 0.5f) << "never early";
    // 600 frames are 10 s, which even at half speed is 5 s of a 2 s clip. The trigger was used up
    // on entry, so no second swing may add events.
    for (int i = 0; i < 600; ++i) a.Advance(kFrame);  // well past the clip and back in idle
    EXPECT_EQ(rec.names, (std::vector<std::string>{"A", "B"}));
  }
}

TEST_F(AnimatorTest, OneBigStepFiresEveryPassedEventInOrderAndLoopsFireEachLoop) {
  Recorder rec;
  rec.Listen(*animator_, {"A", "B", "Tick"});
  animator_->SetTrigger("go");
  animator_->Advance(0.0f);
  // Crosses 0.5 and 1.0 in one step. The clip lists B before A, so the expected order can come
  // only from the event times.
  animator_->Advance(1.5f);
  EXPECT_EQ(rec.names, (std::vector<std::string>{"A", "B"}));

  rec.names.clear();
  animator_->SetTrigger("loop");
  animator_->Advance(0.0f);
  ASSERT_EQ(animator_->state_name(), "tick");
  animator_->Advance(2.5f);  // passes 0.25, 1.25 and 2.25
  // One step spans two loop ends, and the event must come once for each loop it passes.
  EXPECT_EQ(rec.names.size(), 3u);
  for (int i = 0; i < 60; ++i) animator_->Advance(kFrame);  // 3.25 on the way to 3.5
  EXPECT_EQ(rec.names.size(), 4u);
  // Normalized time keeps counting whole loops instead of wrapping: 3.5 s of a 1 s clip reads 3.5.
  EXPECT_NEAR(animator_->normalized_time(), 3.5f, 1e-3f);
}

TEST_F(AnimatorTest, AnEventAtTimeZeroFiresOnEntry) {
  Recorder rec;
  rec.Listen(*animator_, {"Start"});
  animator_->SetInteger("n", -1);
  // Only enters the state: the frame's time is not played in it, so the event at 0 has yet to be
  // passed.
  animator_->Advance(kFrame);
  ASSERT_EQ(animator_->state_name(), "start");
  EXPECT_TRUE(rec.names.empty()) << "the state has not played yet";
  animator_->Advance(kFrame);
  animator_->Advance(kFrame);
  // The first played step starts at 0 and includes it; the second starts later and must not raise
  // the event again.
  EXPECT_EQ(rec.names.size(), 1u);
}

TEST_F(AnimatorTest, TriggerTransitionsConsumeTheTriggerAndExitTimeReturns) {
  animator_->SetTrigger("go");
  EXPECT_TRUE(animator_->GetTrigger("go"));
  animator_->Advance(kFrame);
  EXPECT_EQ(animator_->state_name(), "swing");
  EXPECT_FALSE(animator_->GetTrigger("go")) << "consumed by the transition";
  animator_->Advance(kFrame);
  EXPECT_EQ(animator_->state_name(), "swing") << "no second transition from a consumed trigger";

  animator_->SetTrigger("go");
  animator_->ResetTrigger("go");
  animator_->Advance(1.0f);
  // The entry frame added nothing, the next added kFrame, then came 1 s. Had the trigger still
  // been set, the "any" transition would have entered "swing" again and put the state time back to
  // 0.
  EXPECT_NEAR(animator_->state_time(), 1.0f + kFrame, 1e-4f) << "a reset trigger restarts nothing";

  // Brings the state time to 1.99 of 2 s, just short of the exit; the 0.02 after it crosses the
  // end.
  animator_->Advance(0.99f - kFrame);
  EXPECT_EQ(animator_->state_name(), "swing");
  animator_->Advance(0.02f);
  EXPECT_EQ(animator_->state_name(), "idle") << "left at the end of the clip";
}

TEST_F(AnimatorTest, ParameterConditionsPickTheirState) {
  struct Case {
    const char* what;
    std::function<void(Animator&)> set;
    const char* state;
  };
  // Each case changes one parameter and leaves the rest at their defaults, so the state reached
  // depends on that value alone. The pairs 6 and 7, and 0.75 and 0.5, sit on either side of a
  // condition; 0.5 is not above 0.5, so the comparison is strict.
  const std::vector<Case> cases = {
      {"bool true", [](Animator& a) { a.SetBool("on", true); }, "on"},
      {"int ==", [](Animator& a) { a.SetInteger("n", 3); }, "three"},
      {"int > and !=", [](Animator& a) { a.SetInteger("n", 6); }, "big"},
      {"int excluded by !=", [](Animator& a) { a.SetInteger("n", 7); }, "idle"},
      {"int below every bound", [](Animator& a) { a.SetInteger("n", 2); }, "idle"},
      {"float >", [](Animator& a) { a.SetFloat("f", 0.75f); }, "fast"},
      {"float not above", [](Animator& a) { a.SetFloat("f", 0.5f); }, "idle"},
  };
  for (const Case& c : cases) {
    // A new animator for each case, because states such as "three" have no way back to "idle" in
    // this set.
    SCOPED_TRACE(c.what);
    World world;
    Animator& a = world.CreateObject("o").AddComponent<Animator>(library_.FindSet("test"));
    c.set(a);
    a.Advance(kFrame);
    EXPECT_EQ(a.state_name(), c.state);
  }
  animator_->SetBool("on", true);
  animator_->Advance(kFrame);
  animator_->SetBool("on", false);
  animator_->Advance(kFrame);
  EXPECT_EQ(animator_->state_name(), "idle") << "a bool going false leaves again";
}

TEST_F(AnimatorTest, WrongParameterTypesAreRefusedWithAWarning) {
  // Must exist before the wrong call, as it is what collects the warning.
  engine::Log::Capture capture;
  animator_->SetTrigger("n");
  // The refused call leaves the integer at its default.
  EXPECT_EQ(animator_->GetInteger("n"), 0);
  EXPECT_TRUE(capture.Contains("'n' is a int"));
  animator_->SetBool("n", true);
  animator_->Advance(kFrame);
  EXPECT_EQ(animator_->state_name(), "idle");
}

TEST_F(AnimatorTest, ASwappedSetTakesEffectKeepsValuesAndDropsTriggers) {
  animator_->SetBool("on", true);
  animator_->SetInteger("n", 42);
  animator_->SetTrigger("go");
  animator_->SetAnimationSet(library_.FindSet("other"));
  // The new set's default state is current at once, with no Advance in between.
  EXPECT_EQ(animator_->state_name(), "ticking");
  EXPECT_TRUE(animator_->in_transition()) << "blends from the old pose";
  EXPECT_TRUE(animator_->GetBool("on"));
  EXPECT_EQ(animator_->GetInteger("n"), 42) << "kept for the set that uses it";
  EXPECT_FALSE(animator_->GetTrigger("go")) << "meant for the old machine";
  // Outlasts the 0.2 s blend. The new set also has an "any" transition on "go", so a trigger that
  // survived the swap would show here as "swing".
  animator_->Advance(0.3f);
  EXPECT_EQ(animator_->state_name(), "ticking");
  EXPECT_FALSE(animator_->in_transition());

  // Setting the set that is already playing must not restart it.
  animator_->SetAnimationSet(library_.FindSet("other"));
  EXPECT_NEAR(animator_->state_time(), 0.3f, 1e-5f) << "the playing set is left alone";

  animator_->SetAnimationSet(library_.FindSet("test"));
  animator_->Advance(kFrame);
  // The kept n = 42 also meets the conditions for "big", so this relies on the transition listed
  // first winning.
  EXPECT_EQ(animator_->state_name(), "on") << "the kept bool acts in the new set at once";
}

// A game component on the animated model that takes the release from the clip, as the bowler's does.
class ReleaseHook : public Component {
 public:
  int releases = 0;
  float released_at = -1.0f;

 protected:
  void OnCreate() override {
    // The result is used unchecked, so the Animator has to be on the object before this component
    // is created.
    Animator* animator = object().GetComponent<Animator>();
    token_ = animator->AddEventHandler("A", [this] {
      ++releases;
      released_at = static_cast<float>(world().time().time);
    });
  }

 private:
  // Kept as a member because the handler uses this component's fields, so both have the same
  // lifetime.
  Subscription token_;
};

TEST_F(AnimatorTest, TheSystemAdvancesActiveAnimatorsOnScaledOrUnscaledTime) {
  ReleaseHook& hook = object_->AddComponent<ReleaseHook>();
  SceneObject& menu = world_.CreateObject("menu figure");
  Animator& unscaled = menu.AddComponent<Animator>(library_.FindSet("test"));
  unscaled.set_update_mode(Animator::UpdateMode::Unscaled);
  // One step before the triggers lets the hook's OnCreate run and subscribe. It also puts the
  // world clock one frame ahead of the request.
  world_.Step(kFrame);

  animator_->SetTrigger("go");
  unscaled.SetTrigger("go");
  world_.RunFrames(45);  // 0.75 s: the release at 0.5 s has come
  EXPECT_EQ(hook.releases, 1);
  // The two extra frames are the step above and the frame that enters the swing; 30 frames of play
  // follow.
  EXPECT_NEAR(hook.released_at, 0.5f + 2 * kFrame, kFrame + 1e-4f);

  world_.set_time_scale(0.0f);
  const float frozen = animator_->state_time();
  world_.RunFrames(30);
  EXPECT_FLOAT_EQ(animator_->state_time(), frozen) << "a paused match freezes its players";
  // 45 frames plus 30 at time scale 0 make 75 frames, or 1.25 s, less the entry frame that the
  // tolerance covers.
  EXPECT_NEAR(unscaled.state_time(), 1.25f, 2 * kFrame) << "menus keep moving";

  // Time runs again, so only the inactive object can be what holds the animator still.
  world_.set_time_scale(1.0f);
  object_->SetActive(false);
  world_.RunFrames(10);
  EXPECT_FLOAT_EQ(animator_->state_time(), frozen) << "inactive animators are not advanced";
  EXPECT_EQ(world_.GetSystem<engine::AnimatorSystem>().active_count(), 1u);
}

TEST_F(AnimatorTest, HandlersMaySwapTheSetOrDropThemselvesWhileEventsFire) {
  // Declared apart from its assignment so that the handler can capture it and drop its own
  // subscription.
  Subscription first;
  int seen_b = 0;
  first = animator_->AddEventHandler("A", [&] {
    // The next statement still uses what the lambda captured, so the callable has to survive its
    // own removal until it returns.
    first.Reset();
    animator_->SetAnimationSet(library_.FindSet("other"));
  });
  Subscription second = animator_->AddEventHandler("B", [&] { ++seen_b; });
  animator_->SetTrigger("go");
  animator_->Advance(0.0f);
  animator_->Advance(1.2f);  // A and B in one advance; A's handler swaps the set away under them
  // B was passed in the same step, so it is still delivered although its set has been replaced by
  // then.
  EXPECT_EQ(seen_b, 1);
  EXPECT_EQ(animator_->state_name(), "ticking");
}

TEST_F(AnimatorTest, PoseReachesJointObjectsNamedAfterTheSkeleton) {
  World world;
  SceneObject& body = world.CreateObject("body");
  SceneObject& hips = engine::CreateSkeleton(world, body);
  Animator& a = body.AddComponent<Animator>(library_.FindSet("test"));
  // Read before the first Advance, while the joints still hold the pose they were created with.
  const glm::vec3 rest_hips = hips.transform().local_position();
  a.SetTrigger("go");
  a.Advance(0.0f);
  a.Advance(0.5f);
  engine::Transform* arm = body.transform().Find("hips/spine/chest/shoulder_r/upper_arm_r");
  ASSERT_NE(arm, nullptr);
  // The arm's keys are 0 at 0 s and -90 at 1 s, so 0.5 s gives -45.
  EXPECT_LT(DegreesBetween(arm->local_rotation(), Pitch(-45.0f)), 0.05f) << "halfway between the keys";
  // The hips go from 0 to -0.4 over 2 s, so a quarter of the way is -0.1, added to the rest
  // height.
  EXPECT_NEAR(hips.transform().local_position().y, rest_hips.y - 0.1f, 1e-4f) << "hip offsets add to the rest";
  // At 1.1 s the arm is past its last key while the clip itself still runs to 2 s.
  a.Advance(0.6f);
  EXPECT_LT(DegreesBetween(arm->local_rotation(), Pitch(-90.0f)), 0.05f) << "the last key holds";
}

TEST_F(AnimatorTest, ClonesStartFreshWithoutTheOriginalsHandlers) {
  int calls = 0;
  // The token stays in scope to the end, so zero calls cannot come from a dropped subscription.
  Subscription token = animator_->AddEventHandler("A", [&] { ++calls; });
  animator_->SetInteger("n", 3);
  // With n at 3 this moves the original on to "three", so finding the clone in "idle" shows that
  // values are copied and the current state is not.
  animator_->Advance(kFrame);
  SceneObject& copy = object_->Clone();
  Animator* cloned = copy.GetComponent<Animator>();
  ASSERT_NE(cloned, nullptr);
  EXPECT_EQ(cloned->GetInteger("n"), 3);
  EXPECT_EQ(cloned->state_name(), "idle");
  cloned->SetInteger("n", 0);
  cloned->SetTrigger("go");
  cloned->Advance(0.0f);
  // Passes A at 0.5 s on the clone, which would count a call if handlers were copied.
  cloned->Advance(1.0f);
  EXPECT_EQ(calls, 0);
}

}  // namespace
