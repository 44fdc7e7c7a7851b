// The animation data the game ships: it loads cleanly, every set declares the parameters the game's
// components drive, and the clip timings the game's sequences rely on hold.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animation_library.h"
#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "tests/support/frame_times.h"
#include "tests/support/shipped_animations.h"

namespace {

using engine::Animator;
using engine::ParameterType;

// Builds animators from the shipped sets by name. They share one world that is never stepped, so
// only the explicit Advance calls move them.
class ShippedAnimation : public ::testing::Test {
 protected:
  Animator& Make(const std::string& set) {
    auto s = ShippedAnimations().FindSet(set);
    // EXPECT and not ASSERT, because a fatal assertion can be used only in a function returning
    // void. A missing set is recorded as a failure and the function goes on.
    EXPECT_NE(s, nullptr) << set;
    return world_.CreateObject(set).AddComponent<Animator>(s);
  }
  // Plays until the state changes or the time runs out; returns the seconds played.
  static float PlayWhileIn(Animator& a, std::string_view state, float max_seconds) {
    float t = 0.0f;
    // The state is tested before each step, so a state that is not current returns 0 at once.
    // Running out of time is not reported, which is why callers check the state afterwards.
    while (a.state_name() == state && t < max_seconds) {
      a.Advance(kFrame);
      t += kFrame;
    }
    return t;
  }

