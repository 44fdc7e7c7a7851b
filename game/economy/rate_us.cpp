/*
 * Records a star rating and replays an earlier one. On start a stored rating of 1 to 3 is lit
 * again with the reminder text, and the close button appears after two seconds. A pressed star is
 * stored first; Light then restarts the timed sequence that lights the stars one by one and
 * finishes with the store page and the thanks.
 */
#include "game/economy/rate_us.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/platform_system.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/text.h"
#include "game/core/prefs_keys.h"

namespace {
void Show(engine::SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
constexpr int kStars = 5;
}  // namespace

void RateUs::OnStart() {
  const int r = engine::KeyValueStore::Instance().GetInt(PrefsKeys::StarRating, PrefsKeys::Fallback::StarRating);
  if (r >= 1 && r <= 3) {
    if (messageText) messageText->SetText(kChangedYourMind);
    Light(r, false);
  }
  Show(ThanksDialogue, false);
  Show(closeBtn, false);
  engine::SceneObject* close = closeBtn;
  Invoke("ShowClose", 2.0f, [close] { Show(close, true); });
}

void RateUs::StarRating(int i) {
  if (i < 1 || i > kStars) return;
  auto& store = engine::KeyValueStore::Instance();
  store.SetInt(PrefsKeys::StarRating, i);
  // Flushed before the lighting starts, since the store page it may open takes the player out of
  // the game.
  store.Flush();
  Light(i, true);
}

void RateUs::Light(int count, bool thanks) {
  // A second rating replaces the first one's lighting rather than racing it.
  StopSequence(lighting_);
  for (engine::SceneObject* star : Stars) Show(star, false);
  lighting_ = StartSequence(LightStars(count, thanks));
}

engine::Sequence RateUs::LightStars(int count, bool thanks) {
  // With fewer star objects than the rating, the ones present are lit: a rating of 5 over four
  // objects lights four, while the store page test below still sees 5.
  const int shown = std::min(count, static_cast<int>(Stars.size()));
  for (int k = 0; k < shown; ++k) {
    Show(Stars[static_cast<std::size_t>(k)], true);
    co_await engine::Wait(0.1f);
  }
  if (count >= 3) world().GetSystem<engine::PlatformSystem>().OpenOwnStorePage();
  if (thanks) Show(ThanksDialogue, true);
}
