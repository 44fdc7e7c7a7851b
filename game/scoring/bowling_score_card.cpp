#include "game/scoring/bowling_score_card.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_refs.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/core/app_controller.h"
#include "game/core/saturating.h"
#include "game/scoring/ball_credit.h"
#include "game/core/innings_state.h"
#include "game/core/teams.h"
#include "game/delivery/bowler.h"
#include "game/scoring/player_figures.h"
#include "game/scoring/score_card_manager.h"
#include "game/scoring/score_format.h"

using engine::screen::At;
using engine::screen::SetText;
using engine::screen::Show;

namespace {

bool IsKeeper(const PlayerStats* player) { return player && player->_playerRole == playerRole::WicketKeeper; }

}  // namespace

// ---- lifecycle -------------------------------------------------------------------------------------------

void BowlingScoreCard::OnCreate() {
  for (engine::Image* line : _bgLines) {
    if (!line) continue;
    engine::Button* button = line->object().GetComponentInChildren<engine::Button>(true);
    bowlerSelectID* tag = line->object().GetComponent<bowlerSelectID>();
    if (!button || !tag) continue;
    const engine::WeakRef<bowlerSelectID> weak_tag = engine::MakeWeak(tag);
    const int handler = button->AddClickHandler([this, weak_tag] {
      if (const bowlerSelectID* t = weak_tag.get()) SelectBowler(*t);
    });
    wired_.push_back(WiredButton{engine::MakeWeak(button), handler});
  }
}

void BowlingScoreCard::OnDestroy() {
  for (const WiredButton& wired : wired_) {
    if (engine::Button* button = wired.button.get()) button->RemoveClickHandler(wired.handler);
  }
  wired_.clear();
}

void BowlingScoreCard::OnActivate() {
  ball_finished_ = ScoreCardManager::OnBallFinished.Subscribe([this](BallData& ball) { AddToScoreCard(ball); });
}

void BowlingScoreCard::OnDeactivate() { ball_finished_.Reset(); }

// ---- queries ---------------------------------------------------------------------------------------------

bool BowlingScoreCard::IsCurrentInnings() const { return id == InningsState::_inning; }

bool BowlingScoreCard::PlayerBowls() const { return _t.TeamID == AppController::T1; }

int BowlingScoreCard::CurrentBowlerRow() const {
  if (_BowlerID < 0 || _BowlerID >= static_cast<int>(_bowlers.size())) return -1;
  const int row = _bowlers[static_cast<std::size_t>(_BowlerID)];
  return row >= 0 && row < kRows ? row : -1;
}

std::string BowlingScoreCard::CurrentBowlerName() const {
  const int row = CurrentBowlerRow();
  if (row < 0) return {};
  const PlayerStats* player = _t._players[static_cast<std::size_t>(row)].get();
  return player ? player->_playerName : std::string();
}

bool BowlingScoreCard::MayBowlNext(int j) const {
  if (j < 0 || j >= static_cast<int>(_bowlers.size()) || j == previousBolwer) return false;
  const int row = _bowlers[static_cast<std::size_t>(j)];
  return row >= 0 && row < kRows && !_bowlerstats[static_cast<std::size_t>(row)]._out;
}

Bowler* BowlingScoreCard::DeliveryBowler() const {
  if (_bowler) {
    if (Bowler* own = _bowler->GetComponentInChildren<Bowler>(true)) return own;
  }
  return Bowler::_bowler;
}

// ---- filling the card ------------------------------------------------------------------------------------

void BowlingScoreCard::ApplyTeam(int _tID) {
  // Only the bowlers' rows get a role icon.
  FillSheet(_tID, CanBowl);
  if (_flag2) _flag2->set_sprite(_t._flag);

  _bowlers.clear();
  for (int k = 0; k < kRows; ++k) {
    const PlayerStats* player = _t._players[static_cast<std::size_t>(k)].get();
    SetText(At(_typeText, k), player ? EnumName(player->_mBolwertype) : "");
    // Who bowls follows the player's role alone; a row without a role image still gets (or loses) its line.
    const bool bowls = player && CanBowl(player->_playerRole);
    if (engine::Image* line = At(_bgLines, k)) line->object().SetActive(bowls);
    if (bowls) _bowlers.insert(_bowlers.begin(), k);
  }
  if (_bowlers.empty()) BuildFallbackList();
  NumberLines();
  StackShownLines();
}

bool BowlingScoreCard::RowsTooShortForAFinger(float step) const {
  const float least = world().GetSystem<engine::UiSystem>().least_touch_pixels();
  const engine::Canvas* canvas = object().GetComponentInParent<engine::Canvas>();
  if (least <= 0.0f || !canvas) return false;
  const engine::CanvasMapping map = canvas->MappingFor(engine::Input::screen_width(), engine::Input::screen_height());
  return (row_height_ + step - *row_step_) * map.scale.y < least;
}

