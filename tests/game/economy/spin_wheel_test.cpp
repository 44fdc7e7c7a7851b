// The wheel: the weighted draw, the turn that ends on the drawn segment along every curve, the pay-out, the
// paid spin's stake, and the pointer ticking as the rim's markers pass it.
#include "game/economy/spin_wheel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/overlap_2d.h"
#include "tests/game/economy/economy_fixture.h"

namespace {

// Values run 10, 20, 30 and so on, so the amount paid tells which prize was drawn. The balance key
// keeps its default, which the pay-out test below expects to credit coins.
std::vector<RG_Reward> Prizes(const std::vector<int>& priorities) {
  std::vector<RG_Reward> list;
  for (std::size_t i = 0; i < priorities.size(); ++i) {
    RG_Reward r;
    r._name = "COINS";
    r.value = 10 * static_cast<int>(i + 1);
    r.priority = priorities[i];
    list.push_back(r);
  }
  return list;
}

// The angle folded into 0..360.
float Folded(float degrees) {
  // fmod keeps the sign of its input, so a negative angle needs one more turn added: 765 gives 45,
  // while -90 stays -90 and becomes 270.
  float a = std::fmod(degrees, 360.0f);
  return a < 0.0f ? a + 360.0f : a;
}

class Wheel : public EconomyTest {
 protected:
  // Prizes and curves must be in place before FlushCreated, since callers read values derived from
  // them, such as anglePerItem, without stepping a frame first.
  SpinWheel& MakeWheel(std::vector<RG_Reward> prizes, std::vector<engine::Ease> curves = {engine::Ease::OutCubic}) {
    SpinWheel& w = world.CreateObject("wheel").AddComponent<SpinWheel>();
    w.prize = std::move(prizes);
    w.animationCurves = std::move(curves);
    world.FlushCreated();
    return w;
  }
};

TEST_F(Wheel, EachPrizeComesUpAsOftenAsItsWeightSays) {
  const std::vector<std::vector<int>> weights = {
      {100, 100, 100, 100, 100, 100, 100, 100},
      {100, 300, 100, 100, 100, 100, 100, 100},  // the second prize 3 times in 10
      {50, 0, 200, 750},                         // a prize of weight 0 never comes up
  };
  for (const auto& w : weights) {
    SpinWheel& wheel = MakeWheel(Prizes(w));
    // A fixed seed makes the 20,000 draws the same on each run, so the shares can't drift in and
    // out of the tolerance.
    engine::Random::Global().Seed(1234);
    std::vector<int> seen(w.size(), 0);
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) ++seen[static_cast<std::size_t>(wheel.GetRewardNumber())];
    int total = 0;
    for (int p : w) total += p;
    for (std::size_t i = 0; i < w.size(); ++i) {
      const double share = static_cast<double>(seen[i]) / kDraws;
      const double want = static_cast<double>(w[i]) / total;
      // With 20,000 draws the standard deviation of a share is at most about 0.0035, so 0.02
      // leaves ample room for chance yet still tells a weight of 100 from one of 300.
      EXPECT_NEAR(share, want, 0.02) << "prize " << i << " of weights starting " << w[0] << "," << w[1];
      // The tolerance alone would let a prize of weight 0 come up as many as 400 times, so its
      // count is checked exactly.
      if (w[i] == 0) {
        EXPECT_EQ(seen[i], 0);
      }
    }
    // The old wheel is destroyed and a frame run before the next is built, so two wheels don't
    // turn in one world.
    wheel.object().Destroy();
    Frames(1);
  }
}

