// The stadium's big screen: the lines it shows for the score as it stands, and in the drawn match one picture per
// screen that is described afresh (same name, next revision) only when the score changes.
#include "game/look/stadium/big_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "game/core/teams.h"
#include "game/scoring/batting_scorecard.h"
#include "tests/game/scenes/scene_fixture.h"

namespace {

// Checks the scoreboard text twice over: first as the plain string built from a ScoreCardManager,
// then as the texture a loaded match puts on the screen's first material. The string cases share
// one manager and rewrite every field they set, so no row inherits from the one before. The match
// case loads without and then with the drawn scene, and follows the active screen from its opening
// text through an idle second to a changed score.
TEST(BigScreenLines, TeamScoreOversAndTheTargetOnlyInAChase) {
  engine::Log::Capture log;
  engine::World world;
  ScoreCardManager& s = world.CreateObject("ScoreCardManager").AddComponent<ScoreCardManager>();
  const struct {
    const char* team;
    int score, wickets, overs;
    float balls;
    int total_overs;
    bool chasing;
    int target;
    const char* lines;
  } cases[] = {
      {"Kestrel Isles", 0, 0, 0, 0.0f, 5, false, 0, "Kestrel Isles\n0/0\nOVERS 0.0 (5)\n"},
      {"Aldermark", 124, 3, 12, 4.0f, 20, false, 0, "Aldermark\n124/3\nOVERS 12.4 (20)\n"},
      {"Brightwater Union", 57, 10, 9, 1.0f, 10, true, 58, "Brightwater Union\n57/10\nOVERS 9.1 (10)\nTARGET 58"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    s._team._teamFullName = c.team;
    s.Score = c.score;
    s.Wickets = c.wickets;
    s.overs = c.overs;
    s.currentBalls = c.balls;
    s.tOvers = c.total_overs;
    s.chasing = c.chasing;
    s._targetScore = c.target;
    EXPECT_EQ(BigScreenScore::Lines(s), c.lines);
  }
}

using BigScreenMatch = DrawnMatchTest;

TEST_F(BigScreenMatch, TheScreenIsDescribedAgainOnlyWhenTheScoreChanges) {
  LoadDrawnMatch(false);
  EXPECT_TRUE(All<BigScreenScore>().empty()) << "headless there is no screen to paint";

  // Set before the second load, as the screen found active afterwards must carry this index in its
  // texture name.
  AppController::stadium = 2;
  LoadDrawnMatch(true);
  const std::vector<BigScreenScore*> screens = All<BigScreenScore>();
  ASSERT_EQ(screens.size(), 3u) << "one per stadium";
  BigScreenScore* shown = nullptr;
  for (BigScreenScore* s : screens) {
    if (s->object().active_in_hierarchy()) shown = s;
  }
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->texture_name, "score_board/2");
  ASSERT_NE(shown->shown(), nullptr);
  ASSERT_NE(shown->screen, nullptr);
  EXPECT_EQ(shown->screen->materials[0].texture, shown->shown()) << "the face wears the description";

  // Before the first innings names its batting side: who is playing.
  const Team* t1 = Teams::instance->FindTeam(AppController::T1);
  const Team* t2 = Teams::instance->FindTeam(AppController::T2);
  ASSERT_TRUE(t1 && t2);
  EXPECT_EQ(shown->shown()->text, t1->_teamFullName + "\nV\n" + t2->_teamFullName + "\n");

  // Held by value, so the old description's name and revision can still be compared once the
  // screen has moved on.
  const engine::TextureRef before = shown->shown();
  Run(1.0f);
  EXPECT_EQ(shown->shown(), before) << "nothing changed, nothing to repaint";

  BattingScorecard* card = match()._scManager->CurrentCard();
  ASSERT_NE(card, nullptr);
  // With a batting side on the card, the opening text with both names gives way to this team's
  // name alone.
  card->_t = *t2;  // the innings under way
  card->_tscore += 4;
  Run(0.1f);
  const engine::TextureRef after = shown->shown();
  ASSERT_NE(after, before);
  EXPECT_EQ(after->name, before->name) << "the same picture, repainted in place";
  EXPECT_EQ(after->pattern, BigScreenScore::kPattern);
  EXPECT_GT(after->revision, before->revision);
  // rfind with position 0 can match only at the start, so this is a prefix test: from a score of 0
  // it wants "4/0" on the second line and leaves the overs unchecked.
  EXPECT_EQ(after->text.rfind(t2->_teamFullName + "\n" + std::to_string(card->_tscore) + "/0\n", 0), 0u) << after->text;
  EXPECT_EQ(shown->screen->materials[0].texture, after);
}

}  // namespace
