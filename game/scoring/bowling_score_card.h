#pragma once
// One innings' bowling: who may bowl, who bowls this over, each bowler's balls, runs and wickets, the end of
// every over, the choice of the next bowler, and the card panel. Two per match scene, one per innings; a card
// acts only while its innings is the current one. The end of each over and the first bowler of each innings
// are announced through OnNewOverEvent.
//
// Rules: an over is six legal balls (untouched wides and no-balls do not count); a bowler bowls at most 24
// legal balls and never two overs running; Bowler and AllRounder players bowl. When those rules leave nobody
// for the next over (too few bowlers for the overs of the match), the card relaxes them in a fixed order
// rather than stall; see findNextBowler.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/sequence.h"
#include "engine/core/weak_ref.h"
#include "game/core/ball_data.h"
#include "game/core/team.h"
#include "game/squads/team_sheet.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class SceneObject;
class Text;
}  // namespace engine

class Bowler;

struct BowlerStats {
  std::string _type;
  bool _out = false;  // quota used: never chosen again
  std::int32_t _runs = 0;
  std::int32_t _balls = 0;
  std::int32_t _wickets = 0;
};

// On each bowler's line of the card: which entry of the card's bowler list the line stands for.
class bowlerSelectID : public engine::Component {
 public:
  std::int32_t id = 0;
};

class BowlingScoreCard : public engine::Component, public TeamSheet {
 public:
  using OnNewOver = engine::Event<>;
  static constexpr int kRows = Team::kElevenSize;
  // Canvas units between two rows at most, when few are shown (the bowlers to choose from).
  static constexpr float kWidestRowStep = 80.0f;
  static constexpr int kQuotaBalls = 24;

  // _t, _srText, _playerNames, _playerRole, _teamNameText, _flag: see TeamSheet.
  engine::Image* _flag2 = nullptr;
  std::vector<engine::Text*> _typeText;
  std::vector<engine::Text*> _oversText;
  std::vector<engine::Text*> _runsText;
  std::vector<engine::Text*> _wicketsText;
  std::vector<engine::Text*> _economyText;
  engine::Text* _InningsOversText = nullptr;
  engine::Text* _totalScoreText = nullptr;
  engine::Text* _runRateText = nullptr;
  engine::Text* _extrasText = nullptr;
  static inline OnNewOver OnNewOverEvent;
  std::array<BowlerStats, kRows> _bowlerstats{};
  engine::SceneObject* _bowler = nullptr;
  std::int32_t _BowlerID = 0;
  std::int32_t _nextToBall = 2;
  std::int32_t id = 1;
  std::vector<engine::Image*> _bgLines;
  engine::Color _normalColor = engine::Color::White();
  engine::Color _highlightedColor = engine::Color::White();
  std::int32_t _balls = 0;
  float _overs = 0.0f;
  engine::SceneObject* _panel = nullptr;
  engine::SceneObject* cardColumns = nullptr;  // the columns' heads, which tiles of two columns leave out
  bool showing = false;
  engine::CanvasGroup* _scManager = nullptr;
  engine::CanvasGroup* _battingUi = nullptr;
  engine::CanvasGroup* _bowlUi = nullptr;
  engine::SceneObject* _SelectBowlerGameObject = nullptr;
  float _overballs = 0.0f;
  float thisOverBalls = 0.0f;
  std::vector<std::int32_t> _bowlers;
  std::int32_t previousBolwer = -1;

  void ApplyTeam(int _tID);
  void SendFirstBowler();
  void UpdateBowler();
  void UpdateUI();
  void SelectBowler(const bowlerSelectID& bID);
  void SelectNextBowler(bool x, int bowler);
  int findNextBowler();
  void AddToScoreCard(BallData& _balldata);
  void AddScoreToBowler(int id, bool _out, int _runs, bool _ball);
  void ShowPanel();
  void ClosePanel();

  // The row of the bowler of the current over, or -1 when the card has nobody to bowl.
  int CurrentBowlerRow() const;
  // His name; empty when there is none.
  std::string CurrentBowlerName() const;
  // Whether entry j of _bowlers may be picked for the next over now.
  bool MayBowlNext(int j) const;
  // The delivery component the over end waits for: on the bowler character, else the scene's bowler.
  Bowler* DeliveryBowler() const;
  bool IsCurrentInnings() const;
  bool PlayerBowls() const;

 protected:
  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void OnDestroy() override;

 private:
  std::optional<float> row_step_;  // canvas units between two rows, as cloned
  float row_top_ = 0.0f;
  float row_height_ = 0.0f;  // a row's height as cloned
  float row_width_ = 0.0f;   // a row's width as cloned
  float type_x_ = 0.0f;      // where the bowler's type stands in a row, as cloned
  float name_width_ = 0.0f;  // the name's box, as cloned
  // Whether even the widest step leaves a row shorter than a finger on this screen.
  bool RowsTooShortForAFinger(float step) const;
  engine::Sequence waitforNextOver();
  // Gives every shown line its entry and wires its button to pick that bowler.
  void NumberLines();
  // The rows shown (the bowlers') stand one under another from the top of the card, leaving no gap where a
  // batsman's row is hidden.
  void StackShownLines();
  void BuildFallbackList();
  int Fallback();

  struct WiredButton {
    engine::WeakRef<engine::Button> button;
    int handler = 0;
  };
  std::vector<WiredButton> wired_;
  engine::Subscription ball_finished_;
};
