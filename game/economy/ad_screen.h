#pragma once
// What the player sees while a full-screen advertisement is on the screen. The advertising layer only says which
// one is showing: a network's own kit draws over the game by itself, the stand-in network of the desktop draws
// nothing. So the game covers itself with a plain panel of its own while one shows (and a real advertisement
// simply lies over it), and the panel goes when the advertisement does, its reward with it.
#include "engine/core/component.h"

class AdScreen : public engine::Component {
 public:
  engine::SceneObject* panel = nullptr;  // inactive until an advertisement shows

 protected:
  void OnFrame() override;
};