  engine::World world_;
};

TEST_F(ShippedAnimation, LoadsWithoutErrors) {
  std::string errors;
  // Joined into one text so that a failure shows all load errors together.
  for (const auto& e : ShippedAnimations().errors()) errors += e.ToString() + "\n";
  EXPECT_TRUE(ShippedAnimations().errors().empty()) << errors;
  // 13 is the number of sets listed in the next test.
  EXPECT_GE(ShippedAnimations().set_names().size(), 13u);
}

TEST_F(ShippedAnimation, EverySetDeclaresTheParametersTheGameDrives) {
  using P = std::pair<const char*, ParameterType>;
  constexpr auto T = ParameterType::Trigger;
  constexpr auto B = ParameterType::Bool;
  constexpr auto I = ParameterType::Int;
  // Names stand here as the data spells them, so the bowlers have "Celeberate", the keeper
  // "celeberate" and the showcase "Celebrate". Changing one here without the data makes the lookup
  // fail. The check runs one way: a set may declare more than is listed.
  const std::vector<std::pair<const char*, std::vector<P>>> expected = {
      {"bowler_fast", {{"bowl", T}, {"appeal", T}, {"WalkBack", T}, {"Celeberate", T}, {"Dissapointment", T}, {"C", I}}},
      {"bowler_spin", {{"bowl", T}, {"appeal", T}, {"WalkBack", T}, {"Celeberate", T}, {"Dissapointment", T}, {"C", I}}},
      {"fielder", {{"Run", B}, {"Catch", T}, {"PickUp", T}, {"HighPick", T}, {"Throw", T}, {"underThrow", T}, {"dead", T}}},
      {"keeper", {{"Run", B}, {"newball", T}, {"celeberate", T}, {"runout", T}, {"Low", T}, {"center", T}}},
      {"batsman_right", {{"ready", B}, {"move", B}, {"shot", I}, {"shot_type", I}, {"Hit", T}, {"HitbyBall", T}}},
      {"batsman_left", {{"ready", B}, {"move", B}, {"shot", I}, {"shot_type", I}, {"Hit", T}, {"HitbyBall", T}}},
      {"runner", {{"run", B}, {"right", B}}},
      {"walker", {{"in", T}, {"out", T}, {"walk", T}, {"ready", T}, {"InType", I}, {"exitType", I}}},
      {"umpire", {{"six", T}, {"four", T}, {"notout", T}, {"wideball", T}, {"TossCoin", T}, {"out", B}, {"noball", B}}},
      {"showcase", {{"id", I}, {"Celebrate", T}, {"Disapoint", T}}},
      {"cup_winner", {{"Walk", B}}},
      {"crowd", {{"AnimId", I}}},
      {"cheer_girls", {{"move", I}, {"Dance", T}}},
  };
  for (const auto& [set_name, params] : expected) {
    const auto set = ShippedAnimations().FindSet(set_name);
    ASSERT_NE(set, nullptr) << set_name;
    for (const auto& [param, type] : params) {
      const int i = set->FindParameter(param);
      // A missing parameter gives a negative index, so the test must stop here before using it
      // below.
      ASSERT_GE(i, 0) << set_name << " lacks " << param;
      // The type matters as much as the name, since an animator refuses a setter of the wrong type
      // and the value never arrives.
      EXPECT_EQ(set->parameters[static_cast<std::size_t>(i)].type, type) << set_name << "." << param;
    }
  }
}

// A trigger no transition takes stays pending and fires at some unrelated later moment.
TEST_F(ShippedAnimation, EveryTriggerIsTakenFromTheDefaultState) {
  // Walks the sets that are loaded instead of a list, so a new set is covered without a change
  // here.
  for (const auto& name : ShippedAnimations().set_names()) {
    const auto set = ShippedAnimations().FindSet(name);
    for (const auto& p : set->parameters) {
      if (p.type != ParameterType::Trigger) continue;
      // A new animator for each trigger, so that it is judged from the default state and not from
      // where the previous trigger led. The other parameters keep their defaults, so a trigger
      // that branches on an integer needs a branch for the default value.
      Animator& a = Make(name);
      a.SetTrigger(p.name);
      a.Advance(kFrame);
      // A transition uses up its trigger, so a cleared one proves that some transition took it.
      EXPECT_FALSE(a.GetTrigger(p.name)) << name << "." << p.name;
    }
  }
}

TEST_F(ShippedAnimation, ReleaseAndCatchEventsComeWhenTheGameExpectsThem) {
  struct Case {
    const char* set;
    std::function<void(Animator&)> start;
    const char* event;
    float at;  // seconds after the request
  };
  // Each time runs from the request, not from the start of the clip that carries the event.
  const Case cases[] = {
      // Both releases well inside the 4 s in which a second bowl request is refused.
      {"bowler_fast", [](Animator& a) { a.SetTrigger("bowl"); }, "ThrowBall", 2.65f},
      {"bowler_spin", [](Animator& a) { a.SetTrigger("bowl"); }, "ThrowBall", 2.0f},
      // The thrower's sequence waits 3 s for the release before checking the ball.
      {"fielder", [](Animator& a) { a.SetTrigger("Throw"); }, "ThrowBall", 0.9f},
      {"fielder", [](Animator& a) { a.SetTrigger("underThrow"); }, "ThrowBall", 0.55f},
      // The gloves are open for 1.5 s.
      {"keeper", [](Animator& a) { a.SetTrigger("center"); }, "Collect", 0.35f},
      {"keeper", [](Animator& a) { a.SetTrigger("runout"); }, "BreakWicket", 0.5f},
      {"cup_winner", [](Animator& a) { a.SetBool("Walk", false); }, "SetCupParent", 0.8f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.set) + " " + c.event);
    Animator& a = Make(c.set);
    int fired = 0;
    float fired_at = -1.0f;
    // Shared with the handler by reference, and therefore declared before it.
    float t = 0.0f;
    engine::Subscription token = a.AddEventHandler(c.event, [&] {
      ++fired;
      fired_at = t;
    });
    // Lets the default state play a frame, so the request reaches an animator that is already
    // running.
    a.Advance(kFrame);
    c.start(a);
    // Goes on to 6 s, well past the latest expected event at 2.65 s, so a second firing would be
    // counted too.
    for (; t < 6.0f; t += kFrame) a.Advance(kFrame);
    EXPECT_EQ(fired, 1);
    // The handler reads t before the loop adds the current frame, which makes up for the frame
    // spent entering the state. An event 0.35 s into a state entered on the first frame fires in
    // step 22, when t is 21 frames, or 0.35 s. The tolerance leaves room for rounding and event
    // times that fall between frames.
    EXPECT_NEAR(fired_at, c.at, 2.5f * kFrame);
  }
}

