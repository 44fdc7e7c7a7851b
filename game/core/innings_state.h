#pragma once
// The innings counter and the innings-end event. The match controller owns them (MatchManager inherits this,
// so MatchManager::_inning and InningsState::_inning are one value); the cards, the scoring hub and the
// presentation only read them, so they include this instead of the controller and dependencies run one way.
#include "engine/core/event.h"

struct InningsState {
  using InningFinished = engine::Event<>;

  static inline int _inning = 1;  // 1 or 2 during a match; a card acts only while its innings is this one
  static inline int FirstOver = 0;
  static inline InningFinished OnInningFinished;
  static inline bool InningCompleted = false;
  static inline bool _bMatchEnd = false;
  static inline bool _1stTeamBat = false;

  static void OnEndInnings() { OnInningFinished.Raise(); }

  // Of a pair kept per innings (the cards), the one of the innings being played.
  template <typename T>
  static T* OfCurrentInnings(T* first, T* second) {
    return _inning == 1 ? first : second;
  }

  static void ResetStatics() {
    _inning = 1;
    FirstOver = 0;
    InningCompleted = false;
    _bMatchEnd = false;
    _1stTeamBat = false;
  }
};
