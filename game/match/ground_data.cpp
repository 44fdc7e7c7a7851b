/*
 * Reads a ground's JSON file into a GroundData, checking each value against a range as it is read.
 * LoadChecked hands the top-level object to one reader per subject; each fills its own part of the
 * result and closes the objects it opened with RejectUnknown, once their fields have been read.
 * Load wraps this and turns JSON library errors into DataError. A ground is returned whole or not
 * at all.
 */
#include "game/match/ground_data.h"

#include <cmath>
#include <set>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/data_json.h"
#include "game/core/json_fields.h"
#include "game/fielding/goal_keeper.h"

namespace {

constexpr float kReach = GroundData::kMaxReach;
// Nothing on the ground is smaller than a bail's thickness or larger than the whole field.
constexpr float kSmallest = 0.005f;
// A box centred on the origin and running from -kReach to kReach is this long.
constexpr float kLargest = 2.0f * kReach;

float Num(const JsonFields& f, std::string_view field, double min, double max) {
  return static_cast<float>(f.Number(field, min, max));
}

// Reads a list of three numbers, the same range holding for x, y and z. An error names the
// component, such as "size[1]".
glm::vec3 Vec3(const JsonFields& f, std::string_view field, float min, float max) {
  const nlohmann::json& list = f.Array(field);
  // The loop below indexes three entries, so it relies on Fail not returning.
  if (list.size() != 3) f.Fail(field, std::to_string(list.size()) + " numbers, expected 3 (x, y, z)");
  glm::vec3 v{0.0f};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string name = std::string(field) + "[" + std::to_string(i) + "]";
    if (!list[i].is_number()) f.Fail(name, "expected a number, found " + engine::ShownValue(list[i]));
    const double n = list[i].get<double>();
    // Compared as a double, before narrowing: with a limit of 5, 5.00000001 is refused although it
    // would round to 5 as a float. Written as a negated "inside", the test would refuse a NaN as
    // well.
    if (!(n >= min && n <= max)) {
      f.Fail(name, engine::ShownValue(list[i]) + " is outside " + nlohmann::json(min).dump() + ".." +
                       nlohmann::json(max).dump());
    }
    v[static_cast<glm::length_t>(i)] = static_cast<float>(n);
  }
  return v;
}

glm::vec3 Point(const JsonFields& f, std::string_view field) { return Vec3(f, field, -kReach, kReach); }

// Leaves RejectUnknown to the caller, because the pitch and the keeper's zones hold further fields
// beside center and size.
GroundBox Box(const JsonFields& f) {
  GroundBox box;
  box.center = Point(f, "center");
  box.size = Vec3(f, "size", kSmallest, kLargest);
  return box;
}

// For a box that has an object to itself: nothing but center and size may stand in it.
GroundBox BoxField(const JsonFields& f, std::string_view field) {
  const JsonFields o = f.Object(field);
  GroundBox box = Box(o);
  o.RejectUnknown();
  return box;
}

// Friction and bounciness lie directly among the fields of the surface, stumps or ball they belong
// to, so here too the caller closes the object.
engine::PhysicsMaterial Material(const JsonFields& f) {
  return {Num(f, "friction", 0.0, 1.0), Num(f, "bounciness", 0.0, 1.0)};
}

void ReadSurfaces(const JsonFields& top, GroundData& g) {
  const JsonFields pitch = top.Object("pitch");
  g.pitch = Box(pitch);
  g.pitch_material = Material(pitch);
  pitch.RejectUnknown();
  const JsonFields outfield = top.Object("outfield");
  g.outfield_material = Material(outfield);
  outfield.RejectUnknown();
  const JsonFields boundary = top.Object("boundary");
  // The upper limit is the one Point uses, so the rope stays within the coordinates a position may
  // have.
  g.boundary_radius = Num(boundary, "radius", 10.0, kReach);
  g.boundary_height = Num(boundary, "height", 10.0, kLargest);
  boundary.RejectUnknown();
}

void ReadStumps(const JsonFields& top, GroundData& g) {
  const JsonFields s = top.Object("stumps");
  GroundData::Stumps& out = g.stumps;
  out.x = Num(s, "x", 1.0, 50.0);
  out.stump_size = Vec3(s, "stump_size", kSmallest, 2.0f);
  out.stump_gap = Num(s, "stump_gap", kSmallest, 1.0);
  out.stump_mass = Num(s, "stump_mass", 0.01, 100.0);
  out.bail_size = Vec3(s, "bail_size", kSmallest, 1.0f);
  out.bail_mass = Num(s, "bail_mass", 0.01, 100.0);
  out.material = Material(s);
  // A nested object, closed by BoxField itself; the stumps' own RejectUnknown covers only the
  // fields beside it.
  out.drop_volume = BoxField(s, "drop_volume");
  s.RejectUnknown();
}

