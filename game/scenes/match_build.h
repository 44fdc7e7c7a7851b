#pragma once
// What the stages of the match scene builder share while they assemble the scene. Internal to game/scenes:
// the field (3D objects, cameras, characters), the screens (layouts) and the controls are built in turn,
// each filling in the references the match's components hold.
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/animation_library.h"
#include "engine/core/world.h"
#include "engine/ui/ui_layout.h"
#include "game/look/find_named.h"
#include "game/look/stadium/stadium_build.h"
#include "game/scenes/game_data.h"

namespace engine {
struct AnimationSet;
class Transform;
class Animator;
class CameraBrain;
class SceneObject;
class VirtualCamera;
}  // namespace engine
class CameraManager;
class BatsmanController;
class BattingScorecard;
class BattingUiManager;
class Bowler;
class BowlingUiManager;
class FieldingManager;
class Fielder;
class GoalKeeper;
class HitDistance;
class BowlingScoreCard;
class CharacterStats;
class Loading;
class LoadIntroPlayers;
class MatchManager;
class RewardAdPanels;
class RewardedAdController;
class RunnerUIManager;
class ScoreBoardManager;
class ScoreCardManager;
class ShowPlayer;
class TossManager;
class fakeBatsman;

namespace match_build {

// The layout files of the match screens, under <assets>/ui/match/.
namespace files {
inline constexpr const char* kStartMatch = "start_match.json";
inline constexpr const char* kToss = "toss.json";
inline constexpr const char* kIntro = "intro.json";
inline constexpr const char* kSummary = "summary.json";
inline constexpr const char* kBattingCard = "batting_card.json";
inline constexpr const char* kBowlingCard = "bowling_card.json";
inline constexpr const char* kScorePanel = "score_panel.json";
inline constexpr const char* kBoxes = "match_boxes.json";
inline constexpr const char* kPlayControls = "play_controls.json";
inline constexpr const char* kPause = "pause.json";
inline constexpr const char* kResult = "result.json";
inline constexpr const char* kBestGame = "beat_your_best_game.json";
inline constexpr const char* kBestEnd = "beat_your_best_end.json";
inline constexpr const char* kChallenge = "challenge.json";
inline constexpr const char* kSecondChance = "second_chance.json";
inline constexpr const char* kLoading = "loading.json";
inline constexpr const char* kScoreBoard = "scoreboard.json";
}  // namespace files

inline constexpr int kPitchTypes = 3;

// The marks and volumes of the ground (match_ground.cpp) that the players and the controls are given.
struct GroundRefs {
  engine::SceneObject* swing_ref = nullptr;
  engine::SceneObject* landing_spot = nullptr;  // the marker the stick steers (its parent is Ball3DImpact)
  engine::SceneObject* bowling_arrow = nullptr;
  engine::SceneObject* otw = nullptr;
  engine::SceneObject* rtw = nullptr;
  engine::SceneObject* left_wide = nullptr;
  engine::SceneObject* right_wide = nullptr;
  engine::Transform* striker_position = nullptr;
  engine::Transform* striker_l = nullptr;
  engine::Transform* striker_r = nullptr;
  engine::Transform* non_striker_l = nullptr;
  engine::Transform* non_striker_r = nullptr;
  engine::Transform* throw_target = nullptr;
  engine::Transform* keeper_position = nullptr;
  engine::Transform* stumping_position = nullptr;
  std::vector<engine::SceneObject*> striker_stumps;  // the three stumps at the keeper's end
};

struct Build {
  Build(engine::World& w, const GameData& d) : world(w), data(d) {}

  engine::World& world;
  const GameData& data;
  std::shared_ptr<const engine::AnimationLibrary> animations;

  // The two roots everything hangs under (the run-wide advertising layer aside), so a failed build can take
  // back what it made.
  engine::SceneObject* field = nullptr;
  engine::SceneObject* screens = nullptr;

