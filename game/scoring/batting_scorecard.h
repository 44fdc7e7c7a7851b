#pragma once
// One innings' batting: who is in and on strike, each batsman's figures and dismissal, the extras, the innings
// total every other screen uses, the walk-off / walk-on show between batsmen, and the player's career
// statistics. Two per match scene, one per innings; a card acts only while its innings is the current one.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/sequence.h"
#include "game/core/ball_data.h"
#include "game/core/team.h"
#include "game/squads/team_sheet.h"

namespace engine {
class CanvasGroup;
class Image;
class SceneObject;
class Text;
}  // namespace engine

class BatsmanController;
class BowlingScoreCard;
class fakeBatsman;

struct BatsmanStats {
  std::string _status;      // "NOT OUT" once in; "C", "B", "LBW" or "Run out" when out
  std::string _bowlername;  // bowler of the over in which he was dismissed
  bool _out = false;
  std::int32_t _runs = 0;
  std::int32_t _balls = 0;
  std::int32_t _4s = 0;
  std::int32_t _6s = 0;
  // Milestones already celebrated.
  bool Fifty = false;
  bool Hundred = false;
  bool OneFifty = false;
  bool DoubleCentury = false;
};

// Marks the batsman statistics box; it carries nothing.
class BattingsStatsBox : public engine::Component {};

class BattingScorecard : public engine::Component, public TeamSheet {
 public:
  static constexpr int kRows = Team::kElevenSize;

  // _t, _srText, _playerNames, _playerRole, _teamNameText, _flag: see TeamSheet.
  engine::Image* _flag2 = nullptr;
  std::vector<engine::Text*> _statusText;
  std::vector<engine::Text*> _runsText;
  std::vector<engine::Text*> _ballsText;
  std::vector<engine::Text*> _4sText;
  std::vector<engine::Text*> _6sText;
  std::vector<engine::Text*> _strikeRateText;
  engine::Text* _oversText = nullptr;
  engine::Text* _totalScoreText = nullptr;
  engine::Text* _runRateText = nullptr;
  engine::Text* _extrasText = nullptr;
  std::array<BatsmanStats, kRows> _batsmanstats{};
  BatsmanController* _batsman1 = nullptr;
  BatsmanController* _batsman2 = nullptr;
  std::int32_t _Batsman1ID = 0;
  std::int32_t _Batsman2ID = 1;
  std::int32_t _nextToBat = 2;
  std::int32_t id = 1;
  std::int32_t extras = 0;
  std::vector<engine::Image*> _bgLines;
  engine::Color _normalColor = engine::Color::White();
  engine::Color _highlightedColor = engine::Color::White();
  std::int32_t _tscore = 0;
  std::int32_t _wickets = 0;
  std::int32_t _balls = 0;
  float _overs = 0.0f;
  engine::SceneObject* _panel = nullptr;
  bool showing = false;
  fakeBatsman* _fakeBatsman = nullptr;
  static inline bool isReady = true;
  engine::SceneObject* _battingStatsBox = nullptr;
  engine::Text* _bstPlayerNameText = nullptr;
  engine::Text* _bstBatsmanTypeText = nullptr;
  engine::Text* _bstBallsText = nullptr;
  engine::Text* _bstRunsText = nullptr;
  engine::Text* _bst4sText = nullptr;
  engine::Text* _bst6sText = nullptr;
  engine::Text* _bstStrikeRateText = nullptr;
  engine::Image* _bstFlag = nullptr;
  engine::Text* _outTypeText = nullptr;
  BowlingScoreCard* _bowlingScorecard = nullptr;
  engine::CanvasGroup* _scManager = nullptr;
  engine::CanvasGroup* _battingUi = nullptr;
  engine::CanvasGroup* _bowlUi = nullptr;
  engine::SceneObject* skipBtn1 = nullptr;
  engine::SceneObject* skipBtn2 = nullptr;
  bool _skip1 = false;
  bool _skip2 = false;
  engine::SequenceHandle nB;
  float _overballs = 0.0f;

  void ApplyTeam(int _tID);
  void SendOpeners();
  void UpdateBatsman();
  void UpdateUI();
  void AddToScoreCard(BallData& _balldata);
  void AddScoreToBatsman(int id, bool _out, const std::string& _status, int _runs, bool _four, bool _six, bool _ball,
                         const BallData& _balldata);
  void NextBatsMan(bool _runOut);
  void UpdateBattingStatsBox(int _i);
  void SkipBatsmanExit() { _skip1 = true; }
  void SkipBatsmanEntry() { _skip2 = true; }
  void turnOffFakeBatsman();
  void ShowPanel();
  void ClosePanel();

  // The row of the batsman shown by character 1 / 2, or null once nobody is left to show.
  const BatsmanStats* Row(int row) const;
  BatsmanStats* Row(int row);
  // That row's player, or null.
  const PlayerStats* Player(int row) const;
  // Sum of all rows' runs plus the extras: the innings total.
  int InningsTotal() const;
  int LegalBalls() const { return static_cast<int>(_overballs); }
  // A new-batsman show is under way.
  bool BringingInBatsman() const { return IsRunning(nB); }

  static void ResetStatics() { isReady = true; }

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  engine::Sequence NewBatsmanShow(bool _runOut);
  void ShowBatsmen(bool shown);
  void PoseWalkingModel(int row);
  void ShowWalkingModel(bool shown);

  engine::Subscription inning_finished_;
  engine::Subscription ball_finished_;
};
