// The toss of quick play and the tournament: the player calls, the result is drawn, the coin shows it, and
// either the player chooses or the computer's choice is announced.
#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/core/app_controller.h"
#include "game/match/match_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_refs.h"
#include "game/match/toss_manager.h"
#include "game/sound/commentator.h"
#include "game/squads/show_player.h"

using engine::screen::SetText;
using engine::screen::Show;

namespace {
Commentator* Voice() { return Commentator::_instance; }

// The fields are filled in before UpdateCaptain, which is what applies them. A missing figure is
// skipped.
void PoseCaptain(ShowPlayer* figure, int team_id, int slot, int animation) {
  if (!figure) return;
  figure->_t1ID = team_id;
  figure->_playerID = slot;
  figure->_type = ShowPlayer::playerType::bowler;
  figure->_animationID = animation;
  figure->UpdateCaptain();
}

// A lost toss offers one control, the opponents' choice: it stands alone, so it stands in the middle of the
// card rather than in the corner it shares with its pair after a won toss.
void CentreAlone(engine::Component* button) {
  auto* rect = button ? button->object().GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return;
  const float y = rect->anchored_position().y;
  rect->set_anchor({0.5f, rect->anchor_min().y});
  rect->set_pivot({0.5f, rect->pivot().y});
  rect->set_anchored_position({0.0f, y});
}

void React(ShowPlayer* figure, const char* trigger) {
  if (figure && figure->_anim) figure->_anim->SetTrigger(trigger);
}
}  // namespace

// The intro and the captains appear at once, while the call panel follows 2 seconds later through
// the delayed call.
void MatchManager::StartToss() {
  if (Voice()) Voice()->TossStart();
  Invoke("TurnOnTossUi", 2.0f, [this] { TurnOnTossUi(); });
  Show(_tossINtro, true);
  PoseCaptain(_TossCaptain1, AppController::T1, _team1.CaptainSlot(), 0);
  PoseCaptain(_TossCaptain2, AppController::T2, _team2.CaptainSlot(), 4);
}

void MatchManager::TurnOnTossUi() { Show(_TossBox, true); }

void MatchManager::ChoseSide(int _side) {
  // One call per toss: the call panel goes once it has been answered.
  if (toss_started_) return;
  toss_started_ = true;
  Show(_TossBox, false);
  if (Voice()) {
    // 1 is tails and 0 is heads, the same numbers the draw uses. Pass only these two: another
    // value is announced as heads but can never equal the draw.
    if (_side == 1) {
      Voice()->TailsCall();
    } else {
      Voice()->HeadsCall();
    }
  }
  // Stored before the sequence starts, since Tossing compares it with the draw once the coin is
  // down.
  _tossSide = _side;
  StartSequence(Tossing());
}

engine::Sequence MatchManager::Tossing() {
  Show(_batBtn, false);
  Show(_bowlBtn, false);
  SetText(_tossWinText, "");
  SetText(_tosschooseText, "");
  co_await engine::WaitReal(1.0f);

  const int r = engine::Random::Global().Range(0, 2);
  TossManager::Heads = r == 0;

  co_await engine::WaitUntil([] { return TossManager::isGrounded; });
  // Said once the coin has come down and been seen, not while it is still in the captain's hand.
  if (Voice()) {
    if (r == 0) {
      Voice()->GotHeads();
    } else {
      Voice()->GotTails();
    }
  }

  Show(_tossbox2, true);
  if (_tossSide == r) {
    SetText(_tossWinText, "You Have Won The Toss");
    React(_TossCaptain1, "Celebrate");
    React(_TossCaptain2, "Disapoint");
    Show(_batBtn, true);
    Show(_bowlBtn, true);
    SetText(_tosschooseText, "Choose Batting or Bowling");
  } else {
    SetText(_tossWinText, "You Have Lost The Toss");
    React(_TossCaptain2, "Celebrate");
    React(_TossCaptain1, "Disapoint");
    const int c = engine::Random::Global().Range(0, 2);
    if (c == 1) {
      Show(_batBtn, true);
      CentreAlone(_batBtn);
      SetText(_tosschooseText, "Opponents have chosen to Ball first");
    } else {
      Show(_bowlBtn, true);
      CentreAlone(_bowlBtn);
      SetText(_tosschooseText, "Opponents have chosen to Bat first");
    }
  }
}
