// The toss: the call panel, the draw, the coin's close-up and the result panel's texts and controls.
#include <gtest/gtest.h>

#include "engine/camera/virtual_camera.h"
#include "game/match/toss_manager.h"
#include "match_rig.h"
#include "store_fixture.h"

namespace {

using Toss = FreshInstall;

struct Draw {
  int r;  // 0 heads, 1 tails
  int c;  // the computer's choice after winning: 1 bowls first, 0 bats first
};
// The toss makes exactly two draws (when no commentator draws a line in between): the result, then the
// computer's choice.
Draw DrawsFor(std::uint64_t seed) {
  // A generator of its own, so that looking ahead takes nothing from the global one the toss draws
  // from.
  engine::Random probe(seed);
  // The upper bound is exclusive, giving 0 or 1. The order of these two lines must follow the
  // toss, or the result and the choice would change places.
  const int r = probe.Range(0, 2);
  const int c = probe.Range(0, 2);
  return {r, c};
}
std::uint64_t SeedWhere(bool (*wanted)(Draw)) {
  // Returns the first seed from 1 to 999 whose draws fit. If none does, the test is already marked
  // as failed and 1 only lets the caller carry on.
  for (std::uint64_t seed = 1; seed < 1000; ++seed) {
    if (wanted(DrawsFor(seed))) return seed;
  }
  ADD_FAILURE() << "no seed found";
  return 1;
}

// Built without a voice, because a commentator's draw between the two would shift the computer's
// choice away from what DrawsFor predicts.
struct TossRig : MatchRig {
  TossManager* coin = nullptr;
  TossRig() : MatchRig(/*with_voice=*/false) {
    auto& toss = world.CreateObject("toss");
    coin = &toss.AddComponent<TossManager>();
    coin->HeadsTex = engine::MakeTexture("coin/heads", "coin", {});
    coin->TailsTex = engine::MakeTexture("coin/tails", "coin", {});
    // Both cameras start at priority 0, so the later rise to 50 can be seen.
    coin->CoinCam = &world.CreateObject("coin cam").AddComponent<engine::VirtualCamera>(0);
    coin->Tosscam2 = &world.CreateObject("toss cam").AddComponent<engine::VirtualCamera>(0);
    // Comes last, so the toss manager has its textures and cameras when the scene starts.
    Start();
  }
};

TEST_F(Toss, TheCallPanelOpensTwoSecondsAfterTheStartWithBothCaptainsPosed) {
  TossRig rig;
  rig.mm->StartMatch();
  EXPECT_TRUE(MatchRig::Shown(rig.mm->_tossINtro));
  for (ShowPlayer* captain : {rig.mm->_TossCaptain1, rig.mm->_TossCaptain2}) {
    EXPECT_EQ(captain->_type, ShowPlayer::playerType::bowler);
    EXPECT_EQ(captain->_playerID, 3);  // the marked captain, not the first player
  }
  EXPECT_EQ(rig.mm->_TossCaptain1->_playerName->text(), "Aldria 3");
  EXPECT_EQ(rig.mm->_TossCaptain2->_playerName->text(), "Brevia 3");
  EXPECT_EQ(rig.mm->_TossCaptain1->_animationID, 0);
  EXPECT_EQ(rig.mm->_TossCaptain2->_animationID, 4);
  // Looks at 1.9 s and again at 2.1 s, which brackets the two seconds with room for whole frames.
  rig.Run(1.9f);
  EXPECT_FALSE(MatchRig::Shown(rig.mm->_TossBox));
  rig.Run(0.2f);
  EXPECT_TRUE(MatchRig::Shown(rig.mm->_TossBox));
}

TEST_F(Toss, TheResultWaitsForTheCoinsCloseUp) {
  TossRig rig;
  rig.mm->StartMatch();
  rig.Run(2.1f);
  rig.mm->ChoseSide(1);
  EXPECT_FALSE(MatchRig::Shown(rig.mm->_TossBox));
  rig.Run(1.1f);  // the draw comes 1 s of real time after the call
  rig.coin->CoinLanded();
  // The test does not choose the draw, so the face expected is read from the result.
  EXPECT_EQ(rig.coin->CoinFace, TossManager::Heads ? rig.coin->HeadsTex : rig.coin->TailsTex);
  EXPECT_EQ(rig.coin->CoinCam->priority(), 0);
  rig.Run(1.1f);
  EXPECT_EQ(rig.coin->CoinCam->priority(), 50);
  // Together with the 1.1 s before, this is 4.3 s after the landing, still too early; the next 0.3
  // s reaches 4.6 s, and the flag and the panel must both have changed by then.
  rig.Run(3.2f);
  EXPECT_FALSE(MatchRig::Shown(rig.mm->_tossbox2));
  EXPECT_FALSE(TossManager::isGrounded);
  rig.Run(0.3f);
  EXPECT_TRUE(TossManager::isGrounded);
  EXPECT_TRUE(MatchRig::Shown(rig.mm->_tossbox2));
}

// The commentator says where the coin landed only once it has come down and been seen in its close-up,
// never while it is still to be thrown.
TEST_F(Toss, TheCoinsFaceIsCalledOnlyOnceItHasLanded) {
  TossRig rig;
  rig.AddVoice();
  rig.world.FlushCreated();
  rig.mm->StartMatch();
  rig.Run(2.1f);
  rig.mm->ChoseSide(1);
  rig.Run(1.1f);  // the draw is made
  const auto face_called = [&] { return rig.LastLine() == "gotHeads" || rig.LastLine() == "gotTails"; };
  rig.Run(2.0f);
  EXPECT_FALSE(face_called()) << "the coin has not landed";
  rig.coin->CoinLanded();
  rig.Run(4.2f);
  EXPECT_FALSE(face_called()) << "the close-up is still running";
  rig.Run(0.5f);
  ASSERT_TRUE(TossManager::isGrounded);
  EXPECT_EQ(rig.LastLine(), TossManager::Heads ? "gotHeads" : "gotTails");
}

TEST_F(Toss, TheResultPanelOffersWhatTheTextSays) {
  struct Case {
    const char* name;
    // A winning case cares only about the side that came up, a losing one only about the
    // computer's choice; the other draw may be either.
    bool (*wanted)(Draw);
    bool call_right;
    const char* win_text;
    const char* choose_text;
    // After a loss only the role left over is offered: with c = 1 the opponents bowl, so the bat
    // button shows and the bowl button does not.
    bool bat_shown;
    bool bowl_shown;
  };
  const Case cases[] = {
      {"won on tails", [](Draw d) { return d.r == 1; }, true, "You Have Won The Toss", "Choose Batting or Bowling",
       true, true},
      {"won on heads", [](Draw d) { return d.r == 0; }, true, "You Have Won The Toss", "Choose Batting or Bowling",
       true, true},
      {"lost, opponents bowl", [](Draw d) { return d.c == 1; }, false, "You Have Lost The Toss",
       "Opponents have chosen to Ball first", true, false},
      {"lost, opponents bat", [](Draw d) { return d.c == 0; }, false, "You Have Lost The Toss",
       "Opponents have chosen to Bat first", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TossRig rig;
    rig.mm->StartMatch();
    rig.Run(2.1f);
    const std::uint64_t seed = SeedWhere(c.wanted);
    const Draw draw = DrawsFor(seed);
    // Seeded right before the call, so that draws made while the match was starting cannot move
    // the two that count.
    engine::Random::Global().Seed(seed);
    // 1 - draw.r is the other side, so the call is right or wrong as the case wants, whatever the
    // seed gives.
    rig.mm->ChoseSide(c.call_right ? draw.r : 1 - draw.r);
    // In the losing cases this is the winning side, so if it were accepted the texts and buttons
    // below would come out wrong.
    rig.mm->ChoseSide(draw.r);  // a second call is ignored
    rig.Run(1.1f);
    EXPECT_EQ(TossManager::Heads, draw.r == 0);
    // Set by hand in place of the coin's landing and close-up; one frame is then enough for the
    // result panel to open.
    TossManager::isGrounded = true;
    rig.world.Step(kFrame);
    EXPECT_TRUE(MatchRig::Shown(rig.mm->_tossbox2));
    EXPECT_EQ(rig.mm->_tossWinText->text(), c.win_text);
    EXPECT_EQ(rig.mm->_tosschooseText->text(), c.choose_text);
    EXPECT_EQ(MatchRig::Shown(rig.mm->_batBtn), c.bat_shown);
    EXPECT_EQ(MatchRig::Shown(rig.mm->_bowlBtn), c.bowl_shown);
    // Captain 1 stands for the side that made the call, so he celebrates when it was right and
    // captain 2 when it was wrong.
    ShowPlayer* happy = c.call_right ? rig.mm->_TossCaptain1 : rig.mm->_TossCaptain2;
    ShowPlayer* sad = c.call_right ? rig.mm->_TossCaptain2 : rig.mm->_TossCaptain1;
    EXPECT_TRUE(happy->_anim->GetTrigger("Celebrate"));
    EXPECT_TRUE(sad->_anim->GetTrigger("Disapoint"));
    EXPECT_FALSE(happy->_anim->GetTrigger("Disapoint"));
  }
}

}  // namespace