void BowlingScoreCard::StackShownLines() {
  std::vector<engine::RectTransform*> rows;
  for (engine::Image* line : _bgLines) rows.push_back(line ? line->object().GetComponent<engine::RectTransform>() : nullptr);
  if (rows.size() < 2 || !rows[0] || !rows[1]) return;
  // The rows were cloned one step apart from the top: read once, before any of them has moved.
  if (!row_step_) {
    row_top_ = rows[0]->anchored_position().y;
    row_step_ = rows[0]->anchored_position().y - rows[1]->anchored_position().y;
    row_height_ = rows[0]->size_delta().y;
    row_width_ = rows[0]->size_delta().x;
    if (!_typeText.empty() && _typeText[0]) {
      type_x_ = _typeText[0]->object().GetComponent<engine::RectTransform>()->anchored_position().x;
    }
    if (!_playerNames.empty() && _playerNames[0]) {
      name_width_ = _playerNames[0]->object().GetComponent<engine::RectTransform>()->size_delta().x;
    }
  }
  // Fewer lines than the card holds (choosing a bowler shows the bowlers only) stand further apart and grow
  // into the room, so each is a line a finger can pick; a full card keeps the step it was cloned with.
  const auto shown = static_cast<int>(std::count_if(
      rows.begin(), rows.end(), [](const engine::RectTransform* r) { return r && r->object().active_self(); }));
  const engine::Transform* list = rows[0]->object().transform().parent();
  const engine::RectTransform* room = list ? list->object().GetComponent<engine::RectTransform>() : nullptr;
  const float room_height = room ? room->size_delta().y : 0.0f;
  float step = *row_step_;
  if (room && shown > 0) step = std::clamp(room_height / static_cast<float>(shown), step, kWidestRowStep);
  // On a phone even that is too short for a finger when a bowler is to be picked: the bowlers then stand as tiles
  // in two columns, each with his number, role, name and type, and the figures' columns wait for the full card.
  const bool tiles = _SelectBowlerGameObject && _SelectBowlerGameObject->active_self() && shown > 1 && room &&
                     RowsTooShortForAFinger(step);
  const int per_column = tiles ? (shown + 1) / 2 : shown;
  if (tiles) step = room_height / static_cast<float>(per_column);
  constexpr float kTileGap = 20.0f;
  const float width = tiles ? (row_width_ - kTileGap) / 2.0f : row_width_;
  if (cardColumns) cardColumns->SetActive(!tiles);
  for (std::size_t k = 0; k < _typeText.size(); ++k) {
    for (const auto* column : {&_oversText, &_runsText, &_wicketsText, &_economyText}) {
      if (k < column->size() && (*column)[k]) (*column)[k]->object().SetActive(!tiles);
    }
    if (engine::Text* type = _typeText[k]) {
      auto* place = type->object().GetComponent<engine::RectTransform>();
      // In a tile the type stands at its end, and the name stops short of it.
      const float x = tiles ? width - place->size_delta().x - 10.0f : type_x_;
      place->set_anchored_position({x, place->anchored_position().y});
      if (engine::Text* name = At(_playerNames, static_cast<int>(k))) {
        auto* name_place = name->object().GetComponent<engine::RectTransform>();
        const float name_width = tiles ? std::min(name_width_, x - name_place->anchored_position().x - 10.0f)
                                       : name_width_;
        name_place->set_size_delta({name_width, name_place->size_delta().y});
      }
    }
  }
  int index = 0;
  for (engine::RectTransform* row : rows) {
    if (!row || !row->object().active_self()) continue;
    const int column = tiles ? index / per_column : 0;
    const int line = tiles ? index % per_column : index;
    const float x = tiles ? (column == 0 ? -1.0f : 1.0f) * (width + kTileGap) / 2.0f : 0.0f;
    // Placed by its top, a taller line grows downwards; its texts stay centred in it.
    row->set_anchored_position({x, row_top_ - step * static_cast<float>(line)});
    row->set_size_delta({width, row_height_ + step - *row_step_});
    ++index;
  }
}

void BowlingScoreCard::BuildFallbackList() {
  // An eleven without a single Bowler or AllRounder still has to bowl its overs: everyone but the keeper
  // (the keeper too, if the eleven is nothing but keepers), highest row first as with real bowlers.
  for (int pass = 0; pass < 2 && _bowlers.empty(); ++pass) {
    for (int k = kRows - 1; k >= 0; --k) {
      const PlayerStats* player = _t._players[static_cast<std::size_t>(k)].get();
      if (!player || (pass == 0 && IsKeeper(player))) continue;
      _bowlers.push_back(k);
      if (engine::Image* line = At(_bgLines, k)) line->object().SetActive(true);
    }
  }
  engine::Log::Warning("BowlingScoreCard: fallback: no Bowler or AllRounder in the eleven of " + _t._teamFullName +
                       "; the other players bowl");
}

