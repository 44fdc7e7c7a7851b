#pragma once
// The ground of the match scene as data (scenes/match.json under the assets folder): where everything of a
// delivery stands and the values that decide how the ball flies, bounces, rolls and is caught. Metres, y up,
// the pitch along x with the striker's stumps at +x and the bowler's at -x, z across. Seen from behind the
// bowler, +z is on the left: a right-hander's off side (where his swipe to the left sends a cover drive).
//
// File layout (every field required, no others):
//   "pitch":    { "center": [x, y, z], "size": [x, y, z], "friction": 0..1, "bounciness": 0..1 }  top at y 0
//   "outfield": { "friction": 0..1, "bounciness": 0..1 }                                      the plane y 0
//   "boundary": { "radius": m, "height": m }     an upright wall round the middle: a ball leaving the field
//                 through it, at any height up to "height", has reached the rope
//   "stumps":   { "x": the striker's stumps (the bowler's at -x), "stump_size": [..], "stump_gap": centre
//                 to centre, "stump_mass": kg, "bail_size": [..], "bail_mass": kg, "friction", "bounciness",
//                 "drop_volume": box round each set, in the set's axes, where the ball starts to fall }
//   "ball":     { "radius", "mass", "flight_pace" (the share of its arc's own speed at which a delivery flies
//                 its scripted arcs: the same path, slow enough to time), "swing_reach" (metres across the
//                 pitch a full swing of figure 100 moves the point it swings towards), "drag", "angular_drag",
//                 "friction", "bounciness",
//                 "trail": { "time", "start_width", "end_width", "colors": [ >= 2 colours, ball to tail ] } }
//   "bowler":   { "maxF", "OTW": [..], "RTW": [..] (his marks, facing the striker), "_ref": the release point
//                 and "_fakeBall": the ball in his hand, both in his axes (x his right, z towards the striker;
//                 his right is -z) }
//   "landing_spot": { "parent": [..], "scale": [..] (local x 0 the fullest length, -0.5 the shortest; local
//                 z across, a negative scale mirroring it), "Speed": metres a second across the pitch at full stick }
//   "SwingRef": [..]                  where the ball heads after the bounce (lowered to -0.5)
//   "speed_meter": { "rise_seconds" }
//   "batsmen":  { "_strikerPosition", "_strikerL", "_strikerR", "_nonStrikerL", "_nonStrikerR": [..] (lane R
//                 on the bowler's right, -z), "offset": [..], and in the striker's axes at his guard (x across
//                 to his right as he faces the bowler, +z in the world, y up, z towards the bowler) "bat",
//                 "pads", "body", "in_line_marker": boxes, "_Reference": [..] the bat's aiming point,
//                 "contact_from", "contact_to": the seconds of the swing's clip in which the bat comes through
//                 the line, its volume live only then }
//   "in_line":  box                    the volume in line with the striker's stumps (world)
//   "wide":     box                    the right-hander's wide volume, on his off side (world); the
//                                      left-hander's mirrors it across the pitch
//   "shot_markers": [ 9 x { "name": text, "x", "z" } ]  the bat's direction markers on the ground, where
//                 they stand for a right-hander at his guard (each batsman carries them, mirrored for a
//                 left-hander), in ring order: square leg, mid-wicket, long-on, straight, long-off, cover,
//                 third man, behind, fine leg
//   "keeper":   { "_keeperPosition", "_stumpingPosition": [..] (world), and in his axes (z towards the
//                 striker) "_handRef": [..], "gloves": box (his catching volume, open only while he tries a
//                 catch), "zones": [ >= 1 x { "id": text, box } ] (a ball entering one opens the gloves; a
//                 throw opens them only through the zone "center", which must be among them) }
//   "throw_target": [..]
//   "fielders": { "_ref": [..] (the hand, in his axes), "firingAngle", "gravity", "Fielderwait" (their
//                 reach and pace follow from where they stand), "start_preset": the PresetName of the field set
//                 for the first ball, one of data/field_presets.json's (checked by LoadGameData) }
// A box is { "center": [x, y, z], "size": [x, y, z] }. A missing, mistyped, unknown or out-of-range field or
// a key given twice is a DataError naming the file and the field.
#include <array>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/color.h"
#include "engine/physics/collider.h"
#include "game/core/data_error.h"

