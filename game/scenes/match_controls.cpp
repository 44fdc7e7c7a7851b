// The controls of the match screens, each connected to the operation it stands for, the delivery controls
// included. A few controls do more than the one call, where the flow needs it: the toss call also throws the
// coin, the batting card's close gives play back (panels, touches, time) and, when the player's side bowls,
// offers the bowler for the over.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/sequence.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/slider.h"
#include "game/batting/batting_ui_manager.h"
#include "game/batting/runner_ui_manager.h"
#include "game/delivery/bowling_ui_manager.h"
#include "game/economy/no_thanks.h"
#include "game/economy/reward_ad_panels.h"
#include "game/economy/rewarded_ad_controller.h"
#include "game/fielding/fielding_manager.h"
#include "game/match/match_manager.h"
#include "game/match/toss_manager.h"
#include "game/scenes/match_build.h"
#include "game/scoring/batting_scorecard.h"
#include "game/scoring/bowling_score_card.h"

using engine::Button;
using engine::UiLayout;

namespace match_build {

namespace {

// Real seconds between the call and the throw. The result is drawn 1 s (real) after the call and the coin
// shows whatever was drawn when it lands, so it must not land before; the flight itself adds about 1.4 s.
constexpr float kCoinThrowDelay = 1.2f;

void OnClick(Button& button, std::function<void()> action) { button.AddClickHandler(std::move(action)); }

engine::Sequence ThrowCoinLater(TossManager* toss) {
  co_await engine::WaitReal(kCoinThrowDelay);
  toss->TosstheCoin();
}

// Play resumes after a card: the controls and the score panel come back, touches reach the score panel
// again, and time runs.
void ResumePlay(MatchManager* m, engine::CanvasGroup* score_panel) {
  m->TurnOnUiAlphaColor();
  if (score_panel) score_panel->set_blocks_touches(true);
  m->world().set_time_scale(1.0f);
}

void Toss(Build& b) {
  MatchManager* m = b.match;
  TossManager* coin = b.toss;
  const UiLayout& l = b.Layout(files::kToss);
  // One throw per toss, however the call panel is pressed.
  auto thrown = std::make_shared<bool>(false);
  for (const int side : {0, 1}) {
    OnClick(l.Get<Button>(side == 0 ? "HeadsBtn" : "TailsBtn"), [m, coin, thrown, side] {
      m->ChoseSide(side);
      if (*thrown) return;
      *thrown = true;
      coin->StartSequence(ThrowCoinLater(coin));
    });
  }
  OnClick(l.Get<Button>("_batBtn"), [m] { m->ChooseBatting(); });
  OnClick(l.Get<Button>("_bowlBtn"), [m] { m->ChooseBowling(); });
}

void Cards(Build& b) {
  MatchManager* m = b.match;
  for (std::size_t i = 0; i < 2; ++i) {
    BattingScorecard* card = b.batting_cards[i];
    BowlingScoreCard* bowling = b.bowling_cards[i];
    const UiLayout& l = b.batting_layouts[i];
    const UiLayout& bl = b.bowling_layouts[i];

    OnClick(l.Get<Button>("CloseBtn"), [m, card, bowling] {
      card->ClosePanel();
      ResumePlay(m, card->_scManager);
      // The card shows between overs: when the player's side bowls, that is when he picks the next bowler.
      if (bowling->IsCurrentInnings() && bowling->PlayerBowls() && !MatchManager::InningCompleted &&
          !MatchManager::_bMatchEnd) {
        bowling->ShowPanel();
      }
    });
    OnClick(l.Get<Button>("BowlingCardBtn"), [card, bowling] {
      card->ClosePanel();
      bowling->ShowPanel();
    });
    OnClick(l.Get<Button>("skipBtn1"), [card] { card->SkipBatsmanExit(); });
    OnClick(l.Get<Button>("skipBtn2"), [card] { card->SkipBatsmanEntry(); });

    const auto close_bowling = [m, bowling] {
      bowling->ClosePanel();
      ResumePlay(m, bowling->_scManager);
    };
    OnClick(bl.Get<Button>("CloseBtn"), close_bowling);
    // The card itself connects each line to picking its bowler; a pick made from the open card also closes it.
    for (engine::Image* line : bowling->_bgLines) {
      if (Button* pick = line->object().GetComponent<Button>()) {
        OnClick(*pick, [bowling, close_bowling] {
          if (bowling->showing) close_bowling();
        });
      }
    }
  }
}

// The delivery controls: bowling (side, swing, Bowl, the field presets) and batting (shot types, side-steps,
// the Run button).
void PlayControls(Build& b) {
  const UiLayout& l = b.Layout(files::kPlayControls);
  BowlingUiManager* bowling = b.bowling_controls;
  for (const char* side : {"_RTWtoggleBtn", "_OTWtoggleBtn"}) {
    OnClick(l.Get<Button>(side), [bowling] { bowling->ToggleSide(); });
  }
  OnClick(l.Get<Button>("_BowlBtn"), [bowling] { bowling->BowlBtn(); });
  l.Get<engine::Slider>("_swingSS").AddChangeHandler([bowling](float value) { bowling->swingvalue = value; });
  FieldingManager* fielding = b.fielding;
  OnClick(l.Get<Button>("NextFieldBtn"), [fielding] { fielding->NextFielding(); });
  OnClick(l.Get<Button>("PrevFieldBtn"), [fielding] { fielding->PreFielding(); });

  BattingUiManager* batting = b.batting_controls;
  for (int k = 0; k < 3; ++k) {
    OnClick(l.Get<Button>("ShotBtn" + std::to_string(k)), [batting, k] { batting->ToggleShot(k); });
  }
  OnClick(l.Get<Button>("MoveLeftBtn"), [batting] { batting->MoveLeft(); });
  OnClick(l.Get<Button>("MoveRightBtn"), [batting] { batting->MoveRight(); });
  RunnerUIManager* runner = b.runner;
  OnClick(l.Get<Button>("runBtn"), [runner] { runner->Run(); });
}

void Rewards(Build& b) {
  MatchManager* m = b.match;
  RewardAdPanels* panels = b.reward_panels;
  RewardedAdController* ads = b.rewarded;
  for (std::size_t k = 0; k < m->Reward2xBtns.size(); ++k) {
    const int reward = static_cast<int>(k) + 1;  // 1 doubles the prize, 2 triples it
    OnClick(*m->Reward2xBtns[k], [panels, ads, reward] {
      panels->SetRewardNum(reward);
      ads->ShowAd();
    });
  }
  const UiLayout& l = b.Layout(files::kSecondChance);
  OnClick(l.Get<Button>("WatchBtn"), [panels, ads] {
    panels->SetRewardNum(3);
    ads->ShowAd();
  });
  Button& decline = l.Get<Button>("NoThanksBtn");
  NoThanks* no_thanks = decline.object().GetComponent<NoThanks>();
  OnClick(decline, [no_thanks] { no_thanks->NoThanksFun(); });
}

}  // namespace

void WireControls(Build& b) {
  MatchManager* m = b.match;
  OnClick(b.Layout(files::kStartMatch).Get<Button>("StartMatchBtn"), [m] { m->StartMatch(); });
  Toss(b);
  OnClick(*m->_introSkipBtn, [m] { m->SkipIntro(); });
  OnClick(*m->TeamShowSkipBtn, [m] { m->SkipBatsManShow(); });
  OnClick(b.Layout(files::kSummary).Get<Button>("StartSecondInningsBtn"), [m] { m->StartSecondInnings(); });
  Cards(b);

  OnClick(b.Layout(files::kScorePanel).Get<Button>("PauseBtn"), [m] { m->PauseGame(); });
  const UiLayout& pause = b.Layout(files::kPause);
  OnClick(pause.Get<Button>("ResumeBtn"), [m] { m->Resume(); });
  // Escape, or a phone's back control, pauses the match and resumes it again.
  auto& back = b.screens->AddComponent<engine::KeyShortcut>();
  back.keys = {engine::Key::Escape, engine::Key::Back};
  back.buttons = {&pause.Get<Button>("ResumeBtn"), &b.Layout(files::kScorePanel).Get<Button>("PauseBtn")};
  OnClick(pause.Get<Button>("RestartBtn"), [m] { m->Restart(); });
  OnClick(pause.Get<Button>("HomeBtn"), [m] { m->Home(); });

  OnClick(*m->_restartBtn, [m] { m->Restart(); });
  OnClick(*m->_HomeBtn, [m] { m->Home(); });
  OnClick(*m->_NextBtn, [m] { m->NextChallange(); });
  OnClick(*m->_ContinueBtn, [m] { m->ContinueTournament(); });
  PlayControls(b);
  Rewards(b);
}

}  // namespace match_build
