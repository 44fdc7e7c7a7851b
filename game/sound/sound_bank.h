#pragma once
// The match's sound effects by name. Each clip is made the first time anyone asks for it and shared by every
// scene built afterwards, also when several threads build matches at once; its sound is synthesised only when
// its samples are first read, so a headless match, which reads only lengths, never makes any. A clip's length
// is the one the scenes time its source by, to the sample, so giving a source real sound never moves a match.
#include <span>
#include <string_view>

#include "engine/audio/audio_clip.h"

class SoundBank {
 public:
  struct Entry {
    std::string_view name;
    double length;  // seconds
  };

  // Every effect the bank makes, with its length.
  static std::span<const Entry> Entries();
  // The clip of a named effect; null, with an error line naming it, for a name the bank does not know.
  static engine::AudioClipPtr Clip(std::string_view name);
  // Synthesises every effect's sound now: a window that will play them calls it on a thread of its own, so
  // no sound is made in the middle of a frame.
  static void MakeAllSamples();
};
