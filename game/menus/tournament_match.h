#pragma once
// One fixture entry of the tournament's group or knock-out panel: its two teams with names and flags, its
// result badge once played, and its play control only while it is the next fixture.
#include "engine/core/component.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

class TournamentMatch : public engine::Component {
 public:
  engine::Button* _btn = nullptr;
  int id = 0;
  int t1ID = -1;
  int t2ID = -1;
  engine::Text* t1NameText = nullptr;
  engine::Text* t2NameText = nullptr;
  engine::Image* flag1 = nullptr;
  engine::Image* flag2 = nullptr;
  engine::SceneObject* _win = nullptr;
  engine::SceneObject* _lose = nullptr;
  engine::SceneObject* _playbtn = nullptr;
  bool canplay = false;

  void UpdateMatch();

 protected:
  void OnActivate() override;
};
