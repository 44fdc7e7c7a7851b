#pragma once
// The simulation's progress on standard error: matches done and the rate. On a terminal (one the cards are
// not printed on) a single line redrawn at most twice a second; otherwise one line every kEvery matches, so a
// log of a long run shows it is moving and a short run says nothing.
#include <chrono>
#include <cstdio>

namespace app {

class SimProgress {
 public:
  static constexpr int kEvery = 50;

  SimProgress(std::FILE* err, bool live, int total);
  void Done(int matches);
  // Ends the live line.
  void Finish();

 private:
  void Print(int matches, const char* end);

  std::FILE* err_;
  bool live_;
  int total_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point last_drawn_;
  bool drawn_ = false;
};

}  // namespace app
