#include "game/scenes/screen_moments.h"

#include <string>
#include <string_view>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/batting/hit_distance.h"

namespace {

// The pieces of the play screen that speak of the ball being played or the chase under way.
constexpr std::string_view kPlayMomentPanels[] = {"_targetBox",      "_SpeedBox",       "hitDistanceBox",
                                                  "SixDistanceBox",  "_partnershipBox", "_BoundariesBox"};
// The cards that close a part of the match: once one is up, play has stopped.
constexpr std::string_view kClosingCards[] = {"MatchEndBox", "InningSummaryBox"};

// The menu's dialogs: a player answers one at a time.
constexpr std::string_view kMenuDialogs[] = {"_dailyRewards", "_askForTrainings", "_rateUsDialogue", "_customAdsPanel"};

bool Shown(const engine::SceneObject* object) { return object && object->active_in_hierarchy(); }

void PlayPanelsUnderClosingCards(engine::Scene& scene, std::vector<engine::UiFinding>& out) {
  for (const std::string_view card : kClosingCards) {
    if (!Shown(scene.Find(card))) continue;
    for (const std::string_view panel : kPlayMomentPanels) {
      if (Shown(scene.Find(panel)))
        out.push_back({"stale", std::string(panel) + " is still up under " + std::string(card)});
    }
  }
}

// The chase banner once nothing is left to chase.
void FinishedChase(engine::Scene& scene, std::vector<engine::UiFinding>& out) {
  engine::SceneObject* text = scene.Find("TargetText");
  if (!Shown(text)) return;
  const engine::Text* target = text->GetComponent<engine::Text>();
  if (!target) return;
  const std::string& line = target->text();
  if (line.rfind("Need 0 ", 0) == 0 || line.find(" on 0 Balls") != std::string::npos)
    out.push_back({"stale", "the chase banner reads \"" + line + "\" after the chase is decided"});
}

// The live carry belongs to a ball in the air.
void CarryWithoutFlight(engine::Scene& scene, std::vector<engine::UiFinding>& out) {
  engine::SceneObject* carry = scene.Find("hitDistanceBox");
  if (!Shown(carry)) return;
  for (const auto& object : scene.objects()) {
    const HitDistance* measure = object->GetComponent<HitDistance>();
    if (measure && measure->_g == carry && measure->calculating && object->active_in_hierarchy()) return;
  }
  out.push_back({"stale", "hitDistanceBox shows a carry while no hit ball is in the air"});
}

void StackedDialogs(engine::Scene& scene, std::vector<engine::UiFinding>& out) {
  std::string up;
  int count = 0;
  for (const std::string_view dialog : kMenuDialogs) {
    if (!Shown(scene.Find(dialog))) continue;
    up += (count++ ? ", " : "") + std::string(dialog);
  }
  if (count > 1) out.push_back({"stale", "dialogs stacked on one another: " + up});
}

}  // namespace

std::vector<engine::UiRule> ScreenMomentRules(engine::World& world) {
  engine::Scene& scene = world.current_scene();
  return {
      [&scene](std::vector<engine::UiFinding>& out) { PlayPanelsUnderClosingCards(scene, out); },
      [&scene](std::vector<engine::UiFinding>& out) { FinishedChase(scene, out); },
      [&scene](std::vector<engine::UiFinding>& out) { CarryWithoutFlight(scene, out); },
      [&scene](std::vector<engine::UiFinding>& out) { StackedDialogs(scene, out); },
  };
}
