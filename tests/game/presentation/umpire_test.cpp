/*
 * These tests raise scoring events and watch how an umpire answers them in three places: his
 * animator's parameters, his pose, and the camera view that cuts in over the match. An event sets
 * a trigger or a held boolean at once. His camera comes on between 1.9 and 2.1 seconds later and
 * goes off between 4.9 and 5.1. The umpires hear the events through the static
 * ScoreCardManager::OnHitEvent, so one raise reaches every active umpire. Times are taken from the
 * world clock just before the raise.
 */
#include "game/presentation/umpire.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animation_library.h"
#include "engine/anim/animator.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/scene_object.h"
#include "game/scoring/score_card_manager.h"
#include "tests/support/presentation_fixture.h"

namespace {

// The umpire with the shipped umpire animations, his camera view and the match's resting camera.
class UmpireTest : public PresentationTest {
 protected:
  UmpireTest() {
    brain = &world.CreateObject("main camera").AddComponent<engine::CameraBrain>();
    brain->set_default_blend(engine::CameraBlend::Cut);
    resting = &world.CreateObject("resting camera").AddComponent<engine::VirtualCamera>(10);
    umpire = &AddUmpire("umpire");
    // One frame runs before a test body starts, so the tests begin with the umpire in his idle
    // pose and the resting camera live.
    world.Step(kFrame);
  }

  // The view camera has priority 30 against the resting camera's 10, so switching its object on is
  // enough to win the brain and switching it off hands back. It is built switched off for that
  // reason.
  Umpire& AddUmpire(const std::string& name) {
    auto& o = world.CreateObject(name);
    o.AddComponent<engine::Animator>(ShippedAnimations().FindSet("umpire"));
    auto& u = o.AddComponent<Umpire>();
    auto& cam = world.CreateObject(name + " camera");
    cam.AddComponent<engine::VirtualCamera>(30);
    cam.SetActive(false);
    u._camera = &cam;
    return u;
  }
  // The fixture never assigns _anim, so this reads the animator the umpire holds himself, without
  // a null check.
  engine::Animator& anim() const { return *umpire->_anim; }
  bool ViewOn() const { return umpire->_camera->active_self(); }
  bool BrainShowsUmpire() const {
    return brain->active_camera() == umpire->_camera->GetComponent<engine::VirtualCamera>();
  }

  engine::CameraBrain* brain = nullptr;
  engine::VirtualCamera* resting = nullptr;
  Umpire* umpire = nullptr;
};

// No row sets both trigger and held. With both null the pose stays idle, and view alone tells
// whether the camera still comes on.
struct SignalCase {
  cricketeventType kind;
  const char* trigger;  // set at once, or null
  const char* held;     // boolean held until the view comes on, or null
  const char* state;    // the umpire's pose one frame later
  bool view;
};

class UmpireSignals : public UmpireTest, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(UmpireSignals, SignalThenTheCameraViewFromTwoToFiveSeconds) {
  const SignalCase& k = GetParam();
  ASSERT_EQ(anim().state_name(), "idle");
  const double t0 = world.time().time;
  ScoreCardManager::OnHitEvent.Raise(k.kind, 80.0f);

  // Parameters are read before the next Step, while only the raise has happened. Going through all
  // four also proves the others stayed unset: for Four only "four" may be true, and for a null
  // trigger none may be.
  for (const char* trigger : {"six", "four", "notout", "wideball"}) {
    EXPECT_EQ(anim().GetTrigger(trigger), k.trigger && std::string(k.trigger) == trigger) << trigger;
  }
  for (const char* held : {"out", "noball"}) {
    EXPECT_EQ(anim().GetBool(held), k.held && std::string(k.held) == held) << held;
  }
  world.Step(kFrame);
  EXPECT_EQ(anim().state_name(), k.state);
  // The flag is already up here, about two seconds before the camera, so it covers the wait as
  // well as the view.
  EXPECT_EQ(umpire->showingEmpire, k.view);

