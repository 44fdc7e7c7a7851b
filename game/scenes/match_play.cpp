// The players of a delivery, from scenes/match.json and the field presets: the two batsmen with their bats,
// pads and bodies, the bowler with the ball he bowls, the keeper with his catching zones, and the nine fielders
// with the presets they stand in. Characters wait off-screen until the intro is over.
#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "game/batting/bat_controller.h"
#include "game/batting/batsman_controller.h"
#include "game/batting/hit_distance.h"
#include "game/batting/lbw_check.h"
#include "game/batting/player_hit.h"
#include "game/delivery/ball.h"
#include "game/delivery/ball_trail.h"
#include "game/delivery/bowler.h"
#include "game/delivery/commit_ball.h"
#include "game/fielding/field.h"
#include "game/fielding/field_presets.h"
#include "game/fielding/fielder.h"
#include "game/fielding/fielder_throw_ball.h"
#include "game/fielding/fielding_manager.h"
#include "game/fielding/gk_collider.h"
#include "game/fielding/goal_keeper.h"
#include "game/match/match_manager.h"
#include "game/scenes/match_build.h"
#include "game/scenes/physics_layers.h"
#include "game/sound/sound_bank.h"
#include "game/squads/character_stats.h"

namespace match_build {

namespace {

// The solids the ball meets on a batsman: they give a little, so a ball off the pad drops near him.
constexpr engine::PhysicsMaterial kBodyMaterial{0.6f, 0.2f};
constexpr int kHitSounds = 3;

engine::BoxCollider& BoxOn(engine::SceneObject& o, const GroundBox& box, bool trigger) {
  o.transform().set_local_position(box.center);
  engine::BoxCollider& collider = o.AddComponent<engine::BoxCollider>();
  collider.set_size(box.size);
  collider.set_trigger(trigger);
  return collider;
}

// The direction markers go with the batsman, so a left-hander's mirrored model mirrors his field too. Their
// data is the right-hander's field seen from his guard.
std::vector<engine::SceneObject*> ShotMarkers(Build& b, engine::SceneObject& batsman, const GroundData& g,
                                               const glm::vec3& guard, const glm::quat& stance) {
  engine::SceneObject& ring = b.Object("ShotMarkers", &batsman);
  const glm::quat to_local = glm::inverse(stance);
  std::vector<engine::SceneObject*> markers;
  for (const GroundData::ShotMarker& m : g.shot_markers) {
    markers.push_back(&b.Object(m.name, &ring, to_local * (m.position - guard)));
  }
  return markers;
}

BatsmanController& Batsman(Build& b, int i, engine::SceneObject* parent) {
  const GroundData& g = b.data.ground;
  const GroundData::Batting& data = g.batting;
  GroundRefs& refs = b.ground;
  // The striker at his guard, the non-striker at his end; each is placed again for every delivery.
  const glm::vec3 guard = data.striker_position + data.offset;
  const glm::quat stance = refs.striker_position->rotation();
  CharacterStats& model = b.Figure("Batsman" + std::to_string(i + 1), parent, i == 0 ? guard : data.non_striker_r,
                                   i == 0 ? -90.0f : 90.0f, "batsman_right", false);
  engine::SceneObject& o = model.object();
  BatsmanController& batsman = o.AddComponent<BatsmanController>();
  batsman._anim = o.GetComponent<engine::Animator>();
  batsman._strikerPosition = refs.striker_position;
  batsman._strikerL = refs.striker_l;
  batsman._strikerR = refs.striker_r;
  batsman._nonStrikerL = refs.non_striker_l;
  batsman._nonStrikerR = refs.non_striker_r;
  batsman.RightBatsmanAnim = b.Set("batsman_right");
  batsman.leftBatsmanAnim = b.Set("batsman_left");
  batsman._runner = b.Set("runner");
  batsman.offset = data.offset;
  batsman.contactFrom = data.contact_from;
  batsman.contactTo = data.contact_to;
  // He is moved by code, never by the ball: his pads and body push the ball, not the other way round.
  o.AddComponent<engine::RigidBody>().set_kinematic(true);

  engine::SceneObject& bat = *model.mBat.object;
  bat.set_tag("Bat");
  BoxOn(bat, data.bat, true);
  BatController& controller = bat.AddComponent<BatController>();
  controller._Reference = &b.Object("BatReference", &bat, data.bat_reference - data.bat.center).transform();
  controller._Shots = ShotMarkers(b, o, g, guard, stance);
  bat.AddComponent<engine::AudioSource>();
  for (int k = 0; k < kHitSounds; ++k) {
    controller.hitSound.push_back(SoundBank::Clip("sfx/bat_hit_" + std::to_string(k)));
  }
  batsman._bat = &controller;

  BoxOn(*model.mPads.object, data.pads, false).set_material(kBodyMaterial);
  model.mPads.object->AddComponent<LBWCheck>();
  BoxOn(*model.mBody.object, data.body, false).set_material(kBodyMaterial);
  model.mBody.object->AddComponent<PlayerHit>()._batsman = &batsman;
  // His one "Player" volume: whether it stands in the in-line volume decides leg-before.
  engine::SceneObject& feet = b.Object("InLineMarker", &o);
  feet.set_tag("Player");
  feet.set_layer(PhysicsLayers::kStance);
  BoxOn(feet, data.in_line_marker, true);

  b.batsmen[static_cast<std::size_t>(i)] = &batsman;
  b.match->_BattingTeam.push_back(&model);
  return batsman;
}

// The ball of every delivery is a copy of this inactive template.
void BallTemplate(Build& b) {
  const GroundData::BallTemplate& data = b.data.ground.ball;
  engine::SceneObject& look = b.Object("BallTrailLook", b.field);
  BallTrail& trail_look = look.AddComponent<BallTrail>();
  trail_look.time = data.trail.time;
  trail_look.start_width = data.trail.start_width;
  trail_look.end_width = data.trail.end_width;
  const std::size_t n = data.trail.colors.size();
  for (std::size_t k = 0; k < n; ++k) {
    trail_look.color_gradient.push_back({static_cast<float>(k) / static_cast<float>(n - 1), data.trail.colors[k]});
  }

  engine::SceneObject& ball = b.Object("Ball", b.field, {}, 0.0f, false);
  ball.set_tag("Ball");
  ball.set_layer(PhysicsLayers::kBall);
  engine::RigidBody& body = ball.AddComponent<engine::RigidBody>();
  body.set_mass(data.mass);
  body.set_drag(data.drag);
  body.set_angular_drag(data.angular_drag);
  body.set_continuous(true);
  engine::SphereCollider& sphere = ball.AddComponent<engine::SphereCollider>();
  sphere.set_radius(data.radius);
  sphere.set_material(data.material);
  ball.AddComponent<BallTrail>();
  Ball& flight = ball.AddComponent<Ball>();
  flight._shashkay = &trail_look;
  flight.flightPace = data.flight_pace;
  flight.swingReach = data.swing_reach;
  b.hit_distance = &ball.AddComponent<HitDistance>();
  b.ball_template = &ball;
}

// A hand point in the character's axes, for the ball he holds.
engine::Transform& Hand(Build& b, engine::SceneObject& who, const std::string& name, const glm::vec3& at) {
  return b.Object(name, &who, at).transform();
}

// A fielder's catching and throwing, on the object that also carries his animator.
Fielder& FielderOn(Build& b, engine::SceneObject& o, engine::SceneObject* field_position) {
  const GroundData::Fielding& data = b.data.ground.fielding;
  Fielder& fielder = o.AddComponent<Fielder>();
  fielder._anim = o.GetComponent<engine::Animator>();
  fielder._ref = &Hand(b, o, "FielderHand", data.hand);
  fielder._fieldPos = field_position;
  fielder.Target = b.ground.throw_target;
  fielder.firingAngle = data.firingAngle;
  fielder.gravity = data.gravity;
  fielder.Fielderwait = data.Fielderwait;
  o.AddComponent<FielderThrowBall>()._fielder = &fielder;
  return fielder;
}

void BowlerFigure(Build& b, engine::SceneObject* parent) {
  const GroundData::Bowling& data = b.data.ground.bowling;
  CharacterStats& model = b.Figure("Bowler", parent, data.OTW, 90.0f, "bowler_fast", false);
  engine::SceneObject& o = model.object();
  Bowler& bowler = o.AddComponent<Bowler>();
  bowler._anim = o.GetComponent<engine::Animator>();
  bowler._fast = b.Set("bowler_fast");
  bowler._spin = b.Set("bowler_spin");
  bowler._Ball = b.ball_template;
  bowler._ref = &b.Object("ReleasePoint", &o, data.release_point);
  bowler._fakeBall = &b.Object("HandBall", &o, data.hand_ball);
  bowler.maxF = data.maxF;
  o.AddComponent<CommitBall>()._bowler = &bowler;
  b.bowler = &bowler;

  // Once the ball is hit he fields where he stands; the bowling controls switch him on and off.
  Fielder& fielder = FielderOn(b, o, &b.Object("BowlerFieldPosition", &o));
  fielder.set_enabled(false);
  b.bowler_fielder = &fielder;
  b.match->_BowlingTeam.push_back(&model);
}

void Keeper(Build& b, engine::SceneObject* parent) {
  const GroundData::Keeper& data = b.data.ground.keeper;
  GroundRefs& refs = b.ground;
  CharacterStats& model = b.Figure("Keeper", parent, data.stand, -90.0f, "keeper", false);
  engine::SceneObject& o = model.object();
  GoalKeeper& keeper = o.AddComponent<GoalKeeper>();
  keeper._anim = o.GetComponent<engine::Animator>();
  keeper._handRef = &Hand(b, o, "KeeperHand", data.hand);
  engine::SceneObject& gloves = b.Object("KeeperGloves", &o);
  gloves.set_tag("Keeper");
  keeper._coll = &BoxOn(gloves, data.gloves, true);
  keeper._keeperPosition = refs.keeper_position;
  keeper._stumpingPosition = refs.stumping_position;
  keeper._wickets = refs.striker_stumps;
  for (const GroundData::KeeperZone& zone : data.zones) {
    engine::SceneObject& volume = b.Object("Zone" + zone.id, &o);
    volume.set_tag("KeeperZone");
    volume.set_layer(PhysicsLayers::kBallOnly);
    BoxOn(volume, zone.box, true);
    GKCollider& catching = volume.AddComponent<GKCollider>();
    catching.id = zone.id;
    catching._gk = &keeper;
  }
  b.keeper = &keeper;
  b.match->_BowlingTeam.push_back(&model);
}

void Fielders(Build& b, engine::SceneObject* parent) {
  const std::vector<FieldPreset>& presets = b.data.field_presets;
  engine::SceneObject& settings = b.Object("FieldPresets", b.field);
  FieldingManager& manager = b.Object("FieldingManager", b.field).AddComponent<FieldingManager>();
  for (const FieldPreset& preset : presets) {
    manager._fieldingPresets.push_back(&FieldPresetTable::Build(b.Object(preset.PresetName, &settings), preset));
  }
  // The field for the first ball; the loader made sure the data names one of the presets.
  for (std::size_t k = 0; k < presets.size(); ++k) {
    if (presets[k].PresetName == b.data.ground.fielding.start_preset) manager.i = static_cast<std::int32_t>(k);
  }
  const Field& first = *manager._fieldingPresets[static_cast<std::size_t>(manager.i)];
  const glm::vec3 striker = b.ground.striker_position->position();
  for (int k = 0; k < FieldPresetTable::kFielderCount; ++k) {
    engine::SceneObject* mark = first.fieldingPos[static_cast<std::size_t>(k)];
    const glm::vec3 at = mark->transform().position();
    const glm::vec3 to = striker - at;
    CharacterStats& model = b.Figure("Fielder" + std::to_string(k + 1), parent, at,
                                     glm::degrees(std::atan2(to.x, to.z)), "fielder", false);
    manager._fielders.push_back(&FielderOn(b, model.object(), mark));
    b.match->_BowlingTeam.push_back(&model);
  }
  b.fielding = &manager;
}

}  // namespace

void BuildPlaySide(Build& b) {
  engine::SceneObject& players = b.Object("PlaySide", b.field);
  for (int i = 0; i < 2; ++i) Batsman(b, i, &players);
  BallTemplate(b);
  BowlerFigure(b, &players);
  Keeper(b, &players);
  Fielders(b, &players);
}

}  // namespace match_build
