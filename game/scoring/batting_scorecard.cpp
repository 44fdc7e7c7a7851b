/*
 * Credits each finished ball to one batsman's row and derives the totals, overs and run rate again
 * whenever it redraws. A ball arrives through the OnBallFinished subscription in AddToScoreCard,
 * which settles the dismissal and the row; AddScoreToBatsman then updates that row, changes the
 * strike or starts the new-batsman show, and redraws. The show is a sequence lasting several
 * seconds that moves _Batsman1ID, _Batsman2ID and _nextToBat, with the shared isReady flag false
 * meanwhile. ApplyTeam has to come before SendOpeners, which dresses the two characters from the
 * team's players.
 */
#include "game/scoring/batting_scorecard.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/screen_refs.h"
#include "engine/ui/text.h"
#include "game/batting/batsman_controller.h"
#include "game/core/app_controller.h"
#include "game/core/innings_state.h"
#include "game/core/prefs_keys.h"
#include "game/core/saturating.h"
#include "game/core/teams.h"
#include "game/scoring/ball_credit.h"
#include "game/scoring/bowling_score_card.h"
#include "game/scoring/player_figures.h"
#include "game/scoring/score_card_manager.h"
#include "game/scoring/score_format.h"
#include "game/sound/commentator.h"

using engine::screen::At;
using engine::screen::SetText;
using engine::screen::Show;

namespace {

// The score panel fades out and lets touches through to the card.
void FadeOutPassingTouches(engine::CanvasGroup* group) {
  if (!group) return;
  group->set_alpha(0.0f);
  group->set_blocks_touches(false);
}

// Alpha alone only hides the controls; they are made non-interactable as well, so an invisible
// button cannot be pressed.
void FadeOutInert(engine::CanvasGroup* group) {
  if (!group) return;
  group->set_alpha(0.0f);
  group->set_interactable(false);
}

// The card's idea of which end a character belongs to: a missing character counts as the striker, so the
// first batsman is the one credited.
BatsmanController::BatsmanSide SideOf(const BatsmanController* batsman) {
  return batsman ? batsman->_myside : BatsmanController::Striker;
}

engine::KeyValueStore& Store() { return engine::KeyValueStore::Instance(); }


}  // namespace

// ---- lifecycle -------------------------------------------------------------------------------------------

void BattingScorecard::OnActivate() {
  inning_finished_ = InningsState::OnInningFinished.Subscribe([this] { turnOffFakeBatsman(); });
  ball_finished_ = ScoreCardManager::OnBallFinished.Subscribe([this](BallData& ball) { AddToScoreCard(ball); });
  isReady = true;
}

// Both handlers capture this card, so the subscriptions end with its activity; nB is emptied so
// that BringingInBatsman does not refer to a stopped show.
void BattingScorecard::OnDeactivate() {
  inning_finished_.Reset();
  ball_finished_.Reset();
  StopAllSequences();
  nB = {};
}

// ---- rows ------------------------------------------------------------------------------------------------

const BatsmanStats* BattingScorecard::Row(int row) const {
  return row >= 0 && row < kRows ? &_batsmanstats[static_cast<std::size_t>(row)] : nullptr;
}

BatsmanStats* BattingScorecard::Row(int row) {
  return row >= 0 && row < kRows ? &_batsmanstats[static_cast<std::size_t>(row)] : nullptr;
}

// Null has two causes here: a row outside the eleven, or a slot of the team that holds no player.
const PlayerStats* BattingScorecard::Player(int row) const {
  return row >= 0 && row < kRows ? _t._players[static_cast<std::size_t>(row)].get() : nullptr;
}

// The sum is kept in 64 bits, so adding several very large rows cannot overflow before
// SaturatingAdd brings it back to an int.
int BattingScorecard::InningsTotal() const {
  std::int64_t total = extras;
  for (const BatsmanStats& row : _batsmanstats) total += row._runs;
  return SaturatingAdd(total, 0);
}

// ---- filling the card ------------------------------------------------------------------------------------

