// The crowds' sprite sheets, the frame-rate guard over them and their applause at a boundary.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/app_controller.h"
#include "game/look/stadium/audience_optimizer.h"
#include "game/look/stadium/uv_animation.h"
#include "game/sound/crowd_manager.h"
#include "game/sound/sound_bank.h"

namespace {

// Steps a bare world by hand to check how crowd sheets advance, when the frame-rate guard freezes
// them, and how a boundary cue turns into applause. The fixture supplies the world, sheet-bearing
// objects and a fixed-step clock; GuardTest adds four crowds and a guard on top. Components get
// their fields before the first step or FlushCreated, because that is when they start up and read
// them. The stadium index and the boundary cues are static, so they outlive a test's world and are
// reset explicitly.
class CrowdTest : public ::testing::Test {
 protected:
  UVAnimation& Crowd(const std::string& name, glm::vec2 matrix) {
    engine::SceneObject& o = world.CreateObject(name);
    o.AddComponent<engine::MeshRenderer>();
    UVAnimation& a = o.AddComponent<UVAnimation>();
    a.textureMatrix = matrix;
    return a;
  }
  static glm::vec2 Offset(const UVAnimation& a) { return a._renderer->materials[0].texture_offset; }
  // The small slack absorbs float rounding in t, which could otherwise add a step: 0.1 s at 0.05 s
  // a frame is exactly two steps.
  void Run(float seconds, float frame) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += frame) world.Step(frame);
  }

  // Declared before the world so that it is destroyed after it and still captures lines logged
  // during teardown.
  engine::Log::Capture log;
  engine::World world;
};

TEST_F(CrowdTest, ASheetPlaysItsFramesAlongEachRowThenDownOnceItsDelayIsOver) {
  UVAnimation& crowd = Crowd("Crowd", {4.0f, 2.0f});
  crowd.timeBetweenFrames = 0.1f;
  world.Step(0.05f);
  ASSERT_TRUE(crowd.animate);
  // Two delays pass (the start's and the loop's own), then a frame every 0.1 s.
  const std::vector<glm::vec2> expected = {{0, 0},         {0.25f, 0},    {0.5f, 0},      {0.75f, 0}, {0, -0.5f},
                                           {0.25f, -0.5f}, {0.5f, -0.5f}, {0.75f, -0.5f}, {0, 0}};
  // With the step above this reaches 0.55 s, while frame 0 still shows. The checks then fall 0.1 s
  // apart: frame 5 of the 4 by 2 sheet is column 1, row 1, so (0.25, -0.5), and the ninth check
  // sees the wrap to frame 0.
  Run(0.5f, 0.05f);
  for (const glm::vec2& e : expected) {
    EXPECT_NEAR(Offset(crowd).x, e.x, 1e-4f);
    EXPECT_NEAR(Offset(crowd).y, e.y, 1e-4f);
    Run(0.1f, 0.05f);  // one loop only: a second one would move two frames here
  }
}

TEST_F(CrowdTest, ASheetWithoutFramesNeverAnimates) {
  for (const glm::vec2 m : {glm::vec2(0.0f, 2.0f), glm::vec2(4.0f, 0.0f), glm::vec2(0.0f)}) {
    UVAnimation& crowd = Crowd("Empty", m);
    Run(3.0f, 0.05f);
    EXPECT_FALSE(crowd.animate);
    EXPECT_EQ(Offset(crowd), glm::vec2(0.0f));
  }
}

// The guard watches the crowds of the stadium on show only; a stadium index outside the stadiums is stadium 0.
TEST_F(CrowdTest, TheGuardGathersTheCrowdsOfTheStadiumOnShow) {
  std::vector<engine::SceneObject*> stadiums;
  for (int s = 0; s < 3; ++s) {
    engine::SceneObject& stadium = world.CreateObject("Stadium" + std::to_string(s));
    // One, two and three crowds: the differing counts alone reveal a guard that gathered from the
    // wrong stadium.
    for (int k = 0; k <= s; ++k) {
      engine::SceneObject& crowd = world.CreateObject("Crowd" + std::to_string(k), &stadium);
      crowd.AddComponent<engine::MeshRenderer>();
      crowd.AddComponent<UVAnimation>().textureMatrix = {4.0f, 2.0f};
    }
    stadiums.push_back(&stadium);
  }
  const struct {
    int stadium;
    std::size_t crowds;
  } cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 1}, {-1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stadium);
    AppController::stadium = c.stadium;
    AudienceOptimizer& guard = world.CreateObject("Guard").AddComponent<AudienceOptimizer>();
    guard._stadium = stadiums;
    world.FlushCreated();
    ASSERT_EQ(guard._crowd.size(), c.crowds);
    const std::size_t shown = c.crowds - 1;  // stadium s has s + 1 crowds
    for (const UVAnimation* crowd : guard._crowd)
      EXPECT_EQ(crowd->object().transform().parent(), &stadiums[shown]->transform());
  }
  AppController::ResetForTesting();
}

