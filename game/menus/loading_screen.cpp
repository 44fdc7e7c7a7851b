#include "game/menus/loading_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/economy/ads_manager.h"

std::string Loading::ProgressText(float p) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "Loading: %.1f%%", static_cast<double>(p) * 100.0);
  return buffer;
}

float Loading::BarFraction(float progress) {
  if (!(progress > 0.0f)) return 0.0f;  // negative and not-a-number alike
  // Raw progress of 0.9 counts as a full bar: 0.45 gives 0.5, and anything from 0.9 up gives 1.
  return std::min(progress / 0.9f, 1.0f);
}

void Loading::LoadNewScene(int scenetoLoad) {
  StopSequence(running_);
  running_ = StartSequence(LoadingSequence(scenetoLoad));
}

engine::Sequence Loading::LoadingSequence(int scene) {
  if (LoadingPanel) LoadingPanel->SetActive(true);
  load_ = world().LoadSceneAsync(scene);
  load_->allow_activation = false;
  const auto show = [this](float p) {
    if (sliderBar) sliderBar->set_fill_amount(p);
    if (loadingText) loadingText->SetText(ProgressText(p));
  };
  // Real seconds: a scene may be left from a frozen match (pause, an open card), and loading must not hang. The
  // scene is built in one go, so over the wait the bar runs up to what is built instead of standing at nothing.
  const double start = world().time().unscaled_time;
  for (double waited = 0.0; waited < waitTime; waited = world().time().unscaled_time - start) {
    show(std::min(BarFraction(load_->progress), static_cast<float>(waited / waitTime)));
    co_await engine::NextFrame();
  }
  while (!load_->done) {
    const float p = BarFraction(load_->progress);
    show(p);
    if (p >= 0.9f && AdsManager::StartGateOpen()) load_->allow_activation = true;
    co_await engine::NextFrame();
  }
}
