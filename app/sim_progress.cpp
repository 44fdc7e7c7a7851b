/*
 * Writes the match count and the average rate since construction, either over the same line by a
 * leading carriage return or as a new line at each multiple of kEvery.
 */
#include "app/sim_progress.h"

namespace app {

SimProgress::SimProgress(std::FILE* err, bool live, int total)
    : err_(err), live_(live), total_(total), start_(std::chrono::steady_clock::now()), last_drawn_(start_) {}

void SimProgress::Print(int matches, const char* end) {
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  const double rate = seconds > 0.0 ? matches / seconds : 0.0;
  std::fprintf(err_, "%svelmora sim: %d/%d matches, %.2f matches/s%s", live_ ? "\r" : "", matches, total_, rate, end);
  std::fflush(err_);
}

void SimProgress::Done(int matches) {
  if (!live_) {
    if (matches % kEvery == 0) Print(matches, "\n");
    return;
  }
  const auto now = std::chrono::steady_clock::now();
  // The first and the final count skip the half-second limit, so the line shows up early and ends
  // on the full total.
  if (drawn_ && matches < total_ && now - last_drawn_ < std::chrono::milliseconds(500)) return;
  last_drawn_ = now;
  drawn_ = true;
  Print(matches, "");
}

void SimProgress::Finish() {
  if (live_ && drawn_) std::fputc('\n', err_);
  drawn_ = false;
}

}  // namespace app