void ReadBall(const JsonFields& top, GroundData& g) {
  const JsonFields b = top.Object("ball");
  GroundData::BallTemplate& out = g.ball;
  out.radius = Num(b, "radius", 0.01, 0.25);
  out.mass = Num(b, "mass", 0.05, 20.0);
  out.flight_pace = Num(b, "flight_pace", 0.1, 1.0);
  out.swing_reach = Num(b, "swing_reach", 0.0, 10.0);
  out.drag = Num(b, "drag", 0.0, 1.0);
  out.angular_drag = Num(b, "angular_drag", 0.0, 1.0);
  out.material = Material(b);
  const JsonFields t = b.Object("trail");
  out.trail.time = Num(t, "time", 0.0, 10.0);
  out.trail.start_width = Num(t, "start_width", 0.0, 1.0);
  out.trail.end_width = Num(t, "end_width", 0.0, 1.0);
  const nlohmann::json& colors = t.Array("colors");
  if (colors.size() < 2) {
    t.Fail("colors", std::to_string(colors.size()) + " colours, expected at least 2 (ball and tail)");
  }
  // Appends in file order, which counts on the trail starting without colours, as in the fresh
  // GroundData LoadChecked makes.
  for (std::size_t i = 0; i < colors.size(); ++i) out.trail.colors.push_back(t.ColourAt("colors", i));
  t.RejectUnknown();
  b.RejectUnknown();
}

void ReadBowling(const JsonFields& top, GroundData& g) {
  GroundData::Bowling& out = g.bowling;
  const JsonFields b = top.Object("bowler");
  // The delivery's launch angle stays positive only below 562.5 (the arc needs an angle above 0).
  out.maxF = Num(b, "maxF", 1.0, 562.0);
  out.OTW = Point(b, "OTW");
  out.RTW = Point(b, "RTW");
  out.release_point = Vec3(b, "_ref", -5.0f, 5.0f);
  out.hand_ball = Vec3(b, "_fakeBall", -5.0f, 5.0f);
  b.RejectUnknown();

  const JsonFields spot = top.Object("landing_spot");
  out.landing_parent = Point(spot, "parent");
  // A negative scale mirrors the patch: that is how its local z is turned to run either way across.
  out.landing_scale = Vec3(spot, "scale", -kReach, kReach);
  for (int i = 0; i < 3; ++i) {
    // The range above runs through 0, so this needs its own test: a scale of 0 would flatten the
    // patch along that axis. Values within 0.01 of 0 count as 0, so 0.005 fails while -0.5 passes.
    if (std::fabs(out.landing_scale[i]) < 0.01f) spot.Fail("scale[" + std::to_string(i) + "]", "must not be 0");
  }
  out.pointer_speed = Num(spot, "Speed", 0.0, 1000.0);
  spot.RejectUnknown();

  // SwingRef is a field of the top-level object, not of the landing spot.
  out.swing_ref = Point(top, "SwingRef");
  const JsonFields meter = top.Object("speed_meter");
  out.meter_rise_seconds = Num(meter, "rise_seconds", 0.05, 10.0);
  meter.RejectUnknown();
}

