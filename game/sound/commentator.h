#pragma once
// The commentator: one pool of recorded lines per match moment and language; each moment plays one line of
// its pool at random, cutting off whatever line was playing. With no lines loaded every moment is silent.
// The lines come from commentary_lines.h.
#include <cstddef>
#include <filesystem>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/random.h"

namespace engine {
class AudioSource;
}

// One language's lines.
struct Commentry {
  using Pool = std::vector<engine::AudioClipPtr>;
  Pool _four, _six, _out, _catch, _lbw, _newBatsman, _matchStarting, _run, _Inning2Intro, _matchWin, _matchLoose,
      _ballMiss, _wideBall, _noBall, _tossStart, _headsCall, _tailsCall, _batFirst, _bowlFirst, _gotTails,
      _gotHeads, _runout, _notOut;
};

class Commentator : public engine::Component {
 public:
  engine::AudioSource* _ac = nullptr;
  std::vector<Commentry> _commentry;
  static inline Commentator* _instance = nullptr;
  static inline int _commentryId = 0;

  void SayFour() { Say(&Commentry::_four); }
  void SaySix() { Say(&Commentry::_six); }
  void SayBowled() { Say(&Commentry::_out); }
  void SayCatch() { Say(&Commentry::_catch); }
  void SayLBW() { Say(&Commentry::_lbw); }
  void SayNewBatsman() { Say(&Commentry::_newBatsman); }
  void SayStartingLines() { Say(&Commentry::_matchStarting); }
  void SayRun() { Say(&Commentry::_run); }
  void Say2ndInnings() { Say(&Commentry::_Inning2Intro); }
  void MatchWin() { Say(&Commentry::_matchWin); }
  void MatchLoose() { Say(&Commentry::_matchLoose); }
  void BallMiss() { Say(&Commentry::_ballMiss); }
  void WideBall() { Say(&Commentry::_wideBall); }
  void NoBall() { Say(&Commentry::_noBall); }
  void TossStart() { Say(&Commentry::_tossStart); }
  void HeadsCall() { Say(&Commentry::_headsCall); }
  void TailsCall() { Say(&Commentry::_tailsCall); }
  void GotTails() { Say(&Commentry::_gotTails); }
  void GotHeads() { Say(&Commentry::_gotHeads); }
  void BatFirst() { Say(&Commentry::_batFirst); }
  void BallFirst() { Say(&Commentry::_bowlFirst); }
  void SayrunOut() { Say(&Commentry::_runout); }
  void SayNotOut() { Say(&Commentry::_notOut); }

  // The language in use: the stored number when it names a loaded language, else language 0.
  int LanguageIndex() const;
  // The same rule for any stored number and count of languages.
  static int LanguageFor(int stored, std::size_t languages);

  // Where its lines came from (LoadCommentary): once created it takes the stored language's recordings there.
  const std::filesystem::path& lines_assets() const { return lines_assets_; }
  void set_lines_assets(std::filesystem::path assets) { lines_assets_ = std::move(assets); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Say(Commentry::Pool Commentry::*pool);

  // Which line of a pool is heard decides nothing in a match, so the picks come from a source of their own:
  // the game's source stays where play left it, and a seed replays a match whatever the commentary says.
  engine::Random picks_;
  std::filesystem::path lines_assets_;
};
