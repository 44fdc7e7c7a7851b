/*
 * Copies a match's figures out of the live score cards and the match controller into plain values
 * that can be kept, compared and written out later. ReadMatch takes the winner and margin, then
 * calls ReadInnings for each innings reached, and ReadInnings walks the two cards row by row. The
 * cards are only read, so a reading can be taken at any point of the match.
 */
#include "game/autoplay/match_record.h"

#include <algorithm>

#include "engine/ui/text.h"
#include "game/match/match_manager.h"
#include "game/scoring/batting_scorecard.h"
#include "game/scoring/bowling_score_card.h"

namespace {

std::string NameOf(const Team& team, int row) {
  const PlayerRef& player = team._players[static_cast<std::size_t>(row)];
  // An empty slot gives an empty name but still gets its row, so row numbers stay those of the
  // card.
  return player ? player->_playerName : std::string();
}

}  // namespace

InningsRecord ReadInnings(const BattingScorecard& batting, const BowlingScoreCard& bowling) {
  InningsRecord in;
  in.batting = batting._t.TeamID;
  in.bowling = bowling._t.TeamID;
  in.batting_name = batting._t._teamFullName;
  in.bowling_name = bowling._t._teamFullName;
  in.total = batting.InningsTotal();
  in.wickets = batting._wickets;
  in.extras = batting.extras;
  in.legal_balls = batting.LegalBalls();
  for (int row = 0; row < BattingScorecard::kRows; ++row) {
    const BatsmanStats& s = batting._batsmanstats[static_cast<std::size_t>(row)];
    in.batting_rows.push_back({NameOf(batting._t, row), s._runs, s._balls, s._4s, s._6s, s._status, s._bowlername});
  }
  for (int row = 0; row < BowlingScoreCard::kRows; ++row) {
    const BowlerStats& s = bowling._bowlerstats[static_cast<std::size_t>(row)];
    in.bowling_rows.push_back({NameOf(bowling._t, row), s._balls, s._runs, s._wickets});
  }
  return in;
}

MatchRecord ReadMatch(const MatchManager& match) {
  MatchRecord record;
  record.winner = match._winTeam.TeamID;
  record.winner_name = match._winTeam._teamFullName;
  record.margin = match._winScoreText ? match._winScoreText->text() : std::string();
  // The controller moves past an innings only when another follows: the single-innings modes stay at 1.
  const int played = std::clamp(InningsState::_inning, 1, 2);
  // Both arrays are in innings order: with _inning at 2, k takes 0 and 1, the first and second
  // innings' cards.
  const BattingScorecard* batting[] = {match._battingScoreCard1, match._battingScoreCard2};
  const BowlingScoreCard* bowling[] = {match._bowlingScoreCard1, match._bowlingScoreCard2};
  for (int k = 0; k < played; ++k) {
    // An innings is recorded only when both its cards exist.
    if (batting[k] && bowling[k]) record.innings.push_back(ReadInnings(*batting[k], *bowling[k]));
  }
  return record;
}
