// An emitter lets out its sparks only for a world that is drawn, at its rate, each for its lifetime, and never
// touches the game's random source (a drawn match must play as the simulation would).
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_system.h"

namespace {

TEST(ParticleEmitter, SparksOnlyForADrawnWorldAtItsRateForTheirLifetime) {
  engine::World world;
  engine::SceneObject& effect = world.CreateObject("effect");
  auto& sparks = effect.AddComponent<engine::ParticleEmitter>();
  sparks.rate = 100.0f;
  sparks.lifetime = 0.5f;
  sparks.real_time = false;
  world.RunFrames(30, 1.0f / 60.0f);
  EXPECT_TRUE(sparks.particles().empty()) << "nobody draws this world";

  world.GetSystem<engine::RenderSystem>().set_presenting(true);
  engine::Random::Global().Seed(7);
  const int expected = engine::Random::Global().Range(0, 1000000);
  engine::Random::Global().Seed(7);
  world.RunFrames(60, 1.0f / 60.0f);
  // A steady state of rate x lifetime sparks, every one younger than its lifetime and fading.
  EXPECT_NEAR(static_cast<double>(sparks.particles().size()), 50.0, 3.0);
  for (const auto& p : sparks.particles()) {
    EXPECT_LT(p.age, sparks.lifetime);
    EXPECT_LE(sparks.ColorAt(p).a, 1.0f);
  }
  EXPECT_EQ(engine::Random::Global().Range(0, 1000000), expected) << "the game's random source was drawn on";

  effect.SetActive(false);
  world.Step(1.0f / 60.0f);
  EXPECT_TRUE(sparks.particles().empty());
  EXPECT_TRUE(world.GetSystem<engine::RenderSystem>().emitters().empty());
}

}  // namespace