  MatchManager* match = nullptr;
  ScoreCardManager* scoring = nullptr;
  std::array<BattingScorecard*, 2> batting_cards{};
  std::array<BowlingScoreCard*, 2> bowling_cards{};
  std::array<ScoreBoardManager*, kStadiums> scoreboards{};
  TossManager* toss = nullptr;
  engine::CameraBrain* brain = nullptr;
  CameraManager* camera_manager = nullptr;
  engine::Transform* bowling_view = nullptr;  // the camera the bowler aims through
  std::array<BatsmanController*, 2> batsmen{};
  Bowler* bowler = nullptr;
  Fielder* bowler_fielder = nullptr;  // the bowler once the ball is hit
  engine::SceneObject* ball_template = nullptr;
  HitDistance* hit_distance = nullptr;  // the template's carry meter
  GoalKeeper* keeper = nullptr;
  FieldingManager* fielding = nullptr;
  BowlingUiManager* bowling_controls = nullptr;
  BattingUiManager* batting_controls = nullptr;
  RunnerUIManager* runner = nullptr;
  GroundRefs ground;
  fakeBatsman* fake_batsman = nullptr;
  RewardAdPanels* reward_panels = nullptr;
  RewardedAdController* rewarded = nullptr;
  Loading* loading = nullptr;
  ShowPlayer* summary_player = nullptr;
  LoadIntroPlayers* intro_players = nullptr;

  // Layouts by file; the cards have one per innings.
  std::map<std::string, engine::UiLayout, std::less<>> layouts;
  std::array<engine::UiLayout, 2> batting_layouts;
  std::array<engine::UiLayout, 2> bowling_layouts;

  // The animation set of that name; DataError when the shipped animations lack it.
  std::shared_ptr<const engine::AnimationSet> Set(std::string_view name) const;
  std::filesystem::path LayoutPath(std::string_view file) const;
  // Loads a layout file under `parent` and keeps it by file name.
  const engine::UiLayout& Load(std::string_view file, engine::SceneObject* parent);
  const engine::UiLayout& Layout(std::string_view file) const;

  // ---- objects ----
  engine::SceneObject& Object(const std::string& name, engine::SceneObject* parent, const glm::vec3& position = {},
                              float yaw_degrees = 0.0f, bool active = true);
  // A view at a world position looking at a world point.
  engine::VirtualCamera& Camera(const std::string& name, engine::SceneObject* parent, const glm::vec3& position,
                                const glm::vec3& look_at, int priority, bool active = true);
  // A player model: the character with an empty object per model part, and an animator playing `set`.
  CharacterStats& Figure(const std::string& name, engine::SceneObject* parent, const glm::vec3& position,
                         float yaw_degrees, std::string_view set, bool active = true);
  // A posed figure: a player model with the show that dresses and poses it.
  ShowPlayer& ShowFigure(const std::string& name, engine::SceneObject* parent, const glm::vec3& position,
                         float yaw_degrees, bool active = true);
};

// The stages, in the order the builder runs them.
void BuildField(Build& b);     // match_field.cpp
void BuildGround(Build& b);    // match_ground.cpp, from the field stage
void BuildPlaySide(Build& b);  // match_play.cpp, from the field stage: batsmen, bowler, keeper, fielders
void BuildScreens(Build& b);   // match_screens.cpp
void BuildLook(Build& b);      // match_look.cpp, after the field: what the window draws
void WireControls(Build& b);   // match_controls.cpp

// Helpers of the screen stages.
// The element `id` inside a clone of one of the layout's templates, as a component of type T. The element is
// checked on the layout first, so a missing or mistyped one is reported with the file and the id.
template <typename T>
T& InClone(const engine::UiLayout& layout, engine::SceneObject& clone, std::string_view id) {
  layout.Get<T>(id);
  engine::SceneObject* found = FindNamed(clone, id);
  T* component = found ? found->GetComponent<T>() : nullptr;
  if (!component) throw engine::UiLayoutError(layout.source(), std::string(id), "is not part of the cloned template");
  return *component;
}
// n active clones of the template `row_id` under the container `container_id`, stacked top-down `step` units
// apart from the container's top.
std::vector<engine::SceneObject*> Rows(const engine::UiLayout& layout, std::string_view row_id,
                                       std::string_view container_id, int n, float step);

}  // namespace match_build
