#pragma once
// The loading screen: brings in a scene by index with a progress bar. The new scene is built in the
// background and held back until the bar is (nearly) full and the advertising layer has opened its start
// gate, so the first launch can show its opening advertisement before the menu appears.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace engine {
class Image;
class SceneObject;
class Text;
struct SceneLoad;
}  // namespace engine

class Loading : public engine::Component {
 public:
  engine::Image* sliderBar = nullptr;
  float waitTime = 0.2f;
  engine::Text* loadingText = nullptr;
  engine::SceneObject* LoadingPanel = nullptr;

  // Starts bringing in scene scenetoLoad (1 menu, 2 match, 3 training). A second call replaces the first.
  void LoadNewScene(int scenetoLoad);

  // "Loading: 45.5%" for p = 0.455: the bar's text.
  static std::string ProgressText(float p);
  // Load progress (0..0.9 while building) as the bar's fraction, clamped to 0..1.
  static float BarFraction(float progress);

  const std::shared_ptr<engine::SceneLoad>& current_load() const { return load_; }

 private:
  engine::Sequence LoadingSequence(int scene);

  std::shared_ptr<engine::SceneLoad> load_;
  engine::SequenceHandle running_;
};
