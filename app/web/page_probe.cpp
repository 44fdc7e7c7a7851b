// What the page's own test reads from the running game, since everything it shows is drawn into one canvas:
// the scene, the coins, how many balls were bowled, and where a finger would reach each control it asks for.
// The test then touches there through the browser, as a player's finger would; the probe presses nothing.
#include "app/web/page_probe.h"

#include <emscripten.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/render/render_system.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/autoplay/autopilot.h"
#include "game/autoplay/screen_reach.h"
#include "game/core/delivery_events.h"
#include "game/core/prefs_keys.h"
#include "game/delivery/bowling_ui_manager.h"
#include "game/match/match_manager.h"

namespace app {

namespace {

engine::World* g_probed = nullptr;
const engine::GlRenderer* g_renderer = nullptr;
int g_balls_bowled = 0;

// Where a finger would reach the control of that name now. Three have names of their own here: "BowlBtn", the
// bowling controls' button, "BowlJoystick", the middle of the landing spot's stick, and "NextBowler", the first
// bowler a bowling card offers for the next over.
std::optional<glm::vec2> PointNamed(engine::World& world, const std::string& name) {
  BowlingUiManager* bowling = BowlingUiManager::_bowlingUiManager;
  if (name == "BowlBtn") return bowling ? autoplay::FingerPoint(world, bowling->_BowlBtn) : std::nullopt;
  if (name == "BowlJoystick") {
    engine::UiRect rect;
    if (!bowling || !autoplay::Shown(bowling->_bowlJoystick) ||
        !world.GetSystem<engine::UiSystem>().ScreenRectOf(*bowling->_bowlJoystick, rect)) {
      return std::nullopt;
    }
    return rect.center();
  }
  if (name == "NextBowler") {
    const MatchManager* match = autoplay::InScene<MatchManager>(world);
    const std::vector<engine::Button*> offered = match ? BowlersOnOffer(*match) : std::vector<engine::Button*>();
    return offered.empty() ? std::nullopt : autoplay::FingerPoint(world, offered.front());
  }
  return autoplay::FingerPoint(world, autoplay::ShownButtonNamed(world, name));
}

// The match's result is up.
bool ResultShown(engine::World& world) {
  const MatchManager* match = autoplay::InScene<MatchManager>(world);
  return match && autoplay::Shown(match->MatchEndBox);
}

}  // namespace

void ProbeWorld(engine::World& world) {
  g_probed = &world;
  static engine::Subscription counting = DeliveryEvents::OnThrowBall.Subscribe([] { ++g_balls_bowled; });
}

void ProbeRenderer(const engine::GlRenderer& renderer) { g_renderer = &renderer; }

}  // namespace app

// One JSON object:
// {"scene":1,"coins":500,"bowled":0,"result":0,"quality":2,"share":0.25,"touch":132,"reach":{"QuickPlayBtn":[x,y]}}
// (the result: a match's result is up; the quality: the graphics quality drawn at; the share: of the canvas's
// pixels the 3D view was last drawn at; touch: the least side, in pixels, a finger reaches a control over) with
// the points in the canvas's pixels, for the names (separated by commas) that a finger can reach now.
extern "C" EMSCRIPTEN_KEEPALIVE const char* velmora_probe(const char* names) {
  static std::string answer;
  std::ostringstream out;
  engine::World* world = app::g_probed;
  out << "{\"scene\":" << (world ? world->current_scene().index() : -1)
      << ",\"coins\":" << engine::KeyValueStore::Instance().GetInt(PrefsKeys::Coins, -1)
      << ",\"bowled\":" << app::g_balls_bowled << ",\"result\":" << (world && app::ResultShown(*world))
      << ",\"quality\":" << (world ? world->GetSystem<engine::RenderSystem>().quality() : -1)
      << ",\"share\":" << (app::g_renderer ? app::g_renderer->last_share() : 0.0f)
      << ",\"touch\":" << (world ? world->GetSystem<engine::UiSystem>().least_touch_pixels() : 0.0f) << ",\"reach\":{";
  std::istringstream wanted(names ? names : "");
  std::string name;
  bool first = true;
  while (world && std::getline(wanted, name, ',')) {
    // Control names are plain words; anything else is not asked for by the test and would break the answer.
    if (name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos) {
      continue;
    }
    const std::optional<glm::vec2> at = app::PointNamed(*world, name);
    if (!at) continue;
    out << (first ? "" : ",") << "\"" << name << "\":[" << at->x << "," << at->y << "]";
    first = false;
  }
  out << "}}";
  answer = out.str();
  return answer.c_str();
}