void BattingScorecard::ApplyTeam(int _tID) {
  FillSheet(_tID);
  if (_flag2) _flag2->set_sprite(_t._flag);
}

// Rows 0 and 1 open, which is why _nextToBat starts at 2. The ends are set before the redraw
// because UpdateUI places the striker's star by them.
void BattingScorecard::SendOpeners() {
  _Batsman1ID = 0;
  _Batsman2ID = 1;
  if (_batsman1) {
    _batsman1->_myside = BatsmanController::Striker;
    _batsman1->_runningSide = BatsmanController::Striker;
  }
  if (_batsman2) {
    _batsman2->_myside = BatsmanController::NonStriker;
    _batsman2->_runningSide = BatsmanController::NonStriker;
  }
  _batsmanstats[0]._status = "NOT OUT";
  _batsmanstats[1]._status = "NOT OUT";
  ShowBatsmen(true);
  UpdateBatsman();
  UpdateUI();
}

void BattingScorecard::UpdateBatsman() {
  const auto record = [this](int row) -> PlayerRef {
    return row >= 0 && row < kRows ? _t._players[static_cast<std::size_t>(row)] : PlayerRef();
  };
  if (_batsman1) player_figures::Dress(&_batsman1->object(), record(_Batsman1ID));
  if (_batsman2) player_figures::Dress(&_batsman2->object(), record(_Batsman2ID));
  // Every line goes back to the normal colour first, so a batsman who has left loses his highlight
  // without his old row being remembered.
  for (engine::Image* line : _bgLines) {
    if (line) line->set_color(_normalColor);
  }
  if (engine::Image* line = At(_bgLines, _Batsman1ID)) line->set_color(_highlightedColor);
  if (engine::Image* line = At(_bgLines, _Batsman2ID)) line->set_color(_highlightedColor);
}

void BattingScorecard::UpdateUI() {
  const int striker_row = SideOf(_batsman1) == BatsmanController::NonStriker ? _Batsman2ID : _Batsman1ID;
  for (int k = 0; k < kRows; ++k) {
    const BatsmanStats& row = _batsmanstats[static_cast<std::size_t>(k)];
    const PlayerStats* player = Player(k);
    SetText(At(_playerNames, k), (player ? player->_playerName : std::string()) + (k == striker_row ? " *" : ""));
    SetText(At(_statusText, k), row._status + "  " + row._bowlername);
    SetText(At(_runsText, k), std::to_string(row._runs));
    SetText(At(_ballsText, k), std::to_string(row._balls));
    SetText(At(_4sText, k), std::to_string(row._4s));
    SetText(At(_6sText, k), std::to_string(row._6s));
    // Guards the division; 18 runs off 12 balls give 150.0. With no ball faced the cell is left
    // untouched.
    if (row._balls > 0) {
      SetText(At(_strikeRateText, k), score_format::Fixed1(static_cast<double>(row._runs) / row._balls * 100.0));
    }
  }
  _wickets = 0;
  // This counts balls faced, which includes a no-ball that was hit, so the overs below are taken
  // from LegalBalls instead.
  _balls = 0;
  for (const BatsmanStats& row : _batsmanstats) {
    _wickets += row._out ? 1 : 0;
    _balls = SaturatingAdd(_balls, row._balls);
  }
  _tscore = InningsTotal();
  SetText(_totalScoreText, "RUNS : " + std::to_string(_tscore) + "-" + std::to_string(_wickets));
  const int legal = LegalBalls();
  // _overs is a plain fraction while the text counts balls: 20 legal balls make _overs about 3.33
  // but print as 3.2.
  _overs = _overballs / 6.0f;
  SetText(_oversText, "OVERS : " + std::to_string(legal / 6) + "." + std::to_string(legal % 6));
  SetText(_extrasText, "EXTRAS : " + std::to_string(extras));
  SetText(_runRateText, "RUN RATE : " + score_format::Fixed2(score_format::PerOver(_tscore, legal)));
}