TEST_F(ShippedAnimation, GameFlowsReachTheirStates) {
  using Step = std::pair<std::function<void(Animator&)>, const char*>;
  // A step that changes nothing, to show that a state holds for another frame while its bool stays
  // set.
  auto none = [](Animator&) {};
  struct Flow {
    const char* set;
    std::vector<Step> steps;
  };
  // The steps of a flow run on one animator, so parameters carry over: the batsman is still ready
  // when he plays his shots.
  const std::vector<Flow> flows = {
      {"batsman_right",
       {{[](Animator& a) { a.SetBool("ready", true); }, "stance"},
        {[](Animator& a) { a.SetBool("move", true); }, "side_step"},
        {[](Animator& a) { a.SetBool("move", false); }, "stance"},
        {[](Animator& a) {
           a.SetInteger("shot", 3);
           a.SetInteger("shot_type", 0);
           a.SetTrigger("Hit");
         },
         "defend_straight"},
        {[](Animator& a) {
           // Asked for while the first shot is still playing, so it must cut in without going back
           // to the stance. The step after it drops "ready" and expects the shot to go on.
           a.SetInteger("shot", 8);
           a.SetInteger("shot_type", 2);
           a.SetTrigger("Hit");
         },
         "loft_leg"},
        {[](Animator& a) { a.SetBool("ready", false); }, "loft_leg"}}},
      {"runner",
       {{[](Animator& a) { a.SetBool("right", true); }, "stand_right"},
        {[](Animator& a) { a.SetBool("run", true); }, "run"},
        {[](Animator& a) { a.SetBool("run", false); }, "run_in"}}},
      {"umpire",
       {{[](Animator& a) { a.SetBool("out", true); }, "out"},
        {[](Animator& a) { a.SetBool("out", false); }, "idle"},
        {[](Animator& a) { a.SetTrigger("six"); }, "six"}}},
      {"walker",
       {{[](Animator& a) {
           a.SetInteger("InType", 3);
           a.SetTrigger("in");
         },
         "in_3"},
        {[](Animator& a) { a.SetTrigger("walk"); }, "walk"},
        {[](Animator& a) { a.SetTrigger("ready"); }, "ready"}}},
      {"showcase",
       {{[](Animator& a) { a.SetInteger("id", 4); }, "pose_4"},
        {[](Animator& a) { a.SetTrigger("Celebrate"); }, "celebrate"}}},
      {"bowler_fast",
       {{[](Animator& a) {
           // The trigger may come before the number that picks the variant, because neither is
           // looked at until the next Advance.
           a.SetTrigger("Celeberate");
           a.SetInteger("C", 5);
         },
         "celebrate_5"},
        {[](Animator& a) { a.SetTrigger("WalkBack"); }, "walk_back"}}},
      {"fielder", {{[](Animator& a) { a.SetBool("Run", true); }, "run"}, {none, "run"}}},
      {"cheer_girls",
       {{[](Animator& a) {
           a.SetInteger("move", 2);
           a.SetTrigger("Dance");
         },
         "dance_2"}}},
  };
  for (const Flow& f : flows) {
    SCOPED_TRACE(f.set);
    Animator& a = Make(f.set);
    for (const auto& [act, state] : f.steps) {
      act(a);
      // One frame per step, so a transition has to be taken on the first Advance after the change.
      // The name reported is that of the state being entered.
      a.Advance(kFrame);
      EXPECT_EQ(a.state_name(), state);
    }
  }

  // One-shots hand back to where the character rests: a shot to the stance of a batsman still ready, the
  // run-in to the non-striker's stand on his lane, a milestone pose back to the figure's own.
  Animator& bat = Make("batsman_right");
  bat.SetBool("ready", true);
  // Hit comes without a frame in the stance first, so the shot must also be reachable straight
  // from the default state.
  bat.SetTrigger("Hit");
  bat.Advance(kFrame);
  EXPECT_EQ(bat.state_name(), "loft_leg") << "shot_type starts at 2 like the batting panel, shot 0 is square leg";
  // If the shot never ended, the helper would stop after 3 s and the next check would find
  // "loft_leg".
  PlayWhileIn(bat, "loft_leg", 3.0f);
  EXPECT_EQ(bat.state_name(), "stance");

  Animator& runner = Make("runner");
  // Stays set through the run, and decides which stand follows when the run-in ends.
  runner.SetBool("right", true);
  runner.SetBool("run", true);
  runner.Advance(kFrame);
  runner.SetBool("run", false);
  runner.Advance(kFrame);
  PlayWhileIn(runner, "run_in", 3.0f);
  EXPECT_EQ(runner.state_name(), "stand_right");

  Animator& figure = Make("showcase");
  // The id is not used up like a trigger, so it still picks the pose after the one-shot.
  figure.SetInteger("id", 1);
  figure.Advance(kFrame);
  figure.SetTrigger("Disapoint");
  figure.Advance(kFrame);
  // The trigger is spelled "Disapoint" but the state "disappoint"; with the wrong one the helper
  // would return at once.
  PlayWhileIn(figure, "disappoint", 4.0f);
  EXPECT_EQ(figure.state_name(), "pose_1");
}

}  // namespace