TEST_F(Wheel, EveryCurveStopsExactlyOnTheDrawnPrizeAndPaysIt) {
  Keeper(world, 0);
  const engine::Ease curves[] = {engine::Ease::OutCubic, engine::Ease::OutQuad, engine::Ease::OutSine,
                                 engine::Ease::InOutCubic, engine::Ease::Linear, engine::Ease::OutBack};
  for (const std::size_t count : {std::size_t{8}, std::size_t{7}}) {
    std::vector<RG_Reward> prizes = Prizes(std::vector<int>(count, 100));
    // Prize 2 pays 40 into another balance where its neighbours pay coins, so the checks below can
    // tell a pay-out to the wrong one.
    prizes[2].prefsValue = "Xp";
    prizes[2].value = 40;
    SpinWheel& wheel = MakeWheel(prizes);
    // The segment angle is in whole degrees: 360 / 7 is 51.4 but 51 is expected, so prize 6 stops
    // at 306 and 3 degrees of the circle are left over.
    EXPECT_EQ(wheel.anglePerItem, count == 8 ? 45.0f : 51.0f);
    for (const engine::Ease curve : curves) {
      for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE(std::to_string(count) + " prizes, curve " + std::string(engine::EaseName(curve)) + ", seed " +
                     std::to_string(seed));
        // A single curve in the list leaves no choice of curve. The wheel itself is kept for the
        // next spin, which therefore starts from wherever the last one stopped, not from zero.
        wheel.animationCurves = {curve};
        engine::Random::Global().Seed(seed);
        const int coins_before = coins();
        const int xp_before = store().GetInt("Xp", 0);
        const float start = wheel.Angle();
        wheel.Spin(0);
        ASSERT_TRUE(wheel.spinning);
        // A turn lasts 1.5 s for each unit of randomTime, so the bounds of 4.5 and 12 seconds
        // stand for 3 to 8 units.
        const float seconds = static_cast<float>(wheel.randomTime) * 1.5f;
        EXPECT_GE(seconds, 4.5f);
        EXPECT_LE(seconds, 12.0f);
        Frames(30);
        EXPECT_TRUE(wheel.spinning) << "half a second into a turn of at least 4.5 s";
        EXPECT_NE(wheel.Angle(), start) << "the wheel turns on the way";
        ASSERT_TRUE(world.RunUntil([&] { return !wheel.spinning; }, 13.0f, kFrame));
        const float want = Folded(wheel.anglePerItem * static_cast<float>(wheel.itemNumber));
        float off = std::fabs(Folded(wheel.Angle()) - want);
        // Takes the shorter way round the circle. For prize 0, a stop at 359.995 is 359.995 from 0
        // by subtraction but really 0.005 away.
        off = std::min(off, 360.0f - off);
        EXPECT_LT(off, 0.01f) << "stopped at " << wheel.Angle() << ", prize " << wheel.itemNumber;
        const RG_Reward& p = prizes[static_cast<std::size_t>(wheel.itemNumber)];
        if (p.prefsValue == "Xp") {
          EXPECT_EQ(store().GetInt("Xp", 0), xp_before + p.value);
          EXPECT_EQ(coins(), coins_before);
        } else {
          EXPECT_EQ(coins(), coins_before + p.value);
          EXPECT_EQ(store().GetInt("Xp", 0), xp_before);
        }
      }
    }
    wheel.object().Destroy();
    Frames(1);
  }
}

TEST_F(Wheel, APrizeWithoutAddValueSetsItsOwnBalanceButCoinsAreAlwaysAdded) {
  Keeper(world, 300);
  struct Case {
    const char* key;
    bool add_value;
    int before;
    int after;
  };
  // A prize of 25 takes Coins from 300 to 325 even with addValue off. Xp at 40 is replaced by 25
  // when set and becomes 65 when added.
  for (const Case c : {Case{"Coins", false, 300, 325}, Case{"Xp", false, 40, 25}, Case{"Xp", true, 40, 65}}) {
    SCOPED_TRACE(std::string(c.key) + (c.add_value ? " added" : " set"));
    store().SetInt(c.key, c.before);
    // With one prize on the wheel the draw has a single outcome, so the seed doesn't matter.
    std::vector<RG_Reward> prizes = Prizes({100});
    prizes[0].value = 25;
    prizes[0].prefsValue = c.key;
    prizes[0].addValue = c.add_value;
    SpinWheel& wheel = MakeWheel(prizes);
    wheel.Spin(0);
    ASSERT_TRUE(world.RunUntil([&] { return !wheel.spinning; }, 13.0f, kFrame));
    EXPECT_EQ(store().GetInt(c.key, -1), c.after);
    wheel.object().Destroy();
    Frames(1);
  }
}

