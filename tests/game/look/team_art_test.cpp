// Flags, logos and captains' pictures drawn from the team data: the stripes run the way the flag says, in its
// order, with the emblem in the middle; the registered painters draw every shipped team and leave names of teams
// the registry lacks to the plain pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/sprite_painter.h"
#include "game/look/appearance_team_art.h"
#include "tests/game/squads/squads_fixture.h"

namespace {

bool Same(const engine::Color& a, const engine::Color& b) {
  return std::fabs(a.r - b.r) < 0.01f && std::fabs(a.g - b.g) < 0.01f && std::fabs(a.b - b.b) < 0.01f;
}

TEST(TeamArt, StripesRunAsTheFlagSaysWithTheEmblemInTheMiddle) {
  const engine::Color red{0.8f, 0.1f, 0.1f, 1}, white{1, 1, 1, 1}, green{0.1f, 0.6f, 0.2f, 1}, gold{1, 0.8f, 0.1f, 1};
  for (const bool vertical : {false, true}) {
    SCOPED_TRACE(vertical);
    FlagDesign flag{{red, white, green}, vertical, "none", gold};
    const engine::Pixels p = appearance::PaintFlag(flag, 90, 60).pixels;
    // First stripe at the top (or the left), last at the bottom (or the right).
    const auto at = [&](float along) {
      return vertical ? p.At(static_cast<int>(along * 90), 30) : p.At(45, static_cast<int>(along * 60));
    };
    EXPECT_TRUE(Same(at(0.1f), red));
    EXPECT_TRUE(Same(at(0.5f), white));
    EXPECT_TRUE(Same(at(0.9f), green));
  }
  for (const std::string& emblem : FlagEmblems()) {
    SCOPED_TRACE(emblem);
    FlagDesign flag{{red}, false, emblem, gold};
    const engine::Pixels p = appearance::PaintFlag(flag, 90, 60).pixels;
    int covered = 0;
    for (int y = 0; y < 60; ++y) {
      for (int x = 0; x < 90; ++x) covered += Same(p.At(x, y), gold) ? 1 : 0;
    }
    if (emblem == "none") {
      EXPECT_EQ(covered, 0);
    } else {
      EXPECT_GT(covered, 40);
      EXPECT_LT(covered, 90 * 60 / 2);
    }
  }
}

TEST_F(SquadsTest, TheRegisteredPaintersDrawEveryShippedTeamAndLeaveUnknownOnesAlone) {
  appearance::RegisterTeamArtPainters();
  const engine::SpritePicture stranger = engine::PaintSprite("flag/99", {0.2f, 0.2f, 0.9f, 1}, engine::Color::White(), 90, 60);
  for (const Team& t : teams->_teams) {
    SCOPED_TRACE(t._teamName);
    const engine::Pixels flag = engine::PaintSprite(t._flag->name, t._flag->primary, t._flag->secondary, 90, 60).pixels;
    EXPECT_TRUE(Same(flag.At(3, 3), t._flagDesign.stripes.front()));  // the first stripe, top or left
    const engine::Pixels logo = engine::PaintSprite(t._logo->name, t._logo->primary, t._logo->secondary, 64, 64).pixels;
    EXPECT_EQ(logo.At(0, 0).a, 0.0f);  // round
    EXPECT_GT(logo.At(32, 32).a, 0.9f);
    const engine::Pixels captain = engine::PaintSprite(t.CaptainImg->name, t.CaptainImg->primary, t.CaptainImg->secondary, 64, 64).pixels;
    const PlayerStats& c = *t._players[static_cast<std::size_t>(t.CaptainSlot())];
    EXPECT_TRUE(Same(captain.At(22, 30), teams->BodyColor(c._skinType))) << "the cheek";
    EXPECT_TRUE(Same(captain.At(8, 60), t._kitDesign.shirt)) << "the shoulder";
  }
  // No team 99: the plain picture, exactly as without the painters.
  engine::ClearSpritePainters();
  EXPECT_EQ(stranger.pixels.rgba,
            engine::PaintSprite("flag/99", {0.2f, 0.2f, 0.9f, 1}, engine::Color::White(), 90, 60).pixels.rgba);
}

}  // namespace
