#pragma once
// The stadium's big screen showing the score: the batting side, runs for wickets, overs and, in a chase, the
// target, painted on the screen's face and painted again whenever one of them changes (the same texture, a
// new revision). Only a drawn stadium has a big screen; headless nothing is painted.
#include <cstdint>
#include <string>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/render/pixels.h"
#include "engine/render/texture.h"

namespace engine {
class MeshRenderer;
}
class ScoreCardManager;

class BigScreenScore : public engine::Component {
 public:
  const ScoreCardManager* score = nullptr;
  engine::MeshRenderer* screen = nullptr;  // its first material is the display
  std::string texture_name;                // one picture per screen, repainted in place
  engine::Color team1{0.2f, 0.3f, 0.8f, 1.0f}, team2{0.9f, 0.7f, 0.1f, 1.0f};  // the frame's two halves

  static constexpr const char* kPattern = "score_board";

  // What the screen shows for the score as it stands, one line each (the font draws them in capitals): team,
  // runs/wickets, overs, target (empty unless chasing). Before the first innings has a batting side: the two teams, "V"
  // between them.
  static std::string Lines(const ScoreCardManager& s);
  // The picture of a description of this pattern, its lines in the description's text.
  static engine::Pixels Paint(const engine::TextureDesc& desc);

  const engine::TextureRef& shown() const { return shown_; }

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  void Show(std::string lines);

  engine::TextureRef shown_;
  std::uint32_t revision_ = 0;
};