class GuardTest : public CrowdTest {
 protected:
  GuardTest() {
    for (int k = 0; k < 4; ++k) {
      UVAnimation& c = Crowd("Crowd" + std::to_string(k), {4.0f, 2.0f});
      crowds.push_back(&c);
    }
    guard = &world.CreateObject("Guard").AddComponent<AudienceOptimizer>();
    // The guard gets its own copy of the list, so Frozen() counts over all four crowds whatever
    // the guard does with its own.
    guard->_crowd = crowds;
  }
  int Frozen() const {
    int n = 0;
    for (const UVAnimation* c : crowds) n += c->frozen() ? 1 : 0;
    return n;
  }
  std::vector<UVAnimation*> crowds;
  AudienceOptimizer* guard = nullptr;
};

TEST_F(GuardTest, APhoneAtTwentyFiveFramesOrMoreKeepsItsCrowdAnimated) {
  for (const float rate : {60.0f, 30.0f, 25.0f}) {
    SCOPED_TRACE(rate);
    // Forty seconds outlasts the ten-second delay, so a freeze begun by mistake would show. At 25
    // exactly the rate is not yet too low.
    Run(40.0f, 1.0f / rate);
    EXPECT_GE(guard->count, 25.0f);
    EXPECT_EQ(Frozen(), 0);
    EXPECT_FALSE(guard->optimizing);
  }
}

TEST_F(GuardTest, BelowTwentyFiveTheCrowdsFreezeTenSecondsLaterOnePerFrame) {
  Run(2.0f, 1.0f / 20.0f);
  EXPECT_EQ(guard->count, 20.0f);
  EXPECT_TRUE(guard->optimizing);
  Run(8.0f, 1.0f / 20.0f);
  EXPECT_EQ(Frozen(), 0);  // ten seconds after the first low sample
  int last = 0;
  // The delay counts from the first low sample, not from time zero, so it ends a little after ten
  // seconds; 40 frames allow two more seconds for that and for the four freezes.
  for (int frame = 0; frame < 40 && Frozen() < 4; ++frame) {
    world.Step(1.0f / 20.0f);
    EXPECT_LE(Frozen() - last, 1);
    last = Frozen();
  }
  EXPECT_EQ(Frozen(), 4);
  // Frozen on the frame each showed: it never moves again.
  const glm::vec2 kept = Offset(*crowds[0]);
  Run(5.0f, 1.0f / 20.0f);
  EXPECT_EQ(Offset(*crowds[0]), kept);
}

TEST_F(GuardTest, APauseTakesNoSamplesSoItCannotFreezeTheCrowd) {
  Run(1.0f, 1.0f / 60.0f);
  world.time().time_scale = 0.0f;
  // Frames still arrive, at 5 a second, so a sample taken here would fall far below 25.
  Run(60.0f, 1.0f / 5.0f);  // a long, slow pause
  EXPECT_EQ(Frozen(), 0);
  EXPECT_FALSE(guard->optimizing);
  world.time().time_scale = 1.0f;
  // Longer than the ten-second delay, so a freeze set off during the pause would come to light
  // here.
  Run(20.0f, 1.0f / 60.0f);
  EXPECT_EQ(Frozen(), 0);
}

TEST_F(CrowdTest, EachBoundaryClapsOnceAtTheNextStepHoweverOftenItsCueWasRaised) {
  // The audio system takes ownership of the backend; this reference only reads back what was
  // started.
  auto& sound = world.GetSystem<engine::AudioSystem>().SetBackend(std::make_unique<engine::SilentAudioBackend>());
  CrowdState::ResetStatics();
  engine::SceneObject& o = world.CreateObject("CrowdManager");
  CrowdManager& crowd = o.AddComponent<CrowdManager>();
  crowd._ac = &o.AddComponent<engine::AudioSource>();
  crowd._clapping1 = SoundBank::Clip("sfx/applause");
  world.FlushCreated();
  const auto claps = [&] {
    int n = 0;
    for (const std::string& clip : sound.Clips(engine::SilentAudioBackend::Kind::Started)) n += clip == "sfx/applause";
    return n;
  };
  Run(0.5f, 1.0f / 60.0f);
  EXPECT_EQ(claps(), 0) << "no boundary, no applause";
  for (int boundary = 1; boundary <= 2; ++boundary) {
    CrowdManager::onHitBoundary = true;
    CrowdState::onHitBoundary = true;  // the same cue, raised twice before the crowd hears it
    Run(0.5f, 1.0f / 60.0f);
    // The count runs over the whole test, so it equals the number of boundaries so far; a clap for
    // each raising would already give 2 after the first.
    EXPECT_EQ(claps(), boundary);
    // The crowd lowers the cue once heard; left up, it would set off applause again without a new
    // boundary.
    EXPECT_FALSE(CrowdState::onHitBoundary);
  }
}

}  // namespace