void BowlingScoreCard::NumberLines() {
  for (int j = 0; j < static_cast<int>(_bowlers.size()); ++j) {
    engine::Image* line = At(_bgLines, _bowlers[static_cast<std::size_t>(j)]);
    if (!line) continue;
    if (bowlerSelectID* tag = line->object().GetComponent<bowlerSelectID>()) tag->id = j;
  }
}

void BowlingScoreCard::SendFirstBowler() {
  if (_bowlers.empty()) BuildFallbackList();
  NumberLines();
  _BowlerID = 0;
  UpdateBowler();
  UpdateUI();
  OnNewOverEvent.Raise();
}

// ---- the bowler of the over ------------------------------------------------------------------------------

void BowlingScoreCard::UpdateBowler() {
  const bool choosing = IsCurrentInnings() && PlayerBowls();
  Show(_SelectBowlerGameObject, choosing);
  StackShownLines();  // the choice may stand in tiles on a small screen
  for (int j = 0; j < static_cast<int>(_bowlers.size()); ++j) {
    engine::Image* line = At(_bgLines, _bowlers[static_cast<std::size_t>(j)]);
    if (!line) continue;
    if (engine::Button* button = line->object().GetComponentInChildren<engine::Button>(true)) {
      button->set_interactable(choosing && MayBowlNext(j));
    }
  }
  for (engine::Image* line : _bgLines) {
    if (line) line->set_color(_normalColor);
  }
  const int row = CurrentBowlerRow();
  if (engine::Image* line = At(_bgLines, row)) line->set_color(_highlightedColor);
  if (row >= 0) player_figures::Dress(_bowler, _t._players[static_cast<std::size_t>(row)]);
  if (Bowler* bowler = DeliveryBowler()) bowler->CheckBowler();
}

void BowlingScoreCard::SelectBowler(const bowlerSelectID& bID) {
  // The line's button is only live for an allowed pick; a stale tag must not bypass that.
  if (!MayBowlNext(bID.id)) {
    engine::Log::Warning("BowlingScoreCard: entry " + std::to_string(bID.id) + " may not bowl the next over");
    return;
  }
  SelectNextBowler(true, bID.id);
}

void BowlingScoreCard::SelectNextBowler(bool x, int bowler) {
  _overballs = 0.0f;
  if (!x) bowler = findNextBowler();
  _BowlerID = bowler;
  engine::Log::Debug("New Bowler: " + std::to_string(bowler));
  UpdateBowler();
}

int BowlingScoreCard::findNextBowler() {
  if (_bowlers.empty()) BuildFallbackList();
  std::vector<int> candidates;
  for (int j = 0; j < static_cast<int>(_bowlers.size()); ++j) {
    if (MayBowlNext(j)) candidates.push_back(j);
  }
  if (!candidates.empty()) {
    return candidates[static_cast<std::size_t>(engine::Random::Global().Range(0, static_cast<int>(candidates.size())))];
  }
  return Fallback();
}

// Nobody on the list may bowl the next over. In order:
//   1. another player of the eleven with balls left, not the keeper unless only keepers are left; he joins the
//      list (drawn at random among them) and bowls on as a listed bowler from then on;
//   2. the previous bowler, if he has balls left (a second over running);
//   3. the listed bowler with the fewest balls, beyond his quota.
// Each step says which one it took in the log.
int BowlingScoreCard::Fallback() {
  const int previous_row = previousBolwer >= 0 && previousBolwer < static_cast<int>(_bowlers.size())
                               ? _bowlers[static_cast<std::size_t>(previousBolwer)]
                               : -1;
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<int> rows;
    for (int k = 0; k < kRows; ++k) {
      const PlayerStats* player = _t._players[static_cast<std::size_t>(k)].get();
      if (!player || k == previous_row || _bowlerstats[static_cast<std::size_t>(k)]._out) continue;
      if (std::find(_bowlers.begin(), _bowlers.end(), k) != _bowlers.end()) continue;
      if (IsKeeper(player) != (pass == 1)) continue;
      rows.push_back(k);
    }
    if (rows.empty()) continue;
    const int row = rows[static_cast<std::size_t>(engine::Random::Global().Range(0, static_cast<int>(rows.size())))];
    _bowlers.push_back(row);
    if (engine::Image* line = At(_bgLines, row)) line->object().SetActive(true);
    NumberLines();
    engine::Log::Warning("BowlingScoreCard: fallback: no listed bowler may bowl the next over; " +
                         _t._players[static_cast<std::size_t>(row)]->_playerName + " (row " + std::to_string(row) +
                         ") joins the bowlers");
    return static_cast<int>(_bowlers.size()) - 1;
  }
  if (previous_row >= 0 && !_bowlerstats[static_cast<std::size_t>(previous_row)]._out) {
    engine::Log::Warning("BowlingScoreCard: fallback: nobody else has balls left; the previous bowler bowls again");
    return previousBolwer;
  }
  int fewest = 0;
  for (int j = 1; j < static_cast<int>(_bowlers.size()); ++j) {
    const auto balls = [this](int entry) {
      return _bowlerstats[static_cast<std::size_t>(_bowlers[static_cast<std::size_t>(entry)])]._balls;
    };
    if (balls(j) < balls(fewest)) fewest = j;
  }
  engine::Log::Warning("BowlingScoreCard: fallback: every player has used his quota; entry " + std::to_string(fewest) +
                       " bowls beyond it");
  return fewest;
}

