#pragma once
// A text element. (The UI module extends this into the full element set.)
#include <string>

#include "engine/core/component.h"

namespace engine {

class Text : public Component {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

 private:
  std::string text_;
};

}  // namespace engine
