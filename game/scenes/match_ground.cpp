// The playing ground from scenes/match.json: the surfaces the ball bounces and rolls on, the rope, both sets of
// stumps, the volumes a delivery is judged by (wides, in line, the stumps' drop zone) and the marks the players
// and the bowling controls work from.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/plane_collider.h"
#include "engine/physics/rigid_body.h"
#include "game/batting/check_in_line.h"
#include "game/delivery/pointer.h"
#include "game/delivery/wickets.h"
#include "game/match/match_manager.h"
#include "game/scenes/match_build.h"
#include "game/scenes/physics_layers.h"

namespace match_build {

namespace {

// How far the rope's wall reaches below the ground, so a ball bouncing off the edge of the field is still in.
constexpr float kBoundaryBelow = 10.0f;

engine::BoxCollider& BoxOn(engine::SceneObject& o, const glm::vec3& size, bool trigger) {
  engine::BoxCollider& box = o.AddComponent<engine::BoxCollider>();
  box.set_size(size);
  box.set_trigger(trigger);
  return box;
}

// A static volume tagged `tag`, standing where the data puts it.
engine::SceneObject& Volume(Build& b, const std::string& name, engine::SceneObject* parent, const GroundBox& box,
                            const std::string& tag, bool active = true, int layer = PhysicsLayers::kBallOnly) {
  engine::SceneObject& o = b.Object(name, parent, box.center, 0.0f, active);
  o.set_tag(tag);
  o.set_layer(layer);
  BoxOn(o, box.size, true);
  return o;
}

void Surfaces(Build& b, const GroundData& g) {
  engine::SceneObject& ground = b.Object("Ground", b.field);
  ground.set_tag("Ground");
  ground.AddComponent<engine::PlaneCollider>().set_material(g.outfield_material);

  engine::SceneObject& pitch = b.Object("Pitch", b.field, g.pitch.center);
  pitch.set_tag("Pitch");
  BoxOn(pitch, g.pitch.size, false).set_material(g.pitch_material);
  MatchManager& m = *b.match;
  m._pitch = &pitch;
  // By pitch type (the menu's 0..2): the pitch strip's material, then the outfield's.
  m._pitchMat = {"pitch/green", "pitch/dry", "pitch/dusty"};
  m._groundMat = {"ground/lush", "ground/dry", "ground/worn"};

  // The rope: an upright cylinder the ball starts inside; leaving it is reaching the boundary. A capsule whose
  // straight part runs from below the ground to the wall's top, so its round ends never meet a ball in play.
  const float reach = g.boundary_height + kBoundaryBelow;
  engine::SceneObject& rope = b.Object("Boundary", b.field, {0.0f, reach / 2.0f - kBoundaryBelow, 0.0f});
  rope.set_tag("Boundry");
  rope.set_layer(PhysicsLayers::kBallOnly);
  engine::CapsuleCollider& wall = rope.AddComponent<engine::CapsuleCollider>();
  wall.set_axis(engine::CapsuleCollider::Axis::kY);
  wall.set_radius(g.boundary_radius);
  wall.set_height(reach + 2.0f * g.boundary_radius);
  wall.set_trigger(true);
}

// One set of stumps and bails at x, each piece its own body, every piece and the drop volume tagged `tag`.
Wickets& StumpSet(Build& b, const std::string& name, float x, const GroundData::Stumps& s, const std::string& tag,
                  std::vector<engine::SceneObject*>* stumps_out) {
  engine::SceneObject& set = b.Object(name, b.field, {x, 0.0f, 0.0f});
  Wickets& wickets = set.AddComponent<Wickets>();
  const auto piece = [&](const std::string& piece_name, const glm::vec3& at, const glm::vec3& size, float mass) {
    engine::SceneObject& o = b.Object(piece_name, &set, at);
    o.set_tag(tag);
    engine::RigidBody& body = o.AddComponent<engine::RigidBody>();
    body.set_mass(mass);
    BoxOn(o, size, false).set_material(s.material);
    wickets.wicketObjects.push_back(&o);
    return &o;
  };
  const float h = s.stump_size.y;
  for (int k = 0; k < 3; ++k) {
    const glm::vec3 at{0.0f, h / 2.0f, s.stump_gap * static_cast<float>(k - 1)};
    engine::SceneObject* stump = piece("Stump" + std::to_string(k), at, s.stump_size, s.stump_mass);
    if (stumps_out) stumps_out->push_back(stump);
  }
  for (int k = 0; k < 2; ++k) {
    piece("Bail" + std::to_string(k), {0.0f, h + s.bail_size.y / 2.0f, s.stump_gap * (static_cast<float>(k) - 0.5f)},
          s.bail_size, s.bail_mass);
  }
  // Where a ball reaching the stumps starts to fall onto them.
  Volume(b, name + "Drop", &set, s.drop_volume, tag);
  return wickets;
}

void Volumes(Build& b, const GroundData& g) {
  const GroundData::Batting& bat = g.batting;
  Volume(b, "InLine", b.field, bat.in_line, "InLine", true, PhysicsLayers::kStance).AddComponent<CheckInLine>();
  // Only the volume on the striker's off side is live; the batting controls switch them per delivery.
  b.ground.right_wide = &Volume(b, "RightWide", b.field, bat.wide, "wideColliders", false);
  GroundBox mirrored = bat.wide;
  mirrored.center.z = -mirrored.center.z;
  b.ground.left_wide = &Volume(b, "LeftWide", b.field, mirrored, "wideColliders", false);
}

void Marks(Build& b, const GroundData& g) {
  GroundRefs& refs = b.ground;
  engine::SceneObject& marks = b.Object("Marks", b.field);
  const GroundData::Bowling& bowl = g.bowling;
  // The bowler's marks face the striker's end.
  refs.otw = &b.Object("OTW", &marks, bowl.OTW, 90.0f);
  refs.rtw = &b.Object("RTW", &marks, bowl.RTW, 90.0f);
  refs.swing_ref = &b.Object("SwingRef", &marks, bowl.swing_ref);

  // The landing spot: a parent stretched so its local x runs the length of the pitch and z across it; shown
  // once the intro is over.
  engine::SceneObject& patch = b.Object("Ball3DImpact", b.field, bowl.landing_parent, 0.0f, false);
  patch.transform().set_local_scale(bowl.landing_scale);
  b.match->Ball3DImpact = &patch;
  engine::SceneObject& spot = b.Object("LandingSpot", &patch);
  spot.AddComponent<Pointer>().Speed = bowl.pointer_speed;
  refs.landing_spot = &spot;
  refs.bowling_arrow = &b.Object("BowlingArrow", &spot);

  const GroundData::Batting& bat = g.batting;
  // The striker faces the bowler.
  refs.striker_position = &b.Object("StrikerPosition", &marks, bat.striker_position, -90.0f).transform();
  refs.striker_l = &b.Object("StrikerL", &marks, bat.striker_l, -90.0f).transform();
  refs.striker_r = &b.Object("StrikerR", &marks, bat.striker_r, -90.0f).transform();
  refs.non_striker_l = &b.Object("NonStrikerL", &marks, bat.non_striker_l, 90.0f).transform();
  refs.non_striker_r = &b.Object("NonStrikerR", &marks, bat.non_striker_r, 90.0f).transform();
  refs.throw_target = &b.Object("ThrowTarget", &marks, g.throw_target).transform();
  refs.keeper_position = &b.Object("KeeperPosition", &marks, g.keeper.stand).transform();
  refs.stumping_position = &b.Object("StumpingPosition", &marks, g.keeper.stumping).transform();

  const float crease = g.stumps.x - 1.22f;  // the popping creases, 1.22 m in front of the stumps
  b.Object("CreaseStriker", &marks, {crease, 0.0f, 0.0f});
  b.Object("CreaseBowler", &marks, {-crease, 0.0f, 0.0f});
}

}  // namespace

void BuildGround(Build& b) {
  const GroundData& g = b.data.ground;
  PhysicsLayers::Apply(b.world.GetSystem<engine::PhysicsWorld>());
  Surfaces(b, g);
  StumpSet(b, "StumpsStriker", g.stumps.x, g.stumps, "Wicket", &b.ground.striker_stumps);
  // Only the striker's wicket judges a delivery: a drive that hits the stumps at the bowler's end is stopped
  // by them, not out.
  StumpSet(b, "StumpsBowler", -g.stumps.x, g.stumps, "Stumps", nullptr);
  Volumes(b, g);
  Marks(b, g);
}

}  // namespace match_build