// ---- crediting a ball ------------------------------------------------------------------------------------

void BattingScorecard::AddToScoreCard(BallData& ball) {
  if (id != InningsState::_inning) return;
  const BallCredit credit = CreditOf(ball);
  const int runs = credit.batsman_runs;
  const bool extra = credit.extra;
  const bool legal = credit.legal;
  std::string status = ball.runOut ? "Run out" : "NOT OUT";

  bool out = false;
  if (extra) {
    // On a no-ball or an untouched wide only a run-out dismisses; a catch, hit wicket or LBW flag
    // on such a ball is ignored.
    extras = SaturatingAdd(extras, 1);
    out = ball.runOut;
  } else {
    // The order settles which status wins when several flags are set: caught, then hit wicket,
    // then LBW, then the run-out text chosen above.
    if (ball.ballcaught) {
      out = true;
      status = "C";
    } else if (ball.hitByWicket) {
      out = true;
      status = "B";
    } else {
      out = ball.runOut || ball.LegBeforeWicket;
      if (ball.LegBeforeWicket) status = "LBW";
    }
  }
  if (legal) _overballs += 1.0f;  // a float counts whole balls exactly up to 2^24, far beyond any innings

  // The striker gets the ball; a run-out is charged to the batsman whose end is the non-striker's.
  const bool first_is_striker = SideOf(_batsman1) == BatsmanController::Striker;
  // Works on rows, not characters: with rows 0 and 3 in and character 1 on strike, a normal ball
  // goes to row 0 and a run-out to row 3.
  int row = first_is_striker ? _Batsman1ID : _Batsman2ID;
  if (ball.runOut) row = first_is_striker ? _Batsman2ID : _Batsman1ID;

  // An untouched wide is not faced. A no-ball that was hit is, so it raises the batsman's balls
  // but not _overballs.
  const bool faced = legal || ball.hitbyBat;
  // The test uses the batsman's share after the extra's run is taken off: a hit no-ball boundary
  // worth 5 in all leaves 4 and counts as a four, one worth 7 leaves 6 and counts as a six.
  const bool four = ball.hitbyBat && ball.hitbyBoundry && runs < 6;
  const bool six = ball.hitbyBat && ball.hitbyBoundry && runs >= 6;
  AddScoreToBatsman(row, out, status, runs, four, six, faced, ball);

  if (_t.TeamID == AppController::T1 || AppController::mode == GameMode::Challenge) {
    if (four) AddToStoredInt(PrefsKeys::mFours, 1);
    if (six) AddToStoredInt(PrefsKeys::mSixes, 1);
    AddToStoredInt(PrefsKeys::mTotalScore, credit.Total());
    // Read after the row and the extras have been updated, so the total compared with the stored
    // highest already includes this ball.
    const int total = InningsTotal();
    if (total > Store().GetInt(PrefsKeys::mHighest, PrefsKeys::Fallback::mHighest)) {
      Store().SetInt(PrefsKeys::mHighest, total);
    }
    AddToStoredInt(PrefsKeys::mBallsPlayed, 1);
    Store().Flush();
  } else if (out) {
    // Reached for the other team's innings outside Challenge mode; a run-out counts here as well,
    // unlike on the bowling card.
    AddToStoredInt(PrefsKeys::mWickets, 1);
    Store().Flush();
  }
}