TEST_F(Wheel, APaidSpinCostsOneHundredCoinsAndIsRefusedWithNothingTakenAndSaidWhyBelowThat) {
  struct Case {
    int balance;
    bool spins;
    int left;
  };
  for (const Case c : {Case{99, false, 99}, Case{0, false, 0}, Case{100, true, 0}, Case{250, true, 150}}) {
    SCOPED_TRACE("balance " + std::to_string(c.balance));
    engine::World w;
    // The balance is stored before the CurrencyManager is created, so the manager starts out with
    // the balance of this case.
    store().SetInt(PrefsKeys::Coins, c.balance);
    store().SetInt(PrefsKeys::firstTimeUpdate, 1);
    w.CreateObject("keeper").AddComponent<CurrencyManager>();
    std::vector<RG_Reward> prizes = Prizes(std::vector<int>(8, 100));
    for (RG_Reward& p : prizes) p.prefsValue = "Xp";  // so the pay-out leaves the coins alone
    SpinWheel& wheel = w.CreateObject("wheel").AddComponent<SpinWheel>();
    wheel.prize = prizes;
    engine::SceneObject& why = w.CreateObject("not enough coins");
    // Hidden to begin with, so finding it active after the request shows that the refusal switched
    // it on.
    why.SetActive(false);
    wheel.notEnoughCoins = &why;
    w.FlushCreated();
    wheel.Spin(1);
    EXPECT_EQ(wheel.spinning, c.spins);
    EXPECT_EQ(coins(), c.left);
    EXPECT_EQ(why.active_self(), !c.spins) << "a refused spin says why";
    // A second request while the wheel turns is ignored and costs nothing.
    wheel.Spin(1);
    // The balance of 250 is the telling case: 150 is left after the first stake and could pay for
    // a second, so it would drop to 50 if the request were taken.
    EXPECT_EQ(coins(), c.left);
  }
}

// The pointer ticks once for each marker the turning rim carries past it, however fast the turn.
TEST_F(Wheel, ThePointerTicksAsTheRimsMarkersPassUnderIt) {
  SpinWheel& wheel = MakeWheel(Prizes(std::vector<int>(8, 100)), {engine::Ease::Linear});
  for (int i = 0; i < 8; ++i) {
    // Markers sit halfway between prize centres, at 22.5, 67.5 and so on, so at rest with a prize
    // under the pointer none touches it and no tick comes before the spin.
    const float a = glm::radians(22.5f + 45.0f * static_cast<float>(i));
    engine::SceneObject& marker = world.CreateObject("marker" + std::to_string(i), &wheel.object());
    marker.set_tag(SpinWheelArrow::kMarkerTag);
    marker.transform().set_local_position({300.0f * std::sin(a), 300.0f * std::cos(a), 0.0f});
    marker.AddComponent<engine::Collider2D>().SetBox({18.0f, 18.0f});
  }
  engine::SceneObject& pointer = world.CreateObject("pointer");
  pointer.transform().set_local_position({0.0f, 310.0f, 0.0f});
  pointer.AddComponent<engine::Collider2D>().SetCircle(20.0f);
  SpinWheelArrow& arrow = pointer.AddComponent<SpinWheelArrow>();
  arrow._As = &pointer.AddComponent<engine::AudioSource>();
  arrow._As->set_clip(engine::MakeClip("sfx/spin_tick", 0.05));
  // The silent backend keeps a record of the clips started, which is what the ticks are counted
  // from after the turn.
  auto& sound = world.GetSystem<engine::AudioSystem>().SetBackend(std::make_unique<engine::SilentAudioBackend>());
  world.FlushCreated();
  Frames(1);
  engine::Random::Global().Seed(5);
  wheel.Spin(0);
  // Both are settled as soon as Spin returns, so the expected count can be worked out before the
  // wheel has turned.
  const int turns = wheel.randomTime;
  const int item = wheel.itemNumber;
  ASSERT_TRUE(world.RunUntil([&] { return !wheel.spinning; }, 13.0f, kFrame));
  // Every marker passes the pointer once per full turn, plus those between the start and the drawn segment.
  const int expected = turns * 8 + item;
  int ticks = 0;
  // Counts by clip name, so another sound started during the spin doesn't add to the ticks.
  for (const std::string& clip : sound.Clips(engine::SilentAudioBackend::Kind::Started)) ticks += clip == "sfx/spin_tick";
  EXPECT_EQ(ticks, expected);
}

}  // namespace