// ---- charging a ball -------------------------------------------------------------------------------------

void BowlingScoreCard::AddToScoreCard(BallData& ball) {
  if (!IsCurrentInnings()) return;
  // The bowler is charged what the batting card credits, extras included.
  const BallCredit credit = CreditOf(ball);
  const int runs = credit.Total();
  const bool legal = credit.legal;
  // Run-outs are not the bowler's.
  const bool wicket = legal && (ball.hitByWicket || ball.ballcaught || ball.LegBeforeWicket);
  const int row = CurrentBowlerRow();
  if (row < 0) {
    engine::Log::Error("BowlingScoreCard: no current bowler; the ball is not charged");
    return;
  }
  AddScoreToBowler(row, wicket, runs, legal);
}

void BowlingScoreCard::AddScoreToBowler(int id_, bool _out, int _runs, bool _ball) {
  if (id_ < 0 || id_ >= kRows) return;
  BowlerStats& row = _bowlerstats[static_cast<std::size_t>(id_)];
  row._runs = SaturatingAdd(row._runs, _runs);
  if (_ball) row._balls = SaturatingAdd(row._balls, 1);
  if (_out) row._wickets = SaturatingAdd(row._wickets, 1);
  if (_ball) {
    _overballs += 1.0f;
    thisOverBalls += 1.0f;
    if (thisOverBalls > 5.0f) {
      thisOverBalls = 0.0f;
      if (row._balls >= kQuotaBalls) row._out = true;
      if (active()) StartSequence(waitforNextOver());
    }
  }
  UpdateUI();
}

engine::Sequence BowlingScoreCard::waitforNextOver() {
  // The next over begins once the bowler stands ready again: just after the next delivery is announced, or,
  // after an innings' last over, when the next innings sends its first bowler.
  // At least one step: the over must not end inside the hand-off of its own last ball, before every card has
  // credited it.
  do {
    co_await engine::NextPhysicsStep();
  } while (DeliveryBowler() && !DeliveryBowler()->_bowlerReady);
  previousBolwer = _BowlerID;
  if (IsCurrentInnings()) SelectNextBowler(false, 0);
  OnNewOverEvent.Raise();
}

// ---- drawing ---------------------------------------------------------------------------------------------

void BowlingScoreCard::UpdateUI() {
  for (int k = 0; k < kRows; ++k) {
    const BowlerStats& row = _bowlerstats[static_cast<std::size_t>(k)];
    SetText(At(_oversText, k), std::to_string(row._balls / 6) + "." + std::to_string(row._balls % 6));
    SetText(At(_runsText, k), std::to_string(row._runs));
    SetText(At(_wicketsText, k), std::to_string(row._wickets));
    SetText(At(_economyText, k),
            score_format::General(static_cast<float>(score_format::PerOver(row._runs, row._balls))));
  }
}

// ---- the panel -------------------------------------------------------------------------------------------

void BowlingScoreCard::ShowPanel() {
  showing = true;
  world().set_time_scale(0.0f);
  if (_scManager) {
    _scManager->set_alpha(0.0f);
    _scManager->set_blocks_touches(false);
  }
  Show(_panel, true);
  for (engine::CanvasGroup* controls : {_battingUi, _bowlUi}) {
    if (!controls) continue;
    controls->set_alpha(0.0f);
    controls->set_interactable(false);
  }
}

void BowlingScoreCard::ClosePanel() {
  for (engine::CanvasGroup* controls : {_battingUi, _bowlUi}) {
    if (controls) controls->set_interactable(true);
  }
  showing = false;
  world().set_time_scale(1.0f);
  if (_scManager) {
    _scManager->set_alpha(1.0f);
    _scManager->set_blocks_touches(true);
  }
  Show(_panel, false);
}