void BattingScorecard::AddScoreToBatsman(int id_, bool _out, const std::string& _status, int _runs, bool _four,
                                         bool _six, bool _ball, const BallData& _balldata) {
  BatsmanStats* row = Row(id_);
  if (!row) {
    engine::Log::Error("BattingScorecard: no batsman in row " + std::to_string(id_) + "; the ball is not credited");
    return;
  }
  row->_runs = SaturatingAdd(row->_runs, _runs);
  if (_ball) row->_balls = SaturatingAdd(row->_balls, 1);
  // NewBatsmanShow finds the dismissed batsman by this flag, so it has to be set before
  // NextBatsMan is called.
  row->_out = _out;
  row->_status = _status;
  if (_four) row->_4s = SaturatingAdd(row->_4s, 1);
  if (_six) row->_6s = SaturatingAdd(row->_6s, 1);

  if (_out && !InningsState::InningCompleted) {
    // The name is stored at the dismissal because the current bowler changes from over to over,
    // while the row keeps showing this one.
    row->_bowlername = _bowlingScorecard ? _bowlingScorecard->CurrentBowlerName() : std::string();
    NextBatsMan(_balldata.runOut);
  }
  // Uses the runs actually run, since _runs may have lost a run to an extra or a run-out. One or
  // three change the strike, two do not; both characters are told, so they stay at opposite ends.
  if (!_out && _balldata.runningScore % 2 != 0 && !_four && !_six) {
    if (_batsman1) _batsman1->ChangeStrike();
    if (_batsman2) _batsman2->ChangeStrike();
  }
  Store().SetInt(PrefsKeys::BeatYourBestScore, InningsTotal());
  Store().Flush();
  UpdateUI();
}

// ---- new batsman -----------------------------------------------------------------------------------------

void BattingScorecard::NextBatsMan(bool _runOut) {
  // A second dismissal while a show still runs (possible only on a no-ball run-out right after a wicket)
  // replaces it, so two shows never fight over the same figures.
  StopSequence(nB);
  // The handle is kept so that turnOffFakeBatsman can stop the show and BringingInBatsman can
  // report it.
  if (active()) nB = StartSequence(NewBatsmanShow(_runOut));
}

engine::Sequence BattingScorecard::NewBatsmanShow(bool _runOut) {
  // The search for the dismissed batsman below goes by the rows' _out flags and not by ends, so
  // changing the strike here does not mislead it.
  if (_runOut) {
    if (_batsman1) _batsman1->ChangeStrike();
    if (_batsman2) _batsman2->ChangeStrike();
  }
  isReady = false;
  co_await engine::Wait(4.0f);

  // Cleared just before the first skip button can appear, so a skip left over from an earlier show
  // does not shorten this one.
  _skip1 = false;
  _skip2 = false;
  ShowBatsmen(false);
  const int b1 = _Batsman1ID;
  const int b2 = _Batsman2ID;
  const BatsmanStats* first = Row(b1);
  // With rows 3 and 1 in and row 1 out, row 3's flag is false, so dismissed becomes 1. The copies
  // b1 and b2 keep the old pair while the members change below.
  const int dismissed = first && first->_out ? b1 : b2;
  PoseWalkingModel(dismissed);
  ShowWalkingModel(true);
  if (_fakeBatsman) _fakeBatsman->ExitGround();
  co_await engine::Wait(1.0f);

  UpdateBattingStatsBox(dismissed);
  Show(_battingStatsBox, true);
  Show(skipBtn1, true);
  // Polls every 0.2 seconds, so a skip takes effect at the next poll and the box closes by itself
  // after about five seconds.
  for (float waited = 0.0f; !_skip1 && waited < 5.0f; waited += 0.2f) co_await engine::Wait(0.2f);
  Show(skipBtn1, false);
  Show(_battingStatsBox, false);

  // After the last wicket nobody is left: the dismissed pair stays on the card rather than pointing past it.
  const bool someone_left = _nextToBat < kRows;
  if (dismissed == b1) {
    co_await engine::Wait(1.0f);
    if (someone_left) _Batsman1ID = _nextToBat;
  } else {
    if (!_skip1) co_await engine::Wait(1.0f);
    if (someone_left) _Batsman2ID = _nextToBat;
    UpdateUI();
  }
  ShowWalkingModel(false);

  // In this mode a single dismissal ends the innings: the walk-off is shown, the score is stored,
  // and nobody walks on.
  if (AppController::mode == GameMode::BeatYourBest) {
    Store().SetInt(PrefsKeys::BeatYourBestScore, InningsTotal());
    Store().Flush();
    InningsState::OnEndInnings();
    co_return;
  }

  co_await engine::NextFrame();
  // Without this exit _nextToBat would equal kRows and index past the end of _batsmanstats below.
  if (!someone_left) {
    isReady = true;
    co_return;
  }
  _batsmanstats[static_cast<std::size_t>(_nextToBat)]._status = "NOT OUT";
  // Several seconds have passed since the ball, so the innings or the match may have ended
  // meanwhile; then no one walks on.
  if (id != InningsState::_inning || InningsState::_bMatchEnd) {
    isReady = true;
    co_return;
  }

  PoseWalkingModel(_nextToBat);
  ShowWalkingModel(true);
  if (_fakeBatsman) _fakeBatsman->EnterGround();
  co_await engine::Wait(1.0f);

  UpdateBattingStatsBox(_nextToBat);
  Show(_battingStatsBox, true);
  Show(skipBtn2, true);
  if (Commentator::_instance) Commentator::_instance->SayNewBatsman();
  for (float waited = 0.0f; !_skip2 && waited < 9.0f; waited += 0.2f) co_await engine::Wait(0.2f);
  Show(skipBtn2, false);
  Show(_battingStatsBox, false);
  if (!_skip2) co_await engine::Wait(2.0f);

  ShowWalkingModel(false);
  ShowBatsmen(true);
  // Advanced only after the walk-on, because the pose and the statistics box above still need the
  // newcomer's row.
  _nextToBat += 1;
  // No wait separates this from showing the characters, so the newcomer is dressed before another
  // frame can show the old figure.
  UpdateBatsman();
  isReady = true;
}

