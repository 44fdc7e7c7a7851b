#include "game/look/stadium/stadium_build.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "game/core/app_controller.h"
#include "game/core/teams.h"
#include "game/look/find_named.h"
#include "game/look/props_figures.h"
#include "game/look/stadium/big_screen.h"
#include "game/look/stadium/rotate_ads.h"
#include "game/look/stadium/stadium_crowd.h"
#include "game/look/stadium/stadium_textures.h"

namespace match_build {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A band of a cone round the ground between two angles (radians from +x towards +z): from (r0, h0), its edge
// nearer the middle, to (r1, h1). It faces the middle of the ground (and up, or down when it is a roof seen from
// below: list its edges so that the middle is on the left going from the first to the second). u runs along the
// arc from 0 to u_span, v across from 0 to v_span, so a texture repeats as often as the spans say.
engine::Mesh StandBand(float a0, float a1, float r0, float h0, float r1, float h1, int segments, float u_span,
                       float v_span) {
  engine::Mesh mesh;
  mesh.name = "stand_band(" + std::to_string(a0) + "," + std::to_string(a1) + "," + std::to_string(r0) + "," +
              std::to_string(h0) + "," + std::to_string(r1) + "," + std::to_string(h1) + "," +
              std::to_string(segments) + "," + std::to_string(u_span) + "," + std::to_string(v_span) + ")";
  auto& indices = mesh.submeshes.emplace_back();
  const glm::vec2 across = glm::normalize(glm::vec2(r1 - r0, h1 - h0));
  const glm::vec2 facing{-across.y, across.x};  // (radial, up): a quarter turn left of the way across
  for (int i = 0; i <= segments; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(segments);
    const float a = a0 + (a1 - a0) * t;
    const glm::vec3 out{std::cos(a), 0.0f, std::sin(a)};
    const glm::vec3 normal = glm::normalize(out * facing.x + glm::vec3(0.0f, facing.y, 0.0f));
    mesh.AddVertex(out * r0 + glm::vec3(0.0f, h0, 0.0f), normal, {u_span * t, 0.0f});
    mesh.AddVertex(out * r1 + glm::vec3(0.0f, h1, 0.0f), normal, {u_span * t, v_span});
  }
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
    const std::uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
    indices.insert(indices.end(), {a, b, d, a, d, c});
  }
  // Wound to face the way the normals do.
  const glm::vec3 n = glm::cross(mesh.positions[1] - mesh.positions[0], mesh.positions[3] - mesh.positions[0]);
  if (glm::dot(n, mesh.normals[0]) < 0.0f) {
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) std::swap(indices[t + 1], indices[t + 2]);
  }
  return mesh;
}

engine::SceneObject* Child(engine::SceneObject& parent, const std::string& name) {
  return &parent.world().CreateObject(name, &parent);
}

engine::Material Colored(engine::Color c) {
  engine::Material m;
  m.color = c;
  return m;
}
engine::Material Textured(engine::TextureRef t) {
  engine::Material m;
  m.texture = std::move(t);
  return m;
}

engine::MeshRenderer& Draw(engine::SceneObject& o, engine::Mesh mesh, std::vector<engine::Material> materials,
                           bool shadows = false) {
  auto& r = o.AddComponent<engine::MeshRenderer>();
  r.mesh = Shared(std::move(mesh));
  r.materials = std::move(materials);
  r.cast_shadows = shadows;
  r.receive_shadows = false;  // the stands lie beyond the sun's reach
  return r;
}

struct StadiumStyle {
  engine::Color seats, concrete, sight_screen;
  int tiers;        // 1 or 2 rows of stands
  float lower_top;  // height of the lower tier's back
  bool roof, floodlights, pavilion;
};

constexpr StadiumStyle kStyles[kStadiums] = {
    {{0.15f, 0.3f, 0.6f, 1.0f}, {0.72f, 0.72f, 0.74f, 1.0f}, {0.97f, 0.97f, 0.97f, 1.0f}, 2, 14.0f, true, true, false},
    {{0.3f, 0.45f, 0.25f, 1.0f}, {0.8f, 0.76f, 0.68f, 1.0f}, {0.97f, 0.97f, 0.97f, 1.0f}, 1, 8.0f, false, false, true},
    {{0.5f, 0.12f, 0.15f, 1.0f}, {0.45f, 0.46f, 0.5f, 1.0f}, {0.06f, 0.06f, 0.07f, 1.0f}, 2, 15.0f, true, true, false},
};

}  // namespace

