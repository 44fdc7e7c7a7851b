#pragma once
// The rating dialog: five stars; the rating is stored ("StarRating") and flushed; three stars or more open
// this game's page in the store. Shown again after a low rating, it asks whether the player changed his mind.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

class RateUs : public engine::Component {
 public:
  static constexpr const char* kChangedYourMind = "Have you changed your mind \n Please Let us know";

  std::vector<engine::SceneObject*> Stars;
  engine::Text* messageText = nullptr;
  engine::SceneObject* ThanksDialogue = nullptr;
  engine::SceneObject* closeBtn = nullptr;

  // Star button i, 1 to 5.
  void StarRating(int i);

 protected:
  void OnStart() override;

 private:
  engine::Sequence LightStars(int count, bool thanks);
  void Light(int count, bool thanks);

  engine::SequenceHandle lighting_;
};