  // The checks keep 0.1 s clear of the two and five second marks, so the length of a frame does
  // not decide them.
  RunTo(t0 + 1.9);
  EXPECT_FALSE(ViewOn());
  EXPECT_EQ(brain->active_camera(), resting);
  if (k.held) {
    EXPECT_TRUE(anim().GetBool(k.held)) << "held until the view comes on";
  }

  RunTo(t0 + 2.1);
  EXPECT_EQ(ViewOn(), k.view);
  EXPECT_EQ(BrainShowsUmpire(), k.view);
  EXPECT_FALSE(anim().GetBool("out"));
  EXPECT_FALSE(anim().GetBool("noball"));
  if (k.held) {
    EXPECT_EQ(anim().state_name(), "idle") << "the held signal is released";
  }

  RunTo(t0 + 4.9);
  EXPECT_EQ(ViewOn(), k.view);
  RunTo(t0 + 5.1);
  EXPECT_FALSE(ViewOn());
  EXPECT_EQ(brain->active_camera(), resting);
  EXPECT_FALSE(umpire->showingEmpire);
}

// Miss is the one kind that brings no view. The run out and the batting milestones have no pose of
// their own but still get the camera.
INSTANTIATE_TEST_SUITE_P(
    EveryEventKind, UmpireSignals,
    ::testing::Values(SignalCase{Six, "six", nullptr, "six", true}, SignalCase{Four, "four", nullptr, "four", true},
                      SignalCase{Out, nullptr, "out", "out", true},
                      SignalCase{NotOut, "notout", nullptr, "notout", true},
                      SignalCase{NoBall, nullptr, "noball", "noball", true},
                      SignalCase{WideBall, "wideball", nullptr, "wide", true},
                      SignalCase{Miss, nullptr, nullptr, "idle", false},
                      SignalCase{RunOut, nullptr, nullptr, "idle", true},
                      SignalCase{Fifty, nullptr, nullptr, "idle", true},
                      SignalCase{Century, nullptr, nullptr, "idle", true},
                      SignalCase{OneFifty, nullptr, nullptr, "idle", true},
                      SignalCase{DoubleCentury, nullptr, nullptr, "idle", true}));

TEST_F(UmpireTest, ANoBallAndItsNotOutOnOneBallShareOneViewAndEveryUmpireAnswers) {
  Umpire& square_leg = AddUmpire("square leg umpire");
  world.Step(kFrame);
  // No frame runs between the two raises, so both count from the same t0 and a single view has to
  // be over by 5.1 s.
  const double t0 = world.time().time;
  ScoreCardManager::OnHitEvent.Raise(NoBall, 0.0f);
  ScoreCardManager::OnHitEvent.Raise(NotOut, 0.0f);
  EXPECT_TRUE(square_leg._anim->GetBool("noball"));
  EXPECT_TRUE(square_leg._anim->GetTrigger("notout"));

  RunTo(t0 + 2.1);
  EXPECT_TRUE(ViewOn());
  EXPECT_TRUE(square_leg._camera->active_self());
  RunTo(t0 + 5.1);
  EXPECT_FALSE(ViewOn());
  EXPECT_FALSE(square_leg._camera->active_self());
}

TEST_F(UmpireTest, LeavingPlayDuringTheViewTurnsItOffAndReleasesTheHeldSignal) {
  const double t0 = world.time().time;
  ScoreCardManager::OnHitEvent.Raise(Out, 0.0f);
  RunTo(t0 + 1.0);
  // At one second the signal is held but the view is still pending. The checks follow without a
  // Step, so the release has to happen within SetActive itself.
  umpire->object().SetActive(false);  // the match ends on this wicket
  EXPECT_FALSE(ViewOn());
  EXPECT_FALSE(anim().GetBool("out"));
  EXPECT_FALSE(umpire->showingEmpire);

  // Six seconds lies past both marks, so a view left pending would have had its chance to start.
  RunTo(t0 + 6.0);
  EXPECT_EQ(brain->active_camera(), resting) << "the umpire's view never comes on over the celebration";
  ScoreCardManager::OnHitEvent.Raise(Six, 0.0f);
  EXPECT_FALSE(anim().GetTrigger("six")) << "an umpire out of play does not signal";
}

}  // namespace
