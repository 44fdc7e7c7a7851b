/*
 * Fills a board in two parts: flags, names and captains once at creation, and the score lines at
 * each activation. The score part first copies the current batting card into the inherited figures
 * and then prints from both. Nothing here refreshes a board that simply stays on.
 */
#include "game/scoring/score_board_manager.h"

#include <string>

#include "engine/ui/image.h"
#include "engine/ui/screen_refs.h"
#include "engine/ui/text.h"
#include "game/core/app_controller.h"
#include "game/core/innings_state.h"
#include "game/core/teams.h"
#include "game/scoring/batting_scorecard.h"
#include "game/scoring/scoreboard_lines.h"

using engine::screen::SetText;

namespace {

void FillTeam(const Team* team, engine::Image* flag, engine::Text* name, engine::Image* captain) {
  if (!team) return;
  if (flag) flag->set_sprite(team->_flag);
  SetText(name, team->_teamFullName);
  if (captain) captain->set_sprite(team->CaptainImg);
}

}  // namespace

void ScoreBoardManager::OnCreate() { UpdateTeams(); }

void ScoreBoardManager::OnActivate() { UpdateUi(); }

void ScoreBoardManager::UpdateTeams() {
  const Teams* registry = Teams::instance;
  if (!registry) return;
  FillTeam(registry->FindTeam(AppController::T1), FlagT1, _team1Txt, _cpt1Img);
  FillTeam(registry->FindTeam(AppController::T2), FlagT2, _team2Txt, _cpt2Img);
}

void ScoreBoardManager::UpdateUi() {
  const BattingScorecard* card = CopyFromCurrentCard();
  if (!card) return;

  // The strike is worked out once, from the first batsman, and negated for the second, so exactly
  // one of the two lines is given the strike.
  const bool first_on_strike = scoreboard_lines::FirstOnStrike(card->_batsman1);
  SetText(_bats1NamTxt, scoreboard_lines::Name(*card, card->_Batsman1ID));
  SetText(_bat1ScoreTxt, scoreboard_lines::RunsAndBalls(*card, card->_Batsman1ID, first_on_strike));
  SetText(_bats2NamTxt, scoreboard_lines::Name(*card, card->_Batsman2ID));
  SetText(_bat2ScoreTxt, scoreboard_lines::RunsAndBalls(*card, card->_Batsman2ID, !first_on_strike));

  // AppController::overs is the match length; plain overs would be the inherited count of overs
  // bowled.
  const int shown_overs = tOvers > 0 ? tOvers : AppController::overs;
  SetText(_scoreTxt, std::to_string(Score));
  SetText(_wicketsTxt, std::to_string(Wickets));
  SetText(_oversTxt, OversLine(shown_overs));
}
