#pragma once
// The cheerleaders' dance, chosen afresh each time their stage comes on: the first dancer's variant on her own,
// one shared variant for the others (a troupe of three: the second and third), then they all start together. The draws
// come from the dancers' own source, so how they dance never moves a match.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/random.h"

namespace engine {
class Animator;
}

class cheergirls : public engine::Component {
 public:
  std::vector<engine::Animator*> _girls;  // three at least

  static constexpr int kMoves = 3;  // dance variants 0, 1 and 2

  void SeedDances(std::uint64_t seed) { dances_.Seed(seed); }

 protected:
  void OnActivate() override;

 private:
  engine::Random dances_{0x5eedda9ceull};
};