void BattingScorecard::UpdateBattingStatsBox(int _i) {
  const BatsmanStats* row = Row(_i);
  const PlayerStats* player = Player(_i);
  // Leaves the box as it was when the row or its player is absent.
  if (!row || !player) return;
  if (_bstFlag) _bstFlag->set_sprite(_t._logo);
  SetText(_bstPlayerNameText, player->_playerName);
  SetText(_outTypeText, row->_status + "  " + row->_bowlername);
  SetText(_bstBatsmanTypeText, std::string(EnumName(player->_batsmantype)) + " Batsman");
  SetText(_bstRunsText, std::to_string(row->_runs));
  SetText(_bstBallsText, std::to_string(row->_balls));
  SetText(_bst4sText, std::to_string(row->_4s));
  SetText(_bst6sText, std::to_string(row->_6s));
  // One box shows one batsman after another: with no ball faced his rate is 0.0, not the one shown before.
  const double rate = row->_balls > 0 ? static_cast<double>(row->_runs) / row->_balls * 100.0 : 0.0;
  SetText(_bstStrikeRateText, score_format::Fixed1(rate));
}

void BattingScorecard::turnOffFakeBatsman() {
  StopSequence(nB);
  Show(_battingStatsBox, false);
  ShowWalkingModel(false);
  // A stopped show never reaches its own reset of isReady, so the flag is raised here; otherwise
  // it would stay false after the innings.
  isReady = true;
}

void BattingScorecard::ShowBatsmen(bool shown) {
  if (_batsman1) _batsman1->object().SetActive(shown);
  if (_batsman2) _batsman2->object().SetActive(shown);
}

void BattingScorecard::PoseWalkingModel(int row) {
  if (_fakeBatsman) player_figures::Pose(&_fakeBatsman->object(), _t.TeamID, row);
}

void BattingScorecard::ShowWalkingModel(bool shown) {
  if (_fakeBatsman) _fakeBatsman->object().SetActive(shown);
}

// ---- the panel -------------------------------------------------------------------------------------------

void BattingScorecard::ShowPanel() {
  // A zero time scale halts play that runs on scaled time while the card is open.
  world().set_time_scale(0.0f);
  showing = true;
  FadeOutPassingTouches(_scManager);
  Show(_panel, true);
  FadeOutInert(_battingUi);
  FadeOutInert(_bowlUi);
}

void BattingScorecard::ClosePanel() {
  showing = false;
  Show(_panel, false);
}
