#pragma once
// The commentary language buttons, one per language in the commentator's order: the stored language is
// highlighted, and a tap stores another one for the next match.
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class CommentrySettings : public engine::Component {
 public:
  engine::Color _normal{0.18f, 0.23f, 0.32f, 1.0f};
  engine::Color _highlight{0.95f, 0.72f, 0.02f, 1.0f};
  std::vector<engine::Text*> btnText;
  std::vector<engine::Image*> topImg;  // one per language

  void SetCommentryLanguage(int id);
  void SetBtnHighlight(int id);

 protected:
  void OnStart() override;
};
