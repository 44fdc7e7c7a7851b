#pragma once
// Writes down every delivery of a match as the cards credit it, for the simulation. It only reads the scene.
//
// What a delivery's entry needs from before the ball (the innings, the bowler of the over, who is on strike,
// the legal balls so far, the card's rows) is read when the bowler lets go, or at the announcement for a ball
// nobody was seen to bowl. The entry is finished at the end of the frame the ball was handed to scoring in, when
// every card has credited it, whoever heard the ball's end first: its runs are what CreditOf gives, its
// boundary and dismissal what the batting card's rows gained.
#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/autoplay/match_record.h"
#include "game/core/ball_data.h"

class MatchManager;

class MatchRecorder : public engine::Component {
 public:
  explicit MatchRecorder(MatchManager& match) : match_(match) {}

  // The delivery under way was ended by the bowling controls' time-out; its entry says so.
  void MarkTimedOut() { timed_out_ = true; }

  // The match as far as it went: the cards' figures and rows, the result, and every delivery finished so far.
  MatchRecord Record() const;
  int deliveries() const;

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  static constexpr int kRows = 11;

  // The scene before a ball.
  struct Before {
    bool taken = false;
    int innings = 1;
    int bowler = -1;
    int striker = -1;
    int legal = 0;
    std::array<bool, kRows> out{};
    int fours = 0;
    int sixes = 0;
  };
  struct Pending {
    Before before;
    BallData ball;
    bool timed_out = false;
  };

  void TakeBefore();
  void Finished(const BallData& ball);
  void Complete(const Pending& pending);

  MatchManager& match_;
  Before before_;
  bool timed_out_ = false;
  std::array<std::vector<BallRecord>, 2> balls_;
  engine::Subscription new_ball_;
  engine::Subscription release_;
  engine::Subscription ball_finished_;
  engine::Subscription timed_out_token_;
};