void ReadBatting(const JsonFields& top, GroundData& g) {
  GroundData::Batting& out = g.batting;
  const JsonFields b = top.Object("batsmen");
  out.striker_position = Point(b, "_strikerPosition");
  out.striker_l = Point(b, "_strikerL");
  out.striker_r = Point(b, "_strikerR");
  out.non_striker_l = Point(b, "_nonStrikerL");
  out.non_striker_r = Point(b, "_nonStrikerR");
  out.offset = Vec3(b, "offset", -5.0f, 5.0f);
  out.bat = BoxField(b, "bat");
  out.bat_reference = Vec3(b, "_Reference", -5.0f, 5.0f);
  out.contact_from = Num(b, "contact_from", 0.0, 2.0);
  out.contact_to = Num(b, "contact_to", 0.0, 2.0);
  // Each time can be in range while the pair is not: 0.5 to 0.5 is refused too, since the contact
  // would have no length.
  if (out.contact_to <= out.contact_from) b.Fail("contact_to", "must come after contact_from");
  out.pads = BoxField(b, "pads");
  out.body = BoxField(b, "body");
  out.in_line_marker = BoxField(b, "in_line_marker");
  b.RejectUnknown();
  // These two boxes stand at the top level, beside the batsmen and not inside them.
  out.in_line = BoxField(top, "in_line");
  out.wide = BoxField(top, "wide");

  const nlohmann::json& markers = top.Array("shot_markers");
  // Must come before the loop, which writes into g.shot_markers by index without making room; the
  // file's order becomes the ring order.
  if (markers.size() != GroundData::kShotMarkers) {
    top.Fail("shot_markers", std::to_string(markers.size()) + " markers, expected " +
                                 std::to_string(GroundData::kShotMarkers) + " in ring order");
  }
  std::set<std::string> names;
  for (std::size_t i = 0; i < markers.size(); ++i) {
    const JsonFields m = top.Element("shot_markers", i);
    GroundData::ShotMarker& marker = g.shot_markers[i];
    marker.name = m.String("name");
    // insert reports false when the name is already in the set, so the second marker of a pair is
    // the one named in the error.
    if (!names.insert(marker.name).second) m.Fail("name", JsonFields::Shown(marker.name) + " given twice");
    // Markers lie on the ground: y is fixed at 0 and is not a field of the file.
    marker.position = {Num(m, "x", -kReach, kReach), 0.0f, Num(m, "z", -kReach, kReach)};
    m.RejectUnknown();
  }
}

void ReadKeeper(const JsonFields& top, GroundData& g) {
  GroundData::Keeper& out = g.keeper;
  const JsonFields k = top.Object("keeper");
  out.stand = Point(k, "_keeperPosition");
  out.stumping = Point(k, "_stumpingPosition");
  out.hand = Vec3(k, "_handRef", -5.0f, 5.0f);
  out.gloves = BoxField(k, "gloves");
  const nlohmann::json& zones = k.Array("zones");
  // An empty list would also fail the centre zone test below; this gives the plainer message.
  if (zones.empty()) k.Fail("zones", "no catching zones, expected at least one");
  std::set<std::string> ids;
  for (std::size_t i = 0; i < zones.size(); ++i) {
    const JsonFields z = k.Element("zones", i);
    GroundData::KeeperZone zone;
    zone.id = z.String("id");
    if (!ids.insert(zone.id).second) z.Fail("id", JsonFields::Shown(zone.id) + " given twice");
    // Box and not BoxField, because the id shares the zone's object; the zone is closed on the
    // next line.
    zone.box = Box(z);
    z.RejectUnknown();
    // The set keeps its own copy of the id, so moving the zone away does not disturb the duplicate
    // test.
    out.zones.push_back(std::move(zone));
  }
  // A throw coming in opens the gloves only through the zone in front of him: without it every throw would
  // pass him and each delivery wait for its time-out.
  if (!ids.contains(GoalKeeper::kCenterZone)) {
    k.Fail("zones", "no zone with the id " + JsonFields::Shown(GoalKeeper::kCenterZone) +
                        ", which the throws to the keeper come in through");
  }
  k.RejectUnknown();
}

// Takes throw_target from the top level, then the fielders' object.
void ReadFielding(const JsonFields& top, GroundData& g) {
  g.throw_target = Point(top, "throw_target");
  GroundData::Fielding& out = g.fielding;
  const JsonFields f = top.Object("fielders");
  out.hand = Vec3(f, "_ref", -5.0f, 5.0f);
  // The throw's arc exists only strictly between 0 and 90 degrees.
  out.firingAngle = Num(f, "firingAngle", 1.0, 89.0);
  out.gravity = Num(f, "gravity", 0.1, 100.0);
  out.Fielderwait = Num(f, "Fielderwait", 0.0, 10.0);
  // Only read as text; whether a preset of that name exists is not checked here.
  out.start_preset = f.String("start_preset");
  f.RejectUnknown();
}

GroundData LoadChecked(const std::string& path) {
  const nlohmann::json root = ReadJsonFile(path);
  const JsonFields top(root, path, "the ground");
  GroundData g;
  ReadSurfaces(top, g);
  ReadStumps(top, g);
  ReadBall(top, g);
  ReadBowling(top, g);
  ReadBatting(top, g);
  ReadKeeper(top, g);
  ReadFielding(top, g);
  // Has to stay last: every reader takes its fields from top, and a field not yet read would count
  // as unknown.
  top.RejectUnknown();
  return g;
}

}  // namespace

GroundData GroundData::Load(const std::string& path) {
  try {
    return LoadChecked(path);
  } catch (const nlohmann::json::exception& e) {
    // The library's messages do not say which file was being read, so the path is put in front.
    // Other exceptions pass through unchanged.
    throw DataError(path + ": " + e.what());
  }
}
