#pragma once
// Keys that press a button: when one of `keys` goes down, the first of `buttons` that is on screen and can be
// pressed is clicked, as a finger would (a phone's back control or Escape for the pause and back buttons).
#include <vector>

#include "engine/core/component.h"
#include "engine/input/key.h"

namespace engine {

class Button;

class KeyShortcut : public Component {
 public:
  std::vector<Key> keys;
  std::vector<Button*> buttons;  // in the order they are tried

  // The button a key press would click now, or null.
  Button* Target() const;

 protected:
  void OnFrame() override;
};

}  // namespace engine