void StadiumLight(int stadium, engine::RenderSettings& s) {
  if (stadium == 1) {  // a warm late afternoon
    s.light_direction = {-0.6f, -0.65f, -0.25f};
    s.light_color = {1.0f, 0.9f, 0.76f, 1.0f};
    s.sky = {0.42f, 0.6f, 0.85f, 1.0f};
    s.sky_horizon = {0.92f, 0.84f, 0.72f, 1.0f};
    s.fog = {0.86f, 0.8f, 0.72f, 1.0f};
  } else if (stadium == 2) {  // under the floodlights
    s.light_direction = {-0.15f, -1.0f, -0.1f};
    s.light_color = {0.92f, 0.93f, 1.0f, 1.0f};
    s.ambient = {0.36f, 0.38f, 0.46f, 1.0f};
    s.sky = {0.02f, 0.03f, 0.08f, 1.0f};
    s.sky_horizon = {0.1f, 0.12f, 0.22f, 1.0f};
    s.fog = {0.08f, 0.09f, 0.15f, 1.0f};
    s.fog_start = 160.0f;
    s.fog_end = 700.0f;
  }
}

namespace {

engine::Color TeamColor(int id, engine::Color fallback) {
  const Team* t = Teams::instance ? Teams::instance->FindTeam(id) : nullptr;
  return t ? t->_teamColor : fallback;
}

// The stands' arcs: the two sides of the ground, each in two halves, leaving gaps behind the sight screens.
constexpr float kGap = 0.22f;  // radians either side of the pitch's line
const std::vector<std::pair<float, float>>& Arcs() {
  static const std::vector<std::pair<float, float>> arcs{
      {kGap, kPi / 2.0f}, {kPi / 2.0f, kPi - kGap}, {kPi + kGap, 1.5f * kPi}, {1.5f * kPi, 2.0f * kPi - kGap}};
  return arcs;
}

void BuildStands(engine::SceneObject& stadium, float boundary, const StadiumStyle& style, engine::TextureRef crowd) {
  engine::SceneObject& stands = *Child(stadium, "StandsLook");
  std::vector<engine::MeshPiece> concrete;
  const float front = boundary + 10.0f;
  const float arc_radius = front + 12.0f;
  int k = 0;
  for (const auto& [a0, a1] : Arcs()) {
    const float arc = (a1 - a0) * arc_radius;
    const int segments = std::max(6, static_cast<int>(arc / 8.0f));
    // The front wall, then each tier: a slope of seats, the crowd on it.
    concrete.push_back({StandBand(a0, a1, front, 0.0f, front, 2.5f, segments, arc / 6.0f, 0.5f), 0});
    const float tier_depth = style.lower_top * 1.7f;
    const struct {
      float r0, h0, r1, h1;
    } tiers[2] = {
        {front, 2.5f, front + tier_depth, style.lower_top},
        {front + tier_depth + 2.0f, style.lower_top + 2.5f, front + tier_depth + 18.0f, style.lower_top + 14.0f}};
    // Both tiers of an arc are one crowd: one mesh, one sheet, one animation.
    std::vector<engine::MeshPiece> seated;
    for (int t = 0; t < style.tiers; ++t) {
      const auto& tier = tiers[t];
      const float slope = std::hypot(tier.r1 - tier.r0, tier.h1 - tier.h0);
      // One frame of the sheet is sixteen seats (8 m) wide and four rows (3.2 m) deep.
      seated.push_back(
          {StandBand(a0, a1, tier.r0, tier.h0, tier.r1, tier.h1, segments,
                     arc / 8.0f / static_cast<float>(kCrowdColumns), slope / 3.2f / static_cast<float>(kCrowdRows)),
           0});
      if (t == 1) {
        // The balcony between the tiers.
        concrete.push_back(
            {StandBand(a0, a1, tiers[0].r1, tiers[0].h1, tiers[1].r0, tiers[1].h0, segments, arc / 6.0f, 0.5f), 0});
      }
    }
    engine::SceneObject& block = *Child(stands, "Crowd" + std::to_string(k));
    AnimateCrowd(block, Draw(block, engine::Merged(seated), {Textured(crowd)}));
    const auto& top = tiers[style.tiers - 1];
    concrete.push_back({StandBand(a0, a1, top.r1, top.h1, top.r1, top.h1 + 3.0f, segments, arc / 6.0f, 0.5f), 0});
    if (style.roof) {
      // Seen from below: the middle lies on the left going outwards-in along its underside.
      concrete.push_back(
          {StandBand(a0, a1, top.r1 + 4.0f, top.h1 + 6.0f, top.r0 + 6.0f, top.h1 + 8.0f, segments, arc / 6.0f, 1.0f),
           1});
    }
    ++k;
  }
  // Behind the sight screens, where the stands leave their gap: a wall as high as the stands' backs, so that no
  // camera (the ball's, high over a drive, above all) looks out through the gap at the bare world outside.
  const float tier_depth = style.lower_top * 1.7f;
  const float back = style.tiers == 2 ? front + tier_depth + 18.0f : front + tier_depth;
  const float top = (style.tiers == 2 ? style.lower_top + 14.0f : style.lower_top) + 3.0f;
  for (const float a : {0.0f, kPi}) {
    concrete.push_back({StandBand(a - kGap, a + kGap, front + 4.0f, 0.0f, front + 4.0f, 6.0f, 6, 4.0f, 1.0f), 0});
    // Its upper part stands further back, behind the sight screen's top, and closes the gap up to the roofline.
    concrete.push_back({StandBand(a - kGap - 0.02f, a + kGap + 0.02f, back, 0.0f, back, top, 6, 4.0f, top / 6.0f), 0});
  }
  Draw(stands, engine::Merged(concrete),
       {Textured(ConcreteTexture(style.concrete)), Colored({0.2f, 0.21f, 0.24f, 1.0f})});
}

void BuildBoards(engine::SceneObject& stadium, int index, float boundary) {
  engine::SceneObject& boards = *Child(stadium, "AdBoards");
  const engine::TextureRef ads = AdBoardTexture(index);
  const float r = boundary + 3.0f;
  // Two boards, each half the way round: a board is one drawing, and they all scroll alike anyway.
  constexpr int kBoards = 2;
  for (int k = 0; k < kBoards; ++k) {
    const float a0 = 2.0f * kPi * static_cast<float>(k) / kBoards + 0.01f;
    const float a1 = 2.0f * kPi * static_cast<float>(k + 1) / kBoards - 0.01f;
    const float arc = (a1 - a0) * r;
    engine::SceneObject& board = *Child(boards, "AdBoard" + std::to_string(k));
    // A panel is 4 m long; the picture holds eight. Seen from the middle the arc runs from right to left, so u
    // runs against it and the panels' numbers read left to right.
    Draw(board, StandBand(a0, a1, r, 0.0f, r, 0.9f, 32, -arc / 4.0f / 8.0f, 1.0f), {Textured(ads)});
    board.AddComponent<RotateAds>();
  }
}

void BuildSightScreens(engine::SceneObject& stadium, const StadiumStyle& style) {
  for (const char* name : {"SightScreenStriker", "SightScreenBowler"}) {
    engine::SceneObject* screen = FindNamed(stadium, name);
    if (!screen) continue;
    const float towards_middle = screen->transform().position().x > 0.0f ? -1.0f : 1.0f;
    const glm::mat4 face = glm::rotate(glm::mat4(1.0f), towards_middle * kPi / 2.0f, {0.0f, 1.0f, 0.0f});
    Draw(*screen,
         engine::Merged({{engine::Transformed(engine::Quad({18.0f, 8.0f}),
                                              face * glm::translate(glm::mat4(1.0f), {0.0f, 4.5f, 0.0f})),
                          0},
                         {engine::Transformed(engine::Box({18.6f, 0.5f, 0.4f}),
                                              face * glm::translate(glm::mat4(1.0f), {0.0f, 0.25f, -0.2f})),
                          1}}),
         {Colored(style.sight_screen), Colored({0.3f, 0.3f, 0.32f, 1.0f})});
  }
}

void BuildTowersAndScreen(engine::SceneObject& stadium, int index, float boundary, const StadiumStyle& style,
                          const ScoreCardManager* score) {
  engine::SceneObject& extras = *Child(stadium, "Structures");
  std::vector<engine::MeshPiece> pieces;
  const float back = boundary + 10.0f + style.lower_top * 1.7f + (style.tiers == 2 ? 18.0f : 0.0f);
  if (style.floodlights) {
    for (int k = 0; k < 4; ++k) {
      const float a = kPi / 4.0f + kPi / 2.0f * static_cast<float>(k);
      const glm::vec3 at{std::cos(a) * (back + 8.0f), 0.0f, std::sin(a) * (back + 8.0f)};
      pieces.push_back({engine::Translated(engine::Cylinder(0.9f, 50.0f, 8, false), at + glm::vec3(0, 25.0f, 0)), 0});
      // The lamps: a panel tilted towards the middle.
      const glm::mat4 lamp = glm::translate(glm::mat4(1.0f), at + glm::vec3(0, 51.0f, 0)) *
                             glm::rotate(glm::mat4(1.0f), -a - kPi / 2.0f, {0.0f, 1.0f, 0.0f}) *
                             glm::rotate(glm::mat4(1.0f), 0.5f, {1.0f, 0.0f, 0.0f});
      pieces.push_back({engine::Transformed(engine::Box({9.0f, 5.0f, 0.8f}), lamp), 1});
    }
  }
  if (style.pavilion) {
    // The pavilion behind the gate the batsmen walk through: a white house with a red roof.
    const glm::vec3 at{0.0f, 0.0f, -(boundary + 16.0f)};
    pieces.push_back({engine::Translated(engine::Box({34.0f, 10.0f, 12.0f}), at + glm::vec3(0, 5.0f, 0)), 2});
    pieces.push_back({engine::Translated(engine::Box({36.0f, 1.2f, 14.0f}), at + glm::vec3(0, 10.6f, 0)), 3});
    pieces.push_back({engine::Translated(engine::Box({12.0f, 3.0f, 8.0f}), at + glm::vec3(0, 12.5f, 0)), 3});
  }
  if (!pieces.empty()) {
    Draw(extras, engine::Merged(pieces),
         {Colored({0.55f, 0.56f, 0.6f, 1.0f}), Colored({1.0f, 0.98f, 0.85f, 1.0f}), Colored({0.95f, 0.94f, 0.9f, 1.0f}),
          Colored({0.7f, 0.18f, 0.15f, 1.0f})});
  }
  // The big screen above the stands on the far side, facing the middle, showing the score: only where there is
  // a match to score.
  if (!score) return;
  engine::SceneObject& screen = *Child(stadium, "BigScreenLook");
  // High enough that a roof's front edge never hides its lower rows from the middle of the ground.
  const float height = style.tiers == 2 ? style.lower_top + 32.0f : style.lower_top + 8.0f;
  screen.transform().set_local_position({0.0f, height, back + 2.0f});
  screen.transform().set_local_euler_angles({0.0f, 180.0f, 0.0f});
  BigScreenScore& display = screen.AddComponent<BigScreenScore>();
  display.score = score;
  display.texture_name = "score_board/" + std::to_string(index);
  display.team1 = TeamColor(AppController::T1, display.team1);
  display.team2 = TeamColor(AppController::T2, display.team2);
  // The face's picture comes from the display once it is created. A quad's u runs along its +x, which seen
  // from its front is leftwards: laid the other way, the score reads left to right.
  display.screen =
      &Draw(screen,
            engine::Merged({{engine::Quad({24.0f, 12.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}), 0},
                            {engine::Translated(engine::Box({25.0f, 13.0f, 0.6f}), {0.0f, 0.0f, -0.35f}), 1},
                            {engine::Translated(engine::Box({1.2f, height, 1.2f}), {0.0f, -height / 2.0f, -1.0f}), 1}}),
            {Colored(engine::Color::White()), Colored({0.15f, 0.15f, 0.17f, 1.0f})});
}

}  // namespace

void BuildStadiumLook(engine::SceneObject& stadium, int index, float boundary, const ScoreCardManager* score) {
  if (index < 0 || index >= kStadiums) index = 0;
  const engine::Color team1 = TeamColor(AppController::T1, {0.2f, 0.3f, 0.8f, 1.0f});
  const engine::Color team2 = TeamColor(AppController::T2, {0.9f, 0.7f, 0.1f, 1.0f});
  // The finer the graphics quality, the finer the spectators are painted (see CrowdTexture).
  const int quality = stadium.world().GetSystem<engine::RenderSystem>().quality();
  const int crowd_detail = quality <= 0 ? 1 : quality >= 3 ? 3 : 2;
  const StadiumStyle& style = kStyles[index];
  BuildStands(stadium, boundary, style, CrowdTexture(index, team1, team2, style.seats, crowd_detail));
  BuildBoards(stadium, index, boundary);
  BuildSightScreens(stadium, style);
  BuildTowersAndScreen(stadium, index, boundary, style, score);
}

}  // namespace match_build
