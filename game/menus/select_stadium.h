#pragma once
// The stadium and pitch picker: the chosen stadium button outlined green, the chosen pitch button green with
// white text (the others white with black text). Stadium 0 and pitch 0 are picked when the panel is first shown.
#include <vector>

#include "engine/core/component.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class SelectStadium : public engine::Component {
 public:
  std::vector<engine::Button*> stadiumBtns;
  std::vector<engine::Image*> pitchBtns;
  std::vector<engine::Text*> PitchTxt;

  // Ids without a button are read as the nearest one, with a log line.
  void PickStadium(int id);
  void PickPitch(int id);

 protected:
  void OnStart() override;
};
