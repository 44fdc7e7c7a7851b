#include "game/squads/appearance_physique.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace appearance {

namespace {

std::uint32_t PhysiqueHash(const std::string& text, std::uint32_t salt) {
  std::uint32_t h = 2166136261u ^ salt;
  for (const char c : text) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  return h;
}

// A spread from -1 to 1, fixed for the name and the salt.
float Spread(const std::string& name, std::uint32_t salt) {
  return static_cast<float>(PhysiqueHash(name, salt) % 2001u) / 1000.0f - 1.0f;
}

engine::SceneObject* Below(engine::SceneObject& root, std::string_view name) {
  if (root.name() == name) return &root;
  for (engine::Transform* child : root.transform().children()) {
    if (engine::SceneObject* found = Below(child->object(), name)) return found;
  }
  return nullptr;
}

}  // namespace

Physique PhysiqueOf(const PlayerStats& player) {
  float height = 1.0f + 0.045f * Spread(player._playerName, 1u);
  if (player._playerRole == playerRole::WicketKeeper) {
    height -= 0.04f;
  } else if (CanBowl(player._playerRole) && IsPace(player._mBolwertype)) {
    height += 0.035f;
  }
  float girth = 1.0f + 0.09f * Spread(player._playerName, 2u);
  girth += 0.004f * static_cast<float>(std::clamp(player._age, 18, 40) - 26);
  if (player._playerRole == playerRole::Bowler && IsPace(player._mBolwertype)) girth += 0.03f;
  return {std::clamp(height, 0.9f, 1.1f), std::clamp(girth, 0.88f, 1.16f)};
}

void ApplyPhysique(engine::SceneObject& model, const Physique& physique) {
  engine::SceneObject* frame = Below(model, kPhysiqueFrame);
  if (!frame) return;
  frame->transform().set_local_scale(glm::vec3(physique.height));
  engine::SceneObject* chest = Below(*frame, "chest");
  if (!chest) return;
  // Broader through the chest; the neck and the shoulders take the breadth back off, so the arms and the head
  // keep their shape (a scale left on them would shear as they turn). The shoulder joints still move out.
  const float g = physique.girth;
  chest->transform().set_local_scale({g, 1.0f, 0.5f + 0.5f * g});
  const glm::vec3 undo{1.0f / g, 1.0f, 1.0f / (0.5f + 0.5f * g)};
  for (engine::Transform* child : chest->transform().children()) child->set_local_scale(undo);
}

}  // namespace appearance