struct GroundBox {
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
};

struct GroundData {
  struct Stumps {
    float x = 10.06f;
    glm::vec3 stump_size{0.038f, 0.71f, 0.038f};
    float stump_gap = 0.095f;
    float stump_mass = 1.0f;
    glm::vec3 bail_size{0.1f, 0.02f, 0.02f};
    float bail_mass = 0.1f;
    engine::PhysicsMaterial material;
    GroundBox drop_volume;
  };
  struct Trail {
    float time = 0.3f;
    float start_width = 0.08f;
    float end_width = 0.0f;
    std::vector<engine::Color> colors;
  };
  struct BallTemplate {
    float radius = 0.036f;
    float mass = 1.0f;
    float flight_pace = 1.0f;
    float swing_reach = 1.5f;
    float drag = 0.0f;
    float angular_drag = 0.05f;
    engine::PhysicsMaterial material;
    Trail trail;
  };
  struct Bowling {
    float maxF = 450.0f;
    glm::vec3 OTW{0.0f};
    glm::vec3 RTW{0.0f};
    glm::vec3 release_point{0.0f};
    glm::vec3 hand_ball{0.0f};
    glm::vec3 landing_parent{0.0f};
    glm::vec3 landing_scale{1.0f};
    float pointer_speed = 10.0f;
    glm::vec3 swing_ref{0.0f};
    float meter_rise_seconds = 1.0f;
  };
  struct Batting {
    glm::vec3 striker_position{0.0f};
    glm::vec3 striker_l{0.0f};
    glm::vec3 striker_r{0.0f};
    glm::vec3 non_striker_l{0.0f};
    glm::vec3 non_striker_r{0.0f};
    glm::vec3 offset{0.0f, 0.0f, 0.5f};
    GroundBox bat;
    glm::vec3 bat_reference{0.0f};
    float contact_from = 0.0f;  // clip seconds of the swing in which the bat comes through the line
    float contact_to = 10.0f;
    GroundBox pads;
    GroundBox body;
    GroundBox in_line_marker;
    GroundBox in_line;
    GroundBox wide;
  };
  struct ShotMarker {
    std::string name;
    glm::vec3 position{0.0f};
  };
  struct KeeperZone {
    std::string id;
    GroundBox box;
  };
  struct Keeper {
    glm::vec3 stand{0.0f};
    glm::vec3 stumping{0.0f};
    glm::vec3 hand{0.0f};
    GroundBox gloves;
    std::vector<KeeperZone> zones;
  };
  struct Fielding {
    glm::vec3 hand{0.0f};
    float firingAngle = 45.0f;
    float gravity = 9.8f;
    float Fielderwait = 1.0f;
    std::string start_preset;  // the field set for the first ball, by its PresetName
  };

  static constexpr const char* kRelativePath = "scenes/match.json";
  static constexpr int kShotMarkers = 9;
  static constexpr float kMaxReach = 200.0f;  // metres from the middle

  GroundBox pitch;
  engine::PhysicsMaterial pitch_material;
  engine::PhysicsMaterial outfield_material;
  float boundary_radius = 65.0f;
  float boundary_height = 200.0f;
  Stumps stumps;
  BallTemplate ball;
  Bowling bowling;
  Batting batting;
  std::array<ShotMarker, kShotMarkers> shot_markers;
  Keeper keeper;
  glm::vec3 throw_target{0.0f};
  Fielding fielding;

  // Throws DataError.
  static GroundData Load(const std::string& path);
};
